#include "location/ArchivioComuni.h"
#include "location/CatalogoTerritorio.h"
#include "location/ImportaDensita.h"
#include "location/Percorsi.h"
#include "report/Pagina.h"
#include "tests/kit/Banco.h"
#include "tests/kit/DatiUtente.h"
#include "tests/kit/Esiti.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"

#include <QCryptographicHash>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

// Step 3 on the shipped records once a technician has imported densities:
// the preselected capital, the namesakes' own values and the source kept.
class tst_DensitaUtente final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void capoluogoPreselezionato();
    void omonimi_data();
    void omonimi();
    void ogniProvinciaSulCapoluogo();
    void densitaDigitata();
    void densitaDigitataRifiutata_data();
    void densitaDigitataRifiutata();

private:
    QTemporaryDir m_dati;
    QString m_archivio;
    QByteArray m_xdgPrima;
};

namespace {

// Steps 1 and 2 of a 10 x 10 x 10 m isolated structure.
void Prepara(Valutazione& v)
{
    v = ValutazioneFinoAlPasso(DatiCuboIsolato(), 2);
}

QString Selezionato(const QListWidget* elenco)
{
    const auto scelti = elenco->selectedItems();
    return scelti.isEmpty() ? QString() : scelti.first()->text();
}

QByteArray Impronta(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Step 3 on a municipality the archive has no density for, in a run of steps 1 and 2.
bool SuComuneSenzaDensita(Banco& banco, const QString& regione, const QString& provincia,
                          const QString& comune)
{
    Prepara(banco.record);
    if (!banco.Apri(Schermata::Comuni) || !Scegli(banco.Controllo<QComboBox>("cmbRegione"), regione) ||
        !Scegli(banco.Controllo<QComboBox>("cmbComuni"), provincia)) {
        return false;
    }
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    const auto trovati = elenco->findItems(comune, Qt::MatchExactly);
    if (trovati.size() != 1) {
        return false;
    }
    elenco->setCurrentItem(trovati.first());
    return true;
}

} // namespace

void tst_DensitaUtente::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(m_dati.isValid());
    m_xdgPrima = qgetenv(VariabileDatiUtente());
    qputenv(VariabileDatiUtente(), m_dati.path().toUtf8());
    m_archivio = m_dati.filePath("folgo10/DensitaUtente.csv");
    const EsitoImportazione e = ImportaDensita("PROV;CITTA;INDICE\nL^AQUILA;L^AQUILA;2,5\nMILANO;MILANO;4\n"
                                               "CATANIA;VALVERDE;3,1\nPAVIA;VALVERDE;1.9\n",
                                               QStringLiteral(FOLGO_COMUNI_DB), m_archivio);
    QVERIFY2(e.Riuscito(), qPrintable(Fallimento(e)));
    QCOMPARE(PercorsoDensitaUtente(), m_archivio);
}

void tst_DensitaUtente::cleanupTestCase()
{
    qputenv(VariabileDatiUtente(), m_xdgPrima);
}

void tst_DensitaUtente::capoluogoPreselezionato()
{
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    Prepara(banco.record);
    QVERIFY(banco.Apri(Schermata::Comuni));
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    QCOMPARE(Selezionato(elenco), QStringLiteral("L'AQUILA"));

    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(banco.messaggi.voci.first().titolo, QStringLiteral("Selezione corretta"));
    QCOMPARE(banco.messaggi.voci.first().testo,
             QStringLiteral("Per il comune L'AQUILA si hanno 2,5 fulmini all'anno al km²."));
    QCOMPARE(banco.record.Fonte, std::optional<FonteIndice>(FonteIndice::ArchivioUtente));
    QCOMPARE(banco.record.Comune, QStringLiteral("L^AQUILA"));
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));

    // LOMBARDIA's default province preselects its capital, with its own value.
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdIndietro"), Qt::LeftButton);
    Banco::Smaltisci();
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Comuni));
    banco.messaggi.voci.clear();
    QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbRegione"), QStringLiteral("LOMBARDIA")));
    QCOMPARE(banco.Controllo<QComboBox>("cmbComuni")->currentText(), QStringLiteral("MILANO"));
    QCOMPARE(Selezionato(banco.Controllo<QListWidget>("LstComuni")), QStringLiteral("MILANO"));
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.messaggi.voci.first().testo,
             QStringLiteral("Per il comune MILANO si hanno 4 fulmini all'anno al km²."));
}

void tst_DensitaUtente::omonimi_data()
{
    QTest::addColumn<QString>("regione");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("messaggio");

    QTest::newRow("VALVERDE di CATANIA") << "SICILIA"
                                         << "CATANIA"
                                         << "Per il comune VALVERDE si hanno 3,1 fulmini all'anno al km².";
    QTest::newRow("VALVERDE di PAVIA") << "LOMBARDIA"
                                       << "PAVIA"
                                       << "Per il comune VALVERDE si hanno 1,9 fulmini all'anno al km².";
}

void tst_DensitaUtente::omonimi()
{
    QFETCH(QString, regione);
    QFETCH(QString, provincia);
    QFETCH(QString, messaggio);
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    Prepara(banco.record);
    QVERIFY(banco.Apri(Schermata::Comuni));
    QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbRegione"), regione));
    QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbComuni"), provincia));
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    const auto trovati = elenco->findItems(QStringLiteral("VALVERDE"), Qt::MatchExactly);
    QCOMPARE(trovati.size(), 1);
    elenco->setCurrentItem(trovati.first());
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(banco.messaggi.voci.first().testo, messaggio);
    QCOMPARE(banco.record.Provincia, provincia);
}

// Every one of the 105 entries lists its province with the capital selected.
void tst_DensitaUtente::ogniProvinciaSulCapoluogo()
{
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QVERIFY(banco.Apri(Schermata::Comuni));
    auto* stato = banco.Controllo<QComboBox>("cmbStato");
    auto* regione = banco.Controllo<QComboBox>("cmbRegione");
    auto* provincia = banco.Controllo<QComboBox>("cmbComuni");
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    int centrati = 0;
    for (const VoceProvincia& v : TutteLeProvince()) {
        // The choosers and the list show the apostrophe for the stored caret.
        const auto letto = [](QString nome) { return nome.replace(u'^', u'\''); };
        QVERIFY(Scegli(stato, letto(v.stato)));
        if (v.stato == QLatin1String("ITALIA")) {
            QVERIFY(Scegli(regione, letto(v.regione)));
            // A region of one province lists it on the region's pick.
            if (provincia->count() > 1) {
                QVERIFY(Scegli(provincia, letto(v.provincia)));
            }
        }
        QCOMPARE(provincia->currentText(), letto(v.provincia));
        QVERIFY2(Selezionato(elenco) == letto(v.capoluogo),
                 qPrintable(v.provincia + ": " + Selezionato(elenco)));
        ++centrati;
    }
    QCOMPARE(centrati, 105);
    QVERIFY(banco.messaggi.voci.isEmpty());
}

// "Dato mancante" offers to type the density: stored in the user's archive
// with its source, step 3 goes on with it and the page names the source.
void tst_DensitaUtente::densitaDigitata()
{
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QVERIFY(SuComuneSenzaDensita(banco, "LAZIO", "ROMA", "ROMA"));
    const QString fonte = QStringLiteral("CEI ProDiS, certificato n. 123 del 2026-11-30");
    banco.messaggi.densitaDigitata = DensitaDigitata{QStringLiteral("2,5"), fonte};
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);

    QCOMPARE(banco.messaggi.voci.size(), 2);
    QCOMPARE(banco.messaggi.voci[0].titolo, QStringLiteral("Dato mancante"));
    QCOMPARE(banco.messaggi.voci[1].titolo, QStringLiteral("Selezione corretta"));
    QCOMPARE(banco.messaggi.voci[1].testo,
             QStringLiteral("Per il comune ROMA si hanno 2,5 fulmini all'anno al km²."));
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));
    QCOMPARE(banco.record.Indice, std::optional<double>(2.5));
    QCOMPARE(banco.record.FonteDensita, fonte);

    // The page shows Ng with where it came from, and the source.
    const PaginaReport pagina = ComponiPagina(banco.record, QStringLiteral("25/12/2026"));
    QStringList testi;
    for (const RigaStampa& r : pagina.righe) {
        QString t;
        for (const VoceStampa& v : r.voci) {
            t += v.testo;
        }
        testi << t;
    }
    QVERIFY2(testi.contains(QStringLiteral("Fonte della densità: ") + fonte), qPrintable(testi.join('\n')));
    QVERIFY2(testi.contains(QStringLiteral("Densità di fulmini al suolo (Ng):2,5 fulmini/km² anno, "
                                           "dall'archivio dell'utente")),
             qPrintable(testi.join('\n')));

    // The user's densities hold it for the next run, with its source.
    ArchivioComuni archivio(QStringLiteral(FOLGO_COMUNI_DB), m_archivio);
    QVERIFY(archivio.Apri());
    const Esito<DensitaArchiviata> letta = archivio.LeggiIndice("ITALIA", "LAZIO", "ROMA", "ROMA");
    QVERIFY(letta);
    QCOMPARE(letta->valore, 2.5);
    QCOMPARE(letta->fonte, fonte);
}

void tst_DensitaUtente::densitaDigitataRifiutata_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("motivo"); // in the message, as the import says it

    QTest::newRow("zero") << "0"
                          << "INDICE deve essere maggiore di 0";
    QTest::newRow("oltre 20") << "21"
                              << "INDICE non può superare 20";
    QTest::newRow("non un numero") << "abc"
                                   << "INDICE non è un numero";
    QTest::newRow("vuoto") << ""
                           << "manca il valore di INDICE";
    QTest::newRow("virgolette e punto e virgola") << "2;\"5"
                                                  << "INDICE non è un numero";
}

void tst_DensitaUtente::densitaDigitataRifiutata()
{
    QFETCH(QString, valore);
    QFETCH(QString, motivo);
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QVERIFY(SuComuneSenzaDensita(banco, "LAZIO", "LATINA", "LATINA"));
    const QByteArray prima = Impronta(m_archivio);
    banco.messaggi.densitaDigitata = DensitaDigitata{valore, QStringLiteral("fonte")};
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);

    QCOMPARE(banco.messaggi.voci.size(), 2);
    QCOMPARE(banco.messaggi.voci[1].titolo, QStringLiteral("Densità non memorizzata"));
    QVERIFY2(banco.messaggi.voci[1].testo.contains(motivo), qPrintable(banco.messaggi.voci[1].testo));
    QCOMPARE(Impronta(m_archivio), prima);
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Comuni));
    QVERIFY(!banco.record.Indice);

    // Declined: the message only, nothing stored, still on step 3.
    banco.messaggi.voci.clear();
    banco.messaggi.densitaDigitata.reset();
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(banco.messaggi.voci[0].titolo, QStringLiteral("Dato mancante"));
    QCOMPARE(Impronta(m_archivio), prima);
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Comuni));
}

QTEST_MAIN(tst_DensitaUtente)
#include "tst_DensitaUtente.moc"
