/*
 * Builds the Felder that the print tests hand to a printout without opening a window. Each of the
 * two template functions starts with an empty Felder, fills it by field name through lege and
 * legeOption, and returns it by value, so a test can change its copy without touching another's.
 * Fields that take input or results are created even where their text is empty.
 */
#pragma once
// The fields the two printouts read, with the designed start texts of their windows: a window
// as it stands before any computation.

#include <string>
#include <utility>
#include <vector>

#include "felder/felder.h"

namespace quorvel::test {

// Sets only the text; the other members of Steuerzustand keep their defaults. An empty text still
// creates the field.
inline void lege(Felder& f, const std::vector<std::pair<std::string, std::string>>& texte) {
    for (const auto& [name, text] : texte) f.anlegen(name, Steuerzustand{.text = text});
}

// For option buttons: sets the state and the group but leaves the text at its default. Nothing
// here enforces that a group has just one button on, so the caller has to see to it.
inline void legeOption(Felder& f, const std::string& name, const std::string& gruppe, bool an) {
    f.anlegen(name, Steuerzustand{.an = an, .gruppe = gruppe});
}

// The texts are kept to the letter, including the double blank in "besondere  Lsttabelle" and the
// trailing one in "Sachsen ". Text8, Text9 and Text10 start with their own names as text, so they
// are not empty before a computation.
inline Felder lohnsteuer2006Vorlage() {
    Felder f;
    lege(f, {
                {"Label1", "Steuerpflichtiger Arbeitslohn"},
                {"Label2", "Berechnungszeitraum"},
                {"Label3", "Steuerklasse"},
                {"Label4", "allgemeine oder besondere  Lsttabelle"},
                {"Label5", "Kinderfreibetrag"},
                {"Label6", "Kirchensteuer"},
                {"Label7", "Krankenversicherung 0=privat, z.B 14,9"},
                {"Label25", "kinderlos, über 23jährig (PflegeV)"},
                {"Label26", "Sachsen "},
                {"Label8", "Ostdeutschland?"},
                {"Label9", "über 64 ?"},
                {"Label10", "MiniJob?"},
                {"Label11", "(Jahres)lohnsteuerfreibetrag auf LStKarte"},
                {"Label13", "sonstige Bezüge, Einmalzahlung"},
                {"Label14", "Lohnsteuer"},
                {"Label15", "Solidaritätszuschlag"},
                {"Label16", "Kirchensteuer"},
                {"Label23", "Gesamt"},
                {"Label17", "Rentenversicherung"},
                {"Label18", "Krankenversicherung"},
                {"Label19", "Pflegeversicherung"},
                {"Label20", "Arbeitslosenversicherung"},
                {"Label24", "Gesamt"},
                {"Label21", "Abzüge"},
                {"Label22", "Nettolohn"},
                {"Text1", ""},
                {"Text7", "14,9"},
                {"Text8", "Text8"},
                {"Text9", "Text9"},
                {"Text10", "Text10"},
                {"Text11", "0"},
                {"Text13", "0"},
            });
    // The seven combo fields share one start text, "Auswahl", which is no real choice yet.
    for (const char* combo : {"Combo10", "Combo9", "Combo8", "Combo7", "Combo6", "Combo11", "Combo12"})
        lege(f, {{combo, "Auswahl"}});
    // These fields begin empty; a printout of the bare template therefore has labels here but no
    // amounts.
    for (const char* ergebnis : {"Text14", "Text15", "Text16", "Text24", "Text17", "Text18", "Text19",
                                 "Text20", "Text25", "Text21", "Text22"})
        lege(f, {{ergebnis, ""}});
    // Three groups of two buttons, with exactly one on in each: Option7, Option9 and Option12.
    legeOption(f, "Option8", "Frame1", false);
    legeOption(f, "Option7", "Frame1", true);
    legeOption(f, "Option10", "Frame2", false);
    legeOption(f, "Option9", "Frame2", true);
    legeOption(f, "Option11", "Frame3", false);
    legeOption(f, "Option12", "Frame3", true);
    return f;
}

// The first two labels begin with 44 and 38 blanks, which belong to the text. "Labe5" is a key of
// its own beside "Label5", which holds "65"; correcting the spelling would make the two collide.
inline Felder renteVorlage() {
    Felder f;
    lege(f, {
                {"Label31", std::string(44, ' ') + "Sozialversicherungpflichtige monatliche Bruttoeinkünfte"},
                {"Label18", std::string(38, ' ') + "heutiges Alter (optional)"},
                {"Label33", "Sozialversicherungsfreie Jahre nach dem 20. Lebensjahr"},
                {"Label5", "65"},
                {"Label6", "64"},
                {"Label7", "63"},
                {"Label12", "62"},
                {"Label11", "volle Erwerbsminderungsrente"},
                {"Label13", "teilweise Erwerbsminderungsrente"},
                {"Label14", "große Witwenrente 60%"},
                {"Labe5", "große Witwenrente 55%"},
                {"Label36", "kl. Witwenrente"},
                {"Label1", "Label1"},
                {"Label2", "Label2"},
            });
    // Twenty fields with empty text, inputs as well as results, so that a lookup by one of these
    // names finds a field.
    for (const char* feld :
         {"Text1",  "Text30", "Text3",  "Text4",  "Text5",  "Text6",  "Text14", "Text7",  "Text8",  "Text9",
          "Text15", "Text10", "Text11", "Text12", "Text16", "Text13", "Text17", "Text18", "Text28", "Text29"})
        lege(f, {{feld, ""}});
    // One group with Option1 on; a test that wants the other choice has to change both buttons.
    legeOption(f, "Option1", "Frame1", true);
    legeOption(f, "Option2", "Frame1", false);
    return f;
}

}  // namespace quorvel::test
