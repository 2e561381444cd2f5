#pragma once
// The names people use for a window's inputs and results ("steuerklasse", "netto"), one table
// per window beside its control table. A named input stands for the designed action on one
// control: typing into a text box, picking an entry of a list, selecting an option button, so
// that a window given names computes exactly what it computes given its controls.

#include <span>
#include <string_view>

#include "ui/lohnsteuer.h"

namespace quorvel {

enum class Eingabeart {
    Text,      // typed into the text box
    Liste,     // an entry picked in the list
    Optionen,  // one option button of a group selected
};

// Another spelling of a value: `text` stands for the value `wert` (a list entry or a `Wahl`).
struct Beiname {
    std::string_view text, wert;
};

// A value of an option group and the option button it selects.
struct Wahl {
    std::string_view wert, option;
};

struct Eingabename {
    std::string_view name;
    Eingabeart art = Eingabeart::Text;
    std::string_view steuerelement;  // the text box or the list; empty for an option group
    std::string_view bedeutung;
    std::string_view werte;                    // Text: what is typed there ("Betrag")
    std::span<const Listeneintrag> eintraege;  // Liste: its entries as the load step adds them
    bool nachCode = false;                     // Liste: a number equal to an entry's code picks it
    std::span<const Wahl> wahlen;              // Optionen: value by value
    std::span<const Beiname> beinamen;         // further spellings of the values
    std::string_view vorgabe;                  // what --vorgaben picks; empty: nothing
    std::string_view beispiel;                 // the example of a batch template where needed
};

struct Ergebnisname {
    std::string_view name;
    std::string_view feld;
    std::string_view bedeutung;
};

struct Namentabelle {
    std::string_view klasse;                   // the window's class, "Lohnsteuer2006"
    std::span<const Eingabename> eingaben;     // in the order of the window's rows
    std::span<const Ergebnisname> ergebnisse;  // every result field, top to bottom
};

std::span<const Namentabelle> namentabellen();
// The table of the window class `klasse`; null for a class without names.
const Namentabelle* namentabelle(std::string_view klasse);

}  // namespace quorvel
