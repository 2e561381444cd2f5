// Opening and closing every calculator window many times through the main window's menu leaves
// nothing behind: the main window's objects, the widgets of the program and the MDI area's
// windows return to where they started, and the resident memory stops growing. Leaks proper
// are LeakSanitizer's part in the sanitizer build. QUORVEL_RUNDEN sets the rounds (1000).
#include <gtest/gtest.h>
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/mdiform1.h"

namespace quorvel {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool mitAsan = true;  // freed memory waits in the quarantine, and mallinfo2 counts nothing
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool mitAsan = true;
#else
constexpr bool mitAsan = false;
#endif
#else
constexpr bool mitAsan = false;
#endif

struct Befehl {
    const char* menue;
    const char* kennung;
    const char* entladen;  // the window's own button that unloads it
    const char* neu;       // its "neue Berechnung"
};

constexpr Befehl befehle[] = {
    {"ekstb", "einkommensteuer", "Command4", "Command2"}, {"lohn", "lohnsteuer2004", "Command1", "Command3"},
    {"lohn1", "lohnsteuer2005", "Command1", "Command3"},  {"lohn2", "lohnsteuer2006", "Command1", "Command3"},
    {"rente", "rente", "Command3", "Command5"},
};

struct Stand {
    qsizetype objekte = 0;  // below the main window
    qsizetype widgets = 0;  // of the whole program
    qsizetype kinder = 0;   // windows in the MDI area
    long rssKb = 0;
    long heapKb = 0;  // in use, as the allocator counts it
};

long rssKb() {
    std::ifstream statm("/proc/self/statm");
    long seiten = 0, resident = 0;
    statm >> seiten >> resident;
    return resident * 4;
}

Stand stand(const MDIForm1& form) {
    return {form.findChildren<QObject*>().size(), QApplication::allWidgets().size(),
            form.flaeche()->subWindowList().size(), rssKb(), static_cast<long>(mallinfo2().uordblks / 1024)};
}

// What the event loop does between two user actions, closed windows' deletion included.
void weiter() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

int runden() {
    const char* r = std::getenv("QUORVEL_RUNDEN");
    return r ? std::max(1, std::atoi(r)) : 1000;
}

TEST(Fensterrunden, OeffnenUndSchliessenLaesstNichtsZurueck) {
    int meldungen = 0;
    MDIForm1 form(findeFensterart, [&](QWidget*, const Meldung&) { ++meldungen; });
    form.start();
    weiter();
    ASSERT_EQ(stand(form).kinder, 1);  // the notice
    const int n = runden();
    Stand runde100;
    // The counts after the first round are the reference: the start leaves a short animation
    // behind that ends by itself during that round.
    Stand anfang, s;

    for (int runde = 1; runde <= n; ++runde) {
        for (const Befehl& b : befehle) {
            auto* aktion = form.findChild<QAction*>(b.menue);
            ASSERT_NE(aktion, nullptr) << b.menue;
            aktion->trigger();
            weiter();
            Kindfenster* kind = form.geladen(b.kennung);
            ASSERT_NE(kind, nullptr) << b.kennung;
            ASSERT_TRUE(kind->isVisible()) << b.kennung;
            // A computation with the start values: results, messages and the focus go with the window.
            kind->fenster().klick(kind->fenster().berechnenKnopf());
            // Closed by the close box, by the window's own unload button, or after a fresh
            // reload by the close box.
            switch (runde % 3) {
                case 0:
                    kind->close();
                    break;
                case 1:
                    kind->fenster().klick(b.entladen);
                    break;
                case 2:
                    kind->fenster().klick(b.neu);
                    weiter();
                    kind = form.geladen(b.kennung);
                    ASSERT_NE(kind, nullptr) << b.kennung << " nach neuer Berechnung";
                    kind->close();
                    break;
            }
            weiter();
            ASSERT_EQ(form.geladen(b.kennung), nullptr) << b.kennung << " in Runde " << runde;
        }
        s = stand(form);
        if (runde == 1) anfang = s;
        ASSERT_EQ(s.kinder, 1) << "Runde " << runde;
        ASSERT_EQ(s.objekte, anfang.objekte) << "Runde " << runde;
        ASSERT_EQ(s.widgets, anfang.widgets) << "Runde " << runde;
        if (runde == std::min(100, n)) runde100 = s;
    }
    EXPECT_GT(meldungen, 0);  // the computations ran and asked for inputs
    std::printf(
        "%d Runden: RSS nach Runde 1 %ld KB, nach Runde %d %ld KB, am Ende %ld KB; Heap %ld, %ld, %ld KB\n",
        n, anfang.rssKb, std::min(100, n), runde100.rssKb, s.rssKb, anfang.heapKb, runde100.heapKb, s.heapKb);
    if (!mitAsan && n >= 200) {
        // Allocator pages may still move a little; what a window left behind would add up over
        // the rounds: 900 rounds of five windows at 1 KB each are 4.5 MB.
        EXPECT_LE(s.heapKb, runde100.heapKb + 256) << "der Heap wächst nach Runde 100";
        EXPECT_LE(s.rssKb, runde100.rssKb + 1024) << "RSS wächst nach Runde 100";
    }
}

}  // namespace
}  // namespace quorvel

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication programm(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
