#pragma once
// What the print tests need for a printout through the dialog: a QGuiApplication for the
// QPrinter, and the dialog's answer when the user picks a PDF file.

#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <filesystem>
#include <functional>

namespace quorvel::test {

// The user picks a PDF file in the dialog and confirms.
inline std::function<bool(QPrinter&)> waehleDatei(const std::filesystem::path& datei) {
    return [datei](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QFile::decodeName(datei.c_str()));
        return true;
    };
}

// A QGuiApplication for the time of a test, offscreen unless the environment names a platform.
class Anwendung {
public:
    Anwendung() : anwendung_(offscreen(argc_), argv_) {}

private:
    static int& offscreen(int& argc) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
    int argc_ = 1;
    char name_[11] = "test_print";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication anwendung_;
};

}  // namespace quorvel::test
