#pragma once
// One case as a user computes it: a fresh window of a kind, the inputs applied in order as
// quorvel-rechner takes them, then "berechnen". Every table row, batch row, gross-from-net
// step and comparison column is such a case, so that its figures are those the window shows.

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/fenster.h"
#include "ui/katalog.h"
#include "ui/protokoll.h"

namespace quorvel {

// An input that names no control of the window, a control of another kind, or an entry the
// list does not have. The text names the input.
class Fehleingabe : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One input, as a user gives it:
//   NAME=TEXT     types TEXT into the text box NAME (replacing its text), then leaves the field
//   NAME:EINTRAG  picks EINTRAG in the list NAME (its Click)
//   NAME          selects the option button NAME
// A NAME that is no control of the window is a name people use, NAME=WERT ("steuerklasse=1"),
// applied as the action it stands for (auswertung/namen.h).
void wende(Fenster& fenster, std::string_view eingabe);

// A case whose window showed a message where a figure was wanted: its check failed (a list
// left unpicked), or an amount was too large. The message as the window showed it.
class Fallfehler : public std::runtime_error {
public:
    explicit Fallfehler(Meldung m) : std::runtime_error(m.text), meldung(std::move(m)) {}
    Meldung meldung;
};

struct Fall {
    const Fensterart* art = nullptr;
    std::vector<std::string> eingaben;
    bool rechenweg = false;  // the window records its computation trail (felder/rechenweg.h)
};

// A computed case: the window after "berechnen" and the messages it showed on the way.
struct Gerechnet {
    Protokoll protokoll;  // before the window, which talks through it
    std::unique_ptr<Fenster> fenster;
};

// A fresh window of the case's kind, its inputs, then `mehr` (applied after them, so that they
// win), then "berechnen". Throws Fehleingabe for a bad input; any other exception is a failure
// of the program.
std::unique_ptr<Gerechnet> rechne(const Fall& fall, std::span<const std::string> mehr = {});

// Computes one case after another through one window, each as rechne(fall, mehr) would. The
// window is opened and given the case's own inputs once; their state (controls and messages) is
// kept, and before each case the window is put back to it, which costs far less than opening
// a window and giving it the inputs again: an input only writes controls, so applying the same
// inputs to a fresh window always ends in that state. For one thread; tables and batches make
// one per thread.
class Fallrechner {
public:
    explicit Fallrechner(const Fall& fall);
    Fallrechner(const Fallrechner&) = delete;
    Fallrechner& operator=(const Fallrechner&) = delete;
    // The window after "berechnen", valid until the next call. Throws as rechne does (a bad
    // input of the case itself on every call); the next call starts afresh all the same.
    const Gerechnet& rechne(std::span<const std::string> mehr = {});

private:
    Gerechnet g_;
    Felder ausgang_;                     // the controls after the case's own inputs
    Protokoll ausgangsprotokoll_;        // and what they made the window show
    std::optional<std::string> fehler_;  // the case's own bad input
};

// The inputs that give a fresh window of the same kind what the user has put into `fenster`:
// the picks of its lists, its selected options and the texts of the boxes the user types
// into, never its results. For a wage-tax window lists first (in the order its load fills
// them), then the option pairs, then the text boxes; for the income-tax window its text box
// and options; for the pension window its text boxes and options.
std::vector<std::string> eingabenVon(const Fenster& fenster);

}  // namespace quorvel
