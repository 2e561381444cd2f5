// Gross from net: wall time of one search for ordinary cases, of one that stops at the cap on
// window computations, and of one refused at once for amounts beyond whole cents.
#include "auswertung/netto.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

Fall fall2006(const char* zeitraum, std::vector<std::string> mehr) {
    Fall f{findeFensterart("lohnsteuer2006"),
           {std::string("Combo10:") + zeitraum, "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0", "Combo6:9%",
            "Combo11:nein", "Combo12:nein"}};
    for (std::string& e : mehr) f.eingaben.push_back(std::move(e));
    return f;
}

void suche(benchmark::State& state, const Fall& fall, const char* netto) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(bruttoAusNetto(fall, netto));
        } catch (const Suchgrenze&) {
        } catch (const Fehleingabe&) {
        }
    }
}

void Monat2000(benchmark::State& state) { suche(state, fall2006("Monat", {}), "2000"); }
BENCHMARK(Monat2000)->Unit(benchmark::kMillisecond);

void JahrMitSonstigenBezuegen(benchmark::State& state) {
    suche(state, fall2006("Jahr", {"Text13=5000"}), "30000");
}
BENCHMARK(JahrMitSonstigenBezuegen)->Unit(benchmark::kMillisecond);

// Health insurance at 104 %: the net hardly rises, the search stops after hoechstensRechnungen.
void BisZurGrenze(benchmark::State& state) { suche(state, fall2006("Jahr", {"Text7=104"}), "4450"); }
BENCHMARK(BisZurGrenze)->Unit(benchmark::kMillisecond);

void RiesigerBetragAbgelehnt(benchmark::State& state) {
    suche(state, fall2006("Monat", {"Text13=-1E+20"}), "2000");
}
BENCHMARK(RiesigerBetragAbgelehnt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
