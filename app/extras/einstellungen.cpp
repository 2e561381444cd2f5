/*
 * Saves and reads back one folder under a single settings key; both functions need the same
 * QSettings names and key, or one does not find what the other stored.
 */
#include "app/extras/einstellungen.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace quorvel {

namespace {

const QString schluessel = QStringLiteral("extras/ordner");

}  // namespace

QString letzterOrdner() {
    const QString ordner =
        QSettings(QStringLiteral("Quorvel"), QStringLiteral("Quorvel")).value(schluessel).toString();
    return !ordner.isEmpty() && QFileInfo(ordner).isDir() ? ordner : QDir::homePath();
}

void merkeOrdner(const QString& datei) {
    // The file name is dropped: "/a/b/c.csv" stores "/a/b".
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("Quorvel"))
        .setValue(schluessel, QFileInfo(datei).absolutePath());
}

}  // namespace quorvel
