#pragma once
// The program's own pictures: window icons and the decorative pictures that picture boxes of
// the windows show, as the build drew them (app/zeichnung.h).

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>
#include <string_view>

namespace quorvel {

QIcon hauptfensterSymbol();  // the main window
QIcon kindfensterSymbol();   // every child window

QPixmap hinweisFigur();  // 183 × 181: the cartoon figure of the start notice
QPixmap eckBild();       // 16 × 16: the small picture at the pension window's top left corner

// The picture a picture box of a window shows; a null pixmap for a box without one.
QPixmap bildFuer(std::string_view fenster, std::string_view element);

// A picture as PNG bytes, in memory: every picture file is written by the one file routine.
// Empty when it cannot be encoded.
std::string pngDaten(const QImage& bild);

}  // namespace quorvel
