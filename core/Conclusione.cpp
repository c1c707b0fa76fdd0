#include "core/Conclusione.h"

#include "core/CalcoloRischio.h"
#include "core/ConclusioneRischio.h"
#include "core/R1.h"

namespace {

// The Italian adoption of IEC 62305-2:2010 (the tables of its 2nd edition).
const QString kNorma2010 = QStringLiteral("CEI EN 62305-2:2013");

} // namespace

std::optional<Conclusione> ConclusioneDelRischio(const Valutazione& v)
{
    // The 2024 assessment, when one was made, is the one the report concludes on.
    if (HaRischio2024(v)) {
        if (const Esito<RisultatoRischio> r = CalcolaRischio(*v.Rischio)) {
            const QStringList righe = ConclusioneRischio2024(*r);
            Conclusione c;
            c.norma = NomeEdizione2024();
            c.esito = righe.constFirst();
            c.tollerabile = r->conforme;
            // The figures as the 2010 case gives them: no full stop of their own.
            for (QString riga : righe.mid(2)) {
                if (riga.endsWith(u'.')) {
                    riga.chop(1);
                }
                c.dettagli << riga;
            }
            return c;
        }
    }
    if (!v.R1Calcolato || !v.R1) {
        return std::nullopt;
    }
    const Esito<RisultatoR1> r1 = CalcolaR1(v, *v.R1);
    if (!r1) {
        return std::nullopt;
    }
    const RisultatoR1& r = *r1;
    Conclusione c;
    c.norma = kNorma2010;
    c.esito = r.esito;
    c.tollerabile = r.tollerabile;
    c.dettagli << QStringLiteral("R1 = RA + RB + RU + RV = %1 %2 RT = %3")
                      .arg(TestoRischio(r.R1), r.tollerabile ? QStringLiteral("≤") : QStringLiteral(">"),
                           TestoRischio(r.RT))
               << QStringLiteral("Classe minima dell'LPS che da sola porta R1 entro RT: ") + r.lpsMinimo;
    return c;
}

QString RigaConclusione(const Conclusione& c)
{
    return QStringLiteral("Conclusione secondo %1; l'esito della procedura CEI 81-1 a pagina 1 è indicativo "
                          "(norma ritirata)")
        .arg(c.norma);
}

QString NotaConclusione(const Conclusione& c)
{
    return QStringLiteral("Conclusione secondo %1; il suggerimento della procedura CEI 81-1 qui sopra è "
                          "indicativo (norma ritirata).")
        .arg(c.norma);
}
