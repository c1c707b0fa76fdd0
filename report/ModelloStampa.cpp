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
            m_pittore.drawText(QPointF(m_posizione.x(), m_posizione.y() + m_metrica.ascent()), voce.testo);
            m_posizione.rx() += m_metrica.horizontalAdvance(voce.testo);
        }
    }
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
