#include "felder/felder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "numfmt/zahlen.h"

namespace quorvel {
namespace {

Felder beispiel() {
    Felder f;
    f.anlegen("Text1", {.text = "14,9"});
    f.anlegen("Option1", {.an = true, .gruppe = "Frame1"});
    f.anlegen("Option2", {.gruppe = "Frame1"});
    f.anlegen("Option3", {.an = true, .gruppe = "Frame2"});
    return f;
}

TEST(Felder, LiestZahlenUndNenntDasFeldImFehler) {
    Felder f = beispiel();
    EXPECT_DOUBLE_EQ(f.zahl("Text1"), 14.9);
    f.setze("Text1", "Text8");
    try {
        f.zahl("Text1");
        FAIL();
    } catch (const KeineZahl& e) {
        EXPECT_EQ(e.feld(), "Text1");
        EXPECT_EQ(e.text(), "Text8");
    }
    EXPECT_THROW(f.text("Text99"), std::out_of_range);
    EXPECT_THROW(f.anlegen("Text1", {}), std::logic_error);
}

TEST(Felder, OptionenSchliessenSichInIhrerGruppeAus) {
    Felder f = beispiel();
    std::vector<std::pair<std::string, Aspekt>> meldungen;
    f.beobachte([&](const std::string& n, Aspekt a) { meldungen.emplace_back(n, a); });
    f.waehle("Option2");
    EXPECT_FALSE(f.option("Option1"));
    EXPECT_TRUE(f.option("Option2"));
    EXPECT_TRUE(f.option("Option3"));  // other group untouched
    EXPECT_EQ(meldungen.size(), 2u);
    f.waehle("Option2");  // already selected: nothing changes
    EXPECT_EQ(meldungen.size(), 2u);
}

TEST(Felder, BeobachterSiehtJedeAenderung) {
    Felder f = beispiel();
    std::vector<std::string> namen;
    f.beobachte([&](const std::string& n, Aspekt) { namen.push_back(n); });
    f.setze("Text1", "1");
    f.setze("Text1", "1");
    f.setzeLage("Text1", {1, 2, 3, 4});
    f.setzeSichtbar("Text1", false);
    f.setzeLeiste("Text1", 5, 10);
    EXPECT_EQ(namen.size(), 4u);
    EXPECT_EQ(f.zustand("Text1").lage.hoehe, 4);
    EXPECT_FALSE(f.zustand("Text1").sichtbar);
    EXPECT_EQ(f.zustand("Text1").max, 10);
}

// Any one part of the geometry or of a scroll bar changed alone is a change: the view
// re-lays the control only when it is told.
TEST(Felder, JedeAngabeAlleinIstEineAenderung) {
    const Lage start{10, 20, 30, 40};
    for (const Lage& neu :
         {Lage{11, 20, 30, 40}, Lage{10, 21, 30, 40}, Lage{10, 20, 31, 40}, Lage{10, 20, 30, 41}}) {
        Felder f = beispiel();
        f.setzeLage("Text1", start);
        std::vector<Aspekt> gemeldet;
        f.beobachte([&](const std::string&, Aspekt a) { gemeldet.push_back(a); });
        f.setzeLage("Text1", neu);
        EXPECT_EQ(gemeldet, std::vector{Aspekt::Lage});
        const Lage& ist = f.zustand("Text1").lage;
        EXPECT_EQ((std::array{ist.links, ist.oben, ist.breite, ist.hoehe}),
                  (std::array{neu.links, neu.oben, neu.breite, neu.hoehe}));
    }
    for (auto [wert, max] : {std::pair{6, 10}, std::pair{5, 11}}) {
        Felder f = beispiel();
        f.setzeLeiste("Text1", 5, 10);
        std::vector<Aspekt> gemeldet;
        f.beobachte([&](const std::string&, Aspekt a) { gemeldet.push_back(a); });
        f.setzeLeiste("Text1", wert, max);
        EXPECT_EQ(gemeldet, std::vector{Aspekt::Leiste});
        EXPECT_EQ(f.zustand("Text1").wert, wert);
        EXPECT_EQ(f.zustand("Text1").max, max);
    }
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// A handle and the name reach the same control: what one writes, the other reads, and the
// observer hears the name either way.
TEST(Griffe, ErreichenDasselbeSteuerelementWieDerName) {
    Felder f = beispiel();
    const Griff text1 = f.griff("Text1");
    const Griff option2 = f.griff("Option2");
    EXPECT_EQ(text1.index(), 0u);
    EXPECT_EQ(option2.index(), 2u);
    EXPECT_EQ(f.name(option2), "Option2");
    EXPECT_EQ(f.anzahl(), 4u);
    std::vector<std::pair<std::string, Aspekt>> gemeldet;
    f.beobachte([&](const std::string& n, Aspekt a) { gemeldet.emplace_back(n, a); });

    f.setze(text1, "1.234,5");
    EXPECT_EQ(f.text("Text1"), "1.234,5");
    EXPECT_DOUBLE_EQ(f.zahl("Text1"), 1234.5);
    f.setze("Text1", "7");
    EXPECT_EQ(f.text(text1), "7");
    f.waehle(option2);
    EXPECT_TRUE(f.option("Option2"));
    EXPECT_FALSE(f.option(f.griff("Option1")));
    f.setzeLage(text1, {1, 2, 3, 4});
    f.setzeSichtbar(text1, false);
    f.setzeLeiste(text1, 5, 6);
    EXPECT_EQ(&f.zustand(text1), &f.zustand("Text1"));
    EXPECT_EQ(f.zustand("Text1").lage.breite, 3);
    EXPECT_EQ(gemeldet, (std::vector<std::pair<std::string, Aspekt>>{{"Text1", Aspekt::Text},
                                                                     {"Text1", Aspekt::Text},
                                                                     {"Option1", Aspekt::Option},
                                                                     {"Option2", Aspekt::Option},
                                                                     {"Text1", Aspekt::Lage},
                                                                     {"Text1", Aspekt::Sichtbar},
                                                                     {"Text1", Aspekt::Leiste}}));
}

TEST(Griffe, UnbekannteNamenUndFremdeGriffe) {
    Felder f = beispiel();
    EXPECT_FALSE(f.finde("Text2").gueltig());
    EXPECT_FALSE(Felder().finde("Text1").gueltig());
    EXPECT_TRUE(f.finde("Option3").gueltig());
    try {
        f.griff("Text2");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "unbekanntes Steuerelement: Text2");
    }
    // A handle of another, larger store, or none at all, is caught, not followed.
    for (Griff fremd : {Griff(4), Griff()}) {
        EXPECT_THROW(f.text(fremd), std::out_of_range);
        EXPECT_THROW(f.setze(fremd, "1"), std::out_of_range);
        EXPECT_THROW(f.zahl(fremd), std::out_of_range);
    }
    EXPECT_EQ(f.anlegen("Text2", {}).index(), 4u);
    EXPECT_EQ(f.text(Griff(4)), "");
}

// The store reads a text as a number once and keeps the value until the text changes, by name
// or by handle; a text that is no number fails every time, naming its control.
TEST(Griffe, DieZahlFolgtJederAenderungDesTextes) {
    Felder f = beispiel();
    const Griff g = f.griff("Text1");
    EXPECT_TRUE(f.istZahl(g));
    EXPECT_DOUBLE_EQ(f.zahl(g), 14.9);
    struct Schritt {
        bool perName;
        std::string text;
        bool zahl;
        double wert;
    };
    for (const Schritt& s :
         {Schritt{true, "2", true, 2}, Schritt{false, "3,5 €", true, 3.5}, Schritt{false, "-0", true, -0.0},
          Schritt{true, "x", false, 0}, Schritt{false, "", false, 0}, Schritt{true, "1E+3", true, 1000},
          Schritt{false, "1.E+3", true, 1000}, Schritt{false, "7", true, 7}, Schritt{false, "0", true, 0},
          Schritt{false, "-", false, 0}, Schritt{false, "9", true, 9}, Schritt{false, "e", false, 0}}) {
        if (s.perName) {
            f.setze("Text1", s.text);
        } else {
            f.setze(g, s.text);
        }
        EXPECT_EQ(f.istZahl(g), s.zahl) << s.text;
        for (int mal = 0; mal < 2; ++mal) {
            if (s.zahl) {
                EXPECT_EQ(f.zahl(g), s.wert) << s.text;
                EXPECT_EQ(std::signbit(f.zahl("Text1")), std::signbit(s.wert)) << s.text;
            } else {
                try {
                    f.zahl(g);
                    ADD_FAILURE() << s.text;
                } catch (const KeineZahl& e) {
                    EXPECT_EQ(e.feld(), "Text1");
                    EXPECT_EQ(e.text(), s.text);
                }
            }
        }
    }
}

// A text written from a part of the control's own text.
TEST(Griffe, TextAusDemEigenenText) {
    Felder f = beispiel();
    const Griff g = f.griff("Text1");
    f.setze(g, "1.234.567,89 €");
    f.setze(g, std::string_view(f.text(g)).substr(2, 7));
    EXPECT_EQ(f.text(g), "234.567");
    EXPECT_DOUBLE_EQ(f.zahl(g), 234567);
    f.setze(g, std::string_view(f.text(g)));  // the same text: no change
    EXPECT_EQ(f.text(g), "234.567");
}

// A text of the same length that differs in any one place is a change, told to the observer;
// the same text again is none. Lengths across the sizes texts are compared in.
TEST(Griffe, GleichLangeTexteUnterscheidenSichAnJederStelle) {
    Felder f = beispiel();
    const Griff g = f.griff("Text1");
    int meldungen = 0;
    f.beobachte([&](const std::string&, Aspekt) { ++meldungen; });
    for (std::size_t laenge = 1; laenge <= 20; ++laenge) {
        std::string text(laenge, '7');
        f.setze(g, text);
        for (std::size_t i = 0; i < laenge; ++i) {
            std::string anders = text;
            anders[i] = '8';
            const int vorher = meldungen;
            f.setze(g, std::string_view(anders));
            EXPECT_EQ(meldungen, vorher + 1) << laenge << " " << i;
            EXPECT_EQ(f.text(g), anders);
            f.setze(g, Zahltext{anders});
            EXPECT_EQ(meldungen, vorher + 1) << laenge << " " << i;
            f.setze(g, std::string_view(text));
            EXPECT_EQ(f.text(g), text);
            EXPECT_EQ(meldungen, vorher + 2) << laenge << " " << i;
        }
    }
}

// Options deselected by a choice are told in the order of their names, whatever the order
// they were made in; other groups and buttons without a group stay as they are.
TEST(Griffe, AbgewaehlteOptionenInDerFolgeIhrerNamen) {
    Felder f;
    f.anlegen("OptionC", {.an = true, .gruppe = "G"});
    f.anlegen("Ohne", {.an = true});
    f.anlegen("OptionA", {.an = true, .gruppe = "G"});
    f.anlegen("Andere", {.an = true, .gruppe = "H"});
    f.anlegen("OptionB", {.gruppe = "G"});
    std::vector<std::pair<std::string, Aspekt>> gemeldet;
    f.beobachte([&](const std::string& n, Aspekt a) { gemeldet.emplace_back(n, a); });
    f.waehle("OptionB");
    EXPECT_EQ(gemeldet,
              (std::vector<std::pair<std::string, Aspekt>>{
                  {"OptionA", Aspekt::Option}, {"OptionC", Aspekt::Option}, {"OptionB", Aspekt::Option}}));
    EXPECT_TRUE(f.option("Ohne"));
    EXPECT_TRUE(f.option("Andere"));
    f.waehle("Ohne");  // no group: only itself, already selected
    EXPECT_EQ(gemeldet.size(), 3u);
}

// A copy, as each window makes of the start state of its kind, is a store of its own: what
// either makes or changes afterwards, controls and option groups included, stays with it.
TEST(Griffe, EineKopieIstEinEigenerSpeicher) {
    const Felder vorlage = beispiel();
    Felder a = vorlage;
    Felder b = vorlage;
    b.anlegen("Option4", {.gruppe = "Frame1"});
    a.anlegen("Text2", {.text = "5"});
    b.setze("Text1", "2");
    b.waehle("Option4");
    EXPECT_EQ(vorlage.namen(), (std::vector<std::string>{"Text1", "Option1", "Option2", "Option3"}));
    EXPECT_EQ(a.namen().back(), "Text2");
    EXPECT_EQ(b.namen().back(), "Option4");
    EXPECT_FALSE(a.hat("Option4"));
    EXPECT_FALSE(b.hat("Text2"));
    EXPECT_EQ(a.griff("Text2"), b.griff("Option4"));  // the same place, each its own control
    EXPECT_EQ(a.text("Text1"), "14,9");
    EXPECT_EQ(b.zahl("Text1"), 2);
    EXPECT_TRUE(a.option("Option1"));
    EXPECT_FALSE(b.option("Option1"));
    a.waehle("Option2");  // Option4 is no member of a's group
    EXPECT_TRUE(b.option("Option4"));
    EXPECT_FALSE(b.option("Option2"));
    EXPECT_TRUE(vorlage.option("Option1"));
    EXPECT_FALSE(vorlage.option("Option2"));
}

// Far more controls than any window has: every name still finds its own control, in the
// order they were made, also after the store has grown and been copied.
TEST(Griffe, VieleSteuerelemente) {
    Felder f;
    for (int i = 0; i < 1000; ++i) f.anlegen("Feld" + std::to_string(i), {.text = std::to_string(i)});
    f.reserviere(5000);
    const Felder kopie = f;
    for (const Felder* g : std::array<const Felder*, 2>{&f, &kopie}) {
        ASSERT_EQ(g->namen().size(), 1000u);
        for (int i = 0; i < 1000; ++i) {
            const std::string name = "Feld" + std::to_string(i);
            EXPECT_EQ(g->griff(name).index(), static_cast<std::uint32_t>(i));
            EXPECT_EQ(g->namen()[static_cast<std::size_t>(i)], name);
            EXPECT_EQ(g->zahl(name), i);
        }
        EXPECT_FALSE(g->hat("Feld1000"));
        EXPECT_FALSE(g->hat("Feld"));
    }
}

// A copy changed in every aspect and reset equals its start again, in every aspect, with the
// number read from the start's text; the observer hears each aspect put back, and nothing of a
// control that had not changed. Reset twice, or after changes undone by hand, it tells nothing.
TEST(Zuruecksetzen, StelltJedeAngabeWiederHer) {
    Felder start = beispiel();
    start.anlegen("Combo1", {.text = "Auswahl", .eintraege = {"eins", "zwei"}});
    start.anlegen("VScroll1", {.lage = {1, 2, 3, 4}, .wert = 5, .max = 9});
    Felder f = start;
    for (int runde = 0; runde < 2; ++runde) {
        f.setze("Text1", "abc");
        EXPECT_FALSE(f.istZahl(f.griff("Text1")));
        f.waehle("Option2");
        f.setzeEintraege("Combo1", {"drei"});
        f.fuegeEintragHinzu("Combo1", "vier");
        f.setze("Combo1", "vier");
        f.setzeLage("VScroll1", {7, 7, 7, 7});
        f.setzeSichtbar("VScroll1", false);
        f.setzeLeiste("VScroll1", 1, 2);
        std::vector<std::pair<std::string, Aspekt>> gehoert;
        f.beobachte([&](const std::string& name, Aspekt a) { gehoert.emplace_back(name, a); });
        f.zuruecksetzen(start);
        f.beobachte(nullptr);
        const std::vector<std::pair<std::string, Aspekt>> erwartet{
            {"Text1", Aspekt::Text},        {"Option2", Aspekt::Option},   {"Option1", Aspekt::Option},
            {"Combo1", Aspekt::Text},       {"Combo1", Aspekt::Eintraege}, {"VScroll1", Aspekt::Lage},
            {"VScroll1", Aspekt::Sichtbar}, {"VScroll1", Aspekt::Leiste}};
        std::vector<std::pair<std::string, Aspekt>> sortiert = gehoert, erwartetSortiert = erwartet;
        std::sort(sortiert.begin(), sortiert.end());
        std::sort(erwartetSortiert.begin(), erwartetSortiert.end());
        EXPECT_EQ(sortiert, erwartetSortiert) << runde;
        for (const std::string& name : start.namen()) {
            const Steuerzustand &a = start.zustand(name), &b = f.zustand(name);
            EXPECT_EQ(a.text, b.text) << name;
            EXPECT_EQ(a.an, b.an) << name;
            EXPECT_EQ(a.eintraege, b.eintraege) << name;
            EXPECT_EQ(a.lage.links, b.lage.links) << name;
            EXPECT_EQ(a.lage.hoehe, b.lage.hoehe) << name;
            EXPECT_EQ(a.sichtbar, b.sichtbar) << name;
            EXPECT_EQ(a.wert, b.wert) << name;
            EXPECT_EQ(a.max, b.max) << name;
        }
        EXPECT_DOUBLE_EQ(f.zahl(f.griff("Text1")), 14.9);
    }
    f.setze("Text1", "1");
    f.setze("Text1", "14,9");
    int gemeldet = 0;
    f.beobachte([&](const std::string&, Aspekt) { ++gemeldet; });
    f.zuruecksetzen(start);
    f.zuruecksetzen(start);
    EXPECT_EQ(gemeldet, 0);
}

TEST(Zuruecksetzen, NurAufDenStandDerKopie) {
    const Felder start = beispiel();
    Felder f = start;
    EXPECT_THROW(f.zuruecksetzen(beispiel()), std::logic_error);
    f.anlegen("Text2", {});
    EXPECT_THROW(f.zuruecksetzen(start), std::logic_error);
}

// A number written in the form of its text is the same control state as the text written at
// once: the same text when read, the same reading, the same changes told to an observer, after
// any mix of writes, copies and resets. The numbers come again and again, in other forms too,
// with neighbours that give the same text, and with values that no form can read quickly.
TEST(Zahlwerte, WieDerGleichGeschriebeneText) {
    Felder start;
    for (const char* name : {"Text1", "Text2", "Text3"}) start.anlegen(name, {.text = "0"});
    Felder sofort = start, spaet = start;
    const Griff griffe[] = {start.griff("Text1"), start.griff("Text2"), start.griff("Text3")};
    const double werte[] = {243.75, std::nextafter(243.75, 0.0), 0, -0.0, -1503.785, 2.5e-6, 1e-9, 1e20,
                            0.125, 9.999999999999995e14, 1234.565, 7e15, -0.004};
    constexpr Textform formen[] = {Textform::zahl, Textform::waehrung0, Textform::waehrung2,
                                   Textform::muster2};
    std::vector<std::string> gehoertSofort, gehoertSpaet;
    std::size_t gemeldet = 0;
    const auto hoere = [](std::vector<std::string>& v) {
        return [&v](const std::string& n, Aspekt) { v.push_back(n); };
    };
    std::uint64_t x = 88172645463325252ull;
    const auto zufall = [&](std::uint64_t n) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return x % n;
    };
    for (int schritt = 0; schritt < 20000; ++schritt) {
        const Griff g = griffe[zufall(3)];
        switch (zufall(12)) {
            case 0: {  // plain text, sometimes the one the number gave
                const std::string t = zufall(2) ? std::string(sofort.text(g)) : "x";
                sofort.setze(g, t);
                spaet.setze(g, t);
                break;
            }
            case 1:
                if (zufall(2)) {
                    sofort.zuruecksetzen(start);
                    spaet.zuruecksetzen(start);
                } else {
                    // The later store's start holds texts still to be formed. A copy takes the
                    // observer along: each store hears its own again.
                    start = spaet;
                    sofort = spaet;
                    Felder kopie = spaet;
                    spaet = kopie;
                    start.beobachte(nullptr);
                    sofort.beobachte(hoere(gehoertSofort));
                    spaet.beobachte(hoere(gehoertSpaet));
                    sofort.zuruecksetzen(start);
                    spaet.zuruecksetzen(start);
                }
                break;
            case 2:
                if (zufall(4) == 0) {
                    sofort.beobachte(hoere(gehoertSofort));
                    spaet.beobachte(hoere(gehoertSpaet));
                } else {
                    sofort.beobachte(nullptr);
                    spaet.beobachte(nullptr);
                }
                break;
            default: {
                const Zahlwert z{formen[zufall(4)], werte[zufall(std::size(werte))]};
                Zahlpuffer p;
                sofort.setze(g, text(z, p));
                spaet.setze(g, z);
            }
        }
        for (const Griff h : griffe) {
            ASSERT_EQ(sofort.istZahl(h), spaet.istZahl(h)) << schritt;
            if (sofort.istZahl(h)) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(sofort.zahl(h)), std::bit_cast<std::uint64_t>(spaet.zahl(h)))
                    << schritt << " " << sofort.text(h);
            }
            // Reading the text is no change: looked at only now and then, the later store forms
            // its texts at other moments.
            if (zufall(3) == 0) {
                ASSERT_EQ(sofort.text(h), spaet.text(h)) << schritt;
            }
        }
        // A reset tells its controls in the order they were first changed, which differs.
        std::sort(gehoertSofort.begin(), gehoertSofort.end());
        std::sort(gehoertSpaet.begin(), gehoertSpaet.end());
        ASSERT_EQ(gehoertSofort, gehoertSpaet) << schritt;
        gemeldet += gehoertSofort.size();
        gehoertSofort.clear();
        gehoertSpaet.clear();
    }
    for (const Griff h : griffe) EXPECT_EQ(sofort.text(h), spaet.text(h));
    EXPECT_GT(gemeldet, 1000u);
}

// A value whose text cannot be shown fails where it is written, as its text would.
TEST(Zahlwerte, UnendlichScheitertBeimSchreiben) {
    Felder f = beispiel();
    const Griff g = f.griff("Text1");
    EXPECT_THROW(f.setze(g, Zahlwert{Textform::waehrung2, HUGE_VAL}), ZuGross);
    EXPECT_THROW(f.setze(g, Zahlwert{Textform::zahl, std::nan("")}), ZuGross);
    EXPECT_EQ(f.text(g), "14,9");
}

}  // namespace
}  // namespace quorvel
