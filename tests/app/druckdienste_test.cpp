// The program prints through a module it loads the first time something is printed: found in
// the program's library path, it prints exactly what the printouts print when linked in; a
// module that is missing or offers no services is named in the error.

#include "app/druckdienste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>

#include "print/qtdruck.h"
#include "tests/print/dialog.h"
#include "ui/katalog.h"
#include "ui/protokoll.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// The PDF without what differs from one printout to the next: its time of creation.
std::string ohneZeitstempel(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    const std::string pdf{std::istreambuf_iterator<char>(f), {}};
    return std::regex_replace(pdf, std::regex("\\(D:[0-9+'Z-]*\\)"), "()");
}

TEST(Druckdienste, DrucktWasDerAusdruckDruckt) {
    const fs::path ordner = fs::path(::testing::TempDir()) / "druckmodul";
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    Protokoll protokoll;
    const std::unique_ptr<Fenster> rente = findeFensterart("rente")->oeffnen(protokoll);
    rente->tippe("Text1", "2000");
    rente->fokusVerloren("Text1");
    rente->klick(rente->berechnenKnopf());

    const Druckdienste& dienste = druckdienste();
    EXPECT_EQ(&dienste, &druckdienste()) << "once loaded, the same services";
    ASSERT_TRUE(dienste.druckeMitDialog("rente", rente->felder(), test::waehleDatei(ordner / "modul.pdf")));
    ASSERT_TRUE(druckeMitDialog("rente", rente->felder(), test::waehleDatei(ordner / "direkt.pdf")));
    const std::string modul = ohneZeitstempel(ordner / "modul.pdf");
    EXPECT_TRUE(modul.starts_with("%PDF-"));
    EXPECT_GT(modul.size(), 1000u);
    EXPECT_EQ(modul, ohneZeitstempel(ordner / "direkt.pdf"));
    // Cancelled in the dialog: nothing printed, no file.
    EXPECT_FALSE(dienste.druckeMitDialog("rente", rente->felder(), [](QPrinter&) { return false; }));
    fs::remove_all(ordner);
}

TEST(Druckdienste, EinFehlendesOderFremdesModulWirdGenannt) {
    using testing::AllOf;
    using testing::HasSubstr;
    EXPECT_THAT([] { ladeDruckdienste("libquorvel-gibt-es-nicht.so"); },
                testing::ThrowsMessage<std::runtime_error>(
                    AllOf(HasSubstr("libquorvel-gibt-es-nicht.so"), HasSubstr("lässt sich nicht laden"))));
    EXPECT_THAT([] { ladeDruckdienste("libc.so.6"); },
                testing::ThrowsMessage<std::runtime_error>(
                    AllOf(HasSubstr("libc.so.6"), HasSubstr("ist unvollständig"))));
}

}  // namespace
}  // namespace quorvel
