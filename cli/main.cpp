#include <QApplication>
#include <QString>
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

// quorvel-rechner with pictures and printouts: the plain quorvel-rechner hands a call with
// --bild or --drucken over to this program, so that a plain computation loads no Qt.
int main(int argc, char** argv) {
    quorvel::standardstroemeBelegen();
    quorvel::setzeProgrammname("quorvel-rechner");
    std::vector<std::string_view> argumente(argv + 1, argv + argc);
    Anwendung qt;
    quorvel::Rechnerdienste dienste;
    dienste.bild = [&qt](quorvel::Fenster& fenster, std::string& png) {
        qt.bereit();
        png = quorvel::bildPng(fenster);
        return png.empty() ? std::string("das Bild wurde nicht gezeichnet") : std::string();
    };
    dienste.drucken = [&qt](std::string_view kennung, quorvel::Fenster& fenster, std::string& pdf) {
        qt.bereit();
        return quorvel::druckeInPdf(kennung, fenster.felder(), pdf);
    };
    dienste.druckeTabelle = [&qt](const quorvel::Texttabelle& tabelle, std::string& pdf) {
        qt.bereit();
        return quorvel::druckeTabelleInPdf(tabelle, pdf);
    };
    dienste.druckeTabellenzeilen = [&qt](const quorvel::Texttabelle& kopf,
                                         const quorvel::Tabellenzeilen& zeilen,
                                         const std::function<void(std::string_view)>& schreibe) {
        qt.bereit();
        return quorvel::druckeTabelleInPdf(kopf, zeilen, schreibe);
    };
    return quorvel::rechner(argumente, std::cout, std::cerr, dienste);
}
