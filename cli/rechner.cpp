#include "cli/rechner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "auswertung/fall.h"
#include "auswertung/json.h"
#include "print/ausdruck.h"
#include "print/datei.h"

namespace quorvel {

namespace {

constexpr std::string_view hilfe =
    R"(Aufruf: quorvel-rechner FENSTER [EINGABE ...] [--json] [--bild DATEI.png] [--drucken DATEI.pdf]

Öffnet ein Rechnerfenster ohne Bildschirm, wendet die Eingaben der Reihe nach an wie ein
Benutzer, drückt einmal "berechnen" und gibt das Ergebnis aus.

FENSTER: einkommensteuer | lohnsteuer2004 | lohnsteuer2005 | lohnsteuer2006 | rente

EINGABE (NAME ist der Name eines Steuerelements; das erste '=' oder ':' danach trennt):
  NAME=TEXT     tippt TEXT in das Textfeld NAME (ersetzt dessen Text) und verlässt das Feld
                (im Rentenfenster läuft dabei die Aufbereitung von Text1 oder Text3)
  NAME:EINTRAG  wählt EINTRAG in der Auswahlliste NAME (deren Click-Ereignis)
  NAME          wählt das Optionsfeld NAME

Ausgabe: ohne --json die Ergebniszeilen als "Beschriftung: Text" auf stdout und jede Meldung
als "Titel: Text" auf stderr. Meldungen werden sofort bestätigt.
  --json              ein JSON-Objekt {"fenster", "felder", "optionen", "meldungen"}
  --bild DATEI.png    zeichnet das Fenster nach der Berechnung in eine PNG-Datei
  --drucken DATEI.pdf druckt nach der Berechnung (Lohnsteuer 2006, Rente) in eine PDF-Datei
  --help              diese Hilfe
  --version           gibt die Version aus
Jede Option höchstens einmal. Ausgabedateien werden alle geschrieben oder keine; eine
vorhandene Datei wird erst ersetzt, wenn die neue vollständig ist (Rechte und Besitzer
bleiben), ein Gerät oder eine FIFO wird direkt beschrieben, einem Link wird gefolgt.

Exit-Status (ein Fehler als eine Zeile auf stderr):
  0  berechnet (auch mit Meldungen)
  1  Fehler während der Berechnung, oder die Ausgabe auf stdout misslang
  2  falsche Argumente, oder eine Ausgabedatei lässt sich nicht schreiben (dann keine)

Example: quorvel-rechner einkommensteuer Text1=100000 Option5 Option3 --json
)";

struct Fehlaufruf : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string rechtsOhneBlanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string kennungen(std::span<const Fensterart> arten) {
    std::string s;
    for (const Fensterart& a : arten) s += (s.empty() ? "" : ", ") + std::string(a.kennung);
    return s;
}

// An error on one line, whatever the exception's text holds.
std::string eineZeile(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

struct Ziel {
    std::string_view option;  // "--bild" or "--drucken"
    std::string pfad;         // bytes as given
};

std::string zielFehler(const Ziel& z, const std::string& grund) {
    return (z.option == "--bild" ? "Kann kein Bild nach \"" + z.pfad + "\" schreiben: "
                                 : "Kann nicht nach \"" + z.pfad + "\" drucken: ") +
           grund;
}

// 0 when everything written to `aus` arrived (errno cleared before the writing), else 1.
int ausgegeben(std::ostream& aus, std::ostream& fehler) {
    aus.flush();
    if (aus) return 0;
    const int nr = errno;
    fehler << "quorvel-rechner: das Ergebnis ließ sich nicht ausgeben"
           << (nr ? std::string(": ") + std::strerror(nr) : std::string()) << "\n";
    return 1;
}

}  // namespace

void standardstroemeBelegen() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        const int ersatz = ::open("/dev/null", O_RDONLY);
        if (ersatz >= 0 && ersatz != fd) {
            ::dup2(ersatz, fd);
            ::close(ersatz);
        }
    }
}

bool brauchtQt(std::span<const std::string_view> argumente) {
    for (std::string_view a : argumente)
        if (a == "--bild" || a == "--drucken") return true;
    return false;
}

int rechner(std::span<const std::string_view> argumente, std::ostream& aus, std::ostream& fehler,
            const Rechnerdienste& dienste) {
    try {
        std::optional<std::string_view> kennung;
        std::vector<std::string_view> eingaben;
        bool json = false;
        std::optional<std::string> bild, druck;
        for (std::size_t i = 0; i < argumente.size(); ++i) {
            const std::string_view a = argumente[i];
            if (a == "--help" || a == "-h") {
                errno = 0;
                aus << hilfe;
                return ausgegeben(aus, fehler);
            } else if (a == "--version") {
                errno = 0;
                aus << "quorvel-rechner " QUORVEL_VERSION "\n";
                return ausgegeben(aus, fehler);
            } else if (a == "--json") {
                if (json) throw Fehlaufruf("--json doppelt angegeben");
                json = true;
            } else if (a == "--bild" || a == "--drucken") {
                if (i + 1 >= argumente.size()) throw Fehlaufruf(std::string(a) + " braucht einen Dateinamen");
                std::optional<std::string>& ziel = a == "--bild" ? bild : druck;
                if (ziel) throw Fehlaufruf(std::string(a) + " doppelt angegeben");
                ziel = std::string(argumente[++i]);
            } else if (a.starts_with("--")) {
                throw Fehlaufruf("unbekannte Option " + std::string(a) + " (siehe --help)");
            } else if (!kennung) {
                kennung = a;
            } else {
                eingaben.push_back(a);
            }
        }
        const std::span<const Fensterart> arten = dienste.fensterarten;
        if (!kennung) throw Fehlaufruf("kein FENSTER angegeben (" + kennungen(arten) + "; siehe --help)");
        const Fensterart* art = nullptr;
        for (const Fensterart& a : arten)
            if (a.kennung == *kennung) art = &a;
        if (!art)
            throw Fehlaufruf("unbekanntes Fenster \"" + std::string(*kennung) + "\" (" + kennungen(arten) +
                             ")");
        if (bild && !dienste.bild) throw Fehlaufruf("--bild wird hier nicht unterstützt");
        if (druck && !dienste.drucken) throw Fehlaufruf("--drucken wird hier nicht unterstützt");
        if (druck && !findeAusdruck(*kennung))
            throw Fehlaufruf("Das Fenster " + std::string(*kennung) + " hat keinen Ausdruck");

        // Every target is checked before the computation and written after it, all or none.
        std::vector<Ziel> ziele;
        if (druck) ziele.push_back({"--drucken", *druck});
        if (bild) ziele.push_back({"--bild", *bild});
        std::vector<std::filesystem::path> pfade;
        for (const Ziel& z : ziele) pfade.emplace_back(z.pfad);
        if (Dateifehler f = pruefeZiele(pfade)) throw Fehlaufruf(zielFehler(ziele[f.ausgabe], f.grund));

        Protokoll protokoll;
        std::unique_ptr<Fenster> fenster;
        std::vector<std::string> inhalte(ziele.size());
        try {
            fenster = art->oeffnen(protokoll);
            for (std::string_view e : eingaben) {
                try {
                    wende(*fenster, e);
                } catch (const Fehleingabe& f) {
                    throw Fehlaufruf(f.what());
                }
            }
            fenster->klick(fenster->berechnenKnopf());
            for (std::size_t i = 0; i < ziele.size(); ++i) {
                const std::string grund = ziele[i].option == "--bild"
                                              ? dienste.bild(*fenster, inhalte[i])
                                              : dienste.drucken(*kennung, *fenster, inhalte[i]);
                if (!grund.empty()) throw Fehlaufruf(zielFehler(ziele[i], grund));
            }
        } catch (const Fehlaufruf&) {
            throw;
        } catch (const std::exception& x) {
            // A failure of the program itself, not of the arguments.
            fehler << "quorvel-rechner: " << eineZeile(x.what()) << "\n";
            return 1;
        }

        std::vector<Ausgabe> ausgaben;
        for (std::size_t i = 0; i < ziele.size(); ++i) ausgaben.push_back({pfade[i], inhalte[i]});
        if (Dateifehler f = schreibeDateien(ausgaben))
            throw Fehlaufruf(zielFehler(ziele[f.ausgabe], f.grund));

        errno = 0;
        if (json) {
            schreibeJson(aus, fensterJson(*kennung, *fenster, protokoll.meldungen));
            aus << "\n";
        } else {
            for (const Fenster::Ergebniszeile& z : fenster->ergebnisse())
                aus << rechtsOhneBlanks(fenster->felder().text(z.beschriftung)) << ": "
                    << fenster->felder().text(z.feld) << "\n";
            for (const Meldung& m : protokoll.meldungen) fehler << m.titel << ": " << m.text << "\n";
        }
        return ausgegeben(aus, fehler);
    } catch (const Fehlaufruf& f) {
        fehler << "quorvel-rechner: " << eineZeile(f.what()) << "\n";
        return 2;
    }
}

}  // namespace quorvel
