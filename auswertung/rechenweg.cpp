/*
 * Presents the calculation trail of a computed window as plain text, as JSON or as a printable
 * table. Text and table share one walk over the steps that inserts a heading where the pass
 * changes, while the JSON carries the pass number in each step. The table also lists the window's
 * inputs and wraps long rules over several rows. A missing trail is no error: it gives an empty
 * text, an empty array, or a table whose footer states the reason.
 */
#include "auswertung/rechenweg.h"

#include "auswertung/fall.h"
#include "ui/lohnsteuer.h"

namespace quorvel {

std::string_view durchgangsname(int durchgang) {
    if (durchgang == 1) return "Durchgang 1: Jahr ohne sonstige Bezüge";
    if (durchgang == 2) return "Durchgang 2: Jahr mit sonstigen Bezügen";
    return "Zeitraum der Abrechnung";
}

// A trail whose steps all belong to pass 0 needs no headings; one step of another pass is enough
// to turn them on.
bool mehrereDurchgaenge(const Rechenweg& weg) {
    for (const Rechenschritt& s : weg.schritte())
        if (s.durchgang != 0) return true;
    return false;
}

namespace {

// The steps of a trail, with the heading of each pass before its first step.
template <class Kopf, class Schritt>
void jeSchritt(const Rechenweg& weg, Kopf&& kopf, Schritt&& schritt) {
    const bool mehrere = mehrereDurchgaenge(weg);
    // No pass has the number -1 in durchgangsname's scheme, so the first step gets its heading
    // too. Steps of passes 1, 1, 2, 0 get headings before the first, third and fourth.
    int zuletzt = -1;
    for (const Rechenschritt& s : weg.schritte()) {
        if (mehrere && s.durchgang != zuletzt) kopf(durchgangsname(s.durchgang));
        zuletzt = s.durchgang;
        schritt(s);
    }
}

std::string ohneBlanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// The inputs as the window shows them: a wage-tax window's rows "caption: value" in the order
// of its lists, option pairs and text boxes; the other windows' inputs as a user gives them.
std::vector<std::string> eingabezeilen(const Fenster& fenster) {
    // The cast decides the form: a window of another kind has no lists and pairs to walk here, so
    // its inputs are joined into a single line.
    const auto* l = dynamic_cast<const Lohnsteuerfenster*>(&fenster);
    if (!l) {
        std::string zeile;
        for (const std::string& e : eingabenVon(fenster)) zeile += (zeile.empty() ? "" : ", ") + e;
        return {"Eingaben: " + zeile};
    }
    const Felder& f = fenster.felder();
    const Lohnsteuerentwurf& e = l->lohnentwurf();
    std::vector<std::string> aus;
    const auto zeile = [&](std::string_view beschriftung, const std::string& wert) {
        aus.push_back(ohneBlanks(f.text(beschriftung)) + ": " + wert);
    };
    for (const Auswahlliste& a : e.listen) zeile(a.beschriftung, f.text(a.liste));
    // Unlike a plain yes/no test, this leaves the value empty when neither button is set.
    for (const Optionspaar& p : e.paare)
        zeile(p.beschriftung, f.option(p.ja) ? f.text(p.ja) : f.option(p.nein) ? f.text(p.nein) : "");
    for (const Eingabezeile& z : e.eingaben) zeile(z.beschriftung, f.text(z.feld));
    return aus;
}

// Counts UTF-8 characters by skipping continuation bytes, so an umlaut takes one place of the line
// width.
std::size_t zeichen(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The rule in lines of at most `breite` characters, broken between words; a word longer than
// that stands on a line of its own.
std::vector<std::string> umbrochen(const std::string& regel, std::size_t breite) {
    // A width of 0 turns wrapping off. The result has at least one line, which rechenwegTabelle
    // relies on when it takes the front.
    if (breite == 0 || zeichen(regel) <= breite) return {regel};
    // Starts with one empty line so that back() is valid for the first word. For "aa bb ccc" and
    // width 5, "aa bb" fits exactly with 2 + 1 + 2, and "ccc" starts a second line.
    std::vector<std::string> zeilen{""};
    std::size_t anfang = 0;
    while (anfang <= regel.size()) {
        std::size_t ende = regel.find(' ', anfang);
        if (ende == std::string::npos) ende = regel.size();
        const std::string wort = regel.substr(anfang, ende - anfang);
        // push_back may move the lines in memory, so z must not be used after it; it is fetched
        // anew for each word.
        std::string& z = zeilen.back();
        if (!z.empty() && zeichen(z) + 1 + zeichen(wort) > breite) {
            zeilen.push_back(wort);
        } else {
            z += (z.empty() ? "" : " ") + wort;
        }
        // Steps over the blank. After the last word this lands one past the end of the text and
        // stops the loop.
        anfang = ende + 1;
    }
    return zeilen;
}

}  // namespace

std::string rechenwegText(const Fenster& fenster) {
    const Rechenweg* weg = fenster.rechenweg();
    if (!weg || !weg->vorhanden()) return {};
    std::string aus = "Rechenweg\n";
    jeSchritt(
        *weg, [&](std::string_view kopf) { aus += std::string(kopf) + "\n"; },
        [&](const Rechenschritt& s) {
            aus += "  " + std::string(bezeichnung(s.schluessel)) + ": " + s.text + " [" + s.regel + "]\n";
        });
    return aus;
}

Json rechenwegJson(const Fenster& fenster) {
    // An empty array rather than null, so a reader can loop over the result without a special
    // case.
    Json liste = Json::array();
    const Rechenweg* weg = fenster.rechenweg();
    if (!weg || !weg->vorhanden()) return liste;
    for (const Rechenschritt& s : weg->schritte())
        liste.push_back(Json{{"durchgang", s.durchgang},
                             {"schritt", s.schluessel},
                             {"bezeichnung", bezeichnung(s.schluessel)},
                             {"wert", s.wert},
                             {"text", s.text},
                             {"regel", s.regel}});
    return liste;
}

Texttabelle rechenwegTabelle(const Fenster& fenster, std::size_t regelbreite) {
    Texttabelle t;
    t.titel = "Rechenweg";
    t.kopf.push_back(ohneBlanks(std::string(fenster.beschreibung().titel)));
    for (std::string& z : eingabezeilen(fenster)) t.kopf.push_back(std::move(z));
    t.spalten = {"Schritt", "Betrag", "Regel"};
    const Rechenweg* weg = fenster.rechenweg();
    // The title and inputs stay in the table; the footer gives the trail's own reason, or a fixed
    // text if the window has no trail object.
    if (!weg || !weg->vorhanden()) {
        t.fuss.push_back(weg ? weg->grund() : std::string(Rechenweg::nochNicht));
        return t;
    }
    jeSchritt(
        *weg,
        [&](std::string_view kopf) {
            t.zeilen.push_back({std::string(kopf), "", ""});
        },
        [&](const Rechenschritt& s) {
            const std::vector<std::string> regel = umbrochen(s.regel, regelbreite);
            // The first line of the rule stands beside step and amount. Further lines become rows
            // with the first two cells empty, which keeps them in the rule column.
            t.zeilen.push_back({std::string(bezeichnung(s.schluessel)), s.text, regel.front()});
            for (std::size_t i = 1; i < regel.size(); ++i) t.zeilen.push_back({"", "", regel[i]});
        });
    return t;
}

}  // namespace quorvel
