#pragma once
// The main window: a multiple-document frame with the menu, in which every window of the
// program opens as a child. Each window kind exists at most once; the shell creates,
// shows, hides and destroys the children and owns nothing else.

#include <QIcon>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/ansicht.h"
#include "app/qtoberflaeche.h"
#include "ui/katalog.h"

class QMdiArea;
class QPrinter;

namespace quorvel {

using Fensterfabrik = std::function<std::unique_ptr<Fenster>(Oberflaeche&)>;

// The printer dialog over a window: true when the user confirmed, and then the printer is set
// up as chosen. Replaceable because QPrintDialog::exec would block a test.
using Druckerwahl = std::function<bool(QPrinter& drucker, QWidget* ueber)>;
bool zeigeDruckdialog(QPrinter& drucker, QWidget* ueber);

// One loaded child window: its model, the port the model talks through, and the view.
class Kindfenster : public QMdiSubWindow {
    Q_OBJECT
public:
    // `flaeche`: the viewport of the MDI area it will be added to, so that it is made there
    // rather than made a window of its own first and moved in.
    Kindfenster(std::string kennung, const Fensterfabrik& oeffnen, Meldungsbox box, const QIcon& symbol,
                QWidget* flaeche = nullptr);
    ~Kindfenster() override;

    const std::string& kennung() const { return kennung_; }
    Fenster& fenster() { return *fenster_; }
    FensterAnsicht& ansicht() { return *ansicht_; }
    QtOberflaeche& oberflaeche() { return oberflaeche_; }

signals:
    // The window is unloaded; it is deleted when control returns to the event loop.
    void entladen(Kindfenster* fenster);

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    std::string kennung_;
    QtOberflaeche oberflaeche_;
    std::unique_ptr<Fenster> fenster_;
    FensterAnsicht* ansicht_ = nullptr;
};

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    using Katalog = std::function<const Fensterart*(std::string_view kennung)>;
    inline static const std::string auswahl = "auswahl";  // the start notice

    explicit MDIForm1(Katalog katalog = findeFensterart, Meldungsbox box = zeigeMeldungsbox);
    ~MDIForm1() override;

    // Start-up: the main window centred in its normal size, then the notice maximised.
    void start();
    // Shows a window kind maximised: load it or show it again or bring it to the front,
    // then maximise it.
    void zeige(std::string_view kennung);
    // The loaded window of a kind, shown or hidden; nullptr when it is not loaded.
    Kindfenster* geladen(std::string_view kennung) const;
    QMdiArea* flaeche() const { return flaeche_; }
    // The box the main window and its children show their messages in.
    const Meldungsbox& meldungsbox() const { return box_; }

    // "drucken" of a child window: the printer dialog over it, then the window's printout.
    // Cancelling prints nothing, and a failing printer ends the printout without a word.
    std::function<void(Kindfenster&)> drucker;
    Druckerwahl druckerwahl = zeigeDruckdialog;
    // start() puts the window where the last run left it and closing keeps its size and place
    // (QSettings "Quorvel"); off, the designed size and place, as tests and pictures want them.
    bool lageMerken = false;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void baueMenue();
    // A menu command: shows its window; a failure while loading it is reported, not fatal.
    void menuebefehl(const std::string& kennung);
    Kindfenster* lade(const std::string& kennung);
    void entladeAlle();
    // The active window `weg` is being hidden or minimised: the one beneath it comes to the
    // front maximised, as every window was shown. After minimising, other minimised windows
    // stay as they are; with none left in front, no window is active.
    void deckeAuf(QMdiSubWindow* weg, bool auchMinimierte);
    void passeRahmenAn();

    Katalog katalog_;
    Meldungsbox box_;
    // One icon for all children: the style caches its pictures by icon, a new one per window
    // would add to that cache each time.
    QIcon kindSymbol_;
    QMdiArea* flaeche_ = nullptr;
    std::map<std::string, QPointer<Kindfenster>, std::less<>> kinder_;
    bool rahmenAngepasst_ = false;
};

}  // namespace quorvel
