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

// The fields of a wage-tax window that the payroll runs read and write, looked up once for a
// window. A field the window does not have keeps the default handle: a run that reads it fails
// with std::out_of_range, as by name.
struct Lohnfelder {
    explicit Lohnfelder(const Felder& felder);
    Griff text1, text2, text3, text4, text5, text6, text7, text8, text9, text10, text11, text13;
    Griff text14, text15, text16, text17, text18, text19, text20, text21, text22, text24, text25;
    Griff text28, text29, text30;
};

// 2004. Never stops: a field of its own that holds no number counts as 0, and an annual
// routine that fails is skipped, its results left at 0. Returns the field whose read made an
// annual routine fail first (a text that is no number, or a code without a table row), so
// that the window can tell the user.
std::optional<std::string> Gehaltsrechner(Felder& felder, const Engine2004& engine);
std::optional<std::string> Gehaltsrechner(Felder& felder, const Lohnfelder& lf, const Engine2004& engine);

// 2005. Stops at the first field that holds no number, its own or one an annual routine reads:
// KeineZahl, naming the field, reaches the caller and no result field is written. A code
// without a table row stops it alike, with OhneEintrag naming the code field.
void Gehaltsrechner(Felder& felder, Engine2005& engine);
void Gehaltsrechner(Felder& felder, const Lohnfelder& lf, Engine2005& engine);

// 2006. Stops like the 2005 run.
void Gehaltsrechner2006(Felder& felder, const Engine2006& engine);
void Gehaltsrechner2006(Felder& felder, const Lohnfelder& lf, const Engine2006& engine);

// The first of the run's own fields that holds no number, in the order the run reads them
// (the default handle when all do). The 2005 and 2006 runs stop there before they compute
// anything. Asked before the run, it spares the exception on the first pass after a window
// opens, whose Text8 holds "Text8".
Griff ersteKeineZahl2005(const Felder& felder, const Lohnfelder& lf);
Griff ersteKeineZahl2006(const Felder& felder, const Lohnfelder& lf);

// Pay periods per year and the 2006 period addend, from the period code.
struct Zeitraum {
    double faktor = 1;
    double zuschlag = 0;
};
Zeitraum zeitraum(double code);

}  // namespace quorvel::lohnsteuer
