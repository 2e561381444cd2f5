// Printed tables: the page layout on a recording surface, read back page by page; then the
// same tables as PDF documents, read back with poppler's pdftotext and pdfinfo.

#include "print/tabellendruck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "print/aufzeichnung.h"
#include "print/qtdruck.h"
#include "tests/print/dialog.h"
#include "tests/programmlauf.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using Antwort = Dialogattrappe::Antwort;
using Folge = std::vector<std::string>;

// ---- tables ----

std::string betrag(long cent) {
    char b[32];
    std::snprintf(b, sizeof b, "%ld,%02ld", cent / 100, cent % 100);
    return b;
}

// Column headers of the wage-tax table: "Lohn", then tax, surcharge and church tax per class.
std::vector<std::string> lohnspalten() {
    std::vector<std::string> s{"Lohn"};
    for (const char* klasse : {"I", "II", "III", "IV", "V", "VI"})
        for (const char* art : {"LSt ", "SolZ ", "KiSt "}) s.push_back(art + std::string(klasse));
    return s;
}

const std::vector<std::string> einkommenspalten{
    "zvE", "ESt Grund", "SolZ Grund", "KiSt Grund", "ESt Splitting", "SolZ Splitting", "KiSt Splitting"};

// Row i has the wage i in its first cell and amounts growing with it, up to four digits before
// the comma as in a real table.
Texttabelle tabelle(std::size_t zeilen, std::vector<std::string> spalten) {
    Texttabelle t;
    t.titel = "Lohnsteuertabelle 2006";
    t.kopf = {"Monat, allgemeine Tabelle", "Kirchensteuer 9 %, Kinderfreibetrag 0,0"};
    t.spalten = std::move(spalten);
    for (std::size_t i = 0; i < zeilen; ++i) {
        std::vector<std::string> z{std::to_string(i)};
        for (std::size_t s = 1; s < t.spalten.size(); ++s)
            z.push_back(betrag(static_cast<long>((i * 7919 + s * 104729) % 700000)));
        t.zeilen.push_back(std::move(z));
    }
    return t;
}

const std::string hinweis =
    "Die Veranlagung nach dem Splittingtarif gleicht den Unterschied zwischen den Steuerklassen nach "
    "Ablauf des Jahres aus.";

// The class comparison: labels in the first column, amounts with their unit in the others.
Texttabelle vergleich() {
    Texttabelle t;
    t.titel = "Steuerklassenvergleich 2006";
    t.kopf = {"Partner 1: 3.000,00 €, Partner 2: 1.500,00 €", "Monat, Kirchensteuer 9 %"};
    t.spalten = {"", "III/V", "V/III", "IV/IV"};
    const char* zeilen[] = {"Lohnsteuer Partner 1", "Solidaritätszuschlag Partner 1",
                            "Kirchensteuer Partner 1", "Sozialversicherung Partner 1", "Netto Partner 1"};
    for (int partner = 1; partner <= 2; ++partner)
        for (const char* z : zeilen) {
            std::string name = z;
            name.back() = static_cast<char>('0' + partner);
            t.zeilen.push_back({name, "1.015,29 €", "312,00 €", "88,10 €"});
        }
    for (const char* z : {"Steuern zusammen", "Netto zusammen", "Steuern im Jahr", "Netto im Jahr"})
        t.zeilen.push_back({z, "12.183,48 €", "9.000,00 €", "10.001,01 €"});
    t.zeilen.push_back({"höheres Netto", "ja", "", ""});
    t.fuss = {hinweis};
    return t;
}

// ---- the recorded document, read back ----

int zeichen(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

struct Text {
    double x = 0, y = 0, punkt = 0;
    bool fett = false;
    std::string text;
    // The recording surface's metric.
    double rechts() const { return x + zeichen(text) * punkt * 0.02 * (fett ? 1.1 : 1.0); }
};

struct Linie {
    double x1, y1, x2, y2;
};

struct Blatt {
    std::vector<Text> texte;
    std::vector<Linie> linien;
};

struct Dokument {
    bool quer = false;
    std::vector<Blatt> blaetter;
};

Dokument lies(const Folge& folge) {
    static const std::regex schrift(R"(schrift Arial ([0-9.]+)( fett)?)");
    static const std::regex position(R"(position ([-0-9.e]+) ([-0-9.e]+))");
    static const std::regex linie(R"(linie ([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+))");
    Dokument d;
    d.blaetter.emplace_back();
    double x = 0, y = 0, punkt = 0;
    bool fett = false;
    for (const std::string& z : folge) {
        std::smatch m;
        if (z == "querformat") {
            EXPECT_TRUE(d.blaetter.size() == 1 && d.blaetter[0].texte.empty()) << "landscape after drawing";
            d.quer = true;
        } else if (z == "hochformat") {
            d.quer = false;
        } else if (z == "seite") {
            d.blaetter.emplace_back();
        } else if (std::regex_match(z, m, schrift)) {
            punkt = std::stod(m[1]);
            fett = m[2].matched;
        } else if (std::regex_match(z, m, position)) {
            x = std::stod(m[1]);
            y = std::stod(m[2]);
        } else if (z.starts_with("text ")) {
            d.blaetter.back().texte.push_back({x, y, punkt, fett, z.substr(5)});
        } else if (std::regex_match(z, m, linie)) {
            d.blaetter.back().linien.push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
        }
    }
    return d;
}

// What a page shows, sorted out by font and place: the title in 12 point bold, the heading
// lines above the column headers (bold in the rows' size), the rows (texts on one line with
// the others of their row), the closing lines (a text alone on its line), the page number.
struct Inhalt {
    std::vector<std::string> titel, kopf;
    std::vector<Text> spaltenkoepfe;
    std::vector<std::vector<Text>> zeilen;
    std::vector<Text> fuss;
    std::vector<Text> nummer;
};

Inhalt inhalt(const Blatt& b) {
    Inhalt i;
    double kopfzeile = 1e9;
    for (const Text& t : b.texte)
        if (t.fett && t.punkt != 12) kopfzeile = std::min(kopfzeile, t.y);
    std::map<double, std::vector<Text>> nachZeile;
    for (const Text& t : b.texte) {
        if (t.fett && t.punkt == 12)
            i.titel.push_back(t.text);
        else if (t.fett)
            i.spaltenkoepfe.push_back(t);
        else if (t.text.starts_with("Seite "))
            i.nummer.push_back(t);
        else if (t.y < kopfzeile)
            i.kopf.push_back(t.text);
        else
            nachZeile[t.y].push_back(t);
    }
    for (auto& [y, texte] : nachZeile) {
        if (texte.size() == 1 && !std::isdigit(static_cast<unsigned char>(texte[0].text[0])))
            i.fuss.push_back(texte[0]);
        else
            i.zeilen.push_back(texte);
    }
    return i;
}

std::vector<std::string> texte(const std::vector<Text>& t) {
    std::vector<std::string> s;
    for (const Text& x : t) s.push_back(x.text);
    return s;
}

struct Druck {
    Aufzeichnung flaeche;
    Dokument dokument;
    std::vector<Inhalt> seiten;
};

Druck drucke(const Texttabelle& t) {
    Druck d;
    Dialogattrappe dialog;
    EXPECT_TRUE(druckeTabelle(t, dialog, d.flaeche));
    EXPECT_EQ(dialog.gezeigt, 1);
    EXPECT_EQ(d.flaeche.dokumente.size(), 1u);
    EXPECT_TRUE(d.flaeche.laufend.empty());
    if (d.flaeche.dokumente.empty()) return d;
    EXPECT_EQ(d.flaeche.dokumente[0].back(), "ende");
    d.dokument = lies(d.flaeche.dokumente[0]);
    for (const Blatt& b : d.dokument.blaetter) d.seiten.push_back(inhalt(b));
    return d;
}

// ---- recorded: pages ----

struct Umbruchfall {
    const char* name;
    std::size_t zeilen;
    bool breit;  // the 19 columns of the wage-tax table, else the 7 of the income-tax table
};

void PrintTo(const Umbruchfall& f, std::ostream* os) { *os << f.name; }

class Umbruch : public ::testing::TestWithParam<Umbruchfall> {};

// Every row once, in order, the pages full but the last, no row reaching into the foot, each
// page with its headings, its column headers and its number out of the right total.
TEST_P(Umbruch, JedeZeileEinmalJedeSeiteMitKoepfenUndNummer) {
    const Umbruchfall& fall = GetParam();
    const Texttabelle t = tabelle(fall.zeilen, fall.breit ? lohnspalten() : einkommenspalten);
    const Druck d = drucke(t);
    ASSERT_FALSE(d.seiten.empty());
    const std::size_t m = d.seiten.size();
    const double hoehe = fall.breit ? d.flaeche.flaechenBreite : d.flaeche.flaechenHoehe;

    std::vector<std::string> gedruckt;
    const std::size_t jeSeite = d.seiten[0].zeilen.size();
    ASSERT_EQ(jeSeite > 0, fall.zeilen > 0);
    double zeilenabstand = 0;
    if (jeSeite > 1) zeilenabstand = d.seiten[0].zeilen[1][0].y - d.seiten[0].zeilen[0][0].y;
    for (std::size_t n = 0; n < m; ++n) {
        SCOPED_TRACE("Seite " + std::to_string(n + 1));
        const Inhalt& s = d.seiten[n];
        EXPECT_EQ(s.titel, std::vector<std::string>{t.titel});
        EXPECT_EQ(s.kopf, t.kopf);
        EXPECT_EQ(texte(s.spaltenkoepfe), t.spalten);
        ASSERT_EQ(s.nummer.size(), 1u);
        EXPECT_EQ(s.nummer[0].text, "Seite " + std::to_string(n + 1) + " von " + std::to_string(m));
        EXPECT_LE(s.nummer[0].y + s.nummer[0].punkt * 2.54 / 72, hoehe + 1e-3);
        for (const auto& z : s.zeilen) {
            ASSERT_EQ(z.size(), t.spalten.size());
            EXPECT_GT(z[0].y, s.spaltenkoepfe.at(0).y);
            EXPECT_LT(z[0].y + zeilenabstand, s.nummer[0].y);
            std::vector<std::string> zeile = texte(z);
            // The row as the table has it, by its wage.
            EXPECT_EQ(zeile, t.zeilen.at(std::stoul(zeile[0])));
            gedruckt.push_back(zeile[0]);
        }
        if (n + 1 < m) {
            ASSERT_EQ(s.zeilen.size(), jeSeite);
            // Full: a further row would reach into the foot.
            EXPECT_GT(s.zeilen.back()[0].y + 2 * zeilenabstand, s.nummer[0].y - 0.3 - 1e-3);
        }
        EXPECT_TRUE(s.fuss.empty());
    }
    std::vector<std::string> erwartet;
    for (std::size_t i = 0; i < fall.zeilen; ++i) erwartet.push_back(std::to_string(i));
    EXPECT_EQ(gedruckt, erwartet);
    EXPECT_EQ(m, fall.zeilen == 0 ? 1 : (fall.zeilen + jeSeite - 1) / jeSeite);
}

// The row counts around the page size of each table (found by the first case of each).
INSTANTIATE_TEST_SUITE_P(
    Zeilenzahlen, Umbruch,
    ::testing::Values(Umbruchfall{"leer_schmal", 0, false}, Umbruchfall{"eine_schmal", 1, false},
                      Umbruchfall{"viele_schmal", 500, false}, Umbruchfall{"leer_breit", 0, true},
                      Umbruchfall{"eine_breit", 1, true}, Umbruchfall{"viele_breit", 500, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A page's worth of rows, one more, one fewer: no page too many, no row left over.
TEST(Tabellendruck, ZeilenzahlAnDerSeitengrenze) {
    for (bool breit : {false, true}) {
        const auto spalten = breit ? lohnspalten() : einkommenspalten;
        const std::size_t jeSeite = drucke(tabelle(200, spalten)).seiten.at(0).zeilen.size();
        ASSERT_GT(jeSeite, 20u);
        struct Fall {
            std::size_t zeilen, seiten, letzte;
        };
        for (const Fall& f :
             {Fall{jeSeite - 1, 1, jeSeite - 1}, Fall{jeSeite, 1, jeSeite}, Fall{jeSeite + 1, 2, 1},
              Fall{2 * jeSeite, 2, jeSeite}, Fall{2 * jeSeite + 1, 3, 1}}) {
            SCOPED_TRACE(std::to_string(f.zeilen) + (breit ? " breit" : " schmal"));
            const Druck d = drucke(tabelle(f.zeilen, spalten));
            ASSERT_EQ(d.seiten.size(), f.seiten);
            ASSERT_EQ(d.seiten.back().zeilen.size(), f.letzte);
            EXPECT_EQ(d.seiten.back().zeilen.back()[0].text, std::to_string(f.zeilen - 1));
        }
    }
}

// The 19 columns of the wage-tax table go on landscape pages in a readable size; the seven of
// the income-tax table and the four of the class comparison stand upright in the full size.
TEST(Tabellendruck, QuerformatNurFuerBreiteTabellen) {
    struct Fall {
        const char* name;
        Texttabelle tabelle;
        bool quer;
    };
    const Fall faelle[] = {{"Lohnsteuer", tabelle(100, lohnspalten()), true},
                           {"Einkommensteuer", tabelle(100, einkommenspalten), false},
                           {"Vergleich", vergleich(), false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Druck d = drucke(f.tabelle);
        EXPECT_EQ(d.dokument.quer, f.quer);
        const double breite = f.quer ? d.flaeche.flaechenHoehe : d.flaeche.flaechenBreite;
        for (const Blatt& b : d.dokument.blaetter) {
            ASSERT_FALSE(b.texte.empty());
            for (const Text& t : b.texte) {
                EXPECT_GE(t.x, -1e-3) << t.text;
                EXPECT_LE(t.rechts(), breite + 1e-3) << t.text;
            }
        }
        const Inhalt& s = d.seiten.at(0);
        const double punkt = s.zeilen.at(0).at(0).punkt;
        if (f.quer) {
            EXPECT_GE(punkt, 6.5);
            EXPECT_LT(punkt, 9);
        } else {
            EXPECT_EQ(punkt, 9);
        }
        EXPECT_EQ(s.spaltenkoepfe.at(0).punkt, punkt);
        // The table spans the width: the last column ends at the right edge.
        EXPECT_NEAR(s.zeilen[0].back().rechts(), breite, 1e-3);
    }
}

// Amounts stand right-aligned under right-aligned headers in every column, the first one too;
// the labels of the comparison left-aligned. The columns keep apart.
TEST(Tabellendruck, BetraegeRechtsbuendigBeschriftungenLinksbuendig) {
    struct Fall {
        const char* name;
        Texttabelle tabelle;
        bool ersteLinks;
    };
    Texttabelle ungleich = tabelle(60, einkommenspalten);
    ungleich.zeilen[3][0] = "1000000";  // one wider wage moves its column's edge
    const Fall faelle[] = {{"Lohnsteuer", tabelle(150, lohnspalten()), false},
                           {"Einkommensteuer", ungleich, false},
                           {"Vergleich", vergleich(), true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Druck d = drucke(f.tabelle);
        const std::size_t spalten = f.tabelle.spalten.size();
        std::vector<std::vector<Text>> jeSpalte(spalten);
        for (const Inhalt& s : d.seiten) {
            for (const Text& k : s.spaltenkoepfe) {
                const auto sp = std::find(f.tabelle.spalten.begin(), f.tabelle.spalten.end(), k.text) -
                                f.tabelle.spalten.begin();
                jeSpalte.at(sp).push_back(k);
            }
            // A row with empty cells (the comparison's last) does not show its columns.
            for (const auto& z : s.zeilen)
                if (z.size() == spalten)
                    for (std::size_t sp = 0; sp < spalten; ++sp) jeSpalte[sp].push_back(z[sp]);
        }
        std::vector<double> links(spalten, 1e9), rechts(spalten, -1e9);
        for (std::size_t sp = 0; sp < spalten; ++sp) {
            SCOPED_TRACE("Spalte " + std::to_string(sp));
            ASSERT_GT(jeSpalte[sp].size(), 1u);
            for (const Text& t : jeSpalte[sp]) {
                links[sp] = std::min(links[sp], t.x);
                rechts[sp] = std::max(rechts[sp], t.rechts());
            }
            const bool linksbuendig = sp == 0 && f.ersteLinks;
            for (const Text& t : jeSpalte[sp]) {
                if (linksbuendig)
                    EXPECT_NEAR(t.x, links[sp], 1e-3) << t.text;
                else
                    EXPECT_NEAR(t.rechts(), rechts[sp], 1e-3) << t.text;
            }
        }
        EXPECT_GE(links[0], -1e-3);
        for (std::size_t sp = 1; sp < spalten; ++sp) EXPECT_GT(links[sp], rechts[sp - 1] + 0.1) << sp;
    }
}

// A thin rule under the column headers, above the first row, across the table, on every page.
TEST(Tabellendruck, StrichUnterDenSpaltenkoepfen) {
    const Druck d = drucke(tabelle(200, einkommenspalten));
    ASSERT_GT(d.seiten.size(), 2u);
    for (std::size_t n = 0; n < d.seiten.size(); ++n) {
        const auto& linien = d.dokument.blaetter[n].linien;
        ASSERT_EQ(linien.size(), 1u) << n;
        const Linie& l = linien[0];
        EXPECT_EQ(l.y1, l.y2);
        EXPECT_NEAR(l.x1, 0, 1e-3);
        EXPECT_NEAR(l.x2, d.flaeche.flaechenBreite, 1e-3);
        const Inhalt& s = d.seiten[n];
        EXPECT_GT(l.y1, s.spaltenkoepfe.at(0).y + 9 * 2.54 / 72);  // under the headers' letters
        EXPECT_LT(l.y1, s.zeilen.at(0).at(0).y);
    }
}

// The closing lines follow the last row on the last page; where they do not fit under it they
// take a further page, with the headings like every page. Lines wider than the page are broken
// between words.
TEST(Tabellendruck, FussNachDerLetztenZeile) {
    const std::size_t jeSeite = drucke(tabelle(500, einkommenspalten)).seiten.at(0).zeilen.size();
    struct Fall {
        std::size_t zeilen;
        std::size_t seiten;  // the closing lines on the last
    };
    for (const Fall& f :
         {Fall{0, 1}, Fall{10, 1}, Fall{jeSeite + 10, 2}, Fall{jeSeite, 2}, Fall{jeSeite - 1, 2}}) {
        SCOPED_TRACE(f.zeilen);
        Texttabelle t = tabelle(f.zeilen, einkommenspalten);
        t.fuss = {"Stand: 1. Januar 2006", hinweis};
        const Druck d = drucke(t);
        ASSERT_EQ(d.seiten.size(), f.seiten);
        for (std::size_t n = 0; n + 1 < d.seiten.size(); ++n) EXPECT_TRUE(d.seiten[n].fuss.empty());
        const Inhalt& letzte = d.seiten.back();
        EXPECT_EQ(letzte.titel, std::vector<std::string>{t.titel});
        EXPECT_EQ(texte(letzte.spaltenkoepfe), t.spalten);
        EXPECT_EQ(letzte.nummer.at(0).text,
                  "Seite " + std::to_string(f.seiten) + " von " + std::to_string(f.seiten));
        const std::vector<std::string> fuss = texte(letzte.fuss);
        ASSERT_EQ(fuss.size(), 3u) << ::testing::PrintToString(fuss);
        EXPECT_EQ(fuss[0], t.fuss[0]);
        EXPECT_EQ(fuss[1] + " " + fuss[2], hinweis);
        for (const Text& z : letzte.fuss) {
            EXPECT_LE(z.rechts(), d.flaeche.flaechenBreite);
            EXPECT_LT(z.y, letzte.nummer.at(0).y);
            if (!letzte.zeilen.empty()) {
                EXPECT_GT(z.y, letzte.zeilen.back()[0].y);
            }
        }
        EXPECT_GT(letzte.fuss[1].y, letzte.fuss[0].y);
        EXPECT_GT(letzte.fuss[2].y, letzte.fuss[1].y);
    }
}

// The comparison: one page, its labels and amounts as given, the closing sentence under the
// rows; a cell left empty is simply not drawn.
TEST(Tabellendruck, KlassenvergleichAufEinerSeite) {
    const Texttabelle t = vergleich();
    const Druck d = drucke(t);
    ASSERT_EQ(d.seiten.size(), 1u);
    const Inhalt& s = d.seiten[0];
    EXPECT_EQ(texte(s.spaltenkoepfe), (std::vector<std::string>{"III/V", "V/III", "IV/IV"}));
    ASSERT_EQ(s.zeilen.size(), t.zeilen.size());
    for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
        std::vector<std::string> ohneLeere;
        for (const std::string& z : t.zeilen[i])
            if (!z.empty()) ohneLeere.push_back(z);
        EXPECT_EQ(texte(s.zeilen[i]), ohneLeere);
    }
    EXPECT_EQ(s.fuss.size(), 2u);
    EXPECT_EQ(s.nummer.at(0).text, "Seite 1 von 1");
}

// The heading lines and the title are broken like the closing lines when they are too wide.
TEST(Tabellendruck, LangeKopfzeilenUmbrochen) {
    Texttabelle t = tabelle(3, einkommenspalten);
    t.kopf = {hinweis + " " + hinweis};
    const Druck d = drucke(t);
    const Inhalt& s = d.seiten.at(0);
    ASSERT_GT(s.kopf.size(), 1u);
    std::string zusammen;
    for (const std::string& z : s.kopf) zusammen += (zusammen.empty() ? "" : " ") + z;
    EXPECT_EQ(zusammen, t.kopf[0]);
    EXPECT_EQ(s.zeilen.size(), 3u);
}

// The inputs of a wage-tax window are a dozen short lines: side by side in columns, top to
// bottom then across, none over another, so that a page keeps room for its rows. Lines too long
// for a column keep one column.
TEST(Tabellendruck, VieleKopfzeilenInSpalten) {
    Texttabelle t = tabelle(200, lohnspalten());
    t.kopf.clear();
    for (int i = 1; i <= 12; ++i) t.kopf.push_back("Eingabe " + std::to_string(i) + ": Wert");
    const Druck d = drucke(t);
    ASSERT_FALSE(d.dokument.blaetter.empty());
    for (std::size_t n = 0; n < d.seiten.size(); ++n) {
        SCOPED_TRACE("Seite " + std::to_string(n + 1));
        EXPECT_EQ(d.seiten[n].kopf, t.kopf);
    }
    std::vector<Text> kopf;
    for (const Text& x : d.dokument.blaetter[0].texte)
        if (x.text.starts_with("Eingabe ")) kopf.push_back(x);
    ASSERT_EQ(kopf.size(), 12u);
    std::vector<double> xs, ys;
    for (const Text& x : kopf) {
        xs.push_back(x.x);
        ys.push_back(x.y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const auto spalten = std::unique(xs.begin(), xs.end()) - xs.begin();
    const auto zeilen = std::unique(ys.begin(), ys.end()) - ys.begin();
    EXPECT_GT(spalten, 1);
    EXPECT_EQ(spalten * zeilen, 12);
    // Top to bottom, then across; every line clear of the next column.
    for (std::size_t i = 1; i < kopf.size(); ++i) {
        if (kopf[i].x == kopf[i - 1].x) {
            EXPECT_GT(kopf[i].y, kopf[i - 1].y) << kopf[i].text;
        } else {
            EXPECT_GT(kopf[i].x, kopf[i - 1].rechts()) << kopf[i].text;
        }
    }
    // The rows start below the heading, sooner than with one line per input.
    const Druck einzeln = [&] {
        Texttabelle lang = t;
        for (std::string& z : lang.kopf) z += std::string(120, 'x');
        return drucke(lang);
    }();
    ASSERT_FALSE(einzeln.seiten.empty());
    EXPECT_EQ(einzeln.seiten[0].kopf.size(), 12u);
    EXPECT_GT(d.seiten[0].zeilen.size(), einzeln.seiten[0].zeilen.size());
}

// ---- recorded: failures ----

TEST(Tabellendruck, AbbruchOderFehlerImDialogDrucktNichts) {
    for (Antwort antwort : {Antwort::Abbrechen, Antwort::Scheitern}) {
        Aufzeichnung a;
        Dialogattrappe dialog(antwort);
        EXPECT_FALSE(druckeTabelle(tabelle(100, lohnspalten()), dialog, a));
        EXPECT_EQ(dialog.gezeigt, 1);
        EXPECT_EQ(a.vorgaenge(), 0);
        EXPECT_TRUE(a.dokumente.empty());
    }
}

// The surface fails at each of its operations in turn: the printout ends there without passing
// the failure on, and nothing of it is ended as a document.
TEST(Tabellendruck, FehlerDerFlaecheBeendetDenAusdruck) {
    Texttabelle t = tabelle(12, einkommenspalten);
    t.fuss = {hinweis};
    // A low page, so that a few rows make several pages.
    Aufzeichnung vorbild;
    vorbild.flaechenHoehe = 6;
    Dialogattrappe ja;
    ASSERT_TRUE(druckeTabelle(t, ja, vorbild));
    const Folge& ganz = vorbild.dokumente.at(0);
    ASSERT_GE(std::count(ganz.begin(), ganz.end(), "seite"), 1);
    for (int n = 0; n < static_cast<int>(ganz.size()); ++n) {
        SCOPED_TRACE("scheitert bei " + ganz[n]);
        Aufzeichnung a;
        a.flaechenHoehe = 6;
        a.scheitertBei = n;
        Dialogattrappe dialog;
        bool gedruckt = true;
        EXPECT_NO_THROW(gedruckt = druckeTabelle(t, dialog, a));
        EXPECT_FALSE(gedruckt);
        EXPECT_TRUE(a.dokumente.empty());
        EXPECT_EQ(a.laufend, Folge(ganz.begin(), ganz.begin() + n));
    }
}

// ---- PDF ----

constexpr double punkteJeCm = 72 / 2.54;

// A folder of the test's own under the system's temporary directory, removed afterwards.
struct PdfTabelle : ::testing::Test {
    fs::path ordner;
    void SetUp() override {
        ordner =
            fs::temp_directory_path() / ("quorvel-tabellendruck-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }

    fs::path schreibe(const std::string& pdf) const {
        const fs::path datei = ordner / "tabelle.pdf";
        std::ofstream(datei, std::ios::binary) << pdf;
        return datei;
    }
    std::string pdfinfo(const fs::path& datei, const std::string& feld) const {
        const test::Lauf l = test::starte(ordner, {"pdfinfo", datei.string()});
        EXPECT_EQ(l.status, 0) << "pdfinfo (poppler-utils): " << l.fehler;
        std::smatch m;
        if (!std::regex_search(l.aus, m, std::regex(feld + ": *([^\n]*)"))) return "";
        return m[1];
    }
    // Page n (from 1) as text, laid out as printed.
    std::string seite(const fs::path& datei, int n) const {
        const test::Lauf l = test::starte(ordner, {"pdftotext", "-layout", "-f", std::to_string(n), "-l",
                                                   std::to_string(n), datei.string(), "-"});
        EXPECT_EQ(l.status, 0) << "pdftotext (poppler-utils): " << l.fehler;
        return l.aus;
    }
};

std::vector<std::string> worte(const std::string& zeile) {
    std::vector<std::string> w;
    std::istringstream s(zeile);
    for (std::string x; s >> x;) w.push_back(x);
    return w;
}

// Each page of the PDF: the title, the heading lines, the column headers, its rows in order,
// its number out of the total; all pages together every row once.
void pruefePdfSeiten(const PdfTabelle& p, const fs::path& datei, const Texttabelle& t, int seiten) {
    std::vector<std::string> gedruckt;
    const std::string koepfe = [&] {
        std::string k;
        for (const std::string& s : t.spalten) k += (k.empty() ? "" : " +") + s;
        return k;
    }();
    for (int n = 1; n <= seiten; ++n) {
        SCOPED_TRACE("Seite " + std::to_string(n));
        const std::string text = p.seite(datei, n);
        std::istringstream zeilen(text);
        std::vector<std::string> alle;
        for (std::string z; std::getline(zeilen, z);)
            if (!worte(z).empty()) alle.push_back(z);
        ASSERT_GT(alle.size(), 4u);
        EXPECT_EQ(worte(alle[0]), worte(t.titel));
        for (std::size_t k = 0; k < t.kopf.size(); ++k) EXPECT_EQ(worte(alle[1 + k]), worte(t.kopf[k]));
        EXPECT_THAT(alle[1 + t.kopf.size()], ::testing::MatchesRegex(" *" + koepfe + " *"));
        std::size_t zeilenDerSeite = 0;
        for (std::size_t i = 2 + t.kopf.size(); i + 1 < alle.size(); ++i) {
            const std::vector<std::string> w = worte(alle[i]);
            EXPECT_EQ(w, t.zeilen.at(std::stoul(w.at(0)))) << alle[i];
            gedruckt.push_back(w[0]);
            ++zeilenDerSeite;
        }
        EXPECT_GT(zeilenDerSeite, 0u);
        EXPECT_EQ(worte(alle.back()), worte("Seite " + std::to_string(n) + " von " + std::to_string(seiten)));
    }
    std::vector<std::string> erwartet;
    for (const auto& z : t.zeilen) erwartet.push_back(z[0]);
    EXPECT_EQ(gedruckt, erwartet);
}

TEST_F(PdfTabelle, SchmaleTabelleAufHochformatseiten) {
    const Texttabelle t = tabelle(150, einkommenspalten);
    std::string pdf;
    ASSERT_EQ(druckeTabelleInPdf(t, pdf), "");
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    const fs::path datei = schreibe(pdf);
    EXPECT_EQ(pdfinfo(datei, "Page size"), "595 x 842 pts (A4)");
    const int seiten = std::stoi(pdfinfo(datei, "Pages"));
    EXPECT_GE(seiten, 3);
    EXPECT_LE(seiten, 5);
    pruefePdfSeiten(*this, datei, t, seiten);
}

TEST_F(PdfTabelle, BreiteTabelleAufQuerformatseiten) {
    const Texttabelle t = tabelle(100, lohnspalten());
    std::string pdf;
    ASSERT_EQ(druckeTabelleInPdf(t, pdf), "");
    const fs::path datei = schreibe(pdf);
    EXPECT_EQ(pdfinfo(datei, "Page size"), "842 x 595 pts (A4)");
    const int seiten = std::stoi(pdfinfo(datei, "Pages"));
    EXPECT_GE(seiten, 2);
    pruefePdfSeiten(*this, datei, t, seiten);

    // The rows' letters no smaller than 6.5 point: Liberation Sans's ascent and descent
    // together are 1.117 of the size.
    const test::Lauf l =
        test::starte(ordner, {"pdftotext", "-bbox", "-f", "1", "-l", "1", datei.string(), "-"});
    std::smatch m;
    const std::string bbox = l.aus;
    ASSERT_TRUE(std::regex_search(
        bbox, m, std::regex(R"re(yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">0</word>)re")));
    EXPECT_GE((std::stod(m[2]) - std::stod(m[1])) / 1.117, 6.5);
    // The title in the top-left corner of the margins, 1.5 cm from the edges of the page.
    ASSERT_TRUE(std::regex_search(
        bbox, m, std::regex(R"re(xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>Lohnsteuertabelle<)re")));
    EXPECT_NEAR(std::stod(m[1]) / punkteJeCm, 1.5, 0.02);
    EXPECT_NEAR(std::stod(m[2]) / punkteJeCm, 1.5, 0.05);
}

TEST_F(PdfTabelle, LeereTabelleEineSeiteMitKoepfen) {
    const Texttabelle t = tabelle(0, einkommenspalten);
    std::string pdf;
    ASSERT_EQ(druckeTabelleInPdf(t, pdf), "");
    const fs::path datei = schreibe(pdf);
    EXPECT_EQ(pdfinfo(datei, "Pages"), "1");
    const std::string text = seite(datei, 1);
    for (const std::string& s : {t.titel, t.kopf[0], t.spalten[6], std::string("Seite 1 von 1")})
        EXPECT_THAT(text, ::testing::HasSubstr(s));
}

// Through the dialog: cancelling prints nothing; a file chosen there gets the whole document.
TEST_F(PdfTabelle, MitDialog) {
    const test::Anwendung anwendung;
    const Texttabelle t = tabelle(120, einkommenspalten);
    const fs::path datei = ordner / "gewaehlt.pdf";

    int gezeigt = 0;
    EXPECT_FALSE(druckeTabelleMitDialog(t, [&](QPrinter&) {
        ++gezeigt;
        return false;
    }));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_FALSE(fs::exists(datei));

    QPageSize vorher;
    EXPECT_TRUE(druckeTabelleMitDialog(t, [&](QPrinter& p) {
        vorher = p.pageLayout().pageSize();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QFile::decodeName(datei.c_str()));
        return true;
    }));
    EXPECT_EQ(vorher.id(), QPageSize::A4);
    const int seiten = std::stoi(pdfinfo(datei, "Pages"));
    EXPECT_GE(seiten, 2);
    pruefePdfSeiten(*this, datei, t, seiten);
}

}  // namespace
}  // namespace quorvel
