#include "location/Percorsi.h"
#include "salvataggi/FileValutazione.h"
#include "tests/kit/Banco.h"
#include "tests/kit/DatiUtente.h"
#include "ui/Avvio.h"
#include "ui/Conservazione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

// A technician's day through the real screens: several assessments in one
// run, a density stored on the way, files saved, reopened and saved again,
// and leaving the program.
class tst_Giornata final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void nuovaDaiPredefiniti();
    void densitaSubitoInUso();
    void salvaSulFileAperto();
    void scorciatoie();
    void uscitaConModifiche_data();
    void uscitaConModifiche();

private:
    QString Percorso(const QString& nome) const { return m_cartella.filePath(nome); }

    QTemporaryDir m_cartella;
    QTemporaryDir m_dati; // the user's data folder, without an archive of the user's at first
    QByteArray m_xdgPrima;
};

namespace {

// A school of 10 x 12,5 x 8 m in a municipality typed by hand, density 2,5.
SceltePercorso Scuola()
{
    SceltePercorso s;
    s.altezza = QStringLiteral("10");
    s.lunghezza = QStringLiteral("12,5");
    s.larghezza = QStringLiteral("8");
    s.posizione = QStringLiteral("Option2");
    s.digitato = LuogoDigitato{QStringLiteral("ITALIA"), QStringLiteral("TORINO"), QStringLiteral("TORINO"),
                               QString()};
    s.tipo = QStringLiteral("Scuole");
    return s;
}

QString Testo(const Banco& banco, const char* nome)
{
    if (auto* t = banco.Controllo<QLineEdit>(nome)) {
        return t->text();
    }
    if (auto* c = banco.Controllo<QComboBox>(nome)) {
        return c->currentText();
    }
    return QStringLiteral("<no field %1>").arg(QLatin1String(nome));
}

} // namespace

void tst_Giornata::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(m_cartella.isValid() && m_dati.isValid());
    m_xdgPrima = qgetenv(VariabileDatiUtente());
    qputenv(VariabileDatiUtente(), m_dati.path().toUtf8());
    QVERIFY(!QFile::exists(PercorsoDensitaUtente()));
}

void tst_Giornata::cleanupTestCase()
{
    qputenv(VariabileDatiUtente(), m_xdgPrima);
}

void tst_Giornata::nuovaDaiPredefiniti()
{
    // A whole assessment with a client and R1, then "Torna al passo 1/4": the
    // next one starts from the defaults everywhere.
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    SceltePercorso s = Scuola();
    s.r1 = ScelteR1{{{"cmbLps", "LPS di classe III (PB = 0,1)"}}, {{"chkEnergia", "sì"}}};
    QCOMPARE(banco.percorso.Esegui(s, Schermata::R1Risultato), QString());
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    QCOMPARE(banco.percorso.Scrivi("txtIndirizzo", QStringLiteral("Comune di Torino")), QString());
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    QCOMPARE(banco.record.Cliente, QStringLiteral("Comune di Torino"));
    QCOMPARE(banco.percorso.Premi("cmdIndietro", Schermata::Risultato), QString());
    QCOMPARE(banco.percorso.Premi("cmdHome", Schermata::Dimensioni), QString());
    QVERIFY(banco.record == Valutazione{});
    QCOMPARE(Testo(banco, "txtAlt"), QString());

    // The next structure: its R1 screens and print screen show their defaults.
    SceltePercorso altra = Scuola();
    altra.digitato->comune = QStringLiteral("PINEROLO");
    QCOMPARE(banco.percorso.Esegui(altra, Schermata::Risultato), QString());
    QCOMPARE(banco.percorso.Premi("cmdR1", Schermata::R1Struttura), QString());
    QCOMPARE(Testo(banco, "cmbLps"), QStringLiteral("Struttura non protetta da LPS (PB = 1)"));
    QCOMPARE(banco.percorso.Premi("cmdAvanti", Schermata::R1Linee), QString());
    QVERIFY(!banco.Controllo<QCheckBox>("chkEnergia")->isChecked());
    QCOMPARE(banco.percorso.Premi("cmdIndietro", Schermata::R1Struttura), QString());
    QCOMPARE(banco.percorso.Premi("cmdIndietro", Schermata::Risultato), QString());
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    QCOMPARE(Testo(banco, "txtIndirizzo"), QString());
    // Printed without R1: the report is the single page.
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    QCOMPARE(banco.stampa.pagine.size(), 2);
    QVERIFY(!banco.stampa.pagine.first().seguenti.isEmpty());
    QVERIFY(banco.stampa.pagine.last().seguenti.isEmpty());
    QCOMPARE(banco.stampa.pagine.last().Riga(4)->voci.last().testo, QString());
}

void tst_Giornata::densitaSubitoInUso()
{
    // The run starts with no densities of the user's; one typed on step 3 is
    // stored, and the next assessment and a file opened later in the same
    // run read it.
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    SceltePercorso s = Scuola();
    s.digitato.reset();
    s.regione = QStringLiteral("PIEMONTE");
    s.provincia = QStringLiteral("TORINO");
    s.comune = QStringLiteral("TORINO");
    banco.messaggi.densitaDigitata = DensitaDigitata{QStringLiteral("3,5"), QStringLiteral("prova")};
    QCOMPARE(banco.percorso.Esegui(s, Schermata::Risultato), QString());
    QCOMPARE(banco.record.Indice, std::optional<double>(3.5));
    QVERIFY(QFile::exists(PercorsoDensitaUtente()));
    const QString file = Percorso(QStringLiteral("torino.folgo10"));
    banco.messaggi.filePdf = file;
    QCOMPARE(banco.percorso.Premi("cmdSalvaValutazione", Schermata::Risultato), QString());

    // A new assessment in the same place: no question any more.
    banco.messaggi.densitaDigitata.reset();
    banco.messaggi.voci.clear();
    QCOMPARE(banco.percorso.Premi("cmdHome", Schermata::Dimensioni), QString());
    QCOMPARE(banco.percorso.Esegui(s, Schermata::Risultato), QString());
    QCOMPARE(banco.record.Indice, std::optional<double>(3.5));
    for (const auto& voce : banco.messaggi.voci) {
        QVERIFY2(voce.titolo != QStringLiteral("Dato mancante"), qPrintable(voce.testo));
    }

    // The saved file opens in this run with the density just stored.
    QVERIFY(ApriValutazione(banco.procedura, file, banco.procedura.Aperta()));
    Banco::Smaltisci();
    QCOMPARE(banco.record.Indice, std::optional<double>(3.5));
}

void tst_Giornata::salvaSulFileAperto()
{
    const QString file = Percorso(QStringLiteral("scuola.folgo10"));
    {
        Banco primo(QStringLiteral(FOLGO_COMUNI_DB));
        QCOMPARE(primo.percorso.Esegui(Scuola(), Schermata::Risultato), QString());
        // Unsaved: the title says so; the first save asks where.
        QCOMPARE(primo.procedura.Aperta()->windowTitle(), QStringLiteral("Risultati *"));
        primo.messaggi.filePdf = file;
        QCOMPARE(primo.percorso.Premi("cmdSalvaValutazione", Schermata::Risultato), QString());
        QCOMPARE(primo.messaggi.fileChiesti.size(), 1);
        QCOMPARE(primo.procedura.Aperta()->windowTitle(), QStringLiteral("Risultati - scuola.folgo10"));
    }

    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QVERIFY(ApriValutazione(banco.procedura, file, nullptr));
    Banco::Smaltisci();
    QCOMPARE(banco.procedura.Aperta()->windowTitle(), QStringLiteral("Risultati - scuola.folgo10"));
    // A change: the client printed.
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    QCOMPARE(banco.percorso.Scrivi("txtIndirizzo", QStringLiteral("Comune di Torino")), QString());
    QCOMPARE(banco.percorso.Premi("cmdStampa", Schermata::Stampa), QString());
    QCOMPARE(banco.percorso.Premi("cmdIndietro", Schermata::Risultato), QString());
    QCOMPARE(banco.procedura.Aperta()->windowTitle(), QStringLiteral("Risultati - scuola.folgo10 *"));
    // "Salva" writes back to the file it came from, with no dialog.
    banco.messaggi.filePdf.clear();
    QCOMPARE(banco.percorso.Premi("cmdSalvaValutazione", Schermata::Risultato), QString());
    QVERIFY(banco.messaggi.fileChiesti.isEmpty());
    QCOMPARE(banco.messaggi.Ultimo(),
             QStringLiteral("Valutazione salvata: La valutazione è stata salvata nel file \"%1\".")
                 .arg(QDir::toNativeSeparators(file)));
    const Esito<FileValutazione, FileNonLetto> riletto = ApriFileValutazione(file);
    QVERIFY(riletto);
    QCOMPARE(riletto->immissioni.cliente, QStringLiteral("Comune di Torino"));
    QCOMPARE(banco.procedura.Aperta()->windowTitle(), QStringLiteral("Risultati - scuola.folgo10"));
    // "Salva con nome" asks; cancelled, nothing changes.
    QVERIFY(!SalvaValutazione(banco.procedura, banco.procedura.Aperta(), true));
    QCOMPARE(banco.messaggi.fileChiesti.size(), 1);
    QCOMPARE(banco.procedura.FileCorrente(), file);
}

void tst_Giornata::scorciatoie()
{
    // Ctrl+S saves (asking where the first time), Ctrl+Maiusc+S always asks,
    // Ctrl+P opens the print screen and there prints.
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QCOMPARE(banco.percorso.Esegui(Scuola(), Schermata::Risultato), QString());
    QWidget* risultati = banco.procedura.Aperta();
    const QString file = Percorso(QStringLiteral("tasti.folgo10"));
    banco.messaggi.filePdf = file;
    QTest::keyClick(risultati, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(banco.messaggi.fileChiesti.size(), 1);
    QCOMPARE(banco.procedura.FileCorrente(), file);
    QTest::keyClick(risultati, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(banco.messaggi.fileChiesti.size(), 1);
    banco.messaggi.filePdf.clear();
    QTest::keyClick(risultati, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(banco.messaggi.fileChiesti.size(), 2);
    QTest::keyClick(risultati, Qt::Key_P, Qt::ControlModifier);
    Banco::Smaltisci();
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Stampa));
    QVERIFY(banco.stampa.pagine.isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(banco.procedura.Aperta()));
    QTest::keyClick(banco.procedura.Aperta(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(banco.stampa.pagine.size(), 1);
}

void tst_Giornata::uscitaConModifiche_data()
{
    QTest::addColumn<bool>("salvata");
    QTest::addColumn<int>("risposta");
    QTest::addColumn<bool>("chiede");
    QTest::addColumn<bool>("termina");
    QTest::newRow("non salvata, si esce senza salvare")
        << false << int(RispostaUscita::NonSalvare) << true << true;
    QTest::newRow("non salvata, si resta") << false << int(RispostaUscita::Resta) << true << false;
    QTest::newRow("non salvata, si salva annullando il salvataggio")
        << false << int(RispostaUscita::Salva) << true << false;
    QTest::newRow("salvata: nessuna domanda") << true << int(RispostaUscita::Resta) << false << true;
}

void tst_Giornata::uscitaConModifiche()
{
    QFETCH(bool, salvata);
    QFETCH(int, risposta);
    QFETCH(bool, chiede);
    QFETCH(bool, termina);
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QCOMPARE(banco.percorso.Esegui(Scuola(), Schermata::Risultato), QString());
    if (salvata) {
        banco.messaggi.filePdf = Percorso(QStringLiteral("uscita.folgo10"));
        QCOMPARE(banco.percorso.Premi("cmdSalvaValutazione", Schermata::Risultato), QString());
        banco.messaggi.filePdf.clear();
    }
    banco.messaggi.rispostaUscita = RispostaUscita(risposta);
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.messaggi.domandeUscita.size(), chiede ? 1 : 0);
    QCOMPARE(banco.procedura.Terminata(), termina);
    if (!termina) {
        // Staying: the close box asks again.
        QVERIFY(banco.procedura.Aperta());
        banco.messaggi.rispostaUscita = RispostaUscita::NonSalvare;
        banco.procedura.Aperta()->close();
        QCOMPARE(banco.messaggi.domandeUscita.size(), 2);
        QVERIFY(banco.procedura.Terminata());
    }
}

QTEST_MAIN(tst_Giornata)
#include "tst_Giornata.moc"
