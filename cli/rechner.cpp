/*
 * Turns a command line into a computation and an exit status: the arguments become an Aufruf, are
 * checked against the window and the services offered, and then run as a batch, a table or a
 * single case. Batches and tables hand out their text while they compute; a single case gathers
 * everything in memory, writes its files and only then prints to stdout. Errors travel as
 * exceptions to the handlers in rechner, where a Fehlaufruf becomes status 2. The list of targets
 * is the shared key: its index links a path, its content and the wording of its error.
 */
#include "cli/rechner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "auswertung/csv.h"
#include "auswertung/fall.h"
#include "auswertung/json.h"
#include "auswertung/namen.h"
#include "auswertung/netto.h"
#include "auswertung/pruefung.h"
#include "auswertung/rechenweg.h"
#include "auswertung/stapel.h"
#include "auswertung/tabelle.h"
#include "auswertung/vergleich.h"
#include "numfmt/zahlen.h"
#include "print/ausdruck.h"
#include "print/datei.h"

namespace quorvel {

namespace {

// Printed verbatim, line breaks included. The option names are matched separately in leseAufruf,
// so a new option has to be entered in both places.
constexpr std::string_view hilfe =
    R"(Aufruf: quorvel-rechner FENSTER [EINGABE ...] [--json] [--rechenweg] [--bild DATEI.png] [--drucken DATEI.pdf]
       quorvel-rechner FENSTER [EINGABE ...] --tabelle VON:BIS:SCHRITT [--csv DATEI] [--drucken DATEI.pdf]
       quorvel-rechner --stapel DATEI.csv [--json [--rechenweg]] [--csv DATEI] [--namen]
       quorvel-rechner --felder FENSTER | --vorlage FENSTER
       quorvel-rechner lohnsteuer20XX [EINGABE ...] --netto BETRAG [--json] [--bild ...] [--drucken ...]
       quorvel-rechner lohnsteuer20XX [EINGABE ...] --vergleich LOHN [--json] [--drucken DATEI.pdf]
       quorvel-rechner lohnsteuer20XX [EINGABE ...] --pruefen "FELD=BETRAG;..." [--json]

Öffnet ein Rechnerfenster ohne Bildschirm, wendet die Eingaben der Reihe nach an wie ein
Benutzer, drückt einmal "berechnen" und gibt das Ergebnis aus.

FENSTER: einkommensteuer | lohnsteuer2004 | lohnsteuer2005 | lohnsteuer2006 | rente

EINGABE (NAME ist ein Steuerelement oder der Name einer Eingabe; das erste '=' oder ':' trennt):
  NAME=TEXT     tippt TEXT in das Textfeld NAME (ersetzt dessen Text) und verlässt das Feld
                (im Rentenfenster läuft dabei die Aufbereitung von Text1 oder Text3)
  NAME:EINTRAG  wählt EINTRAG in der Auswahlliste NAME (deren Click-Ereignis)
  NAME          wählt das Optionsfeld NAME
  NAME=WERT     mit einem Namen statt eines Steuerelements (lohn, steuerklasse, ost, zve ...;
                siehe --felder): die Handlung, für die der Wert steht, z.B. steuerklasse=1
                wählt "eins" in der Liste, ost=ja das Optionsfeld "ja"; Namen und Werte ohne
                Rücksicht auf Groß- und Kleinschreibung, ae/oe/ue/ss für Umlaute und ß

Ausgabe: ohne --json die Ergebniszeilen als "Beschriftung: Text" auf stdout und jede Meldung
als "Titel: Text" auf stderr. Meldungen werden sofort bestätigt.
  --json              ein JSON-Objekt {"fenster", "felder", "optionen", "meldungen", "werte"}
                      ("werte": die Ergebnisfelder nach Namen)
  --vorgaben          wählt zuerst die üblichen Einträge (Monat, eins, allgemeine, 0.0, keine,
                      nein, die "nein" der Optionsfelder), dann gelten die Eingaben; mit
                      --stapel für jede Zeile
  --namen             die Ergebniszeilen als "Name: Text"; mit --stapel die Ergebnisspalten
                      nach Namen (lohnsteuer, netto ...)
  --felder FENSTER    listet die Namen der Eingaben und Ergebnisse von FENSTER: Steuerelement,
                      Werte, Vorgabe von --vorgaben, Bedeutung
  --vorlage FENSTER   gibt eine Vorlage für --stapel aus: Kopfzeile nach Namen, eine Beispielzeile
  --bild DATEI.png    zeichnet das Fenster nach der Berechnung in eine PNG-Datei
  --drucken DATEI.pdf druckt nach der Berechnung (Lohnsteuer 2006, Rente) in eine PDF-Datei
  --rechenweg         nach den Ergebniszeilen der Rechenweg: je Zwischenbetrag eine Zeile
                      "Bezeichnung: Betrag [Regel und Rechtsgrundlage]", bei den Lohnsteuer-
                      fenstern je Durchgang (1 ohne, 2 mit sonstigen Bezügen, dann der Zeitraum);
                      mit --json die Liste "rechenweg" ({"durchgang", "schritt", "bezeichnung",
                      "wert", "text", "regel"}), auch je Zeile mit --stapel ... --json; mit
                      --drucken wird der Rechenweg gedruckt statt des Ausdrucks des Fensters
                      (jedes Fenster). Ohne gültige Berechnung kein Rechenweg
  --help              diese Hilfe
  --version           gibt die Version aus

Über ein Fenster hinaus (höchstens eines davon):
  --tabelle VON:BIS:SCHRITT
                      Tabelle für jeden Lohn (Lohnsteuerfenster: Steuerklassen I bis VI) oder
                      jedes zu versteuernde Einkommen (einkommensteuer: Grund- und
                      Splittingtarif) mit den übrigen Eingaben; als CSV auf stdout, mit
                      --csv in DATEI, mit --drucken als Seiten einer PDF-Datei
  --stapel DATEI.csv  jede Zeile ein Fall: Spalte "fenster", dann je Spalte ein Steuerelement
                      (Text tippen, Eintrag wählen, "x" wählt ein Optionsfeld, leer: nichts)
                      oder ein Name (die Zelle ist sein Wert, z.B. Kopf "Steuerklasse", Zelle "1");
                      Ergebnisse als CSV (mit --json als JSON-Zeilen) auf stdout oder in DATEI
                      Spalten soll_Text14 ... prüfen jede Zeile wie --pruefen (diff_..., erklaerung)
  --netto BETRAG      sucht den kleinsten Bruttolohn (in Cent), dessen Nettolohn mindestens
                      BETRAG ist, trägt ihn in Text1 ein und rechnet damit
  --vergleich LOHN    Steuerklassenvergleich III/V, V/III, IV/IV: Partner 1 mit den
                      Eingaben, Partner 2 mit dem Lohn LOHN
  --pruefen "Text14=402,00;Text22=1484,71"
                      prüft eine Lohnabrechnung: je Ergebnisfeld (Text14 bis Text22) Betrag der
                      Abrechnung, Quorvels Betrag und Differenz; weicht einer ab, die kleinsten
                      Änderungen (Steuerklasse, Tabelle, Kinder, Kirchensteuer, Kinderlose,
                      Sachsen, Ost, über 64, Minijob, Krankenversicherung), die alle treffen
  --csv DATEI         mit --tabelle oder --stapel: die Ausgabe in DATEI statt auf stdout

Jede Option höchstens einmal. Ausgabedateien werden alle geschrieben oder keine; eine
vorhandene Datei wird erst ersetzt, wenn die neue vollständig ist (Rechte und Besitzer
bleiben), ein Gerät oder eine FIFO wird direkt beschrieben, einem Link wird gefolgt.

Exit-Status (ein Fehler als eine Zeile auf stderr):
  0  berechnet (auch mit Meldungen)
  1  Fehler während der Berechnung, oder die Ausgabe auf stdout misslang; mit --stapel
     eine Zeile oder mehr fehlerhaft; mit --netto kein Bruttolohn gefunden; mit --pruefen
     eine Zahl der Abrechnung weicht ab (mit Erklärung oder ohne)
  2  falsche Argumente, oder eine Ausgabedatei lässt sich nicht schreiben (dann keine)

Beispiel: quorvel-rechner einkommensteuer Text1=100000 Option5 Option3 --json
)";

// Carries the text of the error line to the outer handler of rechner. It stands for wrong
// arguments and also for files that cannot be read or written, since both end with the same
// status.
struct Fehlaufruf : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes blanks off the end only: " Lohn  " becomes " Lohn", and a text made of blanks alone
// becomes empty. Tabs stay.
std::string rechtsOhneBlanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string kennungen(std::span<const Fensterart> arten) {
    std::string s;
    // The separator goes in front of a name once something is already there, so one name stands
    // alone and two read "a, b".
    for (const Fensterart& a : arten) s += (s.empty() ? "" : ", ") + std::string(a.kennung);
    return s;
}

// An error on one line, whatever the exception's text holds.
std::string eineZeile(std::string text) {
    // Replaces in place and keeps the length, so a CR LF pair turns into two blanks.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// A file the call is to produce; the option decides both the wording of an error and which content
// goes into it.
struct Ziel {
    std::string_view option;  // "--bild", "--drucken" or "--csv"
    std::string pfad;         // bytes as given
};

// The reason comes from the file functions or from the service that made the content; this adds
// only the sentence around it.
std::string zielFehler(const Ziel& z, const std::string& grund) {
    if (z.option == "--bild") return "Kann kein Bild nach \"" + z.pfad + "\" schreiben: " + grund;
    if (z.option == "--csv") return "Kann nicht nach \"" + z.pfad + "\" schreiben: " + grund;
    return "Kann nicht nach \"" + z.pfad + "\" drucken: " + grund;
}

// 0 when everything written to `aus` arrived (errno cleared before the writing), else 1.
int ausgegeben(std::ostream& aus, std::ostream& fehler) {
    // Buffered text may fail only when it is pushed out, so the stream's state says nothing final
    // before the flush. A failure of an earlier write still shows in it afterwards.
    aus.flush();
    if (aus) return 0;
    // Taken before anything goes to the error stream, because that output may change errno. Zero
    // leaves the message without a cause.
    const int nr = errno;
    fehler << "quorvel-rechner: das Ergebnis ließ sich nicht ausgeben"
           << (nr ? std::string(": ") + systemfehler(nr) : std::string()) << "\n";
    return 1;
}

// What the arguments ask for.
struct Aufruf {
    std::optional<std::string_view> kennung;
    std::vector<std::string> eingaben;
    bool json = false, vorgaben = false, namen = false, rechenweg = false;
    std::optional<std::string> bild, druck, csv;
    std::optional<std::string> felder, vorlage;  // the names of a window, a batch template
    // Beyond one window, at most one of them.
    std::optional<std::string> tabelle, stapel, netto, vergleich, pruefen;
};

// Works in two passes: the loop sorts the arguments, and the combinations are checked once all are
// known, so the order of the options does not matter. The first word that is no option is the
// window, later ones are inputs: "rente Text1=5 --json" gives the window rente, one input and json
// set.
Aufruf leseAufruf(std::span<const std::string_view> argumente) {
    Aufruf a;
    // Moves the caller's index onto the value, so the loop continues behind it. The value is taken
    // as it stands, even if it looks like an option: "--csv --json" names a file "--json" and does
    // not switch JSON on.
    auto wert = [&](std::size_t& i, std::optional<std::string>& ziel, std::string_view was) {
        const std::string_view option = argumente[i];
        if (i + 1 >= argumente.size()) throw Fehlaufruf(std::string(option) + " braucht " + std::string(was));
        if (ziel) throw Fehlaufruf(std::string(option) + " doppelt angegeben");
        ziel = std::string(argumente[++i]);
    };
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string_view o = argumente[i];
        if (o == "--json") {
            if (a.json) throw Fehlaufruf("--json doppelt angegeben");
            a.json = true;
        } else if (o == "--vorgaben" || o == "--namen" || o == "--rechenweg") {
            // A reference to the member itself, so that the test for a repeat and the setting
            // below serve all three switches.
            bool& schalter = o == "--vorgaben" ? a.vorgaben : o == "--namen" ? a.namen : a.rechenweg;
            if (schalter) throw Fehlaufruf(std::string(o) + " doppelt angegeben");
            schalter = true;
        } else if (o == "--felder") {
            wert(i, a.felder, "ein FENSTER");
        } else if (o == "--vorlage") {
            wert(i, a.vorlage, "ein FENSTER");
        } else if (o == "--bild") {
            wert(i, a.bild, "einen Dateinamen");
        } else if (o == "--drucken") {
            wert(i, a.druck, "einen Dateinamen");
        } else if (o == "--csv") {
            wert(i, a.csv, "einen Dateinamen");
        } else if (o == "--stapel") {
            wert(i, a.stapel, "einen Dateinamen");
        } else if (o == "--tabelle") {
            wert(i, a.tabelle, "VON:BIS:SCHRITT");
        } else if (o == "--netto") {
            wert(i, a.netto, "einen Betrag");
        } else if (o == "--vergleich") {
            wert(i, a.vergleich, "einen Lohn");
        } else if (o == "--pruefen") {
            wert(i, a.pruefen, "FELD=BETRAG;...");
        } else if (o.starts_with("--")) {
            // Reached only after the known options. A word with a single dash, such as "-5", does
            // not match here and counts as window or input.
            throw Fehlaufruf("unbekannte Option " + std::string(o) + " (siehe --help)");
        } else if (!a.kennung) {
            a.kennung = o;
        } else {
            a.eingaben.emplace_back(o);
        }
    }
    // Each has_value() adds 0 or 1, so --netto together with --pruefen gives 2 and is refused
    // below.
    const int arten = a.tabelle.has_value() + a.stapel.has_value() + a.netto.has_value() +
                      a.vergleich.has_value() + a.pruefen.has_value();
    if (arten > 1)
        throw Fehlaufruf("--tabelle, --stapel, --netto, --vergleich und --pruefen schließen einander aus");
    if (a.csv && !a.tabelle && !a.stapel) throw Fehlaufruf("--csv gibt es nur mit --tabelle oder --stapel");
    if (a.stapel) {
        // Testing the window is enough to rule out inputs too: the first bare word always fills
        // kennung, so eingaben cannot hold anything while it is empty.
        if (a.kennung)
            throw Fehlaufruf("--stapel nimmt kein FENSTER und keine EINGABE: sie stehen in der Datei");
        if (a.bild || a.druck) throw Fehlaufruf("--stapel geht nicht mit --bild oder --drucken");
    }
    // The table branch of rechner produces CSV or pages and looks at neither switch; refusing them
    // here keeps them from being ignored silently.
    if (a.tabelle && (a.json || a.bild)) throw Fehlaufruf("--tabelle geht nicht mit --json oder --bild");
    if (a.felder || a.vorlage) {
        const std::string_view o = a.felder ? "--felder" : "--vorlage";
        // Two arguments are the option and its window. Anything more, such as a trailing --json,
        // makes three and is refused.
        if (argumente.size() != 2) throw Fehlaufruf(std::string(o) + " FENSTER nimmt nichts weiter");
        a.kennung = a.felder ? *a.felder : *a.vorlage;
    }
    if (a.rechenweg && (a.tabelle || a.netto || a.vergleich || a.pruefen || a.felder || a.vorlage))
        throw Fehlaufruf("--rechenweg gibt es nur für eine Berechnung und mit --stapel");
    if (a.rechenweg && a.stapel && !a.json) throw Fehlaufruf("--stapel --rechenweg geht nur mit --json");
    if (a.namen && (a.json || a.tabelle || a.vergleich))
        throw Fehlaufruf(
            "--namen geht nicht mit --json (dort stehen die Namen unter \"werte\"), --tabelle "
            "oder --vergleich");
    return a;
}

// Returns a reference into the list of the services, which must therefore outlive the result.
// Names are compared exactly, including case, and both errors list the windows that exist.
const Fensterart& fensterart(const Aufruf& a, const Rechnerdienste& dienste) {
    const std::span<const Fensterart> arten = dienste.fensterarten;
    if (!a.kennung) throw Fehlaufruf("kein FENSTER angegeben (" + kennungen(arten) + "; siehe --help)");
    for (const Fensterart& art : arten)
        if (art.kennung == *a.kennung) return art;
    throw Fehlaufruf("unbekanntes Fenster \"" + std::string(*a.kennung) + "\" (" + kennungen(arten) + ")");
}

// Goes by the prefix, so the windows of the different years are treated alike.
bool lohnsteuer(std::string_view kennung) { return kennung.starts_with("lohnsteuer"); }

// A table as lines of text: the title, the inputs, then the columns, the first left-aligned and
// the others right-aligned, widths counted in characters.
std::string textTabelle(const Texttabelle& t) {
    // Counts the bytes that start a UTF-8 character: continuation bytes have the bit pattern
    // 10xxxxxx and are left out. "für" has four bytes and counts as three, which keeps columns
    // with umlauts aligned.
    auto laenge = [](std::string_view s) {
        std::size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    // One width for each heading. Cells beyond the last heading are neither measured here nor
    // printed below.
    std::vector<std::size_t> breiten(t.spalten.size());
    auto miss = [&](const std::vector<std::string>& zeile) {
        for (std::size_t i = 0; i < zeile.size() && i < breiten.size(); ++i)
            breiten[i] = std::max(breiten[i], laenge(zeile[i]));
    };
    // Headings and rows must all be measured before the first line is built, since the last row
    // may be the widest.
    miss(t.spalten);
    for (const auto& z : t.zeilen) miss(z);
    std::string aus = t.titel + "\n";
    for (const std::string& k : t.kopf) aus += k + "\n";
    aus += "\n";
    auto zeile = [&](const std::vector<std::string>& zellen) {
        std::string z;
        for (std::size_t i = 0; i < zellen.size() && i < breiten.size(); ++i) {
            // Cannot go below zero, because miss has already seen this cell. A row printed without
            // being measured would wrap the unsigned difference around to a huge length.
            const std::string fuell(breiten[i] - laenge(zellen[i]), ' ');
            if (i > 0) z += "  ";
            // In a column six wide, "12,50" becomes " 12,50" when it is right-aligned; in the
            // first column the blank would follow instead.
            z += i == 0 ? zellen[i] + fuell : fuell + zellen[i];
        }
        while (!z.empty() && z.back() == ' ') z.pop_back();
        aus += z + "\n";
    };
    zeile(t.spalten);
    for (const auto& z : t.zeilen) zeile(z);
    // The separating empty line appears only if notes follow, so a table without them ends with
    // its last row.
    if (!t.fuss.empty()) aus += "\n";
    for (const std::string& f : t.fuss) aus += f + "\n";
    return aus;
}

// Builds an array with one object for each pair of classes, in the order of v.paare. The key names
// are part of the program's output, so renaming one changes what readers of the JSON find.
Json vergleichJson(const Vergleich& v) {
    auto partner = [](const Partnerwerte& p) {
        return Json{{"lohnsteuer", p.lohnsteuer},
                    {"soli", p.soli},
                    {"kirchensteuer", p.kirchensteuer},
                    {"sozialversicherung", p.sozialversicherung},
                    {"netto", p.netto}};
    };
    Json liste = Json::array();
    for (const Klassenpaar& k : v.paare)
        liste.push_back(Json{{"klassen", k.klassen},
                             {"partner1", partner(k.partner1)},
                             {"partner2", partner(k.partner2)},
                             {"zusammen", Json{{"steuern", k.steuern},
                                               {"netto", k.netto},
                                               {"steuern_jahr", k.steuernJahr},
                                               {"netto_jahr", k.nettoJahr}}},
                             {"besser", k.besser}});
    return liste;
}

// A batch file opened for reading, or why it cannot be read.
std::unique_ptr<Dateiquelle> oeffneQuelle(const std::string& pfad) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Fehlaufruf("Kann \"" + pfad + "\" nicht lesen: " + systemfehler(errno));
    struct stat st {};
    // Opening a directory for reading succeeds on POSIX systems, so it has to be recognised here
    // to get a clear message. The descriptor has no owner yet and must be closed by hand before
    // the throw.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw Fehlaufruf("Kann \"" + pfad + "\" nicht lesen: ist ein Verzeichnis");
    }
    return std::make_unique<Dateiquelle>(fd);
}

// Standard output failed while results were streamed to it.
struct Stdoutfehler {
    // The errno of the failed write, kept in the exception because destructors that run during
    // unwinding may overwrite the global one.
    int nummer;
};

// One line of progress on stderr, when it is a terminal and the run takes longer than a
// second: rows done, share, time left. Written straight to the descriptor from whichever
// thread reports, never two at once.
class Fortschritt {
public:
    // Asked once at the start. Without a terminal laufart() hands out no callback, so gezeigt_
    // stays false and the destructor writes nothing either.
    Fortschritt() : terminal_(::isatty(2) == 1), beginn_(std::chrono::steady_clock::now()) {}
    ~Fortschritt() {
        // Returns to the start of the line and erases it, but only if a line was ever shown.
        if (gezeigt_) schreibe("\r\033[K");
    }
    // The callback holds this object's address, so the object must stay alive and in place for as
    // long as a run uses the Laufart.
    Laufart laufart() {
        Laufart l;
        if (terminal_) l.melde = [this](std::size_t fertig, std::size_t gesamt) { melde(fertig, gesamt); };
        return l;
    }

private:
    void melde(std::size_t fertig, std::size_t gesamt) {
        using namespace std::chrono;
        const auto jetzt = steady_clock::now();
        const double vergangen = duration<double>(jetzt - beginn_).count();
        // Quiet during the first second and once all rows are done. A total of zero must leave
        // here as well, because the share below divides by it.
        if (vergangen < 1 || fertig >= gesamt || gesamt == 0) return;
        // At most five updates a second. gezeigt_ is tested first, since zuletzt_ has no
        // meaningful value before the first line.
        if (gezeigt_ && jetzt - zuletzt_ < milliseconds(200)) return;
        zuletzt_ = jetzt;
        gezeigt_ = true;
        const double anteil = static_cast<double>(fertig) / static_cast<double>(gesamt);
        // Projects the whole run from the share done and subtracts the time already spent: 250 of
        // 1000 rows after 3 s give 3 / 0.25 - 3 = 9 s. With no row done the share is 0 and the
        // division is skipped.
        const long rest = anteil > 0 ? std::lround(vergangen / anteil - vergangen) : 0;
        // Erases the previous line first, so a shorter text leaves no remains. The percentage is
        // cut, not rounded: 0.999 shows as 99.
        const std::string zeile = "\r\033[K" + anzahlText(fertig) + " von " + anzahlText(gesamt) +
                                  " Zeilen (" + std::to_string(static_cast<int>(anteil * 100)) +
                                  " %), noch etwa " + std::to_string(rest) + " s";
        schreibe(zeile);
    }
    static void schreibe(const std::string& text) {
        // The result is dropped on purpose: a progress line that does not arrive must not disturb
        // the computation.
        [[maybe_unused]] const ssize_t n = ::write(2, text.data(), text.size());
    }
    bool terminal_;
    bool gezeigt_ = false;
    std::chrono::steady_clock::time_point beginn_, zuletzt_;
};

// A window's message where a figure was wanted: shown as the windows' messages are, then exit 1.
int meldeFall(const Fallfehler& f, std::ostream& fehler) {
    fehler << f.meldung.titel << ": " << f.meldung.text << "\n";
    fehler << "quorvel-rechner: das Fenster hat mit einer Meldung geantwortet, es wurde nichts berechnet\n";
    return 1;
}

}  // namespace

// Gives each closed standard descriptor a placeholder. Otherwise the next file opened would get
// the free number 1 or 2, and results or messages would be written into it. It therefore has to
// run before the program opens anything.
void standardstroemeBelegen() {
    for (int fd = 0; fd <= 2; ++fd) {
        // F_GETFD fails only for a descriptor that is not open, so streams already in place are
        // left untouched.
        if (::fcntl(fd, F_GETFD) != -1) continue;
        // Opened read-only, so writing to a stdout that was closed still fails and can be
        // reported, instead of vanishing into the null device.
        const int ersatz = ::open("/dev/null", O_RDONLY);
        // open returns the lowest free number. As the loop goes upwards, that is normally fd
        // itself and nothing is left to do; only another number has to be moved.
        if (ersatz >= 0 && ersatz != fd) {
            ::dup2(ersatz, fd);
            ::close(ersatz);
        }
    }
}

// Compares the raw words without parsing them, so the value of another option counts too: "--csv
// --bild" also answers true.
bool brauchtQt(std::span<const std::string_view> argumente) {
    for (std::string_view a : argumente)
        if (a == "--bild" || a == "--drucken") return true;
    return false;
}

// Writes results to aus and messages to fehler and returns the exit status. For a batch without
// --csv the comparison with the input file looks at descriptor 1 itself, so aus is expected to
// write there.
int rechner(std::span<const std::string_view> argumente, std::ostream& aus, std::ostream& fehler,
            const Rechnerdienste& dienste) {
    try {
        // Runs over all words before any parsing, so help and version are available even among
        // arguments that would be refused.
        for (std::string_view a : argumente) {
            if (a == "--help" || a == "-h") {
                // A number left over from an earlier call would otherwise be reported as the cause
                // if this output fails.
                errno = 0;
                aus << hilfe;
                return ausgegeben(aus, fehler);
            }
            if (a == "--version") {
                errno = 0;
                aus << "quorvel-rechner " QUORVEL_VERSION "\nLizenz: GPL-3.0-or-later\n";
                return ausgegeben(aus, fehler);
            }
        }
        const Aufruf a = leseAufruf(argumente);
        // Null exactly for a batch, whose windows are named in the file. The branches that
        // dereference it are reached only without --stapel.
        const Fensterart* art = a.stapel ? nullptr : &fensterart(a, dienste);
        const std::string_view kennung = art ? art->kennung : std::string_view();
        if (a.felder || a.vorlage) {
            errno = 0;
            aus << (a.felder ? felderText(*art) : vorlageText(*art));
            return ausgegeben(aus, fehler);
        }
        if (a.bild && !dienste.bild) throw Fehlaufruf("--bild wird hier nicht unterstützt");
        if (a.druck) {
            // The trail prints as a table, from every window.
            const bool tabelle = a.tabelle || a.vergleich || a.rechenweg;
            // Follows the same choice as the computation below: rows for a table, a finished table
            // for a comparison or a trail, otherwise the window's own printout. A missing service
            // is thus refused before anything is computed.
            if (a.tabelle                    ? !dienste.druckeTabellenzeilen
                : a.vergleich || a.rechenweg ? !dienste.druckeTabelle
                                             : !dienste.drucken)
                throw Fehlaufruf("--drucken wird hier nicht unterstützt");
            // Only the plain printout needs a layout made for the window, so a window without one
            // can still print its trail with --rechenweg.
            if (!tabelle && !findeAusdruck(kennung))
                throw Fehlaufruf("Das Fenster " + std::string(kennung) + " hat keinen Ausdruck");
        }
        if ((a.netto || a.vergleich || a.pruefen) && !lohnsteuer(kennung))
            throw Fehlaufruf(std::string(a.netto       ? "--netto"
                                         : a.vergleich ? "--vergleich"
                                                       : "--pruefen") +
                             " gibt es nur für die Lohnsteuerfenster (lohnsteuer2004, lohnsteuer2005, "
                             "lohnsteuer2006)");
        if (a.tabelle && !lohnsteuer(kennung) && kennung != "einkommensteuer")
            throw Fehlaufruf("--tabelle gibt es nur für die Lohnsteuerfenster und einkommensteuer");
        // Filled exactly when --tabelle was given; the branches that dereference it test the same
        // option. Reading it here reports a bad range before any file is looked at.
        std::optional<Spanne> spanne;
        if (a.tabelle) {
            try {
                spanne = leseSpanne(*a.tabelle);
            } catch (const Fehleingabe& f) {
                throw Fehlaufruf("--tabelle: " + std::string(f.what()));
            }
        }

        // Every target is checked before the computation and written after it, all or none.
        std::vector<Ziel> ziele;
        // This order fixes the indices. pfade, inhalte and the later ausgaben follow it, and the
        // index in a Dateifehler is looked up in ziele, so all of them must stay parallel.
        if (a.druck) ziele.push_back({"--drucken", *a.druck});
        if (a.bild) ziele.push_back({"--bild", *a.bild});
        if (a.csv) ziele.push_back({"--csv", *a.csv});
        std::vector<std::filesystem::path> pfade;
        for (const Ziel& z : ziele) pfade.emplace_back(z.pfad);
        std::vector<std::filesystem::path> eingaben;
        if (a.stapel) eingaben.emplace_back(*a.stapel);
        if (Dateifehler f = pruefeZiele(pfade, eingaben))
            throw Fehlaufruf(zielFehler(ziele[f.ausgabe], f.grund));
        // Results on stdout must not land in the file being read either (`>> stapel.csv`).
        if (a.stapel && !a.csv)
            if (const std::string e = eingabeAlsAusgabe(1, eingaben); !e.empty())
                throw Fehlaufruf("Die Standardausgabe ist die Eingabedatei \"" + e + "\"");
        const std::unique_ptr<Dateiquelle> quelle = a.stapel ? oeffneQuelle(*a.stapel) : nullptr;

        std::vector<std::string> inhalte(ziele.size());
        std::string ausgabe;  // for stdout, after the files
        // Set to 1 by failed batch rows or a payslip that differs, while the output is still
        // produced. A failing stdout takes precedence at the end.
        int status = 0;
        // Batches and tables are written as they are computed: into the --csv file (which
        // replaces its target only when complete, as the printout does) or onto stdout.
        const bool strom = a.stapel || a.tabelle;
        // Receives the paths only when text is streamed. For a single case the list stays empty,
        // and schreibeDateien writes the finished contents instead.
        Schreibvorgang vorgang(strom ? pfade : std::vector<std::filesystem::path>{}, eingaben);
        // Yields ziele.size() for an option that was not given, which is no valid index. Callers
        // ask only for options they have already tested.
        const auto indexVon = [&](std::string_view option) {
            for (std::size_t i = 0; i < ziele.size(); ++i)
                if (ziele[i].option == option) return i;
            return ziele.size();
        };
        const auto inDatei = [&](std::size_t i) {
            // i is copied because the parameter ends with the outer call, while the returned
            // function lives on. Everything else is a local of rechner and outlasts it.
            return [&, i](std::string_view text) {
                if (Dateifehler f = vorgang.schreibe(i, text))
                    throw Fehlaufruf(zielFehler(ziele[i], f.grund));
            };
        };
        // The one sink for batches and tables. On stdout it flushes after each piece, so a closed
        // pipe stops the run at once instead of after the last row.
        const std::function<void(std::string_view)> schreibe = [&](std::string_view text) {
            if (a.csv) return inDatei(indexVon("--csv"))(text);
            errno = 0;
            aus.write(text.data(), static_cast<std::streamsize>(text.size()));
            aus.flush();
            if (!aus) throw Stdoutfehler{errno};
        };
        // Stands inside the outer try, so an exception destroys it first: the progress line is
        // erased before the handlers out there print their error.
        Fortschritt fortschritt;
        try {
            Fall fall{art, a.eingaben, a.rechenweg};
            if (art && a.vorgaben) {
                Protokoll p;
                // Opens a window just to read its default choices; it and its protocol p are not
                // used for the computation.
                std::vector<std::string> zuerst = vorgaben(*art->oeffnen(p));
                // Put in front, because inputs apply in order: with the defaults first, a
                // "steuerklasse=3" from the user comes later and wins.
                fall.eingaben.insert(fall.eingaben.begin(), zuerst.begin(), zuerst.end());
            }
            if (a.stapel) {
                std::optional<Stapelzaehlung> r;
                try {
                    r = rechneStapel(*quelle, a.json ? Stapelformat::Json : Stapelformat::Csv, schreibe,
                                     fortschritt.laufart(),
                                     {.vorgaben = a.vorgaben, .namen = a.namen, .rechenweg = a.rechenweg});
                } catch (const Stapelfehler& f) {
                    // An error of the file as a whole, unlike single failed rows, which are only
                    // counted in r. The file name is added here.
                    throw Fehlaufruf(*a.stapel + ": " + f.what());
                }
                if (r->fehlerhaft > 0) {
                    fehler << "quorvel-rechner: " << r->fehlerhaft << " von " << r->faelle
                           << " Zeilen ließen sich nicht rechnen\n";
                    status = 1;
                }
            } else if (a.tabelle && !a.druck) {
                CsvTabellensenke senke(schreibe);
                tabelle(fall, *spanne, senke, fortschritt.laufart());
            } else if (a.tabelle) {
                // Printed pages need the whole table for their layout: its rows wait in a
                // scratch file, and the pages and the CSV are made from there.
                Tabellenablage ablage;
                tabelle(fall, *spanne, ablage, fortschritt.laufart());
                const std::size_t druck = indexVon("--drucken");
                // An empty text means success. A reason leaves by exception before abschliessen()
                // is reached.
                const std::string grund = dienste.druckeTabellenzeilen(ablage.kopf(), ablage, inDatei(druck));
                if (!grund.empty()) throw Fehlaufruf(zielFehler(ziele[druck], grund));
                if (a.csv) {
                    CsvTabellensenke csv(inDatei(indexVon("--csv")));
                    csv.anfang(ablage.kopf());
                    std::vector<std::vector<std::string>> block;
                    ablage.lies(0, ablage.anzahl(), [&](const std::vector<std::string>& z) {
                        block.push_back(z);
                        // Rows are passed on in blocks, so the table never sits in memory as a
                        // whole. A table of two and a half blocks is written twice here, and its
                        // last half block after the loop.
                        if (block.size() == zeilenJeBlock) {
                            csv.zeilen(block);
                            block.clear();
                        }
                    });
                    // Passes on the rows that did not fill a block; there are none when the count
                    // is a multiple of the block size.
                    csv.zeilen(block);
                }
            } else {
                std::optional<Vergleich> vergleich;
                if (a.netto) {
                    std::optional<std::string> brutto = bruttoAusNetto(fall, *a.netto);
                    if (!brutto) {
                        fehler << "quorvel-rechner: kein Bruttolohn bis 10.000.000 € im Jahr ergibt den "
                                  "Nettolohn \""
                               << *a.netto << "\"\n";
                        // Leaves before any target has been written, so existing files keep their
                        // content.
                        return 1;
                    }
                    // Appended last, so it replaces any wage entered earlier, and the computation
                    // below runs with the gross found.
                    fall.eingaben.push_back("Text1=" + *brutto);
                }
                if (a.vergleich) vergleich = steuerklassenvergleich(fall, *a.vergleich);
                std::optional<Pruefung> pruefung;
                if (a.pruefen) pruefung = pruefeLohnabrechnung(fall, leseAbrechnung(*a.pruefen));
                if (pruefung && !pruefung->gleich()) status = 1;
                const std::unique_ptr<Gerechnet> g = rechne(fall);
                // The window belongs to g, so the reference is valid only as long as g is.
                Fenster& fenster = *g->fenster;
                // Contents are made in memory only, so a failing picture or printout stops the
                // call before the first file is touched. --csv cannot occur here, as it needs a
                // table or a batch; what is not --bild is therefore --drucken.
                for (std::size_t i = 0; i < ziele.size(); ++i) {
                    std::string grund;
                    if (ziele[i].option == "--bild")
                        grund = dienste.bild(fenster, inhalte[i]);
                    else if (vergleich)
                        grund = dienste.druckeTabelle(vergleichstabelle(*vergleich), inhalte[i]);
                    else if (a.rechenweg)
                        grund =
                            dienste.druckeTabelle(rechenwegTabelle(fenster, druckRegelbreite), inhalte[i]);
                    else
                        grund = dienste.drucken(kennung, fenster, inhalte[i]);
                    if (!grund.empty()) throw Fehlaufruf(zielFehler(ziele[i], grund));
                }
                std::ostringstream text;
                if (a.json) {
                    Json j = fensterJson(kennung, fenster, g->protokoll.meldungen);
                    // The additional keys appear only when their option was given; the rest of the
                    // object is the same for every single case.
                    if (vergleich) j["vergleich"] = vergleichJson(*vergleich);
                    if (pruefung) j["pruefung"] = pruefungJson(*pruefung);
                    if (a.rechenweg) j["rechenweg"] = rechenwegJson(fenster);
                    schreibeJson(text, j);
                    text << "\n";
                } else if (vergleich) {
                    text << textTabelle(vergleichstabelle(*vergleich));
                } else if (pruefung) {
                    text << pruefungText(*pruefung);
                } else {
                    // The found gross first: it is the answer to the question asked.
                    if (a.netto)
                        text << (a.namen ? "lohn" : rechtsOhneBlanks(fenster.felder().text("Label1"))) << ": "
                             << fenster.felder().text("Text1") << "\n";
                    if (a.namen) {
                        for (const Ergebnisspalte& e : ergebnisspalten(fenster, true))
                            text << e.kopf << ": " << fenster.felder().text(e.feld) << "\n";
                    } else {
                        for (const Fenster::Ergebniszeile& z : fenster.ergebnisse())
                            text << rechtsOhneBlanks(fenster.felder().text(z.beschriftung)) << ": "
                                 << fenster.felder().text(z.feld) << "\n";
                    }
                    if (a.rechenweg) text << rechenwegText(fenster);
                }
                // The comparison sets the classes itself: what partner 1's window says about its
                // own class is no answer to the question asked.
                if (!a.json && !vergleich)
                    for (const Meldung& m : g->protokoll.meldungen)
                        fehler << m.titel << ": " << m.text << "\n";
                // Held back until the files are written.
                ausgabe = text.str();
            }
        } catch (const Fehlaufruf&) {
            // Goes on to the outer try. A throw from a handler is not caught by its neighbours, so
            // the Fehlaufruf made from a Fehleingabe below ends up there too.
            throw;
        } catch (const Stdoutfehler& f) {
            // Restores the cause saved at the failed write. The stream is still in its failed
            // state, so ausgegeben reports it and returns 1.
            errno = f.nummer;
            return ausgegeben(aus, fehler);
        } catch (const Fehleingabe& f) {
            throw Fehlaufruf(f.what());
        } catch (const Fallfehler& f) {
            return meldeFall(f, fehler);
        }

        if (strom) {
            // Must come after the last piece of text: this completes the streamed files. The paths
            // were handed over in the order of ziele, so the index fits.
            if (Dateifehler f = vorgang.abschliessen())
                throw Fehlaufruf(zielFehler(ziele[f.ausgabe], f.grund));
            // With --csv or --drucken the results went into files, and stdout has nothing to
            // check.
            const int geschrieben = a.csv || a.druck ? 0 : ausgegeben(aus, fehler);
            return geschrieben ? geschrieben : status;
        }
        std::vector<Ausgabe> ausgaben;
        for (std::size_t i = 0; i < ziele.size(); ++i) ausgaben.push_back({pfade[i], inhalte[i]});
        // Runs before stdout is written, so a file that cannot be written ends the call with its
        // error line and no results on stdout.
        if (Dateifehler f = schreibeDateien(ausgaben))
            throw Fehlaufruf(zielFehler(ziele[f.ausgabe], f.grund));

        errno = 0;
        aus << ausgabe;
        const int geschrieben = ausgegeben(aus, fehler);
        return geschrieben ? geschrieben : status;
    } catch (const Fehlaufruf& f) {
        // Texts may contain file names or input with line breaks; eineZeile keeps the promise of a
        // single error line.
        fehler << "quorvel-rechner: " << eineZeile(f.what()) << "\n";
        return 2;
    } catch (const std::bad_alloc&) {
        // No memory left: no input ends the program any other way than with its one line.
        fehler << "quorvel-rechner: zu wenig Arbeitsspeicher\n";
        return 1;
    } catch (const std::exception& x) {
        // A failure of the program itself, not of the arguments.
        fehler << "quorvel-rechner: " << eineZeile(x.what()) << "\n";
        return 1;
    }
}

}  // namespace quorvel
