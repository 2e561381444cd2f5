#include "app/extras/tabellenfenster.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "app/ansicht.h"
#include "app/druckdienste.h"
#include "app/extras/extras.h"
#include "app/extras/nebenlauf.h"
#include "app/mdiform1.h"
#include "auswertung/csv.h"
#include "print/datei.h"

namespace quorvel {

namespace {

// Rows computed before the rest: more than a maximised window shows.
constexpr std::size_t ersterSchirm = 64;

// Rows printed at once, on the GUI thread: a few pages. Longer tables print in the background.
constexpr std::size_t kurzerDruck = 500;

QString zeilen(const std::vector<std::string>& texte) {
    QStringList z;
    for (const std::string& t : texte) z << qtext(t);
    return z.join(QLatin1Char('\n'));
}

bool zahlartig(const std::string& text) {
    return !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
}

// A file name from the table's title: "Lohnsteuertabelle 2006" → "Lohnsteuertabelle-2006.csv".
QString dateiname(const std::string& titel) {
    QString n = qtext(titel).simplified();
    n.replace(QLatin1Char(' '), QLatin1Char('-'));
    n.remove(QLatin1Char('/'));
    return (n.isEmpty() ? QStringLiteral("Tabelle") : n) + QStringLiteral(".csv");
}

}  // namespace

void Tabellenmodell::setze(Texttabelle neu) {
    const Texttabelle& t = *tabelle_;
    const std::size_t alt = t.zeilen.size();
    const bool fortsetzung = alt > 0 && neu.spalten == t.spalten && neu.zeilen.size() >= alt &&
                             std::equal(t.zeilen.begin(), t.zeilen.end(), neu.zeilen.begin());
    auto ersatz = std::make_shared<const Texttabelle>(std::move(neu));
    if (!fortsetzung) {
        beginResetModel();
        tabelle_ = std::move(ersatz);
        endResetModel();
        return;
    }
    const std::size_t anzahl = ersatz->zeilen.size();
    if (anzahl == alt) {
        tabelle_ = std::move(ersatz);
        return;
    }
    beginInsertRows({}, int(alt), int(anzahl - 1));
    tabelle_ = std::move(ersatz);
    endInsertRows();
}

void Tabellenmodell::hebeHervor(std::set<int> zeilen, std::set<int> spalten) {
    fetteZeilen_ = std::move(zeilen);
    fetteSpalten_ = std::move(spalten);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

int Tabellenmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : int(tabelle_->zeilen.size());
}

int Tabellenmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : int(tabelle_->spalten.size());
}

QVariant Tabellenmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || std::size_t(index.row()) >= tabelle_->zeilen.size()) return {};
    const auto& zeile = tabelle_->zeilen[std::size_t(index.row())];
    if (std::size_t(index.column()) >= zeile.size()) return {};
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
        if (abschnitt < 0 || std::size_t(abschnitt) >= tabelle_->spalten.size()) return {};
        return qtext(tabelle_->spalten[std::size_t(abschnitt)]);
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
    ansicht_ = new QTableView;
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
    abbrechen_->setAccessibleDescription(QStringLiteral("Bricht die Berechnung ab und schließt das Fenster"));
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

Tabellenfenster::~Tabellenfenster() {
    // Stops the run and joins its thread before the widgets its reports would reach go.
    lauf_.abbrechen();
    lauf_.beiEnde = {};
    lauf_.beiFortschritt = {};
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
    if (!spaltenAngepasst_ && modell_->rowCount() > 0) {
        // Measured on the rows in view, once: later rows have the same widths.
        ansicht_->resizeColumnsToContents();
        spaltenAngepasst_ = true;
    }
}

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
    if (csv_) csv_->setEnabled(fertig_);
    drucken_->setEnabled(fertig_);
    // The button goes with the run; the focus it had goes to the table.
    if (!laeuft && abbrechen_->hasFocus()) ansicht_->setFocus();
}

void Tabellenfenster::zeige(Texttabelle tabelle) {
    modell_->setze(std::move(tabelle));
    fertig_ = true;
    zeigeTexte();
    zeigeZustand();
}

void Tabellenfenster::rechne(Rechnung rechnung, const Spanne& spanne,
                             std::function<void(std::exception_ptr)> beiFehler) {
    fertig_ = false;
    fortschritt_->setValue(0);
    lauf_.beiFortschritt = [this](int promille) { fortschritt_->setValue(promille); };
    lauf_.beiEnde = [this, beiFehler = std::move(beiFehler)](std::exception_ptr fehler) {
        zeigeZustand();
        if (fehler && beiFehler) beiFehler(fehler);
        // Cancelled or failed: no half table stays.
        if (fehler || !fertig_) close();
    };
    lauf_.starte([this, rechnung = std::move(rechnung), spanne](const Laufart& lauf) {
        auto bringe = [this](std::optional<Texttabelle> t, bool ganz) {
            auto p = std::make_shared<Texttabelle>(std::move(*t));
            lauf_.imGuiFaden([this, p, ganz] {
                modell_->setze(std::move(*p));
                if (ganz) fertig_ = true;
                zeigeTexte();
            });
        };
        if (spanne.zeilen() > ersterSchirm) {
            Spanne erste = spanne;
            erste.bis = spanne.wert(ersterSchirm - 1);
            Laufart still;
            still.faeden = lauf.faeden;
            still.abbruch = lauf.abbruch;
            auto t = rechnung(erste, still);
            if (!t) return;
            bringe(std::move(t), false);
        }
        auto t = rechnung(spanne, lauf);
        if (t) bringe(std::move(t), true);
    });
    zeigeZustand();
}

void Tabellenfenster::abbrechen() { lauf_.abbrechen(); }

void Tabellenfenster::speichereCsv() {
    if (!fertig_ || !extras_.dialoge.speichern) return;
    const Texttabelle& t = modell_->tabelle();
    const QString ziel = extras_.dialoge.speichern(this, QStringLiteral("Tabelle als CSV speichern"),
                                                   QDir::home().filePath(dateiname(t.titel)),
                                                   QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
    if (ziel.isEmpty()) return;
    const std::string grund = schreibeDatei(QFile::encodeName(ziel).toStdString(), csvTabelle(t));
    if (!grund.empty())
        extras_.melde(
            Meldung{"Die Datei " + ziel.toStdString() + " konnte nicht geschrieben werden: " + grund,
                    symbolFehler, "Als CSV speichern"});
}

void Tabellenfenster::drucke() {
    if (!fertig_) return;
    MDIForm1& form = extras_.hauptfenster();
    const auto melde = [this](const Meldung& m) { extras_.melde(m); };
    if (modell_->tabelle().zeilen.size() <= kurzerDruck) {
        // Like a calculator's printout: cancelling prints nothing, a failing printer ends it;
        // print support that cannot be loaded is reported like a failing handler.
        ereignisAusfuehren(
            [&] {
                druckdienste().druckeTabelleMitDialog(modell_->tabelle(), [this, &form](QPrinter& p) {
                    return form.druckerwahl && form.druckerwahl(p, this);
                });
            },
            melde);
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
        [dienste, tabelle = modell_->geteilt(), fenster, hauptfenster](const Laufart&, Nebenlauf& selbst) {
            dienste->druckeTabelleMitDialog(*tabelle, [&](QPrinter& p) {
                bool ja = false;
                selbst.imGuiFadenWarten([&] {
                    if (hauptfenster && hauptfenster->druckerwahl)
                        ja = hauptfenster->druckerwahl(
                            p, fenster ? static_cast<QWidget*>(fenster.data()) : hauptfenster.data());
                });
                return ja;
            });
        },
        [this](std::exception_ptr fehler, bool) {
            if (fehler) extras_.melde(fehlermeldung(fehler));
        },
        false));
}

}  // namespace quorvel
