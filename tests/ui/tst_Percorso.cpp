#include "core/Tabelle.h"
#include "tests/kit/Banco.h"
#include "ui/Avvio.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

// Whole assessments through the real screens, from the intro to the results.
class tst_Percorso final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ordinario();
    void esenzioneERitorno();
    void comunePersonalizzato();

private:
    // Intro, conditions, 10 x 10 x 10 m, isolated: arrives at step 3.
    void FinoAlPasso3(Banco& banco);
    QTemporaryDir m_cartella;
    QString m_archivio;
};

namespace {

const QString kNessuna = QStringLiteral("Non occorre protezione contro la fulminazione diretta.");

void Clic(Banco& banco, const char* bottone)
{
    auto* b = banco.Controllo<QPushButton>(bottone);
    QVERIFY2(b, bottone);
    QTest::mouseClick(b, Qt::LeftButton);
    Banco::Smaltisci();
    if (QWidget* schermo = banco.procedura.Aperta()) {
        QVERIFY(QTest::qWaitForWindowActive(schermo));
    }
}

QString Testo(const Banco& banco, const char* etichetta)
{
    auto* l = banco.Controllo<QLabel>(etichetta);
    return l ? l->text() : QStringLiteral("<%1 mancante>").arg(QLatin1String(etichetta));
}

} // namespace

void tst_Percorso::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(m_cartella.isValid());
    m_archivio = m_cartella.filePath(QStringLiteral("Comuni.flg"));
    // Fictitious municipalities and densities; row 48 of L^AQUILA is the preselected one.
    QList<RigaProva> righe;
    for (int i = 0; i < 60; ++i) {
        righe.append({"ITALIA", "ABRUZZO", "L^AQUILA",
                      i == 48 ? QStringLiteral("SANT'ANGELO D^ABRUZZO") : QStringLiteral("AQ %1").arg(i),
                      2.5});
    }
    QCOMPARE(CreaArchivioDiProva(m_archivio, righe), QString());
}

void tst_Percorso::FinoAlPasso3(Banco& banco)
{
    banco.procedura.Avvia();
    QVERIFY(QTest::qWaitForWindowActive(banco.procedura.Aperta()));
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Copy));
    Clic(banco, "Command1");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Info));
    Clic(banco, "cmdOk");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Dimensioni));
    for (const char* campo : {"txtAlt", "txtLun", "txtLar"}) {
        QTest::keyClicks(banco.Controllo<QWidget>(campo), QStringLiteral("10"));
    }
    Clic(banco, "cmdAvanti");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Posiz));
    QTest::mouseClick(banco.Controllo<QRadioButton>("Option3"), Qt::LeftButton);
    Clic(banco, "cmdAvanti");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Comuni));
    QVERIFY(banco.messaggi.voci.isEmpty());
}

void tst_Percorso::ordinario()
{
    Banco banco(m_archivio);
    FinoAlPasso3(banco);
    Clic(banco, "cmdAvanti");
    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(banco.messaggi.voci.first().testo,
             QStringLiteral("Per il comune SANT'ANGELO D^ABRUZZO si hanno 2,5 fulmini all'anno al km²."));
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));

    QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbTipo"), QStringLiteral("Scuole")));
    Clic(banco, "cmdAvanti");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Risultato));
    QVERIFY(!banco.aperture.last().vecchiaAncoraVisibile);

    QCOMPARE(Testo(banco, "lblStruttura"), QStringLiteral("a) Tipo: Scuole"));
    QCOMPARE(Testo(banco, "lblAltezza"), QStringLiteral("b) Altezza (H): 10 m"));
    QCOMPARE(Testo(banco, "lblLarghezza"), QStringLiteral("d) Larghezza (W): 10 m"));
    QCOMPARE(Testo(banco, "lblStato"),
             QStringLiteral("e) Posta nel comune di SANT'ANGELO D^ABRUZZO della provincia di L^AQUILA"));
    QCOMPARE(Testo(banco, "lblPosizione"),
             QStringLiteral("f) Posizione orografica e rispetto ad altre strutture: ") +
                 OpzioniPosizione()[2].didascalia);
    QCOMPARE(Testo(banco, "lblRischio"), QStringLiteral("g) Rischio d'incendio: Ordinario"));
    QCOMPARE(Testo(banco, "lblNd"), QStringLiteral("    Nd = 0,01032 fulmini/anno"));
    QCOMPARE(Testo(banco, "lblNa"), QStringLiteral("    Na = 0,10000 fulmini/anno"));
    QCOMPARE(Testo(banco, "Label1"), kNessuna);
    QCOMPARE(banco.record.Stato, QStringLiteral("ITALIA"));

    Clic(banco, "cmdAvanti"); // "Uscita dal programma"
    QVERIFY(banco.procedura.Terminata());
    QVERIFY(!banco.procedura.Aperta());
}

void tst_Percorso::esenzioneERitorno()
{
    Banco banco(m_archivio);
    FinoAlPasso3(banco);
    Clic(banco, "cmdAvanti");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));

    QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbTipo"), TipoMetallico()));
    QVERIFY(banco.Controllo<QRadioButton>("OptA")->isEnabled());
    Clic(banco, "cmdAvanti");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Risultato));
    // The exemption opens the results before step 4 is closed.
    QVERIFY(banco.aperture.last().vecchiaAncoraVisibile);
    QCOMPARE(Testo(banco, "lblNa"), QStringLiteral("    Na = 0,1 fulmini/anno"));
    QCOMPARE(Testo(banco, "lblNd"), QStringLiteral("    Nd = 0 fulmini/anno"));
    QCOMPARE(Testo(banco, "lblRischio"), QStringLiteral("g) Rischio d'incendio: "));
    QCOMPARE(Testo(banco, "Label1"), kNessuna);

    // Back to step 4: its defaults again, and the step-3 Nd returns.
    Clic(banco, "cmdIndietro");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));
    QCOMPARE(banco.Controllo<QComboBox>("cmbTipo")->currentText(),
             QStringLiteral("Albergo grande (> 100 posti letto)"));
    QVERIFY(!banco.Controllo<QRadioButton>("OptA")->isEnabled());
    QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbTipo"), QStringLiteral("Scuole")));
    Clic(banco, "cmdAvanti");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Risultato));
    QCOMPARE(Testo(banco, "lblNd"), QStringLiteral("    Nd = 0,01032 fulmini/anno"));
    QCOMPARE(Testo(banco, "lblNa"), QStringLiteral("    Na = 0,10000 fulmini/anno"));
    QCOMPARE(Testo(banco, "lblRischio"), QStringLiteral("g) Rischio d'incendio: Ordinario"));
    QCOMPARE(Testo(banco, "Label1"), kNessuna);
}

void tst_Percorso::comunePersonalizzato()
{
    Banco banco(m_archivio);
    FinoAlPasso3(banco);
    Clic(banco, "cmdOption");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Comuni2));
    QTest::keyClick(banco.Controllo<QWidget>("txtStatoPers"), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PRATO"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("VAIANO"));
    QVERIFY(Scegli(banco.Controllo<QComboBox>("txtIndicePers"), QStringLiteral("4")));
    Clic(banco, "cmdAvanti");
    QVERIFY(banco.messaggi.voci.isEmpty());
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));

    Clic(banco, "cmdAvanti");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Risultato));
    QCOMPARE(Testo(banco, "lblStruttura"), QStringLiteral("a) Tipo: Albergo grande (> 100 posti letto)"));
    QCOMPARE(Testo(banco, "lblStato"),
             QStringLiteral("e) Posta nel comune di VAIANO della provincia di PRATO"));
    QCOMPARE(Testo(banco, "lblNd"), QStringLiteral("    Nd = 0,01651 fulmini/anno"));
    QCOMPARE(Testo(banco, "lblNa"), QStringLiteral("    Na = 0,00500 fulmini/anno"));
    QVERIFY(Testo(banco, "Label1").startsWith(QStringLiteral("ATTENZIONE: potrebbe essere necessario")));
    QCOMPARE(banco.record.Stato, QStringLiteral("ITALIA"));

    // Back from step 4 leads to the database screen, at its designed contents.
    Clic(banco, "cmdIndietro");
    Clic(banco, "cmdIndietro");
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Comuni));
    QCOMPARE(banco.Controllo<QComboBox>("cmbComuni")->currentText(), QStringLiteral("L^AQUILA"));
    QCOMPARE(banco.Controllo<QListWidget>("LstComuni")->currentRow(), 48);
}

QTEST_MAIN(tst_Percorso)
#include "tst_Percorso.moc"
