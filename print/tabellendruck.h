#pragma once
// Printed tables in the layout of a printed tax table: a title and the inputs as a heading on
// every page, the column headers repeated, the rows, "Seite n von m" at the foot. Also the
// one-page class comparison, which is such a table with a closing sentence.

#include <atomic>
#include <cstddef>
#include <functional>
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
//
// The layout, over the whole printable area: each page has the title (12 point bold), the
// heading lines, the column headers (bold) over a thin rule, as many rows as fit and
// "Seite n von m" centred at the foot; the closing lines follow the last row, on a page of
// their own when they do not fit under it. Rows and headers are 9 point Arial where the table
// fits upright, else on landscape pages in the size at which it fits the width. Each column is
// as wide as its widest text, the space left over goes evenly between the columns; a column
// mostly of numbers is right-aligned with its header, any other left-aligned. Lines wider
// than the page are broken between words. An empty table prints one page of headings.
bool druckeTabelle(const Texttabelle& tabelle, Druckdialog& dialog, Druckflaeche& flaeche);

// The rows of a table to print, read in order as often as the layout needs them, so that a
// table of any length is printed page by page without being held in memory.
class Tabellenzeilen {
public:
    virtual ~Tabellenzeilen() = default;
    virtual std::size_t anzahl() const = 0;
    // Calls `zeile` for the rows [von, bis), in order.
    virtual void lies(std::size_t von, std::size_t bis,
                      const std::function<void(const std::vector<std::string>&)>& zeile) const = 0;
};

// The rows of a table in memory.
class Zeilenvektor : public Tabellenzeilen {
public:
    explicit Zeilenvektor(const std::vector<std::vector<std::string>>& zeilen) : zeilen_(zeilen) {}
    std::size_t anzahl() const override { return zeilen_.size(); }
    void lies(std::size_t von, std::size_t bis,
              const std::function<void(const std::vector<std::string>&)>& zeile) const override;

private:
    const std::vector<std::vector<std::string>>& zeilen_;
};

// Progress and cancelling of a long printout: `melde` before each page with its number (from
// 1) and the number of pages; `abbruch`, set by another thread, ends the printout before the
// next page, unfinished (druckeTabelle is then false).
struct Seitenlauf {
    std::function<void(std::size_t seite, std::size_t seiten)> melde;
    const std::atomic<bool>* abbruch = nullptr;
};

// The same printout with the rows from `zeilen` (the rows of `kopf` are not looked at).
bool druckeTabelle(const Texttabelle& kopf, const Tabellenzeilen& zeilen, Druckdialog& dialog,
                   Druckflaeche& flaeche, const Seitenlauf& lauf = {});

}  // namespace quorvel
