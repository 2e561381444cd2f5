// Tables and batches: wall time of a whole run on every core and on one, with the figures of
// the windows computed per second and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <thread>
#include <vector>

#include "auswertung/pruefung.h"
#include "auswertung/stapel.h"
#include "auswertung/tabelle.h"

namespace quorvel {
namespace {

const std::vector<std::string> monat2006{"Combo10:Monat", "Combo8:allgemeine", "Combo7:0.0",
                                         "Combo6:9%",     "Combo11:nein",      "Combo12:nein"};

double spitzeMiB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024;
}

// Threads of a run: the argument, 0 for one per core.
Laufart lauf(const benchmark::State& state) { return {.faeden = static_cast<unsigned>(state.range(0))}; }

void zaehler(benchmark::State& state, std::size_t rechnungen) {
    state.counters["Rechnungen/s"] =
        benchmark::Counter(static_cast<double>(rechnungen) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["Faeden"] = state.range(0) ? state.range(0) : std::thread::hardware_concurrency();
    state.counters["Spitze_MiB"] = spitzeMiB();
}

// The monthly 2006 table of the GUI's default: 0 to 10.000 € in 1 € steps, classes I to VI.
void Monatstabelle2006(benchmark::State& state) {
    const Fall fall{findeFensterart("lohnsteuer2006"), monat2006};
    const Spanne spanne = standardSpanne(fall);
    std::size_t zeilen = 0;
    for (auto _ : state) {
        const auto t = lohnsteuertabelle(fall, spanne, lauf(state));
        zeilen = t->zeilen.size();
        benchmark::DoNotOptimize(t->zeilen.back().back());
    }
    zaehler(state, 6 * zeilen);
}
BENCHMARK(Monatstabelle2006)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void Einkommensteuertabelle(benchmark::State& state) {
    const Fall fall{findeFensterart("einkommensteuer"), {"Option3"}};
    const Spanne spanne = standardSpanne(fall);
    std::size_t zeilen = 0;
    for (auto _ : state) {
        const auto t = einkommensteuertabelle(fall, spanne, lauf(state));
        zeilen = t->zeilen.size();
        benchmark::DoNotOptimize(t->zeilen.back().back());
    }
    zaehler(state, 2 * zeilen);
}
BENCHMARK(Einkommensteuertabelle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100.000 payslips of the 2006 window, monthly, the classes in turn, each wage different.
std::string stapel(std::size_t n) {
    static const std::vector<std::string> klassen{"eins", "zwei", "drei", "vier", "fünf", "sechs"};
    std::string csv = "fenster;Combo10;Combo9;Combo8;Combo7;Combo6;Combo11;Combo12;Text1;Option8\r\n";
    for (std::size_t i = 0; i < n; ++i)
        csv += "lohnsteuer2006;Monat;" + klassen[i % 6] + ";allgemeine;0.0;9%;nein;nein;" +
               std::to_string(400 + (i * 37) % 9000) + "," + std::to_string(i % 100) + ";" +
               (i % 3 ? "" : "x") + "\r\n";
    return csv;
}

void Stapel100000(benchmark::State& state, Stapelformat format) {
    static const std::string csv = stapel(100'000);
    std::size_t ausgabe = 0;
    for (auto _ : state) {
        const auto e = rechneStapel(csv, format, lauf(state));
        ausgabe = e->ausgabe.size();
        benchmark::DoNotOptimize(e->ausgabe.data());
    }
    zaehler(state, 100'000);
    state.counters["Ausgabe_MiB"] = static_cast<double>(ausgabe) / (1 << 20);
}
BENCHMARK_CAPTURE(Stapel100000, csv, Stapelformat::Csv)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(Stapel100000, json, Stapelformat::Json)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Checking a payslip that nothing explains: the whole search, every single change, pair and
// triple of the 2006 window (about 14.000 cases), without the time limit.
void PruefungOhneErklaerung(benchmark::State& state) {
    Fall fall{findeFensterart("lohnsteuer2006"), monat2006};
    fall.eingaben.insert(fall.eingaben.end(), {"Combo9:eins", "Text1=3200"});
    const std::vector<Sollwert> soll = leseAbrechnung("Text14=1;Text22=1");
    Pruefauftrag auftrag;
    auftrag.frist = std::chrono::hours(1);
    std::size_t faelle = 0;
    for (auto _ : state) {
        std::size_t gesamt = 0;
        Laufart l = lauf(state);
        l.melde = [&gesamt](std::size_t, std::size_t g) { gesamt = g; };
        const auto p = pruefeLohnabrechnung(fall, soll, l, auftrag);
        benchmark::DoNotOptimize(p->hinweis.data());
        faelle = gesamt;
    }
    zaehler(state, faelle);
    state.counters["Faelle"] = static_cast<double>(faelle);
}
BENCHMARK(PruefungOhneErklaerung)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 100.000 payslips with the header by name, as a spreadsheet exports it, the classes as
// numbers and the usual entries from --vorgaben: what resolving the names costs on top.
std::string stapelNachNamen(std::size_t n) {
    std::string csv = "Fenster;Steuerklasse;Kirchensteuersatz;Lohn;Ost\r\n";
    for (std::size_t i = 0; i < n; ++i)
        csv += "lohnsteuer2006;" + std::to_string(i % 6 + 1) + ";9;" + std::to_string(400 + (i * 37) % 9000) +
               "," + std::to_string(i % 100) + ";" + (i % 3 ? "" : "ja") + "\r\n";
    return csv;
}

void Stapel100000NachNamen(benchmark::State& state) {
    static const std::string csv = stapelNachNamen(100'000);
    for (auto _ : state) {
        const auto e = rechneStapel(csv, Stapelformat::Csv, lauf(state), {.vorgaben = true, .namen = true});
        benchmark::DoNotOptimize(e->ausgabe.data());
    }
    zaehler(state, 100'000);
}
BENCHMARK(Stapel100000NachNamen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
