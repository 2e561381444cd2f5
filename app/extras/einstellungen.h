#pragma once
// What the Extras keep between runs, in the program's settings (QSettings "Quorvel", beside
// the main window's size and place): the folder last used in their file dialogs.

#include <QString>

namespace quorvel {

// The folder of the file last opened or saved, while it is there; else the home folder.
QString letzterOrdner();
// Keeps the folder of `datei` for the next file dialog.
void merkeOrdner(const QString& datei);

}  // namespace quorvel
