#pragma once

#include "core/Esito.h"
#include "core/Rischio.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

// `folgo10 --rischio FILE.folgo10... [--uscita RISULTATI.json|-]`, as
// app/ModiSerie.cpp reads it from the command line.
struct ArgomentiRischio
{
    QStringList file; // the assessment files, in the order of the output
    QString uscita;   // empty or "-": standard output
};

// One file's object of the output: "file", "edizione", the events, "linee",
// "zone" (every component in every zone, 0 where it does not apply, the
// verdicts as booleans), "conforme" and the two lightest protections, each
// {"PLPS", "PEB", "PSPD"} or null. Numbers at full precision, per year.
QJsonObject RisultatoRischioInJson(const QString& file, const RisultatoRischio& r);

// R_MAX, ZONA_R_MAX, F_MAX, ESITO_2024, PROTEZIONE_2024: what `--valuta`
// writes after the R1 columns for assessment files.
const QStringList& ColonneRisultato2024();
// Their texts: the highest zone R and F in the R1 number form
// ("2,04012E-05"), the zone of the highest R, "conforme" or "non conforme",
// and the lightest protection for R and F in words; all empty without a
// 2024 risk. A risk the engine refuses leaves them empty and answers why.
Esito<QStringList> TestiRisultato2024(const std::optional<IngressiRischio>& rischio);

// The 2024 risk of each file, as one JSON array in the order given; a file
// that cannot be read, or has no 2024 "rischio", is an object with "file"
// and "errore", and the others go on. Each refusal and a summary are told on
// `errori`. Returns 0 when every file was assessed, 1 when some were
// refused, 2 when the output could not be written. Needs a QCoreApplication.
int ValutaRischi(const ArgomentiRischio& argomenti, QTextStream& errori);
