// ablage ERWARTET SEKUNDEN: waits until the X clipboard holds ERWARTET, at most SEKUNDEN long.
// The end-to-end test copies a result field of the running program and reads it here: what
// the user would see, taken from the program through the desktop, not from inside it.

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: ablage ERWARTET SEKUNDEN\n");
        return 2;
    }
    QGuiApplication programm(argc, argv);
    const QString erwartet = QString::fromUtf8(argv[1]);
    QDeadlineTimer frist(std::atoi(argv[2]) * 1000);
    QString text;
    do {
        QCoreApplication::processEvents();
        text = QGuiApplication::clipboard()->text();
        if (text == erwartet) return 0;
        QThread::msleep(50);
    } while (!frist.hasExpired());
    std::fprintf(stderr, "ablage: \"%s\" erwartet, \"%s\" vorgefunden\n", argv[1], text.toUtf8().constData());
    return 1;
}
