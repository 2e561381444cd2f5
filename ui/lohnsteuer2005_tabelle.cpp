// The controls of the 2005 wage-tax window, in creation order.

#include "ui/lohnsteuer.h"
#include "ui/lohnsteuer_tabelle.h"

namespace quorvel {

namespace {

using namespace lohnsteuertabelle;

// Label28 is built without a row helper and takes its left edge from here, so it stays in line
// with the other captions.
constexpr Spalten sp{480, 4320, 1215, 6120, 8400};

// Control numbers follow neither the screen order nor the 2004 window. The lists run from Combo10
// down to Combo6 and then on to Combo11 and Combo12. In Frame1 and Frame2 the yes option has the
// higher number (Option8 before Option7), in Frame3 the lower (Option11 before Option12). The
// pension payments are typed into Text28 although their caption is Label12. Take the pairing from
// the rows, never from the numbers.
constexpr std::array eingaben{
    Steuerelement{.name = "Label27",
                  .art = Art::Label,
                  .links = 6480,
                  .oben = 840,
                  .breite = 2655,
                  .hoehe = 375,
                  .text = "Lohnsteuerberechnung 2005",
                  .hinten = fensterBlau,
                  .vorne = dunkelrot,
                  .schrift = msSansSerifFett},
    beschriftung(sp, "Label1", 720, "Steuerpflichtiger Arbeitslohn"),
    eingabe(sp, "Text1", 720, ""),
    beschriftung(sp, "Label2", 1080, "Berechnungszeitraum"),
    codefeld(sp, "Text2", 1080),
    liste(sp, "Combo10", 1080),
    beschriftung(sp, "Label3", 1440, "Steuerklasse"),
    codefeld(sp, "Text3", 1440),
    liste(sp, "Combo9", 1440),
    beschriftung(sp, "Label4", 1800, "allgemeine oder besondere  Lsttabelle"),
    codefeld(sp, "Text4", 1800),
    liste(sp, "Combo8", 1800),
    beschriftung(sp, "Label5", 2160, "Kinderfreibetrag"),
    codefeld(sp, "Text5", 2160),
    liste(sp, "Combo7", 2160),
    beschriftung(sp, "Label6", 2520, "Kirchensteuer"),
    codefeld(sp, "Text6", 2520),
    liste(sp, "Combo6", 2520),
    beschriftung(sp, "Label7", 2880, "Krankenversicherung 0=privat, z.B 14,9"),
    satz(sp, 2880, 975),
    prozent(5280, 2880),
    beschriftung(sp, "Label25", 3240, "kinderlos, über 23jährig (PflegeV)"),
    codefeld(sp, "Text26", 3240),
    liste(sp, "Combo11", 3240),
    beschriftung(sp, "Label26", 3600, "Sachsen "),
    codefeld(sp, "Text27", 3600),
    liste(sp, "Combo12", 3600),
    beschriftung(sp, "Label8", 3960, "Ostdeutschland?"),
    codefeld(sp, "Text8", 3960, "Text8"),
    rahmen(sp, "Frame1", 3960),
    ja(sp, "Option8", "Frame1", 4920, weiss),
    nein(sp, "Option7", "Frame1", 4920, weiss),
    beschriftung(sp, "Label9", 4320, "über 64 ?", 2055),
    codefeld(sp, "Text9", 4320, "Text9"),
    rahmen(sp, "Frame2", 4320),
    ja(sp, "Option10", "Frame2", 4920, weiss),
    nein(sp, "Option9", "Frame2", 4920, weiss),
    beschriftung(sp, "Label10", 4680, "MiniJob?"),
    codefeld(sp, "Text10", 4680, "Text10"),
    rahmen(sp, "Frame3", 4680),
    ja(sp, "Option11", "Frame3", 4920, weiss),
    nein(sp, "Option12", "Frame3", 4920, weiss),
    beschriftung(sp, "Label11", 5040, "(Jahres)lohnsteuerfreibetrag auf LStKarte"),
    eingabe(sp, "Text11", 5040, "0", weiss),
    beschriftung(sp, "Label12", 5400, "Versorgungsbezüge (im Lohn enthalten)"),
    eingabe(sp, "Text28", 5400, "0"),
    beschriftung(sp, "Label29", 5760, "Anzahl Monate mit Versorgungsbezug"),
    eingabe(sp, "Text29", 5760, "12"),
    beschriftung(sp, "Label30", 6120, "voraussichtliche VerBezSonderzahlung"),
    eingabe(sp, "Text30", 6120, "0"),
    beschriftung(sp, "Label13", 6480, "sonstige Bezüge, Einmalzahlung"),
    eingabe(sp, "Text13", 6480, "0"),
    // An unlabelled box that no computation reads; its caption exists but is hidden.
    Steuerelement{.name = "Label28",
                  .art = Art::Label,
                  .links = sp.beschriftung,
                  .oben = 6840,
                  .breite = 3735,
                  .hoehe = zeilenHoehe,
                  .text = "Versorgungsfreibetrag (im Lohn enthalten)",
                  .hinten = fensterBlau,
                  .schrift = msSansSerifFett,
                  .sichtbar = false},
    eingabe(sp, "Text12", 6840, "0"),
};

// Names and captions match the 2004 window because both share one click handler; only the
// positions differ.
constexpr std::array knoepfe{
    knopf("Command2", 2040, 7320, 1215, "berechnen", fensterBlau),
    knopf("Command3", 3480, 7320, 1935, "neue Berechnung"),
    knopf("Command1", 5640, 7320, 1335, "schließen", fensterBlau),
};

// Each of the thirteen positions is 120 more than its counterpart in the 2004 table, so the result
// block keeps its inner spacing and sits slightly lower.
constexpr auto elemente =
    verbinde(verbinde(eingaben, ergebnisblock(sp, {1920, 2280, 2640, 3000, 3120, 3720, 4080, 4440, 4800, 5160,
                                                   5280, 5760, 6120})),
             knoepfe);

// The name is also what element() puts into its exception when a control is not found, which tells
// the yearly windows apart.
constexpr Fensterbeschreibung fenster{
    .name = "Lohnsteuer2005",
    .titel = "  Lohnsteuer2005",
    .breite = 9750,
    .hoehe = 8025,
    .hinten = fensterBlau,
    .elemente = elemente,
};

// Captions are paired by what the screen shows, so Text28 goes with Label12. Text12 has no row,
// having no visible caption to quote; a field found in no table gets the general message about a
// valid number. The code fields Text26 and Text27 belong to lists and are not typed into, so they
// do not appear here.
constexpr std::array zeilen{
    Eingabezeile{"Text1", "Label1"},   Eingabezeile{"Text7", "Label7"},   Eingabezeile{"Text11", "Label11"},
    Eingabezeile{"Text28", "Label12"}, Eingabezeile{"Text29", "Label29"}, Eingabezeile{"Text30", "Label30"},
    Eingabezeile{"Text13", "Label13"},
};

// Compared with 2004, the amounts Text28 and Text30 are added at the end. Text29 is left out
// because it counts months: its 12 must stay a plain number and not take on two decimals. A field
// without a number is passed over and keeps its text.
constexpr std::array<std::string_view, 15> waehrung{"Text1",  "Text11", "Text12", "Text13", "Text14",
                                                    "Text15", "Text16", "Text17", "Text18", "Text19",
                                                    "Text20", "Text21", "Text22", "Text28", "Text30"};

// Lists and option pairs come from shared tables that name controls of this window, such as
// Combo10 with Text2. Renaming one of these controls therefore needs a change there as well, and
// in every other window that uses the same table.
constexpr Lohnsteuerentwurf entwurf2005{
    .fenster = &fenster,
    .listen = listenAb2005,
    .paare = paareAb2005,
    .eingaben = zeilen,
    .waehrungsfelder = waehrung,
    .ergebnisse = ergebniszeilen,
};

}  // namespace

// The start state built from this is made once, at the first 2005 window, and keeps a reference to
// it. Later windows copy that state's field store, so typing in one window does not reach another.
const Lohnsteuerentwurf& Lohnsteuer2005::entwurf() { return entwurf2005; }

}  // namespace quorvel
