// quorvel-bilddaten DATEI.cpp: draws the program's own pictures (app/zeichnung.h) and writes
// their pixels as a C++ source file, so that the program shows them without drawing them.

#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "app/zeichnung.h"
#include "print/datei.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: quorvel-bilddaten DATEI.cpp\n");
        return 2;
    }
    // A build step: no display, and the same pixels whatever the session around it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType art, const QMessageLogContext&, const QString& text) {
        if (art == QtCriticalMsg || art == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QGuiApplication programm(argc, argv);
    std::string quelle =
        "// Written by quorvel-bilddaten from app/zeichnung.cpp at build time; do not edit.\n"
        "#include \"app/zeichnung.h\"\n\nnamespace quorvel {\n\nnamespace {\n\n";
    std::string tabelle = "}  // namespace\n\nconst Bilddaten gezeichneteBilder[bildAnzahl] = {\n";
    for (int i = 0; i < quorvel::bildAnzahl; ++i) {
        const QImage bild = quorvel::zeichne(static_cast<quorvel::Bild>(i));
        if (bild.isNull()) {
            std::fprintf(stderr, "quorvel-bilddaten: Bild %d nicht gezeichnet\n", i);
            return 1;
        }
        const std::string name = "bild" + std::to_string(i);
        quelle += "alignas(16) const unsigned char " + name + "[] = {";
        const auto* pixel = bild.constBits();
        for (qsizetype b = 0; b < bild.sizeInBytes(); ++b) {
            quelle += b % 24 == 0 ? "\n    " : " ";
            quelle += std::to_string(pixel[b]) + ",";
        }
        quelle += "\n};\n\n";
        tabelle += "    {" + std::to_string(bild.width()) + ", " + std::to_string(bild.height()) + ", " +
                   std::to_string(int(bild.format())) + ", " + std::to_string(bild.bytesPerLine()) + ", " +
                   name + "},\n";
    }
    quelle += tabelle + "};\n\n}  // namespace quorvel\n";
    const std::string grund = quorvel::schreibeDatei(argv[1], quelle);
    if (!grund.empty()) {
        std::fprintf(stderr, "quorvel-bilddaten: %s: %s\n", argv[1], grund.c_str());
        return 1;
    }
    return 0;
}
