// The program's start-up as main() does it (the main window sets up its fonts itself, the Extras add
// their menu), ending once the main window shows the notice. With "--alle" every calculator window is
// opened through its menu command before the end, for the peak memory of a full session.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <cstring>

#include "app/extras/extras.h"
#include "app/mdiform1.h"
#include "bench/startpunkt.h"

int main(int argc, char** argv) {
    quorvel::bench::meldeZeitpunkt("main");
    bool alle = false;
    for (int i = 1; i < argc; ++i) alle = alle || std::strcmp(argv[i], "--alle") == 0;
    QApplication programm(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
    quorvel::bench::meldeZeitpunkt("anwendung");
    quorvel::MDIForm1 hauptfenster;
    quorvel::baueExtras(hauptfenster);
    quorvel::bench::meldeZeitpunkt("gebaut");
    hauptfenster.start();
    quorvel::bench::meldeZeitpunkt("gestartet");
    QTimer::singleShot(0, &programm, [&] {
        quorvel::bench::meldeZeitpunkt("gezeigt");
        if (!alle) return QApplication::quit();
        for (const char* befehl : {"ekstb", "lohn", "lohn1", "lohn2", "rente"})
            if (auto* a = hauptfenster.findChild<QAction*>(befehl)) a->trigger();
        // Once more through the event loop, so that every window has been painted.
        QTimer::singleShot(0, &programm, [] {
            quorvel::bench::meldeZeitpunkt("alle");
            QApplication::quit();
        });
    });
    return QApplication::exec();
}
