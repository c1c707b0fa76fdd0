#include "report/ModelloStampa.h"
#include "report/ServizioStampa.h"
#include "tests/kit/LetturaPdf.h"
#include "tests/kit/Valutazioni.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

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
        if (!servizio.SalvaPdf(ComponiPagina(v, QStringLiteral("03/04/25")), percorso).salvato) {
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
            for (const VoceStampa& voce : r.voci) {
                if (voce.EUnaColonna()) {
                    colonna = voce.colonna;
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
    }

    void fileNonScrivibile()
    {
        StampaDiSistema servizio;
        const QString percorso = m_cartella.filePath(QStringLiteral("manca/sotto/pagina.pdf"));
        const EsitoSalvataggio esito =
            servizio.SalvaPdf(ComponiPagina(ValutazioneTipica(), QStringLiteral("x")), percorso);
        QVERIFY(!esito.salvato);
        QVERIFY2(!esito.motivo.isEmpty(), "the system's reason is given");
        QVERIFY(!QFile::exists(percorso));
    }
};

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TestResaPdf t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_resaPdf.moc"
