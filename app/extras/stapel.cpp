/*
 * Computes a batch file on a background thread and lets the user save the results once it has
 * ended. The constructor opens the progress dialog, wires the callbacks and starts the worker,
 * which writes its CSV output to a scratch file and the counts to a result object shared with the
 * run. Progress and the end come back through callbacks; the end handler reads the shared result,
 * asks for a target, copies the scratch file there and reports the counts. Cancelling only asks
 * the run to stop: the dialog stays until the end handler hides it.
 */
#include "app/extras/stapel.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "app/ansicht.h"
#include "app/extras/extras.h"
#include "app/mdiform1.h"
#include "auswertung/stapel.h"
#include "print/datei.h"

namespace quorvel {

namespace {

constexpr const char* titel = "Stapelrechnung";

// Only 1 takes the singular: 0 gives "0 Zeilen".
QString zeilenText(std::size_t n) {
    return n == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(qulonglong(n));
}

}  // namespace

// Held by both the run and the worker's function, so the scratch file is closed when the last of
// them lets go. `wert` is set only after the computation has returned; until then it is empty.
struct Stapellauf::Ergebnis {
    std::optional<Stapelzaehlung> wert;
    int ablage = -1;  // the output, in a scratch file
    std::uint64_t laenge = 0;
    ~Ergebnis() {
        if (ablage >= 0) ::close(ablage);
    }
};

namespace {

// The scratch file's contents into `ziel` through the one file routine, in pieces; the file
// read is never the output.
std::string speichere(const Stapellauf::Ablage& a, const std::string& ziel, const std::string& quelle) {
    Schreibvorgang v({ziel}, {quelle});
    if (Dateifehler f = v.pruefe()) return f.grund;
    std::string puffer(1 << 20, '\0');
    // Each read names its own offset, so it does not matter that writing left the descriptor's
    // position at the end. A short read just moves `pos` by what came.
    for (std::uint64_t pos = 0; pos < a.laenge;) {
        const ssize_t n = ::pread(a.fd, puffer.data(), puffer.size(), static_cast<off_t>(pos));
        if (n < 0 && errno == EINTR) continue;
        // Reading 0 bytes before `laenge` is reached means the scratch file is shorter than
        // counted. That sets no errno, so EIO stands in for it.
        if (n <= 0) return "Zwischenspeicher: " + systemfehler(n < 0 ? errno : EIO);
        if (Dateifehler f = v.schreibe(0, std::string_view(puffer.data(), static_cast<std::size_t>(n))))
            return f.grund;
        pos += static_cast<std::uint64_t>(n);
    }
    // An empty reason means success, here and for the caller.
    return v.abschliessen().grund;
}

}  // namespace

Fortschrittsdialog::Fortschrittsdialog(QWidget* ueber, const QString& titel, const QString& text)
    : QDialog(ueber) {
    setObjectName(QStringLiteral("fortschrittsdialog"));
    setWindowTitle(titel);
    setWindowModality(Qt::WindowModal);
    auto* spalte = new QVBoxLayout(this);
    text_ = new QLabel(text);
    text_->setWordWrap(true);
    balken_ = new QProgressBar;
    // The run reports in thousandths: 370 shows as "37 %".
    balken_->setRange(0, 1000);
    balken_->setFormat(QStringLiteral("%p %"));
    balken_->setAccessibleName(QStringLiteral("Fortschritt der Berechnung"));
    balken_->setAccessibleDescription(text);
    abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"));
    abbrechen_->setObjectName(QStringLiteral("abbrechen"));
    // Enter does not cancel: a key meant for the dialog that started the run (its Return still
    // on its way) must not stop the run it started. Escape, a click or the space bar do.
    abbrechen_->setAutoDefault(false);
    abbrechen_->setAccessibleDescription(QStringLiteral("Bricht die Stapelrechnung ab"));
    spalte->addWidget(text_);
    spalte->addWidget(balken_);
    spalte->addWidget(abbrechen_, 0, Qt::AlignRight);
    connect(abbrechen_, &QPushButton::clicked, this, &Fortschrittsdialog::reject);
    setAccessibleName(titel);
    setAccessibleDescription(text);
    resize(420, sizeHint().height());
}

// The button and Escape both end up here. QDialog::reject is not called, as it would hide the
// dialog at once.
void Fortschrittsdialog::reject() {
    // Stays until the run has stopped: it ends the dialog itself.
    abbrechen_->setEnabled(false);
    text_->setText(QStringLiteral("Wird abgebrochen …"));
    if (beimAbbrechen) beimAbbrechen();
}

Stapellauf::Stapellauf(Extras& extras, QString quelle, int fd)
    : QObject(&extras), extras_(extras), quelle_(std::move(quelle)), ergebnis_(std::make_shared<Ergebnis>()) {
    dialog_ = new Fortschrittsdialog(
        &extras.hauptfenster(), QString::fromUtf8(titel),
        QStringLiteral("Die Zeilen der Datei %1 werden gerechnet …").arg(QFileInfo(quelle_).fileName()));
    dialog_->beimAbbrechen = [this] { lauf_.abbrechen(); };
    // The callbacks are set before the start, as the run may report from then on. The dialog is a
    // child of the main window and may go before this object, hence the check.
    lauf_.beiFortschritt = [this](int promille) {
        if (dialog_) dialog_->balken()->setValue(promille);
    };
    lauf_.beiEnde = [this](std::exception_ptr fehler) { ende(fehler); };
    lauf_.starte([fd, ergebnis = ergebnis_](const Laufart& lauf) {
        Dateiquelle datei(fd);
        ergebnis->ablage = zwischendatei();
        if (ergebnis->ablage < 0) throw std::runtime_error("kein Zwischenspeicher: " + systemfehler(errno));
        ergebnis->wert = rechneStapel(
            datei, Stapelformat::Csv,
            [&](std::string_view text) {
                if (const std::string grund = schreibeVoll(ergebnis->ablage, text); !grund.empty())
                    throw std::runtime_error("Zwischenspeicher: " + grund);
                // Counted only after the block is written in full; the copy to the target stops at
                // this length.
                ergebnis->laenge += text.size();
            },
            lauf);
    });
    dialog_->show();
}

// The dialog goes before `lauf_` is joined; its guarded pointer is null from then on, so the
// progress callback skips it.
Stapellauf::~Stapellauf() {
    lauf_.abbrechen();
    delete dialog_.data();
}

void Stapellauf::ende(std::exception_ptr fehler) {
    if (dialog_) dialog_->hide();
    // Deferred, as this runs inside a callback of the member `lauf_`, and placed ahead of the
    // branches so that each return is covered. Qt holds the deletion back while the save dialog
    // runs an event loop of its own.
    deleteLater();
    if (fehler) {
        try {
            std::rethrow_exception(fehler);
        } catch (const Stapelfehler& e) {
            extras_.melde({"Die Datei " + quelle_.toStdString() + " kann nicht gerechnet werden: " + e.what(),
                           symbolFehler, titel});
        } catch (...) {
            extras_.meldeFehler(std::current_exception(), nullptr);
        }
        return;
    }
    if (!ergebnis_->wert) return;  // cancelled
    const Stapelzaehlung& e = *ergebnis_->wert;
    const QFileInfo info(quelle_);
    // Beside the source, with only the last suffix dropped: "lohn.2006.csv" suggests
    // "lohn.2006-ergebnisse.csv".
    const QString vorschlag =
        info.dir().filePath(info.completeBaseName() + QStringLiteral("-ergebnisse.csv"));
    // Without a save dialog the target stays empty, which counts as the user declining: nothing is
    // saved, but the counts are still reported.
    const QString ziel =
        extras_.dialoge.speichern
            ? extras_.dialoge.speichern(&extras_.hauptfenster(),
                                        QStringLiteral("Ergebnisse der Stapelrechnung speichern"), vorschlag,
                                        QStringLiteral("CSV-Dateien (*.csv)"))
            : QString();
    QString bericht = QStringLiteral("%1 gerechnet, davon %2 mit Fehlern.")
                          .arg(zeilenText(e.faelle), QString::number(qulonglong(e.fehlerhaft)));
    if (ziel.isEmpty()) {
        bericht += QStringLiteral("\nDie Ergebnisse wurden nicht gespeichert.");
    } else if (const std::string grund =
                   speichere({ergebnis_->ablage, ergebnis_->laenge}, QFile::encodeName(ziel).toStdString(),
                             QFile::encodeName(quelle_).toStdString());
               !grund.empty()) {
        // A failed save gives two messages: the reason here, then the account of the rows below.
        extras_.melde({"Die Datei " + ziel.toStdString() + " konnte nicht geschrieben werden: " + grund,
                       symbolFehler, titel});
        bericht += QStringLiteral("\nDie Ergebnisse wurden nicht gespeichert.");
    } else {
        bericht += QStringLiteral("\nDie Ergebnisse stehen in %1.").arg(ziel);
    }
    extras_.melde({bericht.toStdString(), symbolKeins, titel});
}

}  // namespace quorvel
