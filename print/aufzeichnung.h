#pragma once
// A print surface and a printer dialog that record what a printout asks of them, for tests
// and for drivers without a printer.

#include <string>
#include <vector>

#include "print/druckflaeche.h"

namespace quorvel {

// Records every operation as one line ("schrift Arial 14 fett", "position 3 5.5",
// "text Steuerklasse", "textbreite ___", "linie 0 4 19 4", "breite", "hoehe", "seite", "ende").
// Measures with a fixed metric: a character is 0.02 cm wide per point, bold 10 % wider; the
// printable area is `flaechenBreite` by `flaechenHoehe` upright, the other way round in
// landscape. Positions and widths are written with 6 significant digits.
class Aufzeichnung : public Druckflaeche {
public:
    std::vector<std::vector<std::string>> dokumente;  // ended documents, in order
    std::vector<std::string> laufend;                 // the document being drawn
    double flaechenBreite = 19.0;
    double flaechenHoehe = 27.7;
    // Operations counted over the surface's life from 0; this one throws Druckfehler
    // instead of running (-1: none does).
    int scheitertBei = -1;

    void hochformat() override;
    void querformat() override;
    void zentimeter() override;
    void schrift(const Druckschrift& schrift) override;
    void position(double x, double y) override;
    void schreibe(std::string_view text) override;
    double textBreite(std::string_view text) override;
    void linie(double x1, double y1, double x2, double y2) override;
    double breite() override;
    double hoehe() override;
    void neueSeite() override;
    void beenden() override;

    int vorgaenge() const { return vorgaenge_; }

private:
    void vorgang(std::string zeile);

    Druckschrift schrift_{};
    std::string schriftname_;
    int vorgaenge_ = 0;
    bool quer_ = false;
};

class Dialogattrappe : public Druckdialog {
public:
    enum class Antwort { Bestaetigen, Abbrechen, Scheitern };
    Antwort antwort = Antwort::Bestaetigen;
    int gezeigt = 0;

    explicit Dialogattrappe(Antwort a = Antwort::Bestaetigen) : antwort(a) {}
    bool bestaetigt() override;
};

}  // namespace quorvel
