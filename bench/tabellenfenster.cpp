// Memory of a table window: a monthly 2006 wage-tax table of N rows (10.000.000 unless given) asked
// for through "Extras" -> "Lohnsteuertabelle …" and computed into the window, then viewed at its
// end, in its middle and at its start as a user jumps. Reports the resident memory before the
// table, at its peak and at the end, and the time; asserts nothing. Offscreen unless a platform
// is set.
#include "app/extras/tabellenfenster.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QTableView>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/extras/extras.h"
#include "app/mdiform1.h"
#include "auswertung/fall.h"

namespace {

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double megabyte(const char* feld) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(feld))
            return zeile.mid(int(std::strlen(feld)) + 1).trimmed().split(' ')[0].toDouble() / 1024;
    return -1;
}

// The event loop for `ms` milliseconds.
void warte(int ms) {
    QElapsedTimer uhr;
    uhr.start();
    do {
        QApplication::processEvents();
        QThread::msleep(2);
    } while (uhr.elapsed() < ms);
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned long zeilen = argc > 1 ? std::stoul(argv[1]) : 10'000'000ul;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication programm(argc, argv);
    quorvel::MDIForm1 form;
    quorvel::Extras& extras = quorvel::baueExtras(form);
    form.start();
    form.findChild<QAction*>(QStringLiteral("lohn2"))->trigger();
    warte(50);
    quorvel::Kindfenster* lohn = form.geladen("lohnsteuer2006");
    if (!lohn) return std::fprintf(stderr, "kein Lohnsteuerfenster 2006\n"), 1;
    for (const char* e : {"Combo10:Monat", "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0", "Combo6:9%",
                          "Combo11:nein", "Combo12:nein", "Text1=3000"})
        quorvel::wende(lohn->fenster(), e);
    const std::string spanne = "0:" + std::to_string(zeilen - 1) + ":1";
    extras.dialoge.spanne = [&](QWidget*, const QString&, const QString&, const quorvel::Spanne&) {
        return std::optional<std::string>(spanne);
    };
    const double vorher = megabyte("VmRSS:");
    QElapsedTimer uhr;
    uhr.start();
    form.findChild<QAction*>(QStringLiteral("lohnsteuertabelle"))->trigger();
    auto* w = dynamic_cast<quorvel::Tabellenfenster*>(form.flaeche()->activeSubWindow());
    if (!w) return std::fprintf(stderr, "kein Tabellenfenster\n"), 1;
    while (w->rechnet()) warte(20);
    const double sekunden = double(uhr.elapsed()) / 1000;
    QTableView* v = w->ansicht();
    for (int z : {w->modell().rowCount() - 1, w->modell().rowCount() / 2, 0}) {
        v->scrollTo(w->modell().index(z, 0));
        warte(20);
    }
    std::printf(
        "Tabellenfenster, %s Zeilen (%d gezeigt): vorher %.1f MB, Spitze %.1f MB, danach %.1f MB resident, "
        "%.1f s\n",
        std::to_string(zeilen).c_str(), w->modell().rowCount(), vorher, megabyte("VmHWM:"),
        megabyte("VmRSS:"), sekunden);
    return 0;
}
