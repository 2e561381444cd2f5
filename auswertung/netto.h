#pragma once
// Gross from net: the smallest gross wage whose net wage, as the wage-tax window computes it,
// reaches a wanted net.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "auswertung/fall.h"
#include "auswertung/lauf.h"

namespace quorvel {

// The search gave up after hoechstensRechnungen window computations: the inputs make the net
// rise so little with the gross that every cent would have to be computed. The text names the
// wanted net.
class Suchgrenze : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Window computations one search may take. An ordinary case takes a few dozen to a few hundred.
inline constexpr std::size_t hoechstensRechnungen = 50'000;

// The smallest gross wage in whole cents, in the case's period, whose net wage (Text22 after
// "berechnen", both passes, other payments included) is at least `netto` (a number as the
// windows read it), as a text to type into Text1 ("2345,67"). Nothing when no gross up to
// 10.000.000 € a year (converted with the period's factor) reaches it, and nothing when
// lauf.abbruch was set (the caller tells the two apart by its flag). Progress goes to
// lauf.melde in thousandths, now and then and once at the end; lauf.faeden is not used (one
// step depends on the one before). Throws Fehleingabe naming `netto` when it is no number,
// naming the input when the case's nets exceed 10^13 € (the search counts in whole
// cents), or for a bad input of the case or a window that is no wage-tax window; Fallfehler
// when the window shows a message instead of a net; Suchgrenze when the computations allowed
// have not found the gross.
std::optional<std::string> bruttoAusNetto(const Fall& fall, std::string_view netto, const Laufart& lauf = {});

// A wage-tax case computed as rechne does it, whose figures are wanted: Fehleingabe when the
// case is no wage-tax window, Fallfehler when the window showed a message or no net wage.
std::unique_ptr<Gerechnet> rechneLohn(const Fall& fall, std::span<const std::string> mehr = {});

// Whole cents as a gross wage to type into Text1: "2345,67", "400", "400,01", no thousands
// points; zahlAusText reads it back as the nearest double.
std::string bruttoText(long long cent);

}  // namespace quorvel
