#pragma once
// The JSON form of a computed window, as quorvel-rechner --json prints it.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <vector>

#include "ui/fenster.h"

namespace quorvel {

// Keeps the order of the fields as the window has them.
using Json = nlohmann::ordered_json;

// {"fenster", "felder", "optionen", "meldungen", "werte"}: every text box, list and hidden label
// by control name, every option button, every message with its title, text and symbol, and the
// result fields again by their names ("netto").
Json fensterJson(std::string_view kennung, const Fenster& fenster, const std::vector<Meldung>& meldungen);

// One line's worth of JSON with a blank after every ':' and ',', valid whatever the texts
// hold (bytes that are no UTF-8 become U+FFFD). No line end.
void schreibeJson(std::ostream& aus, const Json& j);

}  // namespace quorvel
