#include "print/qtdruck.h"

#include <stdlib.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "print/ausdruck.h"
#include "print/datei.h"

namespace quorvel {

namespace {

QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

namespace fs = std::filesystem;

// QPrinter writes only into a file it names itself and notices no failed write. It prints into
// a directory of the program's own; the document is read back and written out by
// schreibeDatei like every file.
class Zwischenordner {
public:
    Zwischenordner() {
        std::error_code f;
        std::string vorlage = (fs::temp_directory_path(f) / "quorvel-XXXXXX").native();
        if (f) {
            fehler_ = f.message();
        } else if (!::mkdtemp(vorlage.data())) {
            fehler_ = std::strerror(errno);
        } else {
            pfad_ = vorlage;
        }
    }
    ~Zwischenordner() {
        std::error_code egal;
        if (!pfad_.empty()) fs::remove_all(pfad_, egal);
    }
    Zwischenordner(const Zwischenordner&) = delete;
    Zwischenordner& operator=(const Zwischenordner&) = delete;
    const std::string& fehler() const { return fehler_; }
    QString datei(const fs::path& endung) const {
        return QFile::decodeName((pfad_ / "seite").concat(endung.native()).c_str());
    }

private:
    fs::path pfad_;
    std::string fehler_;
};

// With SOURCE_DATE_EPOCH set, the document's creation date is that moment (UTC), so that the
// same call gives the same bytes. The date Qt writes is at least as long as the UTC form; the
// rest of its place is filled with blanks, which keeps every offset of the cross-reference table.
void reproduzierbar(std::string& pdf) {
    const char* epoche = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoche || !*epoche) return;
    char* ende = nullptr;
    errno = 0;
    const long long sekunden = std::strtoll(epoche, &ende, 10);
    if (errno != 0 || *ende != '\0' || sekunden < 0) return;
    const std::time_t t = static_cast<std::time_t>(sekunden);
    std::tm utc{};
    if (!::gmtime_r(&t, &utc)) return;
    char datum[32];
    if (std::strftime(datum, sizeof datum, "(D:%Y%m%d%H%M%SZ)", &utc) == 0) return;
    constexpr std::string_view schluessel = "/CreationDate ";
    const std::size_t anfang = pdf.find(schluessel);
    if (anfang == std::string::npos) return;
    const std::size_t von = anfang + schluessel.size();
    const std::size_t bis = pdf.find(')', von);
    const std::string_view neu = datum;
    if (bis == std::string::npos || pdf[von] != '(' || bis + 1 - von < neu.size()) return;
    std::string ersatz(neu);
    ersatz.resize(bis + 1 - von, ' ');
    pdf.replace(von, ersatz.size(), ersatz);
}

// The printed file back into memory; an empty string when it is a whole PDF document.
std::string liesPdf(const QString& datei, std::string& pdf) {
    std::ifstream f(QFile::encodeName(datei).toStdString(), std::ios::binary);
    if (!f) return "der Ausdruck ist nicht lesbar";
    pdf.assign(std::istreambuf_iterator<char>(f), {});
    if (f.bad()) return "der Ausdruck ist nicht lesbar";
    // A document cut short (a full disk) lacks the end of its trailer.
    std::string_view rest = pdf;
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
    if (!rest.ends_with("%%EOF")) return "das Dokument ist unvollständig";
    reproduzierbar(pdf);
    return "";
}

// The user's dialog; a file chosen there ("Print to File") is printed into `ordner` instead.
class Dialogfunktion : public Druckdialog {
public:
    Dialogfunktion(const std::function<bool(QPrinter&)>& dialog, QPrinter& drucker,
                   std::optional<Zwischenordner>& ordner)
        : dialog_(dialog), drucker_(drucker), ordner_(ordner) {}
    bool bestaetigt() override {
        if (!dialog_(drucker_)) return false;
        datei_ = drucker_.outputFileName();
        if (datei_.isEmpty()) return true;
        ordner_.emplace();
        if (!ordner_->fehler().empty()) throw Druckfehler(ordner_->fehler());
        drucker_.setOutputFileName(
            ordner_->datei(fs::path(QFile::encodeName(datei_).toStdString()).extension()));
        return true;
    }
    // The file name chosen in the dialog, empty for a printer.
    const QString& datei() const { return datei_; }

private:
    const std::function<bool(QPrinter&)>& dialog_;
    QPrinter& drucker_;
    std::optional<Zwischenordner>& ordner_;
    QString datei_;
};

}  // namespace

QtDruckflaeche::QtDruckflaeche()
    : drucker_(QPrinter::HighResolution),
      masse_(schrift_, &drucker_),
      punkteJeEinheit_(drucker_.resolution() / 1440.0) {}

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

void QtDruckflaeche::querformat() {
    if (!drucker_.setPageOrientation(QPageLayout::Landscape)) throw Druckfehler("Querformat nicht möglich");
}

void QtDruckflaeche::zentimeter() { punkteJeEinheit_ = drucker_.resolution() / 2.54; }

void QtDruckflaeche::schrift(const Druckschrift& schrift) {
    QFont f(qtext(schrift.name));
    f.setPointSizeF(schrift.punkt);
    f.setBold(schrift.fett);
    schrift_ = f;
    masse_ = QFontMetricsF(schrift_, &drucker_);
    if (maler_.isActive()) maler_.setFont(schrift_);
}

void QtDruckflaeche::position(double x, double y) { position_ = QPointF(x, y); }

void QtDruckflaeche::schreibe(std::string_view text) {
    beginne();
    // QPainter places the baseline at y; the position is the top of the text's cell.
    const double oberkante = masse_.ascent();
    maler_.drawText(QPointF(position_.x() * punkteJeEinheit_, position_.y() * punkteJeEinheit_ + oberkante),
                    qtext(text));
    pruefe();
}

double QtDruckflaeche::textBreite(std::string_view text) {
    // The printer's metrics: the screen's differ by a few percent.
    return masse_.horizontalAdvance(qtext(text)) / punkteJeEinheit_;
}

void QtDruckflaeche::linie(double x1, double y1, double x2, double y2) {
    beginne();
    QPen stift(Qt::black);
    stift.setWidthF(drucker_.resolution() / 144.0);  // half a point
    maler_.setPen(stift);
    maler_.drawLine(
        QLineF(x1 * punkteJeEinheit_, y1 * punkteJeEinheit_, x2 * punkteJeEinheit_, y2 * punkteJeEinheit_));
    pruefe();
}

double QtDruckflaeche::breite() {
    return drucker_.pageRect(QPrinter::DevicePixel).width() / punkteJeEinheit_;
}

double QtDruckflaeche::hoehe() {
    return drucker_.pageRect(QPrinter::DevicePixel).height() / punkteJeEinheit_;
}

void QtDruckflaeche::neueSeite() {
    beginne();
    if (!drucker_.newPage()) throw Druckfehler("Seite nicht begonnen");
    pruefe();
}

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

namespace {

using Druck = std::function<bool(Druckdialog&, Druckflaeche&)>;
// Before the dialog: what the printout sets up on the printer.
using Vorbereitung = void (*)(QPrinter&);

void nichts(QPrinter&) {}
// A table is drawn over the whole printable area: the margins are the page's.
void a4(QPrinter& drucker) {
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// The printed file handed on in pieces, once it is known to be a whole PDF document.
std::string gibPdf(const QString& datei, const std::function<void(std::string_view)>& schreibe) {
    std::ifstream f(QFile::encodeName(datei).toStdString(), std::ios::binary);
    if (!f) return "der Ausdruck ist nicht lesbar";
    f.seekg(0, std::ios::end);
    const std::streamoff laenge = f.tellg();
    std::string stueck(std::min<std::streamoff>(laenge, 64), '\0');
    f.seekg(laenge - static_cast<std::streamoff>(stueck.size()));
    f.read(stueck.data(), static_cast<std::streamsize>(stueck.size()));
    std::string_view rest = stueck;
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
    if (!f || !rest.ends_with("%%EOF")) return "das Dokument ist unvollständig";
    f.seekg(0);
    bool erstes = true;
    while (f) {
        stueck.resize(1 << 20);
        f.read(stueck.data(), static_cast<std::streamsize>(stueck.size()));
        stueck.resize(static_cast<std::size_t>(f.gcount()));
        if (stueck.empty()) break;
        // The creation date stands near the start, in the first piece.
        if (erstes) reproduzierbar(stueck);
        erstes = false;
        schreibe(stueck);
    }
    return f.bad() ? "der Ausdruck ist nicht lesbar" : "";
}

bool mitDialog(const Druck& druck, const std::function<bool(QPrinter&)>& dialog, Vorbereitung vorbereitung) {
    std::optional<Zwischenordner> ordner;
    QString gedruckt, gewaehlt;
    {
        QtDruckflaeche flaeche;
        vorbereitung(flaeche.drucker());
        Dialogfunktion port(dialog, flaeche.drucker(), ordner);
        if (!druck(port, flaeche)) {
            // A printout stopped halfway goes no further (a dialog cancelled started none).
            flaeche.drucker().abort();
            return false;
        }
        gedruckt = flaeche.drucker().outputFileName();
        gewaehlt = port.datei();
    }  // the document is complete once the printer is gone
    if (gewaehlt.isEmpty()) return true;
    // In pieces: a long table's document need not fit into memory.
    Schreibvorgang ausgabe({QFile::encodeName(gewaehlt).toStdString()});
    Dateifehler fehler;
    const std::string gelesen = gibPdf(gedruckt, [&](std::string_view stueck) {
        if (!fehler) fehler = ausgabe.schreibe(0, stueck);
    });
    return gelesen.empty() && !fehler && !ausgabe.abschliessen();
}

// Prints into a PDF file of a scratch folder, then hands that file to `abholen`.
std::string inPdfDatei(const Druck& druck, Vorbereitung vorbereitung,
                       const std::function<std::string(const QString& datei)>& abholen) {
    Anwendung anwendung;
    if (!anwendung.bereit()) return "das Programm hat keine QGuiApplication";
    const Zwischenordner ordner;
    if (!ordner.fehler().empty()) return ordner.fehler();
    const QString datei = ordner.datei(".pdf");
    {
        QtDruckflaeche flaeche;
        vorbereitung(flaeche.drucker());
        PdfZiel dialog(flaeche.drucker(), datei);
        if (!druck(dialog, flaeche)) return "der Ausdruck wurde nicht beendet";
    }
    return abholen(datei);
}

std::string inPdf(const Druck& druck, std::string& pdf, Vorbereitung vorbereitung) {
    return inPdfDatei(druck, vorbereitung, [&](const QString& datei) { return liesPdf(datei, pdf); });
}

}  // namespace

bool druckeMitDialog(std::string_view fenster, Felder& felder, const std::function<bool(QPrinter&)>& dialog) {
    const Ausdruck ausdruck = findeAusdruck(fenster);
    if (!ausdruck) return false;
    return mitDialog([&](Druckdialog& d, Druckflaeche& f) { return ausdruck(felder, d, f); }, dialog,
                     &nichts);
}

std::string druckeInPdf(std::string_view fenster, Felder& felder, std::string& pdf) {
    const Ausdruck ausdruck = findeAusdruck(fenster);
    if (!ausdruck) return "Das Fenster " + std::string(fenster) + " hat keinen Ausdruck";
    return inPdf([&](Druckdialog& d, Druckflaeche& f) { return ausdruck(felder, d, f); }, pdf, &nichts);
}

bool druckeTabelleMitDialog(const Texttabelle& tabelle, const std::function<bool(QPrinter&)>& dialog) {
    return mitDialog([&](Druckdialog& d, Druckflaeche& f) { return druckeTabelle(tabelle, d, f); }, dialog,
                     &a4);
}

bool druckeTabelleMitLauf(const Texttabelle& tabelle, const std::function<bool(QPrinter&)>& dialog,
                          const Seitenlauf& lauf) {
    const Zeilenvektor zeilen(tabelle.zeilen);
    return mitDialog(
        [&](Druckdialog& d, Druckflaeche& f) { return druckeTabelle(tabelle, zeilen, d, f, lauf); }, dialog,
        &a4);
}

bool druckeTabelleMitLauf(const Texttabelle& kopf, const Tabellenzeilen& zeilen,
                          const std::function<bool(QPrinter&)>& dialog, const Seitenlauf& lauf) {
    return mitDialog([&](Druckdialog& d, Druckflaeche& f) { return druckeTabelle(kopf, zeilen, d, f, lauf); },
                     dialog, &a4);
}

std::string druckeTabelleInPdf(const Texttabelle& kopf, const Tabellenzeilen& zeilen,
                               const std::function<void(std::string_view)>& schreibe) {
    return inPdfDatei([&](Druckdialog& d, Druckflaeche& f) { return druckeTabelle(kopf, zeilen, d, f); }, &a4,
                      [&](const QString& datei) { return gibPdf(datei, schreibe); });
}

std::string druckeTabelleInPdf(const Texttabelle& tabelle, std::string& pdf) {
    return inPdf([&](Druckdialog& d, Druckflaeche& f) { return druckeTabelle(tabelle, d, f); }, pdf, &a4);
}

}  // namespace quorvel
