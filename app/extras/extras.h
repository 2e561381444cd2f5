#pragma once
// The menu "Extras" of the main window, after its four designed entries: tables, batches,
// gross from net and the class comparison, each computed by window models as a user would.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/qtoberflaeche.h"
#include "auswertung/tabelle.h"

class QAction;
class QMenu;
class QMdiSubWindow;

namespace quorvel {

class Kindfenster;
class MDIForm1;
class Nebenlauf;
class Stapellauf;
struct Vergleich;

// The modal dialogs of the menu, replaceable because exec() would block a test.
struct Dialoge {
    // From, to and step of a table as typed ("VON:BIS:SCHRITT"), `wofuer` saying what they
    // are; nothing when cancelled.
    std::function<std::optional<std::string>(QWidget* ueber, const QString& titel, const QString& wofuer,
                                             const Spanne& vorschlag)>
        spanne;
    // A file to read; empty when cancelled.
    std::function<QString(QWidget* ueber, const QString& titel, const QString& filter)> oeffnen;
    // A file to write, `vorschlag` the name offered; empty when cancelled.
    std::function<QString(QWidget* ueber, const QString& titel, const QString& vorschlag,
                          const QString& filter)>
        speichern;
    // One amount, asked by `frage`; nothing when cancelled.
    std::function<std::optional<std::string>(QWidget* ueber, const QString& titel, const QString& frage)>
        betrag;
};

class Extras : public QObject {
public:
    explicit Extras(MDIForm1& hauptfenster);
    ~Extras() override;

    MDIForm1& hauptfenster() { return form_; }
    QMenu* menue() const { return menue_; }
    Dialoge dialoge;

    // The menu's commands, as their entries run them.
    void lohnsteuertabelle();
    void einkommensteuertabelle();
    void stapelrechnung();
    void bruttoAusNetto();
    void steuerklassenvergleich();
    void lohnabrechnungPruefen();
    void rechenweg();  // app/extras/rechenweg.cpp

    // A message over the main window, through its message box.
    void melde(const Meldung& meldung);
    // A short table printed through the printer dialog, shown over `ueber`: cancelling prints
    // nothing, a failing printer or a failure in `tabelle` is a message.
    void druckeTabelle(QWidget* ueber, const std::function<Texttabelle()>& tabelle);
    // A failure of a computation: a window's message as that window shows it (over it while
    // it is loaded), a bad input or any other failure as an error message.
    void meldeFehler(std::exception_ptr fehler, QPointer<Kindfenster> fenster);
    // A window of the menu into the main window, in front and maximised like the calculators.
    void oeffne(QMdiSubWindow* fenster);
    // The running batch, if any.
    Stapellauf* stapel() const;
    // The computation or printout running under its progress dialog, if any: one at a time.
    Nebenlauf* nebenlauf() const;
    void setzeNebenlauf(Nebenlauf* lauf);

private:
    void passeAn();
    // The active child window, when it is a calculator of the kind asked for.
    template <class Art>
    Kindfenster* aktiv() const;
    void tabelle(Kindfenster* kind, bool lohnsteuer);
    void zeigeVergleich(const Vergleich& vergleich);

    MDIForm1& form_;
    QMenu* menue_ = nullptr;
    QAction* lohnTabelle_ = nullptr;
    QAction* estTabelle_ = nullptr;
    QAction* brutto_ = nullptr;
    QAction* vergleich_ = nullptr;
    QPointer<Stapellauf> stapel_;
    QPointer<Nebenlauf> nebenlauf_;
    QIcon symbol_;  // one for all its windows, as the calculators have
};

// Adds the menu to the main window's bar, as its last entry. The main window owns it.
Extras& baueExtras(MDIForm1& hauptfenster);

}  // namespace quorvel
