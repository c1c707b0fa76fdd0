#include "tests/kit/Banco.h"
#include "tests/kit/OgniSchermata.h"
#include "tests/kit/Valutazioni.h"
#include "ui/Avvio.h"

#include <QAccessible>
#include <QLabel>

// What a screen reader gets: every screen walked through QAccessible, as the
// AT-SPI bridge walks it. Fields are named by their labels, choosers by their
// label and not by their value, pictures are described, and the results are
// read in the order they are shown.
class tst_Accessibilita final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nessunControlloSenzaNome_data();
    void nessunControlloSenzaNome();
    void nomi_data();
    void nomi();
    void figure_data();
    void figure();
    void risultatiInOrdine();
};

namespace {

bool Interattivo(QAccessible::Role ruolo)
{
    switch (ruolo) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

// Depth-first, in the order a screen reader reads them.
void Visita(QAccessibleInterface* nodo, QList<QAccessibleInterface*>& visti)
{
    if (!nodo || nodo->state().invisible) {
        return;
    }
    visti.append(nodo);
    // A chooser's list and text field are parts of it, named by it.
    if (nodo->role() == QAccessible::ComboBox) {
        return;
    }
    for (int i = 0; i < nodo->childCount(); ++i) {
        Visita(nodo->child(i), visti);
    }
}

QList<QAccessibleInterface*> Albero(QWidget* schermo)
{
    QList<QAccessibleInterface*> visti;
    Visita(QAccessible::queryAccessibleInterface(schermo), visti);
    return visti;
}

QString Descrivi(const QAccessibleInterface* nodo)
{
    return QStringLiteral("%1 (ruolo %2)")
        .arg(nodo->object() ? nodo->object()->objectName() : QStringLiteral("?"))
        .arg(int(nodo->role()));
}

QAccessibleInterface* Di(QWidget* controllo)
{
    return QAccessible::queryAccessibleInterface(controllo);
}

} // namespace

void tst_Accessibilita::initTestCase()
{
    PreparaApplicazione(*qApp);
    QVERIFY(QFile::exists(QStringLiteral(FOLGO_COMUNI_DB)));
}

void tst_Accessibilita::nessunControlloSenzaNome_data()
{
    RighePerOgniSchermata();
}

void tst_Accessibilita::nessunControlloSenzaNome()
{
    QFETCH(Schermata, schermata);

    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    banco.record = ValutazioneTipica();
    QWidget* schermo = banco.Apri(schermata);
    QVERIFY(schermo);

    int interattivi = 0;
    for (QAccessibleInterface* nodo : Albero(schermo)) {
        if (!Interattivo(nodo->role())) {
            continue;
        }
        ++interattivi;
        const QString nome = nodo->text(QAccessible::Name).trimmed();
        QVERIFY2(!nome.isEmpty(), qPrintable(Descrivi(nodo) + QStringLiteral(" has no name")));
        if (nodo->role() == QAccessible::ComboBox) {
            QVERIFY2(nome != nodo->text(QAccessible::Value).trimmed(),
                     qPrintable(Descrivi(nodo) + QStringLiteral(" is named by its value ") + nome));
        }
    }
    // Every widget that takes the focus was met on the walk.
    int focalizzabili = 0;
    for (const QWidget* w : schermo->findChildren<QWidget*>()) {
        if (w->isVisibleTo(schermo) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            ++focalizzabili;
        }
    }
    QVERIFY(interattivi >= focalizzabili);
    QVERIFY(focalizzabili > 0);
}

void tst_Accessibilita::nomi_data()
{
    QTest::addColumn<Schermata>("schermata");
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("nome");

    QTest::newRow("altezza") << Schermata::Dimensioni << "txtAlt"
                             << "H: Altezza [m]";
    QTest::newRow("lunghezza") << Schermata::Dimensioni << "txtLun"
                               << "L: Lunghezza [m]";
    QTest::newRow("larghezza") << Schermata::Dimensioni << "txtLar"
                               << "W: Larghezza [m]";
    QTest::newRow("stato") << Schermata::Comuni << "cmbStato"
                           << "Stato";
    QTest::newRow("regione") << Schermata::Comuni << "cmbRegione"
                             << "Regione";
    QTest::newRow("provincia") << Schermata::Comuni << "cmbComuni"
                               << "Provincia";
    QTest::newRow("comuni") << Schermata::Comuni << "LstComuni"
                            << "Comuni";
    QTest::newRow("stato personalizzato") << Schermata::Comuni2 << "txtStatoPers"
                                          << "Stato";
    QTest::newRow("provincia personalizzata") << Schermata::Comuni2 << "txtProvinciaPers"
                                              << "Provincia";
    QTest::newRow("comune personalizzato") << Schermata::Comuni2 << "txtComunePers"
                                           << "Comune";
    QTest::newRow("densità") << Schermata::Comuni2 << "txtIndicePers"
                             << "Densità di fulmini a terra per anno e per km²";
    QTest::newRow("rischio") << Schermata::Tipo << "cmbRischioInc"
                             << "Rischio di Incendio";
    QTest::newRow("tipo") << Schermata::Tipo << "cmbTipo"
                          << "Tipologie strutture ordinarie tipiche selezionabili";
    QTest::newRow("cliente") << Schermata::Stampa << "txtIndirizzo"
                             << "Immettere i dati del Cliente (facoltativo), massimo 70 caratteri";
    QTest::newRow("tecnico") << Schermata::Stampa << "txtTecnico"
                             << "Immettere i dati del Tecnico (facoltativo), massimo 70 caratteri";
    QTest::newRow("avanti") << Schermata::Tipo << "cmdAvanti"
                            << "Avanti";
    QTest::newRow("uscita") << Schermata::Risultato << "cmdAvanti"
                            << "Uscita dal programma";
}

void tst_Accessibilita::nomi()
{
    QFETCH(Schermata, schermata);
    QFETCH(QString, controllo);
    QFETCH(QString, nome);

    Banco banco(QStringLiteral(FOLGO_COMUNI_DB));
    banco.record = ValutazioneTipica();
    QVERIFY(banco.Apri(schermata));
    auto* w = banco.Controllo<QWidget>(controllo.toLatin1().constData());
    QVERIFY(w);
    QAccessibleInterface* nodo = Di(w);
    QVERIFY(nodo);
    QCOMPARE(nodo->text(QAccessible::Name), nome);
    // A chooser's value is its text, and changes with it.
    if (auto* scelta = qobject_cast<QComboBox*>(w)) {
        QCOMPARE(nodo->role(), QAccessible::ComboBox);
        QCOMPARE(nodo->text(QAccessible::Value), scelta->currentText());
        RigaDi(scelta)->setText(QStringLiteral("testo scritto"));
        QCOMPARE(nodo->text(QAccessible::Value), QStringLiteral("testo scritto"));
        QCOMPARE(nodo->text(QAccessible::Name), nome);
        QCOMPARE(nodo->childCount(), 2);
        QCOMPARE(nodo->child(1)->object(), RigaDi(scelta));
        QCOMPARE(nodo->indexOfChild(nodo->child(1)), 1);
        QVERIFY(nodo->actionInterface());
        QVERIFY(
            nodo->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
}

void tst_Accessibilita::figure_data()
{
    QTest::addColumn<Schermata>("schermata");
    QTest::addColumn<QString>("parola"); // a word the description must hold

    QTest::newRow("disegno del passo 1") << Schermata::Dimensioni << "colmo";
    QTest::newRow("fotografia dell'introduzione") << Schermata::Copy << "Fulmini";
}

void tst_Accessibilita::figure()
{
    QFETCH(Schermata, schermata);
    QFETCH(QString, parola);

    Banco banco;
    QVERIFY(banco.Apri(schermata));
    auto* figura = banco.Controllo<QLabel>("Picture1");
    QVERIFY(figura && !figura->pixmap().isNull());
    QAccessibleInterface* nodo = Di(figura);
    QCOMPARE(nodo->role(), QAccessible::Graphic);
    QVERIFY(!nodo->text(QAccessible::Name).isEmpty());
    QVERIFY2(nodo->text(QAccessible::Description).contains(parola),
             qPrintable(nodo->text(QAccessible::Description)));
}

void tst_Accessibilita::risultatiInOrdine()
{
    Banco banco;
    banco.record = ValutazioneTipica();
    QWidget* schermo = banco.Apri(Schermata::Risultato);
    QVERIFY(schermo);

    // What a reader reads, in its order.
    QStringList letti;
    for (QAccessibleInterface* nodo : Albero(schermo)) {
        if (nodo->role() == QAccessible::StaticText) {
            letti << nodo->text(QAccessible::Name);
        }
    }
    // What the screen shows, top to bottom and left to right.
    QList<QLabel*> etichette = schermo->findChildren<QLabel*>();
    std::sort(etichette.begin(), etichette.end(), [schermo](const QLabel* a, const QLabel* b) {
        const QPoint pa = a->mapTo(schermo, QPoint());
        const QPoint pb = b->mapTo(schermo, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList mostrati;
    for (const QLabel* etichetta : etichette) {
        if (etichetta->isVisibleTo(schermo)) {
            mostrati << etichetta->text();
        }
    }
    QCOMPARE(letti, mostrati);
    QCOMPARE(mostrati.size(), 14);
    QVERIFY(mostrati.at(5).startsWith(QStringLiteral("e) Posta nel comune di SULMONA")));
    QVERIFY(mostrati.last().startsWith(QStringLiteral("Non occorre protezione")));
}

QTEST_MAIN(tst_Accessibilita)
#include "tst_Accessibilita.moc"
