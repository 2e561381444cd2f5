#include "cli/rechner.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "ui/katalog.h"
#include "ui/protokoll.h"

namespace quorvel {

namespace {

constexpr std::string_view hilfe = R"(Aufruf: quorvel-rechner FENSTER [EINGABE ...] [--json] [--bild DATEI.png] [--drucken DATEI.pdf]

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

Exit-Status: 0 nach einer Berechnung, 2 bei falschen Argumenten (Meldung auf stderr).

Example: quorvel-rechner einkommensteuer Text1=100000 Option5 Option3 --json
)";

struct Fehlaufruf : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string rechtsOhneBlanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void wende(Fenster& fenster, std::string_view eingabe) {
    const auto trenner = eingabe.find_first_of("=:");
    const std::string_view name = eingabe.substr(0, trenner);
    if (name.empty()) throw Fehlaufruf("Eingabe ohne Namen: \"" + std::string(eingabe) + "\"");
    const Steuerelement* element = nullptr;
    for (const Steuerelement& e : fenster.beschreibung().elemente)
        if (e.name == name) element = &e;
    if (!element)
        throw Fehlaufruf("unbekanntes Steuerelement \"" + std::string(name) + "\" in " +
                         std::string(fenster.beschreibung().name));
    if (trenner == std::string_view::npos) {
        if (element->art != Art::Option)
            throw Fehlaufruf(std::string(name) + " ist kein Optionsfeld (Text mit NAME=TEXT, Liste mit NAME:EINTRAG)");
        fenster.waehleOption(name);
        return;
    }
    const std::string_view wert = eingabe.substr(trenner + 1);
    if (eingabe[trenner] == '=') {
        if (element->art != Art::TextBox && element->art != Art::ComboBox)
            throw Fehlaufruf(std::string(name) + " ist kein Textfeld");
        fenster.tippe(name, std::string(wert));
        fenster.fokusVerloren(name);
        return;
    }
    if (element->art != Art::ComboBox) throw Fehlaufruf(std::string(name) + " ist keine Auswahlliste");
    const auto& eintraege = fenster.felder().zustand(name).eintraege;
    bool gefunden = false;
    for (const auto& e : eintraege) gefunden = gefunden || e == wert;
    if (!gefunden) {
        std::string liste;
        for (const auto& e : eintraege) liste += (liste.empty() ? "" : ", ") + e;
        throw Fehlaufruf("Auswahlliste " + std::string(name) + " hat keinen Eintrag \"" + std::string(wert) +
                         "\" (Einträge: " + liste + ")");
    }
    fenster.waehleEintrag(name, wert);
}

void schreibeJson(std::ostream& aus, std::string_view kennung, const Fenster& fenster,
                  const std::vector<Meldung>& meldungen) {
    const Felder& f = fenster.felder();
    aus << "{\"fenster\": " << jsonText(kennung) << ", \"felder\": {";
    bool erstes = true;
    for (const Steuerelement& e : fenster.beschreibung().elemente) {
        const bool feld = e.art == Art::TextBox || e.art == Art::ComboBox || (e.art == Art::Label && !e.sichtbar);
        if (!feld) continue;
        aus << (erstes ? "" : ", ") << jsonText(e.name) << ": " << jsonText(f.text(e.name));
        erstes = false;
    }
    aus << "}, \"optionen\": {";
    erstes = true;
    for (const Steuerelement& e : fenster.beschreibung().elemente) {
        if (e.art != Art::Option) continue;
        aus << (erstes ? "" : ", ") << jsonText(e.name) << ": " << (f.option(e.name) ? "true" : "false");
        erstes = false;
    }
    aus << "}, \"meldungen\": [";
    erstes = true;
    for (const Meldung& m : meldungen) {
        aus << (erstes ? "" : ", ") << "{\"titel\": " << jsonText(m.titel) << ", \"text\": " << jsonText(m.text)
            << ", \"symbol\": " << m.symbol << "}";
        erstes = false;
    }
    aus << "]}\n";
}

std::string kennungen() {
    std::string s;
    for (const Fensterart& a : fensterarten()) s += (s.empty() ? "" : ", ") + std::string(a.kennung);
    return s;
}

}  // namespace

std::string jsonText(std::string_view text) {
    std::string aus = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': aus += "\\\""; break;
            case '\\': aus += "\\\\"; break;
            case '\n': aus += "\\n"; break;
            case '\r': aus += "\\r"; break;
            case '\t': aus += "\\t"; break;
            default:
                if (c < 0x20) {
                    char puffer[8];
                    std::snprintf(puffer, sizeof puffer, "\\u%04x", c);
                    aus += puffer;
                } else {
                    aus += static_cast<char>(c);
                }
        }
    }
    return aus + "\"";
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
                aus << hilfe;
                return 0;
            } else if (a == "--json") {
                json = true;
            } else if (a == "--bild" || a == "--drucken") {
                if (i + 1 >= argumente.size()) throw Fehlaufruf(std::string(a) + " braucht einen Dateinamen");
                (a == "--bild" ? bild : druck) = std::string(argumente[++i]);
            } else if (a.starts_with("--")) {
                throw Fehlaufruf("unbekannte Option " + std::string(a) + " (siehe --help)");
            } else if (!kennung) {
                kennung = a;
            } else {
                eingaben.push_back(a);
            }
        }
        if (!kennung) throw Fehlaufruf("kein FENSTER angegeben (" + kennungen() + "; siehe --help)");
        const Fensterart* art = findeFensterart(*kennung);
        if (!art) throw Fehlaufruf("unbekanntes Fenster \"" + std::string(*kennung) + "\" (" + kennungen() + ")");
        if (bild && !dienste.bild) throw Fehlaufruf("--bild wird hier nicht unterstützt");
        if (druck && !dienste.drucken) throw Fehlaufruf("--drucken wird hier nicht unterstützt");

        Protokoll protokoll;
        std::unique_ptr<Fenster> fenster = art->oeffnen(protokoll);
        for (std::string_view e : eingaben) {
            try {
                wende(*fenster, e);
            } catch (const std::invalid_argument& x) {
                throw Fehlaufruf(x.what());
            }
        }
        fenster->klick(fenster->berechnenKnopf());

        if (druck) {
            if (std::string f = dienste.drucken(*kennung, *fenster, *druck); !f.empty()) throw Fehlaufruf(f);
        }
        if (bild) {
            if (std::string f = dienste.bild(*fenster, *bild); !f.empty()) throw Fehlaufruf(f);
        }
        if (json) {
            schreibeJson(aus, *kennung, *fenster, protokoll.meldungen);
        } else {
            for (const Fenster::Ergebniszeile& z : fenster->ergebnisse())
                aus << rechtsOhneBlanks(fenster->felder().text(z.beschriftung)) << ": "
                    << fenster->felder().text(z.feld) << "\n";
            for (const Meldung& m : protokoll.meldungen) fehler << m.titel << ": " << m.text << "\n";
        }
        return 0;
    } catch (const Fehlaufruf& f) {
        fehler << "quorvel-rechner: " << f.what() << "\n";
        return 2;
    }
}

}  // namespace quorvel
