#include "report/ModelloStampa.h"
#include "report/ServizioStampa.h"
#include "tests/kit/LetturaPdf.h"
#include "tests/kit/Valutazioni.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

namespace {

// Words read back as lines: the words whose tops agree, left to right.
struct Linea
{
    double cima;
    double sinistra;
    double destra;
    QString testo;
};
QList<Linea> Linee(const QList<ParolaPdf>& parole)
{
    QList<ParolaPdf> ordinate = parole;
    std::sort(ordinate.begin(), ordinate.end(), [](const ParolaPdf& a, const ParolaPdf& b) {
        return qAbs(a.y0 - b.y0) > 0.5 ? a.y0 < b.y0 : a.x0 < b.x0;
    });
    QList<Linea> linee;
    for (const ParolaPdf& p : ordinate) {
        if (linee.isEmpty() || qAbs(linee.last().cima - p.y0) > 0.5) {
            linee.append({p.y0, p.x0, p.x1, p.testo});
        } else {
            linee.last().testo += u' ' + p.testo;
            linee.last().destra = p.x1;
        }
    }
    return linee;
}

} // namespace

// The page as it lands on paper: each text printed to a PDF and read back
// with its box, checked against its column and its row.
class TestResaPdf final : public QObject
{
    Q_OBJECT

    static constexpr double kMargine = 18.0; // points, as PreparaPdf sets them
    static constexpr double kPuntiPerCm = 72.0 / 2.54;

    struct Metrica
    {
        double larghezza; // average character width, points
        double riga;      // one line, points
    };

    QTemporaryDir m_cartella;

    static Metrica Misura(const CarattereStampa& c)
    {
        // The PDF writer the page is drawn with, at its resolution.
        QPdfWriter p(QStringLiteral("/dev/null"));
        p.setResolution(1200);
        const QFontMetricsF m(CarattereQt(c), &p);
        const double pt = 72.0 / p.logicalDpiY();
        return {m.averageCharWidth() * pt, m.lineSpacing() * pt};
    }

    QString Stampa(const Valutazione& v, const QString& nome)
    {
        const QString percorso = m_cartella.filePath(nome + QStringLiteral(".pdf"));
        StampaDiSistema servizio;
        if (!servizio.SalvaPdf(ComponiPagina(v, QStringLiteral("03/04/25")), percorso)) {
            return QString();
        }
        return percorso;
    }

private slots:
    void initTestCase() { QVERIFY(m_cartella.isValid()); }

    void caratteri()
    {
        // Fixed pitch is what makes the columns character cells.
        const QFontInfo courier(CarattereQt({QStringLiteral("Courier New"), 10, false, false}));
        QVERIFY2(courier.fixedPitch(), qPrintable(courier.family()));
        const Metrica m = Misura({QStringLiteral("Courier New"), 10, false, false});
        QVERIFY2(m.larghezza > 5.9 && m.larghezza < 6.1, qPrintable(QString::number(m.larghezza)));
        QVERIFY2(m.riga > 10.5 && m.riga < 12.5, qPrintable(QString::number(m.riga)));
        qInfo("\"Courier New\" resolves to %s, \"Comic Sans MS\" to %s", qPrintable(courier.family()),
              qPrintable(QFontInfo(CarattereQt({QStringLiteral("Comic Sans MS"), 14, true, true})).family()));
    }

    void posizioni_data()
    {
        QTest::addColumn<Valutazione>("v");

        QTest::newRow("tipica") << ValutazioneTipica();

        Valutazione esente = ValutazioneEsente();
        esente.Cliente = QStringLiteral("ABCDEFGHIJ").repeated(7);
        QTest::newRow("esente, cliente di 70, sulla cima") << esente;

        Valutazione avviso = ValutazioneTipica();
        avviso.Cliente.clear();
        avviso.Tecnico.clear();
        avviso.Nd = avviso.Na;
        avviso.CoeffPosizione.reset();
        QTest::newRow("avviso, testi vuoti, senza posizione") << avviso;
    }

    void posizioni()
    {
        QFETCH(Valutazione, v);
        const QString pdf = Stampa(v, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(PagineDelPdf(pdf), 1);
        QString errore;
        const QList<ParolaPdf> parole = ParoleDelPdf(pdf, &errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));

        const PaginaReport pagina = ComponiPagina(v, QStringLiteral("03/04/25"));
        const Metrica courier = Misura({QStringLiteral("Courier New"), 10, false, false});
        double cima = 0;
        int controllati = 0;
        for (const RigaStampa& r : pagina.righe) {
            const Metrica m = Misura(r.carattere);
            // Row 1 starts on an empty line; row 12 continues row 11; every
            // other row moves down one line from its set position.
            if (r.verticaleCm) {
                cima = kMargine + *r.verticaleCm * kPuntiPerCm + (r.numero == 1 ? 0.0 : courier.riga);
            }
            int colonna = 1;
            bool dopoUnTesto = false;
            for (const VoceStampa& voce : r.voci) {
                if (voce.EUnaColonna()) {
                    colonna = voce.colonna;
                    dopoUnTesto = false;
                    continue;
                }
                // Only a text right after a column stop begins at the column.
                if (std::exchange(dopoUnTesto, true)) {
                    continue;
                }
                const QString prima = voce.testo.section(u' ', 0, 0, QString::SectionSkipEmpty);
                if (prima.isEmpty()) {
                    continue;
                }
                const double x = kMargine + (colonna - 1) * m.larghezza;
                const ParolaPdf* trovata = nullptr;
                for (const ParolaPdf& p : parole) {
                    if (p.testo == prima && qAbs(p.x0 - x) < 0.3 && qAbs(p.y0 - cima) < 0.3) {
                        trovata = &p;
                    }
                }
                QVERIFY2(trovata,
                         qPrintable(QStringLiteral("row %1: \"%2\" not at column %3 (x %4 pt), top %5 pt")
                                        .arg(r.numero)
                                        .arg(prima)
                                        .arg(colonna)
                                        .arg(x)
                                        .arg(cima)));
                ++controllati;
            }
        }
        QVERIFY(controllati >= 25);

        // A 70-character client runs whole from column 14 to column 83.
        if (v.Cliente.size() == 70) {
            auto fine = std::find_if(parole.begin(), parole.end(),
                                     [&](const ParolaPdf& p) { return p.testo == v.Cliente; });
            QVERIFY(fine != parole.end());
            QCOMPARE_LT(qAbs(fine->x1 - (kMargine + 83 * courier.larghezza)), 0.3);
        }
    }

    void caratteriNelPdf()
    {
        const QString pdf = Stampa(ValutazioneTipica(), QStringLiteral("caratteri"));
        QVERIFY(!pdf.isEmpty());
        const QString elenco = EseguiPoppler(QStringLiteral("pdffonts"), {pdf});
        // The embedded fonts are the ones the names resolve to, in the styles of the rows.
        const QString mono =
            QFontInfo(CarattereQt({QStringLiteral("Courier New"), 10, false, false})).family();
        const QString titolo =
            QFontInfo(CarattereQt({QStringLiteral("Comic Sans MS"), 14, true, true})).family();
        const QString m = QString(mono).remove(u' ');
        const QString t = QString(titolo).remove(u' ');
        QVERIFY2(elenco.contains(m + QStringLiteral("-Bold ")), qPrintable(elenco));
        QVERIFY2(elenco.contains(QRegularExpression(QStringLiteral("\\b%1 ").arg(m))), qPrintable(elenco));
        QVERIFY2(elenco.contains(t + QStringLiteral("-BoldItalic")), qPrintable(elenco));
        // And no other: every character, the exponents of the computing data
        // included, comes from the page's two fonts, never from a fallback.
        const QStringList righe = elenco.split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(righe.size() >= 3);
        for (const QString& riga : righe) {
            const QString nome = riga.section(u' ', 0, 0).section(u'+', -1);
            QVERIFY2(nome.startsWith(m) || nome.startsWith(t), qPrintable(elenco));
        }
    }

    // The computing data on paper, in the blank band between the verdict
    // and the date, from column 5, one line of "Courier New" 10 below each
    // position set.
    void datiDiCalcoloSullaCarta()
    {
        const QString pdf = Stampa(ValutazioneTipica(), QStringLiteral("dati"));
        QVERIFY(!pdf.isEmpty());
        QString errore;
        const QList<Linea> linee = Linee(ParoleDelPdf(pdf, &errore));
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        const Metrica courier = Misura({QStringLiteral("Courier New"), 10, false, false});
        const QList<std::pair<double, QString>> attese{
            {19.0, QStringLiteral("Dati di calcolo:")},
            {20.0, QStringLiteral("Densità di fulmini al suolo (Ng): 2,5 fulmini/km² anno, dall'archivio")},
            {20.5, QStringLiteral("Area equivalente (Ae): 4157,43 m²")},
            {21.0, QStringLiteral("Coefficiente di posizione (Cd): 0,5")},
            // The exponents, raised and smaller, are words of their own.
            {22.0, QStringLiteral("Nd = Ng × Ae × Cd × 10 -6 = 2,5 × 4157,43 × 0,5 × 10 -6 = 0,00520 "
                                  "fulmini/anno")},
        };
        const double verdetto = kMargine + 16.5 * kPuntiPerCm + 2 * courier.riga;
        const double data = kMargine + 24.0 * kPuntiPerCm + courier.riga;
        for (const auto& [cm, testo] : attese) {
            const double cima = kMargine + cm * kPuntiPerCm + courier.riga;
            const auto l = std::find_if(linee.begin(), linee.end(),
                                        [&](const Linea& x) { return qAbs(x.cima - cima) < 0.3; });
            QVERIFY2(l != linee.end(), qPrintable(QStringLiteral("nothing at %1 cm").arg(cm)));
            QCOMPARE(l->testo, testo);
            QCOMPARE_LT(qAbs(l->sinistra - (kMargine + 4 * courier.larghezza)), 0.3);
            QVERIFY(l->cima > verdetto && l->cima + courier.riga < data);
        }
    }

    // Absurd dimensions give an Nd of 72 digits: its row, and the formula,
    // go on at the next line instead of running off the paper.
    void testoTroppoLungo()
    {
        DatiValutazione d = DatiTipici();
        d.l = QStringLiteral("9E+37");
        d.w = QStringLiteral("9E+37");
        const Valutazione v = CostruisciValutazione(d);
        QVERIFY(v.Nd && v.Nd->size() > 70);
        const QString pdf = Stampa(v, QStringLiteral("lunga"));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(PagineDelPdf(pdf), 1);
        QString errore;
        const QList<ParolaPdf> parole = ParoleDelPdf(pdf, &errore);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        const double destra = QPageSize(QPageSize::A4).size(QPageSize::Point).width() - kMargine;
        for (const ParolaPdf& p : parole) {
            QVERIFY2(p.x1 <= destra + 0.3,
                     qPrintable(QStringLiteral("\"%1\" ends at %2 pt").arg(p.testo).arg(p.x1)));
        }

        const QList<Linea> linee = Linee(parole);
        const Metrica courier = Misura({QStringLiteral("Courier New"), 10, true, false});
        const double cimaNd = kMargine + 14.0 * kPuntiPerCm + courier.riga;
        const auto nd = std::find_if(linee.begin(), linee.end(),
                                     [&](const Linea& x) { return qAbs(x.cima - cimaNd) < 0.3; });
        QVERIFY(nd != linee.end() && std::next(nd) != linee.end());
        const Linea& seguito = *std::next(nd);
        // The rest starts at the next line, under the value's column 25.
        QCOMPARE_LT(qAbs(seguito.cima - (cimaNd + courier.riga)), 0.3);
        QCOMPARE_LT(qAbs(seguito.sinistra - (kMargine + 24 * courier.larghezza)), 0.3);
        QCOMPARE(QString(nd->testo + seguito.testo).remove(u' '),
                 QStringLiteral("Valutazionedi Nd:").remove(u' ') + *v.Nd + QStringLiteral("fulmini/anno"));
        QVERIFY2(nd->destra > destra - courier.larghezza - 0.3, "the first line is filled to the edge");

        // The formula breaks at a blank, then in the middle of the long number.
        const double cimaFormula = kMargine + 22.0 * kPuntiPerCm + courier.riga;
        const auto formula = std::find_if(linee.begin(), linee.end(),
                                          [&](const Linea& x) { return qAbs(x.cima - cimaFormula) < 0.3; });
        QVERIFY(formula != linee.end());
        QVERIFY2(formula->testo.startsWith(QStringLiteral("Nd = Ng × Ae × Cd × 10 -6 = ")),
                 qPrintable(formula->testo));
        // The rest goes on at the following lines, the whole Nd among them.
        QString resto;
        for (auto l = std::next(formula); l != linee.end() && l->cima < cimaFormula + 6 * courier.riga; ++l) {
            resto += l->testo;
        }
        QVERIFY2(resto.remove(u' ').contains(*v.Nd), qPrintable(resto));
    }

    void fileNonScrivibile()
    {
        StampaDiSistema servizio;
        const QString percorso = m_cartella.filePath(QStringLiteral("manca/sotto/pagina.pdf"));
        const EsitoSalvataggio esito =
            servizio.SalvaPdf(ComponiPagina(ValutazioneTipica(), QStringLiteral("x")), percorso);
        QVERIFY(!esito);
        QVERIFY2(!esito.Motivo().isEmpty(), "the system's reason is given");
        QVERIFY(!QFile::exists(percorso));
    }
};

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestResaPdf t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_ResaPdf.moc"
