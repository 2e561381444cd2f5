// bildschirm X Y BREITE HOEHE: a digest of what the screen shows in that rectangle, on stdout.
// The desktop tests compare two such digests to see whether a part of the program's window
// changed on the screen, as the user would see it, without writing a picture anywhere.

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "Aufruf: bildschirm X Y BREITE HOEHE\n");
        return 2;
    }
    QGuiApplication programm(argc, argv);
    QScreen* schirm = QGuiApplication::primaryScreen();
    if (!schirm) {
        std::fprintf(stderr, "bildschirm: kein Bildschirm\n");
        return 1;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), b = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const QImage bild = schirm->grabWindow(0, x, y, b, h).toImage().convertToFormat(QImage::Format_RGB32);
    if (bild.isNull() || bild.width() != b || bild.height() != h) {
        std::fprintf(stderr, "bildschirm: kein Bild von %dx%d bei %d,%d\n", b, h, x, y);
        return 1;
    }
    QCryptographicHash summe(QCryptographicHash::Sha1);
    for (int zeile = 0; zeile < bild.height(); ++zeile)
        summe.addData(QByteArrayView(reinterpret_cast<const char*>(bild.constScanLine(zeile)), b * 4));
    return std::printf("%s\n", summe.result().toHex().constData()) > 0 ? 0 : 1;
}
