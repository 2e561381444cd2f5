/*
 * Compares a payslip's figures with those the wage-tax window computes for a case and, where they
 * differ, searches for changed inputs that reproduce the payslip. Amounts are parsed into whole
 * cents, so comparisons are exact integer tests. The search lists the alternative values of each
 * input, forms combinations of one, two, then three changes, computes them in parallel and records
 * the figures hit as a bit mask. Combinations that hit everything are computed again before they
 * become explanations. Stapelpruefung applies the same check to a batch row, and the last
 * functions turn a result into a table, text or JSON.
 */
#include "auswertung/pruefung.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>

#include "auswertung/csv.h"
#include "auswertung/netto.h"
#include "auswertung/parallel.h"
#include "ui/lohnsteuer.h"

namespace quorvel {

namespace {

// Pairs of result field and caption. The order here is the order of abrechnungsfelder and of the
// list in error texts, and the number of entries bounds the bits a hit mask needs.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> felder{{
    {"Text14", "Lohnsteuer"},
    {"Text15", "Solidaritätszuschlag"},
    {"Text16", "Kirchensteuer"},
    {"Text17", "Rentenversicherung"},
    {"Text18", "Krankenversicherung"},
    {"Text19", "Pflegeversicherung"},
    {"Text20", "Arbeitslosenversicherung"},
    {"Text21", "Abzüge"},
    {"Text22", "Nettolohn"},
}};

// Sets the number of search stages, the size of the index arrays in Kombination and which stage
// runs against the clock. The sentences in hinweisFuer spell out "drei", so a new value needs new
// wording there.
constexpr int groessteAenderung = 3;

// Trims blanks and tabs at both ends. The result is a view into the caller's text, so it lives no
// longer than that text; a text of blanks becomes empty.
std::string_view ohneBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string felderListe() {
    std::string s;
    for (const auto& [feld, name] : felder) s += (s.empty() ? "" : ", ") + std::string(feld);
    return s;
}

// The window's amounts in whole cents: every figure it shows has two decimals.
bool inCent(std::string_view text, long long& cent) {
    // The cap of 1e13 keeps the cents at or below 1e15, which fits a long long and which a double
    // still holds exactly. Rounding is needed because a product such as 22.11 * 100 may fall just
    // beside 2211. On failure cent is left as it was.
    double wert = 0;
    if (!liesZahl(text, wert) || !std::isfinite(wert) || std::fabs(wert) > 1e13) return false;
    cent = std::llround(wert * 100);
    return true;
}

// The way back from inCent: 40200 cents become 402.0 and are formatted with two decimals.
std::string betrag(long long cent) { return waehrungsText(static_cast<double>(cent) / 100, 2); }

// One changed input: as quorvel-rechner takes it, and as a part of a sentence.
struct Wahl {
    // The form rechne accepts as an extra input: "Combo9:vier" for a list entry, the bare button
    // name for an option, "Text7=11,5" for the rate.
    std::string eingabe;
    std::string satz;
};

// The inputs the search changes, each with the values it may take other than the case's.
using Eingabeart = std::vector<Wahl>;

std::string ersetzePunkt(std::string_view s) {
    std::string aus(s);
    std::replace(aus.begin(), aus.end(), '.', ',');
    return aus;
}

// How a sentence names a list's entry ("9%" reads "9 %", "1.5" reads "1,5").
std::string eintragText(std::string_view codefeld, std::string_view eintrag) {
    if (codefeld == "Text5") return ersetzePunkt(eintrag);
    if (codefeld == "Text6" && eintrag.ends_with('%'))
        return std::string(eintrag.substr(0, eintrag.size() - 1)) + " %";
    return std::string(eintrag);
}

// The empty result for other lists is a signal: eingabearten and eingabenamen both skip such a
// list, so a name added here also adds that list to the search.
std::string_view listenname(std::string_view codefeld) {
    if (codefeld == "Text3") return "Steuerklasse";
    if (codefeld == "Text4") return "Lohnsteuertabelle";
    if (codefeld == "Text5") return "Kinderfreibetrag";
    if (codefeld == "Text6") return "Kirchensteuer";
    if (codefeld == "Text26") return "Zuschlag für Kinderlose";
    if (codefeld == "Text27") return "Sachsen";
    return {};
}

// Unlike the lists, option pairs are not filtered by name in eingabearten, so a further pair needs
// its word here to give a readable sentence.
std::string_view fragenname(std::string_view codefeld) {
    if (codefeld == "Text8") return "Ostdeutschland";
    if (codefeld == "Text9") return "über 64";
    if (codefeld == "Text10") return "Minijob";
    return {};
}

// A rate of zero stands for private insurance: "0" reads "privat", "11,5" reads "11,5 %".
std::string satzText(std::string_view satz) {
    return zahlAusText(satz) == 0 ? std::string("privat") : std::string(ohneBlanks(satz)) + " %";
}

// Builds the search space from the window's current state: one entry per input, first the lists,
// then the option pairs, then the rate. A Kombination stores positions in this vector, so it must
// stay unchanged while combinations made from it are in use.
std::vector<Eingabeart> eingabearten(const Lohnsteuerfenster& fenster) {
    const Felder& f = fenster.felder();
    const Lohnsteuerentwurf& e = fenster.lohnentwurf();
    std::vector<Eingabeart> arten;
    for (const Auswahlliste& l : e.listen) {
        const std::string_view name = listenname(l.codefeld);
        if (name.empty()) continue;  // the pay period is not what a payslip gets wrong
        const std::string& jetzt = f.text(l.liste);
        // If the list shows a text that is none of its entries, nothing counts as chosen: every
        // entry is then a possible change, and the sentence reads "statt ohne Auswahl".
        bool gewaehlt = false;
        for (const Listeneintrag& le : l.eintraege) gewaehlt = gewaehlt || le.text == jetzt;
        const std::string alt = gewaehlt ? eintragText(l.codefeld, jetzt) : "ohne Auswahl";
        Eingabeart art;
        for (const Listeneintrag& le : l.eintraege)
            if (le.text != jetzt)
                art.push_back({std::string(l.liste) + ":" + std::string(le.text),
                               std::string(name) + " " + eintragText(l.codefeld, le.text) + " statt " + alt});
        arten.push_back(std::move(art));
    }
    // An option pair has exactly one alternative, the button opposite to the current answer. A
    // pair with neither button set is treated as "nein".
    for (const Optionspaar& p : e.paare) {
        const bool ja = f.option(p.ja);
        arten.push_back({{std::string(ja ? p.nein : p.ja),
                          std::string(fragenname(p.codefeld)) + (ja ? " nein statt ja" : " ja statt nein")}});
    }
    // The health-insurance rate: private, or 11,0 % to 17,0 % in tenths.
    const std::string& satz = f.text("Text7");
    double jetzt = 0;
    const bool zahl = liesZahl(satz, jetzt);
    Eingabeart raten;
    // The counter runs 0, 110, 111 … 170, which makes 62 values: the jump from 0 to 110 skips the
    // rates in between. 115 becomes the text "11,5".
    for (int zehntel = 0; zehntel <= 170; zehntel = zehntel ? zehntel + 1 : 110) {
        // Leaves out the rate the case already has, since that would be no change. The tolerance
        // absorbs the rounding of jetzt * 10; a text that is no number excludes nothing.
        if (zahl && std::fabs(jetzt * 10 - zehntel) < 1e-9) continue;
        const std::string text =
            zehntel ? std::to_string(zehntel / 10) + "," + std::to_string(zehntel % 10) : std::string("0");
        raten.push_back(
            {"Text7=" + text, "Krankenversicherung " + satzText(text) + " statt " + satzText(satz)});
    }
    arten.push_back(std::move(raten));
    return arten;
}

// The inputs eingabearten changes, as the note names them.
std::vector<std::string> eingabenamen(const Lohnsteuerfenster& fenster) {
    std::vector<std::string> namen;
    for (const Auswahlliste& l : fenster.lohnentwurf().listen)
        if (!listenname(l.codefeld).empty()) namen.emplace_back(listenname(l.codefeld));
    for (const Optionspaar& p : fenster.lohnentwurf().paare) namen.emplace_back(fragenname(p.codefeld));
    namen.emplace_back("Krankenversicherung");
    return namen;
}

// A set of changes: the indices of its values, one per input, the inputs ascending.
struct Kombination {
    // Parallel arrays: art[i] is a position in the vector from eingabearten, wert[i] a position
    // among that input's values. Slots from groesse onward carry no meaning. Sixteen bits limit
    // both positions to 65535.
    std::array<std::uint16_t, groessteAenderung> art{}, wert{};
    int groesse = 0;
};

// Extends k by one change per level of recursion until it has the wanted size, then stores a copy.
// k is shared scratch space, so each level must restore groesse before it tries the next value.
void kombiniere(const std::vector<Eingabeart>& arten, int groesse, std::size_t ab, Kombination& k,
                std::vector<Kombination>& aus) {
    if (k.groesse == groesse) {
        aus.push_back(k);
        return;
    }
    // Going on from a + 1 means that an input is changed at most once per set and that a set does
    // not come up again in another order.
    for (std::size_t a = ab; a < arten.size(); ++a)
        for (std::size_t w = 0; w < arten[a].size(); ++w) {
            k.art[std::size_t(k.groesse)] = static_cast<std::uint16_t>(a);
            k.wert[std::size_t(k.groesse)] = static_cast<std::uint16_t>(w);
            ++k.groesse;
            kombiniere(arten, groesse, a + 1, k, aus);
            --k.groesse;
        }
}

// For three inputs with 2, 1 and 3 alternative values this gives 6 singles, 2*1 + 2*3 + 1*3 = 11
// pairs and 2*1*3 = 6 triples. The order follows the inputs and decides which explanations are
// listed first when there are too many.
std::vector<Kombination> kombinationen(const std::vector<Eingabeart>& arten, int groesse) {
    std::vector<Kombination> aus;
    Kombination k;
    kombiniere(arten, groesse, 0, k, aus);
    return aus;
}

std::vector<std::string> aenderungen(const std::vector<Eingabeart>& arten, const Kombination& k) {
    std::vector<std::string> aus;
    for (int i = 0; i < k.groesse; ++i)
        aus.push_back(arten[k.art[std::size_t(i)]][k.wert[std::size_t(i)]].eingabe);
    return aus;
}

// Three parts read "a, b und c", two "a und b". The first part is tested before the last, so a
// single part gets no " und " in front.
std::string aufzaehlung(const std::vector<std::string>& teile) {
    std::string s;
    for (std::size_t i = 0; i < teile.size(); ++i)
        s += (i == 0 ? "" : i + 1 == teile.size() ? " und " : ", ") + teile[i];
    return s;
}

std::string gross(std::string s) {
    // In UTF-8 this letter takes more than one byte, so it is replaced as a string; "über 64 ja
    // statt nein" is a sentence that needs it. The other letters are shifted within ASCII,
    // independent of the locale.
    if (s.starts_with("ü")) return "Ü" + s.substr(std::string_view("ü").size());
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Inputs and sentence come from the same indices, so the text describes exactly the changes that
// are computed again.
Erklaerung erklaerung(const std::vector<Eingabeart>& arten, const Kombination& k) {
    std::vector<std::string> teile;
    for (int i = 0; i < k.groesse; ++i)
        teile.push_back(arten[k.art[std::size_t(i)]][k.wert[std::size_t(i)]].satz);
    return {aenderungen(arten, k), gross(aufzaehlung(teile))};
}

// Which of the payslip's figures the window gives for the case with these changes, a bit per
// figure; none when it shows a message.
std::uint32_t treffer(const Gerechnet& g, const std::vector<Sollwert>& soll) {
    if (!g.protokoll.meldungen.empty()) return 0;
    // Bit i belongs to soll[i]. With two figures of which just the first matches, the mask is 1,
    // while a full hit would be 3. A field that shows no amount leaves its bit clear.
    std::uint32_t maske = 0;
    for (std::size_t i = 0; i < soll.size(); ++i) {
        long long cent = 0;
        if (inCent(g.fenster->felder().text(soll[i].feld), cent) && cent == soll[i].cent) maske |= 1u << i;
    }
    return maske;
}

// Computes the case from scratch instead of through a Fallrechner. The search uses this when the
// case asks for its calculation trail, and the final confirmation uses it for each explanation it
// lists.
std::uint32_t treffer(const Fall& fall, std::span<const std::string> mehr,
                      const std::vector<Sollwert>& soll) {
    return treffer(*rechne(fall, mehr), soll);
}

// Text1 is put ahead of the lists and option pairs, and the remaining text boxes follow them, so
// the text boxes need two passes.
std::vector<std::string> kopfzeilen(const Lohnsteuerfenster& fenster) {
    const Felder& f = fenster.felder();
    const Lohnsteuerentwurf& e = fenster.lohnentwurf();
    const auto zeile = [&](std::string_view label, std::string_view wert) {
        return ohneBlanksRechts(f.text(label)) + ": " + std::string(wert);
    };
    std::vector<std::string> kopf;
    for (const Eingabezeile& z : e.eingaben)
        if (z.feld == "Text1") kopf.push_back(zeile(z.beschriftung, f.text(z.feld)));
    for (const Auswahlliste& l : e.listen) kopf.push_back(zeile(l.beschriftung, f.text(l.liste)));
    for (const Optionspaar& p : e.paare)
        kopf.push_back(zeile(p.beschriftung, f.text(f.option(p.ja) ? p.ja : p.nein)));
    for (const Eingabezeile& z : e.eingaben)
        if (z.feld != "Text1") kopf.push_back(zeile(z.beschriftung, f.text(z.feld)));
    return kopf;
}

// 1 gives "eine" with the singular, 2 "zwei" with the plural; numbers beyond the table are written
// as digits.
std::string zahlwort(int n, std::string_view einzahl, std::string_view mehrzahl) {
    static constexpr std::array<std::string_view, 4> worte{"keine", "eine", "zwei", "drei"};
    const std::string wort =
        n >= 0 && n < int(worte.size()) ? std::string(worte[std::size_t(n)]) : std::to_string(n);
    return wort + " " + std::string(n == 1 ? einzahl : mehrzahl);
}

std::string namenListe(const std::vector<std::string>& feldnamen) {
    std::vector<std::string> namen;
    for (const std::string& f : feldnamen) namen.emplace_back(feldname(f));
    return aufzaehlung(namen);
}

// Chooses among three outcomes in order: everything equal, explanations found, nothing found. The
// input names are used just for the last, so the call for an equal payslip leaves them out.
std::string hinweisFuer(const Pruefung& p, const std::vector<std::string>& eingaben = {}) {
    if (p.gleich()) return "Jede Zahl der Abrechnung stimmt mit Quorvel auf den Cent überein.";
    std::vector<std::string> abweichend;
    for (const Pruefzeile& z : p.zeilen)
        if (!z.gleich) abweichend.push_back(z.feld);
    if (!p.erklaerungen.empty()) {
        const int n = int(p.erklaerungen.front().aenderungen.size());
        // Counts the unlisted explanations too: 20 listed and 5 more read "25 Möglichkeiten",
        // followed by the remark that the first 20 are shown.
        const std::size_t alle = p.erklaerungen.size() + p.weitere;
        std::string s =
            "Die Abrechnung ergibt sich, wenn " + zahlwort(n, "Eingabe", "Eingaben") +
            (n == 1 ? " anders steht: " : " anders stehen: ") +
            (alle == 1 ? std::string("eine Möglichkeit") : std::to_string(alle) + " Möglichkeiten") + ".";
        if (p.weitere) s += " Gezeigt sind die ersten " + std::to_string(p.erklaerungen.size()) + ".";
        return s;
    }
    const char* bis = p.durchsucht >= 3 ? "drei" : p.durchsucht == 2 ? "zwei" : "einer";
    std::string s = "Keine Änderung von bis zu " + std::string(bis) + " der Eingaben " +
                    aufzaehlung(eingaben) + " ergibt jede Zahl der Abrechnung.";
    if (p.durchsucht < groessteAenderung) s += " Für drei Änderungen zugleich reichte die Zeit nicht ganz.";
    // Points the reader to the figures no change could hit. If each differing figure was hit by
    // some change, just not together, it names all differing figures instead.
    const std::vector<std::string>& offen = p.unerreichbar.empty() ? abweichend : p.unerreichbar;
    if (p.unerreichbar.empty())
        s += " Jede abweichende Zahl lässt sich für sich treffen, aber nicht alle zugleich.";
    else
        s += " Keine dieser Änderungen trifft " + namenListe(p.unerreichbar) + ".";
    s += " Der Rechenweg von " + namenListe(offen) + " zeigt, in welchen Schritten Quorvel " +
         (offen.size() == 1 ? "diesen Betrag" : "diese Beträge") + " berechnet.";
    return s;
}

// The progress of one stage of the search as part of the whole.
Laufart stufe(const Laufart& lauf, std::size_t vorher, std::size_t gesamt, const std::atomic<bool>* abbruch) {
    // Shifts a stage's own count into the whole search: after 6 earlier cases, 5 finished ones out
    // of 23 in total are reported as 11 of 23. A count that reaches the total is held back,
    // because pruefeLohnabrechnung reports the end itself once the explanations are confirmed. The
    // callback keeps a reference to lauf, which must outlive the stage.
    Laufart l;
    l.faeden = lauf.faeden;
    l.abbruch = abbruch;
    if (lauf.melde)
        l.melde = [&lauf, vorher, gesamt](std::size_t fertig, std::size_t) {
            if (vorher + fertig < gesamt) lauf.melde(vorher + fertig, gesamt);
        };
    return l;
}

}  // namespace

const std::vector<std::string_view>& abrechnungsfelder() {
    // Built once, on the first call, which C++ makes thread-safe; batch rows may ask for it
    // concurrently. The views point to string literals and stay valid.
    static const std::vector<std::string_view> namen = [] {
        std::vector<std::string_view> n;
        for (const auto& [feld, name] : felder) n.push_back(feld);
        return n;
    }();
    return namen;
}

std::string_view feldname(std::string_view feld) {
    for (const auto& [f, name] : felder)
        if (f == feld) return name;
    // An unknown field is returned as its own caption, so that result lives as long as the
    // caller's text.
    return feld;
}

Sollwert sollwert(std::string_view feld, std::string_view text) {
    // Trimmed before the lookup, so "Text14 = 402,00" is accepted. The stored field is the trimmed
    // one, which the duplicate checks rely on.
    feld = ohneBlanks(feld);
    const auto& namen = abrechnungsfelder();
    if (std::find(namen.begin(), namen.end(), feld) == namen.end())
        throw Fehleingabe("\"" + std::string(feld) + "\" ist kein Ergebnisfeld einer Lohnabrechnung (" +
                          felderListe() + ")");
    Sollwert s{std::string(feld), std::string(ohneBlanks(text)), 0};
    if (!inCent(s.text, s.cent))
        throw Fehleingabe("Der Betrag \"" + s.text + "\" für " + s.feld +
                          " ist keine Zahl eines Lohnzettels");
    return s;
}

std::vector<Sollwert> leseAbrechnung(std::string_view text) {
    std::vector<Sollwert> aus;
    std::size_t ab = 0;
    // The bound is inclusive so that an empty rest is handled like an empty pair. For
    // "Text14=402,00;" the first round ends at 13, the second starts at 14, finds nothing, and
    // sets ab to 15, which ends the loop.
    while (ab <= text.size()) {
        const std::size_t ende = std::min(text.find(';', ab), text.size());
        const std::string_view paar = ohneBlanks(text.substr(ab, ende - ab));
        ab = ende + 1;
        if (paar.empty()) continue;
        const std::size_t gleich = paar.find('=');
        if (gleich == std::string_view::npos)
            throw Fehleingabe("\"" + std::string(paar) + "\" ist kein Paar FELD=BETRAG");
        Sollwert s = sollwert(paar.substr(0, gleich), paar.substr(gleich + 1));
        for (const Sollwert& da : aus)
            if (da.feld == s.feld) throw Fehleingabe(s.feld + " ist doppelt angegeben");
        aus.push_back(std::move(s));
    }
    if (aus.empty()) throw Fehleingabe("Die Abrechnung nennt keinen Betrag (FELD=BETRAG;…)");
    return aus;
}

// True for an empty list as well; pruefeLohnabrechnung rejects a payslip without figures before it
// gets this far.
bool Pruefung::gleich() const {
    return std::all_of(zeilen.begin(), zeilen.end(), [](const Pruefzeile& z) { return z.gleich; });
}

std::optional<Pruefung> pruefeLohnabrechnung(const Fall& fall, const std::vector<Sollwert>& soll,
                                             const Laufart& lauf, const Pruefauftrag& auftrag) {
    // Taken before the base case is computed, so that computation and the stages of singles and
    // pairs use up part of the triples' time.
    const auto beginn = std::chrono::steady_clock::now();
    if (soll.empty()) throw Fehleingabe("Die Abrechnung nennt keinen Betrag");
    for (std::size_t i = 0; i < soll.size(); ++i) {
        // Called for its exceptions alone. The comparison below uses the cent value the caller
        // supplied. Together with the duplicate test this limits soll to nine entries, which the
        // bit masks need.
        sollwert(soll[i].feld, soll[i].text);  // a result field, an amount
        for (std::size_t j = 0; j < i; ++j)
            if (soll[i].feld == soll[j].feld) throw Fehleingabe(soll[i].feld + " ist doppelt angegeben");
    }
    const auto basis = rechneLohn(fall);
    const auto& fenster = dynamic_cast<const Lohnsteuerfenster&>(*basis->fenster);
    Pruefung p;
    const std::string_view klasse = fall.art->klasse;
    // The title takes the last four characters of the class name, or the whole name if it is
    // shorter.
    p.titel = "Lohnabrechnung prüfen " +
              std::string(klasse.substr(klasse.size() - std::min<std::size_t>(4, klasse.size())));
    p.kopf = kopfzeilen(fenster);
    // Rows are added in the order of soll; the search for unreachable fields below and
    // Stapelpruefung::pruefe index both by the same i. The difference is payslip minus window:
    // 402,00 against 390,50 gives 11,50.
    for (const Sollwert& s : soll) {
        const std::string& text = fenster.felder().text(s.feld);
        long long cent = 0;
        if (!inCent(text, cent))
            throw Fallfehler({"Das Fenster zeigt in " + s.feld + " keinen Betrag (\"" + text + "\")",
                              symbolFehler, std::string(programmTitel)});
        p.zeilen.push_back({s.feld, betrag(s.cent), text, betrag(s.cent - cent), s.cent == cent});
    }
    // Without a difference there is nothing to search, so durchsucht stays 0 and progress goes
    // straight to its end.
    if (p.gleich()) {
        p.hinweis = hinweisFuer(p);
        if (lauf.melde) lauf.melde(1, 1);
        return p;
    }

    const std::vector<Eingabeart> arten = eingabearten(fenster);
    // The combinations of every size are formed before the first one is computed, because the
    // progress display needs the total from the start.
    std::array<std::vector<Kombination>, groessteAenderung> stufen;
    std::size_t gesamt = 0;
    for (int g = 1; g <= groessteAenderung; ++g) {
        stufen[std::size_t(g - 1)] = kombinationen(arten, g);
        gesamt += stufen[std::size_t(g - 1)].size();
    }
    // A bit per figure: at most the nine result fields.
    const std::uint32_t alle = (1u << soll.size()) - 1;
    std::uint32_t getroffen = 0;
    std::vector<const Kombination*> gefunden;
    std::size_t vorher = 0;
    // Ends after the first size that yields a full hit, so the explanations have the smallest
    // number of changes.
    for (int g = 1; g <= groessteAenderung && gefunden.empty(); ++g) {
        const std::vector<Kombination>& ks = stufen[std::size_t(g - 1)];
        // One slot per combination, written by the thread that computes it, so no lock is needed.
        // Slots that were not reached stay 0 and count as hitting nothing.
        std::vector<std::uint32_t> masken(ks.size(), 0);
        // Single changes and pairs are searched whole; triples only while the time lasts.
        const bool befristet = g == groessteAenderung;
        const auto frist = beginn + auftrag.frist;
        std::atomic<bool> stopp{false}, zeitUm{false};
        // The timed stage gets its own stop flag, since it can end for two reasons. Its loop
        // passes the caller's cancel on to stopp, and zeitUm records that the time was the reason.
        const Laufart l = stufe(lauf, vorher, gesamt, befristet ? &stopp : lauf.abbruch);
        const bool fertig = parallel(ks.size(), l, [&](std::size_t von, std::size_t bis) {
            // The search computes its cases through one window a chunk (see Fallrechner); the
            // explanations found are computed again by fresh windows below.
            std::optional<Fallrechner> rechner;
            if (!fall.rechenweg) rechner.emplace(fall);
            for (std::size_t i = von; i < bis; ++i) {
                // Tested before each case, so a thread overruns the deadline by no more than the
                // case it is computing.
                if (befristet) {
                    if (lauf.abbruch && lauf.abbruch->load(std::memory_order_relaxed)) {
                        stopp = true;
                        return;
                    }
                    if (std::chrono::steady_clock::now() > frist) {
                        zeitUm = true;
                        stopp = true;
                        return;
                    }
                }
                const std::vector<std::string> mehr = aenderungen(arten, ks[i]);
                masken[i] = rechner ? treffer(rechner->rechne(mehr), soll) : treffer(fall, mehr, soll);
            }
        });
        // An unfinished stage is a cancel unless the time ran out. After a timeout the masks
        // gathered so far are still evaluated.
        if (!fertig && !zeitUm) return std::nullopt;
        // Collected after the threads are done and in index order, so the order of the hits does
        // not depend on their timing. getroffen gathers the figures hit across all stages.
        for (std::size_t i = 0; i < ks.size(); ++i) {
            getroffen |= masken[i];
            if (masken[i] == alle) gefunden.push_back(&ks[i]);
        }
        // Names the last size that was searched completely: a timeout among the triples gives 2.
        p.durchsucht = zeitUm ? g - 1 : g;
        vorher += ks.size();
    }
    // Catches a cancel that came after the last stage had run to its end or to its deadline.
    if (lauf.abbruch && lauf.abbruch->load()) return std::nullopt;

    // Each explanation once more, by a fresh window of its own.
    for (const Kombination* k : gefunden) {
        // With a limit of 20 and 25 confirmed hits, 20 are listed and 5 counted. Those past the
        // limit are counted without being computed again.
        if (p.erklaerungen.size() == auftrag.hoechstens) {
            ++p.weitere;
            continue;
        }
        Erklaerung e = erklaerung(arten, *k);
        if (treffer(fall, e.aenderungen, soll) == alle) p.erklaerungen.push_back(std::move(e));
    }
    // A differing figure whose bit is missing from getroffen was not hit by a single combination
    // that was computed.
    if (p.erklaerungen.empty())
        for (std::size_t i = 0; i < soll.size(); ++i)
            if (!p.zeilen[i].gleich && !(getroffen & (1u << i))) p.unerreichbar.push_back(soll[i].feld);
    p.hinweis = hinweisFuer(p, eingabenamen(fenster));
    // The report stufe held back: progress ends at the full total even if smaller sets sufficed or
    // the time ran out.
    if (lauf.melde) lauf.melde(gesamt, gesamt);
    return p;
}

namespace {

constexpr std::string_view sollVorsilbe = "soll_";

std::string eingabenText(const Erklaerung& e) {
    std::string s;
    for (const std::string& a : e.aenderungen) s += (s.empty() ? "" : " ") + a;
    return s;
}

}  // namespace

// spalten_ and felder_ grow together: entry i of one holds the column index, entry i of the other
// its field. Headers without the prefix are left alone. The field name must match exactly here, as
// blanks are not trimmed.
Stapelpruefung::Stapelpruefung(const std::vector<std::string>& kopf) {
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        if (!kopf[i].starts_with(sollVorsilbe)) continue;
        const std::string feld = kopf[i].substr(sollVorsilbe.size());
        const auto& namen = abrechnungsfelder();
        if (std::find(namen.begin(), namen.end(), feld) == namen.end())
            throw Fehleingabe("Die Spalte \"" + kopf[i] +
                              "\" nennt kein Ergebnisfeld einer Lohnabrechnung (" + felderListe() + ")");
        if (std::find(felder_.begin(), felder_.end(), feld) != felder_.end())
            throw Fehleingabe("Die Spalte \"" + kopf[i] + "\" steht mehrmals in der Kopfzeile");
        spalten_.push_back(i);
        felder_.push_back(feld);
    }
}

bool Stapelpruefung::istSoll(std::size_t spalte) const {
    return std::find(spalten_.begin(), spalten_.end(), spalte) != spalten_.end();
}

// One cell per payslip column and one for the explanation; pruefe sizes its row the same way, and
// the two must stay in step.
std::vector<std::string> Stapelpruefung::kopfzellen() const {
    std::vector<std::string> k;
    for (const std::string& f : felder_) k.push_back("diff_" + f);
    k.emplace_back("erklaerung");
    return k;
}

std::optional<Stapelpruefung::Zeile> Stapelpruefung::pruefe(const Fall& fall,
                                                            const std::vector<std::string>& satz) const {
    std::vector<Sollwert> soll;
    std::vector<std::size_t> stelle;  // each field's place among the output cells
    // Short rows and empty cells are skipped, so soll can have fewer entries than there are
    // columns. With three columns of which the first and third are filled, stelle is {0, 2}.
    for (std::size_t i = 0; i < spalten_.size(); ++i)
        if (spalten_[i] < satz.size() && !satz[spalten_[i]].empty()) {
            soll.push_back(sollwert(felder_[i], satz[spalten_[i]]));
            stelle.push_back(i);
        }
    if (soll.empty()) return std::nullopt;
    Zeile z;
    z.zellen.assign(spalten_.size() + 1, {});
    Laufart einer;
    einer.faeden = 1;  // the batch's rows share the cores
    std::optional<Pruefung> p;
    // A message from the window becomes the row's error text and its cells stay empty. Fehleingabe
    // is not caught and reaches the caller.
    try {
        p = pruefeLohnabrechnung(fall, soll, einer);
    } catch (const Fallfehler& f) {
        z.fehler = "Abrechnung nicht geprüft: " + f.meldung.text;
        return z;
    }
    // einer carries no cancel flag, so p holds a result here. The differences go to the cells
    // noted in stelle: for {0, 2} cell 1 stays empty, and the last cell is kept for the
    // explanation.
    for (std::size_t i = 0; i < soll.size(); ++i) z.zellen[stelle[i]] = csvBetrag(p->zeilen[i].differenz);
    if (!p->erklaerungen.empty())
        z.zellen.back() = p->erklaerungen.front().text + " (" + eingabenText(p->erklaerungen.front()) + ")";
    z.json = pruefungJson(*p);
    if (!p->gleich() && p->erklaerungen.empty())
        z.fehler = "Die Abrechnung weicht ab, keine Erklärung: " + p->hinweis;
    return z;
}

// The shared source of the layouts: pruefungText prints this table. The note comes first in the
// footer, then the explanations numbered from 1 with their inputs in brackets.
Texttabelle pruefungstabelle(const Pruefung& p) {
    Texttabelle t;
    t.titel = p.titel;
    t.kopf = p.kopf;
    t.spalten = {"", "Abrechnung", "Quorvel", "Differenz", "Vergleich"};
    for (const Pruefzeile& z : p.zeilen)
        t.zeilen.push_back({std::string(feldname(z.feld)), z.abrechnung, z.quorvel, z.differenz,
                            z.gleich ? "stimmt" : "weicht ab"});
    t.fuss.push_back(p.hinweis);
    for (std::size_t i = 0; i < p.erklaerungen.size(); ++i)
        t.fuss.push_back(std::to_string(i + 1) + ". " + p.erklaerungen[i].text + " (" +
                         eingabenText(p.erklaerungen[i]) + ")");
    return t;
}

std::string pruefungText(const Pruefung& p) {
    const Texttabelle t = pruefungstabelle(p);
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes: "Solidaritätszuschlag"
    // is 21 bytes long but 20 characters wide. Padding by bytes would shift the columns.
    auto laenge = [](std::string_view s) {
        std::size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    std::vector<std::size_t> breiten(t.spalten.size(), 0);
    auto miss = [&](const std::vector<std::string>& z) {
        for (std::size_t i = 0; i < z.size(); ++i) breiten[i] = std::max(breiten[i], laenge(z[i]));
    };
    // Header and rows must all be measured before the first line is written: the padding is an
    // unsigned subtraction and needs a width no smaller than the cell. A row may not have more
    // cells than spalten.
    miss(t.spalten);
    for (const auto& z : t.zeilen) miss(z);
    std::string aus = t.titel + "\n";
    auto zeile = [&](const std::vector<std::string>& zellen) {
        std::string z;
        for (std::size_t i = 0; i < zellen.size(); ++i) {
            const std::string fuell(breiten[i] - laenge(zellen[i]), ' ');
            if (i > 0) z += "  ";
            // The figures right-aligned, the captions and the verdict left.
            z += i == 0 || i + 1 == zellen.size() ? zellen[i] + fuell : fuell + zellen[i];
        }
        // Removes the padding behind the left-aligned last column.
        aus += ohneBlanksRechts(z) + "\n";
    };
    zeile(t.spalten);
    for (const auto& z : t.zeilen) zeile(z);
    aus += "\n";
    for (const std::string& f : t.fuss) aus += f + "\n";
    return aus;
}

// Amounts go out as the same formatted texts the table shows, not as JSON numbers. Both arrays are
// present even when empty.
Json pruefungJson(const Pruefung& p) {
    Json zeilen = Json::array();
    for (const Pruefzeile& z : p.zeilen)
        zeilen.push_back(Json{{"feld", z.feld},
                              {"abrechnung", z.abrechnung},
                              {"quorvel", z.quorvel},
                              {"differenz", z.differenz}});
    Json erklaerungen = Json::array();
    for (const Erklaerung& e : p.erklaerungen)
        erklaerungen.push_back(Json{{"aenderungen", e.aenderungen}, {"text", e.text}});
    return Json{
        {"zeilen", std::move(zeilen)}, {"erklaerungen", std::move(erklaerungen)}, {"hinweis", p.hinweis}};
}

}  // namespace quorvel
