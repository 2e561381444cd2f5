/*
 * Describes the start notice purely as data: a constant control table and a window description,
 * which the constructor hands to the base class.
 */
#include "app/auswahl.h"

#include <array>

namespace quorvel {

namespace {

// The picture box starts at 4440, above the label's lower edge at 2640 + 2535 = 5175, so the two
// boxes overlap by 735 units, or 49 pixels.
constexpr std::array elemente{
    Steuerelement{.name = "Label1",
                  .art = Art::Label,
                  .links = 1920,
                  .oben = 2640,
                  .breite = 5895,
                  .hoehe = 2535,
                  .text = "Bitte wählen Sie das Berechnungsprogramm aus der Menueleiste aus",
                  .hinten = fensterBlau,
                  .vorne = dunkelrot,
                  .schrift = {"MS Sans Serif", 18, true},
                  .ausrichtung = Ausrichtung::Mitte},
    // The border of the box leaves 183 × 181 pixels for the picture.
    Steuerelement{.name = "Picture1",
                  .art = Art::Bild,
                  .links = 3480,
                  .oben = 4440,
                  .breite = 2805,
                  .hoehe = 2775,
                  .rahmen = true},
};

// bildFuer looks the figure up by the pair "Auswahl" and "Picture1"; with either name changed it
// returns a null pixmap.
constexpr Fensterbeschreibung entwurf{
    .name = "Auswahl",
    .titel = "  Hinweis",
    .breite = 9840,
    .hoehe = 7920,
    .hinten = fensterBlau,
    .elemente = elemente,
};

}  // namespace

Auswahl::Auswahl(Oberflaeche& oberflaeche) : Fenster(entwurf, oberflaeche) {}

const Fensterbeschreibung& Auswahl::tabelle() { return entwurf; }

}  // namespace quorvel
