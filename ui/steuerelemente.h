#pragma once
// A window's design as data: one row per control, in creation order (a later control lies
// above an earlier one, which is how a choice list covers its code field). The Qt builder
// makes the widgets from these rows and the field store takes its start values from them.

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel {

enum class Art {
    Label,
    TextBox,
    ComboBox,  // drop-down list with an editable text part
    Option,    // option button, exclusive within `gruppe`
    Frame,     // container with a caption
    Button,
    Linie,    // from (links, oben) to (x2, y2)
    Bild,     // picture box; may carry controls
    HLeiste,  // horizontal scroll bar
    VLeiste,  // vertical scroll bar
};

struct Farbe {
    std::uint8_t r = 0, g = 0, b = 0;
    bool gesetzt = false;  // false: the look of the control's kind
};
constexpr Farbe rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Farbe{r, g, b, true}; }

struct Schrift {
    std::string_view name;  // empty: the toolkit's default
    double punkt = 0;
    bool fett = false;
};

enum class Ausrichtung { Links, Mitte, Rechts };

struct Steuerelement {
    std::string_view name;
    Art art = Art::Label;
    int links = 0, oben = 0, breite = 0, hoehe = 0;  // layout units, relative to `container`
    std::string_view text;                           // caption, or start text of a text box or list
    std::string_view container;                      // empty: the window itself
    Farbe hinten;                                    // background
    Farbe vorne;                                     // text colour
    Schrift schrift;
    Ausrichtung ausrichtung = Ausrichtung::Links;
    bool sichtbar = true;
    bool rahmen = false;                         // label: single border; frame: false draws no border
    bool umbruch = true;                         // label: wraps within its box
    bool an = false;                             // option button selected at start
    std::string_view gruppe;                     // option group
    int x2 = 0, y2 = 0;                          // end point of a line
    int kleinerSchritt = 0, grosserSchritt = 0;  // scroll bars
};

struct Fensterbeschreibung {
    std::string_view name;      // class name, e.g. "Einkommensteuer"
    std::string_view titel;     // caption, blanks included
    int breite = 0, hoehe = 0;  // designed outer size
    Farbe hinten;
    std::span<const Steuerelement> elemente;
};

// Colours shared by the calculator windows.
inline constexpr Farbe fensterBlau = rgb(192, 192, 255);
inline constexpr Farbe dunkelrot = rgb(128, 0, 0);
inline constexpr Farbe hellgruen = rgb(192, 255, 192);
inline constexpr Farbe weiss = rgb(255, 255, 255);
inline constexpr Farbe blau = rgb(0, 0, 255);

inline constexpr Schrift msSansSerifFett{"MS Sans Serif", 8.25, true};
inline constexpr Schrift arialFett{"Arial", 9.75, true};

}  // namespace quorvel
