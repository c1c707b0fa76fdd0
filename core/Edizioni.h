#pragma once

#include "core/Rischio.h"

#include <QDate>
#include <QString>

// How an assessment names the edition its risk follows (Edizione, in
// core/Rischio.h). The 2024 edition is in force; the 2010 one (CEI EN
// 62305-2:2013 in Italy) may be chosen until 31 October 2027, and afterwards
// still computes, saying it is no longer applicable.

// The last day the 2010 edition may be applied: 31/10/2027.
QDate FineEdizione2010();
// False for the 2010 edition from 1 November 2027 on.
bool EdizioneApplicabile(Edizione edizione, QDate oggi);
// The edition as the screens and pages name it, with its applicability on
// the day given (the computer's date, a parameter so tests can choose it):
// "CEI EN 62305-2:2013 (IEC 62305-2:2010), applicabile fino al 31/10/2027".
QString TestoEdizione(Edizione edizione, QDate oggi);
// "2010" or "2024": the edition as the assessment file and --rischio write it.
QString CodiceEdizione(Edizione edizione);
