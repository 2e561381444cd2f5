#pragma once
// The Qt face of a window model: one builder makes the widgets from the window's control
// table, mirrors every change of the field store and hands the user's events to the model.
// It never computes and never writes into the store on its own behalf.

#include <QFontMetricsF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/bedienung.h"
#include "ui/fenster.h"

class QButtonGroup;
class QWheelEvent;

namespace quorvel {

// 15 layout units to a pixel (1/1440 inch at 96 dots per inch).
inline constexpr int einheitenJePixel = 15;
int pixel(int einheiten);

// Before the first window of a QApplication: the fonts the windows are designed in and the
// widget style they are drawn with. Calling it again does nothing.
void darstellungEinrichten();
// Qt's German texts for its own dialogs and standard buttons; part of darstellungEinrichten.
void deutschEinrichten();

// "MS Sans Serif" is drawn as Liberation Sans, narrowed to its width: the designed captions
// fill their boxes to within a few pixels.
inline constexpr int msSansSerifBreite = 92;  // percent

// The font of a control row; an empty name is the designed default "MS Sans Serif" 8.25.
QFont schriftAus(const Schrift& schrift);
QString qtext(std::string_view text);

// A label's text broken into lines of at most `breite` pixels, as the windows' labels wrap:
// between words only, so a word wider than the box stands alone and is cut; blanks at the
// start of the text are kept and take room like letters (they push the words down), while
// the blanks where a line breaks are dropped.
QString umbrechen(const QString& text, const QFontMetricsF& masse, double breite);

// Runs one event of a window model. A failure that escapes the handler must not end the
// program or leave the window half dead: it is reported once through `melde` as an error
// message, and the window goes on taking events. False after such a failure.
bool ereignisAusfuehren(const std::function<void()>& ereignis,
                        const std::function<void(const Meldung&)>& melde);
// The message for an exception that escaped a handler.
Meldung fehlermeldung(std::exception_ptr fehler);

class FensterAnsicht : public QWidget {
    Q_OBJECT
public:
    // The model must outlive the view.
    explicit FensterAnsicht(Fenster& fenster, QWidget* eltern = nullptr);
    ~FensterAnsicht() override;

    Fenster& fenster() { return fenster_; }
    // Where a failure of a handler is reported; unset, a message box over the view shows it.
    std::function<void(const Meldung&)> fehlerAnzeige;
    // From now on the user's events no longer reach the model (the window is going away);
    // changes of the store are still shown.
    void abschalten() { aus_ = true; }
    // The focus as the model or the user moves it: to the control, or for a code field to the
    // control covering it. The field that had the focus is left (its lost-focus handler runs).
    void fokusAuf(std::string_view name);
    // The control that has the focus in this window, or last had it while the window was in
    // front; showing, hiding, restoring or switching windows does not change it.
    QWidget* fokusElement() const { return fokus_; }
    const Bedienplan& bedienplan() const { return plan_; }
    // The widget of a control, or nullptr for a name the window does not have.
    QWidget* element(std::string_view name) const;
    template <class W>
    W* element(std::string_view name) const {
        return qobject_cast<W*>(element(name));
    }

signals:
    // The result fields have new figures: once for all that one handler wrote, when it is done.
    // A screen reader is told through the group of results.
    void neueErgebnisse();

protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    // The wheel over the contents moves the window's scroll bars (Shift+wheel the horizontal).
    void wheelEvent(QWheelEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;

private:
    struct Eintrag {
        const Steuerelement* zeile = nullptr;
        QWidget* widget = nullptr;
    };

    QWidget* baue(const Steuerelement& zeile, QWidget* eltern);
    void zeigeAn(const std::string& name, Aspekt aspekt);
    void zeigeText(const Eintrag& e);
    void zeigeOption(const Eintrag& e);
    void zeigeEintraege(const Eintrag& e);
    void zeigeLage(const Eintrag& e);
    void zeigeLeiste(const Eintrag& e);
    void meldeGroesse();
    bool minimiert() const;
    void leite(const std::function<void()>& ereignis);
    void richteBedienungEin();
    // The control a widget belongs to (a list's text part belongs to the list), or nullptr.
    const Eintrag* eintragVon(QObject* objekt) const;
    void fokusErhalten(const Eintrag& e, Qt::FocusReason grund);
    void fokusWiederherstellen();
    bool tabulator(const Eintrag& e, bool vor);
    bool pfeil(const Eintrag& e, int taste);
    // Focus moved by the user or the model, not by the toolkit rearranging windows.
    void setzeFokus(QWidget* ziel, Qt::FocusReason grund);
    // The focus taken from fokus_ to `ziel`: the field left runs its lost-focus handler.
    void wechsleFokus(QWidget* ziel);
    // The wheel on the window's scroll bars; false when there is none to move.
    bool rad(const QWheelEvent& ereignis);

    Fenster& fenster_;
    std::map<std::string, Eintrag, std::less<>> elemente_;
    std::map<std::string, QButtonGroup*, std::less<>> gruppen_;
    std::map<const QObject*, const Eintrag*> widgets_;
    Bedienplan plan_;
    std::vector<QWidget*> tabfolge_;
    QPointer<QWidget> fokus_;
    bool nutzerWechsel_ = false;
    bool wiederherstellen_ = false;
    QPoint radRest_;  // wheel turns short of a step, kept for the next
    // Set while a change of the store is being shown, so that the widgets' own signals
    // do not travel back into the model.
    bool spiegelt_ = false;
    bool aus_ = false;
    bool ergebnisseMelden_ = false;  // a report of new results is on its way
    QString gemeldeteErgebnisse_;    // the figures last reported
    bool leitetWeiter() const { return !spiegelt_ && !aus_; }
};

// The window's picture as a maximised child of the main window would show it, as PNG bytes
// (empty when it could not be drawn); the caller writes them through the file routine. Works
// without a display: without a running QApplication it starts one offscreen.
QSize bildGroesse();
std::string bildPng(Fenster& fenster, QSize groesse = bildGroesse());

}  // namespace quorvel
