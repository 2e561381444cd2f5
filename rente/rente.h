#pragma once
// The pension estimate after the approximation method of the Federal Ministry of Finance.
// It works on the fields of the pension window: inputs, the two hidden labels that carry the
// share of the ceiling and the yearly rate, and the seventeen result fields. Every amount is
// written as a whole-euro currency text and read back from there by the following steps.

#include "felder/felder.h"
#include "felder/rechenweg.h"
#include "numfmt/zahlen.h"

namespace quorvel {

// The two regions differ only by their earnings ceilings.
struct Rentengebiet {
    double monatsgrenze;  // highest monthly earnings the estimate uses
    double jahresgrenze;  // divisor of the share of the ceiling
};

inline constexpr Rentengebiet alteLaender{5150, 61800};
inline constexpr Rentengebiet neueLaender{4350, 52200};

// The fields of the pension window the estimate reads and writes, looked up once for a window.
struct Rentenfelder {
    explicit Rentenfelder(const Felder& felder);
    struct Zeile {
        Griff brutto, eigen, netto;
    };
    Griff text1, text3, label1, label2;
    Zeile zeilen[4];  // retirement at 65, 64, 63, 62
    Griff text13, text17, text18, text28, text29;
};

// The estimate follows no statute of its own but the approximation the window's note names;
// the trail says so rather than quote a paragraph.
inline constexpr std::string_view rentenverfahren = "Näherungsverfahren des Bundesministeriums für Finanzen";

// One run over the window's fields. Bad inputs are reported through `port` and corrected to 0;
// the run always goes on and overwrites every result. With a trail, each amount is reported.
void schaetzeRente(Felder& felder, Meldungsport& port, const Rentengebiet& gebiet);
void schaetzeRente(Felder& felder, const Rentenfelder& rf, Meldungsport& port, const Rentengebiet& gebiet,
                   Rechenweg* weg = nullptr);

inline void renteAlteLaender(Felder& felder, Meldungsport& port) { schaetzeRente(felder, port, alteLaender); }
inline void renteNeueLaender(Felder& felder, Meldungsport& port) { schaetzeRente(felder, port, neueLaender); }

}  // namespace quorvel
