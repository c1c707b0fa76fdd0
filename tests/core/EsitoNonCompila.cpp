// Built by tests/core/EsitoNonCompila.cmake, once per CASO: "giusto" must
// build; every other case plants one wrong answer, which must not, and must be
// refused on its own marked line.
#include "core/Esito.h"

#include <QStringList>
#include <optional>

namespace {

struct Record
{
    QStringList campi;
};

Esito<Record> Giusto(bool ok)
{
    if (!ok) {
        return Fallito(Errore{QStringLiteral("riga 7: virgolette aperte")});
    }
    return Record{};
}

Esito<QString, QString> StessoTipo(bool ok)
{
    if (!ok) {
        return Fallito(QStringLiteral("no"));
    }
    return Riuscito(QStringLiteral("sì"));
}

Esito<> Vuoto(bool ok)
{
    if (!ok) {
        return Fallito(Errore{QStringLiteral("no")});
    }
    return {};
}

#if CASO_errore_senza_fallito
Esito<Record> Sbagliato()
{
    return Errore{QStringLiteral("riga 7: virgolette aperte")}; // planted: errore_senza_fallito
}
#elif CASO_testo_come_record
Esito<Record> Sbagliato()
{
    return "riga 7: virgolette aperte"; // planted: testo_come_record
}
#elif CASO_testo_come_testo
Esito<QString> Sbagliato()
{
    return "riga 7: virgolette aperte"; // planted: testo_come_testo
}
#elif CASO_errore_in_vuoto
Esito<> Sbagliato()
{
    return Errore{QStringLiteral("no")}; // planted: errore_in_vuoto
}
#elif CASO_stesso_tipo_senza_riuscito
Esito<QString, QString> Sbagliato()
{
    const QString si = QStringLiteral("sì");
    return si; // planted: stesso_tipo_senza_riuscito
}
#elif CASO_esito_bool
const Esito<bool> kSbagliato = Fallito(Errore{QStringLiteral("no")}); // planted: esito_bool
#endif

} // namespace

int main()
{
    return (Giusto(true) && StessoTipo(true) && Vuoto(true)) ? 0 : 1;
}
