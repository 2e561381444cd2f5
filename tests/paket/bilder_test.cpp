// quorvel-bilder: the folder it is given is made when missing, and at QT_SCALE_FACTOR=2 every
// picture is the picture at scale 1 drawn twice as large, the calculator windows included.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <utility>

namespace {

const QStringList bilder{"hauptfenster.png",     "einkommensteuer.png",   "lohnsteuer2006.png",
                         "rentenschaetzung.png", "lohnsteuertabelle.png", "steuerklassenvergleich.png"};

struct Lauf {
    int status;
    QString fehler;
};

Lauf zeichne(const QString& ordner, const QString& massstab = {}) {
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("QT_QPA_PLATFORM", "offscreen");
    umgebung.remove("QT_SCALE_FACTOR");
    if (!massstab.isEmpty()) umgebung.insert("QT_SCALE_FACTOR", massstab);
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral(QUORVEL_BILDER), {ordner});
    if (!p.waitForFinished(120000)) return {-1, "kein Ende"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The share of pixels whose colour differs in no channel by more than `toleranz`.
double gleicherAnteil(const QImage& a, const QImage& b, int toleranz) {
    long gleich = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            gleich += std::abs(p.red() - q.red()) <= toleranz &&
                      std::abs(p.green() - q.green()) <= toleranz &&
                      std::abs(p.blue() - q.blue()) <= toleranz;
        }
    return double(gleich) / (double(a.width()) * a.height());
}

class QuorvelBilder : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString pfad(const QString& name) const { return tmp.filePath(name); }
};

TEST_F(QuorvelBilder, LegtDenFehlendenOrdnerMitSeinenElternAn) {
    ASSERT_TRUE(tmp.isValid());
    const Lauf l = zeichne(pfad("neu/tiefer"));
    ASSERT_EQ(l.status, 0) << l.fehler.toStdString();
    for (const QString& b : bilder) {
        const QImage bild(pfad("neu/tiefer/" + b));
        EXPECT_FALSE(bild.isNull()) << b.toStdString();
    }
}

TEST_F(QuorvelBilder, EineDateiStattDesOrdnersIstEinFehlerMitIhremNamen) {
    ASSERT_TRUE(tmp.isValid());
    QFile datei(pfad("datei"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    for (const QString& ziel : {pfad("datei"), pfad("datei/unter")}) {
        const Lauf l = zeichne(ziel);
        EXPECT_EQ(l.status, 2) << ziel.toStdString();
        EXPECT_TRUE(l.fehler.contains(ziel)) << l.fehler.toStdString();
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"datei"});
}

TEST_F(QuorvelBilder, BeiMassstabZweiIstJedesBildDasEinfacheDoppeltSoGross) {
    ASSERT_TRUE(tmp.isValid());
    for (auto [ordner, massstab] : {std::pair{"eins", ""}, {"zwei", "2"}}) {
        ASSERT_TRUE(QDir().mkpath(pfad(ordner)));
        const Lauf l = zeichne(pfad(ordner), massstab);
        ASSERT_EQ(l.status, 0) << massstab << ": " << l.fehler.toStdString();
    }
    for (const QString& b : bilder) {
        SCOPED_TRACE(b.toStdString());
        const QImage eins = QImage(pfad("eins/" + b)).convertToFormat(QImage::Format_RGB32);
        const QImage zwei = QImage(pfad("zwei/" + b)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(eins.isNull());
        ASSERT_FALSE(zwei.isNull());
        // Fonts measure a little differently at another scale: a few pixels of the window's size.
        EXPECT_NEAR(zwei.width(), 2 * eins.width(), 8);
        EXPECT_NEAR(zwei.height(), 2 * eins.height(), 8);
        // In blocks of 8 × 8 pixels of scale 1 both show the same: text set a pixel apart at the
        // other scale blurs away. A window drawn at half size into the doubled frame leaves four
        // fifths of the picture a different colour.
        const QSize bloecke = eins.size() / 8;
        const auto grob = [&](const QImage& bild) {
            return bild.scaled(bloecke, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        EXPECT_GT(gleicherAnteil(grob(eins), grob(zwei), 24), 0.95);
    }
}

}  // namespace
