#pragma once
// A table in a child window of its own: the title and the inputs as a heading, the rows in a
// view whose header stays while it scrolls, the lines under the table, and buttons to save it
// as CSV, to print it and to close it. A long table is computed in the background: its first
// screen comes first, a progress bar shows the rest, and cancelling or closing the window
// stops the computation.

#include <QAbstractTableModel>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/extras/hintergrund.h"
#include "auswertung/tabelle.h"
#include "print/tabellendruck.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace quorvel {

class Extras;

class Tabellenmodell : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    const Texttabelle& tabelle() const { return *tabelle_; }
    // Shared with a printout that runs while the window goes on (or goes).
    std::shared_ptr<const Texttabelle> geteilt() const { return tabelle_; }
    // A table of the same columns whose first rows are the ones shown keeps them in place
    // (the view stays where it was) and adds the rest; any other replaces the contents.
    void setze(Texttabelle tabelle);
    // Rows and columns drawn bold.
    void hebeHervor(std::set<int> zeilen, std::set<int> spalten);

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;

private:
    std::shared_ptr<const Texttabelle> tabelle_ = std::make_shared<const Texttabelle>();
    std::set<int> fetteZeilen_, fetteSpalten_;
};

class Tabellenfenster : public QMdiSubWindow {
public:
    // The whole table over a range, with the run's progress and cancel flag; nothing when
    // cancelled.
    using Rechnung = std::function<std::optional<Texttabelle>(const Spanne& spanne, const Laufart& lauf)>;

    // `csv`: the window offers to save the table as CSV.
    Tabellenfenster(Extras& extras, const QString& titel, bool csv);
    ~Tabellenfenster() override;

    // Computes the table in the background; the window shows it as it comes. A failure ends
    // the computation and is reported through `beiFehler`; then, as when cancelled, the
    // window closes.
    void rechne(Rechnung rechnung, const Spanne& spanne, std::function<void(std::exception_ptr)> beiFehler);
    // A finished table.
    void zeige(Texttabelle tabelle);

    Tabellenmodell& modell() { return *modell_; }
    QTableView* ansicht() const { return ansicht_; }
    QLabel* ueberschrift() const { return titel_; }
    // The inputs of the heading, a label each, in reading order.
    QStringList kopfzeilen() const;
    QLabel* fuss() const { return fuss_; }
    QProgressBar* fortschritt() const { return fortschritt_; }
    QPushButton* abbrechenKnopf() const { return abbrechen_; }
    QPushButton* csvKnopf() const { return csv_; }
    QPushButton* druckKnopf() const { return drucken_; }
    QPushButton* schliessenKnopf() const { return schliessen_; }
    bool rechnet() const { return lauf_.laeuft(); }
    // The rows are there in full.
    bool fertig() const { return fertig_; }

    void speichereCsv();
    void drucke();
    void abbrechen();

private:
    void zeigeTexte();
    void zeigeZustand();

    Extras& extras_;
    Tabellenmodell* modell_;  // the window's, deleted with the view
    QLabel* titel_;
    QWidget* kopf_;
    std::vector<std::string> kopfGezeigt_;
    QTableView* ansicht_;
    QLabel* fuss_;
    QProgressBar* fortschritt_;
    QPushButton* abbrechen_;
    QPushButton* csv_ = nullptr;
    QPushButton* drucken_;
    QPushButton* schliessen_;
    bool fertig_ = false;
    bool spaltenAngepasst_ = false;
    // Last: it goes first, so that the thread is joined before the rest of the window goes.
    Hintergrund lauf_;
};

}  // namespace quorvel
