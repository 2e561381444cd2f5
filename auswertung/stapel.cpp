#include "auswertung/stapel.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "auswertung/csv.h"
#include "auswertung/fall.h"
#include "auswertung/json.h"
#include "auswertung/namen.h"
#include "auswertung/parallel.h"
#include "auswertung/pruefung.h"
#include "auswertung/rechenweg.h"

namespace quorvel {

namespace {

constexpr std::string_view fensterspalte = "fenster";

// A window kind that appears in the batch: its controls by name, and which of the output's
// result columns it fills.
struct Sorte {
    const Fensterart* art = nullptr;
    std::unordered_map<std::string, Art> elemente;
    std::vector<std::string_view> felder;  // per result column of the output: its field, or empty
    std::vector<std::string> vorgaben;     // applied before each row's cells, with --vorgaben
};

struct Stapel {
    std::vector<std::string> kopf;  // the header record
    std::size_t fensterIndex = 0;
    std::size_t faelle = 0;                         // the records that are cases
    std::vector<std::string> ergebnisfelder;        // the output's result columns
    std::unordered_map<std::string, Sorte> sorten;  // by kennung
    std::optional<Stapelpruefung> pruefung;         // the payslip columns soll_…
    Stapelwahl wahl;
};

// A case record: its number in the file (the header is 1) and its cells.
struct Satz {
    std::size_t zeile = 0;
    std::vector<std::string> zellen;
};

// The next record of the stream; the stream's errors as the batch's.
bool naechster(CsvStrom& strom, std::vector<std::string>& satz) {
    try {
        return strom.naechster(satz);
    } catch (const Fehleingabe& f) {
        throw Stapelfehler(f.what());
    }
}

std::string kennungen() {
    std::string s;
    for (const Fensterart& a : fensterarten()) s += (s.empty() ? "" : ", ") + std::string(a.kennung);
    return s;
}

// The first reading: the header, and the window kinds of the batch in order of first
// appearance, which make the output's columns. Only the header and the kinds are kept.
Stapel lies(Lesequelle& quelle, Stapelwahl wahl) {
    Stapel s;
    s.wahl = wahl;
    CsvStrom strom(quelle);
    if (!naechster(strom, s.kopf)) s.kopf.clear();
    std::size_t gefunden = 0;
    for (std::size_t i = 0; i < s.kopf.size(); ++i)
        if (namensform(s.kopf[i]) == fensterspalte) {
            if (gefunden++) throw Stapelfehler("Die Kopfzeile hat die Spalte \"fenster\" mehrmals");
            s.fensterIndex = i;
        }
    if (!gefunden) throw Stapelfehler("Die Kopfzeile hat keine Spalte \"fenster\"");
    try {
        s.pruefung.emplace(s.kopf);
    } catch (const Fehleingabe& f) {
        throw Stapelfehler(f.what());
    }

    std::vector<std::string> satz;
    while (naechster(strom, satz)) {
        if (satz.empty()) continue;  // an empty line
        if (++s.faelle > hoechstensStapelzeilen)
            throw Stapelfehler("Die Datei hat mehr als " + std::to_string(hoechstensStapelzeilen) +
                               " Zeilen");
        if (satz.size() <= s.fensterIndex) continue;
        const std::string& kennung = satz[s.fensterIndex];
        if (s.sorten.contains(kennung)) continue;
        const Fensterart* art = findeFensterart(kennung);
        if (!art) continue;
        Protokoll p;
        const auto fenster = art->oeffnen(p);
        Sorte sorte{art, {}, {}, wahl.vorgaben ? vorgaben(*fenster) : std::vector<std::string>()};
        for (const Steuerelement& e : fenster->beschreibung().elemente) sorte.elemente.emplace(e.name, e.art);
        for (const Ergebnisspalte& e : ergebnisspalten(*fenster, wahl.namen))
            if (std::find(s.ergebnisfelder.begin(), s.ergebnisfelder.end(), e.kopf) == s.ergebnisfelder.end())
                s.ergebnisfelder.emplace_back(e.kopf);
        s.sorten.emplace(kennung, std::move(sorte));
    }
    // Each kind's place in the result columns, now that all columns are known.
    for (auto& [kennung, sorte] : s.sorten) {
        Protokoll p;
        const auto fenster = sorte.art->oeffnen(p);
        sorte.felder.assign(s.ergebnisfelder.size(), {});
        for (std::size_t i = 0; i < s.ergebnisfelder.size(); ++i)
            for (const Ergebnisspalte& e : ergebnisspalten(*fenster, s.wahl.namen))
                if (e.kopf == s.ergebnisfelder[i]) sorte.felder[i] = e.feld;
    }
    return s;
}

// The inputs of one record's cells, in column order; the kind of each control decides the form.
std::vector<std::string> zelleneingaben(const Stapel& s, const std::vector<std::string>& satz,
                                        const Sorte& sorte) {
    const std::vector<std::string>& kopf = s.kopf;
    std::vector<std::string> aus;
    for (std::size_t i = 0; i < satz.size(); ++i) {
        if (i == s.fensterIndex || satz[i].empty() || s.pruefung->istSoll(i)) continue;
        const std::string& name = kopf[i];
        const auto e = sorte.elemente.find(name);
        // A column of a name people use ("Steuerklasse") takes its cell as the name's value.
        if (e == sorte.elemente.end() && !name.empty() && name.find_first_of("=:") == std::string::npos) {
            aus.push_back(name + "=" + satz[i]);
            continue;
        }
        if (e == sorte.elemente.end() || name.find_first_of("=:") != std::string::npos)
            throw Fehleingabe("unbekanntes Steuerelement \"" + name + "\" in " +
                              std::string(sorte.art->kennung));
        if (e->second == Art::Option) {
            if (satz[i] != "x" && satz[i] != "X")
                throw Fehleingabe("Optionsfeld " + name + ": \"" + satz[i] + "\" (nur \"x\" wählt es aus)");
            aus.push_back(name);
        } else {
            aus.push_back(name + (e->second == Art::ComboBox ? ":" : "=") + satz[i]);
        }
    }
    return aus;
}

std::string meldungstexte(const std::vector<Meldung>& meldungen) {
    std::string s;
    for (std::size_t i = 0; i < meldungen.size(); ++i) s += (i ? " | " : "") + meldungen[i].text;
    return s;
}

// The dump escapes line breaks inside texts, so a row stays on one line.
std::string jsonZeile(const Json& j) {
    std::ostringstream aus;
    schreibeJson(aus, j);
    aus << "\n";
    return aus.str();
}

// One output row: the computed case, or the error (fenster as given).
std::string ausgabe(const Stapel& s, Stapelformat format, std::size_t zeile, const std::string& fenster,
                    const Sorte* sorte, const Gerechnet* g, const std::string& fehler,
                    const Stapelpruefung::Zeile* pruefung = nullptr) {
    if (format == Stapelformat::Json) {
        Json j{{"zeile", zeile}};
        if (g) {
            Json objekt = fensterJson(sorte->art->kennung, *g->fenster, g->protokoll.meldungen);
            for (auto& [name, wert] : objekt.items()) j[name] = std::move(wert);
            if (pruefung) j["pruefung"] = pruefung->json;
            if (pruefung && !pruefung->fehler.empty()) j["fehler"] = pruefung->fehler;
            if (s.wahl.rechenweg) j["rechenweg"] = rechenwegJson(*g->fenster);
        } else {
            j["fenster"] = fenster;
            j["fehler"] = fehler;
        }
        return jsonZeile(j);
    }
    std::vector<std::string> zellen{std::to_string(zeile), fenster};
    for (std::size_t i = 0; i < s.ergebnisfelder.size(); ++i)
        zellen.push_back(g && !sorte->felder[i].empty()
                             ? csvBetrag(g->fenster->felder().text(sorte->felder[i]))
                             : std::string());
    zellen.push_back(g ? meldungstexte(g->protokoll.meldungen) : std::string());
    zellen.push_back(pruefung && fehler.empty() ? pruefung->fehler : fehler);
    if (s.pruefung->aktiv())
        for (std::size_t i = 0; i < s.pruefung->kopfzellen().size(); ++i)
            zellen.push_back(pruefung ? pruefung->zellen[i] : std::string());
    return csvZeile(zellen);
}

// A record's whole case: the kind's defaults, then its cells.
Fall zeilenfall(const Sorte& sorte, std::span<const std::string> zellen, bool rechenweg) {
    Fall f{sorte.art, sorte.vorgaben, rechenweg};
    f.eingaben.insert(f.eingaben.end(), zellen.begin(), zellen.end());
    return f;
}

// The windows a part of a block computes its records through, one per kind, each put back to
// the kind's defaults before a record (see Fallrechner). A batch with the computation trail
// opens a window for each record.
class Stapelrechner {
public:
    explicit Stapelrechner(const Stapel& s) : s_(s) {}
    const Gerechnet& rechne(const Sorte& sorte, std::span<const std::string> zellen) {
        if (s_.wahl.rechenweg) {
            eigen_ = quorvel::rechne(zeilenfall(sorte, zellen, true));
            return *eigen_;
        }
        auto it = rechner_.find(&sorte);
        if (it == rechner_.end())
            it = rechner_.emplace(&sorte, std::make_unique<Fallrechner>(Fall{sorte.art, sorte.vorgaben})).first;
        return it->second->rechne(zellen);
    }

private:
    const Stapel& s_;
    std::unordered_map<const Sorte*, std::unique_ptr<Fallrechner>> rechner_;
    std::unique_ptr<Gerechnet> eigen_;
};

std::string rechneZeile(const Stapel& s, Stapelformat format, const Satz& z, Stapelrechner& rechner,
                        bool& fehlerhaft) {
    const std::vector<std::string>& satz = z.zellen;
    const std::size_t zeile = z.zeile;
    const std::size_t spalten = s.kopf.size();
    const std::string fenster = satz.size() > s.fensterIndex ? satz[s.fensterIndex] : std::string();
    const Sorte* sorte = nullptr;
    try {
        if (satz.size() != spalten)
            throw Fehleingabe("Die Zeile hat " + std::to_string(satz.size()) + " Zellen, die Kopfzeile " +
                              std::to_string(spalten));
        const auto it = s.sorten.find(fenster);
        if (it == s.sorten.end())
            throw Fehleingabe(fenster.empty()
                                  ? "kein Fenster angegeben (" + kennungen() + ")"
                                  : "unbekanntes Fenster \"" + fenster + "\" (" + kennungen() + ")");
        sorte = &it->second;
        const std::vector<std::string> zellen = zelleneingaben(s, satz, *sorte);
        const Gerechnet& g = rechner.rechne(*sorte, zellen);
        std::optional<Stapelpruefung::Zeile> pruefung;
        if (s.pruefung->aktiv()) pruefung = s.pruefung->pruefe(zeilenfall(*sorte, zellen, s.wahl.rechenweg), satz);
        fehlerhaft = pruefung && !pruefung->fehler.empty();
        return ausgabe(s, format, zeile, fenster, sorte, &g, {}, pruefung ? &*pruefung : nullptr);
    } catch (const Fehleingabe& f) {
        fehlerhaft = true;
        return ausgabe(s, format, zeile, fenster, sorte, nullptr, f.what());
    }
}

}  // namespace

std::optional<Stapelzaehlung> rechneStapel(Lesequelle& quelle, Stapelformat format,
                                           const std::function<void(std::string_view)>& schreibe,
                                           const Laufart& lauf, Stapelwahl wahl) {
    const Stapel s = lies(quelle, wahl);
    try {
        quelle.vonVorn();
    } catch (const Fehleingabe& f) {
        throw Stapelfehler(f.what());
    }
    CsvStrom strom(quelle);
    std::vector<std::string> kopf;
    naechster(strom, kopf);

    if (format == Stapelformat::Csv) {
        std::vector<std::string> spalten{"zeile", "fenster"};
        spalten.insert(spalten.end(), s.ergebnisfelder.begin(), s.ergebnisfelder.end());
        spalten.emplace_back("meldungen");
        spalten.emplace_back("fehler");
        if (s.pruefung->aktiv())
            for (std::string& k : s.pruefung->kopfzellen()) spalten.push_back(std::move(k));
        schreibe(csvZeile(spalten));
    }

    Stapelzaehlung zaehlung;
    std::size_t basis = 0;  // cases before the block
    Laufart teil = lauf;
    if (lauf.melde)
        teil.melde = [&](std::size_t fertig, std::size_t) {
            if (basis + fertig < s.faelle) lauf.melde(basis + fertig, s.faelle);
        };
    // A block of records at a time, bounded in count and in bytes, so that memory holds one
    // block whatever the file's length.
    constexpr std::size_t blockBytes = 16 << 20;
    std::vector<Satz> block;
    std::vector<std::string> texte;
    std::vector<char> fehlerhaft;
    std::string puffer;
    for (bool ende = false; !ende;) {
        block.clear();
        std::size_t bytes = 0;
        std::vector<std::string> satz;
        while (block.size() < zeilenJeStapelblock && bytes < blockBytes) {
            if (!naechster(strom, satz)) {
                ende = true;
                break;
            }
            if (satz.empty()) continue;
            for (const std::string& z : satz) bytes += z.size() + 1;
            block.push_back({strom.nummer(), std::move(satz)});
        }
        if (block.empty()) break;
        texte.assign(block.size(), {});
        fehlerhaft.assign(block.size(), 0);
        const bool ganz = parallel(block.size(), teil, [&](std::size_t von, std::size_t bis) {
            Stapelrechner rechner(s);
            for (std::size_t i = von; i < bis; ++i) {
                bool f = false;
                texte[i] = rechneZeile(s, format, block[i], rechner, f);
                fehlerhaft[i] = f;
            }
        });
        if (!ganz) return std::nullopt;
        puffer.clear();
        for (const std::string& t : texte) puffer += t;
        schreibe(puffer);
        for (char f : fehlerhaft) zaehlung.fehlerhaft += f != 0;
        zaehlung.faelle += block.size();
        basis += block.size();
    }
    if (lauf.melde) lauf.melde(zaehlung.faelle, zaehlung.faelle);
    return zaehlung;
}

std::optional<Stapelergebnis> rechneStapel(std::string_view csv, Stapelformat format, const Laufart& lauf,
                                           Stapelwahl wahl) {
    Textquelle quelle(csv);
    Stapelergebnis e;
    const auto z = rechneStapel(
        quelle, format, [&](std::string_view t) { e.ausgabe += t; }, lauf, wahl);
    if (!z) return std::nullopt;
    e.faelle = z->faelle;
    e.fehlerhaft = z->fehlerhaft;
    return e;
}

}  // namespace quorvel
