#pragma once
// A window's controls as designed, one row per control, written down from the window's design
// rather than from its control table, and the check of a model against them: every control
// present, none extra, every attribute as designed, in the table and in the field store of a
// freshly opened window.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "ui/fenster.h"

namespace quorvel {

struct Entwurfszeile {
    std::string_view name;
    Art art;
    std::string_view container;  // empty: the window; positions are relative to it
    int links, oben, breite, hoehe;
    std::string_view text;  // caption or start text
    Farbe hinten = {};
    Farbe vorne = {};
    Schrift schrift = {};
    Ausrichtung ausrichtung = Ausrichtung::Links;
    bool sichtbar = true;
    bool rahmen = false;
    bool an = false;
    int x2 = 0, y2 = 0;                          // lines
    int kleinerSchritt = 0, grosserSchritt = 0;  // scroll bars
};

inline std::string alsText(Farbe f) {
    if (!f.gesetzt) return "(Art)";
    return "rgb(" + std::to_string(f.r) + ", " + std::to_string(f.g) + ", " + std::to_string(f.b) + ")";
}

inline std::string alsText(const Schrift& s) {
    return std::string(s.name) + " " + std::to_string(s.punkt) + (s.fett ? " fett" : "");
}

inline void vergleicheMitEntwurf(const Fenster& fenster, std::span<const Entwurfszeile> entwurf) {
    const Fensterbeschreibung& b = fenster.beschreibung();
    std::set<std::string_view> entworfen;
    for (const Entwurfszeile& z : entwurf) {
        SCOPED_TRACE(std::string(b.name) + " " + std::string(z.name));
        EXPECT_TRUE(entworfen.insert(z.name).second) << "doppelt im Entwurf";
        const Steuerelement* e = nullptr;
        for (const Steuerelement& s : b.elemente)
            if (s.name == z.name) e = &s;
        if (!e) {
            ADD_FAILURE() << "fehlt";
            continue;
        }
        EXPECT_EQ(e->art, z.art);
        EXPECT_EQ(e->container, z.container);
        EXPECT_EQ((std::array{e->links, e->oben, e->breite, e->hoehe}),
                  (std::array{z.links, z.oben, z.breite, z.hoehe}));
        EXPECT_EQ(e->text, z.text);
        EXPECT_EQ(alsText(e->hinten), alsText(z.hinten));
        EXPECT_EQ(alsText(e->vorne), alsText(z.vorne));
        EXPECT_EQ(alsText(e->schrift), alsText(z.schrift));
        EXPECT_EQ(e->ausrichtung, z.ausrichtung);
        EXPECT_EQ(e->sichtbar, z.sichtbar);
        EXPECT_EQ(e->rahmen, z.rahmen);
        EXPECT_EQ(e->an, z.an);
        EXPECT_EQ((std::array{e->x2, e->y2}), (std::array{z.x2, z.y2}));
        EXPECT_EQ((std::array{e->kleinerSchritt, e->grosserSchritt}),
                  (std::array{z.kleinerSchritt, z.grosserSchritt}));
        // The window as it opens holds the same.
        const Steuerzustand& s = fenster.felder().zustand(z.name);
        EXPECT_EQ(s.text, z.text);
        EXPECT_EQ((std::array{s.lage.links, s.lage.oben, s.lage.breite, s.lage.hoehe}),
                  (std::array{z.links, z.oben, z.breite, z.hoehe}));
        EXPECT_EQ(s.sichtbar, z.sichtbar);
        EXPECT_EQ(s.an, z.an);
    }
    for (const Steuerelement& e : b.elemente)
        EXPECT_TRUE(entworfen.contains(e.name)) << b.name << " " << e.name << " ist nicht entworfen";
}

}  // namespace quorvel
