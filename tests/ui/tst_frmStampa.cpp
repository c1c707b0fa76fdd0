#include "report/ServizioStampa.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {

QString Testi(const RigaStampa* r)
{
    QString s;
    for (const VoceStampa& v : r->voci) {
        s += v.testo;
    }
    return s;
}

} // namespace

class TestFrmStampa final : public QObject
{
    Q_OBJECT

    Valutazione m_record;
    RegistratoreMessaggi m_messaggi;
    StampaFinta m_stampa;
    std::unique_ptr<Procedura> m_procedura;

    QWidget* Apri()
    {
        m_procedura->Passa(Schermata::Stampa, Ordine::ChiudiPoiApri);
        QWidget* s = m_procedura->Aperta();
        if (!s || !QTest::qWaitForWindowExposed(s)) {
            return nullptr;
        }
        QApplication::setActiveWindow(s);
        m_stampa.schermo = s;
        return s;
    }
    template <typename T> static T* Controllo(QWidget* s, const char* nome)
    {
        return s->findChild<T*>(QString::fromLatin1(nome));
    }

private slots:
    void init()
    {
        m_record = Valutazione{};
        m_record.Na = QStringLiteral("0,10000");
        m_record.Nd = QStringLiteral("0,01032");
        m_record.CoeffPosizione = 1.0;
        m_messaggi = RegistratoreMessaggi{};
        m_stampa = StampaFinta{};
        m_procedura =
            std::make_unique<Procedura>(m_record, m_messaggi, Ambiente{QString(), &m_stampa}, CreaSchermata);
    }
    void cleanup()
    {
        m_procedura.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void progetto_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QRect>("posto"); // pixels, 15 twips each

        QTest::newRow("txtIndirizzo") << "txtIndirizzo" << QRect(16, 88, 489, 27);
        QTest::newRow("txtTecnico") << "txtTecnico" << QRect(16, 184, 489, 27);
        QTest::newRow("cmdStampa") << "cmdStampa" << QRect(16, 264, 33, 33);
        QTest::newRow("cmdIndietro") << "cmdIndietro" << QRect(416, 264, 33, 33);
        QTest::newRow("cmdFine") << "cmdFine" << QRect(472, 264, 33, 33);
    }

    void progetto()
    {
        QFETCH(QString, nome);
        QFETCH(QRect, posto);
        QWidget* s = Apri();
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Stampa"));
        QCOMPARE(s->size(), QSize(518, 312));
        auto* w = s->findChild<QWidget*>(nome);
        QVERIFY(w);
        QCOMPARE(w->geometry(), posto);
        // The labels size themselves to their text from their designed corner.
        for (const char* etichetta : {"Label1", "Label2"}) {
            auto* l = Controllo<QLabel>(s, etichetta);
            QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(l->text()));
            QCOMPARE(l->x(), 16);
        }
    }

    void apertura_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("tecnico");
        QTest::newRow("prima volta") << QString() << QString();
        QTest::newRow("dopo una stampa") << "Rossi S.p.A."
                                         << "Ing. Bianchi";
    }

    void apertura()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, tecnico);
        m_record.Cliente = cliente;
        m_record.Tecnico = tecnico;
        QWidget* s = Apri();
        QVERIFY(s);
        auto* c = Controllo<QLineEdit>(s, "txtIndirizzo");
        auto* t = Controllo<QLineEdit>(s, "txtTecnico");
        QCOMPARE(c->text(), cliente);
        QCOMPARE(t->text(), tecnico);
        QCOMPARE(QApplication::focusWidget(), c);
        // At most 70 characters each.
        QTest::keyClicks(c, QString(75, u'x'));
        QCOMPARE(c->text().size(), 70);
        QCOMPARE(t->maxLength(), 70);
    }

    void invio()
    {
        QWidget* s = Apri();
        QVERIFY(s);
        QTest::keyClick(Controllo<QLineEdit>(s, "txtIndirizzo"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Controllo<QLineEdit>(s, "txtTecnico"));
        QTest::keyClick(Controllo<QLineEdit>(s, "txtTecnico"), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), Controllo<QPushButton>(s, "cmdStampa"));
        QVERIFY(m_stampa.pagine.isEmpty());
    }

    void stampa()
    {
        QWidget* s = Apri();
        QVERIFY(s);
        QTest::keyClicks(Controllo<QLineEdit>(s, "txtIndirizzo"), QStringLiteral("Condominio Aurora"));
        QTest::keyClicks(Controllo<QLineEdit>(s, "txtTecnico"), QStringLiteral("Per. Ind. Verdi"));
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdStampa"), Qt::LeftButton);

        QCOMPARE(m_record.Cliente, QStringLiteral("Condominio Aurora"));
        QCOMPARE(m_record.Tecnico, QStringLiteral("Per. Ind. Verdi"));
        QCOMPARE(m_stampa.pagine.size(), 1);
        const PaginaReport& p = m_stampa.pagine[0];
        QCOMPARE(Testi(p.Riga(4)), QStringLiteral("Cliente:Condominio Aurora"));
        QCOMPARE(Testi(p.Riga(5)), QStringLiteral("Tecnico:Per. Ind. Verdi"));
        QCOMPARE(Testi(p.Riga(20)),
                 QStringLiteral("Data:") +
                     QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        QCOMPARE(m_stampa.cursori, QList<Qt::CursorShape>{Qt::WaitCursor});
        QCOMPARE(s->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(m_messaggi.voci.isEmpty());

        // The screen stays; each click prints one more page.
        QCOMPARE(m_procedura->Aperta(), s);
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdStampa"), Qt::LeftButton);
        QCOMPARE(m_stampa.pagine.size(), 2);
    }

    void indietroNonConserva()
    {
        m_record.Cliente = QStringLiteral("Stampato prima");
        QWidget* s = Apri();
        QVERIFY(s);
        auto* c = Controllo<QLineEdit>(s, "txtIndirizzo");
        c->clear();
        QTest::keyClicks(c, QStringLiteral("Mai stampato"));
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdIndietro"), Qt::LeftButton);
        QCOMPARE(m_procedura->Corrente(), std::optional<Schermata>(Schermata::Risultato));
        QCOMPARE(m_record.Cliente, QStringLiteral("Stampato prima"));
        QVERIFY(m_stampa.pagine.isEmpty());

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* di_nuovo = Apri();
        QVERIFY(di_nuovo);
        QCOMPARE(Controllo<QLineEdit>(di_nuovo, "txtIndirizzo")->text(), QStringLiteral("Stampato prima"));
    }

    void fine()
    {
        QWidget* s = Apri();
        QVERIFY(s);
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdFine"), Qt::LeftButton);
        QVERIFY(m_procedura->Terminata());
        QVERIFY(m_messaggi.voci.isEmpty());
    }

    void stampaImpossibile_data()
    {
        QTest::addColumn<int>("esito");
        QTest::addColumn<QString>("file"); // the save dialog's answer; empty: cancelled
        QTest::addColumn<bool>("riesce");  // whether writing the PDF works
        QTest::addColumn<QStringList>("titoli");
        QTest::addColumn<QString>("nelPrimo"); // part of the first message

        const QString pdf = QStringLiteral("/tmp/scelto/pagina.pdf");
        const int nessuna = int(EsitoStampa::NessunaStampante);
        const int fallita = int(EsitoStampa::Fallita);
        QTest::newRow("nessuna stampante, salvata")
            << nessuna << pdf << true << QStringList{"Stampa non riuscita", "Pagina salvata"}
            << "Nessuna stampante";
        QTest::newRow("nessuna stampante, annullata")
            << nessuna << QString() << true << QStringList{"Stampa non riuscita"} << "Nessuna stampante";
        QTest::newRow("errore della stampante, salvata")
            << fallita << pdf << true << QStringList{"Stampa non riuscita", "Pagina salvata"}
            << "\"Ufficio\" ha segnalato un errore (coda ferma)";
        QTest::newRow("errore della stampante, scrittura fallita")
            << fallita << pdf << false << QStringList{"Stampa non riuscita", "Salvataggio non riuscito"}
            << "\"Ufficio\" ha segnalato un errore";
    }

    void stampaImpossibile()
    {
        QFETCH(int, esito);
        QFETCH(QString, file);
        QFETCH(bool, riesce);
        QFETCH(QStringList, titoli);
        QFETCH(QString, nelPrimo);

        m_stampa.risposta = {EsitoStampa(esito), QStringLiteral("Ufficio"), QStringLiteral("coda ferma")};
        m_stampa.salvaRiesce = riesce;
        m_messaggi.filePdf = file;
        QWidget* s = Apri();
        QVERIFY(s);
        QTest::keyClicks(Controllo<QLineEdit>(s, "txtIndirizzo"), QStringLiteral("Cliente X"));
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdStampa"), Qt::LeftButton);

        QStringList visti;
        for (const auto& v : m_messaggi.voci) {
            visti << v.titolo;
        }
        QCOMPARE(visti, titoli);
        QVERIFY2(m_messaggi.voci[0].testo.contains(nelPrimo), qPrintable(m_messaggi.voci[0].testo));
        QCOMPARE(m_messaggi.voci[0].icona, Icona::Esclamazione);
        QCOMPARE(m_messaggi.fileChiesti.size(), 1);
        if (file.isEmpty()) {
            QVERIFY(m_stampa.salvate.isEmpty());
        } else {
            // The same page that was meant for the printer, to the chosen file.
            QCOMPARE(m_stampa.salvate.size(), 1);
            QCOMPARE(m_stampa.salvate[0].second, file);
            QCOMPARE(m_stampa.salvate[0].first, m_stampa.pagine[0]);
            QVERIFY(m_messaggi.voci[1].testo.contains(file));
        }
        // The texts were stored although nothing reached a printer.
        QCOMPARE(m_record.Cliente, QStringLiteral("Cliente X"));
        QCOMPARE(m_procedura->Aperta(), s);
    }
};

QTEST_MAIN(TestFrmStampa)
#include "tst_frmStampa.moc"
