#pragma once
// Batches of payslips: a CSV file, each row one case (`fenster`, then a column per control),
// each computed by a fresh window in parallel, the output in input order.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "auswertung/csv.h"
#include "auswertung/lauf.h"

namespace quorvel {

// The file as a whole cannot be used: not readable as CSV, or no single `fenster` column.
class Stapelfehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Stapelformat { Csv, Json };

// Cases a batch may have, as many as a table has rows.
inline constexpr std::size_t hoechstensStapelzeilen = 10'000'000;
// Records a batch computes before it hands their output on.
inline constexpr std::size_t zeilenJeStapelblock = 4096;

struct Stapelzaehlung {
    std::size_t faelle = 0;      // rows computed
    std::size_t fehlerhaft = 0;  // rows with an error instead of results
};

struct Stapelwahl {
    bool vorgaben = false;  // each row starts from the usual entries (auswertung/namen.h)
    bool namen = false;     // CSV result columns by name ("lohnsteuer"), not by control
    bool rechenweg = false;  // JSON rows carry the computation trail of their case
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
// Throws Stapelfehler when the text is no CSV (also a record longer than hoechstensSatzbytes or
// a NUL byte, naming the line), the source cannot be read, the header has no (or two)
// `fenster` columns, or there are more than hoechstensStapelzeilen cases. Nothing when
// cancelled. Another exception is a failure of the program.
std::optional<Stapelergebnis> rechneStapel(std::string_view csv, Stapelformat format,
                                           const Laufart& lauf = {}, Stapelwahl wahl = {});

// The same as a stream: the source is read twice (first the header and the window kinds, which
// make the columns; then the cases), and the output goes to `schreibe` in input order, a block
// of rows at a time, so that memory is bounded whatever the file's length. The header is
// checked on the first record, before anything else is read. An exception of `schreibe` ends
// the run.
std::optional<Stapelzaehlung> rechneStapel(Lesequelle& quelle, Stapelformat format,
                                           const std::function<void(std::string_view)>& schreibe,
                                           const Laufart& lauf = {}, Stapelwahl wahl = {});

}  // namespace quorvel
