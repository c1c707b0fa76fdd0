#include "app/LetturaArgomenti.h"

#include <QCommandLineParser>
#include <QSet>

namespace {

// Stands after the last argument, for the value of an option typed last: no
// argument of a command line can hold a NUL.
const QString kSegnaposto(1, QChar(u'\0'));

// The arguments of `inizio`, read as if more could follow: no value is missing
// yet, so every fault found stays one whatever is added. `senzaValore`: the
// option typed last, whose value has not come.
Esito<ArgomentiLetti> LeggiInizio(const RegoleDelModo& regole, const QStringList& inizio,
                                  const OpzioneDelModo** senzaValore)
{
    QCommandLineParser parser;
    for (const OpzioneDelModo& o : regole.opzioni) {
        parser.addOption(o.argomento.isEmpty()
                             ? QCommandLineOption(o.nome)
                             : QCommandLineOption(o.nome, QString(), QStringLiteral("valore")));
    }
    // The first item is taken for the program's name.
    const bool letti = parser.parse(QStringList{regole.modo} + inizio + QStringList{kSegnaposto});
    // With the stand-in no value is missing: a failure is an unknown option,
    // or a switch given a value (`--sovrascrivi=sì`), both said as typed.
    if (!letti || !parser.unknownOptionNames().isEmpty()) {
        return Fallito(Errore{regole.sconosciuta(inizio.value(inizio.size() - 1))});
    }
    ArgomentiLetti a;
    a.posizionali = parser.positionalArguments();
    // Not an argument unless it became the value of the option typed last.
    if (!a.posizionali.isEmpty() && a.posizionali.last() == kSegnaposto) {
        a.posizionali.removeLast();
    }
    QSet<QString> viste;
    for (const QString& nome : parser.optionNames()) {
        if (viste.contains(nome)) {
            return Fallito(Errore{QStringLiteral("--%1 è indicata due volte.").arg(nome)});
        }
        viste.insert(nome);
    }
    for (const OpzioneDelModo& o : regole.opzioni) {
        if (!parser.isSet(o.nome)) {
            continue;
        }
        const QString valore = o.argomento.isEmpty() ? QString() : parser.value(o.nome);
        if (valore == kSegnaposto) {
            if (senzaValore) {
                *senzaValore = &o;
            }
            continue;
        }
        if (!o.argomento.isEmpty() && valore.isEmpty()) {
            return Fallito(Errore{QStringLiteral("--%1 vuole un argomento: %2.").arg(o.nome, o.argomento)});
        }
        a.valori.insert(o.nome, valore);
    }
    if (const Esito<> p = regole.posizionali(a.posizionali); !p) {
        return Fallito(p.ErroreAvuto());
    }
    return a;
}

} // namespace

Esito<ArgomentiLetti> LeggiArgomenti(const RegoleDelModo& regole, const QStringList& argomenti)
{
    const OpzioneDelModo* senzaValore = nullptr;
    Esito<ArgomentiLetti> tutti = LeggiInizio(regole, argomenti, &senzaValore);
    if (!tutti) {
        // QCommandLineParser reads on past a fault and does not say where it
        // was: the one typed first is the fault of the shortest start of the
        // arguments that has one (a fault, once there, stays).
        qsizetype senza = 0;
        qsizetype con = argomenti.size();
        while (con - senza > 1) {
            const qsizetype meta = senza + (con - senza) / 2;
            if (LeggiInizio(regole, argomenti.first(meta), nullptr)) {
                senza = meta;
            } else {
                con = meta;
            }
        }
        return LeggiInizio(regole, argomenti.first(con), nullptr);
    }
    if (senzaValore) {
        return Fallito(Errore{
            QStringLiteral("--%1 vuole un argomento: %2.").arg(senzaValore->nome, senzaValore->argomento)});
    }
    return tutti;
}

RegoleDelModo SenzaArgomenti(const QString& modo)
{
    const QString rifiuto = QStringLiteral("L'opzione %1 non vuole argomenti.").arg(modo);
    return {modo,
            {},
            [rifiuto](const QString&) { return rifiuto; },
            [rifiuto](const QStringList& posizionali) -> Esito<> {
                if (!posizionali.isEmpty()) {
                    return Fallito(Errore{rifiuto});
                }
                return {};
            }};
}
