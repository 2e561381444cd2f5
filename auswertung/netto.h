#pragma once
// Gross from net: the smallest gross wage whose net wage, as the wage-tax window computes it,
// reaches a wanted net.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "auswertung/fall.h"

namespace quorvel {

// The smallest gross wage in whole cents, in the case's period, whose net wage (Text22 after
// "berechnen", both passes, other payments included) is at least `netto` (a number as the
// windows read it), as a text to type into Text1 ("2345,67"). Nothing when no gross up to
// 10.000.000 € a year (converted with the period's factor) reaches it. Throws Fehleingabe
// naming `netto` when it is no number, or for a bad input of the case or a window that is no
// wage-tax window; Fallfehler when the window shows a message instead of a net.
std::optional<std::string> bruttoAusNetto(const Fall& fall, std::string_view netto);

// A wage-tax case computed as rechne does it, whose figures are wanted: Fehleingabe when the
// case is no wage-tax window, Fallfehler when the window showed a message or no net wage.
std::unique_ptr<Gerechnet> rechneLohn(const Fall& fall, std::span<const std::string> mehr = {});

// Whole cents as a gross wage to type into Text1: "2345,67", "400", "400,01", no thousands
// points; zahlAusText reads it back as the nearest double.
std::string bruttoText(long long cent);

}  // namespace quorvel
