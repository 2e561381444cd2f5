#pragma once
// The pension window: inputs, the estimate table and the note on one picture box that
// scrolls inside the window whenever the window is smaller than it.

#include "rente/rente.h"
#include "ui/fenster.h"

namespace quorvel {

class Rentenschaetzung : public Fenster {
public:
    explicit Rentenschaetzung(Oberflaeche& oberflaeche);

    void klick(std::string_view name) override;
    void fokusVerloren(std::string_view name) override;
    // Lays out the scroll bars and the corner square for a client area of this size. The maximum
    // of a hidden bar may come out negative (window larger than the picture box); a bar's legal
    // values lie between 0 and its maximum, in whichever order.
    void groesse(int innenBreite, int innenHoehe, bool minimiert) override;
    // The bar `leiste` ("HScroll1", "VScroll1") has reached `wert`; the picture box follows.
    void rollen(std::string_view leiste, int wert) override;

    std::string_view berechnenKnopf() const override { return "Command1"; }
    std::span<const Ergebniszeile> ergebnisse() const override;

    static const Fensterbeschreibung& tabelle();

private:
    void berechnen();
    // Sets a bar's value within its range and moves the picture box along.
    void setzeWert(std::string_view leiste, int wert);

    struct Vorlage {
        Felder start;
        Rentenfelder rentenfelder{start};
        Griff option1 = start.griff("Option1"), option2 = start.griff("Option2");
    };
    static const Vorlage& vorlage();

    // The fields every computation reads and writes.
    Rentenfelder rentenfelder_;
    Griff option1_, option2_;
};

}  // namespace quorvel
