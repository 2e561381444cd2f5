#pragma once
// A table in a child window of its own: the title and the inputs as a heading, the rows in a
// view whose header stays while it scrolls, the lines under the table, and buttons to save it
// as CSV, to print it and to close it. A long table is computed in the background: its first
// screen comes first, the rest follows in pieces under a progress bar, and cancelling keeps
// the rows computed, marked as incomplete (closing the window stops it too). The rows are kept
// in a scratch file as they come and read back as they come into view, so that a table of
// millions of rows takes the memory of a few blocks.

#include <QAbstractTableModel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <shared_mutex>
#include <span>
#include <string>
#include <vector>

#include "app/extras/hintergrund.h"
#include "auswertung/tabelle.h"
#include "print/tabellendruck.h"

class QKeyEvent;
class QLabel;
class QProgressBar;
class QPushButton;

namespace quorvel {

class Extras;

// The rows of a table as they are computed: in memory while few, else in a scratch file without
// a name, so that a table of any length takes the memory of a few blocks. Rows are appended by
// the computing thread while the view, a save or a printout read those already there.
class Zeilenablage : public Tabellenzeilen {
public:
    Zeilenablage() = default;
    Zeilenablage(const Zeilenablage&) = delete;
    Zeilenablage& operator=(const Zeilenablage&) = delete;
    // Takes the rows (they are left empty). Throws std::runtime_error naming the cause when
    // the scratch file cannot be made or written.
    void haengeAn(std::span<std::vector<std::string>> zeilen);
    std::size_t anzahl() const override;
    // Throws std::runtime_error when the scratch file cannot be read.
    void lies(std::size_t von, std::size_t bis,
              const std::function<void(const std::vector<std::string>&)>& zeile) const override;

private:
    mutable std::shared_mutex sperre_;
    std::vector<std::vector<std::string>> speicher_;
    std::unique_ptr<Tabellenablage> datei_;
};

// Per column the longest text (in characters) and its row.
struct Laengste {
    std::size_t zeichen = 0;
    int zeile = -1;
};
// The longest texts of `zeilen`, the first of them row `erste` of the table, into `laengste`.
void miss(const std::vector<std::vector<std::string>>& zeilen, std::size_t erste,
          std::vector<Laengste>& laengste);

class Tabellenmodell : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Title, heading, columns and closing lines; the rows are in zeilen().
    const Texttabelle& tabelle() const { return kopf_; }
    // Shared with a printout that runs while the window goes on (or goes); only the rows up to
    // rowCount() are the table's.
    std::shared_ptr<const Zeilenablage> zeilen() const { return zeilen_; }
    // Row `zeile` (empty outside the table or when it cannot be read).
    std::vector<std::string> zeile(int zeile) const;
    // A whole table in place of the contents.
    void setze(Texttabelle tabelle);
    // The first `anzahl` rows of `zeilen` with the title, heading, columns and closing lines of
    // `kopf` (its rows are not looked at); `laengste`: the longest texts of those rows, or of
    // the rows added since the last call. The rows of the same store below those shown are
    // added (the view stays where it was); another store or other columns replace the contents.
    void setze(Texttabelle kopf, std::shared_ptr<const Zeilenablage> zeilen, std::size_t anzahl,
               const std::vector<Laengste>& laengste);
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
    const std::vector<std::string>* gelesen(std::size_t zeile) const;

    Texttabelle kopf_;
    std::shared_ptr<const Zeilenablage> zeilen_ = std::make_shared<Zeilenablage>();
    std::size_t anzahl_ = 0;
    std::vector<Laengste> laengste_;
    std::set<int> fetteZeilen_, fetteSpalten_;
    // The blocks of rows shown lately, the latest first: the view asks for the rows in sight only.
    struct Block {
        std::size_t nummer;
        std::vector<std::vector<std::string>> zeilen;
    };
    mutable std::vector<Block> bloecke_;
};

// The view, able to say how wide a cell's text is drawn: columns are sized to the widest text
// of the whole table, not only of the rows in view.
class Tabellenansicht : public QTableView {
public:
    using QTableView::QTableView;
    int breiteFuer(int spalte, int zeile);
    // Ctrl+C with rows selected; without, the current cell is copied as in any view.
    std::function<void()> beiKopieren;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
};

class Tabellenfenster : public QMdiSubWindow {
public:
    // The whole table over a range, with the run's progress and cancel flag; nothing when
    // cancelled.
    using Rechnung = std::function<std::optional<Texttabelle>(const Spanne& spanne, const Laufart& lauf)>;

    // `csv`: the window offers to save the table as CSV.
    Tabellenfenster(Extras& extras, const QString& titel, bool csv);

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
    // The selected rows into the clipboard, a line each, the cells separated by tabs; at most
    // hoechstensKopiert rows (a larger selection is refused with a message).
    void kopiere();
    static constexpr std::size_t hoechstensKopiert = 100'000;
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
    std::vector<int> gemessen_;  // per column the row its width was measured at
    std::size_t gesamt_ = 0;     // rows of the range being computed
    // Last: it goes first, so that the thread is joined before the rest of the window goes.
    Hintergrund lauf_;
};

}  // namespace quorvel
