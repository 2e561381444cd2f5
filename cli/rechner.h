#pragma once
// quorvel-rechner: opens one window model without a display, applies the inputs as a user
// would, presses "berechnen" once and prints the result.

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "ui/fenster.h"

namespace quorvel {

// Services that need the toolkit or the printer; main() supplies them. Each returns an
// empty string on success, else a one-line error naming the culprit.
struct Rechnerdienste {
    std::function<std::string(Fenster&, const std::string& pfad)> bild;
    std::function<std::string(std::string_view kennung, Fenster&, const std::string& pfad)> drucken;
};

// Exit codes: 0 computed (messages don't change it), 2 bad arguments.
int rechner(std::span<const std::string_view> argumente, std::ostream& aus, std::ostream& fehler,
            const Rechnerdienste& dienste = {});

std::string jsonText(std::string_view text);  // a JSON string literal, quotes included

}  // namespace quorvel
