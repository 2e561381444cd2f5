#pragma once
// The computation trail: the intermediate amounts of one computation of a window, in the order
// the computation makes them, each with the rule that produced it and its legal basis. The
// engines, the payroll runs and the income-tax and pension computations report to it through a
// pointer that is null in ordinary use, so that a computation nobody observes pays one
// well-predicted branch per step and computes nothing for it.

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct Rechenschritt {
    // Wage tax: 1 the year without, 2 the year with the other payments, 0 the pay period.
    // The other windows have one pass, 0.
    int durchgang = 0;
    std::string_view schluessel;  // stable key, "zve"
    double wert = 0;
    std::string text;       // the value as the window shows it
    std::string regel;      // how it came about, with its legal basis where that is certain
    std::string_view feld;  // the result field it stands in, if any
};

// Runs the reporting of a step out of the computation's way: the code that makes the texts of
// a step lives in a function of its own, so that the computation stays as small and as fast as
// it is without a trail. Called as `if (weg) abseits([&] { weg->schritt(...); });`.
template <class Melde>
[[gnu::cold, gnu::noinline]] void abseits(Melde&& melde) {
    melde();
}

// The German label of a key; the key itself for one without a label.
std::string_view bezeichnung(std::string_view schluessel);
// Every key with a label, in the order of the catalogue.
std::vector<std::string_view> schluessel();

class Rechenweg {
public:
    // A new computation: the steps and the verdict of the last one go.
    void beginne();
    void durchgang(int n) { durchgang_ = n; }
    int aktuellerDurchgang() const { return durchgang_; }
    // A step whose text is the value in the window's number form.
    void schritt(std::string_view schluessel, double wert, std::string regel, std::string_view feld = {});
    // A step with a text of its own (a tariff zone, a rule chosen).
    void schrittMitText(std::string_view schluessel, double wert, std::string text, std::string regel);
    // The computation left no figures standing: no trail, and why.
    void verwirf(std::string grund);

    bool vorhanden() const { return grund_.empty(); }
    // Counts the computations begun and discarded: a view sees from it that the trail changed.
    unsigned stand() const { return stand_; }
    const std::string& grund() const { return grund_; }
    const std::vector<Rechenschritt>& schritte() const { return schritte_; }
    // The window sets the texts of the period amounts to what its fields show in the end.
    std::vector<Rechenschritt>& schritte() { return schritte_; }

private:
    int durchgang_ = 0;
    unsigned stand_ = 0;
    std::vector<Rechenschritt> schritte_;
    std::string grund_ = std::string(nochNicht);

public:
    static constexpr std::string_view nochNicht =
        "Noch nicht berechnet: der Rechenweg entsteht mit \"berechnen\".";
};

}  // namespace quorvel
