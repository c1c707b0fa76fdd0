/*
 * Gives the 2010 edition's last day and the texts naming each edition; the caller passes in
 * today's date.
 */
#include "core/Edizioni.h"

QDate FineEdizione2010()
{
    return QDate(2027, 10, 31);
}

bool EdizioneApplicabile(Edizione edizione, QDate oggi)
{
    // The last day itself still counts: 31/10/2027 is applicable, 1/11/2027 is not.
    return edizione != Edizione::Iec2010 || oggi <= FineEdizione2010();
}

QString TestoEdizione(Edizione edizione, QDate oggi)
{
    switch (edizione) {
    case Edizione::Iec2010:
        // Both dates are written out here, so they must change together with FineEdizione2010.
        return EdizioneApplicabile(edizione, oggi)
                   ? QStringLiteral("CEI EN 62305-2:2013 (IEC 62305-2:2010), applicabile fino al 31/10/2027")
                   : QStringLiteral(
                         "CEI EN 62305-2:2013 (IEC 62305-2:2010), non più applicabile dal 1/11/2027");
    case Edizione::Iec2024:
        return QStringLiteral("CEI EN IEC 62305-2 (IEC 62305-2:2024)");
    }
    return {};
}

QString CodiceEdizione(Edizione edizione)
{
    return edizione == Edizione::Iec2010 ? QStringLiteral("2010") : QStringLiteral("2024");
}
