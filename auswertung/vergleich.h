#pragma once
// The tax-class comparison of a married couple: partner 1 as the case stands, partner 2 with
// another wage and the same other inputs; for III/V, V/III and IV/IV each partner's figures
// and the couple's, per period and per year.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auswertung/fall.h"
#include "auswertung/lauf.h"
#include "print/tabellendruck.h"

namespace quorvel {

// Texts as the window shows them.
struct Partnerwerte {
    std::string lohnsteuer, soli, kirchensteuer, sozialversicherung, netto;
};

struct Klassenpaar {
    std::string klassen;  // "III/V": partner 1's class, then partner 2's
    Partnerwerte partner1, partner2;
    std::string steuern, netto;          // the couple, per period
    std::string steuernJahr, nettoJahr;  // the couple, per year
    bool besser = false;                 // the higher net together
};

struct Vergleich {
    std::vector<std::string> kopf;  // the inputs, a line each
    std::array<Klassenpaar, 3> paare;
    std::string hinweis;   // the annual assessment by splitting settles the difference
    std::string titel;     // "Steuerklassenvergleich 2006"
    std::string zeitraum;  // the period as its list shows it: "Monat"
};

// Throws Fehleingabe naming `lohn2` when it is no number, or a bad input of the case;
// Fallfehler when a window shows a message instead of its figures. "Per year" is the period's
// figure times the pay periods a year as the payroll run counts them (1, 12, 360/7, 360).
// `besser` marks every pair with the highest net together.
Vergleich steuerklassenvergleich(const Fall& partner1, std::string_view lohn2);
// The same with progress (a pair at a time, of three) and the cancel flag of `lauf`: nothing
// when cancelled. lauf.faeden is not used: the six windows are computed in turn.
std::optional<Vergleich> steuerklassenvergleich(const Fall& partner1, std::string_view lohn2,
                                                const Laufart& lauf);

// The comparison as a table for the screen and the printed page.
Texttabelle vergleichstabelle(const Vergleich& vergleich);

}  // namespace quorvel
