/*
 * Opens the results screen on a prepared record and checks the label texts, their layout, the
 * initial state and the effect of a click on each button. Each test makes its own Banco, puts a
 * Valutazione in its record before calling Apri, and then finds widgets by object name, so no
 * screen state passes from one data row to the next. Ordinaria supplies the usual record, and
 * single fields are overwritten afterwards to reach an edge without running the calculation again.
 * Expected texts are compared character by character, including the decimal comma and leading or
 * trailing spaces.
 */
#include "tests/kit/Banco.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

// The results screen: texts composed from the record, and its four buttons.
class tst_frmRisultato final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots. A slot ending in _data fills the table for
    // the slot of the same name, which then runs once per row.
    void initTestCase();
    void testi_data();
    void testi();
    void etichetteNonTagliate();
    void nienteTagliato_data();
    void nienteTagliato();
    void apertura();
    void bottoni_data();
    void bottoni();
};

void tst_frmRisultato::initTestCase()
{
    PreparaApplicazione(*qApp);
}

namespace {

// A school of 10 x 12,5 x 8 m on a hilltop in SANT'ANGELO D^ABRUZZO, density 2,5.
Valutazione Ordinaria()
{
    // Position and municipality are the inputs set here; the type and the three dimensions come
    // from what a fresh DatiValutazione holds, so the rows "tipo", "altezza", "lunghezza" and
    // "larghezza" depend on those defaults.
    DatiValutazione d;
    d.posizione = Posizione::Option4;
    // The caret is deliberate: the row "comune" expects D^ABRUZZO to reach the label as D'ABRUZZO,
    // while the ordinary apostrophe in SANT'ANGELO stays as it is.
    d.luogo.comune = QStringLiteral("SANT'ANGELO D^ABRUZZO");
    return CostruisciValutazione(d);
}

// The same structure as a metal one in the open, with the exemption of OptA.
Valutazione Esente()
{
    DatiValutazione d;
    d.posizione = Posizione::Option4;
    d.luogo.comune = QStringLiteral("SANT'ANGELO D^ABRUZZO");
    d.tipo = TipoMetallico();
    d.metallo = OpzioneMetallica::OptA;
    return CostruisciValutazione(d);
}

// Expected when Nd is below Na, as with 0,02079 against 0,10000. Equal values and empty ones both
// lead to the other text.
const QString kNessuna = QStringLiteral("Non occorre protezione contro la fulminazione diretta.");
const QString kAttenzione =
    QStringLiteral("ATTENZIONE: potrebbe essere necessario proteggere la struttura contro la "
                   "fulminazione diretta. Si consiglia la consulenza di un esperto.");

} // namespace

// Each row holds a record, the object name of one label and the exact text that label must show.
void tst_frmRisultato::testi_data()
{
    QTest::addColumn<Valutazione>("record");
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("atteso");

    const Valutazione o = Ordinaria();
    QTest::newRow("tipo") << o << "lblStruttura"
                          << "a) Tipo: Scuole";
    QTest::newRow("altezza") << o << "lblAltezza"
                             << "b) Altezza (H): 10 m";
    QTest::newRow("lunghezza") << o << "lblLunghezza"
                               << "c) Lunghezza (L): 12,5 m";
    QTest::newRow("larghezza") << o << "lblLarghezza"
                               << "d) Larghezza (W): 8 m";
    QTest::newRow("comune") << o << "lblStato"
                            << "e) Posta nel comune di SANT'ANGELO D'ABRUZZO della provincia di L'AQUILA";
    QTest::newRow("posizione")
        << o << "lblPosizione"
        << "f) Posizione orografica e rispetto ad altre strutture: Isolata e sulla cima di "
           "una collina o di una montagna";
    QTest::newRow("rischio") << o << "lblRischio"
                             << "g) Rischio d'incendio: Ordinario";
    QTest::newRow("na") << o << "lblNa"
                        << "    Na = 0,10000 fulmini/anno";
    QTest::newRow("nd") << o << "lblNd"
                        << "    Nd = 0,02079 fulmini/anno";
    QTest::newRow("esito sotto") << o << "Label1" << kNessuna;

    // Nd equal to Na, the edge of the verdict, set by hand.
    Valutazione uguali = o;
    // Both values are texts with a decimal comma. With 0,05000 on each side the warning is
    // expected, so the favourable verdict needs Nd strictly below Na.
    uguali.Nd = QStringLiteral("0,05000");
    uguali.Na = QStringLiteral("0,05000");
    QTest::newRow("esito uguali") << uguali << "Label1" << kAttenzione;

    const Valutazione esenzione = Esente();
    // The exemption stores shorter texts, and the label repeats them as they are: 0,1 here, not
    // padded to 0,10000 as in the ordinary record.
    QTest::newRow("esenzione na") << esenzione << "lblNa"
                                  << "    Na = 0,1 fulmini/anno";
    QTest::newRow("esenzione nd") << esenzione << "lblNd"
                                  << "    Nd = 0 fulmini/anno";
    // An empty value leaves the fixed part in place, trailing space included, so trimming the
    // label text would fail this row.
    QTest::newRow("esenzione rischio") << esenzione << "lblRischio"
                                       << "g) Rischio d'incendio: ";
    QTest::newRow("esenzione esito") << esenzione << "Label1" << kNessuna;

    // A record never passed through the steps: fields add nothing.
    const Valutazione vuota;
    QTest::newRow("vuota tipo") << vuota << "lblStruttura"
                                << "a) Tipo: ";
    // The two spaces after "di" are intended: they stand on either side of the empty municipality
    // name.
    QTest::newRow("vuota comune") << vuota << "lblStato"
                                  << "e) Posta nel comune di  della provincia di ";
    QTest::newRow("vuota nd") << vuota << "lblNd"
                              << "    Nd =  fulmini/anno";
    // With neither value present the screen must not claim that protection is unnecessary, so
    // empty Nd and Na count as the unfavourable case.
    QTest::newRow("vuota esito") << vuota << "Label1" << kAttenzione;

    // Fixed texts of the design.
    QTest::newRow("titolo riepilogo") << o << "Label3"
                                      << "Caratterizzazione della struttura:";
    QTest::newRow("lbl1") << o << "lbl1"
                          << "- Valore della frequenza di fulminazione tollerabile per la struttura ";
    QTest::newRow("lblN")
        << o << "lblN"
        << "- Valutazione della frequenza media di fulmini che colpiscono direttamente la struttura";
    QTest::newRow("avviso") << o << "Label2"
                            << "IL SOTTOSTANTE SUGGERIMENTO DEVE INTENDERSI COME VALUTAZIONE DI MASSIMA";
}

void tst_frmRisultato::testi()
{
    QFETCH(Valutazione, record);
    QFETCH(QString, controllo);
    QFETCH(QString, atteso);

    Banco banco;
    banco.record = record;
    QVERIFY(banco.Apri(Schermata::Risultato));
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData is valid for the whole lookup.
    auto* etichetta = banco.Controllo<QLabel>(controllo.toLatin1().constData());
    QVERIFY(etichetta);
    QCOMPARE(etichetta->text(), atteso);
    // The screen only reads the record.
    QVERIFY(banco.record == record);
}

void tst_frmRisultato::etichetteNonTagliate()
{
    // Labels that size themselves must show their whole text, and the three
    // dimensions on one row must not run into each other.
    Banco banco;
    banco.record = Ordinaria();
    // These three values give long number texts, to press on the labels that share a row.
    banco.record.H = 59.99f;
    banco.record.L = 99999.0f;
    banco.record.W = 12345.6f;
    QVERIFY(banco.Apri(Schermata::Risultato));
    for (const char* nome :
         {"lblAltezza", "lblLunghezza", "lblLarghezza", "lbl1", "lblNa", "lblN", "lblNd"}) {
        auto* etichetta = banco.Controllo<QLabel>(nome);
        QVERIFY(etichetta);
        // The width needed is measured in the label's own font, so the check follows whatever font
        // is really in use. The name passed as message tells which label failed.
        QVERIFY2(etichetta->width() >= etichetta->fontMetrics().horizontalAdvance(etichetta->text()), nome);
    }
    auto* altezza = banco.Controllo<QLabel>("lblAltezza");
    auto* lunghezza = banco.Controllo<QLabel>("lblLunghezza");
    auto* larghezza = banco.Controllo<QLabel>("lblLarghezza");
    QCOMPARE(lunghezza->text(), QStringLiteral("c) Lunghezza (L): 99999 m"));
    // right() is the last pixel column inside a rectangle, so a strict comparison means that the
    // two labels share no column. geometry() is relative to the parent, which makes the comparison
    // meaningful for labels inside the same one.
    QVERIFY(altezza->geometry().right() < lunghezza->geometry().left());
    QVERIFY(lunghezza->geometry().right() < larghezza->geometry().left());
}

namespace {

// The shipped database's municipalities whose line e) is widest in the
// results' font, widest first.
QList<QPair<QString, QString>> ComuniPiuLunghi(int quanti)
{
    // The pixel width comes first in each pair because it is the sort key; the names travel with
    // it.
    QList<std::pair<int, QPair<QString, QString>>> tutti;
    QFont carattere(QStringLiteral("MS Sans Serif"));
    carattere.setPointSizeF(8.25);
    const QFontMetrics misure(carattere);
    {
        // db and the query live in this inner block so that both are gone before removeDatabase is
        // called. Qt requires that no connection object or query is still using a connection when
        // it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lunghi"));
        db.setDatabaseName(QStringLiteral(FOLGO_COMUNI_DB));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // If the database can't be opened or queried the list stays empty, and the size check in
        // nienteTagliato_data then fails instead of testing nothing.
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT CITTA, PROV FROM Comuni"))) {
                while (q.next()) {
                    const QString comune = q.value(0).toString();
                    const QString provincia = q.value(1).toString();
                    // The opening words of line e) are left out: they add the same text to each
                    // candidate and hardly matter for ranking the names.
                    const int larghezza =
                        misure.horizontalAdvance(comune + QStringLiteral(" della provincia di ") + provincia);
                    tutti.append({larghezza, {comune, provincia}});
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lunghi"));
    std::sort(tutti.begin(), tutti.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QPair<QString, QString>> primi;
    // Taking the smaller of the two counts keeps the index in range when the table has fewer rows
    // than requested.
    for (qsizetype i = 0; i < qMin<qsizetype>(quanti, tutti.size()); ++i) {
        primi.append(tutti.at(i).second);
    }
    return primi;
}

// Where a label's text is drawn, in the screen's coordinates.
QRect AreaTesto(const QLabel* etichetta, const QWidget* schermo)
{
    // boundingRect takes alignment and wrapping as one set of flags, so wrapping is added here to
    // make the measured text break as the label breaks it.
    const int regole = int(etichetta->alignment()) | (etichetta->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect dentro = etichetta->contentsRect();
    // The result can be larger than the rectangle passed in, and that is how text too big for its
    // label shows up in the checks.
    const QRect testo = etichetta->fontMetrics().boundingRect(dentro, regole, etichetta->text());
    return QRect(etichetta->mapTo(schermo, testo.topLeft()), testo.size());
}

} // namespace

void tst_frmRisultato::nienteTagliato_data()
{
    QTest::addColumn<Valutazione>("record");

    const QList<QPair<QString, QString>> lunghi = ComuniPiuLunghi(6);
    QCOMPARE(lunghi.size(), 6);
    for (const auto& [comune, provincia] : lunghi) {
        // Just the names are replaced. The calculated fields stay those of Ordinaria, which is
        // enough because this test measures layout.
        Valutazione v = Ordinaria();
        v.Comune = comune;
        v.Provincia = provincia;
        QTest::newRow(qPrintable(comune)) << v;
    }

    // Texts typed on the custom screen, 25 characters each, of the widest letters.
    const QStringList digitati = {QString(25, u'W'), QString(25, u'M'),
                                  QStringLiteral("WWWWW WWWWW WWWWW WWWWW W"),
                                  QStringLiteral("SANT'ANGELO DI WWWWWWWWWW")};
    // The list mixes unbroken 25-letter words, which give word wrapping no space to break at, with
    // texts that can break between words.
    for (const QString& testo : digitati) {
        Valutazione v = Ordinaria();
        v.Comune = testo;
        v.Provincia = testo;
        QTest::newRow(qPrintable(QStringLiteral("digitato ") + testo)) << v;
    }

    // Everything at its longest at once: the type, the position, the warning.
    Valutazione tutto = Ordinaria();
    tutto.Comune = QString(25, u'W');
    tutto.Provincia = QString(25, u'W');
    tutto.Tipo = QStringLiteral("Immobili per piccole attività commerciali (<= 1500 mq)");
    tutto.DescrPosizione =
        QStringLiteral("Isolata, in quanto non esistono altre strutture o oggetti entro una distanza 3H "
                       "dalla struttura");
    tutto.H = 59.99f;
    tutto.L = 99999.0f;
    tutto.W = 12345.6f;
    // Equal values select the warning, the longer of the two verdicts.
    tutto.Nd = QStringLiteral("0,10000");
    tutto.Na = QStringLiteral("0,10000");
    QTest::newRow("tutto al massimo") << tutto;
    // With the risk R1 shown: its conclusion under the old verdict, both at their longest.
    Valutazione conR1 = ConR1(Ordinaria(), IngressiR1{});
    conR1.Comune = QString(25, u'W');
    conR1.Provincia = QString(25, u'W');
    // Set after ConR1 has filled the record, so that the old verdict is again the long warning,
    // now with the R1 conclusion beside it.
    conR1.Nd = conR1.Na;
    QTest::newRow("con la conclusione di R1") << conR1;
}

void tst_frmRisultato::nienteTagliato()
{
    QFETCH(Valutazione, record);

    Banco banco;
    banco.record = record;
    QWidget* schermo = banco.Apri(Schermata::Risultato);
    QVERIFY(schermo);
    // What is shown: the conclusion's three more only after a risk assessment.
    QList<QLabel*> etichette = schermo->findChildren<QLabel*>();
    // isVisibleTo asks whether a label would show along with the screen, so labels hidden on
    // purpose drop out of the layout checks.
    etichette.removeIf([schermo](const QLabel* e) { return !e->isVisibleTo(schermo); });
    // The exact count, 14 or 14 + 3 = 17, stops a label from escaping the checks below by being
    // hidden or removed.
    QCOMPARE(etichette.size(), record.R1Calcolato ? 17 : 14);
    for (const QLabel* etichetta : etichette) {
        const QString nome = etichetta->objectName();
        // The whole text fits the label...
        if (etichetta->wordWrap()) {
            QVERIFY2(etichetta->heightForWidth(etichetta->width()) <= etichetta->height(), qPrintable(nome));
        } else {
            QVERIFY2(etichetta->sizeHint().width() <= etichetta->width(), qPrintable(nome));
        }
        const QRect testo = AreaTesto(etichetta, schermo);
        // The text area is mapped back into the label's coordinates; with both opposite corners
        // inside, the whole rectangle is inside.
        QVERIFY2(etichetta->rect().contains(etichetta->mapFrom(schermo, testo.topLeft())) &&
                     etichetta->rect().contains(etichetta->mapFrom(schermo, testo.bottomRight())),
                 qPrintable(nome));
        // ...the label fits inside its frame's border, and the frame in the window.
        const QWidget* cornice = etichetta->parentWidget();
        // Shrinking the frame by one pixel on each side keeps labels off its border line.
        QVERIFY2(cornice->rect().adjusted(1, 1, -1, -1).contains(etichetta->geometry()), qPrintable(nome));
        QVERIFY2(schermo->rect().contains(cornice->geometry()), qPrintable(cornice->objectName()));
        // ...and no text runs into another one or into a button.
        for (const QLabel* altra : etichette) {
            if (altra != etichetta) {
                // Drawn text is compared, not label geometry, so two labels may overlap in their
                // blank parts.
                QVERIFY2(!testo.intersects(AreaTesto(altra, schermo)),
                         qPrintable(nome + QStringLiteral(" / ") + altra->objectName()));
            }
        }
        for (const QPushButton* bottone : schermo->findChildren<QPushButton*>()) {
            QVERIFY2(!bottone->geometry().intersects(cornice->geometry()), qPrintable(bottone->objectName()));
            QVERIFY2(schermo->rect().contains(bottone->geometry()), qPrintable(bottone->objectName()));
        }
    }
    // The line with the municipality says all of it.
    QCOMPARE(banco.Controllo<QLabel>("lblStato")->text(),
             QStringLiteral("e) Posta nel comune di ") + record.Comune +
                 QStringLiteral(" della provincia di ") + record.Provincia);
}

void tst_frmRisultato::apertura()
{
    Banco banco;
    banco.record = Ordinaria();
    QWidget* schermo = banco.Apri(Schermata::Risultato);
    QVERIFY(schermo);
    QCOMPARE(schermo->windowTitle(), QStringLiteral("Risultati"));
    QCOMPARE(schermo->size(), QSize(552, 415));
    // Focus can arrive through the event loop after the window appears, so the comparison is
    // retried until it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), banco.Controllo<QWidget>("cmdIndietro"));

    const QList<QPair<const char*, QString>> suggerimenti = {
        {"cmdHome", QStringLiteral("Torna al passo 1/4")},
        {"cmdStampa", QStringLiteral("Stampa ")},
        {"cmdIndietro", QStringLiteral("Indietro")},
        {"cmdAvanti", QStringLiteral("Uscita dal programma")},
        {"cmdR1", QStringLiteral("Rischio R1 secondo CEI EN 62305-2")}};
    for (const auto& [nome, testo] : suggerimenti) {
        auto* bottone = banco.Controllo<QPushButton>(nome);
        QVERIFY(bottone);
        QCOMPARE(bottone->toolTip(), testo);
        QVERIFY(bottone->text().isEmpty());
        QVERIFY(!bottone->isDefault() && !bottone->autoDefault());
    }
    // Tab order: back, exit, home, print, R1.
    QWidget* w = banco.Controllo<QWidget>("cmdIndietro");
    for (const char* nome : {"cmdAvanti", "cmdHome", "cmdStampa", "cmdR1"}) {
        // One step is taken before the filter, otherwise the loop would stop at once on the
        // current widget. The chain also holds widgets such as labels and frames that Tab does not
        // reach, and these are skipped.
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus)) {
            w = w->nextInFocusChain();
        }
        QCOMPARE(w->objectName(), QString::fromLatin1(nome));
    }
    QCOMPARE(banco.Controllo<QGroupBox>("Frame1")->title(), QStringLiteral("SUGGERIMENTO"));
    QCOMPARE(banco.Controllo<QGroupBox>("Frame3")->title(), QStringLiteral("AVVISO"));
}

void tst_frmRisultato::bottoni_data()
{
    QTest::addColumn<QString>("bottone");
    QTest::addColumn<bool>("termina");
    // Kept as an int so that -1 can mean "no next screen" in the exit row.
    QTest::addColumn<int>("verso");
    QTest::addColumn<bool>("vecchiaAncoraVisibile");

    QTest::newRow("home") << "cmdHome" << false << int(Schermata::Dimensioni) << false;
    QTest::newRow("indietro") << "cmdIndietro" << false << int(Schermata::Tipo) << false;
    // The one row where the results screen is still visible while the next one opens; in the other
    // rows that lead to a screen it has gone by then.
    QTest::newRow("stampa") << "cmdStampa" << false << int(Schermata::Stampa) << true;
    QTest::newRow("uscita") << "cmdAvanti" << true << -1 << false;
    QTest::newRow("R1") << "cmdR1" << false << int(Schermata::R1Struttura) << false;
}

void tst_frmRisultato::bottoni()
{
    QFETCH(QString, bottone);
    QFETCH(bool, termina);
    QFETCH(int, verso);
    QFETCH(bool, vecchiaAncoraVisibile);

    Banco banco;
    banco.record = Ordinaria();
    // Gives the record a client, so that the reset by cmdHome has something to erase and the other
    // buttons something to keep.
    banco.record.Cliente = QStringLiteral("Cliente di prova");
    const Valutazione prima = banco.record;
    // A QPointer turns null when its widget is destroyed, which lets the test see the deletion
    // without touching a dangling pointer.
    QPointer<QWidget> risultato = banco.Apri(Schermata::Risultato);
    QVERIFY(risultato);
    // Forgets the opening of the results screen itself, so the count of 1 below refers to what the
    // click opened.
    banco.aperture.clear();

    QTest::mouseClick(banco.Controllo<QPushButton>(bottone.toLatin1().constData()), Qt::LeftButton);
    Banco::Smaltisci();

    QVERIFY(!risultato);
    // "Torna al passo 1/4" starts a new assessment from the defaults, the
    // client included; the other buttons leave the record as it was.
    QVERIFY(banco.record == (bottone == QStringLiteral("cmdHome") ? Valutazione{} : prima));
    QCOMPARE(banco.procedura.Terminata(), termina);
    // Exit opens nothing, so the row ends here, before first() would be called on an empty list.
    if (termina) {
        QVERIFY(banco.aperture.isEmpty());
        QVERIFY(!banco.procedura.Aperta());
        QVERIFY(banco.messaggi.voci.isEmpty());
        return;
    }
    QCOMPARE(banco.aperture.size(), 1);
    QCOMPARE(int(banco.aperture.first().schermata), verso);
    QCOMPARE(banco.aperture.first().vecchiaAncoraVisibile, vecchiaAncoraVisibile);
}

QTEST_MAIN(tst_frmRisultato)
#include "tst_frmRisultato.moc"
