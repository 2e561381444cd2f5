#pragma once
// The fields of a wage-tax window that the engines read themselves, all holding "0" to begin with,
// and one engine of each year over them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "felder/felder.h"
#include "lohnsteuer/engine.h"
#include "numfmt/zahlen.h"

namespace quorvel::lohnsteuer {

inline Felder fensterfelder() {
    Felder f;
    for (const char* name : {"Text9", "Text10", "Text11", "Text12", "Text26", "Text27", "Text28"})
        f.anlegen(name, {.text = "0"});
    return f;
}

class Fenster : public ::testing::Test {
protected:
    Felder felder = fensterfelder();
    Engine2004 e2004{felder};
    Engine2005 e2005{felder};
    Engine2006 e2006{felder};

    void setze(std::string_view name, std::string text) { felder.setze(name, std::move(text)); }
};

template <class Fall>
class MitFenster : public Fenster, public ::testing::WithParamInterface<Fall> {};

// Runs a call that must fail on a field holding no number, and returns the field it names.
template <class Aufruf>
std::string scheitertAn(Aufruf&& aufruf) {
    try {
        aufruf();
    } catch (const KeineZahl& e) {
        return e.feld();
    }
    return "(kein Fehler)";
}

// A failing case shows its name rather than its bytes.
template <class Fall>
requires requires(const Fall& f) { std::string_view(f.name); }
void PrintTo(const Fall& fall, std::ostream* os) { *os << fall.name; }

// Test names from the cases' own names.
inline constexpr auto nachName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace quorvel::lohnsteuer
