#pragma once
// The program's own pictures as they are drawn. The build draws each of them once
// (quorvel-bilddaten) into a source file of pixels, and the program shows those pixels
// (app/bilder.h): drawing them at every start cost more than the rest of the main window.

#include <QImage>

namespace quorvel {

enum class Bild {
    Rechner16,  // the main window's icon, 16, 32 and 48 pixels
    Rechner32,
    Rechner48,
    Blatt16,  // every child window's icon, 16 and 32 pixels
    Blatt32,
    Muenzen,  // 16 × 16 at the pension window's top left corner
    Hinweis,  // 183 × 181: the cartoon figure of the start notice
};
inline constexpr int bildAnzahl = 7;

// Draws a picture; needs a QGuiApplication.
QImage zeichne(Bild bild);

// A picture's pixels as the build drew them, rows as QImage keeps them (`format` is a
// QImage::Format), indexed by Bild.
struct Bilddaten {
    int breite;
    int hoehe;
    int format;
    int zeilenlaenge;  // bytes
    const unsigned char* pixel;
};
extern const Bilddaten gezeichneteBilder[bildAnzahl];

}  // namespace quorvel
