#pragma once
// The program's own pictures, drawn at run time: window icons and the decorative pictures
// that picture boxes of the windows show.

#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace quorvel {

QIcon hauptfensterSymbol();  // the main window
QIcon kindfensterSymbol();   // every child window

QPixmap hinweisFigur();  // 183 × 181: the cartoon figure of the start notice
QPixmap eckBild();       // 16 × 16: the small picture at the pension window's top left corner

// The picture a picture box of a window shows; a null pixmap for a box without one.
QPixmap bildFuer(std::string_view fenster, std::string_view element);

}  // namespace quorvel
