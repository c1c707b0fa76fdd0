#include "report/DocumentoOdt.h"

#include "file/ScritturaIntera.h"
#include "report/ArchivioZip.h"
#include "report/DocumentoPdf.h"

#include <QDir>
#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString kSvg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
const QString kMeta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
const QString kDc = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString kManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QString kVersione = QStringLiteral("1.3");
const QByteArray kTipo = QByteArrayLiteral("application/vnd.oasis.opendocument.text");

QString Cm(double cm)
{
    return QString::number(cm, 'f', 3) + QStringLiteral("cm");
}

// A column of the page's fixed-pitch rows: Courier's cell is six tenths of
// its size (the same width on every face the report uses as a substitute).
double LarghezzaColonna(const CarattereStampa& c)
{
    return c.punti * 0.6 / 72.0 * 2.54;
}

double AltezzaRiga(const CarattereStampa& c)
{
    return c.punti * 1.15 / 72.0 * 2.54;
}

// The texts of a row from one column stop to the next.
struct Cella
{
    int colonna = 1;
    QList<VoceStampa> voci;
};

QList<Cella> Celle(const RigaStampa& riga)
{
    QList<Cella> celle;
    for (const VoceStampa& voce : riga.voci) {
        if (voce.EUnaColonna()) {
            celle.append(Cella{voce.colonna, {}});
        } else {
            if (celle.isEmpty()) {
                celle.append(Cella{});
            }
            celle.last().voci.append(voce);
        }
    }
    return celle;
}

struct RigaDiTabella
{
    CarattereStampa carattere;
    QList<Cella> celle;
};

// One block of the document: a paragraph (one row) or a table (its rows).
struct Blocco
{
    const RigaStampa* riga = nullptr; // a paragraph
    QList<RigaDiTabella> righe;       // a table
    double sopra = 0.0;               // cm of space above it
    bool nuovaPagina = false;
};

// A wrapped row goes on in the cell of the row above that covers its column.
void Continua(RigaDiTabella& sopra, const QList<Cella>& celle)
{
    for (const Cella& c : celle) {
        if (c.voci.isEmpty() || sopra.celle.isEmpty()) {
            continue;
        }
        auto copre = sopra.celle.begin();
        for (auto it = sopra.celle.begin(); it != sopra.celle.end(); ++it) {
            if (it->colonna <= c.colonna) {
                copre = it;
            }
        }
        if (!copre->voci.isEmpty()) {
            copre->voci.append(VoceStampa::Testo(QStringLiteral(" ")));
        }
        copre->voci.append(c.voci);
    }
}

QList<Blocco> Blocchi(const QList<RigaStampa>& foglio, bool nuovaPagina)
{
    QList<Blocco> blocchi;
    std::optional<double> ultima; // the last vertical position set
    double altezzaUltima = 0.0;
    for (const RigaStampa& riga : foglio) {
        double sopra = 0.0;
        if (riga.verticaleCm && ultima) {
            sopra = std::max(0.0, *riga.verticaleCm - *ultima - altezzaUltima);
        }
        // A row set higher than the last (a line above a page's title) flows
        // where it stands and leaves the next rows' spacing as it was.
        if (riga.verticaleCm && (!ultima || *riga.verticaleCm >= *ultima)) {
            ultima = riga.verticaleCm;
            altezzaUltima = AltezzaRiga(riga.carattere);
        }
        const bool stessaTabella = riga.tabella > 0 && !blocchi.isEmpty() &&
                                   !blocchi.last().righe.isEmpty() && (&riga)[-1].tabella == riga.tabella;
        if (stessaTabella && riga.continua) {
            Continua(blocchi.last().righe.last(), Celle(riga));
            continue;
        }
        if (stessaTabella) {
            blocchi.last().righe.append(RigaDiTabella{riga.carattere, Celle(riga)});
            continue;
        }
        Blocco b;
        b.sopra = sopra;
        b.nuovaPagina = nuovaPagina && blocchi.isEmpty();
        if (riga.tabella > 0) {
            b.righe.append(RigaDiTabella{riga.carattere, Celle(riga)});
        } else {
            b.riga = &riga;
        }
        blocchi.append(std::move(b));
    }
    return blocchi;
}

// The automatic styles of the content, each written once and named in order.
class Stili final
{
public:
    QString Paragrafo(const CarattereStampa& c, double sinistra, const QList<double>& tabulazioni,
                      double sopra, bool nuovaPagina)
    {
        QString chiave = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                             .arg(c.nome)
                             .arg(c.punti)
                             .arg(int(c.grassetto))
                             .arg(int(c.corsivo))
                             .arg(Cm(sinistra), Cm(sopra))
                             .arg(int(nuovaPagina));
        for (const double t : tabulazioni) {
            chiave += u'|' + Cm(t);
        }
        if (const auto trovato = m_nomi.constFind(chiave); trovato != m_nomi.cend()) {
            return *trovato;
        }
        const QString nome = QStringLiteral("P%1").arg(m_nomi.size() + 1);
        m_nomi.insert(chiave, nome);
        m_paragrafi.append(VoceParagrafo{nome, c, sinistra, tabulazioni, sopra, nuovaPagina});
        return nome;
    }

    void Scrivi(QXmlStreamWriter& w) const
    {
        for (const VoceParagrafo& p : m_paragrafi) {
            w.writeStartElement(kStyle, QStringLiteral("style"));
            w.writeAttribute(kStyle, QStringLiteral("name"), p.nome);
            w.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
            w.writeAttribute(kStyle, QStringLiteral("parent-style-name"), QStringLiteral("Standard"));
            w.writeStartElement(kStyle, QStringLiteral("paragraph-properties"));
            w.writeAttribute(kFo, QStringLiteral("margin-left"), Cm(p.sinistra));
            w.writeAttribute(kFo, QStringLiteral("margin-top"), Cm(p.sopra));
            if (p.nuovaPagina) {
                w.writeAttribute(kFo, QStringLiteral("break-before"), QStringLiteral("page"));
            }
            if (!p.tabulazioni.isEmpty()) {
                w.writeStartElement(kStyle, QStringLiteral("tab-stops"));
                for (const double t : p.tabulazioni) {
                    w.writeEmptyElement(kStyle, QStringLiteral("tab-stop"));
                    w.writeAttribute(kStyle, QStringLiteral("position"), Cm(t));
                }
                w.writeEndElement();
            }
            w.writeEndElement();
            ScriviCarattere(w, p.carattere);
            w.writeEndElement();
        }
    }

    static void ScriviCarattere(QXmlStreamWriter& w, const CarattereStampa& c)
    {
        w.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
        w.writeAttribute(kStyle, QStringLiteral("font-name"), c.nome);
        w.writeAttribute(kFo, QStringLiteral("font-size"), QString::number(c.punti) + QStringLiteral("pt"));
        w.writeAttribute(kFo, QStringLiteral("font-weight"),
                         c.grassetto ? QStringLiteral("bold") : QStringLiteral("normal"));
        w.writeAttribute(kFo, QStringLiteral("font-style"),
                         c.corsivo ? QStringLiteral("italic") : QStringLiteral("normal"));
    }

private:
    struct VoceParagrafo
    {
        QString nome;
        CarattereStampa carattere;
        double sinistra;
        QList<double> tabulazioni;
        double sopra;
        bool nuovaPagina;
    };
    QMap<QString, QString> m_nomi;
    QList<VoceParagrafo> m_paragrafi;
};

// Superscript characters of the texts ("10⁻⁶") as plain ones, to be raised
// by the superscript style.
QChar DaApice(QChar c)
{
    static const QString kApici = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹⁻");
    static const QString kPiani = QStringLiteral("0123456789−");
    const qsizetype i = kApici.indexOf(c);
    return i < 0 ? QChar() : kPiani.at(i);
}

// Text with ODF's white space: a run of blanks is one blank and <text:s>.
void ScriviTesto(QXmlStreamWriter& w, const QString& testo, bool& inizio)
{
    QString piano;
    const auto svuota = [&] {
        if (!piano.isEmpty()) {
            w.writeCharacters(piano);
            piano.clear();
        }
    };
    for (qsizetype i = 0; i < testo.size();) {
        if (testo.at(i) == u' ') {
            qsizetype n = 0;
            while (i + n < testo.size() && testo.at(i + n) == u' ') {
                ++n;
            }
            if (!inizio) {
                piano += u' ';
                --n;
            }
            svuota();
            if (n > 0) {
                w.writeEmptyElement(kText, QStringLiteral("s"));
                if (n > 1) {
                    w.writeAttribute(kText, QStringLiteral("c"), QString::number(n));
                }
            }
            i += n + (inizio ? 0 : 1);
            inizio = false;
            continue;
        }
        piano += testo.at(i);
        inizio = false;
        ++i;
    }
    svuota();
}

void ScriviApice(QXmlStreamWriter& w, const QString& testo, bool& inizio)
{
    w.writeStartElement(kText, QStringLiteral("span"));
    w.writeAttribute(kText, QStringLiteral("style-name"), QStringLiteral("Apice"));
    ScriviTesto(w, testo, inizio);
    w.writeEndElement();
}

void ScriviVoci(QXmlStreamWriter& w, const QList<VoceStampa>& voci, bool& inizio)
{
    for (const VoceStampa& voce : voci) {
        if (voce.apice) {
            ScriviApice(w, voce.testo, inizio);
            continue;
        }
        // Runs of superscript characters become raised plain ones.
        QString piano;
        QString alto;
        const auto chiudi = [&] {
            if (!alto.isEmpty()) {
                ScriviApice(w, alto, inizio);
                alto.clear();
            }
        };
        for (const QChar c : voce.testo) {
            if (const QChar p = DaApice(c); !p.isNull()) {
                if (!piano.isEmpty()) {
                    ScriviTesto(w, piano, inizio);
                    piano.clear();
                }
                alto += p;
            } else {
                chiudi();
                piano += c;
            }
        }
        if (!piano.isEmpty()) {
            ScriviTesto(w, piano, inizio);
        }
        chiudi();
    }
}

void ScriviFontFace(QXmlStreamWriter& w)
{
    w.writeStartElement(kOffice, QStringLiteral("font-face-decls"));
    const struct
    {
        const char* nome;
        const char* genere;
        const char* passo;
    } kFacce[] = {{"Courier New", "modern", "fixed"}, {"Comic Sans MS", "script", "variable"}};
    for (const auto& f : kFacce) {
        w.writeEmptyElement(kStyle, QStringLiteral("font-face"));
        w.writeAttribute(kStyle, QStringLiteral("name"), QString::fromLatin1(f.nome));
        w.writeAttribute(kSvg, QStringLiteral("font-family"),
                         QStringLiteral("'%1'").arg(QLatin1String(f.nome)));
        w.writeAttribute(kStyle, QStringLiteral("font-family-generic"), QString::fromLatin1(f.genere));
        w.writeAttribute(kStyle, QStringLiteral("font-pitch"), QString::fromLatin1(f.passo));
    }
    w.writeEndElement();
}

void Intestazione(QXmlStreamWriter& w, const QString& radice)
{
    w.setAutoFormatting(false);
    w.writeStartDocument();
    w.writeNamespace(kOffice, QStringLiteral("office"));
    w.writeNamespace(kStyle, QStringLiteral("style"));
    w.writeNamespace(kText, QStringLiteral("text"));
    w.writeNamespace(kTable, QStringLiteral("table"));
    w.writeNamespace(kFo, QStringLiteral("fo"));
    w.writeNamespace(kSvg, QStringLiteral("svg"));
    w.writeStartElement(kOffice, radice);
    w.writeAttribute(kOffice, QStringLiteral("version"), kVersione);
}

// The grid of a table: every column stop of its rows, in order.
QList<int> Griglia(const QList<RigaDiTabella>& righe)
{
    QList<int> colonne;
    for (const RigaDiTabella& r : righe) {
        for (const Cella& c : r.celle) {
            colonne.append(c.colonna);
        }
    }
    std::sort(colonne.begin(), colonne.end());
    colonne.erase(std::unique(colonne.begin(), colonne.end()), colonne.end());
    return colonne;
}

class Contenuto final
{
public:
    Contenuto(const PaginaReport& pagina, double larghezzaTesto) : m_larghezza(larghezzaTesto)
    {
        m_blocchi = Blocchi(pagina.righe, false);
        for (const QList<RigaStampa>& foglio : pagina.seguenti) {
            m_blocchi.append(Blocchi(foglio, true));
        }
    }

    QByteArray Xml()
    {
        // The body first, so that its paragraph styles are known.
        QByteArray corpo;
        {
            QXmlStreamWriter w(&corpo);
            // The same prefixes as the document, which declares them.
            w.writeNamespace(kOffice, QStringLiteral("office"));
            w.writeNamespace(kStyle, QStringLiteral("style"));
            w.writeNamespace(kText, QStringLiteral("text"));
            w.writeNamespace(kTable, QStringLiteral("table"));
            w.writeStartElement(kOffice, QStringLiteral("text"));
            for (qsizetype i = 0; i < m_blocchi.size(); ++i) {
                if (m_blocchi[i].riga) {
                    Paragrafo(w, m_blocchi[i]);
                } else {
                    Tabella(w, m_blocchi[i], int(i + 1));
                }
            }
            w.writeEndElement();
        }

        QByteArray xml;
        QXmlStreamWriter w(&xml);
        Intestazione(w, QStringLiteral("document-content"));
        ScriviFontFace(w);
        w.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
        m_stili.Scrivi(w);
        w.writeStartElement(kStyle, QStringLiteral("style"));
        w.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("Apice"));
        w.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("text"));
        w.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
        w.writeAttribute(kStyle, QStringLiteral("text-position"), QStringLiteral("super 58%"));
        w.writeEndElement();
        w.writeStartElement(kStyle, QStringLiteral("style"));
        w.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("Cella"));
        w.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table-cell"));
        w.writeEmptyElement(kStyle, QStringLiteral("table-cell-properties"));
        w.writeAttribute(kFo, QStringLiteral("padding"), Cm(0));
        w.writeAttribute(kFo, QStringLiteral("padding-right"), Cm(0.1));
        w.writeAttribute(kFo, QStringLiteral("border"), QStringLiteral("none"));
        w.writeEndElement();
        // Closes the open tag before the table styles' bytes go in.
        w.writeCharacters(QString());
        for (const QByteArray& stile : std::as_const(m_stiliTabelle)) {
            w.device()->write(stile);
        }
        w.writeEndElement(); // automatic-styles
        w.writeStartElement(kOffice, QStringLiteral("body"));
        w.writeCharacters(QString());
        // The body's own element, written above with the same prefixes.
        const qsizetype inizio = corpo.indexOf("<office:text");
        w.device()->write(corpo.mid(inizio));
        w.writeEndElement(); // body
        w.writeEndElement(); // document-content
        w.writeEndDocument();
        return xml;
    }

private:
    void Paragrafo(QXmlStreamWriter& w, const Blocco& b)
    {
        const RigaStampa& riga = *b.riga;
        const QList<Cella> celle = Celle(riga);
        const double colonna = LarghezzaColonna(riga.carattere);
        const int prima = celle.isEmpty() ? 1 : celle.first().colonna;
        QList<double> tabulazioni;
        for (qsizetype i = 1; i < celle.size(); ++i) {
            tabulazioni.append((celle[i].colonna - prima) * colonna);
        }
        w.writeStartElement(kText, QStringLiteral("p"));
        w.writeAttribute(
            kText, QStringLiteral("style-name"),
            m_stili.Paragrafo(riga.carattere, (prima - 1) * colonna, tabulazioni, b.sopra, b.nuovaPagina));
        bool inizio = true;
        for (qsizetype i = 0; i < celle.size(); ++i) {
            if (i > 0) {
                w.writeEmptyElement(kText, QStringLiteral("tab"));
            }
            ScriviVoci(w, celle[i].voci, inizio);
        }
        w.writeEndElement();
    }

    void Tabella(QXmlStreamWriter& w, const Blocco& b, int numero)
    {
        const QList<int> griglia = Griglia(b.righe);
        const double colonna = LarghezzaColonna(b.righe.first().carattere);
        const double sinistra = (griglia.first() - 1) * colonna;
        QList<double> larghezze;
        for (qsizetype i = 0; i < griglia.size(); ++i) {
            const double fine = i + 1 < griglia.size() ? (griglia[i + 1] - 1) * colonna : m_larghezza;
            larghezze.append(std::max(0.5, fine - (griglia[i] - 1) * colonna));
        }
        double totale = 0;
        for (const double l : larghezze) {
            totale += l;
        }
        const QString nome = QStringLiteral("Tabella%1").arg(numero);
        {
            QByteArray stile;
            QXmlStreamWriter s(&stile);
            s.writeNamespace(kStyle, QStringLiteral("style"));
            s.writeNamespace(kTable, QStringLiteral("table"));
            s.writeNamespace(kFo, QStringLiteral("fo"));
            s.writeStartElement(kStyle, QStringLiteral("style"));
            s.writeAttribute(kStyle, QStringLiteral("name"), nome);
            s.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table"));
            s.writeEmptyElement(kStyle, QStringLiteral("table-properties"));
            s.writeAttribute(kStyle, QStringLiteral("width"), Cm(totale));
            s.writeAttribute(kFo, QStringLiteral("margin-left"), Cm(sinistra));
            s.writeAttribute(kFo, QStringLiteral("margin-top"), Cm(b.sopra));
            s.writeAttribute(kTable, QStringLiteral("align"), QStringLiteral("left"));
            if (b.nuovaPagina) {
                s.writeAttribute(kFo, QStringLiteral("break-before"), QStringLiteral("page"));
            }
            s.writeEndElement();
            for (qsizetype i = 0; i < larghezze.size(); ++i) {
                s.writeStartElement(kStyle, QStringLiteral("style"));
                s.writeAttribute(kStyle, QStringLiteral("name"),
                                 QStringLiteral("%1.C%2").arg(nome).arg(i + 1));
                s.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("table-column"));
                s.writeEmptyElement(kStyle, QStringLiteral("table-column-properties"));
                s.writeAttribute(kStyle, QStringLiteral("column-width"), Cm(larghezze[i]));
                s.writeEndElement();
            }
            // Only the elements: the namespaces are the document's.
            m_stiliTabelle.append(stile.mid(stile.indexOf("<style:style")));
        }

        w.writeStartElement(kTable, QStringLiteral("table"));
        w.writeAttribute(kTable, QStringLiteral("name"), nome);
        w.writeAttribute(kTable, QStringLiteral("style-name"), nome);
        for (qsizetype i = 0; i < griglia.size(); ++i) {
            w.writeEmptyElement(kTable, QStringLiteral("table-column"));
            w.writeAttribute(kTable, QStringLiteral("style-name"),
                             QStringLiteral("%1.C%2").arg(nome).arg(i + 1));
        }
        for (const RigaDiTabella& r : b.righe) {
            const QString paragrafo = m_stili.Paragrafo(r.carattere, 0, {}, 0, false);
            w.writeStartElement(kTable, QStringLiteral("table-row"));
            // Each cell from its column to the next cell's, over the grid.
            QList<std::pair<qsizetype, const Cella*>> inizi;
            if (r.celle.isEmpty() || r.celle.first().colonna > griglia.first()) {
                inizi.append({0, nullptr});
            }
            for (const Cella& c : r.celle) {
                inizi.append({griglia.indexOf(c.colonna), &c});
            }
            for (qsizetype k = 0; k < inizi.size(); ++k) {
                const qsizetype da = inizi[k].first;
                const qsizetype a = k + 1 < inizi.size() ? inizi[k + 1].first : griglia.size();
                if (a <= da) {
                    continue; // two stops at one column: the later one holds the text
                }
                w.writeStartElement(kTable, QStringLiteral("table-cell"));
                w.writeAttribute(kTable, QStringLiteral("style-name"), QStringLiteral("Cella"));
                w.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
                if (a - da > 1) {
                    w.writeAttribute(kTable, QStringLiteral("number-columns-spanned"),
                                     QString::number(a - da));
                }
                w.writeStartElement(kText, QStringLiteral("p"));
                w.writeAttribute(kText, QStringLiteral("style-name"), paragrafo);
                if (const Cella* c = inizi[k].second) {
                    bool inizio = true;
                    ScriviVoci(w, c->voci, inizio);
                }
                w.writeEndElement(); // p
                w.writeEndElement(); // table-cell
                for (qsizetype coperta = da + 1; coperta < a; ++coperta) {
                    w.writeEmptyElement(kTable, QStringLiteral("covered-table-cell"));
                }
            }
            w.writeEndElement(); // table-row
        }
        w.writeEndElement(); // table
    }

    QList<Blocco> m_blocchi;
    Stili m_stili;
    QList<QByteArray> m_stiliTabelle;
    double m_larghezza;
};

QByteArray ComponiStili(const QPageLayout& foglio)
{
    const QRectF carta = foglio.fullRect(QPageLayout::Millimeter);
    const QMarginsF margini = foglio.margins(QPageLayout::Millimeter);
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    Intestazione(w, QStringLiteral("document-styles"));
    ScriviFontFace(w);
    w.writeStartElement(kOffice, QStringLiteral("styles"));
    w.writeStartElement(kStyle, QStringLiteral("default-style"));
    w.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
    w.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    w.writeAttribute(kFo, QStringLiteral("margin-top"), Cm(0));
    w.writeAttribute(kFo, QStringLiteral("margin-bottom"), Cm(0));
    w.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    w.writeAttribute(kStyle, QStringLiteral("font-name"), QStringLiteral("Courier New"));
    w.writeAttribute(kFo, QStringLiteral("font-size"), QStringLiteral("10pt"));
    w.writeAttribute(kFo, QStringLiteral("language"), QStringLiteral("it"));
    w.writeAttribute(kFo, QStringLiteral("country"), QStringLiteral("IT"));
    w.writeEndElement();
    w.writeStartElement(kStyle, QStringLiteral("style"));
    w.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("Standard"));
    w.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
    w.writeAttribute(kStyle, QStringLiteral("class"), QStringLiteral("text"));
    w.writeEndElement();
    w.writeEndElement(); // styles
    w.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    w.writeStartElement(kStyle, QStringLiteral("page-layout"));
    w.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("Foglio"));
    w.writeEmptyElement(kStyle, QStringLiteral("page-layout-properties"));
    w.writeAttribute(kFo, QStringLiteral("page-width"), Cm(carta.width() / 10));
    w.writeAttribute(kFo, QStringLiteral("page-height"), Cm(carta.height() / 10));
    w.writeAttribute(kStyle, QStringLiteral("print-orientation"), QStringLiteral("portrait"));
    w.writeAttribute(kFo, QStringLiteral("margin-top"), Cm(margini.top() / 10));
    w.writeAttribute(kFo, QStringLiteral("margin-bottom"), Cm(margini.bottom() / 10));
    w.writeAttribute(kFo, QStringLiteral("margin-left"), Cm(margini.left() / 10));
    w.writeAttribute(kFo, QStringLiteral("margin-right"), Cm(margini.right() / 10));
    w.writeEndElement();
    w.writeEndElement(); // automatic-styles
    w.writeStartElement(kOffice, QStringLiteral("master-styles"));
    w.writeEmptyElement(kStyle, QStringLiteral("master-page"));
    w.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("Standard"));
    w.writeAttribute(kStyle, QStringLiteral("page-layout-name"), QStringLiteral("Foglio"));
    w.writeEndElement();
    w.writeEndElement(); // document-styles
    w.writeEndDocument();
    return xml;
}

QByteArray Meta(const DatiDocumento& dati)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeNamespace(kOffice, QStringLiteral("office"));
    w.writeNamespace(kMeta, QStringLiteral("meta"));
    w.writeNamespace(kDc, QStringLiteral("dc"));
    w.writeStartElement(kOffice, QStringLiteral("document-meta"));
    w.writeAttribute(kOffice, QStringLiteral("version"), kVersione);
    w.writeStartElement(kOffice, QStringLiteral("meta"));
    const QString quando = dati.creato.toString(Qt::ISODate);
    w.writeTextElement(kMeta, QStringLiteral("generator"), dati.programma);
    w.writeTextElement(kDc, QStringLiteral("title"), dati.titolo);
    w.writeTextElement(kDc, QStringLiteral("language"), QStringLiteral("it-IT"));
    w.writeTextElement(kMeta, QStringLiteral("creation-date"), quando);
    w.writeTextElement(kDc, QStringLiteral("date"), quando);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

QByteArray Manifesto()
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeNamespace(kManifest, QStringLiteral("manifest"));
    w.writeStartElement(kManifest, QStringLiteral("manifest"));
    w.writeAttribute(kManifest, QStringLiteral("version"), kVersione);
    const auto voce = [&](const QString& percorso, const QString& tipo) {
        w.writeEmptyElement(kManifest, QStringLiteral("file-entry"));
        w.writeAttribute(kManifest, QStringLiteral("full-path"), percorso);
        if (percorso == u'/') {
            w.writeAttribute(kManifest, QStringLiteral("version"), kVersione);
        }
        w.writeAttribute(kManifest, QStringLiteral("media-type"), tipo);
    };
    voce(QStringLiteral("/"), QString::fromLatin1(kTipo));
    for (const char* parte : {"content.xml", "styles.xml", "meta.xml"}) {
        voce(QString::fromLatin1(parte), QStringLiteral("text/xml"));
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

} // namespace

QByteArray OdtDellaPagina(const PaginaReport& pagina, const DatiDocumento& dati)
{
    const QPageLayout foglio = FoglioPdf();
    Contenuto contenuto(pagina, foglio.paintRect(QPageLayout::Millimeter).width() / 10);
    ArchivioZip zip(dati.creato);
    // The type first and uncompressed, where a reader looks for it.
    zip.Aggiungi(QStringLiteral("mimetype"), kTipo);
    zip.Aggiungi(QStringLiteral("content.xml"), contenuto.Xml());
    zip.Aggiungi(QStringLiteral("styles.xml"), ComponiStili(foglio));
    zip.Aggiungi(QStringLiteral("meta.xml"), Meta(dati));
    zip.Aggiungi(QStringLiteral("META-INF/manifest.xml"), Manifesto());
    return zip.Dati();
}

Esito<QString> EsportaOdt(const PaginaReport& pagina, const DatiDocumento& dati, const QString& percorso)
{
    const QByteArray documento = OdtDellaPagina(pagina, dati);
    const QString nome = QDir::toNativeSeparators(percorso);
    const Esito<QString> scritto = ScriviFileIntero(QByteArrayView(documento), percorso);
    if (!scritto) {
        return Fallito(
            Errore{QStringLiteral("Impossibile scrivere il file \"%1\": %2.").arg(nome, scritto.Motivo())});
    }
    return scritto;
}
