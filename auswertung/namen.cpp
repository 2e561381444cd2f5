/*
 * Translates the names people use for inputs into the control form that wende applies, and
 * describes those names in help texts and a CSV template. Names and values are compared after
 * namensform has folded their spelling, through an index built once from the name tables.
 * steuerform is the main path: it finds the name, then wertform finds the value, and a failure at
 * either step ends in a message that says what would have been accepted. The tables are found by
 * the window's name, and a window without one simply has no names.
 */
#include "auswertung/namen.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "auswertung/csv.h"
#include "ui/namen.h"
#include "ui/protokoll.h"

namespace quorvel {

namespace {

// UTF-8 of the letters a name may spell two ways.
struct Umlaut {
    std::string_view utf8, ersatz;
};
// Capitals map to small letters directly, because the replacement is added to the folded text
// without passing through tolower.
constexpr Umlaut umlaute[] = {{"\xC3\xA4", "ae"}, {"\xC3\xB6", "oe"},    {"\xC3\xBC", "ue"},
                              {"\xC3\x84", "ae"}, {"\xC3\x96", "oe"},    {"\xC3\x9C", "ue"},
                              {"\xC3\x9F", "ss"}, {"\xE1\xBA\x9E", "ss"}};

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so "für" counts 3 although it
// has 4 bytes.
std::size_t zeichen(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Edit distance, for the closest name to a misspelt one.
std::size_t abstand(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: zeile[j] holds the cost of turning the part of a
    // read so far into the first j bytes of b. Before any of a is read, that is j insertions.
    std::vector<std::size_t> zeile(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) zeile[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = zeile[0];
        zeile[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value is saved before it is overwritten, since it is the diagonal neighbour
            // of the next column. For "ab" against "ac" the last cell is min(1+1, 1+1, 0+1) = 1.
            const std::size_t oben = zeile[j];
            zeile[j] = std::min({zeile[j] + 1, zeile[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = oben;
        }
    }
    return zeile[b.size()];
}

// Strips blanks only; tabs and line ends stay and make a number unreadable to dezimal.
std::string_view ohneBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A plain decimal with a point or a comma ("1", "1,0", "0.5"); nothing else.
std::optional<double> dezimal(std::string_view s) {
    std::string t(ohneBlanks(s));
    std::replace(t.begin(), t.end(), ',', '.');
    // Signs and exponents are refused here, before from_chars, which would accept "-1" and "1e3".
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
        }))
        return std::nullopt;
    double d = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), d);
    // The whole text must be used up: "1.015,29" has become "1.015.29", where reading stops at the
    // second point, so it is no number. A lone "." and a value out of range fail here as well.
    if (fehler != std::errc() || ende != t.data() + t.size()) return std::nullopt;
    return d;
}

// The control form of a list entry or an option value of a name, by the value as the table has it.
std::string ziel(const Eingabename& e, std::string_view wert) {
    // Expects the value exactly as the table spells it, not as a user typed it. A list gives
    // "Combo1:II", an option group the name of the button alone, and a value that fits no button
    // an empty string.
    if (e.art == Eingabeart::Liste) return std::string(e.steuerelement) + ":" + std::string(wert);
    for (const Wahl& w : e.wahlen)
        if (w.wert == wert) return std::string(w.option);
    return {};
}

// Every table in compared form, made once: each name, and each spelling of each value with its
// control form, so that a batch cell is resolved with two lookups.
struct Verzeichnis {
    // Keyed by the addresses of the tables and their entries, so these must stay where they are
    // for as long as the index is used.
    std::unordered_map<const Namentabelle*, std::unordered_map<std::string, const Eingabename*>> namen;
    std::unordered_map<const Eingabename*, std::unordered_map<std::string, std::string>> werte;

    Verzeichnis() {
        for (const Namentabelle& t : namentabellen())
            for (const Eingabename& e : t.eingaben) {
                // emplace keeps what is there already, so of two names with the same folded form
                // the first one in the table counts.
                namen[&t].emplace(namensform(e.name), &e);
                // Makes an entry even for a name without fixed values, so that at() in wertform
                // finds a map for each name of the tables.
                auto& w = werte[&e];
                // The values themselves first: a spelling never hides one of them.
                for (const Listeneintrag& l : e.eintraege) w.emplace(namensform(l.text), ziel(e, l.text));
                for (const Wahl& v : e.wahlen) w.emplace(namensform(v.wert), ziel(e, v.wert));
                for (const Beiname& b : e.beinamen) w.emplace(namensform(b.text), ziel(e, b.wert));
            }
    }
};

const Verzeichnis& verzeichnis() {
    // Built on the first call; the language guarantees that this happens once even when several
    // threads arrive together. After that it is only read, so threads can share it.
    static const Verzeichnis v;
    return v;
}

const Eingabename* findeEingabe(const Namentabelle& t, std::string_view name) {
    const auto tabelle = verzeichnis().namen.find(&t);
    // The shared empty table of namenVon is not in the index and ends here, as does a table
    // without inputs.
    if (tabelle == verzeichnis().namen.end()) return nullptr;
    const auto e = tabelle->second.find(namensform(name));
    return e == tabelle->second.end() ? nullptr : e->second;
}

// The values a name takes, as --felder and the messages show them.
std::string werteText(const Eingabename& e) {
    std::string s;
    auto dazu = [&](std::string_view w) { s += (s.empty() ? "" : ", ") + std::string(w); };
    if (e.art == Eingabeart::Text) return "<" + std::string(e.werte) + ">";
    if (e.art == Eingabeart::Liste)
        for (const Listeneintrag& l : e.eintraege) dazu(l.text);
    for (const Wahl& w : e.wahlen) dazu(w.wert);
    return s;
}

// The option buttons of a group, "ja" first: "Option8/Option7".
std::string steuerelementText(const Eingabename& e) {
    if (e.art != Eingabeart::Optionen) return std::string(e.steuerelement);
    std::string s;
    for (const Wahl& w : e.wahlen) s += (s.empty() ? "" : "/") + std::string(w.option);
    return s;
}

// The control form of one value of a name; nothing when the name does not take it.
std::optional<std::string> wertform(const Eingabename& e, std::string_view wert) {
    // Text goes through as typed, blanks included; nothing about its content is checked here.
    if (e.art == Eingabeart::Text) return std::string(e.steuerelement) + "=" + std::string(wert);
    const auto& werte = verzeichnis().werte.at(&e);
    // Spelling comes first and the number second, so a text that matches a value is never
    // reinterpreted as a code. With nachCode set, "1" and "1,0" both read as 1 and pick the first
    // entry whose code is 1.
    if (const auto w = werte.find(namensform(wert)); w != werte.end()) return w->second;
    if (const auto zahl = e.nachCode ? dezimal(wert) : std::nullopt)
        for (const Listeneintrag& l : e.eintraege)
            if (l.code == *zahl) return ziel(e, l.text);
    return std::nullopt;
}

struct Spalten {
    std::vector<std::vector<std::string>> zeilen;

    // Columns two blanks apart, the last one unpadded; no cell has two blanks in a row, so a
    // reader can split the lines again.
    std::string text() const {
        std::vector<std::size_t> breite;
        for (const auto& z : zeilen)
            for (std::size_t i = 0; i < z.size(); ++i) {
                // Rows may have different lengths; the widths grow with the longest one.
                if (breite.size() <= i) breite.push_back(0);
                breite[i] = std::max(breite[i], zeichen(z[i]));
            }
        std::string aus;
        for (const auto& z : zeilen) {
            for (std::size_t i = 0; i < z.size(); ++i) {
                aus += z[i];
                // Measured in characters rather than bytes, so umlauts do not shift the columns.
                // In a column 7 wide, "Name" is followed by 7 - 4 + 2 = 5 blanks.
                if (i + 1 < z.size()) aus += std::string(breite[i] - zeichen(z[i]) + 2, ' ');
            }
            aus += "\n";
        }
        return aus;
    }
};

}  // namespace

// Folds a spelling for comparison: "Steuer-Klasse" and "steuer_klasse" both become "steuerklasse",
// and "Größe" becomes "groesse". Both sides of a comparison must go through it, and the result is
// not meant for display.
std::string namensform(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool ersetzt = false;
        // Tested before the single bytes, because tolower sees one byte at a time and cannot
        // handle a letter made of several.
        for (const Umlaut& u : umlaute)
            if (text.substr(i).starts_with(u.utf8)) {
                aus += u.ersatz;
                i += u.utf8.size();
                ersetzt = true;
                break;
            }
        if (ersetzt) continue;
        const char c = text[i++];
        if (c == ' ' || c == '_' || c == '-') continue;
        aus += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return aus;
}

const Namentabelle& namenVon(const Fenster& fenster) {
    // Static, so the returned reference stays valid and callers can loop over the names without a
    // null check.
    static const Namentabelle leer{};
    const Namentabelle* t = namentabelle(fenster.beschreibung().name);
    return t ? *t : leer;
}

// Tells whether a name is built like a control of this window, letters and then a number, although
// no such control need exist. If the window has "Text1", then "Text99" qualifies, while "Text",
// "99" and "Text9a" do not. Upper and lower case count.
bool wieSteuerelement(const Fenster& fenster, std::string_view name) {
    const auto ziffern = name.find_first_of("0123456789");
    if (ziffern == 0 || ziffern == std::string_view::npos) return false;
    if (name.find_first_not_of("0123456789", ziffern) != std::string_view::npos) return false;
    const std::string_view art = name.substr(0, ziffern);
    for (const Steuerelement& e : fenster.beschreibung().elemente) {
        const std::string_view n = e.name;
        if (n.size() > art.size() && n.starts_with(art) &&
            n.find_first_not_of("0123456789", art.size()) == n.npos)
            return true;
    }
    return false;
}

// Accepts either separator, so "steuerklasse:1" means the same as "steuerklasse=1". For an unknown
// name the explanations are tried from the most certain to the vaguest: a mistyped control, a
// result, an input of another window, and last the closest name.
std::string steuerform(const Fenster& fenster, std::string_view eingabe) {
    const Namentabelle& t = namenVon(fenster);
    const auto trenner = eingabe.find_first_of("=:");
    const std::string_view name = eingabe.substr(0, trenner);
    const Eingabename* e = findeEingabe(t, name);
    // Comes before the guess by distance, which would otherwise answer a wrong control number with
    // some unrelated name.
    if (!e && wieSteuerelement(fenster, name))
        throw Fehleingabe("unbekanntes Steuerelement \"" + std::string(name) + "\" in " +
                          std::string(fenster.beschreibung().name));
    if (!e) {
        const std::string n = namensform(name);
        for (const Ergebnisname& r : t.ergebnisse)
            if (namensform(r.name) == n)
                throw Fehleingabe("\"" + std::string(name) + "\" ist ein Ergebnis von " +
                                  std::string(fenster.beschreibung().name) + ", keine Eingabe");
        // A name of the same kind of window that this one lacks ("kinderlos" before 2005).
        std::string anderswo;
        // The window's own table is in this loop too but cannot match, since findeEingabe has just
        // failed on the same folded name.
        for (const Namentabelle& andere : namentabellen())
            for (const Eingabename& k : andere.eingaben)
                if (namensform(k.name) == n)
                    anderswo += (anderswo.empty() ? "" : ", ") + std::string(andere.klasse);
        if (!anderswo.empty())
            throw Fehleingabe("unbekannter Name \"" + std::string(name) +
                              "\": " + std::string(fenster.beschreibung().name) +
                              " hat diese Eingabe nicht (nur " + anderswo + ")");
        const Eingabename* naechster = nullptr;
        std::size_t bester = 0;
        for (const Eingabename& k : t.eingaben) {
            const std::size_t d = abstand(n, namensform(k.name));
            // Strictly smaller, so that on a tie the name earlier in the table is suggested.
            if (!naechster || d < bester) naechster = &k, bester = d;
        }
        std::string text = "unbekannter Name \"" + std::string(name) + "\"";
        // No candidate is left only when the window's table has no inputs at all.
        if (!naechster) throw Fehleingabe(text + " in " + std::string(fenster.beschreibung().name));
        throw Fehleingabe(text + ", meinten Sie \"" + std::string(naechster->name) + "\"?");
    }
    // Checked after the name, so that a misspelt name is reported as such and not as lacking a
    // value.
    if (trenner == std::string_view::npos)
        throw Fehleingabe(std::string(e->name) + " braucht einen Wert: " + std::string(e->name) +
                          "=WERT (Werte: " + werteText(*e) + ")");
    const std::string_view wert = eingabe.substr(trenner + 1);
    if (std::optional<std::string> form = wertform(*e, wert)) return *form;
    throw Fehleingabe("ungültiger Wert \"" + std::string(wert) + "\" für " + std::string(e->name) +
                      " (Werte: " + werteText(*e) + ")");
}

std::vector<std::string> vorgaben(const Fenster& fenster) {
    std::vector<std::string> aus;
    // Names without a preset are skipped. A preset in the table has to be a value its own name
    // accepts, because the result of wertform is used without a test. The strings are ready for
    // wende.
    for (const Eingabename& e : namenVon(fenster).eingaben)
        if (!e.vorgabe.empty()) aus.push_back(*wertform(e, e.vorgabe));
    return aus;
}

// With names, the columns are those of the name table, and a window without a table gets none;
// otherwise each result field serves as its own heading.
std::vector<Ergebnisspalte> ergebnisspalten(const Fenster& fenster, bool namen) {
    std::vector<Ergebnisspalte> aus;
    if (namen) {
        for (const Ergebnisname& e : namenVon(fenster).ergebnisse) aus.push_back({e.name, e.feld});
    } else {
        for (const Fenster::Ergebniszeile& z : fenster.ergebnisse()) aus.push_back({z.feld, z.feld});
    }
    return aus;
}

std::string felderText(const Fensterart& art) {
    // Declared before the window that reports to it, so that it is destroyed after it. The window
    // is opened only to read its name and the texts its boxes start with.
    Protokoll p;
    const std::unique_ptr<Fenster> fenster = art.oeffnen(p);
    const Namentabelle& t = namenVon(*fenster);
    Spalten eingaben{{{"Name", "Steuerelement", "Werte", "Vorgabe", "Bedeutung"}}};
    for (const Eingabename& e : t.eingaben) {
        // A text box shows what the window really opens with, while lists and options show the
        // preset from the table.
        std::string vorgabe(e.art == Eingabeart::Text
                                ? std::string_view(fenster->felder().text(e.steuerelement))
                                : e.vorgabe);
        eingaben.zeilen.push_back({std::string(e.name), steuerelementText(e), werteText(e),
                                   vorgabe.empty() ? "-" : vorgabe, std::string(e.bedeutung)});
    }
    Spalten ergebnisse{{{"Name", "Feld", "Bedeutung"}}};
    for (const Ergebnisname& e : t.ergebnisse)
        ergebnisse.zeilen.push_back({std::string(e.name), std::string(e.feld), std::string(e.bedeutung)});
    return "Eingaben von " + std::string(art.kennung) +
           " als NAME=WERT (Groß- und Kleinschreibung gleich, ae, oe, ue, ss für ä, ö, ü, ß):\n\n" +
           eingaben.text() +
           "\nVorgabe: was --vorgaben wählt; bei einem Textfeld der Text, mit dem das Fenster öffnet.\n"
           "\nErgebnisse (mit --json unter \"werte\", mit --namen in der Ausgabe):\n\n" +
           ergebnisse.text();
}

std::string vorlageText(const Fensterart& art) {
    Protokoll p;
    const std::unique_ptr<Fenster> fenster = art.oeffnen(p);
    // Both rows must grow together, one cell for each input, or the examples would slip under the
    // wrong headings. An input with neither example nor preset therefore still adds an empty cell.
    std::vector<std::string> kopf{"fenster"}, beispiel{std::string(art.kennung)};
    for (const Eingabename& e : namenVon(*fenster).eingaben) {
        kopf.emplace_back(e.name);
        // The example from the table goes first, then the opening text of a text box, and for
        // lists and options the preset.
        if (!e.beispiel.empty())
            beispiel.emplace_back(e.beispiel);
        else if (e.art == Eingabeart::Text)
            beispiel.push_back(fenster->felder().text(e.steuerelement));
        else
            beispiel.emplace_back(e.vorgabe);
    }
    return csvZeile(kopf) + csvZeile(beispiel);
}

}  // namespace quorvel
