// quorvel-rechner --drucken end to end: the program prints into a PDF file, and pdftotext
// reads the page back with the box of every word, in the order the words were drawn.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "seiten.h"
#include "tests/programmlauf.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::Folge;
using test::inhalt;
using test::Lauf;
using test::starte;
using test::Texte;

constexpr double punkteJeCm = 72 / 2.54;

Lauf rechner(const fs::path& ordner, std::vector<std::string> argumente) {
    argumente.insert(argumente.begin(), QUORVEL_RECHNER);
    return starte(ordner, argumente);
}

// The fields of a --json answer.
Texte jsonFelder(const std::string& json) {
    Texte t;
    const auto anfang = json.find("\"felder\": {");
    const auto ende = json.find('}', anfang);
    if (anfang == std::string::npos || ende == std::string::npos) return t;
    const std::string felder = json.substr(anfang, ende - anfang);
    const std::regex paar(R"re("(\w+)": "((?:[^"\\]|\\.)*)")re");
    for (std::sregex_iterator i(felder.begin(), felder.end(), paar), e; i != e; ++i)
        t[(*i)[1]] = std::regex_replace((*i)[2].str(), std::regex(R"(\\(.))"), "$1");
    return t;
}

struct Wort {
    double x0, y0, x1, y1;  // points from the top-left corner of the page
    std::string text;
};

struct Seite {
    double breite = 0, hoehe = 0;
    std::vector<Wort> woerter;  // in drawing order
};

std::string ohneEntitaeten(std::string s) {
    for (auto [e, z] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
        for (auto p = s.find(e); p != std::string::npos; p = s.find(e, p + 1))
            s.replace(p, std::strlen(e), z);
    return s;
}

// The one page of a PDF as pdftotext sees it.
Seite lies(const fs::path& ordner, const fs::path& pdf) {
    const Lauf l = starte(ordner, {"pdftotext", "-raw", "-bbox", pdf.string(), "-"});
    EXPECT_EQ(l.status, 0) << "pdftotext (poppler-utils): " << l.fehler;
    const std::string& text = l.aus;
    Seite s;
    std::smatch m;
    if (std::regex_search(text, m, std::regex(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re"))) {
        s.breite = std::stod(m[1]);
        s.hoehe = std::stod(m[2]);
    }
    EXPECT_EQ(std::regex_search(text, std::regex("<page .*<page ")), false) << "one page only";
    const std::regex wort(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator i(text.begin(), text.end(), wort), e; i != e; ++i)
        s.woerter.push_back({std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4]),
                             ohneEntitaeten((*i)[5])});
    return s;
}

// A text the page layout puts at (x, y) cm in a font of `punkt` points.
struct Eintrag {
    double x, y, punkt;
    std::string text;
};

// The drawn texts of a recorded page, in drawing order.
std::vector<Eintrag> eintraege(const Folge& seite) {
    std::vector<Eintrag> e;
    double x = 0, y = 0, punkt = 0;
    for (const std::string& z : seite) {
        std::smatch m;
        if (std::regex_match(z, m, std::regex(R"(schrift Arial ([0-9.]+).*)"))) punkt = std::stod(m[1]);
        if (std::regex_match(z, m, std::regex(R"(position ([-0-9.]+) ([-0-9.]+))"))) {
            x = std::stod(m[1]);
            y = std::stod(m[2]);
        }
        if (z.starts_with("text ")) e.push_back({x, y, punkt, z.substr(5)});
    }
    return e;
}

std::vector<std::string> woerterVon(const std::string& text) {
    std::vector<std::string> w;
    std::istringstream s(text);
    for (std::string t; s >> t;) w.push_back(t);
    return w;
}

// Every text of `erwartet` word for word on the PDF page, in the same order and nothing else:
// each at its position (to a tenth of a millimetre, from the top-left corner of the printable
// area, which the title at 2 cm / 2 cm shows) in a font of its size; the closing rule last,
// centred on the page.
void pruefeSeite(const Seite& seite, const Folge& erwartet) {
    const std::vector<Eintrag> texte = eintraege(erwartet);
    ASSERT_FALSE(seite.woerter.empty());
    ASSERT_GT(seite.breite, 0);
    const double randLinks = seite.woerter[0].x0 - 2 * punkteJeCm;
    const double randOben = seite.woerter[0].y0 - 2 * punkteJeCm;
    EXPECT_GT(randLinks, -0.3);
    EXPECT_GT(randOben, -0.3);

    std::size_t n = 0;
    for (const Eintrag& t : texte) {
        if (t.text == test::strich121) continue;  // below
        bool erstes = true;
        for (const std::string& w : woerterVon(t.text)) {
            ASSERT_LT(n, seite.woerter.size()) << "missing: " << w;
            const Wort& ist = seite.woerter[n++];
            SCOPED_TRACE("\"" + t.text + "\" at " + std::to_string(t.x) + " " + std::to_string(t.y));
            EXPECT_EQ(ist.text, w);
            if (erstes) {
                EXPECT_NEAR((ist.x0 - randLinks) / punkteJeCm, t.x, 0.01);
            }
            erstes = false;
            EXPECT_NEAR((ist.y0 - randOben) / punkteJeCm, t.y, 0.01);
            // Liberation Sans: ascent and descent together are 1.117 of the size.
            EXPECT_NEAR((ist.y1 - ist.y0) / t.punkt, 1.117, 0.01);
        }
    }
    ASSERT_EQ(texte.back().text, test::strich121);
    ASSERT_EQ(seite.woerter.size(), n + 1) << "one closing rule after the texts";
    const Wort& strich = seite.woerter.back();
    EXPECT_THAT(strich.text, ::testing::MatchesRegex("_{100,121}"));
    EXPECT_NEAR((strich.y0 - randOben) / punkteJeCm, 26.5, 0.01);
    // Wider than the page, the rule is cut off at both edges; what shows is centred as the
    // whole is. The printable area lies in the middle of the page.
    EXPECT_NEAR((strich.x0 + strich.x1) / 2, seite.breite / 2, 0.1 * punkteJeCm);
}

std::vector<std::string> schriften(const fs::path& ordner, const fs::path& pdf) {
    const Lauf l = starte(ordner, {"pdffonts", pdf.string()});
    EXPECT_EQ(l.status, 0) << l.fehler;
    std::vector<std::string> namen;
    std::istringstream zeilen(l.aus);
    std::string zeile;
    for (int i = 0; std::getline(zeilen, zeile); ++i) {
        if (i < 2) continue;  // heading and rule
        const auto w = woerterVon(zeile);
        // name, type words, encoding, then "yes" for an embedded font
        if (!w.empty())
            namen.push_back(w[0] + (zeile.find(" yes ") != std::string::npos ? " eingebettet" : ""));
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

struct PdfAusdruck : ::testing::Test {
    fs::path ordner;
    void SetUp() override {
        ordner = fs::path(::testing::TempDir()) /
                 ("pdf-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(ordner);
    }
    std::vector<std::string> dateien() const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
};

TEST_F(PdfAusdruck, LohnsteuerBerechnet) {
    const fs::path pdf = ordner / "lohnsteuer2006.pdf";
    const Lauf l = rechner(ordner, {"lohnsteuer2006", "Text1=2500", "Combo10:Monat", "Combo9:eins",
                                    "Combo8:allgemeine", "Combo7:0.0", "Combo6:9%", "Combo11:nein",
                                    "Combo12:nein", "Option8", "--json", "--drucken", pdf.string()});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    const Texte felder = jsonFelder(l.aus);

    Texte w{{"Text1", "2.500,00 €"}, {"Combo10", "Monat"}, {"Combo9", "eins"}, {"Combo8", "allgemeine"},
            {"Combo7", "0.0"},       {"Combo6", "9%"},     {"Text7", "14,9"},  {"Combo11", "nein"},
            {"Combo12", "nein"},     {"Text8", "ja"},      {"Text9", "Nein"},  {"Text10", "Nein"},
            {"Text11", "0,00 €"},    {"Text13", "0,00 €"}};
    for (const auto& [feld, text] : w) EXPECT_EQ(felder.at(feld), text) << feld;
    for (const char* e : {"Text14", "Text15", "Text16", "Text24", "Text17", "Text18", "Text19", "Text20",
                          "Text25", "Text21", "Text22"}) {
        EXPECT_THAT(felder.at(e), ::testing::MatchesRegex("[0-9.]+,[0-9][0-9] €")) << e;
        w[e] = felder.at(e);
    }
    pruefeSeite(lies(ordner, pdf), test::lohnsteuerSeite(w));
    EXPECT_THAT(schriften(ordner, pdf), ::testing::ElementsAre("LiberationSans-Bold eingebettet"));
}

// Without inputs the computation only shows its messages, and the page shows the window's
// designed texts.
TEST_F(PdfAusdruck, LohnsteuerOhneEingaben) {
    const fs::path pdf = ordner / "leer.pdf";
    const Lauf l = rechner(ordner, {"lohnsteuer2006", "--drucken", pdf.string()});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_THAT(l.fehler, ::testing::HasSubstr("Bitte geben Sie eine gültige Zahl ein"));
    pruefeSeite(lies(ordner, pdf), test::lohnsteuerSeite(test::frischeLohnsteuerwerte()));
}

TEST_F(PdfAusdruck, RenteBerechnet) {
    const fs::path pdf = ordner / "rente.pdf";
    const Lauf l = rechner(ordner, {"rente", "Text1=2000", "Text3=5", "Text30=40", "Option2", "--json",
                                    "--drucken", pdf.string()});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    Texte w = jsonFelder(l.aus);
    EXPECT_EQ(w.at("Text1"), "2.000 €");
    EXPECT_EQ(w.at("Text3"), "5");
    EXPECT_EQ(w.at("Text30"), "40");
    for (const char* e : {"Text4", "Text5", "Text6", "Text14", "Text7", "Text8", "Text9", "Text15", "Text10",
                          "Text11", "Text12", "Text16", "Text13", "Text17", "Text18", "Text28", "Text29"})
        EXPECT_THAT(w.at(e), ::testing::MatchesRegex("[1-9][0-9.]* €")) << e;
    pruefeSeite(lies(ordner, pdf), test::renteSeite(w));
    EXPECT_THAT(schriften(ordner, pdf),
                ::testing::ElementsAre("LiberationSans eingebettet", "LiberationSans-Bold eingebettet"));
    EXPECT_EQ(dateien(), std::vector<std::string>{"rente.pdf"});
}

TEST_F(PdfAusdruck, ErsetztEineVorhandeneDatei) {
    const fs::path pdf = ordner / "rente.pdf";
    std::ofstream(pdf) << "alt";
    ASSERT_EQ(rechner(ordner, {"rente", "Text1=2000", "Text3=5", "--drucken", pdf.string()}).status, 0);
    EXPECT_TRUE(inhalt(pdf).starts_with("%PDF-"));
    EXPECT_EQ(dateien(), std::vector<std::string>{"rente.pdf"});
}

TEST_F(PdfAusdruck, BildDesFenstersOhneBildschirm) {
    const fs::path png = ordner / "rente.png";
    const Lauf l = rechner(ordner, {"rente", "Text1=2000", "Text3=5", "--bild", png.string()});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    EXPECT_TRUE(inhalt(png).starts_with("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(dateien(), std::vector<std::string>{"rente.png"});
}

// A target that cannot be written: exit 2, one line naming the path, no result on stdout, and
// nothing written or left behind.
TEST_F(PdfAusdruck, UnbrauchbaresZielIstEinFehler) {
    fs::create_directories(ordner / "sub");
    const fs::path vorhanden = ordner / "alt.pdf";
    std::ofstream(vorhanden) << "alt";
    const struct {
        std::vector<std::string> argumente;
        std::string nennt;
    } faelle[] = {
        {{"rente", "Text1=2000", "--drucken", (ordner / "fehlt" / "r.pdf").string()},
         (ordner / "fehlt" / "r.pdf").string()},
        {{"lohnsteuer2006", "Text1=1", "--drucken", (ordner / "sub").string()}, (ordner / "sub").string()},
        {{"rente", "--bild", (ordner / "fehlt" / "r.png").string()}, (ordner / "fehlt" / "r.png").string()},
        {{"einkommensteuer", "Text1=1", "--drucken", vorhanden.string()}, "einkommensteuer"},
    };
    for (const auto& fall : faelle) {
        const Lauf l = rechner(ordner, fall.argumente);
        SCOPED_TRACE(fall.argumente.back());
        EXPECT_EQ(l.status, 2);
        EXPECT_EQ(l.aus, "");
        EXPECT_THAT(l.fehler, ::testing::StartsWith("quorvel-rechner: "));
        EXPECT_THAT(l.fehler, ::testing::HasSubstr(fall.nennt));
        EXPECT_EQ(std::count(l.fehler.begin(), l.fehler.end(), '\n'), 1) << l.fehler;
    }
    EXPECT_EQ(dateien(), (std::vector<std::string>{"alt.pdf", "sub"}));
    EXPECT_TRUE(fs::is_empty(ordner / "sub"));
    EXPECT_EQ(inhalt(vorhanden), "alt");
}

}  // namespace
}  // namespace quorvel
