// The controls of the 2006 wage-tax window, in creation order.

#include "ui/lohnsteuer.h"
#include "ui/lohnsteuer_tabelle.h"

namespace quorvel {

namespace {

using namespace lohnsteuertabelle;

// With these columns a caption runs from 600 to 4335 and its input from 4440 to 5655; the results
// end at 9735, inside the window width of 10995.
constexpr Spalten sp{600, 4440, 1215, 6360, 8640};

// Each code field stands before the list or frame that covers it, and each frame before the option
// buttons that name it as container. Text8 to Text10 start with their own names, which are no
// numbers; the option loop in pruefenUndRechnen replaces them with 1 or 0 once the checks pass.
// Text11 and Text13 start at "0", so they may be left alone, while the empty Text1 fails the first
// check.
constexpr std::array eingaben{
    Steuerelement{.name = "Label27",
                  .art = Art::Label,
                  .links = 6600,
                  .oben = 960,
                  .breite = 2655,
                  .hoehe = 375,
                  .text = "Lohnsteuerberechnung 2006",
                  .hinten = fensterBlau,
                  .vorne = dunkelrot,
                  .schrift = msSansSerifFett},
    beschriftung(sp, "Label1", 1080, "Steuerpflichtiger Arbeitslohn"),
    eingabe(sp, "Text1", 1080, ""),
    beschriftung(sp, "Label2", 1440, "Berechnungszeitraum"),
    codefeld(sp, "Text2", 1440),
    liste(sp, "Combo10", 1440),
    beschriftung(sp, "Label3", 1800, "Steuerklasse"),
    codefeld(sp, "Text3", 1800),
    liste(sp, "Combo9", 1800),
    beschriftung(sp, "Label4", 2160, "allgemeine oder besondere  Lsttabelle"),
    codefeld(sp, "Text4", 2160),
    liste(sp, "Combo8", 2160),
    beschriftung(sp, "Label5", 2520, "Kinderfreibetrag"),
    codefeld(sp, "Text5", 2520),
    liste(sp, "Combo7", 2520),
    beschriftung(sp, "Label6", 2880, "Kirchensteuer"),
    codefeld(sp, "Text6", 2880),
    liste(sp, "Combo6", 2880),
    beschriftung(sp, "Label7", 3240, "Krankenversicherung 0=privat, z.B 14,9"),
    satz(sp, 3240, 975),
    prozent(5400, 3240),
    beschriftung(sp, "Label25", 3600, "kinderlos, über 23jährig (PflegeV)"),
    codefeld(sp, "Text26", 3600),
    liste(sp, "Combo11", 3600),
    beschriftung(sp, "Label26", 3960, "Sachsen "),
    codefeld(sp, "Text27", 3960),
    liste(sp, "Combo12", 3960),
    beschriftung(sp, "Label8", 4320, "Ostdeutschland?"),
    codefeld(sp, "Text8", 4320, "Text8"),
    rahmen(sp, "Frame1", 4320),
    ja(sp, "Option8", "Frame1", 5040, weiss),
    nein(sp, "Option7", "Frame1", 5040, weiss),
    beschriftung(sp, "Label9", 4680, "über 64 ?"),
    codefeld(sp, "Text9", 4680, "Text9"),
    rahmen(sp, "Frame2", 4680),
    ja(sp, "Option10", "Frame2", 4920, weiss),
    nein(sp, "Option9", "Frame2", 4920, weiss),
    beschriftung(sp, "Label10", 5040, "MiniJob?"),
    codefeld(sp, "Text10", 5040, "Text10"),
    rahmen(sp, "Frame3", 5040),
    ja(sp, "Option11", "Frame3", 4920, weiss),
    nein(sp, "Option12", "Frame3", 4920, weiss),
    beschriftung(sp, "Label11", 5400, "(Jahres)lohnsteuerfreibetrag auf LStKarte"),
    eingabe(sp, "Text11", 5400, "0", weiss),
    beschriftung(sp, "Label13", 5760, "sonstige Bezüge, Einmalzahlung"),
    eingabe(sp, "Text13", 5760, "0"),
};

// klick picks the action by name, and the numbers do not follow the positions: Command1, the third
// button, closes the window. A gap of 225 separates neighbours, as in 2520 + 1215 + 225 = 3960.
constexpr std::array knoepfe{
    knopf("Command2", 2520, 6600, 1215, "berechnen", fensterBlau),
    knopf("Command3", 3960, 6600, 1935, "neue Berechnung"),
    knopf("Command1", 6120, 6600, 1335, "schließen", fensterBlau),
    knopf("Command4", 7680, 6600, 1095, "drucken"),
};

// The fourth and tenth tops, 2520 and 4680, belong to the lines, and each total follows 120 lower.
// All 13 must be given: a shorter list still compiles and puts the remaining rows at top 0.
constexpr auto elemente =
    verbinde(verbinde(eingaben, ergebnisblock(sp, {1440, 1800, 2160, 2520, 2640, 3240, 3600, 3960, 4320, 4680,
                                                   4800, 5280, 5640})),
             knoepfe);

constexpr Fensterbeschreibung fenster{
    .name = "Lohnsteuer2006",
    .titel = "  Lohnsteuer2006",
    .breite = 10995,
    .hoehe = 8115,
    .hinten = fensterBlau,
    .elemente = elemente,
};

// meldeUngueltig looks here for the caption to quote when a typed field stopped the computation.
// Code fields are absent because the lists and option pairs are searched first, with a wording of
// their own.
constexpr std::array zeilen{
    Eingabezeile{"Text1", "Label1"},
    Eingabezeile{"Text7", "Label7"},
    Eingabezeile{"Text11", "Label11"},
    Eingabezeile{"Text13", "Label13"},
};

// Text24 and Text25 are left out because pruefenUndRechnen gives them the currency form right
// after adding them up. Keep the size equal to the number of names, since a spare place would be
// an empty name that Vorlage still looks up.
constexpr std::array<std::string_view, 12> waehrung{"Text1",  "Text11", "Text13", "Text14",
                                                    "Text15", "Text16", "Text17", "Text18",
                                                    "Text19", "Text20", "Text21", "Text22"};

// The spans only view their arrays, so those must live as long as the program.
constexpr Lohnsteuerentwurf entwurf2006{
    .fenster = &fenster,
    .listen = listenAb2005,
    .paare = paareAb2005,
    .eingaben = zeilen,
    .waehrungsfelder = waehrung,
    .ergebnisse = ergebniszeilen,
    .druckknopf = true,
};

}  // namespace

const Lohnsteuerentwurf& Lohnsteuer2006::entwurf() { return entwurf2006; }

}  // namespace quorvel
