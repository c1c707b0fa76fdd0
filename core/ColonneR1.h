#pragma once

#include "core/Esito.h"
#include "core/R1.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The optional R1 columns of a batch table: the structure's seven, then
// twelve for each line (ENERGIA_ and TELECOM_), in this order.
constexpr std::size_t kColonneStrutturaR1 = 7;
constexpr std::size_t kColonneLineaR1 = 12;
constexpr std::size_t kNumeroColonneR1 = kColonneStrutturaR1 + 2 * kColonneLineaR1;

// The names as written in the header: "R1_PB" ... "R1_ORE", "ENERGIA_LL" ...
// "ENERGIA_ADJ_CD", "TELECOM_LL" ... "TELECOM_ADJ_CD".
const std::array<QString, kNumeroColonneR1>& ColonneIngressoR1();
// The position of a header name among them, or none.
std::optional<std::size_t> IndiceColonnaR1(const QString& nome);

// R1_RA, R1_RB, R1_RU, R1_RV, R1, R1_ESITO, R1_LPS_MINIMO: after ESITO,
// before ERRORE, when the header has any R1 column.
const QStringList& ColonneRisultatoR1();

// The texts of a row's R1 columns, by ColonneIngressoR1 (empty when left out).
using TestiR1 = std::array<QString, kNumeroColonneR1>;

// None when every R1 column of the row is empty; the inputs when the row
// fills them by the rules; else the refusal, naming the first column at fault.
// The values are the tables' factors with a decimal comma ("0,05"); R1_LF and
// R1_ORE may be empty (the type's LF, 8760 hours); a line whose LL is empty
// has no other column filled; the four ADJ_ columns go together.
Esito<std::optional<IngressiR1>> LeggiColonneR1(const TestiR1& testi);

// The columns that give the same R1 as the choices: each factor as its
// table writes it (so LeggiColonneR1 reads it back), numbers in their
// shortest exact form ("12,5"), R1_LF empty without a use chosen. Choices of
// one factor (two rows of 0,01) come back as the first of them.
TestiR1 ColonneDaIngressiR1(const IngressiR1& in);

// The seven output texts of a result, numbers as "2,04012E-05".
QStringList TestiRisultatoR1(const RisultatoR1& r);
