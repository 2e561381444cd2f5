// The names of every window's inputs and results. The wage-tax lists take their entries from
// the same arrays their load step adds, so a name's values are the list's own.

#include "ui/namen.h"

#include <array>

#include "ui/lohnsteuer_tabelle.h"

namespace quorvel {

namespace {

using namespace lohnsteuertabelle;

// Three small builders, one per Eingabeart, fill the table rows, and the arrays further down
// combine them into one list of inputs per window. A text row leaves eintraege, wahlen, beinamen
// and vorgabe at their empty defaults, so --vorgaben picks nothing for it. The views and spans are
// stored without copying what they refer to, so arguments must have static storage, as the
// literals and namespace-scope arrays here do.
constexpr Eingabename text(std::string_view name, std::string_view feld, std::string_view bedeutung,
                           std::string_view werte, std::string_view beispiel = {}) {
    return {.name = name,
            .art = Eingabeart::Text,
            .steuerelement = feld,
            .bedeutung = bedeutung,
            .werte = werte,
            .beispiel = beispiel};
}

// A list row leaves werte empty because eintraege already spells out the values. There are two
// ways to accept something other than an entry's own text: nachCode matches a number against the
// entries' codes, and beinamen maps fixed spellings to an entry.
constexpr Eingabename liste(std::string_view name, std::string_view combo, std::string_view bedeutung,
                            std::span<const Listeneintrag> eintraege, bool nachCode,
                            std::span<const Beiname> beinamen, std::string_view vorgabe) {
    return {.name = name,
            .art = Eingabeart::Liste,
            .steuerelement = combo,
            .bedeutung = bedeutung,
            .eintraege = eintraege,
            .nachCode = nachCode,
            .beinamen = beinamen,
            .vorgabe = vorgabe};
}

// No steuerelement is set here: an option group has no single control, and each Wahl names the
// button that its value selects.
constexpr Eingabename optionen(std::string_view name, std::string_view bedeutung,
                               std::span<const Wahl> wahlen, std::span<const Beiname> beinamen,
                               std::string_view vorgabe) {
    return {.name = name,
            .art = Eingabeart::Optionen,
            .bedeutung = bedeutung,
            .wahlen = wahlen,
            .beinamen = beinamen,
            .vorgabe = vorgabe};
}

// Spellings shared by the windows.
constexpr std::array<Beiname, 12> klassen{{{"1", "eins"},
                                           {"I", "eins"},
                                           {"2", "zwei"},
                                           {"II", "zwei"},
                                           {"3", "drei"},
                                           {"III", "drei"},
                                           {"4", "vier"},
                                           {"IV", "vier"},
                                           {"5", "fünf"},
                                           {"V", "fünf"},
                                           {"6", "sechs"},
                                           {"VI", "sechs"}}};
// The second string must match a list entry exactly, since it is the value the spelling stands
// for: "allgemein" leads to "allgemeine".
constexpr std::array<Beiname, 2> tabellenarten{{{"allgemein", "allgemeine"}, {"besonders", "besondere"}}};
// Only the spelling with a percent sign needs an alias, because kirchensteuersatz() sets nachCode
// and so takes plain numbers by code.
constexpr std::array<Beiname, 1> kirche{{{"0%", "keine"}}};
// Usable only with groups whose values are "ja" and "nein", as in every Wahl array it is paired
// with below.
constexpr std::array<Beiname, 2> jaOderNein{{{"1", "ja"}, {"0", "nein"}}};

constexpr std::string_view betrag = "Betrag";

// --- Wage tax ----------------------------------------------------------------------------------

constexpr Eingabename lohn =
    text("lohn", "Text1", "steuerpflichtiger Arbeitslohn des Zeitraums", betrag, "2500");
// The input is called krankenversicherung and holds a rate, while the resulting amount is
// krankenversicherung_beitrag, which keeps the two names distinct within one window.
constexpr Eingabename kv = text("krankenversicherung", "Text7",
                                "Beitragssatz der Krankenversicherung in Prozent, 0 = privat", "Prozent");
constexpr Eingabename freibetrag =
    text("freibetrag", "Text11", "Jahreslohnsteuerfreibetrag auf der Lohnsteuerkarte", betrag);
constexpr Eingabename sonstige = text("sonstige_bezuege", "Text13", "sonstige Bezüge, Einmalzahlung", betrag);

// The combo box is a parameter because the same input sits on different controls: Combo1 in the
// 2004 window, Combo10 in those for 2005 and 2006. The list builders that follow take it for the
// same reason.
constexpr Eingabename zeitraum(std::string_view combo) {
    return liste("zeitraum", combo, "Berechnungszeitraum", zeitraeume, false, {}, "Monat");
}
constexpr Eingabename steuerklasse(std::string_view combo) {
    // With nachCode false, digits and Roman numerals are resolved through klassen alone: "4" and
    // "IV" both become "vier".
    return liste("steuerklasse", combo, "Steuerklasse (auch 1 bis 6 oder I bis VI)", steuerklassen, false,
                 klassen, "eins");
}
constexpr Eingabename tabelle(std::string_view combo) {
    return liste("tabelle", combo, "allgemeine oder besondere Lohnsteuertabelle", tabellen, false,
                 tabellenarten, "allgemeine");
}
constexpr Eingabename kinderfreibetraege(std::string_view combo) {
    // With nachCode true the comparison is numeric, so "1", "1,0" and "1.0" can pick the same
    // entry without any aliases.
    return liste("kinderfreibetraege", combo, "Zahl der Kinderfreibeträge (auch 1, 1,0 oder 1.0)", kinder,
                 true, {}, "0.0");
}
constexpr Eingabename kirchensteuersatz(std::string_view combo) {
    return liste("kirchensteuersatz", combo, "Kirchensteuersatz (auch 0, 8 oder 9)", kirchensteuer, true,
                 kirche, "keine");
}

// One array per question and window layout, since the button numbers differ: the 2004 window has
// its own set, and 2005 and 2006 share the Ab2005 set.
constexpr std::array<Wahl, 2> ost2004{{{"ja", "Option1"}, {"nein", "Option2"}}};
constexpr std::array<Wahl, 2> ueber2004{{{"ja", "Option3"}, {"nein", "Option4"}}};
constexpr std::array<Wahl, 2> mini2004{{{"ja", "Option5"}, {"nein", "Option6"}}};
// Here "ja" is the higher button number, Option8 against Option7, and ueberAb2005 is the same way
// round. miniAb2005 is not: its "ja" is Option11. The pairs can't be derived from a pattern.
constexpr std::array<Wahl, 2> ostAb2005{{{"ja", "Option8"}, {"nein", "Option7"}}};
constexpr std::array<Wahl, 2> ueberAb2005{{{"ja", "Option10"}, {"nein", "Option9"}}};
constexpr std::array<Wahl, 2> miniAb2005{{{"ja", "Option11"}, {"nein", "Option12"}}};

// The span points into the caller's array, so w has to be one of the namespace-scope arrays above
// and not a temporary.
constexpr Eingabename ost(std::span<const Wahl> w) {
    return optionen("ost", "Ostdeutschland (ja oder nein, auch 1 oder 0)", w, jaOderNein, "nein");
}
constexpr Eingabename ueber64(std::span<const Wahl> w) {
    return optionen("ueber64", "älter als 64 Jahre", w, jaOderNein, "nein");
}
constexpr Eingabename minijob(std::span<const Wahl> w) {
    return optionen("minijob", "Minijob", w, jaOderNein, "nein");
}

// The order follows the rows of the window. The element type is deduced from the entries, so each
// of them must be an Eingabename, and the array's length adjusts when a row is added.
constexpr std::array eingaben2004{
    lohn,
    zeitraum("Combo1"),
    steuerklasse("Combo2"),
    tabelle("Combo3"),
    kinderfreibetraege("Combo4"),
    kirchensteuersatz("Combo5"),
    kv,
    ost(ost2004),
    ueber64(ueber2004),
    minijob(mini2004),
    freibetrag,
    text("versorgungsbezuege", "Text12", "Versorgungsbezüge, im Lohn enthalten", betrag),
    sonstige,
};

// A yes/no question asked through a list rather than option buttons, so it uses nachCode for
// numeric input instead of the jaOderNein aliases.
constexpr Eingabename kinderlos =
    liste("kinderlos", "Combo11", "kinderlos und älter als 23 Jahre (Pflegeversicherung)", jaNein, true, {},
          "nein");
constexpr Eingabename sachsen =
    liste("sachsen", "Combo12", "Beschäftigung in Sachsen", jaNein, true, {}, "nein");

// The combo boxes count down here, from Combo10 for zeitraum to Combo6 for kirchensteuersatz.
// Text12 also changes its meaning: in 2004 it takes versorgungsbezuege, here it is
// versorgungsfreibetrag, and versorgungsbezuege moves to Text28.
constexpr std::array eingaben2005{
    lohn,
    zeitraum("Combo10"),
    steuerklasse("Combo9"),
    tabelle("Combo8"),
    kinderfreibetraege("Combo7"),
    kirchensteuersatz("Combo6"),
    kv,
    kinderlos,
    sachsen,
    ost(ostAb2005),
    ueber64(ueberAb2005),
    minijob(miniAb2005),
    freibetrag,
    text("versorgungsbezuege", "Text28", "Versorgungsbezüge, im Lohn enthalten", betrag),
    text("versorgungsmonate", "Text29", "Anzahl Monate mit Versorgungsbezug", "Zahl"),
    text("versorgungssonderzahlung", "Text30", "voraussichtliche Sonderzahlung zu den Versorgungsbezügen",
         betrag),
    sonstige,
    text("versorgungsfreibetrag", "Text12", "Versorgungsfreibetrag (ohne Beschriftung, rechnet nicht mit)",
         betrag),
};

// Same controls as 2005 without the four versorgung inputs, which leaves 14 of the 18 rows.
constexpr std::array eingaben2006{
    lohn,
    zeitraum("Combo10"),
    steuerklasse("Combo9"),
    tabelle("Combo8"),
    kinderfreibetraege("Combo7"),
    kirchensteuersatz("Combo6"),
    kv,
    kinderlos,
    sachsen,
    ost(ostAb2005),
    ueber64(ueberAb2005),
    minijob(miniAb2005),
    freibetrag,
    sonstige,
};

// Shared by all three wage-tax tables, so a changed field name affects 2004, 2005 and 2006
// together. The order is that of the screen, not of the field numbers: Text24 stands between
// Text16 and Text17. The size is explicit, so dropping a row without lowering 11 would compile and
// leave an entry with empty names.
constexpr std::array<Ergebnisname, 11> lohnergebnisse{{
    {"lohnsteuer", "Text14", "Lohnsteuer"},
    {"soli", "Text15", "Solidaritätszuschlag"},
    {"kirchensteuer", "Text16", "Kirchensteuer"},
    {"steuern", "Text24", "Lohnsteuer, Solidaritätszuschlag und Kirchensteuer zusammen"},
    {"rentenversicherung", "Text17", "Beitrag zur Rentenversicherung"},
    {"krankenversicherung_beitrag", "Text18", "Beitrag zur Krankenversicherung"},
    {"pflegeversicherung", "Text19", "Beitrag zur Pflegeversicherung"},
    {"arbeitslosenversicherung", "Text20", "Beitrag zur Arbeitslosenversicherung"},
    {"sozialversicherung", "Text25", "die vier Beiträge zusammen"},
    {"abzuege", "Text21", "alle Abzüge"},
    {"netto", "Text22", "Nettolohn"},
}};

// --- Income tax --------------------------------------------------------------------------------

constexpr std::array<Wahl, 3> kistWahlen{{{"keine", "Option1"}, {"8%", "Option2"}, {"9%", "Option3"}}};
// Option groups have no codes to compare with, so the plain numbers are listed as aliases: "8"
// leads to "8%", which kistWahlen maps to Option2.
constexpr std::array<Beiname, 6> kistBeinamen{
    {{"0", "keine"}, {"0%", "keine"}, {"8", "8%"}, {"9", "9%"}, {"KiSt 8%", "8%"}, {"KiSt 9%", "9%"}}};
constexpr std::array<Wahl, 2> splittingWahlen{{{"ja", "Option5"}, {"nein", "Option4"}}};

// The name kirchensteuersatz is the same as in the wage-tax windows, although it selects a button
// here and a list entry there.
constexpr std::array eingabenEinkommensteuer{
    text("zve", "Text1", "zu versteuerndes Einkommen", betrag, "50000"),
    optionen("kirchensteuersatz", "Kirchensteuersatz (auch 0, 8 oder 9)", kistWahlen, kistBeinamen, "keine"),
    optionen("splitting", "Splittingtarif statt Grundtarif", splittingWahlen, jaOderNein, "nein"),
};

// soli is Text3 here but Text15 in the wage-tax windows, so a result name has meaning only
// together with its window's table.
constexpr std::array<Ergebnisname, 5> ergebnisseEinkommensteuer{{
    {"einkommensteuer", "Text2", "Einkommensteuer"},
    {"soli", "Text3", "Solidaritätszuschlag"},
    {"kirchensteuer", "Text4", "Kirchensteuer"},
    {"gesamt", "Text5", "die drei zusammen"},
    {"prozent", "Text6", "die Summe in Prozent des zu versteuernden Einkommens"},
}};

// --- Pension estimate --------------------------------------------------------------------------

constexpr std::array<Wahl, 2> laender{{{"ja", "Option2"}, {"nein", "Option1"}}};

// For ost, "ja" selects Option2, which makes the window calculate with neueLaender; the default
// "nein" selects Option1 and alteLaender.
constexpr std::array eingabenRente{
    text("brutto", "Text1", "sozialversicherungspflichtige monatliche Bruttoeinkünfte", betrag, "2500"),
    text("alter", "Text30", "heutiges Alter (nur für den Ausdruck)", "Zahl"),
    text("freie_jahre", "Text3", "sozialversicherungsfreie Jahre nach dem 20. Lebensjahr", "Zahl", "0"),
    optionen("ost", "neue Bundesländer (ja) oder alte (nein)", laender, jaOderNein, "nein"),
};

// These fields stand in the same order as zeilen in the pension window, row by row from age 65
// down to 62 and then the other pensions. A field added to one belongs at the same place in the
// other.
constexpr std::array<Ergebnisname, 17> ergebnisseRente{{
    {"bruttorente65", "Text4", "monatliche Bruttorente mit 65"},
    {"eigenanteil65", "Text7", "Eigenanteil an Kranken- und Pflegeversicherung mit 65"},
    {"nettorente65", "Text10", "monatliche Nettorente mit 65"},
    {"bruttorente64", "Text5", "monatliche Bruttorente mit 64"},
    {"eigenanteil64", "Text8", "Eigenanteil an Kranken- und Pflegeversicherung mit 64"},
    {"nettorente64", "Text11", "monatliche Nettorente mit 64"},
    {"bruttorente63", "Text6", "monatliche Bruttorente mit 63"},
    {"eigenanteil63", "Text9", "Eigenanteil an Kranken- und Pflegeversicherung mit 63"},
    {"nettorente63", "Text12", "monatliche Nettorente mit 63"},
    {"bruttorente62", "Text14", "monatliche Bruttorente mit 62"},
    {"eigenanteil62", "Text15", "Eigenanteil an Kranken- und Pflegeversicherung mit 62"},
    {"nettorente62", "Text16", "monatliche Nettorente mit 62"},
    {"erwerbsminderung_voll", "Text13", "volle Erwerbsminderungsrente"},
    {"witwenrente60", "Text18", "große Witwenrente 60 %"},
    {"erwerbsminderung_teilweise", "Text17", "teilweise Erwerbsminderungsrente"},
    {"witwenrente55", "Text28", "große Witwenrente 55 %"},
    {"witwenrente_klein", "Text29", "kleine Witwenrente"},
}};

// Each table only views the arrays above, which therefore have to be declared first. The first
// string is the lookup key of namentabelle().
constexpr std::array alle{
    Namentabelle{"Einkommensteuer", eingabenEinkommensteuer, ergebnisseEinkommensteuer},
    Namentabelle{"Lohnsteuer2004", eingaben2004, lohnergebnisse},
    Namentabelle{"Lohnsteuer2005", eingaben2005, lohnergebnisse},
    Namentabelle{"Lohnsteuer2006", eingaben2006, lohnergebnisse},
    Namentabelle{"Rentenschaetzung", eingabenRente, ergebnisseRente},
};

}  // namespace

// The span refers to a constant with static storage, so callers may keep it, and pointers into it,
// for the life of the program.
std::span<const Namentabelle> namentabellen() { return alle; }

// A linear search with an exact, case-sensitive comparison: "Lohnsteuer2006" is found,
// "lohnsteuer2006" gives null.
const Namentabelle* namentabelle(std::string_view klasse) {
    // The loop variable has to be a reference, because its address is returned; the address of a
    // copy would dangle as soon as the loop ended.
    for (const Namentabelle& t : alle)
        if (t.klasse == klasse) return &t;
    return nullptr;
}

}  // namespace quorvel
