#pragma once
// The main window as the program starts it, for the offscreen tests: message boxes are
// recorded instead of shown, and menu commands are given by their menu names.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/mdiform1.h"

namespace quorvel::test {

// A menu command by its menu name, the window it shows, and one more text of that window.
struct Befehl {
    const char* menue;
    const char* kennung;
    const char* titel;
};

struct Gemeldet {
    QWidget* ueber;
    Meldung meldung;
};

class MitHauptfenster : public testing::Test {
protected:
    explicit MitHauptfenster(MDIForm1::Katalog katalog = findeFensterart)
        : form{std::move(katalog), [this](QWidget* ueber, const Meldung& m) {
                   meldungen.push_back({ueber, m});
                   if (waehrendMeldung) waehrendMeldung();
               }} {}

    void SetUp() override {
        form.start();
        form.activateWindow();
        QApplication::processEvents();
    }

    // Windows closed by the user are deleted once control is back in the event loop.
    static void weiter() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    QAction* befehl(const char* menuename) {
        auto* a = form.findChild<QAction*>(QString::fromLatin1(menuename));
        if (!a) ADD_FAILURE() << "kein Menübefehl " << menuename;
        return a;
    }
    // A menu command, as a click on it does; returns the window of `kennung` afterwards.
    Kindfenster* waehle(const char* menuename, std::string_view kennung) {
        befehl(menuename)->trigger();
        weiter();
        return form.geladen(kennung);
    }
    // The loaded child windows, shown or hidden.
    QList<QMdiSubWindow*> kinder() const { return form.flaeche()->subWindowList(); }

    std::vector<Gemeldet> meldungen;
    // Runs while a message is "shown", as the modal box would let events run.
    std::function<void()> waehrendMeldung;
    MDIForm1 form;
};

}  // namespace quorvel::test
