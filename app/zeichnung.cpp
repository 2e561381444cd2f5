/*
 * Paints the program's pictures with QPainter and hands each back as a QImage. The icon motifs are
 * laid out in logical units, and quadrat scales them to the wanted edge, so one motif can serve
 * several sizes; the large figure is painted directly in pixels. Later shapes cover earlier ones,
 * so the order of the drawing calls is part of each picture.
 */
#include "app/zeichnung.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace quorvel {

namespace {

// Draws on a canvas of `raster` × `raster` units, scaled to a square pixmap of `kante` pixels.
template <class Zeichnen>
QPixmap quadrat(int kante, double raster, Zeichnen zeichnen) {
    QPixmap bild(kante, kante);
    // A new pixmap has undefined pixels, and the motifs leave their surroundings unpainted.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the motif draws in raster units: an edge of 48 on a raster of 32 gives the
    // factor 1.5, so pens grow with the picture as well. The raster is a double, so an edge of 16
    // gives 0.5 and not 0.
    p.scale(kante / raster, kante / raster);
    zeichnen(p);
    return bild;
}

void rechner(QPainter& p) {
    // A pocket calculator with a euro sign in its display.
    QLinearGradient gehaeuse(0, 0, 0, 32);
    gehaeuse.setColorAt(0, QColor(70, 90, 170));
    gehaeuse.setColorAt(1, QColor(30, 40, 110));
    p.setPen(QPen(QColor(20, 25, 70), 1));
    p.setBrush(gehaeuse);
    p.drawRoundedRect(QRectF(5, 1.5, 22, 29), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 235, 190));
    p.drawRect(QRectF(8, 4.5, 16, 7));
    p.setPen(QPen(QColor(30, 60, 30), 1.6));
    QFont f("Liberation Sans");
    // The pixel size is scaled like the shapes: 7 units are 3.5 pixels at an edge of 16 and 10.5
    // at 48.
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    // The text rectangle is one unit narrower than the display, which keeps the right-aligned sign
    // off its edge.
    p.drawText(QRectF(8, 4.5, 15, 7), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8("€"));
    p.setPen(Qt::NoPen);
    // The last key starts at 8 + 2 * 5.6 = 19.2 and 14 + 2 * 5.2 = 24.4 and ends at 23.4 and 28.2,
    // still within the case, which reaches to 27 and 30.5. Wider steps or keys have to respect
    // that.
    for (int zeile = 0; zeile < 3; ++zeile) {
        for (int spalte = 0; spalte < 3; ++spalte) {
            const bool rot = zeile == 2 && spalte == 2;
            p.setBrush(rot ? QColor(230, 70, 50) : QColor(225, 228, 240));
            p.drawRoundedRect(QRectF(8 + spalte * 5.6, 14 + zeile * 5.2, 4.2, 3.8), 0.8, 0.8);
        }
    }
}

void blatt(QPainter& p) {
    // A sheet with a folded corner, ruled lines and a coin.
    QPainterPath umriss;
    umriss.moveTo(6, 2);
    umriss.lineTo(20, 2);
    umriss.lineTo(27, 9);
    umriss.lineTo(27, 30);
    umriss.lineTo(6, 30);
    umriss.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 90), 1.2));
    p.setBrush(QColor(255, 255, 250));
    p.drawPath(umriss);
    // This path stays open: filling closes it along the slanted edge of the sheet, while the pen
    // draws only the two fold lines.
    QPainterPath ecke;
    ecke.moveTo(20, 2);
    ecke.lineTo(20, 9);
    ecke.lineTo(27, 9);
    p.setBrush(QColor(215, 215, 235));
    p.drawPath(ecke);
    p.setPen(QPen(QColor(90, 110, 200), 1.4));
    for (int y : {13, 17, 21}) p.drawLine(QPointF(9, y), QPointF(24, y));
    // The last line is short to leave room for the coin, whose left edge is at 21.5 - 4 = 17.5.
    p.drawLine(QPointF(9, 25), QPointF(15, 25));
    p.setPen(QPen(QColor(150, 100, 10), 1));
    p.setBrush(QColor(245, 200, 60));
    p.drawEllipse(QPointF(21.5, 25.5), 4, 4);
}

void muenzen(QPainter& p) {
    // A small stack of coins.
    p.setPen(QPen(QColor(130, 85, 10), 0.8));
    // Built from the bottom up, with y at 12.5, 9.3 and 6.1. Each coin overlaps the top of the one
    // below it, so the reverse order would put the lower coins in front.
    for (int i = 0; i < 3; ++i) {
        const double y = 12.5 - i * 3.2;
        p.setBrush(QColor(230, 175, 40));
        p.drawRect(QRectF(2.5, y - 0.2, 11, 2.2));
        // The top face comes after the side and hides the side's straight upper edge.
        p.setBrush(QColor(250, 210, 80));
        p.drawEllipse(QRectF(2.5, y - 2, 11, 4));
    }
}

QPixmap hinweis() {
    // A cheerful coin with a face that points up at the menu bar, a pocket calculator in
    // its other hand.
    QPixmap bild(183, 181);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient himmel(0, 0, 0, 181);
    himmel.setColorAt(0, QColor(200, 222, 255));
    himmel.setColorAt(1, QColor(248, 250, 255));
    // The sky covers the whole pixmap, so it needs no clearing first.
    p.fillRect(bild.rect(), himmel);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 200));
    p.drawEllipse(QPointF(26, 24), 15, 15);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(QPointF(92, 164), 48, 8);

    const QPen glied(QColor(55, 55, 60), 6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(glied);
    p.drawLine(QPointF(80, 130), QPointF(74, 157));
    p.drawLine(QPointF(104, 130), QPointF(110, 157));
    p.setPen(QPen(QColor(40, 20, 10), 1.2));
    p.setBrush(QColor(120, 60, 25));
    p.drawEllipse(QRectF(58, 153, 22, 11));
    p.drawEllipse(QRectF(104, 153, 22, 11));

    // Arms behind the coin: the right one points up, the left one holds the calculator.
    p.setPen(QPen(QColor(55, 55, 60), 5, Qt::SolidLine, Qt::RoundCap));
    // The brush still holds the shoe colour, which would fill the area between each arm's curve
    // and the straight line joining its ends.
    p.setBrush(Qt::NoBrush);
    QPainterPath oben;
    oben.moveTo(128, 82);
    oben.quadTo(150, 70, 156, 42);
    p.drawPath(oben);
    QPainterPath unten;
    unten.moveTo(54, 104);
    unten.quadTo(40, 116, 38, 122);
    p.drawPath(unten);

    // The centre lies up and left of the coin's own (92, 92), so the light seems to come from
    // there. The far rim is about 24 + 44 = 68 away, beyond the radius of 62, and gets the last
    // colour, since gradients pad by default.
    QRadialGradient gold(QPointF(78, 72), 62);
    gold.setColorAt(0, QColor(255, 238, 150));
    gold.setColorAt(0.6, QColor(242, 192, 60));
    gold.setColorAt(1, QColor(205, 140, 20));
    p.setPen(QPen(QColor(150, 100, 10), 3));
    p.setBrush(gold);
    p.drawEllipse(QPointF(92, 92), 44, 44);
    p.setPen(QPen(QColor(200, 140, 25), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(92, 92), 38, 38);

    // Face: eyes looking up to the right, brows, cheeks and a wide smile.
    for (double x : {78.0, 106.0}) {
        p.setPen(QPen(Qt::black, 1.3));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, 80), 7, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(x + 2, 76.5), 3.6, 3.6);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x + 3, 75.5), 1.1, 1.1);
        p.setPen(QPen(QColor(110, 70, 10), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, anticlockwise from three o'clock: 120 degrees
        // starting at 30 give the upper part of the ellipse, an arched brow.
        p.drawArc(QRectF(x - 8, 63, 16, 8), 30 * 16, 120 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 110, 110));
    p.drawEllipse(QPointF(66, 101), 7, 4.5);
    p.drawEllipse(QPointF(118, 101), 7, 4.5);
    QPainterPath mund;
    mund.moveTo(73, 97);
    // Both curves join the same corners. A curve passes halfway between the corners' height and
    // its control point: the lower lip reaches (97 + 127) / 2 = 112, the upper one (97 + 105) / 2
    // = 101, and the area between them is the open mouth.
    mund.quadTo(92, 127, 111, 97);
    mund.quadTo(92, 105, 73, 97);
    p.setPen(QPen(QColor(90, 20, 20), 1.4));
    p.setBrush(QColor(150, 30, 35));
    p.drawPath(mund);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 110, 120));
    p.drawEllipse(QPointF(92, 110.5), 7, 3.2);

    // Gloved hands: a pointing finger above, the calculator below.
    p.setPen(QPen(Qt::black, 1.3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(154, 16, 6, 18), 3, 3);
    p.drawEllipse(QPointF(157, 40), 7.5, 7);
    p.setBrush(QColor(60, 75, 150));
    p.drawRoundedRect(QRectF(18, 112, 26, 34), 3, 3);
    p.setBrush(QColor(200, 235, 190));
    p.drawRect(QRectF(22, 116, 18, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 228, 240));
    for (int zeile = 0; zeile < 3; ++zeile)
        for (int spalte = 0; spalte < 3; ++spalte)
            p.drawRect(QRectF(22.5 + spalte * 6, 127 + zeile * 6, 4, 4));
    p.setPen(QPen(Qt::black, 1.3));
    p.setBrush(Qt::white);
    // Drawn after the calculator, so that the hand lies over its right edge and seems to hold it.
    p.drawEllipse(QPointF(40, 124), 6.5, 6);

    // Two sparkles by the raised finger.
    p.setPen(QPen(QColor(255, 190, 40), 2, Qt::SolidLine, Qt::RoundCap));
    for (QPointF m : {QPointF(172, 22), QPointF(140, 14)}) {
        p.drawLine(m - QPointF(4, 0), m + QPointF(4, 0));
        p.drawLine(m - QPointF(0, 4), m + QPointF(0, 4));
    }
    return bild;
}

}  // namespace

QImage zeichne(Bild bild) {
    switch (bild) {
        case Bild::Rechner16:
            return quadrat(16, 32, rechner).toImage();
        case Bild::Rechner32:
            return quadrat(32, 32, rechner).toImage();
        case Bild::Rechner48:
            return quadrat(48, 32, rechner).toImage();
        case Bild::Blatt16:
            return quadrat(16, 32, blatt).toImage();
        case Bild::Blatt32:
            return quadrat(32, 32, blatt).toImage();
        case Bild::Muenzen:
            // The coins are laid out on a raster of 16 and so drawn at scale 1; the other two
            // motifs use 32.
            return quadrat(16, 16, muenzen).toImage();
        case Bild::Hinweis:
            return hinweis().toImage();
    }
    // Reached only with a value that is no enumerator; the result is a null image.
    return {};
}

}  // namespace quorvel
