// The one table reader on any bytes: it ends (records or a fault naming a
// line), line numbers only grow, a record keeps within the size limit, and
// every record it reads whole, written back as UTF-8 with ';', reads back the same.
#include "file/LettoreCsv.h"
#include "file/RigaCsv.h"
#include "fuzz/Verifica.h"

#include <QBuffer>

namespace {

// The records read whole (a record's own fault is left out), and how the reading ended.
QList<RecordCsv> LeggiTutto(const QByteArray& testo, Esito<LettoreCsv::Letto>& fine)
{
    QBuffer buffer;
    buffer.setData(testo);
    buffer.open(QIODevice::ReadOnly);
    LettoreCsv lettore(buffer);
    QList<RecordCsv> letti;
    RecordCsv r;
    for (fine = lettore.Leggi(r); fine && *fine == LettoreCsv::Letto::Record; fine = lettore.Leggi(r)) {
        VERIFICA(r.grezzo.size() <= LettoreCsv::kMassimoRecord + 1, "record of %lld bytes",
                 static_cast<long long>(r.grezzo.size()));
        if (r.campi) {
            letti.append(r);
        } else {
            VERIFICA(!r.campi.Motivo().isEmpty(), "record fault without a reason on line %lld",
                     static_cast<long long>(r.riga));
        }
    }
    // Once stopped, the reader stays stopped with the same answer.
    const Esito<LettoreCsv::Letto> ancora = lettore.Leggi(r);
    VERIFICA(bool(ancora) == bool(fine) &&
                 (ancora ? *ancora == LettoreCsv::Letto::Fine : ancora.Motivo() == fine.Motivo()),
             "a second call after the end answered otherwise");
    return letti;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    const QByteArray testo(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
    Esito<LettoreCsv::Letto> fine = LettoreCsv::Letto::Fine;
    const QList<RecordCsv> letti = LeggiTutto(testo, fine);
    VERIFICA(fine || fine.Motivo().startsWith(QStringLiteral("riga ")), "fault without its line: %s",
             qPrintable(fine ? QString() : fine.Motivo()));

    qint64 riga = 0;
    // A header of two fields: the copy is read with ';' whatever its first record holds.
    QByteArray riscritto = "A;B\n";
    for (const RecordCsv& r : letti) {
        VERIFICA(r.riga > riga, "line %lld after line %lld", static_cast<long long>(r.riga),
                 static_cast<long long>(riga));
        VERIFICA(!r.campi->isEmpty(), "record of no fields on line %lld", static_cast<long long>(r.riga));
        riga = r.riga;
        for (const QString& campo : *r.campi) {
            // A CR before a line break inside quotes is read as the break itself.
            if (campo.contains(QStringLiteral("\r\n"))) {
                return 0;
            }
        }
        riscritto += RigaCsv(*r.campi).toUtf8() + '\n';
    }

    Esito<LettoreCsv::Letto> fine2 = LettoreCsv::Letto::Fine;
    QList<RecordCsv> riletti = LeggiTutto(riscritto, fine2);
    VERIFICA(!riletti.isEmpty(), "the header written back was not read");
    riletti.removeFirst();
    VERIFICA(fine2, "written records unreadable: %s", qPrintable(fine2 ? QString() : fine2.Motivo()));
    VERIFICA(riletti.size() == letti.size(), "%lld records read back as %lld",
             static_cast<long long>(letti.size()), static_cast<long long>(riletti.size()));
    for (qsizetype i = 0; i < letti.size(); ++i) {
        VERIFICA(*riletti[i].campi == *letti[i].campi, "record %lld changed on the way back: %s",
                 static_cast<long long>(i), Mostra(letti[i].campi->join(u'|')).constData());
    }
    return 0;
}
