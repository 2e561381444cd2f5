// A window reused from case to case (Fallrechner) shows exactly what a fresh window shows: on a
// large random sample over every window kind, every control, option, list, message and focus,
// and the failures of bad inputs.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auswertung/fall.h"
#include "numfmt/zahlen.h"

namespace quorvel {
namespace {

class Zufall {
public:
    explicit Zufall(std::uint64_t saat) : x_(saat) {}
    std::uint64_t operator()() {
        x_ ^= x_ << 13, x_ ^= x_ >> 7, x_ ^= x_ << 17;
        return x_;
    }
    std::size_t bis(std::size_t n) { return static_cast<std::size_t>((*this)() % n); }
    bool ab(int prozent) { return bis(100) < static_cast<std::size_t>(prozent); }

private:
    std::uint64_t x_;
};

// Texts a user may type: amounts of every size and form, numbers in the reading's other forms,
// texts that are no numbers, amounts too large to compute with.
std::string text(Zufall& z) {
    static const std::vector<std::string> besondere{"",
                                                    "abc",
                                                    "0",
                                                    "-0",
                                                    "12",
                                                    "2.500,00 €",
                                                    "1E+300",
                                                    "-1E+300",
                                                    "1E+15",
                                                    "1,5E-05",
                                                    "0,5",
                                                    " 42 ",
                                                    "€ 7",
                                                    "1.2.3",
                                                    "9,",
                                                    ",5",
                                                    "1e5",
                                                    "Text8",
                                                    "1",
                                                    "2",
                                                    "3",
                                                    "4",
                                                    "6",
                                                    "7",
                                                    "-3",
                                                    "99999999999999999999",
                                                    "8",
                                                    "9",
                                                    "1,79769313486232E+308",
                                                    "5,5"};
    if (z.ab(40)) return besondere[z.bis(besondere.size())];
    const double groesse[] = {1, 100, 10'000, 1e6, 1e9, 1e14, 1e20};
    double w = static_cast<double>(z.bis(1'000'000)) / 1'000'000 * groesse[z.bis(std::size(groesse))];
    if (z.ab(50)) w = static_cast<double>(static_cast<std::int64_t>(w * 100)) / 100;
    if (z.ab(10)) w = -w;
    return z.ab(20) ? waehrungsText(w, 2) : zahlText(w);
}

// A random input for one of the window's controls, mostly a pick or an option.
std::string eingabe(const Fenster& f, Zufall& z) {
    const auto& elemente = f.beschreibung().elemente;
    for (;;) {
        const Steuerelement& e = elemente[z.bis(elemente.size())];
        const std::string name(e.name);
        if (e.art == Art::ComboBox) {
            const auto& eintraege = f.felder().zustand(e.name).eintraege;
            if (!eintraege.empty() && z.ab(85)) return name + ":" + eintraege[z.bis(eintraege.size())];
            return name + "=" +
                   (z.ab(50) && !eintraege.empty() ? eintraege[z.bis(eintraege.size())] : text(z));
        }
        if (e.art == Art::Option) return name;
        if (e.art == Art::TextBox) return name + "=" + text(z);
        // Now and then an input that names no control or a control of another kind.
        if (z.ab(3)) return z.ab(50) ? name : "Unbekannt7=1";
    }
}

// Inputs that compute in most cases: every list picked, every text box given an amount, a few
// options; then some random inputs over them.
std::vector<std::string> eingaben(const Fenster& f, Zufall& z, std::size_t hoechstensZufaellige = 6) {
    std::vector<std::string> aus;
    for (const Steuerelement& e : f.beschreibung().elemente) {
        const auto& eintraege = f.felder().zustand(e.name).eintraege;
        if (e.art == Art::ComboBox && !eintraege.empty() && z.ab(95))
            aus.push_back(std::string(e.name) + ":" + eintraege[z.bis(eintraege.size())]);
        if (e.art == Art::Option && z.ab(30)) aus.emplace_back(e.name);
    }
    aus.push_back("Text1=" + zahlText(static_cast<double>(z.bis(2'000'000)) / 100));
    for (std::size_t n = z.bis(hoechstensZufaellige + 1); n > 0; --n) aus.push_back(eingabe(f, z));
    return aus;
}

// What a computed window shows, or how the case failed.
struct Stand {
    std::vector<Steuerzustand> felder;
    std::vector<Meldung> meldungen;
    std::vector<std::string> fokusse;
    int entladen = 0, verborgen = 0, neuGeladen = 0, gedruckt = 0;
    std::optional<std::string> fehler;
};

Stand stand(const Gerechnet& g) {
    Stand s;
    const Felder& f = g.fenster->felder();
    for (const std::string& name : f.namen()) s.felder.push_back(f.zustand(name));
    s.meldungen = g.protokoll.meldungen;
    s.fokusse = g.protokoll.fokusse;
    s.entladen = g.protokoll.entladen_;
    s.verborgen = g.protokoll.verborgen;
    s.neuGeladen = g.protokoll.neuGeladen;
    s.gedruckt = g.protokoll.gedruckt;
    return s;
}

template <class Rechnung>
Stand gerechnet(Rechnung&& rechnung) {
    try {
        return stand(rechnung());
    } catch (const Fehleingabe& e) {
        Stand s;
        s.fehler = e.what();
        return s;
    }
}

void vergleiche(const Stand& frisch, const Stand& wieder, const Felder& namen) {
    ASSERT_EQ(frisch.fehler, wieder.fehler);
    ASSERT_EQ(frisch.felder.size(), wieder.felder.size());
    for (std::size_t i = 0; i < frisch.felder.size(); ++i) {
        const Steuerzustand& a = frisch.felder[i];
        const Steuerzustand& b = wieder.felder[i];
        SCOPED_TRACE(namen.namen()[i]);
        ASSERT_EQ(a.text, b.text);
        ASSERT_EQ(a.an, b.an);
        ASSERT_EQ(a.gruppe, b.gruppe);
        ASSERT_EQ(a.eintraege, b.eintraege);
        ASSERT_EQ(a.lage.links, b.lage.links);
        ASSERT_EQ(a.lage.oben, b.lage.oben);
        ASSERT_EQ(a.lage.breite, b.lage.breite);
        ASSERT_EQ(a.lage.hoehe, b.lage.hoehe);
        ASSERT_EQ(a.sichtbar, b.sichtbar);
        ASSERT_EQ(a.wert, b.wert);
        ASSERT_EQ(a.max, b.max);
    }
    ASSERT_EQ(frisch.meldungen.size(), wieder.meldungen.size());
    for (std::size_t i = 0; i < frisch.meldungen.size(); ++i) {
        ASSERT_EQ(frisch.meldungen[i].text, wieder.meldungen[i].text);
        ASSERT_EQ(frisch.meldungen[i].symbol, wieder.meldungen[i].symbol);
        ASSERT_EQ(frisch.meldungen[i].titel, wieder.meldungen[i].titel);
    }
    ASSERT_EQ(frisch.fokusse, wieder.fokusse);
    ASSERT_EQ(frisch.entladen, wieder.entladen);
    ASSERT_EQ(frisch.verborgen, wieder.verborgen);
    ASSERT_EQ(frisch.neuGeladen, wieder.neuGeladen);
    ASSERT_EQ(frisch.gedruckt, wieder.gedruckt);
}

// Each window kind: one reused window with no inputs of its own and one whose case has inputs,
// against a fresh window per case, in random order.
TEST(Fallrechner, GleichtAufVielenZufallsfaellenDemFrischenFenster) {
    Zufall z(20061231);
    std::size_t faelle = 0, mitMeldung = 0, fehleingaben = 0, ergebnisse = 0;
    for (const Fensterart& art : fensterarten()) {
        SCOPED_TRACE(std::string(art.kennung));
        Protokoll p;
        const auto muster = art.oeffnen(p);
        const Fall leer{&art, {}};
        const Fall mitEingaben{&art, eingaben(*muster, z, 0)};
        Fallrechner ohne(leer), mit(mitEingaben);
        for (int i = 0; i < 9000; ++i) {
            const bool eigene = z.ab(50);
            const Fall& fall = eigene ? mitEingaben : leer;
            const std::vector<std::string> mehr = eingaben(*muster, z);
            std::unique_ptr<Gerechnet> neu;
            const Stand frisch = gerechnet([&]() -> const Gerechnet& {
                neu = rechne(fall, mehr);
                return *neu;
            });
            const Stand wieder =
                gerechnet([&]() -> const Gerechnet& { return (eigene ? mit : ohne).rechne(mehr); });
            vergleiche(frisch, wieder, muster->felder());
            if (HasFatalFailure()) {
                std::string liste;
                for (const std::string& e : mehr) liste += " " + e;
                FAIL() << "Fall " << i << ":" << liste;
            }
            ++faelle;
            fehleingaben += frisch.fehler.has_value();
            mitMeldung += !frisch.meldungen.empty();
            const auto zeilen = muster->ergebnisse();
            ergebnisse += !frisch.fehler && !zeilen.empty() &&
                          istZahl(frisch.felder[muster->felder().griff(zeilen.back().feld).index()].text);
        }
    }
    // The sample reaches every outcome: results, messages and bad inputs.
    EXPECT_GT(ergebnisse, faelle / 4);
    EXPECT_GT(mitMeldung, faelle / 20);
    EXPECT_GT(fehleingaben, faelle / 50);
}

}  // namespace
}  // namespace quorvel
