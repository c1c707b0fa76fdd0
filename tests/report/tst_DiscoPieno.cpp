#include "report/DocumentoPdf.h"
#include "report/NomeFile.h"
#include "report/ServizioStampa.h"
#include "tests/kit/DiscoQuasiPieno.h"
#include "tests/kit/Esiti.h"
#include "tests/kit/LetturaPdf.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Saving the page on a nearly full disk (tests/kit/DiscoQuasiPieno.h) at
// several free sizes: Qt's PDF engine calls a short write a success and
// leaves a truncated file; the program must save the whole page or say it
// failed, give the system's reason and leave nothing behind.
class TestDiscoPieno final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_altrove;
    DiscoQuasiPieno m_disco;
    QString m_pieno;
    qint64 m_libero = 0; // what the case leaves free

    void Riempi() { QVERIFY(m_disco.Riempi(m_libero)); }
    void Svuota() { m_disco.Svuota(); }
    QStringList Contenuto() const
    {
        return QDir(m_pieno).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // A full disk, or a file over the size limit, in the program's Italian words.
    static QStringList MotiviDelSistema()
    {
        return {QStringLiteral("spazio esaurito sul disco"),
                QStringLiteral("file troppo grande per il disco o per i limiti del sistema")};
    }

private slots:
    void initTestCase()
    {
        PreparaApplicazione(*qApp);
        QVERIFY(m_altrove.isValid());
        QCOMPARE(Fallimento(m_disco.Pronto()), QString());
        m_pieno = m_disco.Cartella();
        qInfo("%s", m_disco.Reale() ? "a real tmpfs" : "writes limited by the preloaded DiscoFinto");
    }

    void cleanup() { m_disco.Pulisci(); }

    void salvataggio_data()
    {
        QTest::addColumn<QByteArray>("esistente"); // a file already there; empty: none
        QTest::addColumn<qint64>("libero");
        for (const int kb : {0, 4, 64, 200, 500, 800}) {
            QTest::addRow("file nuovo, %d KB liberi", kb) << QByteArray() << qint64(kb) * 1024;
            QTest::addRow("sopra un file esistente, %d KB liberi", kb)
                << QByteArray("la versione di ieri") << qint64(kb) * 1024;
        }
    }

    void salvataggio()
    {
        QFETCH(QByteArray, esistente);
        QFETCH(qint64, libero);
        m_libero = libero;
        const QString percorso = QDir(m_pieno).filePath(QStringLiteral("pagina.pdf"));
        if (!esistente.isEmpty()) {
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(esistente), esistente.size());
        }
        const QStringList prima = Contenuto();
        StampaDiSistema servizio;
        const PaginaReport pagina = ComponiPagina(ValutazioneTipica(), QStringLiteral("03/04/25"));
        const qint64 dimensione = PdfDellaPagina(pagina).size();
        QVERIFY(dimensione > 20000 && dimensione < 60000);

        Riempi();
        const EsitoSalvataggio esito = servizio.SalvaPdf(pagina, percorso);
        Svuota();

        // 64 KB and more hold the page (whole pages of 4 KB on the tmpfs).
        if (libero >= 64 * 1024) {
            QVERIFY2(esito, esito ? "" : qPrintable(esito.Motivo()));
            QCOMPARE(PagineDelPdf(percorso), 1);
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(PdfIntero(f.readAll()));
            return;
        }
        QVERIFY(!esito);
        QVERIFY2(MotiviDelSistema().contains(esito.Motivo()), qPrintable(esito.Motivo()));
        qInfo("reason: %s", qPrintable(esito.Motivo()));
        // No partial file, no temporary left behind, the old file untouched.
        QCOMPARE(Contenuto(), prima);
        if (esistente.isEmpty()) {
            QVERIFY(!QFile::exists(percorso));
        } else {
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), esistente);
        }
    }

    // On the print screen: the reason, then the dialog again; saved
    // elsewhere, the page is whole.
    void dallaSchermata()
    {
        Valutazione record = ValutazioneTipica();
        RegistratoreMessaggi messaggi;
        StampaDiSistema stampa;
        Procedura procedura(record, messaggi, Ambiente{QString(), &stampa}, CreaSchermata);
        const QString pieno = QDir(m_pieno).filePath(QStringLiteral("pagina.pdf"));
        const QString buono = m_altrove.filePath(QStringLiteral("pagina.pdf"));
        messaggi.prossimiFile = {pieno, buono};
        messaggi.allaChiamata = [this](const RegistratoreMessaggi::Voce& v) {
            if (v.titolo == QStringLiteral("Salvataggio non riuscito")) {
                Svuota(); // the user frees some space, or picks another disk
            }
        };
        const QStringList prima = Contenuto();
        procedura.Passa(Schermata::Stampa, Ordine::ChiudiPoiApri);
        QWidget* schermo = procedura.Aperta();
        QVERIFY(schermo && QTest::qWaitForWindowExposed(schermo));

        m_libero = 4096; // less than the page
        Riempi();
        QTest::mouseClick(schermo->findChild<QPushButton*>(QStringLiteral("cmdSalvaPdf")), Qt::LeftButton);
        Svuota();

        QCOMPARE(messaggi.voci.size(), 2);
        QCOMPARE(messaggi.voci[0].titolo, QStringLiteral("Salvataggio non riuscito"));
        const QString motivo = messaggi.voci[0].testo.section(u'(', 1).section(u')', 0, 0);
        QVERIFY2(MotiviDelSistema().contains(motivo), qPrintable(messaggi.voci[0].testo));
        QVERIFY(messaggi.voci[0].testo.contains(QStringLiteral("la pagina non è stata salvata")));
        const QString nome = NomeFilePdf(record, QDate::currentDate());
        // Asked again with the name the user had chosen.
        QCOMPARE(messaggi.fileChiesti, (QStringList{nome, QStringLiteral("pagina.pdf")}));
        QCOMPARE(messaggi.voci[1].titolo, QStringLiteral("Pagina salvata"));
        QCOMPARE(Contenuto(), prima);
        QCOMPARE(PagineDelPdf(buono), 1);
        QString errore;
        QVERIFY(TestoDelPdf(buono, &errore).contains(QStringLiteral("Dati di calcolo:")));
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestDiscoPieno t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_DiscoPieno.moc"
