#pragma once
// The printouts on a QPrinter. The printer dialog itself (QPrintDialog) is a widget and lives
// with the application; it reaches the printout as a function over the printer.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "felder/felder.h"
#include "print/druckflaeche.h"
#include "print/tabellendruck.h"

namespace quorvel {

// A QPrinter at high resolution and a QPainter on it, begun at the first drawing, so that the
// dialog can set up the printer before. Positions are measured from the top-left corner of
// the printable area; layout units (1/1440 inch) until zentimeter(). "Arial" is whatever
// font the system puts in its place (Liberation Sans, with the same metrics).
class QtDruckflaeche : public Druckflaeche {
public:
    QtDruckflaeche();
    // A page half drawn when a printout failed is ended here and goes to the printer.
    ~QtDruckflaeche() override;
    QtDruckflaeche(const QtDruckflaeche&) = delete;
    QtDruckflaeche& operator=(const QtDruckflaeche&) = delete;

    QPrinter& drucker() { return drucker_; }

    void hochformat() override;
    void querformat() override;
    void zentimeter() override;
    void schrift(const Druckschrift& schrift) override;
    void position(double x, double y) override;
    void schreibe(std::string_view text) override;
    double textBreite(std::string_view text) override;
    void linie(double x1, double y1, double x2, double y2) override;
    double breite() override;
    double hoehe() override;
    void neueSeite() override;
    void beenden() override;

private:
    void beginne();
    void pruefe() const;

    QPrinter drucker_;
    QPainter maler_;  // after drucker_: it must end before the printer goes
    QFont schrift_;
    QFontMetricsF masse_;     // of schrift_ on the printer: a table measures thousands of texts
    double punkteJeEinheit_;  // device pixels per unit
    QPointF position_;
};

// A dialog that confirms at once and points the printer at a PDF file.
class PdfZiel : public Druckdialog {
public:
    PdfZiel(QPrinter& drucker, QString datei) : drucker_(drucker), datei_(std::move(datei)) {}
    bool bestaetigt() override;

private:
    QPrinter& drucker_;
    QString datei_;
};

// The printout of a window kind (class name or quorvel-rechner name, as findeAusdruck) on a
// fresh printer. `dialog` runs modally over that printer and returns true when the user
// confirmed; a QPrintDialog does it with `QPrintDialog(&drucker, parent).exec() ==
// QDialog::Accepted`. Cancelling prints nothing. False when nothing was printed: cancelled,
// failed, or a window kind without a printout. Needs a QGuiApplication.
bool druckeMitDialog(std::string_view fenster, Felder& felder, const std::function<bool(QPrinter&)>& dialog);

// The printout of a window kind as a PDF document in memory, for quorvel-rechner, with the
// dialog taken as confirmed. Starts a QGuiApplication (offscreen) for the time of the call
// when there is none. An empty string when printed, else the reason.
std::string druckeInPdf(std::string_view fenster, Felder& felder, std::string& pdf);

// A table on A4 pages (druckeTabelle), through the dialog as druckeMitDialog: the printer is
// set to A4 with margins of 1.5 cm before the dialog, which may choose another paper. False
// when nothing was printed.
bool druckeTabelleMitDialog(const Texttabelle& tabelle, const std::function<bool(QPrinter&)>& dialog);
// The same with progress and cancelling page by page; a cancelled printout is aborted (a printer
// file chosen in the dialog is not written).
bool druckeTabelleMitLauf(const Texttabelle& tabelle, const std::function<bool(QPrinter&)>& dialog,
                          const Seitenlauf& lauf);

// The same with the rows from `zeilen` (the rows of `kopf` are not looked at).
bool druckeTabelleMitLauf(const Texttabelle& kopf, const Tabellenzeilen& zeilen,
                          const std::function<bool(QPrinter&)>& dialog, const Seitenlauf& lauf);

// A table on A4 pages as a PDF document in memory, as druckeInPdf: an empty string when
// printed, else the reason.
std::string druckeTabelleInPdf(const Texttabelle& tabelle, std::string& pdf);

// The same with the rows from `zeilen`, the document handed to `schreibe` in pieces as it is
// read back from the printer's file: neither the table nor the document is held in memory.
std::string druckeTabelleInPdf(const Texttabelle& kopf, const Tabellenzeilen& zeilen,
                               const std::function<void(std::string_view)>& schreibe);

}  // namespace quorvel
