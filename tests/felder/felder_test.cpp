#include "felder/felder.h"

#include <gtest/gtest.h>

#include <array>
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
