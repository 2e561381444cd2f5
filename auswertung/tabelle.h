#pragma once
// Wage-tax and income-tax tables: one case per wage (and per class or tariff), each computed by
// a fresh window as a user would, so that every figure equals what the window shows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "auswertung/fall.h"
#include "auswertung/lauf.h"
#include "print/tabellendruck.h"

namespace quorvel {

inline constexpr std::size_t hoechstensZeilen = 10'000'000;

// Wages (or incomes) from, to, step. Row i is von + i * schritt, up to bis.
struct Spanne {
    double von = 0, bis = 0, schritt = 1;
    std::size_t zeilen() const;
    double wert(std::size_t zeile) const;
};

// "VON:BIS:SCHRITT", each a number as the windows read it ("0:10000:0,5"). Throws Fehleingabe
// naming the culprit: a bound that is not a number, BIS below VON, SCHRITT not above 0, more
// than hoechstensZeilen rows.
Spanne leseSpanne(std::string_view text);

// Bounds that suit the case: for a wage-tax window by its period (a month: 0 to 10.000 € in
// 1 € steps), for the income-tax window its incomes.
Spanne standardSpanne(const Fall& fall);

// Wage-tax table of the case's window (2004, 2005, 2006) with the case's inputs but for the
// wage and the class: per wage the wage tax, surcharge and church tax of classes I to VI.
// Columns "Lohn", "LSt I", "SolZ I", "KiSt I", ... "KiSt VI"; amounts as plain German
// decimals ("1015,29"). Nothing when cancelled. Throws Fehleingabe for a bad input of the
// case, Fallfehler when the case or a row shows a message.
std::optional<Texttabelle> lohnsteuertabelle(const Fall& fall, const Spanne& spanne,
                                             const Laufart& lauf = {});

// Income-tax table with the case's church rate: per taxable income tax, surcharge and church
// tax by the single and by the splitting tariff. Columns "zvE", "ESt Grund", "SolZ Grund",
// "KiSt Grund", "ESt Splitting", "SolZ Splitting", "KiSt Splitting".
std::optional<Texttabelle> einkommensteuertabelle(const Fall& fall, const Spanne& spanne,
                                                  const Laufart& lauf = {});

}  // namespace quorvel
