#include "report/ModelloStampa.h"

#include <QPaintDevice>
#include <QPainter>

QFont CarattereQt(const CarattereStampa& c)
{
    QFont f(c.nome);
    f.setPointSizeF(c.punti);
    f.setBold(c.grassetto);
    f.setItalic(c.corsivo);
    // Fixed positions on a page: no hinting that would move glyphs off the
    // character cells.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

QPaintDevice* Dispositivo(QPainter& p)
{
    return p.device();
}

} // namespace

ModelloStampa::ModelloStampa(QPainter& pittore)
    : m_pittore(pittore), m_unitaPerCm(Dispositivo(pittore)->logicalDpiY() / 2.54),
      m_metrica(QFont(), Dispositivo(pittore))
{
}

void ModelloStampa::ImpostaCarattere(const CarattereStampa& c)
{
    m_carattere = CarattereQt(c);
    m_metrica = QFontMetricsF(m_carattere, Dispositivo(m_pittore));
    m_pittore.setFont(m_carattere);
}

void ModelloStampa::ImpostaVerticaleCm(double cm)
{
    m_posizione.setY(cm * m_unitaPerCm);
}

double ModelloStampa::InizioColonna(int n) const
{
    return (n - 1) * m_metrica.averageCharWidth();
}

void ModelloStampa::Stampa(const QList<VoceStampa>& voci)
{
    for (const VoceStampa& voce : voci) {
        if (voce.EUnaColonna()) {
            const double x = InizioColonna(voce.colonna);
            // A stop behind the position starts a new line. The small margin
            // absorbs rounding of text widths that end exactly on a column.
            if (m_posizione.x() > x + 1e-6 * m_unitaPerCm) {
                m_posizione.ry() += AltezzaRiga();
            }
            m_posizione.setX(x);
        } else if (!voce.testo.isEmpty()) {
            StampaTesto(voce.testo);
        }
    }
}

qsizetype ModelloStampa::QuantiNeStanno(QStringView testo, double spazio) const
{
    // Fixed-pitch fonts make the estimate exact; the loops only correct it
    // for others, and keep surrogate pairs whole.
    const double media = qMax(1e-9, m_metrica.averageCharWidth());
    qsizetype n = qBound(qsizetype(0), qsizetype(spazio / media), testo.size());
    while (n < testo.size() && m_metrica.horizontalAdvance(testo.left(n + 1).toString()) <= spazio) {
        ++n;
    }
    while (n > 0 && m_metrica.horizontalAdvance(testo.left(n).toString()) > spazio) {
        --n;
    }
    if (n > 0 && n < testo.size() && testo[n - 1].isHighSurrogate()) {
        --n;
    }
    return n;
}

void ModelloStampa::StampaTesto(const QString& testo)
{
    const double destra = Dispositivo(m_pittore)->width();
    // A text too long for the line goes on at the next one, from where it
    // began (or from the left edge when it began past the paper).
    const double ripresa = m_posizione.x() + m_metrica.averageCharWidth() <= destra ? m_posizione.x() : 0.0;
    QStringView resto(testo);
    for (;;) {
        const double spazio = destra - m_posizione.x();
        if (m_metrica.horizontalAdvance(resto.toString()) <= spazio) {
            Disegna(resto);
            return;
        }
        qsizetype n = QuantiNeStanno(resto, spazio);
        QStringView riga = resto.left(n);
        qsizetype dopo = n;
        // Break after the last blank that fits, when there is one.
        if (n < resto.size() && resto[n] != u' ') {
            const qsizetype spazioBianco = riga.lastIndexOf(u' ');
            if (spazioBianco > 0) {
                riga = resto.left(spazioBianco);
                dopo = spazioBianco + 1;
            }
        } else if (n < resto.size()) {
            dopo = n + 1;
        }
        if (riga.isEmpty() && m_posizione.x() <= ripresa) {
            // Not even one character fits on a fresh line: print one anyway.
            dopo = resto.size() > 1 && resto[0].isHighSurrogate() ? 2 : 1;
            riga = resto.left(dopo);
        }
        Disegna(riga);
        resto = resto.mid(dopo);
        if (resto.isEmpty()) {
            return;
        }
        m_posizione.ry() += AltezzaRiga();
        m_posizione.setX(ripresa);
    }
}

void ModelloStampa::Disegna(QStringView testo)
{
    if (testo.isEmpty()) {
        return;
    }
    const QString t = testo.toString();
    m_pittore.drawText(QPointF(m_posizione.x(), m_posizione.y() + m_metrica.ascent()), t);
    m_posizione.rx() += m_metrica.horizontalAdvance(t);
}

void ModelloStampa::StampaPagina(const PaginaReport& pagina)
{
    m_posizione = QPointF(0, 0);
    for (const RigaStampa& r : pagina.righe) {
        ImpostaCarattere(r.carattere);
        if (r.verticaleCm) {
            ImpostaVerticaleCm(*r.verticaleCm);
        }
        Stampa(r.voci);
    }
}
