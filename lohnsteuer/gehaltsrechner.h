#pragma once
// The payroll runs: from the fields of a wage-tax window to the amounts of one pay period.
// Each run turns the period wage into an annual wage, has its year's engine compute the year
// without and with the other payments, and writes the period amounts, the deductions and the
// net wage into the window's result fields as text.

#include <optional>
#include <string>

#include "felder/felder.h"
#include "lohnsteuer/engine.h"

namespace quorvel::lohnsteuer {

// 2004. Never stops: a field of its own that holds no number counts as 0, and an annual
// routine that fails is skipped, its results left at 0. Returns the field whose read made an
// annual routine fail first (a text that is no number, or a code without a table row), so
// that the window can tell the user.
std::optional<std::string> Gehaltsrechner(Felder& felder, const Engine2004& engine);

// 2005. Stops at the first field that holds no number, its own or one an annual routine reads:
// KeineZahl, naming the field, reaches the caller and no result field is written. A code
// without a table row stops it alike, with OhneEintrag naming the code field.
void Gehaltsrechner(Felder& felder, Engine2005& engine);

// 2006. Stops like the 2005 run.
void Gehaltsrechner2006(Felder& felder, const Engine2006& engine);

// Pay periods per year and the 2006 period addend, from the period code.
struct Zeitraum {
    double faktor = 1;
    double zuschlag = 0;
};
Zeitraum zeitraum(double code);

}  // namespace quorvel::lohnsteuer
