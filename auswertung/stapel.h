#pragma once
// Batches of payslips: a CSV file, each row one case (`fenster`, then a column per control),
// each computed by a fresh window in parallel, the output in input order.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "auswertung/lauf.h"

namespace quorvel {

// The file as a whole cannot be used: not readable as CSV, or no single `fenster` column.
class Stapelfehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Stapelformat { Csv, Json };

struct Stapelwahl {
    bool vorgaben = false;  // each row starts from the usual entries (auswertung/namen.h)
    bool namen = false;     // CSV result columns by name ("lohnsteuer"), not by control
};

struct Stapelergebnis {
    std::string ausgabe;         // the whole output, complete
    std::size_t faelle = 0;      // rows computed
    std::size_t fehlerhaft = 0;  // rows with an error instead of results
};

// The header row names the columns: `fenster` (the window's kennung, exactly once, anywhere;
// the header compared as names are), the others control names or names people use, whose
// cell is the name's value ("Steuerklasse" with "1"). A cell is typed into a text box, picked in a list, or
// for an option button "x" (or "X") selects it; empty cells are skipped; cells apply in column order, then
// "berechnen": the same as quorvel-rechner with these inputs as arguments. Empty lines are no
// cases.
//
// Each row's `zeile` is its record's number in the file with the header as record 1 (a quoted
// line break does not start a record), so that it is the row number a spreadsheet shows.
//
// A row that cannot be computed is an output row with the reason, and the others go on: an
// unknown or missing window, a cell for a control the window does not have, an entry its list
// does not have, an option cell other than "x", a cell count other than the header's. A case
// whose window shows a message (a list left unpicked) is computed, not a failed row: its
// messages are part of its output, as quorvel-rechner shows them.
//
// CSV output (';', CRLF): `zeile`, `fenster`, the result fields of all window kinds of the
// batch by control name (in order of first appearance; empty for a window without the field),
// `meldungen` (their texts joined by " | "), `fehler` (empty when the row was computed). With
// `wahl.namen` the result columns are by name, one column for a name several kinds share.
// Amounts as csvBetrag gives them. JSON: one line per row, {"zeile": n, then the fields of the
// object quorvel-rechner --json prints}, or {"zeile", "fenster", "fehler"} for a failed row.
//
// Throws Stapelfehler when the text is no CSV or the header has no (or two) `fenster`
// columns. Nothing when cancelled. Another exception is a failure of the program.
std::optional<Stapelergebnis> rechneStapel(std::string_view csv, Stapelformat format,
                                           const Laufart& lauf = {}, Stapelwahl wahl = {});

}  // namespace quorvel
