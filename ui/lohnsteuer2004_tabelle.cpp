// The controls of the 2004 wage-tax window, in creation order.

#include "ui/lohnsteuer.h"
#include "ui/lohnsteuer_tabelle.h"

namespace quorvel {

namespace {

using namespace lohnsteuertabelle;

// Column measures shared by the row helpers, so one change moves a whole column. The percent sign
// does not follow: prozent gets its 5280 directly.
constexpr Spalten sp{480, 4440, 1095, 6000, 8400};

// A choice row has a code field beside its list or option pair, and the computation reads only
// that field. Names are the link to the tables further down and to the handlers, so renaming a
// control here means renaming it there too.
constexpr std::array eingaben{
    Steuerelement{.name = "Label27",
                  .art = Art::Label,
                  .links = 2640,
                  .oben = 720,
                  .breite = 5535,
                  .hoehe = 495,
                  .text = "Lohnsteuerberechnung 2004",
                  .hinten = fensterBlau,
                  .schrift = {"Arial", 14.25, true},
                  .ausrichtung = Ausrichtung::Mitte},
    beschriftung(sp, "Label1", 1800, "Steuerpflichtiger Arbeitslohn"),
    eingabe(sp, "Text1", 1800, ""),
    beschriftung(sp, "Label2", 2160, "Berechnungszeitraum"),
    codefeld(sp, "Text2", 2160),
    liste(sp, "Combo1", 2160),
    beschriftung(sp, "Label3", 2520, "Steuerklasse"),
    codefeld(sp, "Text3", 2520),
    liste(sp, "Combo2", 2520),
    beschriftung(sp, "Label4", 2880, "allgemeine oder besondere  Lsttabelle"),
    codefeld(sp, "Text4", 2880),
    liste(sp, "Combo3", 2880),
    beschriftung(sp, "Label5", 3240, "Kinderfreibetrag"),
    codefeld(sp, "Text5", 3240),
    liste(sp, "Combo4", 3240),
    beschriftung(sp, "Label6", 3600, "Kirchensteuer"),
    codefeld(sp, "Text6", 3600),
    liste(sp, "Combo5", 3600),
    beschriftung(sp, "Label7", 3960, "Krankenversicherung 0=privat, z.B 14,9"),
    satz(sp, 3960, 855),
    prozent(5280, 3960),
    beschriftung(sp, "Label8", 4320, "Ostdeutschland?"),
    codefeld(sp, "Text8", 4320),
    rahmen(sp, "Frame1", 4320),
    ja(sp, "Option1", "Frame1", 4920, fensterBlau),
    nein(sp, "Option2", "Frame1", 4920, fensterBlau),
    beschriftung(sp, "Label9", 4680, "über 64 ?"),
    codefeld(sp, "Text9", 4680),
    rahmen(sp, "Frame2", 4680),
    ja(sp, "Option3", "Frame2", 4920, fensterBlau),
    nein(sp, "Option4", "Frame2", 4920, fensterBlau),
    beschriftung(sp, "Label10", 5040, "MiniJob?"),
    codefeld(sp, "Text10", 5040),
    rahmen(sp, "Frame3", 5040),
    ja(sp, "Option5", "Frame3", 4920, fensterBlau),
    nein(sp, "Option6", "Frame3", 4920, fensterBlau),
    beschriftung(sp, "Label11", 5400, "(Jahres)lohnsteuerfreibetrag auf LStKarte"),
    eingabe(sp, "Text11", 5400, "0", weiss),
    beschriftung(sp, "Label12", 5760, "Versorgungsbezüge (im Lohn enthalten)"),
    eingabe(sp, "Text12", 5760, "0"),
    beschriftung(sp, "Label13", 6120, "sonstige Bezüge, Einmalzahlung"),
    eingabe(sp, "Text13", 6120, "0"),
};

// The handler goes by name, not by caption or position: Command2 computes, Command3 reloads the
// window with its defaults and Command1 unloads it.
constexpr std::array knoepfe{
    knopf("Command2", 2880, 6720, 1215, "berechnen", fensterBlau),
    knopf("Command3", 4320, 6720, 1935, "neue Berechnung"),
    knopf("Command1", 6480, 6720, 1335, "schließen", fensterBlau),
};

// The joined order numbers the controls: Label27 is row 0, Label1 row 1 and Text1 row 2. Handles
// are looked up by name when the start state is made, so a row may be inserted without renumbering
// anything.
constexpr auto elemente =
    verbinde(verbinde(eingaben, ergebnisblock(sp, {1800, 2160, 2520, 2880, 3000, 3600, 3960, 4320, 4680, 5040,
                                                   5160, 5640, 6000})),
             knoepfe);

// Windows keep a reference to this description instead of a copy, so it and its rows must outlive
// them; static storage sees to that.
constexpr Fensterbeschreibung fenster{
    .name = "Lohnsteuer2004",
    .titel = "  Lohnsteuer2004",
    .breite = 9990,
    .hoehe = 7695,
    .hinten = fensterBlau,
    .elemente = elemente,
};

// Each row gives list, code field and caption label. A pick in Combo2 writes the code of the entry
// with exactly that text into Text3. If Text5 stops the computation, the caption of Label5 goes
// into the message: "Bitte wählen Sie bei >Kinderfreibetrag< einen Eintrag aus".
constexpr std::array listen{
    Auswahlliste{"Combo1", "Text2", "Label2", zeitraeume},
    Auswahlliste{"Combo2", "Text3", "Label3", steuerklassen},
    Auswahlliste{"Combo3", "Text4", "Label4", tabellen},
    Auswahlliste{"Combo4", "Text5", "Label5", kinder},
    Auswahlliste{"Combo5", "Text6", "Label6", kirchensteuer},
};

// The first option of a pair writes "1" into the code field, the second "0", and with neither
// chosen the field keeps its text. This happens after the payroll run of a pass: on a change from
// Option2 to Option1, the first pass still computes with "0" in Text8 and the second with "1".
constexpr std::array paare{
    Optionspaar{"Option1", "Option2", "Text8", "Label8"},
    Optionspaar{"Option3", "Option4", "Text9", "Label9"},
    Optionspaar{"Option5", "Option6", "Text10", "Label10"},
};

// Serves only to name the wrong input in a message, and is searched after the lists and pairs.
constexpr std::array zeilen{
    Eingabezeile{"Text1", "Label1"},   Eingabezeile{"Text7", "Label7"},   Eingabezeile{"Text11", "Label11"},
    Eingabezeile{"Text12", "Label12"}, Eingabezeile{"Text13", "Label13"},
};

// Text7 is absent because it holds a percentage, not an amount. The totals Text24 and Text25 are
// absent too: the pass formats them itself, after adding up their parts and before this list
// rewrites those parts.
constexpr std::array<std::string_view, 13> waehrung{"Text1",  "Text11", "Text12", "Text13", "Text14",
                                                    "Text15", "Text16", "Text17", "Text18", "Text19",
                                                    "Text20", "Text21", "Text22"};

// The print flag keeps its default of false, in line with the button table, which has no Command4.
constexpr Lohnsteuerentwurf entwurf2004{
    .fenster = &fenster,
    .listen = listen,
    .paare = paare,
    .eingaben = zeilen,
    .waehrungsfelder = waehrung,
    .ergebnisse = ergebniszeilen,
};

}  // namespace

const Lohnsteuerentwurf& Lohnsteuer2004::entwurf() { return entwurf2004; }

}  // namespace quorvel
