#include "location/Impostazioni.h"
#include "salvataggi/Cronologia.h"
#include "salvataggi/FileValutazione.h"
#include "salvataggi/SceltaR1.h"
#include "tests/kit/ArchivioDiProva.h"
#include "tests/kit/Banco.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"
#include "ui/Conservazione.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Assessments kept and opened again through the real screens.
class tst_Conservazione final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void salvaChiudiRiapri_data();
    void salvaChiudiRiapri();
    void corsaNuovaSenzaValoriSalvati();
    void nomeProposto();
    void fileRifiutati_data();
    void fileRifiutati();
    void cifreDiverseSegnalate();
    void densitaCheViaggia_data();
    void densitaCheViaggia();
    void r1Conservato();
    void cronologia();
    void tecnicoRicordato();
    void salvaSuFileEsistente_data();
    void salvaSuFileEsistente();
    void tecnicoNonRicordato_data();
    void tecnicoNonRicordato();
    void esportaOdt();

private:
    QString Percorso(const QString& nome) const { return m_cartella.filePath(nome); }
    QTemporaryDir m_cartella;
    QString m_archivio;
};

namespace {

// The file's bytes with `r1` as its R1 object, valid or not.
QByteArray ConR1(const FileValutazione& f, const QJsonObject& r1)
{
    QJsonObject radice = QJsonDocument::fromJson(ComponiFileValutazione(f)).object();
    radice.insert(QStringLiteral("r1"), r1);
    return QJsonDocument(radice).toJson();
}

// The example's school in L'Aquila (density 2,5 in the fixture), or in a
// municipality of one's own with density 3,1.
SceltePercorso Scuola(bool personalizzato)
{
    SceltePercorso s;
    s.altezza = QStringLiteral("10");
    s.lunghezza = QStringLiteral("12,5");
    s.larghezza = QStringLiteral("8");
    s.posizione = QStringLiteral("Option2");
    s.regione = QStringLiteral("ABRUZZO");
    s.provincia = QStringLiteral("L^AQUILA");
    s.comune = QStringLiteral("L^AQUILA");
    if (personalizzato) {
        s.digitato = LuogoDigitato{QStringLiteral("ITALIA"), QStringLiteral("AQ"), QStringLiteral("Sulmona"),
                                   QStringLiteral("3,1")};
    }
    s.tipo = QStringLiteral("Scuole");
    s.rischio = QStringLiteral("Ordinario");
    return s;
}

QString Testo(Banco& b, const char* nome)
{
    if (auto* t = b.Controllo<QLineEdit>(nome)) {
        return t->text();
    }
    if (auto* c = b.Controllo<QComboBox>(nome)) {
        return c->currentText();
    }
    return QStringLiteral("<%1 missing>").arg(QLatin1String(nome));
}

QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// fileRifiutati's mark for a FIFO in place of the file.
constexpr char kFifo[] = "<fifo>";

} // namespace

void tst_Conservazione::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(m_cartella.isValid());
    m_archivio = ArchivioConDensita(QStringLiteral(FOLGO_COMUNI_DB), m_cartella.path());
    QVERIFY(!m_archivio.isEmpty());
    QCOMPARE(EseguiSql(m_archivio, {"UPDATE Comuni SET INDICE = 2.5 WHERE CITTA = 'L^AQUILA'"}), QString());
}

void tst_Conservazione::salvaChiudiRiapri_data()
{
    QTest::addColumn<bool>("personalizzato");
    QTest::addColumn<QString>("ndPrima");
    QTest::addColumn<QString>("ndDopo");
    // Ae = 12,5*8 + 6*10*20,5 + 9*pi*100 = 4157,4334; Nd = 2,5 * Ae * 0,5 * 1E-6 = 0,0051968.
    // With H = 20: Ae = 100 + 120*20,5 + 9*pi*400 = 13869,734; Nd = 2,5 * Ae * 0,5E-6 = 0,0173372.
    QTest::newRow("comune dell'archivio") << false << QStringLiteral("0,00520") << QStringLiteral("0,01734");
    // Density 3,1: Nd = 3,1 * 4157,4334 * 0,5E-6 = 0,0064440; then 3,1 * 13869,734 * 0,5E-6 = 0,0214981.
    QTest::newRow("comune personalizzato") << true << QStringLiteral("0,00644") << QStringLiteral("0,02150");
}

void tst_Conservazione::salvaChiudiRiapri()
{
    QFETCH(bool, personalizzato);
    QFETCH(QString, ndPrima);
    QFETCH(QString, ndDopo);
    const QString file = Percorso(QStringLiteral("scuola-%1.folgo10").arg(personalizzato));

    Valutazione salvata;
    {
        Banco primo(m_archivio);
        QCOMPARE(primo.percorso.Esegui(Scuola(personalizzato), Schermata::Risultato), QString());
        QCOMPARE(*primo.record.Nd, ndPrima);
        primo.messaggi.filePdf = file;
        QCOMPARE(primo.percorso.Premi("cmdSalvaValutazione", Schermata::Risultato), QString());
        QCOMPARE(primo.messaggi.Ultimo(),
                 QStringLiteral("Valutazione salvata: La valutazione è stata salvata nel file \"%1\".")
                     .arg(QDir::toNativeSeparators(file)));
        salvata = primo.record;
    }

    // Another run, started with the file.
    Banco secondo(m_archivio);
    QVERIFY(ApriValutazione(secondo.procedura, file, nullptr));
    Banco::Smaltisci();
    QCOMPARE(secondo.procedura.Corrente(), Schermata::Risultato);
    QCOMPARE(secondo.record, salvata);
    QCOMPARE(secondo.messaggi.voci.size(), 0); // same figures: nothing to report

    // Back to step 1 (each screen on the way shows the file's inputs): the
    // saved texts; H changed and carried forward.
    QCOMPARE(secondo.percorso.Premi("cmdIndietro", Schermata::Tipo), QString());
    QCOMPARE(secondo.percorso.Premi("cmdIndietro", Schermata::Comuni), QString());
    QCOMPARE(secondo.percorso.Premi("cmdIndietro", Schermata::Posiz), QString());
    QCOMPARE(secondo.percorso.Premi("cmdIndietro", Schermata::Dimensioni), QString());
    QCOMPARE(Testo(secondo, "txtAlt"), QStringLiteral("10"));
    QCOMPARE(Testo(secondo, "txtLun"), QStringLiteral("12,5"));
    QCOMPARE(Testo(secondo, "txtLar"), QStringLiteral("8"));
    QCOMPARE(secondo.percorso.Scrivi("txtAlt", QStringLiteral("20")), QString());
    QCOMPARE(secondo.percorso.Premi("cmdAvanti", Schermata::Posiz), QString());
    QVERIFY(secondo.Controllo<QRadioButton>("Option2")->isChecked());
    QCOMPARE(secondo.percorso.Premi("cmdAvanti", Schermata::Comuni), QString());
    QCOMPARE(Testo(secondo, "cmbStato"), QStringLiteral("ITALIA"));
    if (personalizzato) {
        QCOMPARE(secondo.percorso.Premi("cmdOption", Schermata::Comuni2), QString());
        QCOMPARE(Testo(secondo, "txtProvinciaPers"), QStringLiteral("AQ"));
        QCOMPARE(Testo(secondo, "txtComunePers"), QStringLiteral("Sulmona"));
        QCOMPARE(Testo(secondo, "txtIndicePers"), QStringLiteral("3,1"));
    } else {
        QCOMPARE(Testo(secondo, "cmbRegione"), QStringLiteral("ABRUZZO"));
        // Shown as read, saved as stored ("L^AQUILA").
        QCOMPARE(Testo(secondo, "cmbComuni"), QStringLiteral("L'AQUILA"));
        QCOMPARE(secondo.Controllo<QListWidget>("LstComuni")->currentItem()->text(),
                 QStringLiteral("L'AQUILA"));
    }
    QCOMPARE(secondo.percorso.Premi("cmdAvanti", Schermata::Tipo), QString());
    QCOMPARE(Testo(secondo, "cmbTipo"), QStringLiteral("Scuole"));
    QCOMPARE(Testo(secondo, "cmbRischioInc"), QStringLiteral("Ordinario"));
    QCOMPARE(secondo.percorso.Premi("cmdAvanti", Schermata::Risultato), QString());
    QCOMPARE(*secondo.record.Nd, ndDopo);
    QCOMPARE(secondo.record.H, 20.0f);
}

// Each save of the print screen over an existing file: one the user may not
// write is refused before any replace question, with the file and the reason,
// and the dialog is offered again; another is asked about once, then written
// or kept as the user answers.
void tst_Conservazione::salvaSuFileEsistente_data()
{
    QTest::addColumn<QString>("bottone");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("protetto");
    QTest::addColumn<bool>("sostituisci");
    QTest::newRow("valutazione, sola lettura") << "cmdSalvaValutazione"
                                               << "esiste.folgo10" << true << true;
    QTest::newRow("PDF, sola lettura") << "cmdSalvaPdf"
                                       << "esiste.pdf" << true << true;
    QTest::newRow("ODT, sola lettura") << "cmdEsportaOdt"
                                       << "esiste.odt" << true << true;
    QTest::newRow("valutazione, sostituita") << "cmdSalvaValutazione"
                                             << "esiste.folgo10" << false << true;
    QTest::newRow("PDF, sostituito") << "cmdSalvaPdf"
                                     << "esiste.pdf" << false << true;
    QTest::newRow("ODT, tenuto") << "cmdEsportaOdt"
                                 << "esiste.odt" << false << false;
}

void tst_Conservazione::salvaSuFileEsistente()
{
    QFETCH(QString, bottone);
    QFETCH(QString, nome);
    QFETCH(bool, protetto);
    QFETCH(bool, sostituisci);
    const QString file = Percorso(nome);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(file);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{}");
    }
    if (protetto) {
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    Banco banco(m_archivio);
    QCOMPARE(banco.percorso.Esegui(Scuola(false), Schermata::Stampa), QString());
    banco.messaggi.prossimiFile = QStringList{file, QString()};
    banco.messaggi.rispostaSostituzione = sostituisci;
    banco.messaggi.voci.clear();
    QCOMPARE(banco.percorso.Premi(bottone.toLatin1().constData(), Schermata::Stampa), QString());
    // The kit's print service records the PDF it is asked to save.
    const bool scritto =
        bottone == QLatin1String("cmdSalvaPdf") ? !banco.stampa.salvate.isEmpty() : Leggi(file) != "{}";
    QCOMPARE(Leggi(file).isEmpty(), false);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (protetto) {
        QCOMPARE(banco.messaggi.domandeSostituzione, QStringList());
        QCOMPARE(banco.messaggi.voci.size(), 1);
        QCOMPARE(banco.messaggi.voci[0].titolo, QStringLiteral("File non sostituibile"));
        QCOMPARE(banco.messaggi.voci[0].testo,
                 QStringLiteral("\"%1\" è di sola lettura: non viene sostituito.\nNella finestra seguente si "
                                "può scegliere un'altra cartella o un altro nome, oppure annullare.")
                     .arg(QDir::toNativeSeparators(file)));
    } else {
        QCOMPARE(banco.messaggi.domandeSostituzione, QStringList{file});
    }
    if (sostituisci && !protetto) {
        QCOMPARE(banco.messaggi.fileChiesti.size(), 1);
        QCOMPARE(banco.messaggi.voci.size(), 1);
        QVERIFY2(banco.messaggi.voci[0].testo.contains(QDir::toNativeSeparators(file)),
                 qPrintable(banco.messaggi.Ultimo()));
        QVERIFY(scritto);
    } else {
        // Kept as it was, and the dialog offered again (then cancelled).
        QCOMPARE(banco.messaggi.fileChiesti.size(), 2);
        QVERIFY(!scritto);
    }
    if (!protetto && !sostituisci) {
        QCOMPARE(banco.messaggi.voci.size(), 0);
    }
}

void tst_Conservazione::corsaNuovaSenzaValoriSalvati()
{
    // Saving does not make a fresh run remember: back to step 1, the designed empty fields.
    Banco banco(m_archivio);
    QCOMPARE(banco.percorso.Esegui(Scuola(false), Schermata::Risultato), QString());
    banco.messaggi.filePdf = Percorso(QStringLiteral("nuova.folgo10"));
    QCOMPARE(banco.percorso.Premi("cmdSalvaValutazione", Schermata::Risultato), QString());
    QVERIFY(QFileInfo::exists(banco.messaggi.filePdf));
    QCOMPARE(banco.percorso.Premi("cmdHome", Schermata::Dimensioni), QString());
    QCOMPARE(Testo(banco, "txtAlt"), QString());
    QCOMPARE(Testo(banco, "txtLun"), QString());
}

void tst_Conservazione::nomeProposto()
{
    // The save dialog proposes the PDF page's name with the file's extension:
    // the caret as the apostrophe it stands for.
    Banco banco(m_archivio);
    QCOMPARE(banco.percorso.Esegui(Scuola(false), Schermata::Risultato), QString());
    banco.messaggi.filePdf = Percorso(QStringLiteral("nome-proposto.folgo10"));
    QCOMPARE(banco.percorso.Premi("cmdSalvaValutazione", Schermata::Risultato), QString());
    QVERIFY(!banco.messaggi.fileChiesti.isEmpty());
    QCOMPARE(banco.messaggi.fileChiesti.last(),
             QStringLiteral("Folgo10 L'AQUILA %1.folgo10").arg(QDate::currentDate().toString(Qt::ISODate)));
}

void tst_Conservazione::fileRifiutati_data()
{
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("vuoto") << QByteArray() << QStringLiteral("il file è vuoto");
#ifdef Q_OS_UNIX
    // Chosen in "Apri valutazione": refused at once, the wizard as it was.
    QTest::newRow("FIFO") << QByteArray(kFifo) << QStringLiteral("non è un file ordinario");
#endif
    QTest::newRow("estraneo") << QByteArray(R"({"formato": "altro"})")
                              << QStringLiteral(
                                     "il file non è una valutazione di Folgo10 (il campo formato non "
                                     "vale \"folgo10-valutazione\")");
    FileValutazione f;
    f.immissioni.h = QStringLiteral("60,01");
    f.immissioni.l = f.immissioni.w = QStringLiteral("10");
    f.immissioni.posizione = QStringLiteral("1");
    f.immissioni.luogoPersonalizzato = true;
    f.immissioni.stato = f.immissioni.provincia = f.immissioni.comune = QStringLiteral("X");
    f.immissioni.densita = QStringLiteral("2,5");
    f.immissioni.tipo = QStringLiteral("Scuole");
    f.immissioni.rischio = QStringLiteral("Ordinario");
    QTest::newRow("H rifiutata") << ComponiFileValutazione(f)
                                 << QStringLiteral(
                                        "il valore del campo immissioni.h non è accettato: Attenzione: H "
                                        "deve essere inferiore o uguale a 60 metri con questa procedura "
                                        "di calcolo");
    // A custom location without its density is refused by the custom screen's
    // own rule, never sent to the archive instead.
    f.immissioni.h = QStringLiteral("10");
    f.immissioni.densita.clear();
    QTest::newRow("luogo personalizzato senza densità")
        << ComponiFileValutazione(f)
        << QStringLiteral("il valore del campo immissioni.luogo.densita non è accettato: Indicare il "
                          "coefficiente relativo al comune scelto");
    f.immissioni.densita = QStringLiteral("2,5");
    // R1 given twice, as the screens' choices and as a batch column: neither is taken.
    QTest::newRow("scelte e colonne R1")
        << ConR1(f, QJsonObject{{QStringLiteral("scelte"), SceltaR1InJson(IngressiR1{})},
                                {QStringLiteral("R1_PB"), "1"}})
        << QStringLiteral("il campo r1.R1_PB (una colonna R1 della serie) non può stare insieme al campo "
                          "r1.scelte (le scelte delle schermate R1): il file deve darne uno solo");
    // A file written before the density used was kept, for a municipality
    // this archive does not have: refused in the screens' words.
    FileValutazione vecchio = f;
    vecchio.immissioni.luogoPersonalizzato = false;
    vecchio.immissioni.densita.clear();
    vecchio.immissioni.stato = QStringLiteral("ITALIA");
    vecchio.immissioni.regione = QStringLiteral("ABRUZZO");
    vecchio.immissioni.provincia = QStringLiteral("L^AQUILA");
    vecchio.immissioni.comune = QStringLiteral("INESISTENTE");
    QTest::newRow("comune che l'archivio non ha, senza densità nel file")
        << ComponiFileValutazione(vecchio)
        << QStringLiteral(
               "il valore del campo immissioni.luogo.comune non è accettato: Selezionare il comune di "
               "appartenenza Il comune INESISTENTE non è presente nell'archivio: è possibile indicarlo "
               "con \"Comune non in archivio\".");
    QTest::newRow("scelte non un oggetto") << ConR1(f, QJsonObject{{QStringLiteral("scelte"), 3}})
                                           << QStringLiteral("il campo r1.scelte non è un oggetto {...}");
}

void tst_Conservazione::fileRifiutati()
{
    QFETCH(QByteArray, dati);
    QFETCH(QString, motivo);
    const QString file = Percorso(QStringLiteral("rifiutato.folgo10"));
    QFile::remove(file);
    if (dati == kFifo) {
#ifdef Q_OS_UNIX
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#endif
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(dati), dati.size());
    }

    Banco banco(m_archivio);
    QWidget* passo1 = banco.Apri(Schermata::Dimensioni);
    QVERIFY(passo1);
    QCOMPARE(banco.percorso.Scrivi("txtAlt", QStringLiteral("7")), QString());
    const Valutazione prima = banco.record;
    banco.messaggi.filePdf = file;
    QCOMPARE(banco.percorso.Premi("cmdApriValutazione", Schermata::Dimensioni), QString());
    QCOMPARE(banco.messaggi.Ultimo(),
             QStringLiteral("Apertura non riuscita: Il file \"%1\" non può essere aperto: %2.")
                 .arg(QDir::toNativeSeparators(file), motivo));
    // Nothing else changed: the same screen, its text, the record, no reopened state.
    QCOMPARE(banco.procedura.Aperta(), passo1);
    QCOMPARE(Testo(banco, "txtAlt"), QStringLiteral("7"));
    QCOMPARE(banco.record, prima);
    QVERIFY(!banco.procedura.Riaperta());
}

void tst_Conservazione::cifreDiverseSegnalate()
{
    // Saved with other figures (as if the archive had another density then):
    // the results are today's, and the difference is told.
    Banco primo(m_archivio);
    QCOMPARE(primo.percorso.Esegui(Scuola(false), Schermata::Risultato), QString());
    FileValutazione f = ValutazioneDellaProcedura(primo.procedura);
    f.risultati->nd = QStringLiteral("0,00600");
    f.risultati->ng = QStringLiteral("2,9");
    const QString file = Percorso(QStringLiteral("diverso.folgo10"));
    QVERIFY(SalvaFileValutazione(f, file));

    Banco secondo(m_archivio);
    QVERIFY(ApriValutazione(secondo.procedura, file, nullptr));
    QCOMPARE(*secondo.record.Nd, QStringLiteral("0,00520"));
    QCOMPARE(secondo.messaggi.Ultimo(),
             QStringLiteral(
                 "Risultati diversi: Ricalcolati con le regole e l'archivio di oggi, i risultati non sono "
                 "quelli salvati nel file:\nDensità di fulmini: ora 2,5 (nel file 2,9)\nNd: ora 0,00520 "
                 "(nel file 0,00600)"));
}

void tst_Conservazione::densitaCheViaggia_data()
{
    QTest::addColumn<QVariant>("qui"); // L'AQUILA's density in this computer's archive; null: none
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("archivio senza la densità")
        << QVariant()
        << QStringLiteral("Densità dal file: L'archivio dei comuni di questo computer non ha la densità "
                          "di fulmini del comune L'AQUILA: la valutazione usa quella salvata nel file, "
                          "2,5 fulmini all'anno al km², dall'archivio del programma del computer su cui "
                          "è stata fatta.");
    QTest::newRow("archivio con un'altra densità")
        << QVariant(3.0)
        << QStringLiteral("Densità dal file: La valutazione usa la densità di fulmini salvata nel file "
                          "per il comune L'AQUILA: 2,5 fulmini all'anno al km², dall'archivio del "
                          "programma del computer su cui è stata fatta. L'archivio dei comuni di "
                          "questo computer ora ne indica 3.");
    QTest::newRow("archivio con la stessa densità") << QVariant(2.5) << QString();
}

// A file saved on one computer opens on another whose archive lacks the
// density, or holds another, with the same results, and says where the
// density came from.
void tst_Conservazione::densitaCheViaggia()
{
    QFETCH(QVariant, qui);
    QFETCH(QString, messaggio);
    const QString file = Percorso(QStringLiteral("viaggia.folgo10"));
    {
        Banco primo(m_archivio);
        QCOMPARE(primo.percorso.Esegui(Scuola(false), Schermata::Risultato), QString());
        primo.messaggi.filePdf = file;
        QCOMPARE(primo.percorso.Premi("cmdSalvaValutazione", Schermata::Risultato), QString());
    }
    const QJsonObject luogo = QJsonDocument::fromJson(Leggi(file))
                                  .object()[QStringLiteral("immissioni")]
                                  .toObject()[QStringLiteral("luogo")]
                                  .toObject();
    QCOMPARE(luogo[QStringLiteral("densita_usata")].toDouble(), 2.5);
    QCOMPARE(luogo[QStringLiteral("fonte")].toString(), QStringLiteral("archivio"));

    // The other computer's archive: the shipped list, L'AQUILA with `qui` or nothing.
    QTemporaryDir altrove;
    QVERIFY(altrove.isValid());
    const QString archivio = altrove.filePath(QStringLiteral("Comuni.flg"));
    QVERIFY(QFile::copy(QStringLiteral(FOLGO_COMUNI_DB), archivio));
    QVERIFY(QFile::setPermissions(archivio, QFile::ReadOwner | QFile::WriteOwner));
    if (!qui.isNull()) {
        QCOMPARE(
            EseguiSql(
                archivio,
                {QStringLiteral("UPDATE Comuni SET INDICE = %1 WHERE CODICE = 'A345'").arg(qui.toDouble())}),
            QString());
    }
    Banco secondo(archivio);
    QVERIFY(ApriValutazione(secondo.procedura, file, nullptr));
    Banco::Smaltisci();
    QCOMPARE(secondo.procedura.Corrente(), Schermata::Risultato);
    // Nd = 2,5 * 4157,4334 * 0,5E-6 = 0,0051968, as saved.
    QCOMPARE(*secondo.record.Nd, QStringLiteral("0,00520"));
    QCOMPARE(secondo.record.Indice, std::optional<double>(2.5));
    QCOMPARE(secondo.record.Fonte, std::optional<FonteIndice>(FonteIndice::Archivio));
    QCOMPARE(secondo.messaggi.voci.size(), messaggio.isEmpty() ? 0 : 1);
    if (!messaggio.isEmpty()) {
        QCOMPARE(secondo.messaggi.Ultimo(), messaggio);
    }
}

void tst_Conservazione::r1Conservato()
{
    // Saved with the R1 screens' choices: reopened, the record holds them and
    // R1 counts as shown (its sheets go to the report); saved again, the same.
    Banco primo(m_archivio);
    QCOMPARE(primo.percorso.Esegui(Scuola(false), Schermata::Risultato), QString());
    const IngressiR1 r1 = SceltaR1Completa();
    primo.record.R1 = r1;
    primo.record.R1Calcolato = true;
    const QString file = Percorso(QStringLiteral("con-r1.folgo10"));
    QVERIFY(SalvaFileValutazione(ValutazioneDellaProcedura(primo.procedura), file));

    Banco secondo(m_archivio);
    QVERIFY(ApriValutazione(secondo.procedura, file, nullptr));
    QVERIFY(secondo.record.R1Calcolato);
    QVERIFY(secondo.record.R1 == r1);
    QCOMPARE(ValutazioneDellaProcedura(secondo.procedura).immissioni.sceltaR1,
             ValutazioneDellaProcedura(primo.procedura).immissioni.sceltaR1);

    // A fresh run that never showed R1 saves none.
    Banco terzo(m_archivio);
    QCOMPARE(terzo.percorso.Esegui(Scuola(false), Schermata::Risultato), QString());
    QVERIFY(!ValutazioneDellaProcedura(terzo.procedura).immissioni.sceltaR1);
    QVERIFY(!ValutazioneDellaProcedura(terzo.procedura).immissioni.colonneR1);
}

void tst_Conservazione::cronologia()
{
    const QString cartella = Percorso(QStringLiteral("cronologia"));
    {
        // First run: one entry, which the print screen completes with the client.
        Banco banco(m_archivio, QString(), cartella);
        SceltePercorso s = Scuola(false);
        s.cliente = QStringLiteral("Comune dell'Aquila");
        QCOMPARE(banco.percorso.Esegui(s, Schermata::Stampa), QString());
        QCOMPARE(banco.percorso.Scrivi("txtIndirizzo", s.cliente), QString());
        QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
        // Back to the results: the same assessment, no second entry.
        QCOMPARE(banco.percorso.Premi("cmdIndietro", Schermata::Risultato), QString());
        QCOMPARE(ElencaCronologia(cartella).size(), 1);
    }
    {
        // Second run, H changed: a second entry, listed first.
        Banco banco(m_archivio, QString(), cartella);
        SceltePercorso s = Scuola(false);
        s.altezza = QStringLiteral("20");
        QCOMPARE(banco.percorso.Esegui(s, Schermata::Risultato), QString());
    }
    const QList<VoceCronologia> voci = ElencaCronologia(cartella);
    QCOMPARE(voci.size(), 2);
    QCOMPARE(voci[0].dimensioni, QStringLiteral("20 × 12,5 × 8"));
    QCOMPARE(voci[1].dimensioni, QStringLiteral("10 × 12,5 × 8"));
    QCOMPARE(voci[1].cliente, QStringLiteral("Comune dell'Aquila"));
    QCOMPARE(voci[1].comune, QStringLiteral("L^AQUILA"));
    QCOMPARE(voci[1].esito, QStringLiteral("Non occorre protezione contro la fulminazione diretta."));
    QCOMPARE(voci[1].norma, QStringLiteral("CEI 81-1"));

    // The window on step 1: search, open, delete.
    Banco banco(m_archivio, QString(), cartella);
    QVERIFY(banco.Apri(Schermata::Dimensioni));
    QCOMPARE(banco.percorso.Premi("cmdValutazioniPrecedenti", Schermata::Dimensioni), QString());
    auto* finestra = banco.procedura.Aperta()->findChild<QDialog*>(QStringLiteral("frmCronologia"));
    QVERIFY(finestra);
    QVERIFY(QTest::qWaitForWindowExposed(finestra));
    auto* elenco = finestra->findChild<QTreeWidget*>(QStringLiteral("LstValutazioni"));
    QCOMPARE(elenco->topLevelItemCount(), 2);
    QCOMPARE(elenco->headerItem()->text(3), QStringLiteral("H × L × W [m]"));
    QCOMPARE(elenco->topLevelItem(0)->text(3), QStringLiteral("20 × 12,5 × 8"));
    // The name as every list shows it, the standard followed and the verdict.
    QCOMPARE(elenco->topLevelItem(0)->text(2), QStringLiteral("L'AQUILA"));
    QCOMPARE(elenco->headerItem()->text(4), QStringLiteral("Norma"));
    QCOMPARE(elenco->topLevelItem(0)->text(4), QStringLiteral("CEI 81-1"));
    QCOMPARE(elenco->topLevelItem(0)->text(5),
             QStringLiteral("Non occorre protezione contro la fulminazione diretta."));
    auto* cerca = finestra->findChild<QLineEdit*>(QStringLiteral("txtCerca"));
    QTest::keyClicks(cerca, QStringLiteral("DELL'aquila"));
    QCOMPARE(elenco->topLevelItemCount(), 1);
    QCOMPARE(elenco->topLevelItem(0)->text(1), QStringLiteral("Comune dell'Aquila"));
    QTest::keyClicks(cerca, QStringLiteral("x"));
    QCOMPARE(elenco->topLevelItemCount(), 0);
    QVERIFY(!finestra->findChild<QPushButton*>(QStringLiteral("cmdApri"))->isEnabled());
    cerca->clear();
    QCOMPARE(elenco->topLevelItemCount(), 2);

    // Delete the newest; the file goes and the list shrinks.
    elenco->setCurrentItem(elenco->topLevelItem(0));
    QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("cmdElimina")), Qt::LeftButton);
    QCOMPARE(elenco->topLevelItemCount(), 1);
    QVERIFY(!QFileInfo::exists(voci[0].percorso));

    // Open the one left: the results of that assessment.
    elenco->setCurrentItem(elenco->topLevelItem(0));
    QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("cmdApri")), Qt::LeftButton);
    Banco::Smaltisci();
    QCOMPARE(banco.procedura.Corrente(), Schermata::Risultato);
    QCOMPARE(*banco.record.Nd, QStringLiteral("0,00520"));
    QCOMPARE(banco.record.Cliente, QStringLiteral("Comune dell'Aquila"));
    // Opened from the history, it stays one entry, kept where it was.
    const QList<VoceCronologia> dopo = ElencaCronologia(cartella);
    QCOMPARE(dopo.size(), 1);
    QCOMPARE(dopo[0].percorso, voci[1].percorso);
}

void tst_Conservazione::tecnicoRicordato()
{
    // The program's main remembers; a run without it (every other test) does not.
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    Impostazioni impostazioni(qui.filePath(QStringLiteral("Folgo10/Folgo10.ini")));
    const auto corsa = [this, &impostazioni](const QString& tecnico) {
        Banco banco(m_archivio);
        const_cast<Ambiente&>(banco.procedura.Contesto()).impostazioni = &impostazioni;
        SceltePercorso s = Scuola(false);
        if (QString e = banco.percorso.Esegui(s, Schermata::Stampa); !e.isEmpty()) {
            return e;
        }
        const QString proposto = Testo(banco, "txtTecnico");
        if (!tecnico.isNull()) {
            if (QString e = banco.percorso.Scrivi("txtTecnico", tecnico); !e.isEmpty()) {
                return e;
            }
        }
        if (QString e = banco.percorso.Premi("cmdStampa", Schermata::Stampa); !e.isEmpty()) {
            return e;
        }
        return QStringLiteral("proposto: ") + proposto;
    };
    QCOMPARE(corsa(QStringLiteral("Ing. Maria Rossi")), QStringLiteral("proposto: "));
    QCOMPARE(corsa(QString()), QStringLiteral("proposto: Ing. Maria Rossi"));
    // Cleared and printed: forgotten.
    QCOMPARE(corsa(QStringLiteral("")), QStringLiteral("proposto: Ing. Maria Rossi"));
    QCOMPARE(corsa(QString()), QStringLiteral("proposto: "));
}

void tst_Conservazione::tecnicoNonRicordato_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("il file delle impostazioni è un collegamento") << "collegamento";
    QTest::newRow("al posto del file una cartella") << "cartella";
}

// A settings file the program may not write: the link's target is left as it
// was, and the user is told once, not at every print.
void tst_Conservazione::tecnicoNonRicordato()
{
    QFETCH(QString, caso);
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    const QString ini = qui.filePath(QStringLiteral("Folgo10/Folgo10.ini"));
    QVERIFY(QDir().mkpath(qui.filePath(QStringLiteral("Folgo10"))));
    const QString bersaglio = qui.filePath(QStringLiteral("altro.txt"));
    const QByteArray contenuto = "[stampa]\ntecnico=Ing. Anna Neri\n";
    if (caso == "collegamento") {
        QFile f(bersaglio);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(contenuto), contenuto.size());
        f.close();
        QVERIFY(QFile::link(bersaglio, ini));
    } else {
        QVERIFY(QDir().mkpath(ini));
    }
    Impostazioni impostazioni(ini);
    Banco banco(m_archivio);
    const_cast<Ambiente&>(banco.procedura.Contesto()).impostazioni = &impostazioni;
    SceltePercorso s = Scuola(false);
    QCOMPARE(banco.percorso.Esegui(s, Schermata::Stampa), QString());
    if (caso == "collegamento") {
        // Read through the link: the technician is proposed.
        QCOMPARE(Testo(banco, "txtTecnico"), QStringLiteral("Ing. Anna Neri"));
    }
    QCOMPARE(banco.percorso.Scrivi("txtTecnico", QStringLiteral("Ing. Maria Rossi")), QString());
    banco.messaggi.voci.clear();
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    QStringList avvisi;
    for (const auto& voce : banco.messaggi.voci) {
        if (voce.titolo == QStringLiteral("Impostazioni non salvate")) {
            avvisi << voce.testo;
        }
    }
    QCOMPARE(avvisi.size(), 1);
    const QString atteso =
        caso == "collegamento"
            ? QStringLiteral("è un collegamento simbolico: non viene né seguito né sostituito")
            : QStringLiteral("è una cartella");
    QVERIFY2(avvisi[0].contains(QDir::toNativeSeparators(ini)) && avvisi[0].contains(atteso),
             qPrintable(avvisi[0]));
    if (caso == "collegamento") {
        QFile f(bersaglio);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), contenuto);
        QVERIFY(QFileInfo(ini).isSymLink());
    }
}

void tst_Conservazione::esportaOdt()
{
    Banco banco(m_archivio);
    SceltePercorso s = Scuola(false);
    QCOMPARE(banco.percorso.Esegui(s, Schermata::Stampa), QString());
    QCOMPARE(banco.percorso.Scrivi("txtIndirizzo", QStringLiteral("Scuola media \"Dante\" & C.")), QString());
    const QString file = Percorso(QStringLiteral("pagina"));
    banco.messaggi.filePdf = file;
    QCOMPARE(banco.percorso.Premi("cmdEsportaOdt", Schermata::Stampa), QString());
    // The extension is added when the name has none.
    QCOMPARE(banco.messaggi.Ultimo(),
             QStringLiteral("Documento esportato: La pagina è stata esportata nel file "
                            "\"%1.odt\".")
                 .arg(QDir::toNativeSeparators(file)));
    QCOMPARE(Leggi(file + QStringLiteral(".odt")).left(2), QByteArray("PK"));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), file + QStringLiteral(".odt"), QStringLiteral("content.xml")});
    QVERIFY(unzip.waitForFinished(10000));
    QCOMPARE(unzip.exitCode(), 0);
    const QString contenuto = QString::fromUtf8(unzip.readAllStandardOutput());
    // The verdict as the page prints it.
    QVERIFY2(contenuto.contains(QStringLiteral("Non occorre protezione contro la fulminazione diretta<")),
             qPrintable(contenuto.left(400)));
    QVERIFY(contenuto.contains(QStringLiteral("Scuola media &quot;Dante&quot; &amp; C.")));
    QVERIFY(contenuto.contains(QStringLiteral("L'AQUILA")) ||
            contenuto.contains(QStringLiteral("L&apos;AQUILA")));
}

QTEST_MAIN(tst_Conservazione)
#include "tst_Conservazione.moc"
