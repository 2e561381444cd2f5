#include "print/qtdruck.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <memory>

#include "print/ausdruck.h"
#include "print/datei.h"

namespace quorvel {

namespace {

QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A QGuiApplication for the time of one call when the program has none (quorvel-rechner).
// Offscreen: printing to a file needs fonts, not a display.
class Anwendung {
public:
    Anwendung() {
        if (!QCoreApplication::instance()) anwendung_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    bool bereit() const { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

private:
    char name_[8] = "quorvel";
    char schalter_[10] = "-platform";
    char plattform_[10] = "offscreen";
    int argc_ = 3;
    char* argv_[4] = {name_, schalter_, plattform_, nullptr};
    std::unique_ptr<QGuiApplication> anwendung_;
};

class Dialogfunktion : public Druckdialog {
public:
    Dialogfunktion(const std::function<bool(QPrinter&)>& dialog, QPrinter& drucker)
        : dialog_(dialog), drucker_(drucker) {}
    bool bestaetigt() override { return dialog_(drucker_); }

private:
    const std::function<bool(QPrinter&)>& dialog_;
    QPrinter& drucker_;
};

}  // namespace

QtDruckflaeche::QtDruckflaeche()
    : drucker_(QPrinter::HighResolution), punkteJeEinheit_(drucker_.resolution() / 1440.0) {}

QtDruckflaeche::~QtDruckflaeche() {
    if (maler_.isActive()) maler_.end();
}

void QtDruckflaeche::pruefe() const {
    if (drucker_.printerState() == QPrinter::Error || drucker_.printerState() == QPrinter::Aborted)
        throw Druckfehler("Druckerfehler");
}

void QtDruckflaeche::beginne() {
    if (maler_.isActive()) return;
    if (!maler_.begin(&drucker_)) throw Druckfehler("Drucker nicht bereit");
    maler_.setFont(schrift_);
}

void QtDruckflaeche::hochformat() {
    if (!drucker_.setPageOrientation(QPageLayout::Portrait)) throw Druckfehler("Hochformat nicht möglich");
}

void QtDruckflaeche::zentimeter() { punkteJeEinheit_ = drucker_.resolution() / 2.54; }

void QtDruckflaeche::schrift(const Druckschrift& schrift) {
    QFont f(qtext(schrift.name));
    f.setPointSizeF(schrift.punkt);
    f.setBold(schrift.fett);
    schrift_ = f;
    if (maler_.isActive()) maler_.setFont(schrift_);
}

void QtDruckflaeche::position(double x, double y) { position_ = QPointF(x, y); }

void QtDruckflaeche::schreibe(std::string_view text) {
    beginne();
    // QPainter places the baseline at y; the position is the top of the text's cell.
    const double oberkante = QFontMetricsF(schrift_, &drucker_).ascent();
    maler_.drawText(QPointF(position_.x() * punkteJeEinheit_, position_.y() * punkteJeEinheit_ + oberkante),
                    qtext(text));
    pruefe();
}

double QtDruckflaeche::textBreite(std::string_view text) {
    // The printer's metrics: the screen's differ by a few percent.
    return QFontMetricsF(schrift_, &drucker_).horizontalAdvance(qtext(text)) / punkteJeEinheit_;
}

double QtDruckflaeche::breite() { return drucker_.pageRect(QPrinter::DevicePixel).width() / punkteJeEinheit_; }

void QtDruckflaeche::beenden() {
    beginne();
    if (!maler_.end()) throw Druckfehler("Dokument nicht beendet");
    pruefe();
}

bool PdfZiel::bestaetigt() {
    drucker_.setOutputFileName(datei_);
    drucker_.setOutputFormat(QPrinter::PdfFormat);
    return true;
}

bool druckeMitDialog(std::string_view fenster, Felder& felder, const std::function<bool(QPrinter&)>& dialog) {
    const Ausdruck ausdruck = findeAusdruck(fenster);
    if (!ausdruck) return false;
    QtDruckflaeche flaeche;
    Dialogfunktion port(dialog, flaeche.drucker());
    return ausdruck(felder, port, flaeche);
}

int druckeNachPdf(std::string_view fenster, Felder& felder, const std::filesystem::path& ziel,
                  std::string& fehler) {
    namespace fs = std::filesystem;
    const Ausdruck ausdruck = findeAusdruck(fenster);
    if (!ausdruck) {
        fehler = "Das Fenster " + std::string(fenster) + " hat keinen Ausdruck";
        return 2;
    }
    const std::string name = ziel.string();
    auto misslungen = [&](const std::string& grund) {
        fehler = "Kann nicht nach \"" + name + "\" drucken: " + grund;
        return 2;
    };
    Anwendung anwendung;
    if (!anwendung.bereit()) return misslungen("das Programm hat keine QGuiApplication");

    const std::string grund = ersetzeDatei(ziel, [&](const fs::path& neu) -> std::string {
        QtDruckflaeche flaeche;
        PdfZiel dialog(flaeche.drucker(), QString::fromStdString(neu.string()));
        return ausdruck(felder, dialog, flaeche) ? "" : "der Ausdruck wurde nicht beendet";
    });
    if (!grund.empty()) return misslungen(grund);
    return 0;
}

}  // namespace quorvel
