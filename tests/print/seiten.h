/*
 * Supplies the expected side of the print tests: a map from field name to text goes in, a flat
 * list of log lines comes out. The fenster tests compare that list with a recording line by line,
 * while the PDF tests parse the same lines back into positions, font sizes and words. Font and
 * position lines hold until the next one of their kind, so their order carries meaning. The page
 * builders look up each field with at(), so a map lacking a printed field throws std::out_of_range
 * instead of yielding a blank.
 */
#pragma once
// The two pages as a recording surface logs them, in drawing order, built from the texts of
// the fields each page prints. Field writes of the 2006 page show as "setze NAME TEXT" lines
// where they happen, when the test logs them (protokolliereSchreiben).

#include <map>
#include <string>
#include <vector>

#include "felder/felder.h"
#include "print/aufzeichnung.h"

namespace quorvel::test {

using Folge = std::vector<std::string>;
using Texte = std::map<std::string, std::string, std::less<>>;

// The left operand is taken by value, so a chain of temporaries keeps growing one vector instead
// of copying the page so far at each step.
inline Folge operator+(Folge a, const Folge& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The position has to come before its text, because the PDF tests give a text the last position
// read. The place is compared as a string, so "14.5 5" must be spelled as the surface logs it. An
// empty value still yields the line "text " with its trailing space.
inline Folge bei(const std::string& stelle, const std::string& text) {
    return {"position " + stelle, "text " + text};
}

// Parentheses are needed here: with braces the initializer list would win and give the two
// characters "y_", 121 being the code of 'y'.
inline const std::string strich121(121, '_');

// Field writes go into the same log as the drawing, so that their place among the drawing shows.
inline void protokolliereSchreiben(Felder& f, Aufzeichnung& a) {
    // The observer holds references to both objects, so it must be detached with beobachte({})
    // before the recording goes out of scope.
    f.beobachte([&f, &a](const std::string& name, Aspekt) {
        a.laufend.push_back("setze " + name + " " + f.text(name));
    });
}

// The value fields of a fresh 2006 wage-tax window as the page shows them.
inline Texte frischeLohnsteuerwerte() {
    // Text8 to Text10 are given as the words on the page, not as the window holds them beforehand:
    // after a cancelled printout Text9 still reads "Text9".
    Texte t{{"Text1", ""},      {"Text7", "14,9"}, {"Text8", "Nein"}, {"Text9", "Nein"},
            {"Text10", "Nein"}, {"Text11", "0"},   {"Text13", "0"}};
    for (const char* combo : {"Combo10", "Combo9", "Combo8", "Combo7", "Combo6", "Combo11", "Combo12"})
        t[combo] = "Auswahl";
    for (const char* e : {"Text14", "Text15", "Text16", "Text24", "Text17", "Text18", "Text19", "Text20",
                          "Text25", "Text21", "Text22"})
        t[e] = "";
    return t;
}

// `strich` is the position of the closing rule, which depends on the surface's metric.
inline Folge lohnsteuerSeite(const Texte& w, const std::string& strich = "-3.81 26.5") {
    // One row is four log lines: with Text1 at "0,00 €", row "5" gives position 3 5, the label,
    // position 14.5 5 and "text 0,00 €".
    auto reihe = [&w](const std::string& y, const std::string& label, const std::string& feld) {
        return bei("3 " + y, label) + bei("14.5 " + y, w.at(feld));
    };
    // All three "setze" lines stand before the first of the three yes/no rows. When the fields
    // already hold these words nothing is logged, so a second printout matches only after
    // ohneSchreiben. The default rule position follows from the last font, 10 point bold: 121 * 10
    // * 0.02 * 1.1 = 26.62 cm, and (19 - 26.62) / 2 = -3.81.
    return Folge{"hochformat", "zentimeter", "schrift Arial 14 fett"} +
           bei("2 2", "Lohnsteuerberechnung  2006") + bei("2.5 4", "Berechnungsdaten") +
           Folge{"schrift Arial 10 fett"} + reihe("5", "Steuerpflichtiger Arbeitslohn", "Text1") +
           reihe("5.5", "Berechnungszeitraum", "Combo10") + reihe("6", "Steuerklasse", "Combo9") +
           reihe("6.5", "allgemeine oder besondere  Lsttabelle", "Combo8") +
           reihe("7", "Kinderfreibetrag", "Combo7") + reihe("7.5", "Kirchensteuer", "Combo6") +
           reihe("8", "Krankenversicherung in % (0=Privat)", "Text7") +
           reihe("8.5", "kinderlos, über 23jährig (PflegeV)", "Combo11") + reihe("9", "Sachsen ", "Combo12") +
           Folge{"setze Text8 " + w.at("Text8"), "setze Text9 " + w.at("Text9"),
                 "setze Text10 " + w.at("Text10")} +
           reihe("9.5", "Ostdeutschland?", "Text8") + reihe("10", "über 64 ?", "Text9") +
           reihe("10.5", "MiniJob?", "Text10") +
           reihe("11", "(Jahres)lohnsteuerfreibetrag auf LStKarte", "Text11") +
           reihe("11.5", "sonstige Bezüge, Einmalzahlung", "Text13") + Folge{"schrift Arial 14 fett"} +
           bei("2.5 13", "Berechnungsergebnis") + Folge{"schrift Arial 10 fett"} +
           reihe("14", "Lohnsteuer", "Text14") + reihe("14.5", "Solidaritätszuschlag", "Text15") +
           reihe("15", "Kirchensteuer", "Text16") + bei("13.9 15", "_____________") +
           reihe("15.5", "Gesamt", "Text24") + reihe("17", "Rentenversicherung", "Text17") +
           reihe("17.5", "Krankenversicherung", "Text18") + reihe("18", "Pflegeversicherung", "Text19") +
           reihe("18.5", "Arbeitslosenversicherung", "Text20") + bei("13.9 18.5", "_____________") +
           reihe("19", "Gesamt", "Text25") + reihe("20", "Abzüge", "Text21") +
           reihe("20.5", "Nettolohn", "Text22") + Folge{"breite", "textbreite " + strich121} +
           bei(strich, strich121) + Folge{"ende"};
}

// The value fields of a fresh pension window: all empty.
inline Texte frischeRentenwerte() {
    Texte t;
    // The empty entries are required, since renteSeite would throw on an absent name.
    for (const char* feld :
         {"Text1",  "Text30", "Text3",  "Text4",  "Text5",  "Text6",  "Text14", "Text7",  "Text8",  "Text9",
          "Text15", "Text10", "Text11", "Text12", "Text16", "Text13", "Text17", "Text18", "Text28", "Text29"})
        t[feld] = "";
    return t;
}

inline Folge renteSeite(const Texte& w, const std::string& strich = "-2.6 26.5") {
    auto wert = [&w](const std::string& stelle, const std::string& feld) { return bei(stelle, w.at(feld)); };
    // No "setze" lines appear, as this printout leaves the fields unchanged. The rule is set in 10
    // point regular, hence 121 * 10 * 0.02 = 24.2 cm and (19 - 24.2) / 2 = -2.6. In the age table
    // the row for 62 takes Text14, Text15 and Text16, outside the numbering of the rows above it.
    // Double and trailing spaces in the labels count in the recorded comparison, but not in the
    // PDF one, which goes word by word.
    return Folge{"hochformat", "zentimeter", "schrift Arial 12 fett"} +
           bei("2 2", "Rentenschätzung nach dem Näherungsverfahren der Bundesanstalt für Finanzen") +
           Folge{"schrift Arial 10"} + bei("3 5", "Sozialversicherungpflichtige monatliche Bruttoeinkünfte") +
           wert("14 5", "Text1") + bei("3 6", "heutiges Alter ") + wert("14.5 6", "Text30") +
           bei("3 7", "Sozialversicherungsfreie Jahre nach dem 20. Lebensjahr") + wert("14.5 7", "Text3") +
           Folge{"schrift Arial 10 fett"} + bei("1 8.5", "Rentenalter") +
           bei("4 8.5", "geschätzte monatliche ") + bei("4.5 9", "Bruttorente ") +
           bei("9 8.5", "Eigenanteil an der") + bei("9 9", "Kranken- und") +
           bei("9 9.5", "Pflegeversicherung  ") + bei("14 8.5", "geschätzte monatliche") +
           bei("14.5 9", "Nettorente ") + Folge{"schrift Arial 10"} + bei("1.5 10", "65") +
           bei("1.5 11", "64") + bei("1.5 12", "63") + bei("1.5 13", "62") + wert("5 10", "Text4") +
           wert("5 11", "Text5") + wert("5 12", "Text6") + wert("5 13", "Text14") + wert("10 10", "Text7") +
           wert("10 11", "Text8") + wert("10 12", "Text9") + wert("10 13", "Text15") +
           wert("15 10", "Text10") + wert("15 11", "Text11") + wert("15 12", "Text12") +
           wert("15 13", "Text16") + bei("3 14", "volle Erwerbsminderungsrente") + wert("14 14", "Text13") +
           bei("3 15", "teilweise Erwerbsminderungsrente") + wert("14 15", "Text17") +
           bei("3 16", "große Witwenrente 60%") + wert("14 16", "Text18") +
           bei("3 17", "große Witwenrente 55%") + wert("14 17", "Text28") + bei("3 18", "kl. Witwenrente") +
           wert("14 18", "Text29") +
           bei("2.5 22",
               "Diese Rentenberechnung beruht auf dem Näherungsverfahren des Bundesministeriums für "
               "Finanzen ") +
           bei("1 22.5",
               "Schätzung der voraussichtlichen Altersrente. Bitte beachten Sie, dass dieses Verfahren nur "
               "eine "
               "grobe Schätzung ist, .") +
           bei("5 23", "und das Ergebnis von der tatsächlich zu erwartenden Rente abweichen wird.") +
           Folge{"breite", "textbreite " + strich121} + bei(strich, strich121) + Folge{"ende"};
}

}  // namespace quorvel::test
