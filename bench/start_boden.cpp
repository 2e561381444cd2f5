// The toolkit's floor: the least a Qt program with a multiple-document main window does to
// show itself. With "--menue" it also carries a text menu bar, whose first paint loads the fonts.
// With "--gezeichnet" it goes once more through the event loop before it ends, so that the
// window has been painted into its backing store, as every window of a full session is.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>
#include <cstring>

#include "bench/startpunkt.h"

int main(int argc, char** argv) {
    quorvel::bench::meldeZeitpunkt("main");
    QApplication programm(argc, argv);
    quorvel::bench::meldeZeitpunkt("anwendung");
    QMainWindow fenster;
    fenster.setCentralWidget(new QMdiArea(&fenster));
    bool gezeichnet = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--menue") == 0) fenster.menuBar()->addAction(QStringLiteral("beenden"));
        gezeichnet = gezeichnet || std::strcmp(argv[i], "--gezeichnet") == 0;
    }
    fenster.resize(813, 586);
    quorvel::bench::meldeZeitpunkt("gebaut");
    fenster.show();
    quorvel::bench::meldeZeitpunkt("gestartet");
    QTimer::singleShot(0, &programm, [&] {
        quorvel::bench::meldeZeitpunkt("gezeigt");
        if (!gezeichnet) return QApplication::quit();
        QTimer::singleShot(0, &programm, [] {
            quorvel::bench::meldeZeitpunkt("alle");
            QApplication::quit();
        });
    });
    return QApplication::exec();
}
