/*
 * Drives the step 3 municipality screen through picks, typed text and button clicks, then checks
 * its widgets, the recorded messages and the valuation record. The fixture archive is written
 * once, before the tests, and its path and its list of L'AQUILA names are shared by the tests that
 * follow, so row positions and densities in the fixture are part of their expected values. Each
 * test builds its own Banco on an archive path, opens the screen with Apri, acts, and reads the
 * outcome from the record, the messages and the list of opened screens. Tests that need a damaged,
 * locked, rewritten or oddly encoded archive make their own file, and those that need user
 * densities point the user data variable at a temporary folder.
 */
#include "location/CatalogoTerritorio.h"
#include "tests/kit/Banco.h"
#include "tests/kit/DatiUtente.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

// Step 3 from the database: choosers, list and preselection, the density
// lookup and its failures, and a database that cannot be read.
class tst_frmComuni final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the test slots, and a failed check in it stops them from running,
    // so they can rely on the archive being there.
    void initTestCase();
    void apertura();
    // Qt Test pairs a slot with the one of the same name ending in _data: the rows are built
    // first, then the test runs once per row. Renaming one without the other breaks the pair.
    void scelte_data();
    void scelte();
    void regioni_data();
    void regioni();
    void provinciaDigitata();
    void preselezioneAlCentro_data();
    void preselezioneAlCentro();
    void densitaTrovata_data();
    void densitaTrovata();
    void densitaMancante_data();
    void densitaMancante();
    void nessunaSelezione();
    void archivioGuasto_data();
    void archivioGuasto();
    void uscite_data();
    void uscite();
    void importaDaFile_data();
    void importaDaFile();
    void portaIlComune_data();
    void portaIlComune();
    void fonteDellaDensita_data();
    void fonteDellaDensita();
    void sostituitoMentreAperto();
    void nomeNonUtf8();

private:
    // Holds the shared archive and the files of archivioGuasto. The folder is deleted with this
    // object, so it has to be a member and not a local of initTestCase.
    QTemporaryDir m_cartella;
    // Path of the shared archive, set in initTestCase. The tests treat the file as read-only: the
    // one that rewrites an archive works on a copy, so that later tests still find the same rows.
    QString m_archivio;
    QStringList m_aquila; // the fixture's L^AQUILA municipalities, in stored order
};

namespace {

// Stored at position 48 of L'AQUILA with density 2.5. The name has both a real apostrophe and a
// caret, so a conversion that mixes up the two directions shows in the comparisons.
const QString kAquila48 = QStringLiteral("SANT'ANGELO D^ABRUZZO");
// The same row as the list shows it.
const QString kAquila48Letto = QStringLiteral("SANT'ANGELO D'ABRUZZO");

// Turns stored names into the form shown on screen by replacing each caret with an apostrophe:
// L^AQUILA becomes L'AQUILA. The way back is ambiguous, since a shown apostrophe may be stored as
// either character, so the tests convert only in this direction.
QStringList Leggibili(const QStringList& nomi)
{
    QStringList letti;
    // Taken by value on purpose: QString::replace changes the string in place and the source list
    // is const.
    for (QString nome : nomi) {
        letti << nome.replace(u'^', u'\'');
    }
    return letti;
}

// Steps 1 and 2 of a 10 x 10 x 10 m isolated structure.
void Prepara(Valutazione& v)
{
    // Replaces the whole record, so call it before setting fields of one's own. The tests that use
    // it do so before Apri.
    v = ValutazioneFinoAlPasso(DatiCuboIsolato(), 2);
}

// Item texts in display order, so a comparison checks order and content together.
QStringList Voci(const QComboBox* scelta)
{
    QStringList voci;
    for (int i = 0; i < scelta->count(); ++i) {
        voci << scelta->itemText(i);
    }
    return voci;
}

// The list's counterpart of Voci: row texts from top to bottom, selected or not.
QStringList Righe(const QListWidget* elenco)
{
    QStringList righe;
    for (int i = 0; i < elenco->count(); ++i) {
        righe << elenco->item(i)->text();
    }
    return righe;
}

// Looks at the selection and not at currentRow, because the two can differ: clearSelection leaves
// the current row where it was. Gives -1 when no row is selected.
int RigaScelta(const QListWidget* elenco)
{
    const auto scelti = elenco->selectedItems();
    return scelti.isEmpty() ? -1 : elenco->row(scelti.first());
}

// Reads the cursor set on the screen widget. An application-wide override cursor would not be seen
// here, so the screen has to set the wait cursor on itself for these checks to pass.
bool Occupato(const QWidget* schermo)
{
    return schermo->cursor().shape() == Qt::WaitCursor;
}

} // namespace

void tst_frmComuni::initTestCase()
{
    PreparaApplicazione(*qApp);
    // Without a valid folder the archive path built from it would be meaningless, so stop here.
    QVERIFY(m_cartella.isValid());
    m_archivio = m_cartella.filePath(QStringLiteral("Comuni.flg"));

    // Fictitious names and densities, for the tests only.
    QList<RigaProva> righe;
    // The density is a QVariant because the same column has to hold a number, a text or no value
    // at all. The state comes last, although it is stored first, so that it can default to ITALIA.
    const auto aggiungi = [&righe](const char* regione, const char* prov, const QString& citta,
                                   QVariant indice, const char* stato = "ITALIA") {
        righe.append({stato, regione, prov, citta, std::move(indice)});
    };
    // PRATO comes first, so its CASTEL DI PROVA supplies the density for both provinces.
    for (int i = 0; i < 4; ++i) {
        // The padding to two digits gives PO 00 to PO 03.
        aggiungi("TOSCANA", "PRATO", QStringLiteral("PO %1").arg(i, 2, 10, QLatin1Char('0')), 2.0);
    }
    // The density differs from the 1.5 of the row with the same name in FIRENZE. That difference
    // is how densitaTrovata can tell which of the two records was read.
    aggiungi("TOSCANA", "PRATO", QStringLiteral("CASTEL DI PROVA"), 3.0);
    // Fifty rows, enough to reach position 48. The names are deliberately out of alphabetical
    // order (AQ ZERO, AQ VUOTO, AQ NULLO, AQ TESTO, AQ 04), so a list sorted by name would not
    // match the stored order that apertura expects.
    for (int i = 0; i < 50; ++i) {
        QString nome = QStringLiteral("AQ %1").arg(i, 2, 10, QLatin1Char('0'));
        QVariant indice = 1.5;
        // Positions 0 to 3 are four ways of having no usable density: numeric zero, empty text, no
        // value, and zero written as text with a decimal comma. densitaMancante expects the same
        // warning for all four.
        switch (i) {
        case 0:
            nome = QStringLiteral("AQ ZERO");
            indice = 0;
            break;
        case 1:
            nome = QStringLiteral("AQ VUOTO");
            indice = QString();
            break;
        case 2:
            nome = QStringLiteral("AQ NULLO");
            indice = QVariant();
            break;
        case 3:
            nome = QStringLiteral("AQ TESTO");
            indice = QStringLiteral("0,0");
            break;
        case 48:
            nome = kAquila48;
            // Unlike the 1.5 of its neighbours, so reading a nearby row by mistake gives a visibly
            // wrong density.
            indice = 2.5;
            break;
        }
        aggiungi("ABRUZZO", "L^AQUILA", nome, indice);
        // Puts a CHIETI row between AQ 10 and AQ 11, so the L'AQUILA rows are not contiguous in
        // the archive. The position in the list is therefore not the position in the table.
        if (i == 10) {
            aggiungi("ABRUZZO", "CHIETI", QStringLiteral("CH 00"), 1.0);
        }
    }
    // Sixteen rows, with position 3 taken by the second CASTEL DI PROVA. FI 14 keeps position 14,
    // which is the row the tests expect to be preselected for FIRENZE.
    for (int i = 0; i < 16; ++i) {
        aggiungi("TOSCANA", "FIRENZE",
                 i == 3 ? QStringLiteral("CASTEL DI PROVA")
                        : QStringLiteral("FI %1").arg(i, 2, 10, QLatin1Char('0')),
                 1.5);
    }
    // Three rows and none named PESCARA: this province opens with no row selected, which
    // nessunaSelezione depends on.
    for (int i = 0; i < 3; ++i) {
        aggiungi("ABRUZZO", "PESCARA", QStringLiteral("PE %1").arg(i), 1.0);
    }
    // The capital is found by name, far from the catalogue's row (41).
    for (const char* nome : {"TE 0", "TERAMO", "TE 2"}) {
        aggiungi("ABRUZZO", "TERAMO", QString::fromLatin1(nome), 1.0);
    }
    // Region and province are both SCV here, so the state chooser has one more case to handle than
    // the Italian regions.
    aggiungi("SCV", "SCV", QStringLiteral("CITTA DEL VATICANO"), 0.5, "CITTA DEL VATICANO");
    // The helper returns its error as text, so comparing with an empty string makes a failure
    // print the reason.
    QCOMPARE(CreaArchivioDiProva(m_archivio, righe), QString());
    // Collected from the same rows that were written, in the same order and with the carets kept,
    // so an index in m_aquila is also the row in the screen's list: kAquila48 is at 48.
    for (const RigaProva& r : righe) {
        if (r.prov == QLatin1String("L^AQUILA")) {
            m_aquila << r.citta.toString();
        }
    }
}

// Checks the untouched screen: title, size, chooser contents, preselection, tooltips and tab
// order. The other tests start from this state, so a failure here usually explains failures
// further down.
void tst_frmComuni::apertura()
{
    Banco banco(m_archivio);
    QWidget* schermo = banco.Apri(Schermata::Comuni);
    QVERIFY(schermo);
    QCOMPARE(schermo->windowTitle(),
             QStringLiteral("Passo 3 di 4: Selezione del comune dove è posizionata la struttura"));
    QCOMPARE(schermo->size(), QSize(471, 399));
    auto* stato = banco.Controllo<QComboBox>("cmbStato");
    auto* regione = banco.Controllo<QComboBox>("cmbRegione");
    auto* provincia = banco.Controllo<QComboBox>("cmbComuni");
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    QVERIFY(stato && regione && provincia && elenco);
    // The focus arrives through the event loop after the window is shown, hence the retrying form.
    QTRY_COMPARE(QApplication::focusWidget(), stato);

    QCOMPARE(Voci(stato), (QStringList{"ITALIA", "REPUBBLICA DI SAN MARINO", "CITTA DEL VATICANO"}));
    QCOMPARE(stato->currentText(), QStringLiteral("ITALIA"));
    // The fixture has rows for only two Italian regions, yet twenty are expected: the chooser is
    // filled from the catalogue and not from the archive.
    QCOMPARE(regione->count(), 20);
    QCOMPARE(regione->itemText(0), QStringLiteral("ABRUZZO"));
    QCOMPARE(regione->itemText(19), QStringLiteral("VENETO"));
    QCOMPARE(regione->currentText(), QStringLiteral("ABRUZZO"));
    // Shown with the apostrophe the stored caret stands for.
    QCOMPARE(Voci(provincia), (QStringList{"CHIETI", "L'AQUILA", "PESCARA", "TERAMO"}));
    // The default province is the second item, so it cannot be obtained by simply taking the first
    // one.
    QCOMPARE(provincia->currentText(), QStringLiteral("L'AQUILA"));
    // Editable choosers accept typed text that is not a pick; provinciaDigitata covers what that
    // means.
    for (QComboBox* scelta : {stato, regione, provincia}) {
        QVERIFY(scelta->isEditable());
    }

    QCOMPARE(Righe(elenco), Leggibili(m_aquila));
    QCOMPARE(RigaScelta(elenco), 48);
    QCOMPARE(elenco->selectedItems().first()->text(), kAquila48Letto);
    QCOMPARE(elenco->toolTip(), QStringLiteral("Selezionare il comune scelto"));
    QCOMPARE(banco.Controllo<QPushButton>("cmdOption")->toolTip(), QStringLiteral("Comune non in archivio"));
    QCOMPARE(banco.Controllo<QGroupBox>("Frame2")->title(), QStringLiteral("IMPORTANTE"));
    QVERIFY(banco.messaggi.voci.isEmpty());
    // The wait cursor used while the list is filled has to be gone once the screen is ready.
    QCOMPARE(schermo->cursor().shape(), Qt::ArrowCursor);

    // Tab order.
    QWidget* w = stato;
    for (const char* nome :
         {"cmbRegione", "cmbComuni", "cmdAvanti", "cmdIndietro", "LstComuni", "cmdOption"}) {
        w = w->nextInFocusChain();
        // The focus chain also contains widgets that Tab does not stop at, and the line edit
        // inside each editable chooser. Both are skipped, so that only the stops named above are
        // compared. The chain is circular, so the walk ends at the latest on a chooser it started
        // from.
        while (!(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QComboBox*>(w->parentWidget())) {
            w = w->nextInFocusChain();
        }
        QCOMPARE(w->objectName(), QString::fromLatin1(nome));
    }
}

// Each row is a sequence of picks and the state it leads to. The expected counts and names come
// from the fixture built in initTestCase, and have to change with it.
void tst_frmComuni::scelte_data()
{
    QTest::addColumn<QStringList>("scelte"); // "chooser:item"
    QTest::addColumn<QString>("regione");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("prima"); // first listed municipality, empty for none
    QTest::addColumn<int>("quante");
    QTest::addColumn<QString>("selezionata"); // empty: no row selected

    // Picking a region also picks its default province and refills the list: TOSCANA leads to
    // FIRENZE, 16 rows, with row 14 selected.
    QTest::newRow("toscana") << QStringList{"cmbRegione:TOSCANA"} << "TOSCANA"
                             << "FIRENZE"
                             << "FI 00" << 16 << "FI 14";
    QTest::newRow("toscana prato") << QStringList{"cmbRegione:TOSCANA", "cmbComuni:PRATO"} << "TOSCANA"
                                   << "PRATO"
                                   << "PO 00" << 5 << "CASTEL DI PROVA";
    QTest::newRow("vaticano") << QStringList{"cmbStato:CITTA DEL VATICANO"} << "SCV"
                              << "SCV"
                              << "CITTA DEL VATICANO" << 1 << "CITTA DEL VATICANO";
    // Going back to ITALIA starts again from the default region and province, with the preselected
    // row in place.
    QTest::newRow("vaticano e ritorno")
        << QStringList{"cmbStato:CITTA DEL VATICANO", "cmbStato:ITALIA"} << "ABRUZZO"
        << "L'AQUILA"
        << "AQ ZERO" << 50 << kAquila48Letto;
    // A single row is not selected just because there is no alternative: CH 00 stays unselected.
    QTest::newRow("chieti") << QStringList{"cmbComuni:CHIETI"} << "ABRUZZO"
                            << "CHIETI"
                            << "CH 00" << 1 << "";
    QTest::newRow("teramo: il capoluogo per nome") << QStringList{"cmbComuni:TERAMO"} << "ABRUZZO"
                                                   << "TERAMO"
                                                   << "TE 0" << 3 << "TERAMO";
    QTest::newRow("pescara corta") << QStringList{"cmbComuni:PESCARA"} << "ABRUZZO"
                                   << "PESCARA"
                                   << "PE 0" << 3 << "";
    // ROMA comes from the catalogue but has no rows in the fixture. The list is then empty and, as
    // the test checks, no message appears.
    QTest::newRow("provincia senza comuni") << QStringList{"cmbRegione:LAZIO"} << "LAZIO"
                                            << "ROMA"
                                            << "" << 0 << "";
}

void tst_frmComuni::scelte()
{
    QFETCH(QStringList, scelte);
    QFETCH(QString, regione);
    QFETCH(QString, provincia);
    QFETCH(QString, prima);
    QFETCH(int, quante);
    QFETCH(QString, selezionata);

    Banco banco(m_archivio);
    QWidget* schermo = banco.Apri(Schermata::Comuni);
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    // Starts true and is only ever narrowed: one insertion without the wait cursor makes it false
    // for good. It would also stay true if nothing were inserted, which is why the insertions are
    // counted separately.
    bool occupatoInRiempimento = true;
    int riempimenti = 0;
    // Connected after Apri, so the filling done on opening is not counted and only the picks below
    // are measured.
    connect(elenco->model(), &QAbstractItemModel::rowsInserted, this, [&] {
        ++riempimenti;
        occupatoInRiempimento = occupatoInRiempimento && Occupato(schermo);
    });
    for (const QString& scelta : scelte) {
        // Splits "cmbComuni:PRATO" into the chooser cmbComuni and the item PRATO. The temporary
        // byte array lives until the end of the whole expression, so the name pointer stays valid
        // during the lookup.
        QVERIFY(
            Scegli(banco.Controllo<QComboBox>(scelta.section(QLatin1Char(':'), 0, 0).toLatin1().constData()),
                   scelta.section(QLatin1Char(':'), 1)));
    }
    QCOMPARE(banco.Controllo<QComboBox>("cmbRegione")->currentText(), regione);
    QCOMPARE(banco.Controllo<QComboBox>("cmbComuni")->currentText(), provincia);
    QCOMPARE(elenco->count(), quante);
    if (quante > 0) {
        QCOMPARE(elenco->item(0)->text(), prima);
    }
    // Reduces "no selection" to an empty text, so one comparison covers both kinds of row.
    QCOMPARE(RigaScelta(elenco) >= 0 ? elenco->item(RigaScelta(elenco))->text() : QString(), selezionata);
    QVERIFY(banco.messaggi.voci.isEmpty());
    QVERIFY(occupatoInRiempimento);
    // Rows are inserted exactly when some are expected, so the empty province of LAZIO must not
    // cause an insertion.
    QCOMPARE(riempimenti > 0, quante > 0);
    QCOMPARE(schermo->cursor().shape(), Qt::ArrowCursor);
}

// Builds its rows from the catalogue, so a province added there is tested without touching this
// function.
void tst_frmComuni::preselezioneAlCentro_data()
{
    QTest::addColumn<QString>("regione"); // empty: as the screen opens
    QTest::addColumn<QString>("provincia");

    // Every province of the catalogue, in the shipped database.
    QTest::newRow("apertura") << QString() << QStringLiteral("L'AQUILA");
    const std::optional<CambioStato> italia = RegioniDelloStato(QStringLiteral("ITALIA"));
    // The catalogue answers with an optional, which is empty for an unknown name. It must be
    // checked before the loop reads through it.
    QVERIFY(italia);
    for (const QString& regione : italia->regioni.voci) {
        const std::optional<SceltaTerritorio> province = ProvinceDellaRegione(regione);
        QVERIFY(province);
        for (const QString& provincia : province->voci) {
            // As the choosers show them.
            QTest::newRow(qPrintable(regione + u'/' + provincia))
                << Leggibili({regione}).first() << Leggibili({provincia}).first();
        }
    }
}

void tst_frmComuni::preselezioneAlCentro()
{
    QFETCH(QString, regione);
    QFETCH(QString, provincia);

    // The preselected row opens in the middle of the list's visible part, or as
    // near to it as the list can scroll.
    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    QVERIFY(banco.Apri(Schermata::Comuni));
    if (!regione.isEmpty()) {
        QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbRegione"), regione));
        // Picks the province only when the region did not already bring it, so default provinces
        // are tested as the region pick leaves them.
        if (banco.Controllo<QComboBox>("cmbComuni")->currentText() != provincia) {
            QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbComuni"), provincia));
        }
    }
    QCOMPARE(banco.Controllo<QComboBox>("cmbComuni")->currentText(), provincia);
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    // Whichever row the screen preselects for the province.
    const int riga = RigaScelta(elenco);
    // In the shipped database each of these provinces must have a preselected row, unlike the
    // fixture, where CHIETI and PESCARA have none.
    QVERIFY(riga >= 0);
    // Both rectangles are in viewport coordinates, so they can be compared directly.
    const QRect vista = elenco->viewport()->rect();
    const QRect scelta = elenco->visualItemRect(elenco->item(riga));
    QVERIFY(vista.contains(scelta));
    const QScrollBar* barra = elenco->verticalScrollBar();
    // Distance of the row's centre from the middle of the view. The y axis points down, so a
    // positive value means the row lies below the middle.
    const int scarto = scelta.center().y() - vista.center().y();
    if (barra->minimum() == barra->maximum()) {
        return; // the whole list is in view
    }
    // With room to scroll both ways the row must be centred to within half its height plus one
    // pixel: for a height of 17 that is 17 / 2 + 1 = 9 pixels.
    if (barra->value() > barra->minimum() && barra->value() < barra->maximum()) {
        QVERIFY2(qAbs(scarto) <= scelta.height() / 2 + 1, qPrintable(QString::number(scarto)));
    } else if (barra->value() == barra->minimum()) {
        // At the top of its range the list cannot move the row further down, so any distance above
        // the middle is accepted and only the lower side is limited.
        QVERIFY2(scarto <= scelta.height() / 2 + 1, qPrintable(QString::number(scarto))); // above the middle
    } else {
        // The mirror case: at the end of the range the row cannot be moved further up, so it may
        // lie anywhere from the middle down.
        QVERIFY2(scarto >= -scelta.height() / 2 - 1, qPrintable(QString::number(scarto))); // below it
    }
}

// One row for each of the twenty regions. The provinces are listed in the order the chooser must
// show them, and the comparison is exact, letter case included.
void tst_frmComuni::regioni_data()
{
    QTest::addColumn<QString>("regione");
    QTest::addColumn<QStringList>("province"); // as the chooser lists them
    QTest::addColumn<QString>("predefinita");

    QTest::newRow("ABRUZZO") << "ABRUZZO" << QStringList{"CHIETI", "L'AQUILA", "PESCARA", "TERAMO"}
                             << "L'AQUILA";
    QTest::newRow("BASILICATA") << "BASILICATA" << QStringList{"MATERA", "POTENZA"} << "POTENZA";
    // The default has to be stated row by row, since the order does not give it: here it is the
    // fourth of five.
    QTest::newRow("CALABRIA") << "CALABRIA"
                              << QStringList{"CATANZARO", "COSENZA", "CROTONE", "REGGIO CALABRIA",
                                             "VIBO VALENTIA"}
                              << "REGGIO CALABRIA";
    QTest::newRow("CAMPANIA") << "CAMPANIA"
                              << QStringList{"AVELLINO", "BENEVENTO", "CASERTA", "NAPOLI", "SALERNO"}
                              << "NAPOLI";
    // Forlì is in mixed case among capitals; the test expects exactly this spelling.
    QTest::newRow("EMILIA ROMAGNA") << "EMILIA ROMAGNA"
                                    << QStringList{"BOLOGNA",  "FERRARA", "Forlì",         "MODENA", "PARMA",
                                                   "PIACENZA", "RAVENNA", "REGGIO EMILIA", "RIMINI"}
                                    << "BOLOGNA";
    QTest::newRow("FRIULI VENEZIA GIULIA")
        << "FRIULI VENEZIA GIULIA" << QStringList{"GORIZIA", "PORDENONE", "TRIESTE", "UDINE"} << "TRIESTE";
    QTest::newRow("LAZIO") << "LAZIO" << QStringList{"FROSINONE", "LATINA", "RIETI", "ROMA", "VITERBO"}
                           << "ROMA";
    QTest::newRow("LIGURIA") << "LIGURIA" << QStringList{"GENOVA", "IMPERIA", "LA SPEZIA", "SAVONA"}
                             << "GENOVA";
    QTest::newRow("LOMBARDIA") << "LOMBARDIA"
                               << QStringList{"BERGAMO", "BRESCIA", "COMO",  "CREMONA", "LECCO", "LODI",
                                              "MANTOVA", "MILANO",  "PAVIA", "SONDRIO", "VARESE"}
                               << "MILANO";
    QTest::newRow("MARCHE") << "MARCHE" << QStringList{"ANCONA", "ASCOLI PICENO", "MACERATA", "PESARO"}
                            << "ANCONA";
    QTest::newRow("MOLISE") << "MOLISE" << QStringList{"CAMPOBASSO", "ISERNIA"} << "CAMPOBASSO";
    QTest::newRow("PIEMONTE") << "PIEMONTE" << QStringList{"ALESSANDRIA",
                                                           "ASTI",
                                                           "BIELLA",
                                                           "CUNEO",
                                                           "NOVARA",
                                                           "TORINO",
                                                           "VERBANO - CUSIO - OSSOLA",
                                                           "VERCELLI"}
                              << "TORINO";
    QTest::newRow("PUGLIA") << "PUGLIA" << QStringList{"BARI", "BRINDISI", "FOGGIA", "LECCE", "TARANTO"}
                            << "BARI";
    QTest::newRow("SARDEGNA") << "SARDEGNA" << QStringList{"CAGLIARI", "NUORO", "ORISTANO", "SASSARI"}
                              << "CAGLIARI";
    QTest::newRow("SICILIA") << "SICILIA"
                             << QStringList{"AGRIGENTO", "CALTANISSETTA", "CATANIA",  "ENNA",   "MESSINA",
                                            "PALERMO",   "RAGUSA",        "SIRACUSA", "TRAPANI"}
                             << "PALERMO";
    QTest::newRow("TOSCANA") << "TOSCANA"
                             << QStringList{"AREZZO",        "FIRENZE", "GROSSETO", "LIVORNO", "LUCCA",
                                            "MASSA CARRARA", "PISA",    "PISTOIA",  "PRATO",   "SIENA"}
                             << "FIRENZE";
    QTest::newRow("TRENTINO ALTO ADIGE")
        << "TRENTINO ALTO ADIGE" << QStringList{"BOLZANO", "TRENTO"} << "TRENTO";
    QTest::newRow("UMBRIA") << "UMBRIA" << QStringList{"PERUGIA", "TERNI"} << "PERUGIA";
    QTest::newRow("VALLE D'AOSTA") << "VALLE D'AOSTA" << QStringList{"AOSTA"} << "AOSTA";
    QTest::newRow("VENETO") << "VENETO" << QStringList{"BELLUNO", "PADOVA", "ROVIGO", "TREVISO",
                                                       "VENEZIA", "VERONA", "VICENZA"}
                            << "VENEZIA";
}

// Checks the choosers only. Most of these provinces have no rows in the fixture, so it also shows
// that an empty list raises no message.
void tst_frmComuni::regioni()
{
    QFETCH(QString, regione);
    QFETCH(QStringList, province);
    QFETCH(QString, predefinita);

    Banco banco(m_archivio);
    QVERIFY(banco.Apri(Schermata::Comuni));
    auto* scelta = banco.Controllo<QComboBox>("cmbRegione");
    auto* provincia = banco.Controllo<QComboBox>("cmbComuni");
    // From another region first, so that ABRUZZO is a change too.
    QVERIFY(Scegli(scelta, regione == u"VENETO" ? QStringLiteral("UMBRIA") : QStringLiteral("VENETO")));
    QVERIFY(Scegli(scelta, regione));
    QCOMPARE(scelta->currentText(), regione);
    QCOMPARE(Voci(provincia), province);
    QCOMPARE(provincia->currentText(), predefinita);
    QCOMPARE(banco.Controllo<QComboBox>("cmbStato")->currentText(), QStringLiteral("ITALIA"));
    QVERIFY(banco.messaggi.voci.isEmpty());
}

void tst_frmComuni::provinciaDigitata()
{
    Banco banco(m_archivio);
    Prepara(banco.record);
    QVERIFY(banco.Apri(Schermata::Comuni));
    auto* provincia = banco.Controllo<QComboBox>("cmbComuni");
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    // Typed text is not a pick, not even when it leaves the field or matches an item.
    Digita(provincia, QStringLiteral("CHIETI"), banco.Controllo<QComboBox>("cmbStato"));
    // The typed text stays in the field while the list still belongs to L'AQUILA, so from here the
    // two disagree.
    QCOMPARE(provincia->currentText(), QStringLiteral("CHIETI"));
    QCOMPARE(Righe(elenco), Leggibili(m_aquila));
    QCOMPARE(RigaScelta(elenco), 48);

    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    // The record takes the province from the field as typed, and the municipality from the
    // selected row.
    QCOMPARE(banco.record.Provincia, QStringLiteral("CHIETI"));
    QCOMPARE(banco.record.Comune, kAquila48);
    // The fixture has no such municipality in CHIETI, yet its density is found: the lookup follows
    // the listed row and not the typed province.
    QCOMPARE(banco.record.Indice, std::optional<double>(2.5));
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));
}

void tst_frmComuni::densitaTrovata_data()
{
    QTest::addColumn<QString>("regione"); // "REGION[/PROVINCE]" picked first when not empty
    QTest::addColumn<QString>("comune");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<double>("indice");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("nd");

    // Nd is proportional to the density. For the 10 m cube the usual collection area is 100 + 6 x
    // 10 x 20 + 900 x pi, about 4127 square metres; times 2,5 per square kilometre that gives
    // 0,01032. The same area gives 0,00619 with 1,5 and 0,01238 with 3.
    QTest::newRow("preselezionato")
        << "" << kAquila48 << "Per il comune SANT'ANGELO D'ABRUZZO si hanno 2,5 fulmini all'anno al km²."
        << 2.5 << "L^AQUILA"
        << "0,01032";
    // Two records named CASTEL DI PROVA: each province reads its own.
    QTest::newRow("omonimo in FIRENZE: il suo")
        << "TOSCANA"
        << "CASTEL DI PROVA"
        << "Per il comune CASTEL DI PROVA si hanno 1,5 fulmini all'anno al km²." << 1.5 << "FIRENZE"
        << "0,00619";
    // The province must be picked as well, because TOSCANA alone leads to FIRENZE.
    QTest::newRow("omonimo in PRATO: il suo")
        << "TOSCANA/PRATO"
        << "CASTEL DI PROVA"
        << "Per il comune CASTEL DI PROVA si hanno 3 fulmini all'anno al km²." << 3.0 << "PRATO"
        << "0,01238";
}

void tst_frmComuni::densitaTrovata()
{
    QFETCH(QString, regione);
    QFETCH(QString, comune);
    QFETCH(QString, messaggio);
    QFETCH(double, indice);
    QFETCH(QString, provincia);
    QFETCH(QString, nd);

    Banco banco(m_archivio);
    Prepara(banco.record);
    // A QPointer becomes null when the widget is deleted, which the last check of this test needs;
    // a plain pointer would dangle.
    QPointer<QWidget> schermo = banco.Apri(Schermata::Comuni);
    if (!regione.isEmpty()) {
        QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbRegione"), regione.section('/', 0, 0)));
    }
    if (regione.contains('/')) {
        QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbComuni"), regione.section('/', 1)));
    }
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    // The test data holds the stored name but the list shows the readable one, so convert before
    // searching. Exactly one match is expected even for CASTEL DI PROVA, since the list holds one
    // province at a time.
    const auto trovati = elenco->findItems(Leggibili({comune}).first(), Qt::MatchExactly);
    QCOMPARE(trovati.size(), 1);
    elenco->setCurrentItem(trovati.first());
    bool occupatoDuranteMessaggio = false;
    // Runs while the message is being raised, the only moment at which the wait cursor can be
    // observed; after the click the screen is already on its way out.
    banco.messaggi.allaChiamata = [&](const RegistratoreMessaggi::Voce&) {
        occupatoDuranteMessaggio = Occupato(schermo);
    };
    // Forgets the opening of step 3, so that the count below is that of the click alone.
    banco.aperture.clear();

    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);

    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(banco.messaggi.voci.first().icona, Icona::Informazione);
    QCOMPARE(banco.messaggi.voci.first().titolo, QStringLiteral("Selezione corretta"));
    QCOMPARE(banco.messaggi.voci.first().testo, messaggio);
    QVERIFY(occupatoDuranteMessaggio);
    QCOMPARE(banco.record.Indice, std::optional<double>(indice));
    QCOMPARE(banco.record.Stato, QStringLiteral("ITALIA"));
    // The record keeps the stored form with the caret, while the message above shows the
    // apostrophe.
    QCOMPARE(banco.record.Comune, comune);
    QCOMPARE(banco.record.Provincia, provincia);
    QCOMPARE(banco.record.Nd, std::optional<QString>(nd));
    QCOMPARE(banco.aperture.size(), 1);
    QCOMPARE(banco.aperture.first().schermata, Schermata::Tipo);
    // The old screen must be hidden before the next one opens, so that two steps are not on
    // display together.
    QVERIFY(!banco.aperture.first().vecchiaAncoraVisibile);
    // The check for deletion has to come after this call: the click alone is not expected to have
    // destroyed the old screen.
    Banco::Smaltisci();
    QVERIFY(!schermo);
}

void tst_frmComuni::densitaMancante_data()
{
    QTest::addColumn<QString>("comune");
    QTest::newRow("zero") << "AQ ZERO";
    QTest::newRow("testo vuoto") << "AQ VUOTO";
    QTest::newRow("nessun valore") << "AQ NULLO";
    QTest::newRow("zero scritto") << "AQ TESTO";
}

// Starts from a record that already has a density, to show that a failed lookup does not leave the
// earlier value of 9 in place for the new choice.
void tst_frmComuni::densitaMancante()
{
    QFETCH(QString, comune);

    Banco banco(m_archivio);
    // An earlier pass through step 3 stored a density of 9 for PRIMA.
    DatiValutazione prima = DatiCuboIsolato();
    prima.luogo = {QStringLiteral("ITALIA"), QStringLiteral("L^AQUILA"), QStringLiteral("PRIMA")};
    prima.indice = 9.0;
    banco.record = ValutazioneFinoAlPasso(prima, 3);
    QWidget* schermo = banco.Apri(Schermata::Comuni);
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    // The list is in stored order, so the index in m_aquila is the row: AQ NULLO gives 2.
    const int riga = int(m_aquila.indexOf(comune));
    elenco->setCurrentRow(riga);
    // Copied before the click and changed in one field. Comparing whole records then shows that
    // the density is cleared and that the earlier place, PRIMA, is left alone.
    Valutazione atteso = banco.record;
    atteso.Indice.reset();

    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);

    // Only the warning: no confirmation of an empty value first.
    QCOMPARE(banco.messaggi.voci.size(), 1);
    const auto& voce = banco.messaggi.voci.first();
    QCOMPARE(voce.icona, Icona::Esclamazione);
    QCOMPARE(voce.titolo, QStringLiteral("Dato mancante"));
    // The first line is the request and the second names the way out. Only fragments of the second
    // are fixed, so its wording can change around them.
    const QStringList righe = voce.testo.split(QLatin1Char('\n'));
    QCOMPARE(righe.size(), 2);
    QCOMPARE(righe[0], QStringLiteral("Selezionare il comune di appartenenza"));
    QVERIFY(righe[1].contains(QStringLiteral("densità")));
    QVERIFY(righe[1].contains(QStringLiteral("\"Comune non in archivio\"")));

    QVERIFY(banco.record == atteso);
    QCOMPARE(banco.procedura.Aperta(), schermo);
    QCOMPARE(RigaScelta(elenco), riga);
    QCOMPARE(banco.Controllo<QComboBox>("cmbComuni")->currentText(), QStringLiteral("L'AQUILA"));
    // The focus stays on the button that was pressed, so the refusal does not move a keyboard user
    // elsewhere.
    QCOMPARE(QApplication::focusWidget(), banco.Controllo<QWidget>("cmdAvanti"));
    QCOMPARE(schermo->cursor().shape(), Qt::ArrowCursor);
}

void tst_frmComuni::nessunaSelezione()
{
    Banco banco(m_archivio);
    Prepara(banco.record);
    QWidget* schermo = banco.Apri(Schermata::Comuni);
    // PESCARA has rows but no preselection, so going forward without touching the list really has
    // no municipality.
    QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbComuni"), QStringLiteral("PESCARA")));
    QCOMPARE(RigaScelta(banco.Controllo<QListWidget>("LstComuni")), -1);
    const Valutazione prima = banco.record;

    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);

    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(banco.messaggi.voci.first().icona, Icona::Esclamazione);
    QCOMPARE(banco.messaggi.voci.first().titolo, QStringLiteral("Dato mancante"));
    QCOMPARE(banco.messaggi.voci.first().testo,
             QStringLiteral("Selezionare il comune di appartenenza nell'elenco dei comuni"));
    // With no row selected no lookup takes place and the record is unchanged.
    QVERIFY(banco.record == prima);
    QCOMPARE(banco.procedura.Aperta(), schermo);
}

void tst_frmComuni::archivioGuasto_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("frammento"); // part of the message

    QTest::newRow("file mancante") << "mancante"
                                   << "non trovato";
    QTest::newRow("non un archivio") << "testo"
                                     << "non è un archivio dei comuni valido";
    QTest::newRow("bloccato") << "bloccato"
                              << "in uso da un altro programma";
}

void tst_frmComuni::archivioGuasto()
{
    QFETCH(QString, caso);
    QFETCH(QString, frammento);

    // For the missing case this path is deliberately not created. The file name includes the case,
    // so the rows do not meet each other's files.
    QString percorso = m_cartella.filePath(QStringLiteral("guasto-") + caso + QStringLiteral(".flg"));
    const QString blocco = QStringLiteral("blocco-") + caso;
    if (caso == QLatin1String("testo")) {
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Plain text in place of an SQLite file: it exists and can be read, but cannot be used as
        // a database.
        file.write("STATO;REGIONE;PROV;CITTA;INDICE\nITALIA;ABRUZZO;L^AQUILA;X;1\n");
    } else if (caso == QLatin1String("bloccato")) {
        percorso = m_cartella.filePath(QStringLiteral("bloccato.flg"));
        QCOMPARE(CreaArchivioDiProva(percorso, {{"ITALIA", "ABRUZZO", "L^AQUILA", "X", 1.0}}), QString());
        // A second, named connection to the same file. It stays registered after the local handles
        // go out of scope, so the lock taken below lasts until the end of the test.
        QSqlDatabase altro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), blocco);
        altro.setDatabaseName(percorso);
        QVERIFY(altro.open());
        QSqlQuery q(altro);
        // An exclusive transaction keeps the screen's own connection from reading the file, which
        // is what a program holding the archive would do.
        QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }

    {
        // The block ends the life of Banco before the file check and the release of the lock
        // below.
        Banco banco(percorso);
        bool visibileAlMessaggio = false;
        // Set before Apri, because the failure message may come as soon as the screen is shown.
        banco.messaggi.allaChiamata = [&](const RegistratoreMessaggi::Voce&) {
            visibileAlMessaggio = banco.procedura.Aperta() && banco.procedura.Aperta()->isVisible();
        };
        QWidget* schermo = banco.Apri(Schermata::Comuni);
        QVERIFY(schermo);
        // The screen opens; the failure is reported once it is on display.
        QTRY_COMPARE(banco.messaggi.voci.size(), 1);
        QVERIFY(visibileAlMessaggio);
        QCOMPARE(banco.messaggi.voci.first().icona, Icona::Stop);
        QCOMPARE(banco.messaggi.voci.first().titolo, QStringLiteral("Errore"));
        QVERIFY2(banco.messaggi.voci.first().testo.contains(frammento),
                 qPrintable(banco.messaggi.voci.first().testo));
        QVERIFY(banco.messaggi.voci.first().testo.contains(QStringLiteral("\"Comune non in archivio\"")));
        auto* elenco = banco.Controllo<QListWidget>("LstComuni");
        QCOMPARE(elenco->count(), 0);
        QCOMPARE(schermo->cursor().shape(), Qt::ArrowCursor);

        // Choosers still work, quietly, and forward asks for a municipality.
        QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbRegione"), QStringLiteral("TOSCANA")));
        // The choosers do not need the archive: the default province still follows the region.
        QCOMPARE(banco.Controllo<QComboBox>("cmbComuni")->currentText(), QStringLiteral("FIRENZE"));
        // Gives a late second message time to arrive; without the wait the count could pass too
        // early.
        QTest::qWait(20);
        QCOMPARE(banco.messaggi.voci.size(), 1);
        QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
        QCOMPARE(banco.messaggi.voci.size(), 2);
        QCOMPARE(banco.messaggi.voci.last().titolo, QStringLiteral("Dato mancante"));
        QCOMPARE(banco.procedura.Aperta(), schermo);

        // The way out through the custom location stays open.
        QTest::mouseClick(banco.Controllo<QPushButton>("cmdOption"), Qt::LeftButton);
        QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Comuni2));
    }
    if (caso == QLatin1String("mancante")) {
        // SQLite can create a missing file when it opens one. Reading a missing archive must not
        // leave an empty one behind.
        QVERIFY(!QFile::exists(percorso));
    }
    if (caso == QLatin1String("bloccato")) {
        // The transaction ends first, then the connection closes, and only then is its name
        // removed; Qt warns when a connection is removed while still in use.
        QSqlDatabase::database(blocco).rollback();
        QSqlDatabase::database(blocco).close();
        QSqlDatabase::removeDatabase(blocco);
    }
}

void tst_frmComuni::uscite_data()
{
    QTest::addColumn<QString>("bottone");
    QTest::addColumn<int>("verso");
    QTest::newRow("indietro") << "cmdIndietro" << int(Schermata::Posiz);
    QTest::newRow("non in archivio") << "cmdOption" << int(Schermata::Comuni2);
}

// Both ways out that skip the lookup must leave the record as it was, even after a region was
// picked.
void tst_frmComuni::uscite()
{
    QFETCH(QString, bottone);
    QFETCH(int, verso);

    Banco banco(m_archivio);
    Prepara(banco.record);
    QPointer<QWidget> schermo = banco.Apri(Schermata::Comuni);
    QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbRegione"), QStringLiteral("TOSCANA")));
    const Valutazione prima = banco.record;
    banco.aperture.clear();
    QTest::mouseClick(banco.Controllo<QPushButton>(bottone.toLatin1().constData()), Qt::LeftButton);
    QVERIFY(banco.record == prima);
    QVERIFY(banco.messaggi.voci.isEmpty());
    QCOMPARE(banco.aperture.size(), 1);
    QCOMPARE(int(banco.aperture.first().schermata), verso);
    // Same rule as on the way forward: the old screen is hidden before the new one opens.
    QVERIFY(!banco.aperture.first().vecchiaAncoraVisibile);
    Banco::Smaltisci();
    QVERIFY(!schermo);

    // Coming back starts again from the designed contents.
    if (verso == int(Schermata::Comuni2)) {
        // The TOSCANA picked earlier must not survive the round trip; the screen comes back with
        // its opening choice.
        QTest::mouseClick(banco.Controllo<QPushButton>("cmdIndietro"), Qt::LeftButton);
        Banco::Smaltisci();
        QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Comuni));
        QCOMPARE(banco.Controllo<QComboBox>("cmbRegione")->currentText(), QStringLiteral("ABRUZZO"));
        QCOMPARE(banco.Controllo<QComboBox>("cmbComuni")->currentText(), QStringLiteral("L'AQUILA"));
        QCOMPARE(RigaScelta(banco.Controllo<QListWidget>("LstComuni")), 48);
    }
}

void tst_frmComuni::importaDaFile_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("icona");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("conferma"); // after Avanti on the preselected row; empty: no import

    // The file uses the apostrophe and a decimal comma, and must still match the row stored with a
    // caret. The expected report counts it as a replacement, although the user folder starts
    // empty.
    QTest::newRow("importata") << QByteArray("PROV;CITTA;INDICE\nL'AQUILA;SANT'ANGELO D'ABRUZZO;3,5\n")
                               << int(Icona::Informazione) << "Densità importate"
                               << "Memorizzate 1 densità (1 sostituite) nell'archivio dell'utente"
                               << "Per il comune SANT'ANGELO D'ABRUZZO si hanno 3,5 fulmini all'anno al km².";
    QTest::newRow("riga rifiutata")
        << QByteArray("PROV;CITTA;INDICE\nL'AQUILA;SANT'ANGELO D'ABRUZZO;0\n") << int(Icona::Esclamazione)
        << "Densità non importate"
        << "Il file contiene righe non valide; nessuna densità è stata importata.\nriga 2"
        << "Per il comune SANT'ANGELO D'ABRUZZO si hanno 2,5 fulmini all'anno al km².";
}

// "Importa densità da file…" in the NOTA BENE frame: the import's rules,
// its report in a message, and step 3 reading from the user's archive.
void tst_frmComuni::importaDaFile()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, icona);
    QFETCH(QString, titolo);
    QFETCH(QString, inizio);
    QFETCH(QString, conferma);

    QTemporaryDir casa;
    // Each row's own user folder (APPDATA on Windows): no densities of another row.
    const QByteArray prima = qgetenv(VariabileDatiUtente());
    // Must be set before the screen looks for user data.
    qputenv(VariabileDatiUtente(), QFile::encodeName(casa.path()));
    // Restores the variable even when a failed check returns early. Locals are destroyed in
    // reverse order, so Banco goes first, then the variable is restored, and the folder is removed
    // last.
    const auto ripristina = qScopeGuard([&prima] { qputenv(VariabileDatiUtente(), prima); });
    const QString file = casa.filePath(QStringLiteral("densita.csv"));
    {
        // The inner block closes the file, so its contents are on disk before the import reads
        // them.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(csv);
    }

    Banco banco(m_archivio);
    Prepara(banco.record);
    QVERIFY(banco.Apri(Schermata::Comuni));
    auto* bottone = banco.Controllo<QPushButton>("cmdImportaDensita");
    QVERIFY(bottone);
    QCOMPARE(bottone->toolTip(), QStringLiteral("Importa densità da file…"));
    QVERIFY(banco.Controllo<QWidget>("Frame1")->isAncestorOf(bottone));
    // Tells the message recorder which file the import is to get, so it has to be set before the
    // click.
    banco.messaggi.fileDensita = file;
    QTest::mouseClick(bottone, Qt::LeftButton);
    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(int(banco.messaggi.voci[0].icona), icona);
    QCOMPARE(banco.messaggi.voci[0].titolo, titolo);
    // Only the beginning is fixed, because the report may go on with details after it.
    QVERIFY2(banco.messaggi.voci[0].testo.startsWith(inizio), qPrintable(banco.messaggi.voci[0].testo));
    // The choices stay, the preselected row too.
    QCOMPARE(banco.Controllo<QComboBox>("cmbComuni")->currentText(), QStringLiteral("L'AQUILA"));
    QCOMPARE(RigaScelta(banco.Controllo<QListWidget>("LstComuni")), 48);

    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.messaggi.voci.size(), 2);
    // The confirmation shows which density step 3 really uses after the import: 3,5 when it was
    // accepted, 2,5 when it was refused.
    QCOMPARE(banco.messaggi.voci[1].testo, conferma);
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));
}

void tst_frmComuni::portaIlComune_data()
{
    QTest::addColumn<QString>("regione"); // picked first; empty keeps the opening choice
    QTest::addColumn<bool>("nessunaRiga");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("comune");

    QTest::newRow("il preselezionato") << "" << false << "L'AQUILA"
                                       << "SANT'ANGELO D'ABRUZZO";
    // FI 14 is the row that picking TOSCANA preselects, so no row has to be chosen by hand.
    QTest::newRow("altra provincia") << "TOSCANA" << false << "FIRENZE"
                                     << "FI 14";
    // The province is expected to be empty as well, although its chooser still shows L'AQUILA:
    // without a municipality neither is carried over.
    QTest::newRow("nessuna riga scelta") << "" << true << ""
                                         << "";
}

// "Comune non in archivio" opened from a selected municipality carries its
// state, province and name, as the screen shows them, and nothing is stored;
// without a selection the custom screen opens as designed.
void tst_frmComuni::portaIlComune()
{
    QFETCH(QString, regione);
    QFETCH(bool, nessunaRiga);
    QFETCH(QString, provincia);
    QFETCH(QString, comune);

    Banco banco(m_archivio);
    Prepara(banco.record);
    QVERIFY(banco.Apri(Schermata::Comuni));
    if (!regione.isEmpty()) {
        QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbRegione"), regione));
    }
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    if (nessunaRiga) {
        // Removes the selection but leaves the current row, so a screen that looked at the current
        // row would wrongly carry the municipality.
        elenco->clearSelection();
    }
    const Valutazione prima = banco.record;
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdOption"), Qt::LeftButton);
    Banco::Smaltisci();
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Comuni2));
    QVERIFY(banco.record == prima);
    QCOMPARE(banco.Controllo<QLineEdit>("txtStatoPers")->text(), QStringLiteral("ITALIA"));
    QCOMPARE(banco.Controllo<QLineEdit>("txtProvinciaPers")->text(), provincia);
    QCOMPARE(banco.Controllo<QLineEdit>("txtComunePers")->text(), comune);
    // Expected in all three cases. FI 14 has density 1.5 in the fixture, so this is the custom
    // screen's own starting value and not one carried over.
    QCOMPARE(banco.Controllo<QComboBox>("txtIndicePers")->currentText(), QStringLiteral("2,5"));

    // Only once: back and forth again opens the custom screen as designed.
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdIndietro"), Qt::LeftButton);
    Banco::Smaltisci();
    // The reopened screen preselects row 48 again. Without clearing it the next click would carry
    // that municipality, and the check for empty fields would prove nothing.
    banco.Controllo<QListWidget>("LstComuni")->clearSelection();
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdOption"), Qt::LeftButton);
    Banco::Smaltisci();
    QCOMPARE(banco.Controllo<QLineEdit>("txtProvinciaPers")->text(), QString());
    QCOMPARE(banco.Controllo<QLineEdit>("txtComunePers")->text(), QString());
}

void tst_frmComuni::fonteDellaDensita_data()
{
    QTest::addColumn<bool>("dellUtente");
    QTest::newRow("archivio del programma") << false;
    QTest::newRow("archivio dell'utente") << true;
}

// The record says whether the density came from the user's own archive.
void tst_frmComuni::fonteDellaDensita()
{
    QFETCH(bool, dellUtente);
    QTemporaryDir dati;
    QVERIFY(dati.isValid());
    const QByteArray prima = qgetenv(VariabileDatiUtente());
    // Set in both cases, so that densities on the machine running the test cannot change the
    // result when the program's archive is expected.
    qputenv(VariabileDatiUtente(), dati.path().toUtf8());
    const auto ripristina = qScopeGuard([&prima] { qputenv(VariabileDatiUtente(), prima); });
    if (dellUtente) {
        // The user's value for the preselected row, over the list's 2,5
        // (written by hand: the apostrophe is matched as the stored caret).
        QVERIFY(QDir().mkpath(dati.filePath("folgo10")));
        // The place under the user folder where the program looks for the user's own densities;
        // the folder has to exist before the file can be created.
        QFile f(dati.filePath("folgo10/DensitaUtente.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("PROV;CITTA;INDICE\nL'AQUILA;SANT'ANGELO D'ABRUZZO;6\n") > 0);
    }

    Banco banco(m_archivio);
    Prepara(banco.record);
    QVERIFY(banco.Apri(Schermata::Comuni));
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));
    // The user's 6 wins over the archive's 2,5 when both have the municipality.
    QCOMPARE(banco.record.Indice, std::optional<double>(dellUtente ? 6.0 : 2.5));
    QCOMPARE(banco.record.Fonte,
             std::optional<FonteIndice>(dellUtente ? FonteIndice::ArchivioUtente : FonteIndice::Archivio));
}

// Comuni.flg replaced while the screen holds it: the next pick reads the new
// file; a broken one gives an Italian message once, and a mended one works again.
void tst_frmComuni::sostituitoMentreAperto()
{
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    const QString percorso = qui.filePath("Comuni.flg");
    // A copy, because this test overwrites the file and the shared archive must stay intact.
    QVERIFY(QFile::copy(m_archivio, percorso));
    // The copy takes the permissions of its source; make sure that it can be rewritten.
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
    const QString nuovo = qui.filePath("nuovo.flg");
    QList<RigaProva> righe;
    for (int i = 0; i < 60; ++i) {
        righe.append({"ITALIA", "ABRUZZO", "L^AQUILA", QStringLiteral("NUOVO %1").arg(i), 4.0});
    }
    // Comes after the sixty others, at position 60, and is named like the province. The new file
    // is thus told apart by its 61 rows, and its preselection has to come from the name and not
    // from position 48.
    righe.append({"ITALIA", "ABRUZZO", "L^AQUILA", QStringLiteral("L^AQUILA"), 3.5});
    QCOMPARE(CreaArchivioDiProva(nuovo, righe), QString());
    QFile f(nuovo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray datiNuovi = f.readAll();
    // Truncates and rewrites the existing file without replacing it by another, so the screen
    // keeps facing the same path. True only if the file opened and all the bytes were accepted;
    // the file is closed on return.
    const auto riscrivi = [&percorso](const QByteArray& dati) {
        QFile bersaglio(percorso); // the same file, rewritten in place
        return bersaglio.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               bersaglio.write(dati) == dati.size();
    };

    Banco banco(percorso);
    Prepara(banco.record);
    QVERIFY(banco.Apri(Schermata::Comuni));
    auto* provincia = banco.Controllo<QComboBox>("cmbComuni");
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    QCOMPARE(Righe(elenco), Leggibili(m_aquila));

    QVERIFY(riscrivi(datiNuovi));
    // L'AQUILA is already the current item: picking it again must still read the archive anew.
    QVERIFY(Scegli(provincia, QStringLiteral("L'AQUILA")));
    // value(0) gives a default entry when the list is empty, which is the expected case here;
    // first() needs an entry to exist.
    QVERIFY2(banco.messaggi.voci.isEmpty(), qPrintable(banco.messaggi.voci.value(0).testo));
    QCOMPARE(elenco->count(), 61);
    QCOMPARE(elenco->item(0)->text(), QStringLiteral("NUOVO 0"));
    QCOMPARE(elenco->currentItem()->text(), QStringLiteral("L'AQUILA"));

    // 64 KiB of one repeated byte: a file of plausible size with no SQLite header.
    QVERIFY(riscrivi(QByteArray(64 * 1024, '\x5a')));
    QVERIFY(Scegli(provincia, QStringLiteral("L'AQUILA")));
    QCOMPARE(banco.messaggi.voci.size(), 1);
    const auto& voce = banco.messaggi.voci.first();
    QCOMPARE(voce.icona, Icona::Stop);
    QVERIFY2(voce.testo.contains(QStringLiteral("non è un archivio dei comuni valido")),
             qPrintable(voce.testo));
    // The database driver's own English text must not reach the user.
    QVERIFY2(!voce.testo.contains(QStringLiteral("malformed")) &&
                 !voce.testo.contains(QStringLiteral("database")),
             qPrintable(voce.testo));
    // The rows read before the damage must not stay on display as if they were still valid.
    QCOMPARE(elenco->count(), 0);
    // Still broken, still the same file: no repeated message.
    QVERIFY(Scegli(provincia, QStringLiteral("CHIETI")));
    QCOMPARE(banco.messaggi.voci.size(), 1);

    // Writes the good contents back while the screen is open. The next pick must recover without
    // reopening the screen and without a further message.
    QVERIFY(riscrivi(datiNuovi));
    QVERIFY(Scegli(provincia, QStringLiteral("L'AQUILA")));
    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(elenco->count(), 61);
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.messaggi.voci.last().testo,
             QStringLiteral("Per il comune L'AQUILA si hanno 3,5 fulmini all'anno al km²."));
    // The record keeps the stored form.
    QCOMPARE(banco.record.Comune, QStringLiteral("L^AQUILA"));
    QCOMPARE(banco.record.Provincia, QStringLiteral("L^AQUILA"));
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));
}

// A name stored in bytes that are not UTF-8 reads its own record's density.
void tst_frmComuni::nomeNonUtf8()
{
    QTemporaryDir qui;
    QVERIFY(qui.isValid());
    const QString percorso = qui.filePath("Comuni.flg");
    QCOMPARE(CreaArchivioDiProva(percorso, {{"ITALIA", "ABRUZZO", "CHIETI", "CH 00", 1.0}}), QString());
    // The cast puts the bytes into a text column unchanged. The last one, E8, would need further
    // bytes after it in UTF-8, so the name does not survive a conversion to QString and back, and
    // a lookup by the shown text would not find it.
    QCOMPARE(EseguiSql(percorso, {"INSERT INTO Comuni VALUES ('ITALIA', 'ABRUZZO', 'CHIETI', "
                                  "CAST(X'4F525441E8' AS TEXT), 2.5)"}),
             QString());
    Banco banco(percorso);
    Prepara(banco.record);
    QVERIFY(banco.Apri(Schermata::Comuni));
    QVERIFY(Scegli(banco.Controllo<QComboBox>("cmbComuni"), QStringLiteral("CHIETI")));
    auto* elenco = banco.Controllo<QListWidget>("LstComuni");
    QCOMPARE(elenco->count(), 2);
    // Chosen by position, since the shown form of the name depends on how the bytes were
    // converted. The inserted row comes second.
    elenco->setCurrentRow(1);
    QTest::mouseClick(banco.Controllo<QPushButton>("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(banco.messaggi.voci.size(), 1);
    QCOMPARE(banco.messaggi.voci.first().titolo, QStringLiteral("Selezione corretta"));
    // The other CHIETI row has 1.0, so 2.5 proves that the record read is the one selected.
    QCOMPARE(banco.record.Indice, std::optional<double>(2.5));
    QCOMPARE(banco.procedura.Corrente(), std::optional<Schermata>(Schermata::Tipo));
}

QTEST_MAIN(tst_frmComuni)
#include "tst_frmComuni.moc"
