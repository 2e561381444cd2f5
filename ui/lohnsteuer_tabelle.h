/*
 * Small constexpr functions turn a column layout, a name and a top edge into one Steuerelement;
 * ergebnisblock makes the whole result side, and verbinde joins the parts without changing their
 * order. The lists and option pairs tie each choice control to its code field by name, and
 * Lohnsteuerfenster resolves these names to handles when it builds a year's Vorlage. A name must
 * therefore read the same in the control rows and in the lists. A pick travels from the entry's
 * text to its code, and from there into the text box under the control, where the computation
 * reads it.
 */
#pragma once
// Building blocks of the three wage-tax control tables: the column layout of a year, the
// control kinds as they appear in the rows, and the choice-list entries all years share.

#include <array>

#include "ui/lohnsteuer.h"

namespace quorvel::lohnsteuertabelle {

// Marks the two "Gesamt" fields; hellrot marks deductions and net pay.
inline constexpr Farbe hellorange = rgb(255, 224, 192);
inline constexpr Farbe hellrot = rgb(255, 192, 192);

// Left edges and widths of the four columns.
struct Spalten {
    int beschriftung;  // input captions, 3735 wide
    int eingabe;       // inputs
    int eingabeBreite;
    int ergebnisBeschriftung;  // result captions, 2415 wide
    int ergebnis;              // results, 1095 wide
};

// Rows 360 apart, as in 2006, leave 75 free below a text box and 45 below a list. A list must be
// at least as high as a row, or the code field under it would show.
constexpr int zeilenHoehe = 285;
constexpr int listenHoehe = 315;

// The text does double duty: for a label named in a list, pair or input row, meldeUngueltig quotes
// it in the error message.
constexpr Steuerelement beschriftung(const Spalten& s, std::string_view name, int oben, std::string_view text,
                                     int breite = 3735) {
    return {.name = name,
            .art = Art::Label,
            .links = s.beschriftung,
            .oben = oben,
            .breite = breite,
            .hoehe = zeilenHoehe,
            .text = text,
            .hinten = fensterBlau,
            .schrift = msSansSerifFett};
}

// The text is the starting value and decides whether the field may be left untouched: "0" counts
// as a number, an empty text does not.
constexpr Steuerelement eingabe(const Spalten& s, std::string_view name, int oben, std::string_view text,
                                Farbe hinten = {}) {
    return {.name = name,
            .art = Art::TextBox,
            .links = s.eingabe,
            .oben = oben,
            .breite = s.eingabeBreite,
            .hoehe = zeilenHoehe,
            .text = text,
            .hinten = hinten,
            .ausrichtung = Ausrichtung::Mitte};
}

// The health-insurance rate: narrower, right-aligned, followed by the "%" box.
constexpr Steuerelement satz(const Spalten& s, int oben, int breite) {
    // The width has to leave room for the "%" box within the input column. Name and text are
    // fixed, so a window can hold one such field.
    return {.name = "Text7",
            .art = Art::TextBox,
            .links = s.eingabe,
            .oben = oben,
            .breite = breite,
            .hoehe = zeilenHoehe,
            .text = "14,9",
            .ausrichtung = Ausrichtung::Rechts};
}

// Takes its left edge directly because that depends on the width given to satz. In 2006 the rate
// ends at 4440 + 975 = 5415, so the box at 5400 overlaps it by 15 and ends at 5655, flush with the
// other inputs.
constexpr Steuerelement prozent(int links, int oben) {
    return {.name = "Text23",
            .art = Art::TextBox,
            .links = links,
            .oben = oben,
            .breite = 255,
            .hoehe = zeilenHoehe,
            .text = "%",
            .ausrichtung = Ausrichtung::Mitte};
}

// A code field lies where its choice control will cover it.
constexpr Steuerelement codefeld(const Spalten& s, std::string_view name, int oben,
                                 std::string_view text = {}) {
    // Under a list the field stays without a number until waehleCode writes the code of a pick.
    return {.name = name,
            .art = Art::TextBox,
            .links = s.eingabe,
            .oben = oben,
            .breite = s.eingabeBreite,
            .hoehe = zeilenHoehe,
            .text = text,
            .ausrichtung = Ausrichtung::Mitte};
}

// "Auswahl" equals no entry's text, so an untouched list yields no code. The entries are not part
// of the control; Vorlage fills them in from the Auswahlliste.
constexpr Steuerelement liste(const Spalten& s, std::string_view name, int oben) {
    return {.name = name,
            .art = Art::ComboBox,
            .links = s.eingabe,
            .oben = oben,
            .breite = s.eingabeBreite,
            .hoehe = listenHoehe,
            .text = "Auswahl"};
}

// The borderless frame that makes an option pair one exclusive group.
constexpr Steuerelement rahmen(const Spalten& s, std::string_view name, int oben) {
    // Has the same rectangle as codefeld and so hides it exactly.
    return {.name = name,
            .art = Art::Frame,
            .links = s.eingabe,
            .oben = oben,
            .breite = s.eingabeBreite,
            .hoehe = zeilenHoehe,
            .hinten = fensterBlau};
}

// An option button on its frame; `links` and `bis` are the window's coordinates of its left
// edge and of the next control's.
constexpr Steuerelement option(const Spalten& s, std::string_view name, std::string_view frame, int links,
                               int bis, std::string_view text, bool an, Farbe hinten) {
    // Positions inside a frame count from the frame's own left edge, hence the subtraction.
    // Option7 of 2006, with links 5040 and bis 5670, gets left edge 600 and width 615; the 15
    // taken off keeps a gap to the next control.
    return {.name = name,
            .art = Art::Option,
            .links = links - s.eingabe,
            .oben = 15,
            .breite = bis - links - 15,
            .hoehe = 255,
            .text = text,
            .container = frame,
            .hinten = hinten,
            .schrift = msSansSerifFett,
            .an = an,
            .gruppe = frame};
}
// Starts switched off while its partner starts switched on, so a pair has an answer from the
// beginning and its code field gets a value even if the user never clicks it.
constexpr Steuerelement ja(const Spalten& s, std::string_view name, std::string_view frame, int nein,
                           Farbe hinten) {
    return option(s, name, frame, s.eingabe, nein, "ja", false, hinten);
}
// No control follows on the right, so the 15 added here cancels the gap that option takes off and
// the button ends level with the column.
constexpr Steuerelement nein(const Spalten& s, std::string_view name, std::string_view frame, int links,
                             Farbe hinten) {
    return option(s, name, frame, links, s.eingabe + s.eingabeBreite + 15, "nein", true, hinten);
}

constexpr Steuerelement ergebnisBeschriftung(const Spalten& s, std::string_view name, int oben,
                                             std::string_view text) {
    return {.name = name,
            .art = Art::Label,
            .links = s.ergebnisBeschriftung,
            .oben = oben,
            .breite = 2415,
            .hoehe = zeilenHoehe,
            .text = text,
            .hinten = fensterBlau,
            .schrift = msSansSerifFett};
}

// Has no starting text. An empty field is no number, so the totals and the currency step pass over
// it until a payroll run has filled it.
constexpr Steuerelement ergebnis(const Spalten& s, std::string_view name, int oben, Farbe hinten) {
    return {.name = name,
            .art = Art::TextBox,
            .links = s.ergebnis,
            .oben = oben,
            .breite = 1095,
            .hoehe = zeilenHoehe,
            .hinten = hinten,
            .ausrichtung = Ausrichtung::Mitte};
}

// Both ends share one height, which makes the line horizontal. In 2006 it runs from 6360 to 9960,
// a little past the result fields.
constexpr Steuerelement linie(const Spalten& s, std::string_view name, int oben) {
    return {.name = name,
            .art = Art::Linie,
            .links = s.ergebnisBeschriftung,
            .oben = oben,
            .x2 = s.ergebnisBeschriftung + 3600,
            .y2 = oben};
}

// Buttons belong to no column, so the caller gives the left edge and width. What a press does
// depends on the name alone, through klick.
constexpr Steuerelement knopf(std::string_view name, int links, int oben, int breite, std::string_view text,
                              Farbe hinten = {}) {
    return {.name = name,
            .art = Art::Button,
            .links = links,
            .oben = oben,
            .breite = breite,
            .hoehe = 285,
            .text = text,
            .hinten = hinten};
}

// The result block: captions, fields and the two lines, from the tops of its 13 rows.
constexpr std::array<Steuerelement, 24> ergebnisblock(const Spalten& s, const std::array<int, 13>& oben) {
    // Eleven captions with their fields and two lines make the 24 elements; oben[3] and oben[9]
    // place the lines. The numbers of caption and field part at the totals: Label23 goes with
    // Text24 and Label24 with Text25, because Text23 is the "%" box. ergebniszeilen repeats these
    // pairs and must change along with them.
    return {{
        ergebnisBeschriftung(s, "Label14", oben[0], "Lohnsteuer"),
        ergebnis(s, "Text14", oben[0], hellgruen),
        ergebnisBeschriftung(s, "Label15", oben[1], "Solidaritätszuschlag"),
        ergebnis(s, "Text15", oben[1], hellgruen),
        ergebnisBeschriftung(s, "Label16", oben[2], "Kirchensteuer"),
        ergebnis(s, "Text16", oben[2], hellgruen),
        linie(s, "Line1", oben[3]),
        ergebnisBeschriftung(s, "Label23", oben[4], "Gesamt"),
        ergebnis(s, "Text24", oben[4], hellorange),
        ergebnisBeschriftung(s, "Label17", oben[5], "Rentenversicherung"),
        ergebnis(s, "Text17", oben[5], hellgruen),
        ergebnisBeschriftung(s, "Label18", oben[6], "Krankenversicherung"),
        ergebnis(s, "Text18", oben[6], hellgruen),
        ergebnisBeschriftung(s, "Label19", oben[7], "Pflegeversicherung"),
        ergebnis(s, "Text19", oben[7], hellgruen),
        ergebnisBeschriftung(s, "Label20", oben[8], "Arbeitslosenversicherung"),
        ergebnis(s, "Text20", oben[8], hellgruen),
        linie(s, "Line2", oben[9]),
        ergebnisBeschriftung(s, "Label24", oben[10], "Gesamt"),
        ergebnis(s, "Text25", oben[10], hellorange),
        ergebnisBeschriftung(s, "Label21", oben[11], "Abzüge"),
        ergebnis(s, "Text21", oben[11], hellrot),
        ergebnisBeschriftung(s, "Label22", oben[12], "Nettolohn"),
        ergebnis(s, "Text22", oben[12], hellrot),
    }};
}

// Joins two arrays, so three parts need a nested call. The elements of a come first, which matters
// because the order of the table is the order of creation.
template <std::size_t N, std::size_t M>
constexpr std::array<Steuerelement, N + M> verbinde(const std::array<Steuerelement, N>& a,
                                                    const std::array<Steuerelement, M>& b) {
    std::array<Steuerelement, N + M> alle{};
    for (std::size_t i = 0; i < N; ++i) alle[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) alle[N + i] = b[i];
    return alle;
}

// Codes start at 1 because the check on Text2 treats 0 as not chosen.
inline constexpr std::array<Listeneintrag, 4> zeitraeume{
    {{"Jahr", 1}, {"Monat", 2}, {"Woche", 3}, {"Tag", 4}}};
// Here too 0 must stay unused, since the check on Text3 rejects it.
inline constexpr std::array<Listeneintrag, 6> steuerklassen{
    {{"eins", 1}, {"zwei", 2}, {"drei", 3}, {"vier", 4}, {"fünf", 5}, {"sechs", 6}}};
// 0 is a real choice here: the check on Text4 asks only for a number, so an unpicked list is
// recognised by its empty code field.
inline constexpr std::array<Listeneintrag, 2> tabellen{{{"allgemeine", 0}, {"besondere", 1}}};
inline constexpr std::array<Listeneintrag, 13> kinder{{{"0.0", 0},
                                                       {"0.5", 0.5},
                                                       {"1.0", 1},
                                                       {"1.5", 1.5},
                                                       {"2.0", 2},
                                                       {"2.5", 2.5},
                                                       {"3.0", 3},
                                                       {"3.5", 3.5},
                                                       {"4.0", 4},
                                                       {"4.5", 4.5},
                                                       {"5.0", 5},
                                                       {"5.5", 5.5},
                                                       {"6.0", 6}}};
// "keine" writes 0, which passes the check on Text6; only a field without a number is refused.
inline constexpr std::array<Listeneintrag, 3> kirchensteuer{{{"keine", 0}, {"8%", 8}, {"9%", 9}}};
// The same coding as the option pairs, where pruefenUndRechnen writes 1 for yes and 0 for no.
inline constexpr std::array<Listeneintrag, 2> jaNein{{{"ja", 1}, {"nein", 0}}};

// The choice lists, in the order the load step fills them, and the option pairs of the 2005
// and 2006 windows, which name their controls alike.
inline constexpr std::array listenAb2005{
    Auswahlliste{"Combo10", "Text2", "Label2", zeitraeume},
    Auswahlliste{"Combo9", "Text3", "Label3", steuerklassen},
    Auswahlliste{"Combo8", "Text4", "Label4", tabellen},
    Auswahlliste{"Combo7", "Text5", "Label5", kinder},
    Auswahlliste{"Combo6", "Text6", "Label6", kirchensteuer},
    Auswahlliste{"Combo11", "Text26", "Label25", jaNein},
    Auswahlliste{"Combo12", "Text27", "Label26", jaNein},
};

// The yes button comes first. The control numbers are no guide: yes is Option8 beside Option7, but
// Option11 beside Option12. Swapped names would still compile and reverse the code.
inline constexpr std::array paareAb2005{
    Optionspaar{"Option8", "Option7", "Text8", "Label8"},
    Optionspaar{"Option10", "Option9", "Text9", "Label9"},
    Optionspaar{"Option11", "Option12", "Text10", "Label10"},
};

// The result rows, top to bottom, the same in every year.
inline constexpr std::array<Fenster::Ergebniszeile, 11> ergebniszeilen{{
    {"Label14", "Text14"},
    {"Label15", "Text15"},
    {"Label16", "Text16"},
    {"Label23", "Text24"},
    {"Label17", "Text17"},
    {"Label18", "Text18"},
    {"Label19", "Text19"},
    {"Label20", "Text20"},
    {"Label24", "Text25"},
    {"Label21", "Text21"},
    {"Label22", "Text22"},
}};

}  // namespace quorvel::lohnsteuertabelle
