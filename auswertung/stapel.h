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

// The file as a whole cannot be used: not readable as CSV, or no `fenster` column.
class Stapelfehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Stapelformat { Csv, Json };

struct Stapelergebnis {
    std::string ausgabe;         // the whole output, complete
    std::size_t faelle = 0;      // rows computed
    std::size_t fehlerhaft = 0;  // rows with an error instead of results
};

// A cell is typed into a text box, picked in a list, or for an option button "x" selects it;
// empty cells are skipped; cells apply in column order, then "berechnen". CSV output:
// `zeile`, `fenster`, every result field of the windows in the batch by control name,
// `meldungen` (joined by " | "), `fehler`. JSON: one line per row, the object of
// quorvel-rechner --json plus "zeile" (or "fehler"). Nothing when cancelled.
std::optional<Stapelergebnis> rechneStapel(std::string_view csv, Stapelformat format,
                                           const Laufart& lauf = {});

}  // namespace quorvel
