/*
 * Builds the menu and carries out its commands. The table, gross and comparison commands find
 * their calculator window with aktiv(), ask through `dialoge`, check the answer and pass the
 * window's inputs as a Fall to a table window or a Nebenlauf. Results come back in callbacks,
 * which hold the calculator in a QPointer because it may be closed meanwhile. stapel_ and
 * nebenlauf_ keep a second run of the same sort from starting. Failures end in melde() or
 * meldeFehler(), or are shown over the calculator they belong to.
 */
#include "app/extras/extras.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <stdexcept>

#include "app/ansicht.h"
#include "app/bilder.h"
#include "app/druckdienste.h"
#include "app/extras/dialoge.h"
#include "app/extras/einstellungen.h"
#include "app/extras/nebenlauf.h"
#include "app/extras/pruefung.h"
#include "app/extras/stapel.h"
#include "app/extras/tabellenfenster.h"
#include "app/mdiform1.h"
#include "auswertung/fall.h"
#include "auswertung/netto.h"
#include "auswertung/vergleich.h"
#include "print/datei.h"
#include "ui/einkommensteuer.h"
#include "ui/lohnsteuer.h"

namespace quorvel {

namespace {

constexpr const char* eingabeFehler = "Fehler bei der Eingabe";

// The pay period picked in a wage-tax window ("Monat"), empty while none is.
std::string zeitraum(const Lohnsteuerfenster& f) {
    // The list of pay periods is recognised by its content: the first list with an entry "Monat"
    // is taken, and no later one is tried. The text of its field counts only when it equals one of
    // the list's entries; anything else gives an empty result.
    for (const Auswahlliste& l : f.lohnentwurf().listen)
        for (const Listeneintrag& e : l.eintraege)
            if (e.text == "Monat") {
                const std::string& text = f.felder().text(l.liste);
                for (const Listeneintrag& g : l.eintraege)
                    if (g.text == text) return text;
                return {};
            }
    return {};
}

// Gives the piece put into captions, such as " je Monat", with its leading space. It is empty for
// a window that is no wage-tax window or has no period picked, so the caption reads well without
// it.
QString jeZeitraum(const Kindfenster& kind) {
    // The cast is there only to call fenster(); the result is held as const and only read.
    const auto* l = dynamic_cast<const Lohnsteuerfenster*>(&const_cast<Kindfenster&>(kind).fenster());
    const std::string z = l ? zeitraum(*l) : std::string();
    return z.empty() ? QString() : QStringLiteral(" je ") + qtext(z);
}

// The case a calculator window stands for: a fresh window of its kind given its inputs.
Fall fallVon(Kindfenster& kind) {
    const Fensterart* art = findeFensterart(kind.kennung());
    if (!art) throw std::invalid_argument("unbekannte Fensterart " + kind.kennung());
    return Fall{art, eingabenVon(kind.fenster())};
}

// The functions keep their own copy of `box`, because they are called long after this one has
// returned.
Dialoge standardDialoge(const Meldungsbox& box) {
    Dialoge d;
    d.spanne = [box](QWidget* ueber, const QString& titel, const QString& wofuer,
                     const Spanne& vorschlag) -> std::optional<std::string> {
        Spannendialog dialog(ueber, titel, wofuer, vorschlag, box);
        // nullopt stands for cancelling, which keeps it apart from any text the user confirmed.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.text();
    };
    d.oeffnen = [](QWidget* ueber, const QString& titel, const QString& filter) {
        return QFileDialog::getOpenFileName(ueber, titel, letzterOrdner(), filter);
    };
    d.speichern = [](QWidget* ueber, const QString& titel, const QString& vorschlag, const QString& filter) {
        // Unlike opening, saving does not look up the last folder itself: the caller's `vorschlag`
        // decides where the dialog starts.
        return QFileDialog::getSaveFileName(ueber, titel, vorschlag, filter);
    };
    d.betrag = [box](QWidget* ueber, const QString& titel,
                     const QString& frage) -> std::optional<std::string> {
        Betragsdialog dialog(ueber, titel, frage, box);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.text();
    };
    return d;
}

// One menu entry: `name` becomes the object name of its action, `text` and `beschreibung` are
// UTF-8 for the user, and `befehl` is the method the entry runs.
struct Eintrag {
    const char* name;
    const char* text;
    const char* beschreibung;
    void (Extras::*befehl)();
};

}  // namespace

Extras::Extras(MDIForm1& hauptfenster) : QObject(&hauptfenster), form_(hauptfenster) {
    setObjectName(QStringLiteral("extras"));
    dialoge = standardDialoge([this](QWidget* ueber, const Meldung& m) {
        // The main window's box is asked for at each message and not kept here, so one that is set
        // later is used as well.
        if (const Meldungsbox& box = form_.meldungsbox()) {
            box(ueber, m);
        } else {
            zeigeBreiteMeldungsbox(ueber, m);
        }
    });

    menue_ = form_.menuBar()->addMenu(QStringLiteral("Extras"));
    menue_->setObjectName(QStringLiteral("extras"));
    static constexpr Eintrag eintraege[] = {
        {"lohnsteuertabelle", "Lohnsteuertabelle …",
         "Tabelle der Lohnsteuer aller Steuerklassen zu den Eingaben des Lohnsteuerfensters",
         &Extras::lohnsteuertabelle},
        {"einkommensteuertabelle", "Einkommensteuertabelle …",
         "Tabelle der Einkommensteuer nach Grund- und Splittingtarif zu den Eingaben des "
         "Einkommensteuerfensters",
         &Extras::einkommensteuertabelle},
        {"stapelrechnung", "Stapelrechnung …",
         "Rechnet jede Zeile einer CSV-Datei und speichert die Ergebnisse", &Extras::stapelrechnung},
        {"bruttoausnetto", "Brutto aus Netto …",
         "Sucht den Bruttolohn zu einem gewünschten Nettolohn und rechnet ihn im Lohnsteuerfenster",
         &Extras::bruttoAusNetto},
        {"steuerklassenvergleich", "Steuerklassenvergleich …",
         "Vergleicht die Steuerklassen III/V, V/III und IV/IV eines Ehepaars",
         &Extras::steuerklassenvergleich},
        {"rechenweg", "Rechenweg …",
         "Zeigt Schritt für Schritt, wie die Beträge des Rechnerfensters entstehen, mit ihrer Rechtsgrundlage",
         &Extras::rechenweg},
        {"lohnabrechnungpruefen", "Lohnabrechnung prüfen …",
         "Vergleicht die Beträge einer Lohnabrechnung mit dem Lohnsteuerfenster und sucht die Eingaben, die "
         "einen Unterschied erklären",
         &Extras::lohnabrechnungPruefen},
    };
    std::vector<QAction*> aktionen;
    for (const Eintrag& e : eintraege) {
        QAction* a = menue_->addAction(QString::fromUtf8(e.text));
        a->setObjectName(QString::fromLatin1(e.name));
        a->setStatusTip(QString::fromUtf8(e.beschreibung));
        a->setToolTip(QString::fromUtf8(e.beschreibung));
        const auto befehl = e.befehl;
        connect(a, &QAction::triggered, this, [this, befehl] {
            // A failure of a command is reported, not fatal, like the calculators' commands.
            ereignisAusfuehren([&] { (this->*befehl)(); }, [this](const Meldung& m) { melde(m); });
        });
        aktionen.push_back(a);
    }
    // These are positions in `eintraege`: inserting or moving an entry there means adapting the
    // numbers here. Position 2, the batch, is left out because it needs no calculator window and
    // passeAn() never switches it.
    lohnTabelle_ = aktionen[0];
    estTabelle_ = aktionen[1];
    brutto_ = aktionen[3];
    vergleich_ = aktionen[4];
    menue_->setToolTipsVisible(true);

    connect(form_.flaeche(), &QMdiArea::subWindowActivated, this, &Extras::passeAn);
    // Asked again as the menu opens, since aktiv() also depends on whether the window is visible,
    // and that can change without another window being activated.
    connect(menue_, &QMenu::aboutToShow, this, &Extras::passeAn);
    passeAn();
}

Extras::~Extras() = default;

// A QPointer becomes null by itself when its object is deleted, so null means that no batch is
// there. Defined here because data() needs the complete type, which the header only declares.
Stapellauf* Extras::stapel() const { return stapel_.data(); }

Nebenlauf* Extras::nebenlauf() const { return nebenlauf_.data(); }

// Lets code outside this class register its run, so that the commands here see it and do not start
// another beside it.
void Extras::setzeNebenlauf(Nebenlauf* lauf) { nebenlauf_ = lauf; }

template <class Art>
Kindfenster* Extras::aktiv() const {
    // Also while a message box has taken the focus from the main window: the window the user
    // last worked in.
    auto* kind = qobject_cast<Kindfenster*>(form_.flaeche()->currentSubWindow());
    // The type test is made on the calculator inside the child window, not on the child window
    // itself. Null therefore covers no window, a hidden one and a calculator of another kind.
    if (!kind || !kind->isVisible() || !dynamic_cast<Art*>(&kind->fenster())) return nullptr;
    return kind;
}

void Extras::passeAn() {
    const bool lohn = aktiv<Lohnsteuerfenster>() != nullptr;
    lohnTabelle_->setEnabled(lohn);
    brutto_->setEnabled(lohn);
    vergleich_->setEnabled(lohn);
    estTabelle_->setEnabled(aktiv<Einkommensteuer>() != nullptr);
    // Found by its object name and not by position; the name must stay the same as in `eintraege`,
    // since findChild() returns null for an unknown one.
    menue_->findChild<QAction*>(QStringLiteral("lohnabrechnungpruefen"))->setEnabled(lohn);
}

void Extras::melde(const Meldung& meldung) {
    if (const Meldungsbox& box = form_.meldungsbox()) {
        box(&form_, meldung);
    } else {
        zeigeBreiteMeldungsbox(&form_, meldung);
    }
}

void Extras::druckeTabelle(QWidget* ueber, const std::function<Texttabelle()>& tabelle) {
    ereignisAusfuehren(
        [&] {
            // tabelle() is called inside the guarded function, so a failure while the table is
            // built is reported in the same way as one while printing.
            druckdienste().druckeTabelleMitDialog(tabelle(), [this, ueber](QPrinter& p) {
                return form_.druckerwahl && form_.druckerwahl(p, ueber);
            });
        },
        [this](const Meldung& m) { melde(m); });
}

// Throws the stored exception again to sort it by type. `fehler` must not be null, as
// rethrow_exception() requires an exception. A Fallfehler brings a complete message, a Fehleingabe
// only its text, and everything else is turned into a message by fehlermeldung().
void Extras::meldeFehler(std::exception_ptr fehler, QPointer<Kindfenster> fenster) {
    try {
        std::rethrow_exception(fehler);
    } catch (const Fallfehler& e) {
        if (fenster) {
            fenster->oberflaeche().zeige(e.meldung);
        } else {
            melde(e.meldung);
        }
    } catch (const Fehleingabe& e) {
        melde({e.what(), symbolFehler, eingabeFehler});
    } catch (...) {
        melde(fehlermeldung(std::current_exception()));
    }
}

// addSubWindow() makes the area the owner, so callers pass a window made with new and do not
// delete it.
void Extras::oeffne(QMdiSubWindow* fenster) {
    // Drawn at the first window, not at start-up.
    if (symbol_.isNull()) symbol_ = kindfensterSymbol();
    fenster->setWindowIcon(symbol_);
    QMdiArea* flaeche = form_.flaeche();
    flaeche->addSubWindow(fenster);
    fenster->show();
    flaeche->setActiveSubWindow(fenster);
    fenster->raise();
    fenster->showMaximized();
}

void Extras::lohnsteuertabelle() { tabelle(aktiv<Lohnsteuerfenster>(), true); }

void Extras::einkommensteuertabelle() { tabelle(aktiv<Einkommensteuer>(), false); }

// The common path of both table commands; `lohnsteuer` picks the calculation, the title and the
// question. One trial row is computed first, then the range is asked for, and the table window
// opens with the trial's heading while rechne() supplies the rows.
void Extras::tabelle(Kindfenster* kind, bool lohnsteuer) {
    if (!kind) return;  // the entry is disabled then
    const QPointer<Kindfenster> fenster(kind);
    const Fall fall = fallVon(*kind);
    // `fall` is captured by value because the table window gets this function and may call it
    // after the command has returned.
    const Tabellenfenster::Rechnung rechnung = [lohnsteuer, fall](const Spanne& s, const Laufart& l) {
        // The qualified names pick the free functions; without them the methods of the same name
        // would be found.
        return lohnsteuer ? quorvel::lohnsteuertabelle(fall, s, l)
                          : quorvel::einkommensteuertabelle(fall, s, l);
    };
    const QString titel =
        lohnsteuer ? QStringLiteral("Lohnsteuertabelle") : QStringLiteral("Einkommensteuertabelle");
    Spanne vorschlag;
    Texttabelle probe;
    try {
        vorschlag = standardSpanne(fall);
        // One row at once, before anything else: a window whose check fails shows its own
        // message now and no dialog or table window opens.
        Laufart einer;
        einer.faeden = 1;
        // With `von` as both limits only one row is asked for: a suggestion of 10000 to 50000 is
        // tried as 10000 to 10000. If no table comes back, `probe` stays empty and the window gets
        // the general title below.
        if (auto t = rechnung(Spanne{vorschlag.von, vorschlag.von, vorschlag.schritt}, einer))
            probe = std::move(*t);
    } catch (...) {
        meldeFehler(std::current_exception(), fenster);
        return;
    }
    const QString wofuer =
        lohnsteuer ? QStringLiteral("Steuerpflichtiger Arbeitslohn%1 in €: von, bis und Schrittweite")
                         .arg(jeZeitraum(*kind))
                   : QStringLiteral("Zu versteuerndes Einkommen in €: von, bis und Schrittweite");
    // A `spanne` function that is not set counts as cancelled.
    const auto text = dialoge.spanne ? dialoge.spanne(&form_, titel, wofuer, vorschlag) : std::nullopt;
    if (!text) return;
    // The standard dialog has already checked its text, but the functions in `dialoge` can be
    // replaced, so the answer is checked here again before it is parsed.
    if (const std::string fehler = spannenFehler(*text); !fehler.empty()) {
        melde({fehler, symbolFehler, titel.toStdString()});
        return;
    }
    Spanne spanne;
    try {
        spanne = leseSpanne(*text);
    } catch (...) {
        meldeFehler(std::current_exception(), fenster);
        return;
    }
    auto* w =
        new Tabellenfenster(*this, qtext(probe.titel.empty() ? titel.toStdString() : probe.titel), true);
    // The heading at once; the rows follow.
    probe.zeilen.clear();
    w->zeige(std::move(probe));
    // `fenster` goes along as a QPointer: if the calculator has been closed by the time a failure
    // arrives, meldeFehler() shows it over the main window.
    w->rechne(rechnung, spanne, [this, fenster](std::exception_ptr f) { meldeFehler(f, fenster); });
    oeffne(w);
}

// Asks for the net wage, has the gross searched for in a Nebenlauf and finally enters it into the
// calculator. Everything after the start of the run happens in the two functions given to it.
void Extras::bruttoAusNetto() {
    if (nebenlauf_) return;  // one at a time; its dialog is in front
    Kindfenster* kind = aktiv<Lohnsteuerfenster>();
    if (!kind) return;
    const QPointer<Kindfenster> fenster(kind);
    // The same text serves as question and as field name in the message of betragsFehler(), which
    // removes the & first.
    const QString frage = QStringLiteral("Gewünschter &Nettolohn%1 in €").arg(jeZeitraum(*kind));
    const auto netto =
        dialoge.betrag ? dialoge.betrag(&form_, QStringLiteral("Brutto aus Netto"), frage) : std::nullopt;
    // The dialog runs its own event loop, during which the calculator may have been closed, so the
    // pointer is tested again.
    if (!netto || !fenster) return;
    if (const std::string fehler = betragsFehler(*netto, frage); !fehler.empty()) {
        melde({fehler, symbolFehler, "Brutto aus Netto"});
        return;
    }
    Fall fall;
    try {
        fall = fallVon(*fenster);
    } catch (...) {
        meldeFehler(std::current_exception(), fenster);
        return;
    }
    const std::string gewuenscht = *netto;
    // Shared by both functions below: the first writes the result, the second reads it, and both
    // outlive this call. The optional stays empty when the search finds no gross.
    auto brutto = std::make_shared<std::optional<std::string>>();
    nebenlauf_ = new Nebenlauf(
        *this, QStringLiteral("Brutto aus Netto"),
        QStringLiteral("Der Bruttolohn zum Nettolohn %1 wird gesucht …").arg(qtext(gewuenscht)),
        [fall, gewuenscht, brutto](const Laufart& lauf, Nebenlauf&) {
            *brutto = quorvel::bruttoAusNetto(fall, gewuenscht, lauf);
        },
        [this, fenster, gewuenscht, brutto](std::exception_ptr fehler, bool abgebrochen) {
            // Tested first, so a cancelled search shows neither a message nor a result.
            if (abgebrochen) return;
            if (fehler) {
                try {
                    std::rethrow_exception(fehler);
                } catch (const Suchgrenze& e) {
                    melde({e.what(), symbolFehler, "Brutto aus Netto"});
                } catch (...) {
                    meldeFehler(std::current_exception(), fenster);
                }
                return;
            }
            if (!*brutto) {
                // The amount as the windows show one.
                melde({"Kein Bruttolohn bis 10.000.000 € im Jahr ergibt einen Nettolohn von " +
                           waehrungsText(zahlAusText(gewuenscht), 2) + ".",
                       symbolFehler, "Brutto aus Netto"});
                return;
            }
            if (!fenster) return;  // closed meanwhile: nothing to write into
            // As the user would: the gross typed into the wage field, the field left, then
            // "berechnen". The view shows it as it shows every change of the window's fields.
            Fenster& f = fenster->fenster();
            const std::string text = **brutto;
            ereignisAusfuehren(
                [&] {
                    // The field is set in the form name=value, so a gross of 3500 is passed as
                    // "Text1=3500". It must be there before the click, which computes from the
                    // fields.
                    wende(f, "Text1=" + text);
                    // The answer is where the user looks next, whatever the window manager
                    // does when the progress dialog has gone; a failed check moves it on.
                    fenster->oberflaeche().fokus("Text1");
                    f.klick(f.berechnenKnopf());
                },
                [fenster](const Meldung& m) {
                    // Tested again because the window may have gone while the steps above ran.
                    if (fenster) fenster->oberflaeche().zeige(m);
                });
            // The calculator takes the keys again, as before the progress dialog.
            if (fenster) form_.flaeche()->setActiveSubWindow(fenster);
        });
}

// Takes the same steps as bruttoAusNetto() up to the run, but its result opens in a window of its
// own and nothing is written into the calculator.
void Extras::steuerklassenvergleich() {
    if (nebenlauf_) return;
    Kindfenster* kind = aktiv<Lohnsteuerfenster>();
    if (!kind) return;
    const QPointer<Kindfenster> fenster(kind);
    const QString frage = QStringLiteral("&Arbeitslohn des Ehepartners%1 in €").arg(jeZeitraum(*kind));
    const auto lohn2 = dialoge.betrag
                           ? dialoge.betrag(&form_, QStringLiteral("Steuerklassenvergleich"), frage)
                           : std::nullopt;
    if (!lohn2 || !fenster) return;
    if (const std::string fehler = betragsFehler(*lohn2, frage); !fehler.empty()) {
        melde({fehler, symbolFehler, "Steuerklassenvergleich"});
        return;
    }
    Fall fall;
    try {
        fall = fallVon(*fenster);
    } catch (...) {
        meldeFehler(std::current_exception(), fenster);
        return;
    }
    const std::string lohn = *lohn2;
    auto ergebnis = std::make_shared<std::optional<Vergleich>>();
    nebenlauf_ = new Nebenlauf(
        *this, QStringLiteral("Steuerklassenvergleich"),
        QStringLiteral("Die Steuerklassen III/V, V/III und IV/IV werden gerechnet …"),
        [fall, lohn, ergebnis](const Laufart& lauf, Nebenlauf&) {
            *ergebnis = quorvel::steuerklassenvergleich(fall, lohn, lauf);
        },
        [this, fenster, ergebnis](std::exception_ptr fehler, bool abgebrochen) {
            // The failure is looked at before the cancelling, so it is shown even if the run was
            // cancelled as well.
            if (fehler) {
                meldeFehler(fehler, fenster);
                return;
            }
            if (abgebrochen || !*ergebnis) return;
            zeigeVergleich(**ergebnis);
        });
}

void Extras::zeigeVergleich(const Vergleich& v) {
    Texttabelle t = vergleichstabelle(v);
    // The combination with the higher net, wherever the table names it: a column or a row.
    std::set<int> zeilen, spalten;
    // The names are compared exactly, so vergleichstabelle() has to write p.klassen unchanged as a
    // column heading or as the first cell of a row. If "III/V" is the better pair and stands in
    // t.spalten[1], column 1 is marked. Without a better pair both sets stay empty and nothing is
    // marked.
    for (const Klassenpaar& p : v.paare) {
        if (!p.besser) continue;
        for (std::size_t s = 0; s < t.spalten.size(); ++s)
            if (t.spalten[s] == p.klassen) spalten.insert(int(s));
        for (std::size_t z = 0; z < t.zeilen.size(); ++z)
            if (!t.zeilen[z].empty() && t.zeilen[z][0] == p.klassen) zeilen.insert(int(z));
    }
    auto* w = new Tabellenfenster(*this, qtext(v.titel), false);
    w->setObjectName(QStringLiteral("vergleichsfenster"));
    // Before the table: its columns are measured in the bold face.
    w->modell().hebeHervor(std::move(zeilen), std::move(spalten));
    w->zeige(std::move(t));
    oeffne(w);
}

void Extras::stapelrechnung() {
    if (stapel_) return;  // one at a time; its dialog is in front
    const QString datei = dialoge.oeffnen
                              ? dialoge.oeffnen(&form_, QStringLiteral("Stapelrechnung: CSV-Datei öffnen"),
                                                QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"))
                              : QString();
    if (datei.isEmpty()) return;
    // Read as a stream by the run: a file of any length is never held whole.
    const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // Opening a directory for reading succeeds, so it is recognised by fstat() and reported as
    // EISDIR. Otherwise `fehler` is the errno of the failed open, or 0 when the file can be used.
    const int fehler = fd < 0 ? errno : ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (fehler) {
        // Only the directory case arrives here with an open descriptor.
        if (fd >= 0) ::close(fd);
        melde({"Die Datei " + datei.toStdString() + " kann nicht gelesen werden: " + systemfehler(fehler),
               symbolFehler, "Stapelrechnung"});
        return;
    }
    // Kept only once the file has been opened, so a choice that failed does not change the folder
    // offered next time.
    merkeOrdner(datei);
    // From here on the descriptor is the run's; this method does not close it.
    stapel_ = new Stapellauf(*this, datei, fd);
}

// The qualified name picks the free function and not this method again. A missing wage-tax window
// is not tested here but passed on as null.
void Extras::lohnabrechnungPruefen() { quorvel::lohnabrechnungPruefen(*this, aktiv<Lohnsteuerfenster>()); }

// The constructor makes the main window the parent, which deletes the object; a caller must not
// delete it through the reference.
Extras& baueExtras(MDIForm1& hauptfenster) { return *new Extras(hauptfenster); }

}  // namespace quorvel
