#pragma once
// A table in a child window of its own: the title and the inputs as a heading, the rows in a
// view whose header stays while it scrolls, the lines under the table, and buttons to save it
// as CSV, to print it and to close it. A long table is computed in the background: its first
// screen comes first, the rest follows in pieces under a progress bar, and cancelling keeps
// the rows computed, marked as incomplete (closing the window stops it too).

#include <QAbstractTableModel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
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
    // The rows of `teil` below those shown (the view stays where it was); its title, heading,
    // columns and closing lines replace the table's when it has none yet or other columns.
    void haengeAn(Texttabelle teil);
    // A line under the table, after the table's own.
    void fuegeFussAn(std::string zeile);
    // The row with the longest text of a column (in characters), -1 while there is none.
    int laengsteZeile(int spalte) const;
    // Rows and columns drawn bold.
    void hebeHervor(std::set<int> zeilen, std::set<int> spalten);

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;

private:
    void miss(std::size_t ab);
    // Changed in place only while no printout shares it: a table being printed is complete.
    std::shared_ptr<Texttabelle> tabelle_ = std::make_shared<Texttabelle>();
    std::vector<std::pair<std::size_t, int>> laengste_;  // per column: characters, row
    std::set<int> fetteZeilen_, fetteSpalten_;
};

// The view, able to say how wide a cell's text is drawn: columns are sized to the widest text
// of the whole table, not only of the rows in view.
class Tabellenansicht : public QTableView {
public:
    using QTableView::QTableView;
    int breiteFuer(int spalte, int zeile);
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
    // Cancelled: the rows computed until then stay, marked as incomplete.
    bool abgebrochen() const { return abgebrochen_; }
    // "unvollständig: abgebrochen nach N von M Zeilen", under the table and in its CSV.
    static std::string unvollstaendig(std::size_t fertig, std::size_t gesamt);

    void speichereCsv();
    void drucke();
    void abbrechen();

private:
    void zeigeTexte();
    void zeigeZustand();
    void passeSpaltenAn();

    Extras& extras_;
    Tabellenmodell* modell_;  // the window's, deleted with the view
    QLabel* titel_;
    QWidget* kopf_;
    std::vector<std::string> kopfGezeigt_;
    Tabellenansicht* ansicht_;
    QLabel* fuss_;
    QProgressBar* fortschritt_;
    QPushButton* abbrechen_;
    QPushButton* csv_ = nullptr;
    QPushButton* drucken_;
    QPushButton* schliessen_;
    bool fertig_ = false;
    bool abgebrochen_ = false;
    bool spaltenAngepasst_ = false;
    std::size_t gesamt_ = 0;  // rows of the range being computed
    // Last: it goes first, so that the thread is joined before the rest of the window goes.
    Hintergrund lauf_;
};

}  // namespace quorvel
