// quorvel-rechner itself, started as a shell would: output files through the real picture and
// printout, file names as raw bytes, and standard output that cannot be written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "print/datei.h"
#include "tests/cli/geraete.h"
#include "tests/programmlauf.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::inhalt;
using test::Lauf;
using test::starte;
using ::testing::HasSubstr;
using ::testing::StartsWith;

int zeilen(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

struct Programm : ::testing::Test {
    fs::path ordner, protokolle;
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ordner = fs::path(::testing::TempDir()) / ("programm-" + name);
        protokolle = fs::path(::testing::TempDir()) / ("programm-aus-" + name);
        for (const fs::path& p : {ordner, protokolle}) {
            fs::remove_all(p);
            fs::create_directories(p);
        }
    }
    void TearDown() override {
        fs::remove_all(ordner);
        fs::remove_all(protokolle);
    }
    std::vector<std::string> dateien() const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    // stdout into a file of its own, or to `stdoutNach` ("" closes it, as >&- does).
    Lauf rechner(std::vector<std::string> argumente, std::optional<std::string> stdoutNach = std::nullopt) {
        argumente.insert(argumente.begin(), QUORVEL_RECHNER);
        return starte(protokolle, std::move(argumente), std::move(stdoutNach));
    }
};

const std::vector<std::string> rente{"rente", "Text1=2000", "Text3=5"};

std::vector<std::string> mit(std::vector<std::string> a, const std::vector<std::string>& weitere) {
    a.insert(a.end(), weitere.begin(), weitere.end());
    return a;
}

bool zeichengeraet(const char* pfad) {
    struct stat st {};
    return ::lstat(pfad, &st) == 0 && S_ISCHR(st.st_mode);
}

TEST_F(Programm, GeraeteWerdenBeschriebenNieErsetzt) {
    const std::string null = test::geraet(protokolle, "null"), voll = test::geraet(protokolle, "full");
    if (null.empty() || voll.empty()) GTEST_SKIP() << "no device nodes here";
    const Lauf gut = rechner(mit(rente, {"--drucken", null}));
    EXPECT_EQ(gut.status, 0) << gut.fehler;
    EXPECT_THAT(gut.aus, StartsWith("65: 751 €\n"));

    const Lauf schlecht = rechner(mit(rente, {"--bild", voll}));
    EXPECT_EQ(schlecht.status, 2);
    EXPECT_EQ(schlecht.aus, "");
    EXPECT_EQ(schlecht.fehler, "quorvel-rechner: Kann kein Bild nach \"" + voll +
                                   "\" schreiben: " + std::string(systemfehler(ENOSPC)) + "\n");
    EXPECT_TRUE(zeichengeraet(null.c_str()));
    EXPECT_TRUE(zeichengeraet(voll.c_str()));
}

// File names as the shell passed them: bytes that are no UTF-8, and as long as a name may be.
TEST_F(Programm, DateinamenAlsBytes) {
    const std::string namen[] = {"r\xff\xfe.pdf", std::string(251, 'a') + ".pdf"};
    for (const std::string& name : namen) {
        SCOPED_TRACE(name.size());
        const Lauf l = rechner(mit(rente, {"--drucken", (ordner / name).string()}));
        EXPECT_EQ(l.status, 0) << l.fehler;
        EXPECT_EQ(dateien(), std::vector<std::string>{name});
        const std::string pdf = inhalt(ordner / name);
        EXPECT_TRUE(pdf.starts_with("%PDF-"));
        EXPECT_THAT(pdf.substr(pdf.size() - 8), HasSubstr("%%EOF"));
        fs::remove(ordner / name);
    }
    const Lauf bild = rechner(mit(rente, {"--bild", (ordner / "b\xe4ume.png").string()}));
    EXPECT_EQ(bild.status, 0) << bild.fehler;
    EXPECT_TRUE(inhalt(ordner / "b\xe4ume.png").starts_with("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(dateien(), std::vector<std::string>{"b\xe4ume.png"});
}

// One output that cannot be written keeps the other from being written: checked before the
// computation (a missing folder) or found when writing (a full device).
TEST_F(Programm, AlleAusgabenOderKeine) {
    const fs::path ok = ordner / "ok.pdf";
    std::vector<std::string> schlechte{"/nonexistent/x.png"};
    if (const fs::path voll = test::geraet(protokolle, "full"); !voll.empty())
        schlechte.push_back(voll.string());
    for (const bool vorhanden : {false, true}) {
        if (vorhanden) std::ofstream(ok) << "alt";
        for (const std::string& schlecht : schlechte) {
            SCOPED_TRACE(schlecht);
            const Lauf l = rechner(mit(rente, {"--drucken", ok.string(), "--bild", schlecht}));
            EXPECT_EQ(l.status, 2);
            EXPECT_EQ(l.aus, "");
            EXPECT_THAT(l.fehler, StartsWith("quorvel-rechner: Kann kein Bild nach \"" + schlecht + "\""));
            EXPECT_EQ(zeilen(l.fehler), 1);
            EXPECT_EQ(dateien(), vorhanden ? std::vector<std::string>{"ok.pdf"} : std::vector<std::string>{});
            if (vorhanden) {
                EXPECT_EQ(inhalt(ok), "alt");
            }
        }
    }
}

// Results that cannot be written to stdout: exit 1 and the reason on stderr. Files asked for
// are written all the same, and nothing lands in them that was meant for stdout.
TEST_F(Programm, StdoutVollOderGeschlossen) {
    const struct {
        const char* name;
        std::string stdoutNach;
        std::string grund;
    } faelle[] = {
        {"voll", "/dev/full", systemfehler(ENOSPC)},
        {"geschlossen", "", systemfehler(EBADF)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* form : {"--json", "--help"}) {
            const Lauf l = rechner(mit(rente, {form}), f.stdoutNach);
            EXPECT_EQ(l.status, 1) << form;
            EXPECT_EQ(l.fehler, "quorvel-rechner: das Ergebnis ließ sich nicht ausgeben: " + f.grund + "\n")
                << form;
        }
        const fs::path pdf = ordner / "r.pdf";
        const Lauf l = rechner(mit(rente, {"--drucken", pdf.string()}), f.stdoutNach);
        EXPECT_EQ(l.status, 1);
        const std::string seite = inhalt(pdf);
        EXPECT_TRUE(seite.starts_with("%PDF-"));
        EXPECT_EQ(seite.find("Altersrente"), std::string::npos);
        fs::remove(pdf);
    }
}

}  // namespace
}  // namespace quorvel
