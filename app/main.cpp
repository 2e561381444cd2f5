#include <QApplication>
#include <cstdio>
#include <string_view>

#include "app/ansicht.h"
#include "app/extras/extras.h"
#include "app/mdiform1.h"

int main(int argc, char** argv) {
    // Answered before Qt starts, so that it needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--version") {
            const bool geschrieben =
                std::fputs("quorvel " QUORVEL_VERSION "\nLizenz: GPL-3.0-or-later\n", stdout) >= 0;
            return geschrieben && std::fflush(stdout) == 0 ? 0 : 1;
        }
    QApplication programm(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    // Ties the windows to the installed desktop entry and its icon (Wayland, task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
    quorvel::darstellungEinrichten();
    quorvel::MDIForm1 hauptfenster;
    hauptfenster.lageMerken = true;
    quorvel::baueExtras(hauptfenster);
    hauptfenster.start();
    return QApplication::exec();
}
