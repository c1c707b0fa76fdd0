/*
 * Drives the print screen through Procedura, with StampaFinta in place of the printer and
 * RegistratoreMessaggi in place of message boxes, file dialogs and the preview. A test scripts the
 * replies of these two, opens the screen with Apri, types and clicks, then checks what they logged
 * and what was written to m_record. The procedure works on the fixture's own objects, so a test
 * changes them in place, before the click that depends on them. init builds a fresh set for each
 * data row and cleanup destroys the screens, so nothing carries over.
 */
#include "report/NomeFile.h"
#include "report/ServizioStampa.h"
#include "tests/kit/RegistratoreMessaggi.h"
#include "tests/kit/StampaFinta.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Procedura.h"
#include "ui/Schermate.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {

using Esiti = QList<EsitoSalvataggio>;

// Joins the pieces of one printed row with nothing between them, which is why the expected texts
// read "Cliente:Condominio Aurora". The row must exist, since r is dereferenced straight away.
QString Testi(const RigaStampa* r)
{
    QString s;
    for (const VoceStampa& v : r->voci) {
        s += v.testo;
    }
    return s;
}

} // namespace

// Qt Test keeps table cells as QVariant, so a custom type needs this declaration, at global scope,
// before addColumn and QFETCH can use it. Esiti needs none of its own: Qt handles a QList of a
// declared type.
Q_DECLARE_METATYPE(RisultatoStampa)
Q_DECLARE_METATYPE(EsitoSalvataggio)

class TestFrmStampa final : public QObject
{
    Q_OBJECT

    Valutazione m_record;
    RegistratoreMessaggi m_messaggi;
    StampaFinta m_stampa;
    // Declared last, so it is destroyed first, while the record and the two fakes it was built on
    // still exist.
    std::unique_ptr<Procedura> m_procedura;

    // Opens the print screen and hands it back ready for input. It returns null when no screen
    // opened or when the window was not exposed in time, so callers check the result before using
    // it.
    QWidget* Apri()
    {
        m_procedura->Passa(Schermata::Stampa, Ordine::ChiudiPoiApri);
        QWidget* s = m_procedura->Aperta();
        if (!s || !QTest::qWaitForWindowExposed(s)) {
            return nullptr;
        }
        // Key events and focusWidget depend on the window being active, and the focus checks below
        // would otherwise depend on the desktop.
        QApplication::setActiveWindow(s);
        // Renewed at each opening, since the screen the fake knew before may already have been
        // destroyed.
        m_stampa.schermo = s;
        return s;
    }
    // Finds a child by object name and type together; a widget of the right name but another type
    // gives null.
    template <typename T> static T* Controllo(QWidget* s, const char* nome)
    {
        return s->findChild<T*>(QString::fromLatin1(nome));
    }

private slots:
    void init()
    {
        // A whole pass before the print screen: Nd 0,01032, Na 0,10000.
        m_record = ValutazioneFinoAlPasso(DatiCuboIsolato(), 4);
        // Assigning new objects clears the logs and scripted replies of the previous row, while
        // the addresses stay the same.
        m_messaggi = RegistratoreMessaggi{};
        m_stampa = StampaFinta{};
        // Built after the record and fakes have been reset, so the procedure starts from their new
        // state.
        m_procedura =
            std::make_unique<Procedura>(m_record, m_messaggi, Ambiente{QString(), &m_stampa}, CreaSchermata);
    }
    void cleanup()
    {
        m_procedura.reset();
        // Screens closed through deleteLater wait for a DeferredDelete event, and no event loop is
        // sure to deliver it between two tests. Sending it here, for all receivers, keeps old
        // screens out of the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One row per widget with the position and size it must have; progetto opens the screen anew
    // for each of them.
    void progetto_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QRect>("posto"); // pixels, 15 twips each

        QTest::newRow("txtIndirizzo") << "txtIndirizzo" << QRect(16, 88, 489, 27);
        QTest::newRow("txtTecnico") << "txtTecnico" << QRect(16, 184, 489, 27);
        QTest::newRow("cmdStampa") << "cmdStampa" << QRect(16, 264, 33, 33);
        QTest::newRow("cmdIndietro") << "cmdIndietro" << QRect(416, 264, 33, 33);
        QTest::newRow("cmdFine") << "cmdFine" << QRect(472, 264, 33, 33);
        // Beside the designed print button: (840, 3960) and (1440, 3960) twips.
        QTest::newRow("cmdSalvaPdf") << "cmdSalvaPdf" << QRect(56, 264, 33, 33);
        // In pixels, 1440 / 15 = 96 and 3960 / 15 = 264; the button before it is at 840 / 15 = 56.
        QTest::newRow("cmdAnteprima") << "cmdAnteprima" << QRect(96, 264, 33, 33);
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
            // The needed width is taken from the label's own font metrics, so this holds with
            // whatever font the system supplies, while x stays fixed at 16.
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
        // Set after init but before Apri: the fields are expected to show what the record holds
        // when the screen opens.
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
        // Whatever the field held before, 75 keystrokes go past the limit, so the length has to
        // stop at 70. For the second field the limit is read from the property instead.
        QCOMPARE(c->text().size(), 70);
        QCOMPARE(t->maxLength(), 70);
    }

    void invio()
    {
        QWidget* s = Apri();
        QVERIFY(s);
        // Key_Return is the main key and Key_Enter the one on the keypad. Using one for each field
        // covers both.
        QTest::keyClick(Controllo<QLineEdit>(s, "txtIndirizzo"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Controllo<QLineEdit>(s, "txtTecnico"));
        QTest::keyClick(Controllo<QLineEdit>(s, "txtTecnico"), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), Controllo<QPushButton>(s, "cmdStampa"));
        // Enter brings the focus to the print button but must not press it, so no page may exist
        // yet.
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
        // This refers into the list of pages, so it must not be used after the second click below,
        // which adds a page and may move the elements.
        const PaginaReport& p = m_stampa.pagine[0];
        // The page is checked by row number, so moving the client, technician or date line in the
        // report means changing these numbers too.
        QCOMPARE(Testi(p.Riga(4)), QStringLiteral("Cliente:Condominio Aurora"));
        QCOMPARE(Testi(p.Riga(5)), QStringLiteral("Tecnico:Per. Ind. Verdi"));
        QCOMPARE(Testi(p.Riga(20)),
                 QStringLiteral("Data:") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // A list with exactly one cursor shows both that the wait cursor was on during the print
        // and that there was one print. The next line checks that the arrow came back.
        QCOMPARE(m_stampa.cursori, QList<Qt::CursorShape>{Qt::WaitCursor});
        QCOMPARE(s->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(m_messaggi.voci.isEmpty());

        // The screen stays; each click prints one more page.
        QCOMPARE(m_procedura->Aperta(), s);
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdStampa"), Qt::LeftButton);
        QCOMPARE(m_stampa.pagine.size(), 2);
    }

    // A pasted direction control would reorder the client's name on paper
    // ("\u202ELIAM\u202C Ing." prints as "MAIL Ing."): refused with the
    // character named, and nothing printed or saved.
    void caratteriNonAmmessi_data()
    {
        // Each row gives a client name and the words that must describe the refused character. The
        // first row contains U+202E and U+202C, and the message is expected to name the one that
        // comes first.
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("carattere");
        QTest::newRow("U+202E") << QStringLiteral("\u202ELIAM\u202C Ing.")
                                << "il carattere U+202E, che cambia la direzione del testo";
        QTest::newRow("U+2067") << QStringLiteral("Rossi \u2067x\u2069")
                                << "il carattere U+2067, che cambia la direzione del testo";
        QTest::newRow("U+061C") << QStringLiteral("Rossi\u061C")
                                << "il carattere U+061C, che cambia la direzione del testo";
        QTest::newRow("NUL") << QStringLiteral("Rossi") + QChar(0) + QStringLiteral("x")
                             << "il carattere nullo (U+0000)";
    }

    void caratteriNonAmmessi()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, carattere);
        QWidget* s = Apri();
        QVERIFY(s);
        // setText puts the characters in without key events, much as pasted text arrives in one
        // piece.
        Controllo<QLineEdit>(s, "txtIndirizzo")->setText(cliente);
        // The refusal must be the same for the four ways of producing output. Clearing the log on
        // each turn makes the count of 1 apply to one button.
        for (const char* bottone : {"cmdStampa", "cmdSalvaPdf", "cmdAnteprima", "cmdEsportaOdt"}) {
            m_messaggi.voci.clear();
            QTest::mouseClick(Controllo<QPushButton>(s, bottone), Qt::LeftButton);
            QCOMPARE(m_messaggi.voci.size(), 1);
            QCOMPARE(m_messaggi.voci[0].testo,
                     QStringLiteral("Il testo della colonna CLIENTE contiene %1: toglierlo, perché la pagina "
                                    "stampata non lo mostrerebbe come è scritto")
                         .arg(carattere));
        }
        // These lists were never cleared in the loop, so they cover all four clicks: no page
        // printed, none saved, no preview opened and no file name asked for.
        QVERIFY(m_stampa.pagine.isEmpty());
        QVERIFY(m_stampa.salvate.isEmpty());
        QVERIFY(m_messaggi.anteprime.isEmpty());
        QVERIFY(m_messaggi.fileChiesti.isEmpty());
        QCOMPARE(m_procedura->Aperta(), s);
    }

    // What the print did is said on the screen, without a box in the way.
    void esitoSulloSchermo_data()
    {
        QTest::addColumn<int>("esito");
        QTest::addColumn<QString>("stampante");
        QTest::addColumn<int>("lavoro");
        QTest::addColumn<QString>("inizio");
        // A job number such as 42 appears in brackets, while 0 means there is none and the
        // brackets disappear. The expected text stops after "alle " because the time that follows
        // changes from run to run.
        QTest::newRow("con il lavoro") << int(EsitoStampa::Stampata) << "Ufficio" << 42
                                       << "Pagina inviata alla stampante \"Ufficio\" (lavoro n. 42) alle ";
        QTest::newRow("senza numero") << int(EsitoStampa::Stampata) << "Ufficio" << 0
                                      << "Pagina inviata alla stampante \"Ufficio\" alle ";
        QTest::newRow("non stampata") << int(EsitoStampa::Rifiutata) << "Ufficio" << 0
                                      << "Ultima stampa non riuscita: la pagina non è stata stampata.";
    }

    void esitoSulloSchermo()
    {
        QFETCH(int, esito);
        QFETCH(QString, stampante);
        QFETCH(int, lavoro);
        QFETCH(QString, inizio);
        // The values are, in order, the outcome, the printer's name, the reason given, the names
        // of the installed printers and the job number.
        m_stampa.risposta = {EsitoStampa(esito), stampante, QString(), {}, lavoro};
        m_messaggi.filePdf.clear(); // the offered PDF is cancelled
        QWidget* s = Apri();
        QVERIFY(s);
        auto* etichetta = Controllo<QLabel>(s, "lblEsito");
        // The label starts empty, so the text found after the click comes from this print.
        QVERIFY(etichetta->text().isEmpty());
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdStampa"), Qt::LeftButton);
        QVERIFY2(etichetta->text().startsWith(inizio), qPrintable(etichetta->text()));
        QVERIFY(etichetta->isVisible());
        // The outcome can be long, as it includes the printer's name; the label must still lie
        // within the window.
        QVERIFY(s->rect().contains(etichetta->geometry()));
        // A refused print also brings up a message and the PDF offer, so an empty log is required
        // for the success rows alone.
        if (EsitoStampa(esito) == EsitoStampa::Stampata) {
            QVERIFY(m_messaggi.voci.isEmpty());
            QVERIFY(etichetta->text().endsWith(u'.'));
        }
    }

    // Typed names reach the record through printing, saving or previewing. Going back drops them,
    // and the next opening shows what the record held before.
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

        // Deletes the closed screen now, so that the second Apri starts without the old widgets
        // still waiting for deletion.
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
        // The click is enough to end the procedure: the empty log below shows that no message or
        // question comes first.
        QVERIFY(m_procedura->Terminata());
        QVERIFY(m_messaggi.voci.isEmpty());
    }

    void bottoniNuovi_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("suggerimento");
        QTest::newRow("cmdSalvaPdf") << "cmdSalvaPdf"
                                     << "Salva come PDF";
        QTest::newRow("cmdAnteprima") << "cmdAnteprima"
                                      << "Anteprima di stampa";
    }

    void bottoniNuovi()
    {
        QFETCH(QString, nome);
        QFETCH(QString, suggerimento);
        QWidget* s = Apri();
        QVERIFY(s);
        auto* b = s->findChild<QPushButton*>(nome);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), suggerimento);
        // The button has an icon and no text, so the accessible name is what a screen reader can
        // announce. It has to match the tooltip.
        QCOMPARE(b->accessibleName(), suggerimento);
        QVERIFY(b->text().isEmpty());
        QVERIFY(!b->icon().isNull());
        QVERIFY(!b->isDefault() && !b->autoDefault());
    }

    // The designed order first, the buttons added later after it.
    void ordineDeiTab()
    {
        QWidget* s = Apri();
        QVERIFY(s);
        // The list starts with the widget that has the focus on opening, before any Tab is sent.
        QStringList visti{QApplication::focusWidget()->objectName()};
        // Nine widgets take part, so nine Tabs come back to the start and the list has ten names,
        // with txtIndirizzo first and last. A new button in the tab order means raising this count
        // and extending the list.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visti << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visti, (QStringList{"txtIndirizzo", "txtTecnico", "cmdStampa", "cmdIndietro", "cmdFine",
                                     "cmdSalvaPdf", "cmdAnteprima", "cmdEsportaOdt", "cmdSalvaValutazione",
                                     "txtIndirizzo"}));
        // Tab passes over the buttons without pressing them.
        QVERIFY(m_stampa.pagine.isEmpty());
    }

    void stampaImpossibile_data()
    {
        QTest::addColumn<RisultatoStampa>("risposta");
        QTest::addColumn<QStringList>("nelPrimo"); // parts of the first message

        // The closing words shared by the messages; each row puts its own reason in front of them.
        const QString non = QStringLiteral("la pagina non è stata stampata.");
        QTest::newRow("nessuna stampante")
            << RisultatoStampa{EsitoStampa::NessunaStampante, QString(), QString(), {}}
            << QStringList{"Nessuna stampante è installata: " + non};
        // A single installed printer has its own singular wording and is named, whereas two or
        // more are listed in the plural.
        QTest::newRow("una stampante, non predefinita")
            << RisultatoStampa{EsitoStampa::NessunaPredefinita, QString(), QString(), {"Ufficio"}}
            << QStringList{"È installata la stampante \"Ufficio\", ma non è quella predefinita: " + non,
                           "Impostare la stampante predefinita nelle impostazioni di stampa del sistema."};
        QTest::newRow("due stampanti, nessuna predefinita")
            << RisultatoStampa{EsitoStampa::NessunaPredefinita,
                               QString(),
                               QString(),
                               {"Ufficio", "Magazzino"}}
            << QStringList{"Sono installate le stampanti \"Ufficio\", \"Magazzino\", ma nessuna è quella "
                           "predefinita: " +
                           non};
        // Of seven names five are written out and the rest counted: 7 - 5 = 2, hence "e altre 2".
        QTest::newRow("sette stampanti: le prime cinque per nome")
            << RisultatoStampa{EsitoStampa::NessunaPredefinita,
                               QString(),
                               QString(),
                               {"A", "B", "C", "D", "E", "F", "G"}}
            << QStringList{"\"A\", \"B\", \"C\", \"D\", \"E\" e altre 2, ma nessuna"};
        QTest::newRow("servizio muto") << RisultatoStampa{EsitoStampa::ServizioMuto, QString(), QString(), {}}
                                       << QStringList{"Il servizio di stampa non risponde: " + non};
        // A reason, when there is one, goes in brackets after the statement. The row before has an
        // empty reason and expects no brackets at all.
        QTest::newRow("servizio assente, con il motivo")
            << RisultatoStampa{EsitoStampa::ServizioMuto, QString(), QStringLiteral("Connection refused"), {}}
            << QStringList{"Il servizio di stampa non risponde (Connection refused): " + non};
        QTest::newRow("coda che rifiuta, con il motivo dell'amministratore")
            << RisultatoStampa{EsitoStampa::Rifiutata,
                               QStringLiteral("Ufficio/bozza"),
                               QStringLiteral("Toner esaurito"),
                               {}}
            << QStringList{"La stampante \"Ufficio/bozza\" non accetta lavori (Toner esaurito): " + non};
        QTest::newRow("errore della stampante")
            << RisultatoStampa{EsitoStampa::Fallita,
                               QStringLiteral("Ufficio"),
                               QStringLiteral("coda ferma"),
                               {}}
            << QStringList{"La stampante predefinita \"Ufficio\" ha segnalato un errore (coda ferma): " +
                           non};
        // With the same outcome, an empty printer name changes the subject of the sentence from
        // the default printer to the print service.
        QTest::newRow("errore del servizio, senza stampante")
            << RisultatoStampa{EsitoStampa::Fallita, QString(), QStringLiteral("Forbidden"), {}}
            << QStringList{"Il servizio di stampa ha segnalato un errore (Forbidden): " + non};
    }

    // Each reason in its own words, always followed by the PDF offer.
    void stampaImpossibile()
    {
        QFETCH(RisultatoStampa, risposta);
        QFETCH(QStringList, nelPrimo);

        m_stampa.risposta = risposta;
        QWidget* s = Apri();
        QVERIFY(s);
        QTest::keyClicks(Controllo<QLineEdit>(s, "txtIndirizzo"), QStringLiteral("Cliente X"));
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdStampa"), Qt::LeftButton);

        // One message and no more: whatever the file dialog answers here, it must not lead to a
        // second message.
        QCOMPARE(m_messaggi.voci.size(), 1);
        const auto& primo = m_messaggi.voci[0];
        QCOMPARE(primo.titolo, QStringLiteral("Stampa non riuscita"));
        QCOMPARE(primo.icona, Icona::Esclamazione);
        for (const QString& parte : nelPrimo) {
            // Fragments are searched for, so a row can check the parts that matter to it and leave
            // the rest of the message open. The full text is printed on failure.
            QVERIFY2(primo.testo.contains(parte), qPrintable(primo.testo));
        }
        QVERIFY2(
            primo.testo.endsWith(QStringLiteral("\nNella finestra seguente si può salvare la stessa pagina "
                                                "come file PDF, oppure annullare.")),
            qPrintable(primo.testo));
        // The message is followed by exactly one request for a file name, which is the PDF offer
        // it announces.
        QCOMPARE(m_messaggi.fileChiesti.size(), 1);
        // The texts were stored although nothing reached a printer.
        QCOMPARE(m_record.Cliente, QStringLiteral("Cliente X"));
        QCOMPARE(m_procedura->Aperta(), s);
    }

    // Each row scripts one conversation: the answers to the file dialogs, the results of the
    // writes, and the message titles that must follow. A cancelled dialog causes no write, so a
    // row ending in a cancel has one answer more than it has results.
    void salvataggio_data()
    {
        QTest::addColumn<QStringList>("risposte"); // of the save dialogs; empty: cancelled
        QTest::addColumn<Esiti>("esiti");          // of the writes, in order
        QTest::addColumn<QStringList>("titoli");   // after the first message

        const QString a = QStringLiteral("/tmp/scelto/pagina.pdf");
        const QString b = QStringLiteral("/tmp/altrove/pagina.pdf");
        // A plain path converts to a successful result, while Fallito with an Errore makes a
        // failed one.
        const EsitoSalvataggio riesce = a;
        const EsitoSalvataggio pieno = Fallito(Errore{QStringLiteral("No space left on device")});
        QTest::newRow("salvata") << QStringList{a} << Esiti{riesce} << QStringList{"Pagina salvata"};
        QTest::newRow("annullata") << QStringList{QString()} << Esiti{} << QStringList{};
        QTest::newRow("disco pieno, poi altrove")
            << QStringList{a, b} << Esiti{pieno, riesce}
            << QStringList{"Salvataggio non riuscito", "Pagina salvata"};
        QTest::newRow("disco pieno, poi annullata")
            << QStringList{a, QString()} << Esiti{pieno} << QStringList{"Salvataggio non riuscito"};
        // The same path is chosen twice in a row, to show that the dialog returns after a second
        // failure as well.
        QTest::newRow("due volte pieno, poi salvata")
            << QStringList{a, a, b} << Esiti{pieno, pieno, riesce}
            << QStringList{"Salvataggio non riuscito", "Salvataggio non riuscito", "Pagina salvata"};
    }

    // After a failed print and from "Salva come PDF" alike: the dialog comes
    // back after every failed save, with the same name, until the page is
    // saved or the user cancels.
    void salvataggio()
    {
        QFETCH(QStringList, risposte);
        QFETCH(Esiti, esiti);
        QFETCH(QStringList, titoli);

        for (const bool dopoLaStampa : {true, false}) {
            // Qt Test runs init and cleanup once around the whole function, but this loop makes
            // two passes. Calling them by hand gives the second pass a fresh record, empty logs
            // and unused replies.
            init();
            m_record = ValutazioneTipica();
            // Without a printer the print fails, and that is how the first pass reaches the file
            // dialog. The second gets there directly from cmdSalvaPdf.
            m_stampa.risposta = {EsitoStampa::NessunaStampante, QString(), QString(), {}};
            m_stampa.prossimiSalvataggi = esiti;
            m_messaggi.prossimiFile = risposte;
            QWidget* s = Apri();
            QVERIFY(s);
            QTest::mouseClick(Controllo<QPushButton>(s, dopoLaStampa ? "cmdStampa" : "cmdSalvaPdf"),
                              Qt::LeftButton);

            QStringList visti;
            for (const auto& v : m_messaggi.voci) {
                visti << v.titolo;
            }
            if (dopoLaStampa) {
                QVERIFY(!visti.isEmpty());
                // The print failure message belongs to the first pass alone. Once it is taken off,
                // both passes can be compared with the same list of titles.
                QCOMPARE(visti.takeFirst(), QStringLiteral("Stampa non riuscita"));
            } else {
                // Saving never goes near the printer.
                QVERIFY(m_stampa.pagine.isEmpty());
                QCOMPARE(m_stampa.verifiche, 0);
            }
            QCOMPARE(visti, titoli);
            // The suggested name is checked twice: against a literal with the municipality and the
            // ISO date, and then against what the first dialog was offered.
            const QString nome = NomeFilePdf(m_record, QDate::currentDate());
            QCOMPARE(
                nome,
                QStringLiteral("Folgo10 SULMONA %1.pdf").arg(QDate::currentDate().toString(Qt::ISODate)));
            QCOMPARE(m_messaggi.fileChiesti.first(), nome);
            // One dialog per scripted answer, cancelled ones included, and below one write per
            // scripted result. A dialog too many or too few shows up here.
            QCOMPARE(m_messaggi.fileChiesti.size(), risposte.size());
            QCOMPARE(m_stampa.salvate.size(), esiti.size());
            for (int i = 0; i < m_stampa.salvate.size(); ++i) {
                // Write number i must go to the path given by answer number i. The index stays in
                // range because no row has more results than answers.
                QCOMPARE(m_stampa.salvate[i].second, risposte[i]);
                // The same page that was meant for the printer.
                QCOMPARE(m_stampa.salvate[i].first, ComponiPagina(m_record, Oggi()));
                if (i > 0) {
                    // After a failure the dialog proposes the file name of the previous choice,
                    // without its folder: /tmp/scelto/pagina.pdf comes back as pagina.pdf.
                    QCOMPARE(m_messaggi.fileChiesti[i], QFileInfo(risposte[i - 1]).fileName());
                }
            }
            for (const auto& v : m_messaggi.voci) {
                if (v.titolo == QStringLiteral("Salvataggio non riuscito")) {
                    QCOMPARE(v.icona, Icona::Esclamazione);
                    // Failure messages are compared with the first answer, which works because the
                    // failed writes in these rows all go to that path. A row failing on two
                    // different paths would need the matching answer instead.
                    QVERIFY2(
                        v.testo.contains(QStringLiteral("\"%1\" (No space left on device): la pagina non è "
                                                        "stata salvata.")
                                             .arg(QDir::toNativeSeparators(risposte.first()))),
                        qPrintable(v.testo));
                } else if (v.titolo == QStringLiteral("Pagina salvata")) {
                    QCOMPARE(v.icona, Icona::Informazione);
                    // In rows that end with a saved page, the successful path is the last answer.
                    QCOMPARE(v.testo, QStringLiteral("La pagina è stata salvata nel file \"%1\".")
                                          .arg(QDir::toNativeSeparators(risposte.last())));
                }
            }
            cleanup();
        }
    }

    void salvaPdfConserva()
    {
        QWidget* s = Apri();
        QVERIFY(s);
        // An empty file name stands for a cancelled dialog.
        m_messaggi.filePdf = QString();
        QTest::keyClicks(Controllo<QLineEdit>(s, "txtIndirizzo"), QStringLiteral("Rossi"));
        QTest::keyClicks(Controllo<QLineEdit>(s, "txtTecnico"), QStringLiteral("Verdi"));
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdSalvaPdf"), Qt::LeftButton);
        // Stored as printing stores them, even when the dialog is cancelled.
        QCOMPARE(m_record.Cliente, QStringLiteral("Rossi"));
        QCOMPARE(m_record.Tecnico, QStringLiteral("Verdi"));
        QCOMPARE(m_messaggi.fileChiesti.size(), 1);
        // Cancelling is a normal choice, so it brings no message.
        QVERIFY(m_messaggi.voci.isEmpty());
    }

    void anteprima_data()
    {
        QTest::addColumn<RisultatoStampa>("servizio");
        // The preview asks no print service: it opens whatever the service does.
        QTest::newRow("servizio pronto") << RisultatoStampa{EsitoStampa::Stampata, QString(), QString(), {}};
        QTest::newRow("nessuna stampante")
            << RisultatoStampa{EsitoStampa::NessunaStampante, QString(), QString(), {}};
        QTest::newRow("servizio muto")
            << RisultatoStampa{EsitoStampa::ServizioMuto, QString(), QStringLiteral("nessuna risposta"), {}};
    }

    void anteprima()
    {
        QFETCH(RisultatoStampa, servizio);
        m_record = ValutazioneTipica();
        // Both replies are set to the same state, so the preview would meet it whether it asked
        // about the service or tried to print.
        m_stampa.servizio = servizio;
        m_stampa.risposta = servizio;
        QWidget* s = Apri();
        QVERIFY(s);
        // Emptied first, since the record may already bring a client name and typing would then
        // add to it.
        Controllo<QLineEdit>(s, "txtIndirizzo")->clear();
        QTest::keyClicks(Controllo<QLineEdit>(s, "txtIndirizzo"), QStringLiteral("Condominio Aurora"));
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdAnteprima"), Qt::LeftButton);

        QCOMPARE(m_record.Cliente, QStringLiteral("Condominio Aurora"));
        QCOMPARE(m_stampa.verifiche, 0);
        QVERIFY(m_stampa.pagine.isEmpty());
        QCOMPARE(m_messaggi.anteprime.size(), 1);
        // The expected page is composed from the record after the click. It can match the preview
        // only if the typed client was stored before the page was built.
        QCOMPARE(m_messaggi.anteprime[0], ComponiPagina(m_record, Oggi()));
        QVERIFY(m_messaggi.voci.isEmpty());
        QVERIFY(m_messaggi.fileChiesti.isEmpty());
    }

    // Printing from the preview takes the path of "Stampa dati": the same
    // page to the default destination, its outcome on the screen, and a
    // failure offered as a PDF.
    void stampaDallAnteprima_data()
    {
        QTest::addColumn<int>("esito");
        QTest::newRow("stampata") << int(EsitoStampa::Stampata);
        QTest::newRow("rifiutata") << int(EsitoStampa::Rifiutata);
    }

    void stampaDallAnteprima()
    {
        QFETCH(int, esito);
        m_record = ValutazioneTipica();
        // The last value is the job number, and the success text must quote it as "lavoro n. 7".
        m_stampa.risposta = {EsitoStampa(esito), QStringLiteral("Ufficio"), QString(), {}, 7};
        // Makes the recorder act as a user who presses print inside the preview, so the single
        // click on cmdAnteprima covers both steps.
        m_messaggi.stampaDallAnteprima = true;
        QWidget* s = Apri();
        QVERIFY(s);
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdAnteprima"), Qt::LeftButton);
        QCOMPARE(m_messaggi.anteprime.size(), 1);
        QCOMPARE(m_stampa.pagine.size(), 1);
        // The printed page must equal the previewed one, so what the user saw is what goes to the
        // printer.
        QCOMPARE(m_stampa.pagine[0], m_messaggi.anteprime[0]);
        const QString detto = Controllo<QLabel>(s, "lblEsito")->text();
        if (EsitoStampa(esito) == EsitoStampa::Stampata) {
            QVERIFY2(
                detto.startsWith(QStringLiteral("Pagina inviata alla stampante \"Ufficio\" (lavoro n. 7)")),
                qPrintable(detto));
            QVERIFY(m_messaggi.voci.isEmpty());
        } else {
            // A refusal follows the usual route for a failed print: one message, then one file
            // dialog for the PDF.
            QCOMPARE(m_messaggi.voci.size(), 1);
            QCOMPARE(m_messaggi.voci[0].titolo, QStringLiteral("Stampa non riuscita"));
            QCOMPARE(m_messaggi.fileChiesti.size(), 1);
        }
    }

    // While the printer is busy the screen keeps painting, but takes no
    // click and no key: nothing else can run under the print.
    void nessunInputDuranteLaStampa()
    {
        QWidget* s = Apri();
        QVERIFY(s);
        auto* cliente = Controllo<QLineEdit>(s, "txtIndirizzo");
        cliente->setFocus();
        // The fake runs this function in the middle of the print. It tries typing, leaving, going
        // back and printing again, and each attempt must have no effect.
        m_stampa.durante = [&] {
            QTest::keyClicks(cliente, QStringLiteral("abc"));
            QTest::mouseClick(Controllo<QPushButton>(s, "cmdFine"), Qt::LeftButton);
            QTest::mouseClick(Controllo<QPushButton>(s, "cmdStampa"), Qt::LeftButton);
            QTest::mouseClick(Controllo<QPushButton>(s, "cmdIndietro"), Qt::LeftButton);
        };
        QTest::mouseClick(Controllo<QPushButton>(s, "cmdStampa"), Qt::LeftButton);
        // The function holds references to local variables of this test, so it is removed before
        // they go out of scope and before any later print could call it.
        m_stampa.durante = nullptr;
        QVERIFY(!m_procedura->Terminata());
        QCOMPARE(m_procedura->Aperta(), s);
        // A second page here would mean that the click on cmdStampa made during the print had
        // started another one, or had been queued and run afterwards.
        QCOMPARE(m_stampa.pagine.size(), 1);
        QCOMPARE(cliente->text(), QString());
        // Afterwards the screen takes input again.
        QTest::keyClicks(cliente, QStringLiteral("xy"));
        QCOMPARE(cliente->text(), QStringLiteral("xy"));
    }

private:
    // Today's date in the form printed on the page; ComponiPagina takes it as text, so it has to
    // match what the screen passes for the pages to be equal.
    static QString Oggi() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
};

// Creates the QApplication and runs the private slots. The include that follows supplies the
// meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestFrmStampa)
#include "tst_frmStampa.moc"
