#pragma once
// The printer dialog and the printouts on a QPrinter, as the program reaches them: through a
// module of their own, loaded the first time something is printed. Qt's print support is a
// library of its own that every start would otherwise load and relocate, for a dialog most
// sessions never open.

#include <functional>
#include <string_view>

class QPrinter;
class QWidget;

namespace quorvel {

class Felder;
struct Texttabelle;
struct Seitenlauf;
class Tabellenzeilen;

// What print/qtdruck.h offers under the same names, and QPrintDialog's modal run over a printer.
struct Druckdienste {
    bool (*druckeMitDialog)(std::string_view fenster, Felder& felder,
                            const std::function<bool(QPrinter&)>& dialog);
    bool (*druckeTabelleMitDialog)(const Texttabelle& tabelle, const std::function<bool(QPrinter&)>& dialog);
    bool (*druckeTabelleMitLauf)(const Texttabelle& tabelle, const std::function<bool(QPrinter&)>& dialog,
                                 const Seitenlauf& lauf);
    // druckeTabelleMitLauf with the rows from `zeilen`, for a table too long to be held in memory.
    bool (*druckeZeilenMitLauf)(const Texttabelle& kopf, const Tabellenzeilen& zeilen,
                                const std::function<bool(QPrinter&)>& dialog, const Seitenlauf& lauf);
    bool (*zeigeDruckdialog)(QPrinter& drucker, QWidget* ueber);
};

// The module's services, loaded once ("libquorvel-drucken.so", found through the program's own
// library path: beside the build, or the package's private folder). Throws std::runtime_error
// naming the module and the loader's reason when it cannot be loaded.
const Druckdienste& druckdienste();

// The services of the module `modul`, loaded now (druckdienste() loads its module once).
const Druckdienste& ladeDruckdienste(const char* modul);

}  // namespace quorvel

// The one symbol the module exports.
extern "C" const quorvel::Druckdienste* quorvel_druckdienste();
