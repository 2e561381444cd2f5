// quorvel-symbol ORDNER GROESSE...: the program's icon for the desktop's menus, drawn from the
// main window's icon, as ORDNER/NxN/apps/quorvel.png for each size N.

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/bilder.h"
#include "print/datei.h"

namespace {

// The icon at `kante` pixels: a size the window icon is drawn in as it is, a smaller one scaled
// down from the next larger, a larger one scaled up from the largest.
QImage bild(const QIcon& symbol, int kante) {
    int groesste = 0;
    for (const QSize& s : symbol.availableSizes()) groesste = std::max(groesste, s.width());
    const QImage b = symbol.pixmap(std::min(kante, groesste)).toImage();
    if (b.width() == kante) return b;
    return b.scaled(kante, kante, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: quorvel-symbol ORDNER GROESSE...\n");
        return 2;
    }
    // A build step: no display, and the same pixels whatever the session around it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the session around it (no XDG_RUNTIME_DIR) are no concern of a build step.
    qInstallMessageHandler([](QtMsgType art, const QMessageLogContext&, const QString& text) {
        if (art == QtCriticalMsg || art == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QGuiApplication programm(argc, argv);
    const QIcon symbol = quorvel::hauptfensterSymbol();
    for (int i = 2; i < argc; ++i) {
        const int kante = std::atoi(argv[i]);
        const std::string groesse = std::to_string(kante) + "x" + std::to_string(kante);
        const std::filesystem::path ziel = std::filesystem::path(argv[1]) / groesse / "apps" / "quorvel.png";
        std::error_code fehler;
        std::filesystem::create_directories(ziel.parent_path(), fehler);
        const QImage b = kante > 0 ? bild(symbol, kante) : QImage();
        const std::string daten = b.width() == kante ? quorvel::pngDaten(b) : std::string();
        std::string grund = fehler ? fehler.message() : daten.empty() ? "nicht gezeichnet" : "";
        if (grund.empty()) grund = quorvel::schreibeDatei(ziel, daten);
        if (!grund.empty()) {
            std::fprintf(stderr, "quorvel-symbol: %s: %s\n", ziel.c_str(), grund.c_str());
            return 1;
        }
    }
    return 0;
}
