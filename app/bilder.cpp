#include "app/bilder.h"

#include <QBuffer>

#include "app/zeichnung.h"

namespace quorvel {

namespace {

// A picture the build drew: the pixmap shows the pixels in place, copying nothing.
QPixmap gezeichnet(Bild bild) {
    const Bilddaten& d = gezeichneteBilder[static_cast<int>(bild)];
    return QPixmap::fromImage(
        QImage(d.pixel, d.breite, d.hoehe, d.zeilenlaenge, static_cast<QImage::Format>(d.format)));
}

}  // namespace

QIcon hauptfensterSymbol() {
    QIcon symbol;
    for (Bild b : {Bild::Rechner16, Bild::Rechner32, Bild::Rechner48}) symbol.addPixmap(gezeichnet(b));
    return symbol;
}

QIcon kindfensterSymbol() {
    QIcon symbol;
    for (Bild b : {Bild::Blatt16, Bild::Blatt32}) symbol.addPixmap(gezeichnet(b));
    return symbol;
}

QPixmap eckBild() { return gezeichnet(Bild::Muenzen); }

QPixmap hinweisFigur() { return gezeichnet(Bild::Hinweis); }

QPixmap bildFuer(std::string_view fenster, std::string_view element) {
    if (fenster == "Auswahl" && element == "Picture1") return hinweisFigur();
    if (fenster == "Rentenschaetzung" && element == "Zierbild") return eckBild();
    return {};
}

std::string pngDaten(const QImage& bild) {
    // Encoded in memory; whoever writes the bytes to a file does so through schreibeDatei.
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG")) return {};
    return daten.toStdString();
}

}  // namespace quorvel
