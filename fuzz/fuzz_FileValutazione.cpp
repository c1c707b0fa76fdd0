// The assessment file reader on any bytes: it answers a file or an Italian
// phrase naming the problem; a file it reads, written again,
// reads back equal and is written the same a second time.
#include "fuzz/Verifica.h"
#include "salvataggi/FileValutazione.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    const QByteArrayView byte(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
    const Esito<FileValutazione, FileNonLetto> letto = LeggiFileValutazione(byte);
    if (!letto) {
        VERIFICA(!letto.Motivo().isEmpty(), "refused without a reason");
        // A phrase the caller quotes after a colon: lower case first, one line, no full stop.
        const QString& motivo = letto.Motivo();
        VERIFICA(motivo.front().isLower() && !motivo.contains(u'\n') && !motivo.endsWith(u'.'),
                 "reason not a phrase: %s", Mostra(motivo).constData());
        return 0;
    }
    const QByteArray scritto = ComponiFileValutazione(*letto);
    const Esito<FileValutazione, FileNonLetto> riletto = LeggiFileValutazione(scritto);
    VERIFICA(riletto, "its own output refused: %s", riletto ? "" : Mostra(riletto.Motivo()).constData());
    VERIFICA(*riletto == *letto, "read back differently");
    VERIFICA(ComponiFileValutazione(*riletto) == scritto, "written differently the second time");
    return 0;
}
