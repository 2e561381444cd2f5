// Computing speed through the window models and the wage-tax engines.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "lohnsteuer/engine.h"
#include "ui/katalog.h"
#include "ui/lohnsteuer.h"
#include "ui/protokoll.h"

namespace quorvel {
namespace {

// One input as the user gives it: type into a field ('='), pick an entry (':'), select an option.
struct Eingabe {
    char art;
    std::string_view name, wert;
};

using Eingaben = std::vector<Eingabe>;

const Eingaben lohn2004{{'=', "Text1", "2500"},        {':', "Combo1", "Monat"}, {':', "Combo2", "eins"},
                        {':', "Combo3", "allgemeine"}, {':', "Combo4", "0.0"},   {':', "Combo5", "9%"}};
const Eingaben lohnAb2005{{'=', "Text1", "2500"},        {':', "Combo10", "Monat"}, {':', "Combo9", "eins"},
                          {':', "Combo8", "allgemeine"}, {':', "Combo7", "0.0"},    {':', "Combo6", "9%"},
                          {':', "Combo11", "nein"},      {':', "Combo12", "nein"}};

const Eingaben& eingabenFuer(std::string_view kennung) {
    static const Eingaben einkommen{{'=', "Text1", "100000"}, {'o', "Option5", ""}, {'o', "Option3", ""}};
    static const Eingaben rente{{'=', "Text1", "2000"}, {'=', "Text3", "5"}, {'o', "Option1", ""}};
    if (kennung == "einkommensteuer") return einkommen;
    if (kennung == "lohnsteuer2004") return lohn2004;
    if (kennung == "rente") return rente;
    return lohnAb2005;
}

void gib(Fenster& f, const Eingaben& eingaben) {
    for (const Eingabe& e : eingaben) {
        if (e.art == '=') {
            f.tippe(e.name, std::string(e.wert));
            f.fokusVerloren(e.name);
        } else if (e.art == ':') {
            f.waehleEintrag(e.name, e.wert);
        } else {
            f.waehleOption(e.name);
        }
    }
}

// The first result field must hold a number, else the benchmark measures a failing check.
bool gerechnet(const Fenster& f, const Protokoll& p) {
    const auto zeilen = f.ergebnisse();
    return p.meldungen.empty() && !zeilen.empty() && istZahl(f.felder().text(zeilen.front().feld));
}

// One press of "berechnen" (both passes in the wage-tax windows), inputs unchanged, and the
// result fields read as the window shows them.
void Berechnen(benchmark::State& state, std::string_view kennung) {
    Protokoll protokoll;
    auto fenster = findeFensterart(kennung)->oeffnen(protokoll);
    gib(*fenster, eingabenFuer(kennung));
    const std::string_view knopf = fenster->berechnenKnopf();
    fenster->klick(knopf);
    if (!gerechnet(*fenster, protokoll)) state.SkipWithError("die Eingaben rechnen nicht");
    std::vector<Griff> ergebnisse;
    for (const Fenster::Ergebniszeile& z : fenster->ergebnisse())
        ergebnisse.push_back(fenster->felder().griff(z.feld));
    for (auto _ : state) {
        fenster->klick(knopf);
        for (Griff g : ergebnisse) benchmark::DoNotOptimize(fenster->felder().text(g).data());
    }
}

BENCHMARK_CAPTURE(Berechnen, einkommensteuer, "einkommensteuer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Berechnen, lohnsteuer2004, "lohnsteuer2004")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Berechnen, lohnsteuer2005, "lohnsteuer2005")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Berechnen, lohnsteuer2006, "lohnsteuer2006")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Berechnen, rente, "rente")->Unit(benchmark::kMicrosecond);

// The same press with the computation trail recorded, as the trail window and --rechenweg do:
// what the observer costs when it is there (without it, Berechnen above).
void BerechnenMitRechenweg(benchmark::State& state, std::string_view kennung) {
    Protokoll protokoll;
    auto fenster = findeFensterart(kennung)->oeffnen(protokoll);
    fenster->rechenwegAn();
    gib(*fenster, eingabenFuer(kennung));
    const std::string_view knopf = fenster->berechnenKnopf();
    fenster->klick(knopf);
    if (!gerechnet(*fenster, protokoll) || !fenster->rechenweg()->vorhanden())
        state.SkipWithError("die Eingaben rechnen nicht");
    for (auto _ : state) fenster->klick(knopf);
    state.counters["Schritte"] = static_cast<double>(fenster->rechenweg()->schritte().size());
}

BENCHMARK_CAPTURE(BerechnenMitRechenweg, einkommensteuer, "einkommensteuer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BerechnenMitRechenweg, lohnsteuer2006, "lohnsteuer2006")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BerechnenMitRechenweg, rente, "rente")->Unit(benchmark::kMicrosecond);

// Opening a window model and closing it again, as the menu and "neue Berechnung" do.
void Oeffnen(benchmark::State& state, std::string_view kennung) {
    Protokoll protokoll;
    const Fensterart* art = findeFensterart(kennung);
    for (auto _ : state) benchmark::DoNotOptimize(art->oeffnen(protokoll));
}

BENCHMARK_CAPTURE(Oeffnen, einkommensteuer, "einkommensteuer")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Oeffnen, lohnsteuer2006, "lohnsteuer2006")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Oeffnen, rente, "rente")->Unit(benchmark::kMicrosecond);

// The 2006 wage-tax table: every monthly wage from 0 to 10,000 euros in steps of one euro in
// each of the six tax classes, each row typed and computed as the user would.
void Lohnsteuertabelle2006(benchmark::State& state) {
    constexpr std::string_view klassen[] = {"eins", "zwei", "drei", "vier", "fünf", "sechs"};
    Protokoll protokoll;
    Lohnsteuer2006 fenster(protokoll);
    gib(fenster, lohnAb2005);
    std::int64_t zeilen = 0;
    for (auto _ : state) {
        for (std::string_view klasse : klassen) {
            fenster.waehleEintrag("Combo9", klasse);
            for (int lohn = 0; lohn <= 10000; ++lohn) {
                fenster.tippe("Text1", zahlText(lohn));
                fenster.klick("Command2");
                ++zeilen;
            }
        }
    }
    if (!gerechnet(fenster, protokoll)) state.SkipWithError("die Tabelle rechnet nicht");
    state.counters["Zeilen/s"] = benchmark::Counter(static_cast<double>(zeilen), benchmark::Counter::kIsRate);
}
BENCHMARK(Lohnsteuertabelle2006)->Unit(benchmark::kMillisecond)->Iterations(1);

// The engines take the fields they read from a window that has just computed the worked example.
template <class Fensterklasse>
struct Vorlage {
    Protokoll protokoll;
    Fensterklasse fenster{protokoll};
    explicit Vorlage(const Eingaben& eingaben) {
        gib(fenster, eingaben);
        fenster.klick("Command2");
    }
};

void Steuerberechnung2004(benchmark::State& state) {
    Vorlage<Lohnsteuer2004> v(lohn2004);
    const lohnsteuer::Engine2004 e(v.fenster.felder());
    for (auto _ : state) {
        double kv = 14.9;
        benchmark::DoNotOptimize(e.Steuerberechnung(30000, 1, 0, 1, 0, 30000, 0, kv, 9));
    }
}
BENCHMARK(Steuerberechnung2004)->Unit(benchmark::kNanosecond);

void Steuerberechnung2005(benchmark::State& state) {
    Vorlage<Lohnsteuer2005> v(lohnAb2005);
    const lohnsteuer::Engine2005 e(v.fenster.felder());
    for (auto _ : state) {
        double kv = 14.9, fb = 0;
        benchmark::DoNotOptimize(e.Steuerberechnung(30000, 1, 0, 1, 0, 30000, 0, kv, 9, 12, 0, 0, fb));
    }
}
BENCHMARK(Steuerberechnung2005)->Unit(benchmark::kNanosecond);

void Steuerberechnung2006(benchmark::State& state) {
    Vorlage<Lohnsteuer2006> v(lohnAb2005);
    const lohnsteuer::Engine2006 e(v.fenster.felder());
    for (auto _ : state) {
        double kv = 14.9, jfreib = 0;
        benchmark::DoNotOptimize(e.Steuerberechnung(30000, 1, 0, 1, 0, 30000, 0, kv, 9, jfreib));
    }
}
BENCHMARK(Steuerberechnung2006)->Unit(benchmark::kNanosecond);

// Class V/VI tax of a yearly wage in the band where the rule does most of its work.
template <class Engine>
void Mst5_6(benchmark::State& state) {
    const Felder leer;
    const Engine e(leer);
    double x = 20000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.mst5_6(x));
        x = x >= 60000 ? 20000 : x + 37;
    }
}
BENCHMARK_TEMPLATE(Mst5_6, lohnsteuer::Engine2004)->Name("mst5_6/2004");
BENCHMARK_TEMPLATE(Mst5_6, lohnsteuer::Engine2005)->Name("mst5_6/2005");
BENCHMARK_TEMPLATE(Mst5_6, lohnsteuer::Engine2006)->Name("mst5_6/2006");

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
