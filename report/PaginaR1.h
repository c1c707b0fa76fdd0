#pragma once

#include "core/Valutazione.h"
#include "report/RigheStampa.h"

#include <QDate>
#include <QList>
#include <QString>

// The report's R1 sheets, after the first page: every input with its factor
// and table, ND, NL, each component, R1 against RT, the verdict and the
// what-if table. R1 is computed afresh from the record, so the sheets always
// agree with the first page; none when R1 was not shown in this run or the
// record no longer allows it (the metal type). The edition is stated as
// applicable or not on the day given (the report's date).
QList<QList<RigaStampa>> FogliR1(const Valutazione& v, QDate oggi = QDate::currentDate());

// A text cut into lines of at most `larghezza` characters, at blanks where
// there are any.
QStringList InRighe(const QString& testo, qsizetype larghezza);
