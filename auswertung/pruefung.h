#pragma once
// Checking a payslip: the figures of a payslip beside those the wage-tax window computes for
// the case as the user typed it, and, where they differ, the smallest sets of changed inputs
// (tax class, table, child allowances, church tax, the further facts, the health-insurance
// rate) with which the window gives every figure of the payslip to the cent.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auswertung/fall.h"
#include "auswertung/json.h"
#include "auswertung/lauf.h"
#include "print/tabellendruck.h"

namespace quorvel {

// One figure of the payslip.
struct Sollwert {
    std::string feld;    // a result field: "Text14" … "Text22"
    std::string text;    // as given
    long long cent = 0;  // read as the windows read a number, to the nearest cent
};

// The result fields a payslip can show, in the window's order: wage tax, surcharge, church
// tax, the four contributions, deductions, net.
const std::vector<std::string_view>& abrechnungsfelder();
// The caption of a result field as the wage-tax windows show it ("Lohnsteuer").
std::string_view feldname(std::string_view feld);

// One figure: throws Fehleingabe naming the field when it is none of abrechnungsfelder(), and
// naming the amount when it is no number.
Sollwert sollwert(std::string_view feld, std::string_view betrag);
// "Text14=402,00;Text15=22,11": pairs FELD=BETRAG separated by ';' (blanks around them and
// empty pairs ignored). Throws Fehleingabe naming the pair that is no FELD=BETRAG, a field
// given twice, or nothing given, and as sollwert does.
std::vector<Sollwert> leseAbrechnung(std::string_view text);

struct Pruefzeile {
    std::string feld;        // "Text14"
    std::string abrechnung;  // the payslip's amount in the window's currency form
    std::string quorvel;     // the window's text
    std::string differenz;   // payslip minus window, currency form
    bool gleich = false;
};

struct Erklaerung {
    std::vector<std::string> aenderungen;  // inputs as quorvel-rechner takes them: "Combo9:vier"
    std::string text;                      // "Steuerklasse vier statt eins"
};

struct Pruefung {
    std::string titel;              // "Lohnabrechnung prüfen 2006"
    std::vector<std::string> kopf;  // the inputs of the case, a line each
    std::vector<Pruefzeile> zeilen;
    // Each of the smallest size found, at most `hoechstens` of them; none when every figure is
    // equal or nothing up to the size searched explains the payslip.
    std::vector<Erklaerung> erklaerungen;
    std::size_t weitere = 0;  // explanations of the same size beyond those listed
    // Changes the search tried together at most: 3, or 2 when the time ran out among the
    // triples (0 when every figure is equal).
    int durchsucht = 0;
    // The differing fields that no single tried change or set of changes brings to the
    // payslip's amount.
    std::vector<std::string> unerreichbar;
    // What the result means, a sentence or two.
    std::string hinweis;

    bool gleich() const;
};

struct Pruefauftrag {
    std::size_t hoechstens = 20;
    // The search of triples stops when this has passed since the start.
    std::chrono::milliseconds frist{2000};
};

// The case computed as rechne does it, compared with the payslip, and the search when a figure
// differs: every single change of the inputs above, then every pair, then every triple while
// within the time; each on every core through the parallel runner, with lauf's progress (over
// the whole search as it is known) and cancel flag. Every listed explanation has been
// computed once more by a fresh window and reproduced the payslip.
//
// Throws Fehleingabe for a bad input of the case or a window that is no wage-tax window, and
// Fallfehler when the window shows a message (or no figures) for the case as it stands.
// Nothing when cancelled.
std::optional<Pruefung> pruefeLohnabrechnung(const Fall& fall, const std::vector<Sollwert>& abrechnung,
                                             const Laufart& lauf = {}, const Pruefauftrag& auftrag = {});

// The payslip columns of a batch: `soll_Text14` … in its header. Each row that fills one is
// checked as pruefeLohnabrechnung checks it (on the row's thread alone), and gets a cell per
// column, `diff_Text14` …, the payslip's amount less the window's, and `erklaerung`, the first
// explanation.
class Stapelpruefung {
public:
    // Throws Fehleingabe naming a soll_ column whose field is no result field of a payslip.
    explicit Stapelpruefung(const std::vector<std::string>& kopf);
    bool aktiv() const { return !spalten_.empty(); }
    bool istSoll(std::size_t spalte) const;
    // The header cells of the output: "diff_Text14" …, "erklaerung".
    std::vector<std::string> kopfzellen() const;

    struct Zeile {
        std::vector<std::string> zellen;  // as kopfzellen(); empty texts where a row gives no figure
        Json json;                        // as pruefungJson; null where the row gives no figure
        std::string fehler;               // the figures differ and nothing explains them
    };
    // The row's check; nothing when it fills no soll_ cell. Throws Fehleingabe naming a cell
    // that is no amount, or for a window that is no wage-tax window.
    std::optional<Zeile> pruefe(const Fall& fall, const std::vector<std::string>& satz) const;

private:
    std::vector<std::size_t> spalten_;
    std::vector<std::string> felder_;
};

// The comparison and the explanations as one table: for the screen's heading, the printed
// page and the command line.
Texttabelle pruefungstabelle(const Pruefung& pruefung);
// The same as lines of text, columns aligned.
std::string pruefungText(const Pruefung& pruefung);
// {"zeilen": [{"feld", "abrechnung", "quorvel", "differenz"}], "erklaerungen": [{"aenderungen",
// "text"}]}, and "hinweis".
Json pruefungJson(const Pruefung& pruefung);

}  // namespace quorvel
