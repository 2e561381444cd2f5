#pragma once
// Printed tables in the layout of a printed tax table: a title and the inputs as a heading on
// every page, the column headers repeated, the rows, "Seite n von m" at the foot. Also the
// one-page class comparison, which is such a table with a closing sentence.

#include <string>
#include <vector>

#include "print/druckflaeche.h"

namespace quorvel {

// A table of texts, as computed: the same for the screen, CSV and print.
struct Texttabelle {
    std::string titel;                             // "Lohnsteuertabelle 2006"
    std::vector<std::string> kopf;                 // the inputs, a line each
    std::vector<std::string> spalten;              // column headers
    std::vector<std::vector<std::string>> zeilen;  // each as many cells as there are columns
    std::vector<std::string> fuss;                 // lines under the table (last page)
};

// Shows the dialog first (cancelling prints nothing), then draws every page on A4 and ends the
// document. A Druckfehler of dialog or surface ends the printout. True when the document was
// ended. Wide tables go on landscape pages.
bool druckeTabelle(const Texttabelle& tabelle, Druckdialog& dialog, Druckflaeche& flaeche);

}  // namespace quorvel
