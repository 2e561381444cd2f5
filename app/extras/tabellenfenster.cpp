#include "app/extras/tabellenfenster.h"

#include <QAbstractItemDelegate>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <mutex>

#include "app/ansicht.h"
#include "app/druckdienste.h"
#include "app/extras/einstellungen.h"
#include "app/extras/extras.h"
#include "app/extras/nebenlauf.h"
#include "app/mdiform1.h"
#include "auswertung/csv.h"
#include "numfmt/zahlen.h"
#include "print/datei.h"

namespace quorvel {

namespace {

// Rows computed before the rest: more than a maximised window shows.
constexpr std::size_t ersterSchirm = 64;

// Rows printed at once, on the GUI thread: a few pages. Longer tables print in the background.
constexpr std::size_t kurzerDruck = 500;

// Rows saved at once, on the GUI thread: a second or so. Longer tables are saved in the background.
constexpr std::size_t kurzesSpeichern = 200'000;

QString zeilen(const std::vector<std::string>& texte) {
    QStringList z;
    for (const std::string& t : texte) z << qtext(t);
    return z.join(QLatin1Char('\n'));
}

// Looks at the first character alone: "12 Monate" and a lone "-" count as numbers, "+5" does not.
// The cast keeps bytes above 127, as in UTF-8 text, from reaching isdigit as negative values,
// which would be undefined.
bool zahlartig(const std::string& text) {
    return !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
}

// A file name from the table's title: "Lohnsteuertabelle 2006" → "Lohnsteuertabelle-2006.csv".
QString dateiname(const std::string& titel) {
    // Runs of white space shrink to one blank first, so each gap gives a single hyphen.
    QString n = qtext(titel).simplified();
    n.replace(QLatin1Char(' '), QLatin1Char('-'));
    // A slash would make the name a path once it is joined to the home directory; "2005/2006"
    // becomes "20052006".
    n.remove(QLatin1Char('/'));
    return (n.isEmpty() ? QStringLiteral("Tabelle") : n) + QStringLiteral(".csv");
}

// The table as CSV (csvTabelle's text, the mark of an incomplete one as its last line) through
// the one file routine, a block of rows at a time: the file is replaced only once complete.
// The reason when it failed; nothing when `lauf` cancelled it (the old file stays then).
std::optional<std::string> schreibeCsv(const Texttabelle& kopf, const Tabellenzeilen& zeilen,
                                       std::size_t anzahl, bool unvollstaendig, const std::string& ziel,
                                       const Laufart& lauf = {}) {
    Schreibvorgang schreiben({std::filesystem::path(ziel)});
    if (const Dateifehler f = schreiben.pruefe()) return f.grund;
    std::string stueck = csvZeile(kopf.spalten);
    try {
        for (std::size_t von = 0; von < anzahl; von += zeilenJeBlock) {
            if (lauf.abbruch && lauf.abbruch->load()) return std::nullopt;
            zeilen.lies(von, std::min(anzahl, von + zeilenJeBlock),
                        [&](const std::vector<std::string>& z) { stueck += csvZeile(z); });
            if (const Dateifehler f = schreiben.schreibe(0, stueck)) return f.grund;
            stueck.clear();
            if (lauf.melde) lauf.melde(std::min(anzahl, von + zeilenJeBlock), anzahl);
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    if (unvollstaendig && !kopf.fuss.empty()) stueck += csvZeile({kopf.fuss.back()});
    if (const Dateifehler f = schreiben.schreibe(0, stueck)) return f.grund;
    if (const Dateifehler f = schreiben.abschliessen()) return f.grund;
    return std::string();
}

}  // namespace

namespace {

// Rows kept in memory before they go to a scratch file: a short table (a comparison, a
// screenful) needs none.
constexpr std::size_t imSpeicher = 4096;

// Rows of a block the view reads at once, and the blocks kept: a few screens up and down.
constexpr std::size_t zeilenJeLeseblock = 1024;
constexpr std::size_t gemerkteBloecke = 8;

}  // namespace

void Zeilenablage::haengeAn(std::span<std::vector<std::string>> zeilen) {
    std::unique_lock schreiben(sperre_);
    if (!datei_ && speicher_.size() + zeilen.size() > imSpeicher) {
        auto datei = std::make_unique<Tabellenablage>();
        datei->zeilen(speicher_);
        datei_ = std::move(datei);
        speicher_ = {};
    }
    if (datei_) {
        datei_->zeilen(zeilen);
        for (auto& z : zeilen) z.clear();
        return;
    }
    for (auto& z : zeilen) speicher_.push_back(std::move(z));
}

std::size_t Zeilenablage::anzahl() const {
    std::shared_lock lesen(sperre_);
    return datei_ ? datei_->anzahl() : speicher_.size();
}

void Zeilenablage::lies(std::size_t von, std::size_t bis,
                        const std::function<void(const std::vector<std::string>&)>& zeile) const {
    std::shared_lock lesen(sperre_);
    if (datei_) {
        datei_->lies(von, bis, zeile);
        return;
    }
    for (std::size_t i = von; i < std::min(bis, speicher_.size()); ++i) zeile(speicher_[i]);
}

void miss(const std::vector<std::vector<std::string>>& zeilen, std::size_t erste,
          std::vector<Laengste>& laengste) {
    for (std::size_t z = 0; z < zeilen.size(); ++z)
        for (std::size_t s = 0; s < zeilen[z].size() && s < laengste.size(); ++s) {
            std::size_t n = 0;
            for (unsigned char c : zeilen[z][s]) n += (c & 0xC0) != 0x80;
            if (n > laengste[s].zeichen) laengste[s] = {n, int(erste + z)};
        }
}

void Tabellenmodell::setze(Texttabelle tabelle) {
    std::vector<Laengste> laengste(tabelle.spalten.size());
    miss(tabelle.zeilen, 0, laengste);
    auto zeilen = std::make_shared<Zeilenablage>();
    const std::size_t anzahl = tabelle.zeilen.size();
    zeilen->haengeAn(tabelle.zeilen);
    tabelle.zeilen.clear();
    // Never the same store as before: the contents are replaced.
    setze(std::move(tabelle), std::move(zeilen), anzahl, laengste);
}

void Tabellenmodell::setze(Texttabelle kopf, std::shared_ptr<const Zeilenablage> zeilen, std::size_t anzahl,
                           const std::vector<Laengste>& laengste) {
    kopf.zeilen.clear();
    if (zeilen != zeilen_ || kopf.spalten != kopf_.spalten || anzahl < anzahl_) {
        beginResetModel();
        kopf_ = std::move(kopf);
        zeilen_ = std::move(zeilen);
        anzahl_ = anzahl;
        bloecke_.clear();
        laengste_.assign(kopf_.spalten.size(), {});
        for (std::size_t s = 0; s < laengste.size() && s < laengste_.size(); ++s) laengste_[s] = laengste[s];
        endResetModel();
        return;
    }
    kopf_.titel = std::move(kopf.titel);
    kopf_.kopf = std::move(kopf.kopf);
    kopf_.fuss = std::move(kopf.fuss);
    for (std::size_t s = 0; s < laengste.size() && s < laengste_.size(); ++s)
        if (laengste[s].zeichen > laengste_[s].zeichen) laengste_[s] = laengste[s];
    if (anzahl == anzahl_) return;
    beginInsertRows({}, int(anzahl_), int(anzahl - 1));
    anzahl_ = anzahl;
    endInsertRows();
}

void Tabellenmodell::fuegeFussAn(std::string zeile) { kopf_.fuss.push_back(std::move(zeile)); }

int Tabellenmodell::laengsteZeile(int spalte) const {
    if (spalte < 0 || std::size_t(spalte) >= laengste_.size()) return -1;
    return laengste_[std::size_t(spalte)].zeile;
}

const std::vector<std::string>* Tabellenmodell::gelesen(std::size_t zeile) const {
    if (zeile >= anzahl_) return nullptr;
    const std::size_t nummer = zeile / zeilenJeLeseblock, innen = zeile % zeilenJeLeseblock;
    const auto it =
        std::find_if(bloecke_.begin(), bloecke_.end(), [&](const Block& b) { return b.nummer == nummer; });
    // A block read while its rows were still coming is read again once they are there.
    if (it != bloecke_.end() && innen < it->zeilen.size()) {
        std::rotate(bloecke_.begin(), it, it + 1);
        return &bloecke_.front().zeilen[innen];
    }
    if (it != bloecke_.end()) bloecke_.erase(it);
    Block b{nummer, {}};
    const std::size_t von = nummer * zeilenJeLeseblock;
    try {
        zeilen_->lies(von, std::min(anzahl_, von + zeilenJeLeseblock),
                      [&](const std::vector<std::string>& z) { b.zeilen.push_back(z); });
    } catch (const std::exception&) {
        // A scratch file that cannot be read shows empty rows; saving and printing report it.
        return nullptr;
    }
    if (innen >= b.zeilen.size()) return nullptr;
    if (bloecke_.size() >= gemerkteBloecke) bloecke_.pop_back();
    bloecke_.insert(bloecke_.begin(), std::move(b));
    return &bloecke_.front().zeilen[innen];
}

std::vector<std::string> Tabellenmodell::zeile(int zeile) const {
    if (zeile < 0) return {};
    const auto* z = gelesen(std::size_t(zeile));
    return z ? *z : std::vector<std::string>{};
}

int Tabellenansicht::breiteFuer(int spalte, int zeile) {
    if (!model() || zeile < 0) return 0;
    const QModelIndex i = model()->index(zeile, spalte);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // As QTableView::sizeHintForColumn measures a cell.
    return itemDelegateForIndex(i)->sizeHint(option, i).width() + (showGrid() ? 1 : 0);
}

void Tabellenansicht::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->matches(QKeySequence::Copy) && beiKopieren && selectionModel() &&
        selectionModel()->hasSelection()) {
        beiKopieren();
        ereignis->accept();
        return;
    }
    QTableView::keyPressEvent(ereignis);
}

// The sets replace the earlier ones and hold zero-based indices. They outlive a later setze, so
// the same positions stay bold in a new table. An empty model has no valid corner cells to name in
// the signal, so none is sent.
void Tabellenmodell::hebeHervor(std::set<int> zeilen, std::set<int> spalten) {
    fetteZeilen_ = std::move(zeilen);
    fetteSpalten_ = std::move(spalten);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

int Tabellenmodell::rowCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : int(anzahl_); }

int Tabellenmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : int(kopf_.spalten.size());
}

QVariant Tabellenmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() < 0) return {};
    const auto* gefunden = gelesen(std::size_t(index.row()));
    if (!gefunden || std::size_t(index.column()) >= gefunden->size()) return {};
    const auto& zeile = *gefunden;
    const std::string& zelle = zeile[std::size_t(index.column())];
    const bool fett = fetteZeilen_.count(index.row()) || fetteSpalten_.count(index.column());
    switch (rolle) {
        case Qt::DisplayRole:
            return qtext(zelle);
        case Qt::TextAlignmentRole:
            return int((zahlartig(zelle) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        case Qt::FontRole:
            if (fett) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::AccessibleDescriptionRole:
            // Bold is not read out.
            if (fett) return QStringLiteral("hervorgehoben");
            return {};
        default:
            return {};
    }
}

QVariant Tabellenmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (rolle != Qt::DisplayRole) return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    if (richtung == Qt::Horizontal) {
        if (abschnitt < 0 || std::size_t(abschnitt) >= kopf_.spalten.size()) return {};
        return qtext(kopf_.spalten[std::size_t(abschnitt)]);
    }
    return abschnitt + 1;
}

Tabellenfenster::Tabellenfenster(Extras& extras, const QString& titel, bool csv) : extras_(extras) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("tabellenfenster"));
    setWindowTitle(titel);
    auto* innen = new QWidget;
    innen->setAutoFillBackground(true);
    auto* spalte = new QVBoxLayout(innen);

    titel_ = new QLabel;
    titel_->setObjectName(QStringLiteral("titel"));
    QFont fett = titel_->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    titel_->setFont(fett);
    kopf_ = new QWidget;
    kopf_->setObjectName(QStringLiteral("kopf"));
    kopf_->setAccessibleName(QStringLiteral("Eingaben"));
    auto* raster = new QGridLayout(kopf_);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setVerticalSpacing(0);
    raster->setHorizontalSpacing(24);
    spalte->addWidget(titel_);
    spalte->addWidget(kopf_);

    modell_ = new Tabellenmodell(innen);
    ansicht_ = new Tabellenansicht;
    ansicht_->setObjectName(QStringLiteral("tabelle"));
    ansicht_->setModel(modell_);
    ansicht_->verticalHeader()->hide();
    // Rows of one height: the view need not measure millions of them.
    ansicht_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int zeilenhoehe = ansicht_->fontMetrics().height() + 6;
    ansicht_->verticalHeader()->setMinimumSectionSize(zeilenhoehe);
    ansicht_->verticalHeader()->setDefaultSectionSize(zeilenhoehe);
    ansicht_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ansicht_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ansicht_->setTabKeyNavigation(false);  // Tab goes on to the buttons
    ansicht_->setWordWrap(false);
    // Rows that arrive make the first cell current where none is (a new table resets the
    // model), so that the arrows and Ctrl+C work at once; nothing is selected until they move.
    const auto ersteZelle = [this] {
        if (!ansicht_->currentIndex().isValid() && modell_->rowCount() > 0 && modell_->columnCount() > 0)
            ansicht_->selectionModel()->setCurrentIndex(modell_->index(0, 0), QItemSelectionModel::NoUpdate);
    };
    connect(modell_, &QAbstractItemModel::modelReset, this, ersteZelle);
    connect(modell_, &QAbstractItemModel::rowsInserted, this, ersteZelle);
    connect(modell_, &QAbstractItemModel::modelReset, this, [this] { gemessen_.clear(); });
    ansicht_->beiKopieren = [this] { kopiere(); };
    spalte->addWidget(ansicht_, 1);

    fuss_ = new QLabel;
    fuss_->setObjectName(QStringLiteral("fuss"));
    fuss_->setWordWrap(true);
    fuss_->hide();
    spalte->addWidget(fuss_);

    auto* laufzeile = new QHBoxLayout;
    fortschritt_ = new QProgressBar;
    fortschritt_->setObjectName(QStringLiteral("fortschritt"));
    fortschritt_->setRange(0, 1000);
    fortschritt_->setFormat(QStringLiteral("%p %"));
    fortschritt_->setAccessibleName(QStringLiteral("Fortschritt der Berechnung"));
    abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"));
    abbrechen_->setObjectName(QStringLiteral("abbrechen"));
    abbrechen_->setAccessibleDescription(
        QStringLiteral("Bricht die Berechnung ab; die schon gerechneten Zeilen bleiben stehen"));
    laufzeile->addWidget(fortschritt_, 1);
    laufzeile->addWidget(abbrechen_);
    spalte->addLayout(laufzeile);

    auto* knoepfe = new QHBoxLayout;
    if (csv) {
        csv_ = new QPushButton(QString::fromUtf8("Als CSV speichern …"));
        csv_->setObjectName(QStringLiteral("csv"));
        csv_->setAccessibleDescription(QStringLiteral("Speichert die Tabelle als CSV-Datei"));
        knoepfe->addWidget(csv_);
        connect(csv_, &QPushButton::clicked, this, &Tabellenfenster::speichereCsv);
    }
    drucken_ = new QPushButton(QStringLiteral("drucken"));
    drucken_->setObjectName(QStringLiteral("drucken"));
    drucken_->setAccessibleDescription(QStringLiteral("Druckt die Tabelle"));
    schliessen_ = new QPushButton(QString::fromUtf8("schließen"));
    schliessen_->setObjectName(QStringLiteral("schliessen"));
    schliessen_->setAccessibleDescription(QStringLiteral("Schließt das Fenster"));
    knoepfe->addWidget(drucken_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(schliessen_);
    spalte->addLayout(knoepfe);
    // Enter presses the button that has the focus, as in the calculator windows.
    for (QPushButton* k : {abbrechen_, csv_, drucken_, schliessen_})
        if (k) k->setAutoDefault(true);
    connect(drucken_, &QPushButton::clicked, this, &Tabellenfenster::drucke);
    connect(schliessen_, &QPushButton::clicked, this, &QWidget::close);
    connect(abbrechen_, &QPushButton::clicked, this, &Tabellenfenster::abbrechen);
    // Escape stops a computation, as the button beside the progress bar does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), innen);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (rechnet()) abbrechen();
    });

    QWidget::setTabOrder(ansicht_, abbrechen_);
    QWidget* vorige = abbrechen_;
    for (QWidget* w :
         {static_cast<QWidget*>(csv_), static_cast<QWidget*>(drucken_), static_cast<QWidget*>(schliessen_)}) {
        if (!w) continue;
        QWidget::setTabOrder(vorige, w);
        vorige = w;
    }
    setWidget(innen);
    ansicht_->setFocus();
    zeigeZustand();
}

void Tabellenfenster::zeigeTexte() {
    const Texttabelle& t = modell_->tabelle();
    titel_->setText(qtext(t.titel));
    if (t.kopf != kopfGezeigt_) {
        kopfGezeigt_ = t.kopf;
        for (QLabel* l : kopf_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete l;
        // Side by side in three columns when there are many: the rows get the room.
        auto* raster = static_cast<QGridLayout*>(kopf_->layout());
        const std::size_t n = t.kopf.size();
        const std::size_t spalten = n > 4 ? 3 : 1;
        const std::size_t hoehe = (n + spalten - 1) / spalten;
        for (std::size_t i = 0; i < n; ++i) {
            auto* l = new QLabel(qtext(t.kopf[i]));
            l->setWordWrap(true);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            raster->addWidget(l, int(i % hoehe), int(i / hoehe));
        }
        for (int s = 0; s < int(spalten); ++s) raster->setColumnStretch(s, 1);
    }
    kopf_->setVisible(!t.kopf.empty());
    fuss_->setText(zeilen(t.fuss));
    fuss_->setVisible(!t.fuss.empty());
    ansicht_->setAccessibleName(qtext(t.titel));
    ansicht_->setAccessibleDescription(zeilen(t.kopf));
    passeSpaltenAn();
}

void Tabellenfenster::passeSpaltenAn() {
    if (!spaltenAngepasst_ && modell_->rowCount() > 0) {
        // The header and the rows in view first; then each column as wide as its widest text
        // in the whole table, growing as rows arrive.
        ansicht_->resizeColumnsToContents();
        spaltenAngepasst_ = true;
    }
    // Measured again only where a longer text has come: each measure reads its row.
    gemessen_.resize(std::size_t(modell_->columnCount()), -1);
    for (int s = 0; s < modell_->columnCount(); ++s) {
        const int zeile = modell_->laengsteZeile(s);
        if (zeile == gemessen_[std::size_t(s)]) continue;
        gemessen_[std::size_t(s)] = zeile;
        const int breite = ansicht_->breiteFuer(s, zeile);
        if (breite > ansicht_->columnWidth(s)) ansicht_->setColumnWidth(s, breite);
    }
}

// Walks down each column before the next, the order in which zeigeTexte fills the grid. Cells
// without an item, as at the end of a short last column, are passed over.
QStringList Tabellenfenster::kopfzeilen() const {
    QStringList z;
    auto* raster = static_cast<QGridLayout*>(kopf_->layout());
    for (int s = 0; s < raster->columnCount(); ++s)
        for (int r = 0; r < raster->rowCount(); ++r)
            if (QLayoutItem* e = raster->itemAtPosition(r, s))
                if (auto* l = qobject_cast<QLabel*>(e->widget())) z << l->text();
    return z;
}

void Tabellenfenster::zeigeZustand() {
    const bool laeuft = rechnet();
    fortschritt_->setVisible(laeuft);
    abbrechen_->setVisible(laeuft);
    // An incomplete table is saved and printed with its mark.
    if (csv_) csv_->setEnabled(fertig_ || abgebrochen_);
    drucken_->setEnabled(fertig_ || abgebrochen_);
    // The button goes with the run; the focus it had goes to the table.
    if (!laeuft && abbrechen_->hasFocus()) ansicht_->setFocus();
}

void Tabellenfenster::zeige(Texttabelle tabelle) {
    modell_->setze(std::move(tabelle));
    // Set before zeigeZustand, which enables the buttons from it.
    fertig_ = true;
    zeigeTexte();
    zeigeZustand();
}

std::string Tabellenfenster::unvollstaendig(std::size_t fertig, std::size_t gesamt) {
    return "unvollständig: abgebrochen nach " + anzahlText(fertig) + " von " + anzahlText(gesamt) + " Zeilen";
}

namespace {

// Rows `von` to `bis` (exclusive) of a range, each with the same wage as in the whole range;
// nothing where a range of its own cannot give exactly those (a step that is no whole cent).
std::optional<Spanne> teilspanne(const Spanne& ganz, std::size_t von, std::size_t bis) {
    const Spanne teil{ganz.wert(von), ganz.wert(bis - 1), ganz.schritt};
    if (teil.zeilen() != bis - von) return std::nullopt;
    for (std::size_t i = von; i < bis; ++i)
        if (teil.wert(i - von) != ganz.wert(i)) return std::nullopt;
    return teil;
}

}  // namespace

void Tabellenfenster::rechne(Rechnung rechnung, const Spanne& spanne,
                             std::function<void(std::exception_ptr)> beiFehler) {
    fertig_ = false;
    abgebrochen_ = false;
    gesamt_ = spanne.zeilen();
    fortschritt_->setValue(0);
    lauf_.beiFortschritt = [this](int promille) { fortschritt_->setValue(promille); };
    lauf_.beiEnde = [this, beiFehler = std::move(beiFehler)](std::exception_ptr fehler) {
        if (fehler) {
            zeigeZustand();
            if (beiFehler) beiFehler(fehler);
            // A failed table is no table: the message says why.
            close();
            return;
        }
        if (!fertig_) {
            abgebrochen_ = true;
            modell_->fuegeFussAn(unvollstaendig(std::size_t(modell_->rowCount()), gesamt_));
            // Also where only the title shows: the main window's, while this one is maximised.
            setWindowTitle(windowTitle() + QStringLiteral(" (unvollständig)"));
            zeigeTexte();
        }
        zeigeZustand();
    };
    // The rows go to a store of the run's own as they come; the window shows those there.
    auto ablage = std::make_shared<Zeilenablage>();
    lauf_.starte([this, rechnung = std::move(rechnung), spanne, ablage](const Laufart& lauf) {
        const std::size_t gesamt = spanne.zeilen();
        // The first screen first, then pieces of about a hundredth, at most a block: each
        // piece's rows arrive at once, a cancelled table keeps every piece done, and no more
        // than a piece is held in memory.
        const std::size_t stueck = std::clamp<std::size_t>(gesamt / 100, ersterSchirm, zeilenJeBlock);
        std::size_t fertig = 0;
        while (fertig < gesamt) {
            if (lauf.abbruch->load()) return;
            const std::size_t bis = std::min(gesamt, fertig + (fertig == 0 ? ersterSchirm : stueck));
            Laufart teillauf;
            teillauf.faeden = lauf.faeden;
            teillauf.abbruch = lauf.abbruch;
            teillauf.melde = [&](std::size_t f, std::size_t g) {
                if (g > 0 && lauf.melde) lauf.melde(fertig + (bis - fertig) * f / g, gesamt);
            };
            Texttabelle t;
            if (const auto teil = teilspanne(spanne, fertig, bis)) {
                auto r = rechnung(*teil, teillauf);
                if (!r) return;
                t = std::move(*r);
            } else {
                // Row by row: each row a range of its own.
                teillauf.faeden = 1;
                for (std::size_t i = fertig; i < bis; ++i) {
                    const double w = spanne.wert(i);
                    auto r = rechnung(Spanne{w, w, spanne.schritt}, teillauf);
                    if (!r) return;
                    if (i == fertig) {
                        t = std::move(*r);
                    } else {
                        for (auto& z : r->zeilen) t.zeilen.push_back(std::move(z));
                    }
                }
            }
            auto laengste = std::make_shared<std::vector<Laengste>>(t.spalten.size());
            miss(t.zeilen, fertig, *laengste);
            ablage->haengeAn(t.zeilen);
            t.zeilen.clear();
            fertig = bis;
            auto kopf = std::make_shared<Texttabelle>(std::move(t));
            const bool ganz = fertig == gesamt;
            lauf_.imGuiFaden([this, kopf, ablage, laengste, anzahl = fertig, ganz] {
                modell_->setze(std::move(*kopf), ablage, anzahl, *laengste);
                if (ganz) fertig_ = true;
                zeigeTexte();
            });
            if (lauf.melde) lauf.melde(fertig, gesamt);
        }
    });
    zeigeZustand();
}

// Does not close the window itself: beiEnde does that when the run ends without the full table.
void Tabellenfenster::abbrechen() { lauf_.abbrechen(); }

void Tabellenfenster::speichereCsv() {
    if (!(fertig_ || abgebrochen_) || !extras_.dialoge.speichern) return;
    const Texttabelle& t = modell_->tabelle();
    const QString ziel = extras_.dialoge.speichern(this, QStringLiteral("Tabelle als CSV speichern"),
                                                   QDir(letzterOrdner()).filePath(dateiname(t.titel)),
                                                   QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
    if (ziel.isEmpty()) return;
    const std::string pfad = QFile::encodeName(ziel).toStdString();
    const std::size_t anzahl = std::size_t(modell_->rowCount());
    // Also after the window has gone.
    const auto ende = [&extras = extras_, ziel](const std::string& grund) {
        if (grund.empty()) {
            merkeOrdner(ziel);
            return;
        }
        extras.melde(Meldung{"Die Datei " + ziel.toStdString() + " konnte nicht geschrieben werden: " + grund,
                             symbolFehler, "Als CSV speichern"});
    };
    if (anzahl <= kurzesSpeichern) {
        ende(*schreibeCsv(t, *modell_->zeilen(), anzahl, abgebrochen_, pfad));
        return;
    }
    if (extras_.nebenlauf()) return;  // one at a time; its dialog is in front
    // A long table is written on a thread of its own under a progress dialog; "Abbrechen"
    // leaves the old file as it was. The window may go meanwhile: the rows are shared.
    auto grund = std::make_shared<std::optional<std::string>>();
    extras_.setzeNebenlauf(new Nebenlauf(
        extras_, QStringLiteral("Als CSV speichern"), QStringLiteral("Die Tabelle wird gespeichert …"),
        [kopf = t, zeilen = modell_->zeilen(), anzahl, unvollstaendig = abgebrochen_, pfad, grund](
            const Laufart& lauf, Nebenlauf&) {
            *grund = schreibeCsv(kopf, *zeilen, anzahl, unvollstaendig, pfad, lauf);
        },
        [grund, ende, &extras = extras_](std::exception_ptr fehler, bool) {
            if (fehler)
                extras.melde(fehlermeldung(fehler));
            else if (*grund)
                ende(**grund);
        }));
}

void Tabellenfenster::kopiere() {
    // The selected rows as ranges in order, each row once however it was selected.
    std::vector<std::pair<int, int>> bereiche;
    for (const QItemSelectionRange& r : ansicht_->selectionModel()->selection())
        bereiche.emplace_back(r.top(), r.bottom() + 1);
    std::sort(bereiche.begin(), bereiche.end());
    std::vector<std::pair<int, int>> zusammen;
    std::size_t anzahl = 0;
    for (const auto& [von, bis] : bereiche) {
        if (!zusammen.empty() && von <= zusammen.back().second)
            zusammen.back().second = std::max(zusammen.back().second, bis);
        else
            zusammen.emplace_back(von, bis);
    }
    for (const auto& [von, bis] : zusammen) anzahl += std::size_t(bis - von);
    if (anzahl == 0) return;
    if (anzahl > hoechstensKopiert) {
        extras_.melde(Meldung{"Die Auswahl hat " + anzahlText(anzahl) + " Zeilen; kopiert werden höchstens " +
                                  anzahlText(hoechstensKopiert) +
                                  ". Die ganze Tabelle speichert „Als CSV speichern …“.",
                              symbolFehler, "Kopieren"});
        return;
    }
    std::string text;
    try {
        for (const auto& [von, bis] : zusammen)
            modell_->zeilen()->lies(std::size_t(von), std::size_t(bis),
                                    [&](const std::vector<std::string>& z) {
                                        for (std::size_t i = 0; i < z.size(); ++i) {
                                            if (i > 0) text += '\t';
                                            text += z[i];
                                        }
                                        text += '\n';
                                    });
    } catch (...) {
        extras_.melde(fehlermeldung(std::current_exception()));
        return;
    }
    QGuiApplication::clipboard()->setText(qtext(text));
}

void Tabellenfenster::drucke() {
    if (!(fertig_ || abgebrochen_)) return;
    MDIForm1& form = extras_.hauptfenster();
    const auto melde = [this](const Meldung& m) { extras_.melde(m); };
    const std::size_t anzahl = std::size_t(modell_->rowCount());
    if (anzahl <= kurzerDruck) {
        // Like a calculator's printout: cancelling prints nothing, a failing printer ends it;
        // print support that cannot be loaded is reported like a failing handler.
        extras_.druckeTabelle(this, [&] {
            Texttabelle t = modell_->tabelle();
            modell_->zeilen()->lies(0, anzahl, [&](const std::vector<std::string>& z) { t.zeilen.push_back(z); });
            return t;
        });
        return;
    }
    if (extras_.nebenlauf()) return;  // one at a time; its dialog is in front
    // Loaded here: the GUI thread reports a module that cannot be loaded.
    const Druckdienste* dienste = nullptr;
    if (!ereignisAusfuehren([&] { dienste = &druckdienste(); }, melde)) return;
    // Pages are drawn on a thread of their own; the printer dialog comes on the GUI thread,
    // over this window while it is there.
    const QPointer<Tabellenfenster> fenster(this);
    const QPointer<MDIForm1> hauptfenster(&form);
    extras_.setzeNebenlauf(new Nebenlauf(
        extras_, QStringLiteral("drucken"), QStringLiteral("Die Tabelle wird gedruckt …"),
        [dienste, kopf = modell_->tabelle(), zeilen = modell_->zeilen(), fenster, hauptfenster](
            const Laufart& lauf, Nebenlauf& selbst) {
            // Page by page: the share done in the dialog, and "Abbrechen" before the next page.
            Seitenlauf seiten;
            seiten.abbruch = lauf.abbruch;
            if (lauf.melde)
                seiten.melde = [&](std::size_t seite, std::size_t alle) { lauf.melde(seite - 1, alle); };
            dienste->druckeZeilenMitLauf(
                kopf, *zeilen,
                [&](QPrinter& p) {
                    bool ja = false;
                    selbst.imGuiFadenWarten([&] {
                        if (hauptfenster && hauptfenster->druckerwahl)
                            ja = hauptfenster->druckerwahl(
                                p, fenster ? static_cast<QWidget*>(fenster.data()) : hauptfenster.data());
                    });
                    return ja;
                },
                seiten);
        },
        [this](std::exception_ptr fehler, bool) {
            if (fehler) extras_.melde(fehlermeldung(fehler));
        }));
}

}  // namespace quorvel
