#pragma once
// The calculator windows the program knows, by the short name quorvel-rechner uses.

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "ui/fenster.h"

namespace quorvel {

struct Fensterart {
    std::string_view kennung;  // "einkommensteuer", "lohnsteuer2005", "rente", ...
    std::string_view klasse;   // "Einkommensteuer", "Lohnsteuer2005", "Rentenschaetzung", ...
    std::unique_ptr<Fenster> (*oeffnen)(Oberflaeche&);  // a freshly loaded window
};

std::span<const Fensterart> fensterarten();
const Fensterart* findeFensterart(std::string_view kennung);

}  // namespace quorvel
