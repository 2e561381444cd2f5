#pragma once
// The start notice: a child window with a request to pick a calculator and a picture.
// It computes nothing; the generic view builds it from its table like any calculator.

#include "ui/fenster.h"

namespace quorvel {

class Auswahl : public Fenster {
public:
    explicit Auswahl(Oberflaeche& oberflaeche);

    std::string_view berechnenKnopf() const override { return {}; }
    std::span<const Ergebniszeile> ergebnisse() const override { return {}; }

    static const Fensterbeschreibung& tabelle();
};

}  // namespace quorvel
