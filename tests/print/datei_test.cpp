#include "print/datei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

std::string inhalt(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void schreibeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A fresh directory per test, so that any file left behind shows.
struct ErsetzeDatei : ::testing::Test {
    fs::path ordner;
    void SetUp() override {
        ordner = fs::path(::testing::TempDir()) /
                 ("ersetze-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }
    std::vector<std::string> dateien() const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
};

TEST_F(ErsetzeDatei, SchreibtNebenanUndErsetztDasZielErstDanach) {
    const fs::path ziel = ordner / "seite.pdf";
    schreibeText(ziel, "alt");
    fs::path neu;
    EXPECT_EQ(ersetzeDatei(ziel, [&](const fs::path& p) {
                  neu = p;
                  EXPECT_EQ(p.parent_path(), ordner);
                  EXPECT_NE(p, ziel);
                  EXPECT_EQ(inhalt(ziel), "alt");  // untouched while the new file is written
                  schreibeText(p, "neu");
                  return std::string();
              }),
              "");
    EXPECT_EQ(inhalt(ziel), "neu");
    EXPECT_EQ(dateien(), std::vector<std::string>{"seite.pdf"});
}

TEST_F(ErsetzeDatei, FehlschlagLaesstZielUndOrdnerWieSieWaren) {
    const fs::path ziel = ordner / "seite.pdf";
    schreibeText(ziel, "alt");
    EXPECT_EQ(ersetzeDatei(ziel,
                           [](const fs::path& p) {
                               schreibeText(p, "halb");
                               return std::string("Drucker weg");
                           }),
              "Drucker weg");
    EXPECT_EQ(inhalt(ziel), "alt");
    EXPECT_EQ(dateien(), std::vector<std::string>{"seite.pdf"});

    // An exception from the writer removes the new file too, and passes on.
    EXPECT_THROW(ersetzeDatei(ziel,
                              [](const fs::path& p) -> std::string {
                                  schreibeText(p, "halb");
                                  throw std::runtime_error("kaputt");
                              }),
                 std::runtime_error);
    EXPECT_EQ(dateien(), std::vector<std::string>{"seite.pdf"});

    // Without a target before, none after.
    EXPECT_NE(ersetzeDatei(ordner / "neu.pdf", [](const fs::path&) { return std::string("nein"); }), "");
    EXPECT_EQ(dateien(), std::vector<std::string>{"seite.pdf"});
}

TEST_F(ErsetzeDatei, UnbrauchbareZieleNennenDenGrundUndSchreibenNichts) {
    fs::create_directories(ordner / "sub");
    int geschrieben = 0;
    auto schreibe = [&](const fs::path&) {
        ++geschrieben;
        return std::string();
    };
    EXPECT_EQ(ersetzeDatei(ordner / "sub", schreibe), "ist ein Verzeichnis");
    EXPECT_EQ(ersetzeDatei(ordner / "fehlt" / "x.pdf", schreibe), std::strerror(ENOENT));
    EXPECT_EQ(ersetzeDatei(ordner / "sub" / "", schreibe), "kein Dateiname");
    EXPECT_EQ(geschrieben, 0);
    EXPECT_EQ(dateien(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::is_empty(ordner / "sub"));
}

}  // namespace
}  // namespace quorvel
