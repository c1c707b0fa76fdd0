#include "core/R1.h"
#include "report/DocumentoOdt.h"
#include "report/DocumentoPdf.h"
#include "report/PaginaRischio.h"
#include "tests/kit/Esiti.h"
#include "tests/kit/LetturaPdf.h"
#include "tests/kit/Valutazioni.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Valutazione)

// The editable document as LibreOffice reads it: converted headless to PDF
// and to HTML, it has the same words and figures as the program's own PDF of
// the same report, one page per sheet, its tables as tables and its
// exponents raised.
class tst_DocumentoOdt final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void comeIlPdf_data();
    void comeIlPdf();
    void nonScritto();
    void rischio2024();

private:
    // Converts `odt` into `formato` beside it; the converted file's path, or
    // an empty text after a failed test step.
    QString Converti(const QString& odt, const QString& formato);

    QTemporaryDir m_cartella;
    QString m_soffice;
};

namespace {

// A text's words with the exponents written plainly: the PDF draws "10⁻⁶"
// with superscript characters, Writer raises plain ones.
QStringList Parole(QString testo)
{
    static const QString kApici = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹⁻−");
    static const QString kPiani = QStringLiteral("0123456789--");
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (const qsizetype k = kApici.indexOf(testo.at(i)); k >= 0) {
            testo[i] = kPiani.at(k);
        }
    }
    // A raised exponent may be read as a word of its own.
    testo.replace(QRegularExpression(QStringLiteral("10\\s+-(\\d)")), QStringLiteral("10-\\1"));
    // And a closing bracket or a comma after it, or after a word Writer
    // wrapped at the cell's edge, as a word of its own.
    testo.replace(QRegularExpression(QStringLiteral("\\s+([),.;:])")), QStringLiteral("\\1"));
    QStringList parole = testo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    parole.sort();
    return parole;
}

// Where two sorted word lists differ, for the failure message.
QString Differenza(const QStringList& a, const QStringList& b)
{
    QStringList soloA = a;
    QStringList soloB = b;
    for (const QString& p : a) {
        soloB.removeOne(p);
    }
    for (const QString& p : b) {
        soloA.removeOne(p);
    }
    return QStringLiteral("only in the program's PDF: %1\nonly in Writer's: %2")
        .arg(soloA.join(u' '), soloB.join(u' '));
}

LineaR1 LineaConAdiacente()
{
    LineaR1 l;
    l.adiacente = StrutturaAdiacente{10, 10, 10, Posizione::Option1};
    return l;
}

} // namespace

void tst_DocumentoOdt::initTestCase()
{
    QVERIFY(m_cartella.isValid());
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QVERIFY2(!m_soffice.isEmpty(), "soffice not found (package libreoffice-writer-nogui)");
}

QString tst_DocumentoOdt::Converti(const QString& odt, const QString& formato)
{
    const QFileInfo info(odt);
    QProcess p;
    // A profile of its own: tests running at once never share one.
    p.start(m_soffice, {QStringLiteral("-env:UserInstallation=") +
                            QUrl::fromLocalFile(info.absolutePath() + QStringLiteral("/profilo")).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"), formato,
                        QStringLiteral("--outdir"), info.absolutePath(), odt});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning("soffice: %s", p.readAllStandardError().constData());
        return {};
    }
    const QString uscita = info.absolutePath() + u'/' + info.completeBaseName() + u'.' + formato;
    return QFile::exists(uscita) ? uscita : QString();
}

void tst_DocumentoOdt::comeIlPdf_data()
{
    QTest::addColumn<Valutazione>("record");
    QTest::addColumn<int>("tabelle");

    // The first page has four tables: client and technician, the structure,
    // Na and Nd, the figures behind Nd.
    QTest::newRow("senza R1") << ValutazioneTipica() << 4;
    // Two more sheets of R1: the components, the structure, each line and
    // the what-if table are tables of their own, and the second line's,
    // which goes on on the next sheet, is two.
    IngressiR1 r1;
    r1.energia = LineaConAdiacente();
    r1.telecom = LineaR1{};
    QTest::newRow("R1 con due linee") << ConR1(ValutazioneTipica(), r1) << 4 + 6;
    // The exemption's page has no figures behind Nd.
    QTest::newRow("esenzione metallica") << ValutazioneEsente() << 3;
}

void tst_DocumentoOdt::comeIlPdf()
{
    QFETCH(Valutazione, record);
    QFETCH(int, tabelle);
    const PaginaReport pagina = ComponiPagina(record, QStringLiteral("01/02/2026"));
    const QString cartella =
        m_cartella.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QVERIFY(QDir().mkpath(cartella));
    const QString odt = cartella + QStringLiteral("/relazione.odt");
    const Esito<QString> scritto =
        EsportaOdt(pagina, DatiDocumento{QStringLiteral("Prova"), QStringLiteral("Folgo10 prova")}, odt);
    QCOMPARE(Fallimento(scritto), QString());

    const QString pdfWriter = Converti(odt, QStringLiteral("pdf"));
    QVERIFY(!pdfWriter.isEmpty());
    const QString pdfProgramma = cartella + QStringLiteral("/programma.pdf");
    {
        QFile f(pdfProgramma);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(PdfDellaPagina(pagina)) > 0);
    }
    // One page per sheet, as printed.
    QCOMPARE(PagineDelPdf(pdfWriter), 1 + int(pagina.seguenti.size()));
    // In the order the text was drawn: a raised exponent stays beside its base.
    const auto leggi = [](const QString& pdf, QString* errore) {
        return EseguiPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")},
                             errore);
    };
    QString errore;
    const QStringList attese = Parole(leggi(pdfProgramma, &errore));
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    const QStringList lette = Parole(leggi(pdfWriter, &errore));
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    QVERIFY(attese.size() > 60);
    QVERIFY2(lette == attese, qPrintable(Differenza(attese, lette)));

    // Tables and exponents as Writer understood them.
    const QString html = Converti(odt, QStringLiteral("html"));
    QVERIFY(!html.isEmpty());
    QFile f(html);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(f.readAll());
    QCOMPARE(testo.count(QStringLiteral("<table")), tabelle);
    if (record.Nd && record.Nd != QStringLiteral("0")) {
        QVERIFY(testo.contains(QStringLiteral("10<sup>-6</sup>")));
    }
    if (!pagina.seguenti.isEmpty()) {
        // "ND = 5,20·10⁻³": the ND of the school (see tst_PaginaR1).
        QVERIFY2(testo.contains(QStringLiteral("5,20·10<sup>−3</sup>")), qPrintable(testo.left(2000)));
    }
    QVERIFY(!testo.contains(QStringLiteral("10-6")));
    QVERIFY(!testo.contains(QStringLiteral("⁻")));
}

void tst_DocumentoOdt::nonScritto()
{
    // A folder that does not exist: nothing written, and the message names the file.
    const QString percorso = m_cartella.filePath(QStringLiteral("manca/relazione.odt"));
    const Esito<QString> scritto = EsportaOdt(
        ComponiPagina(ValutazioneTipica(), QStringLiteral("01/02/2026")), DatiDocumento{}, percorso);
    QVERIFY2(
        Fallimento(scritto).startsWith(
            QStringLiteral("Impossibile scrivere il file \"%1\": ").arg(QDir::toNativeSeparators(percorso))),
        qPrintable(Fallimento(scritto)));
    QVERIFY(!QFile::exists(percorso));
}

// A 2024 report, its conclusion, sheets, signature and every page's foot:
// Writer gives the same pages and the same words as the program's PDF.
void tst_DocumentoOdt::rischio2024()
{
    Valutazione v = ValutazioneTipica();
    IngressiRischio r;
    r.struttura.L = 15;
    r.struttura.W = 20;
    r.struttura.H = 6;
    r.struttura.NG = 4;
    LineaRischio energia;
    energia.nome = QStringLiteral("Energia");
    energia.tratte = {TrattaLinea{}};
    LineaRischio telecom = energia;
    telecom.nome = QStringLiteral("Telecomunicazioni");
    telecom.tratte.front().LL = 800;
    r.linee = {energia, telecom};
    ZonaRischio z;
    z.nome = QStringLiteral("Zona 1");
    z.tz = 4380;
    z.rf = 1e-3;
    z.classe = ClassePerdita::Bassa;
    z.FT = 0.1;
    z.impianti = {ImpiantoInterno{QStringLiteral("Energia"), 2.5, 1, 0.2, 1, false},
                  ImpiantoInterno{QStringLiteral("Telecomunicazioni"), 1.5, 1, 1, 1, false}};
    r.zone = {z};
    v.Rischio = r;
    v.RischioCalcolato = true;
    PaginaReport pagina = ComponiPagina(v, QStringLiteral("05/01/2027"));
    pagina.seguenti.append(FoglioFirma(
        FirmaReport{QStringLiteral("Mario Rossi"), QStringLiteral("via Roma 1"),
                    QStringLiteral("Anna Bianchi"), QStringLiteral("corso Francia 10"),
                    QStringLiteral("TO-4321"), QStringLiteral("2027/15"), QStringLiteral("05/01/2027")}));
    AggiungiPiedi(pagina, PiedeReport{QStringLiteral("Folgo10 prova"), QStringLiteral("05/01/2027"),
                                      QStringLiteral("0123456789ab")});

    const QString cartella = m_cartella.filePath(QStringLiteral("rischio2024"));
    QVERIFY(QDir().mkpath(cartella));
    const QString odt = cartella + QStringLiteral("/relazione.odt");
    QCOMPARE(Fallimento(EsportaOdt(
                 pagina, DatiDocumento{QStringLiteral("Prova"), QStringLiteral("Folgo10 prova")}, odt)),
             QString());
    const QString pdfWriter = Converti(odt, QStringLiteral("pdf"));
    QVERIFY(!pdfWriter.isEmpty());
    const QString pdfProgramma = cartella + QStringLiteral("/programma.pdf");
    {
        QFile f(pdfProgramma);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(PdfDellaPagina(pagina)) > 0);
    }
    // Conclusione, the old page, structure and lines, the zone, the grid, the signature.
    QCOMPARE(PagineDelPdf(pdfProgramma), 6);
    QCOMPARE(PagineDelPdf(pdfWriter), 6);
    const auto leggi = [](const QString& pdf, QString* errore) {
        return EseguiPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")},
                             errore);
    };
    QString errore;
    const QStringList attese = Parole(leggi(pdfProgramma, &errore));
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    const QStringList lette = Parole(leggi(pdfWriter, &errore));
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    QVERIFY(attese.contains(QStringLiteral("Conclusione")));
    QVERIFY(attese.contains(QStringLiteral("0123456789ab")));
    QVERIFY2(lette == attese, qPrintable(Differenza(attese, lette)));
}

QTEST_MAIN(tst_DocumentoOdt)
#include "tst_DocumentoOdt.moc"
