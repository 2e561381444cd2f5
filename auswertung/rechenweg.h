#pragma once
// The computation trail of a computed window in the forms its users read it: lines of text
// after the result lines, JSON, and a table for the screen and the printer. Each form shows the
// steps the window recorded as it computed (felder/rechenweg.h); nothing is computed here.

#include <string>
#include <string_view>

#include "auswertung/json.h"
#include "print/tabellendruck.h"
#include "ui/fenster.h"

namespace quorvel {

// The heading of a pass: "Jahr ohne sonstige Bezüge". A trail of one pass has none.
std::string_view durchgangsname(int durchgang);
// Whether the trail has more than the one pass of the income-tax and pension windows.
bool mehrereDurchgaenge(const Rechenweg& weg);

// "Rechenweg", then per pass its heading and one line per step: "label: amount [rule]".
// Empty when the window has no trail (its check failed, or it was never asked for).
std::string rechenwegText(const Fenster& fenster);

// [{"durchgang", "schritt", "bezeichnung", "wert", "text", "regel"}, ...]; empty without a trail.
Json rechenwegJson(const Fenster& fenster);

// The trail as a table: title "Rechenweg", the window and its inputs as the heading lines,
// columns "Schritt", "Betrag" and "Regel", each pass after a row of its heading. Without a
// trail, the reason stands under the heading. With `regelbreite`, a rule longer than that many
// characters goes on over rows of its own (empty step and amount), broken between words, so
// that the printed table keeps a readable size on the page.
Texttabelle rechenwegTabelle(const Fenster& fenster, std::size_t regelbreite = 0);
// The width of the rule column in print.
inline constexpr std::size_t druckRegelbreite = 60;

}  // namespace quorvel
