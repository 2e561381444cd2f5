#include <QApplication>
#include <QString>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "app/ansicht.h"
#include "cli/rechner.h"
#include "print/datei.h"
#include "print/qtdruck.h"

namespace {

// stderr carries the program's own messages and its one-line errors; Qt's notes about the
// platform (no XDG_RUNTIME_DIR, size hints offscreen) would only bury them. Failures that
// matter reach the program as results and are reported by it.
QtMessageHandler qtStandard = nullptr;
void qtMeldung(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if ((art == QtCriticalMsg || art == QtFatalMsg) && qtStandard) qtStandard(art, ort, text);
}

// One QApplication for pictures and printouts, started at the first one that needs it. Without
// a platform named in QT_QPA_PLATFORM it runs offscreen: the program needs no display.
class Anwendung {
public:
    void bereit() {
        if (QCoreApplication::instance()) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qtStandard = qInstallMessageHandler(qtMeldung);
        anwendung_.emplace(argc_, argv_);
    }

private:
    char name_[16] = "quorvel-rechner";
    int argc_ = 1;
    char* argv_[2] = {name_, nullptr};
    std::optional<QApplication> anwendung_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> argumente(argv + 1, argv + argc);
    Anwendung qt;
    quorvel::Rechnerdienste dienste;
    dienste.bild = [&qt](quorvel::Fenster& fenster, const std::string& pfad) -> std::string {
        qt.bereit();
        const std::string grund = quorvel::ersetzeDatei(pfad, [&fenster](const std::filesystem::path& neu) {
            return quorvel::bildSpeichern(fenster, QString::fromStdString(neu.string())) ? std::string()
                                                                                         : "das Bild wurde nicht gespeichert";
        });
        return grund.empty() ? grund : "Kann kein Bild nach \"" + pfad + "\" schreiben: " + grund;
    };
    dienste.drucken = [&qt](std::string_view kennung, quorvel::Fenster& fenster, const std::string& pfad) {
        qt.bereit();
        std::string fehler;
        return quorvel::druckeNachPdf(kennung, fenster.felder(), pfad, fehler) == 0 ? std::string() : fehler;
    };
    return quorvel::rechner(argumente, std::cout, std::cerr, dienste);
}
