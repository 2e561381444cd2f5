#pragma once
// The window port on the screen: message boxes, keyboard focus, and the requests to the
// main window (unload, hide, reload, print), which the shell fills in.

#include <QPointer>
#include <functional>
#include <memory>

#include "app/ansicht.h"
#include "ui/fenster.h"

class QMessageBox;

namespace quorvel {

// A modal message box; replaceable because QMessageBox::exec would block a test.
using Meldungsbox = std::function<void(QWidget* ueber, const Meldung& meldung)>;

// The box a message is shown in: the title, no icon for 0 or the error icon for 16, one "OK".
std::unique_ptr<QMessageBox> baueMeldungsbox(QWidget* ueber, const Meldung& meldung);
void zeigeMeldungsbox(QWidget* ueber, const Meldung& meldung);

class QtOberflaeche : public Oberflaeche {
public:
    explicit QtOberflaeche(Meldungsbox box = zeigeMeldungsbox) : box_(std::move(box)) {}

    // The view whose widgets take the focus and over which the messages appear.
    void setzeAnsicht(FensterAnsicht* ansicht) { ansicht_ = ansicht; }

    std::function<void()> beimEntladen;
    std::function<void()> beimVerbergen;
    std::function<void()> beimNeuLaden;
    std::function<void()> beimDrucken;

    void zeige(const Meldung& meldung) override;
    void fokus(std::string_view feld) override;
    void entladen() override { rufe(beimEntladen); }
    void verbergen() override { rufe(beimVerbergen); }
    void neuLaden() override { rufe(beimNeuLaden); }
    void drucken() override { rufe(beimDrucken); }

private:
    static void rufe(const std::function<void()>& f) {
        if (f) f();
    }
    Meldungsbox box_;
    QPointer<FensterAnsicht> ansicht_;
};

}  // namespace quorvel
