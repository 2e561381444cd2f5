#pragma once
// The two ports a printout goes through: the printer dialog and the page it draws on. The Qt
// backend implements them with QPrintDialog and QPrinter/QPainter; tests record.

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

// Any failure of the printer dialog or the print surface: no printer, a printer error, a file
// that cannot be written. A printout ends at the first one.
class Druckfehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Druckschrift {
    std::string_view name;
    double punkt = 0;
    bool fett = false;

    friend bool operator==(const Druckschrift&, const Druckschrift&) = default;
};

// One document at a time. Positions and widths are in the current unit, measured from the
// top-left corner of the printable area; a text is drawn with the top-left corner of its cell
// at the current position.
class Druckflaeche {
public:
    virtual ~Druckflaeche() = default;
    // The orientation is set before the first page is drawn and holds for the document.
    virtual void hochformat() = 0;
    virtual void querformat() = 0;
    virtual void zentimeter() = 0;  // unit of positions and widths
    virtual void schrift(const Druckschrift& schrift) = 0;
    virtual void position(double x, double y) = 0;
    virtual void schreibe(std::string_view text) = 0;      // at the current position
    virtual double textBreite(std::string_view text) = 0;  // in the current font
    virtual void linie(double x1, double y1, double x2, double y2) = 0;  // a thin black rule
    virtual double breite() = 0;                           // of the printable area
    virtual double hoehe() = 0;                            // of the printable area
    virtual void neueSeite() = 0;                          // ends the page; what follows is on the next
    virtual void beenden() = 0;                            // ends the document, which sends it to the printer
};

// The modal printer-selection dialog. When the user confirms, the printer and settings chosen
// in it become those of the print surface.
class Druckdialog {
public:
    virtual ~Druckdialog() = default;
    // True when confirmed, false when cancelled; throws Druckfehler when the dialog fails.
    virtual bool bestaetigt() = 0;
};

}  // namespace quorvel
