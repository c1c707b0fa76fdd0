#include "report/ServizioStampa.h"
#include "tests/kit/LetturaPdf.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The print screen on the system's print service: a real default queue of a
// private CUPS daemon (started by con-cups.sh), and a print service with no
// daemon behind it. The environment is set before the application starts,
// since Qt's CUPS support reads it once.
class TestStampaCups final : public QObject
{
    Q_OBJECT

    Valutazione m_record;
    RegistratoreMessaggi m_messaggi;
    StampaDiSistema m_stampa;
    std::unique_ptr<Procedura> m_procedura;

    QWidget* ApriStampa()
    {
        m_procedura =
            std::make_unique<Procedura>(m_record, m_messaggi, Ambiente{QString(), &m_stampa}, CreaSchermata);
        m_procedura->Passa(Schermata::Stampa, Ordine::ChiudiPoiApri);
        QWidget* schermo = m_procedura->Aperta();
        if (schermo && !QTest::qWaitForWindowExposed(schermo)) {
            return nullptr;
        }
        return schermo;
    }

    static QString Oggi() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

    static QStringList Lavori(const QString& cartella)
    {
        QStringList l = QDir(cartella).entryList({QStringLiteral("lavoro-*.pdf")}, QDir::Files, QDir::Name);
        for (QString& s : l) {
            s = QDir(cartella).filePath(s);
        }
        return l;
    }

    static void VerificaPagina(const QString& pdf, const Valutazione& v)
    {
        QCOMPARE(PagineDelPdf(pdf), 1);
        QString errore;
        const QString testo = TestoDelPdf(pdf, &errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        for (const QString& atteso :
             {QStringLiteral("Folgo10"), QStringLiteral("Cliente: ") + v.Cliente,
              QStringLiteral("Tecnico: ") + v.Tecnico, QStringLiteral("a) Tipo: ") + v.Tipo,
              QStringLiteral("Data: ") + Oggi()}) {
            QVERIFY2(testo.contains(atteso), qPrintable(atteso + QStringLiteral(" missing in:\n") + testo));
        }
    }

    static bool Esegui(const QString& programma, const QStringList& argomenti)
    {
        QProcess p;
        p.start(programma, argomenti);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void init()
    {
        m_record = ValutazioneTipica();
        m_record.Cliente.clear();
        m_record.Tecnico.clear();
        m_messaggi.voci.clear();
        m_messaggi.fileChiesti.clear();
        m_messaggi.filePdf.clear();
    }
    void cleanup() { m_procedura.reset(); }

    void stampaSullaPredefinita()
    {
        const QString assente = qEnvironmentVariable("FOLGO_CUPS_ASSENTE");
        if (!assente.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("no private CUPS daemon: ") + assente));
        }
        const QString uscita = qEnvironmentVariable("FOLGO_CUPS_USCITA");
        if (uscita.isEmpty()) {
            QSKIP("run through con-cups.sh, which starts the private CUPS daemon");
        }
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), qEnvironmentVariable("FOLGO_CUPS_CODA"));

        QWidget* schermo = ApriStampa();
        QVERIFY(schermo);
        auto* cliente = schermo->findChild<QLineEdit*>(QStringLiteral("txtIndirizzo"));
        auto* tecnico = schermo->findChild<QLineEdit*>(QStringLiteral("txtTecnico"));
        auto* stampa = schermo->findChild<QPushButton*>(QStringLiteral("cmdStampa"));
        QVERIFY(cliente && tecnico && stampa);
        QTest::keyClicks(cliente, QStringLiteral("Comune di Sulmona, via Roma 1"));
        QTest::keyClicks(tecnico, QStringLiteral("Ing. Maria Rossi"));

        QTest::mouseClick(stampa, Qt::LeftButton);
        QCOMPARE(m_messaggi.voci.size(), 0);
        QCOMPARE(m_record.Cliente, QStringLiteral("Comune di Sulmona, via Roma 1"));
        QTRY_COMPARE_WITH_TIMEOUT(Lavori(uscita).size(), 1, 20000);
        VerificaPagina(Lavori(uscita).constFirst(), m_record);

        // Each click is one more job of one page.
        QTest::mouseClick(stampa, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Lavori(uscita).size(), 2, 20000);
        VerificaPagina(Lavori(uscita).constLast(), m_record);
        QCOMPARE(m_messaggi.voci.size(), 0);
        QCOMPARE(m_messaggi.fileChiesti.size(), 0);
    }

    void codaCheRifiuta()
    {
        const QString assente = qEnvironmentVariable("FOLGO_CUPS_ASSENTE");
        if (!assente.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("no private CUPS daemon: ") + assente));
        }
        const QString uscita = qEnvironmentVariable("FOLGO_CUPS_USCITA");
        const QString coda = qEnvironmentVariable("FOLGO_CUPS_CODA");
        if (uscita.isEmpty()) {
            QSKIP("run through con-cups.sh, which starts the private CUPS daemon");
        }
        QVERIFY(Esegui(QStringLiteral("cupsreject"), {coda}));
        const int primaDi = Lavori(uscita).size();

        QWidget* schermo = ApriStampa();
        QVERIFY(schermo);
        QTest::mouseClick(schermo->findChild<QPushButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);
        const bool riaccetta = Esegui(QStringLiteral("cupsaccept"), {coda});

        // The refusal is reported, not passed off as a print, and the PDF is offered.
        QCOMPARE(m_messaggi.voci.size(), 1);
        QCOMPARE(m_messaggi.voci[0].titolo, QStringLiteral("Stampa non riuscita"));
        QVERIFY2(m_messaggi.voci[0].testo.contains(QStringLiteral("\"%1\" ha segnalato un errore").arg(coda)),
                 qPrintable(m_messaggi.voci[0].testo));
        QCOMPARE(m_messaggi.fileChiesti.size(), 1);
        QTest::qWait(500);
        QCOMPARE(Lavori(uscita).size(), primaDi);
        QVERIFY(riaccetta);
    }

    void senzaStampante_data()
    {
        QTest::addColumn<bool>("salva");
        QTest::newRow("salvata come PDF") << true;
        QTest::newRow("annullata") << false;
    }

    void senzaStampante()
    {
        QFETCH(bool, salva);
        QVERIFY2(QPrinterInfo::defaultPrinter().isNull(), "this case needs a print service without printers");
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString pdf = cartella.filePath(QStringLiteral("pagina.pdf"));
        m_messaggi.filePdf = salva ? pdf : QString();
        m_record.Cliente = QStringLiteral("Rossi S.p.A.");
        m_record.Tecnico = QStringLiteral("Geom. Bianchi");

        QWidget* schermo = ApriStampa();
        QVERIFY(schermo);
        QTest::mouseClick(schermo->findChild<QPushButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);

        QVERIFY(m_messaggi.voci.size() >= 1);
        QCOMPARE(m_messaggi.voci[0].titolo, QStringLiteral("Stampa non riuscita"));
        QCOMPARE(m_messaggi.voci[0].icona, Icona::Esclamazione);
        QVERIFY2(m_messaggi.voci[0].testo.contains(QStringLiteral("Nessuna stampante")),
                 qPrintable(m_messaggi.voci[0].testo));
        QCOMPARE(m_messaggi.fileChiesti.size(), 1);
        QVERIFY(m_messaggi.fileChiesti[0].endsWith(QStringLiteral(".pdf")));
        if (!salva) {
            QCOMPARE(m_messaggi.voci.size(), 1);
            QVERIFY(QDir(cartella.path()).isEmpty());
            return;
        }
        QCOMPARE(m_messaggi.voci.size(), 2);
        QCOMPARE(m_messaggi.voci[1].icona, Icona::Informazione);
        QVERIFY(m_messaggi.voci[1].testo.contains(pdf));
        VerificaPagina(pdf, m_record);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestStampaCups t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_stampaCups.moc"
