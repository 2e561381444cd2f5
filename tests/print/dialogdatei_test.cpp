// A file chosen in the printer dialog ("Print to File") is written like every file of the
// program: through a link to its destination, and a failed write is a failed printout.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "print/qtdruck.h"
#include "tests/cli/geraete.h"
#include "tests/print/dialog.h"
#include "ui/katalog.h"
#include "ui/protokoll.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// An unreadable file gives an empty string, which the checks for the start and end of the PDF then
// reject.
std::string inhalt(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(DruckenMitDialog, DieGewaehlteDateiGehtDenWegJederDatei) {
    // Declared first so that it outlives everything below that prints.
    const test::Anwendung anwendung;

    const fs::path ordner = fs::path(::testing::TempDir()) / "dialogdatei";
    fs::remove_all(ordner);
    // The device folder lies inside ordner, which is why "geraete" appears in the listing at the
    // end.
    fs::create_directories(ordner / "geraete");
    Protokoll protokoll;
    const std::unique_ptr<Fenster> rente = findeFensterart("rente")->oeffnen(protokoll);
    // Entered as a user would: type, leave the field, then press the compute button, so that the
    // printout has computed fields to show.
    rente->tippe("Text1", "2000");
    rente->fokusVerloren("Text1");
    rente->klick(rente->berechnenKnopf());

    std::ofstream(ordner / "echt.pdf") << "alt";
    fs::create_symlink("echt.pdf", ordner / "link.pdf");
    // The callback stands in for the dialog and picks the link, not the file behind it.
    EXPECT_TRUE(druckeMitDialog("rente", rente->felder(), test::waehleDatei(ordner / "link.pdf")));
    EXPECT_TRUE(fs::is_symlink(ordner / "link.pdf"));
    const std::string pdf = inhalt(ordner / "echt.pdf");
    // Start and end marks together show that a whole PDF replaced "alt", not just its first part.
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));

    if (const fs::path voll = test::geraet(ordner / "geraete", "full"); !voll.empty()) {
        // The device refuses the data, and this must come back as false although the dialog was
        // confirmed.
        EXPECT_FALSE(druckeMitDialog("rente", rente->felder(), test::waehleDatei(voll)));
        struct stat st {};
        EXPECT_EQ(::lstat(voll.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    // Any further name would be a temporary file left behind by one of the two printouts.
    EXPECT_EQ(namen, (std::vector<std::string>{"echt.pdf", "geraete", "link.pdf"}));
    fs::remove_all(ordner);
}

}  // namespace
}  // namespace quorvel
