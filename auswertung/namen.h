#pragma once
// Inputs and results by the names people use: "steuerklasse=1" becomes the pick of "eins" in the
// tax-class list, "netto" is the field of the net wage. Every interface (command line, batch
// headers, JSON) goes through here, so a named case computes what its control form computes.

#include <string>
#include <string_view>
#include <vector>

#include "auswertung/fall.h"
#include "ui/katalog.h"

namespace quorvel {

struct Namentabelle;  // ui/namen.h

// A name or value as it is compared: lower case, "ae", "oe", "ue", "ss" for ä, ö, ü, ß (either
// case), without blanks, '_' and '-' ("Über 64" and "ueber64" are one name).
std::string namensform(std::string_view text);

// The names of the window's class; an empty table for a class that has none.
const Namentabelle& namenVon(const Fenster& fenster);

// Whether `name` has the form of a control name of the window ("Text99": a kind of control the
// window has, then digits), so that an unknown one is reported as a control, not as a name.
bool wieSteuerelement(const Fenster& fenster, std::string_view name);

// The control form of a named input NAME=WERT (or NAME:WERT): "Text1=2500", "Combo9:eins",
// "Option8", the designed action the value stands for. Throws Fehleingabe naming the input: a
// name the window does not have (with the closest it has; a control name as a control), a
// result name, no value, or a value the name does not take (with the values it takes).
std::string steuerform(const Fenster& fenster, std::string_view eingabe);

// The control forms that --vorgaben applies before the inputs: the usual entry of every list and
// option group ("Monat", "eins", "allgemeine", "0.0", "keine", the "nein" of each pair).
std::vector<std::string> vorgaben(const Fenster& fenster);

// The result columns of the window: by control name ("Text14") or by name ("lohnsteuer").
struct Ergebnisspalte {
    std::string_view kopf, feld;
};
std::vector<Ergebnisspalte> ergebnisspalten(const Fenster& fenster, bool namen);

// quorvel-rechner --felder: per input name its control, the values it takes, what --vorgaben
// gives it and what it means; then the result names.
std::string felderText(const Fensterart& art);

// quorvel-rechner --vorlage: a batch with the header by name and one example row that computes.
std::string vorlageText(const Fensterart& art);

}  // namespace quorvel
