#include "auswertung/stapel.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "auswertung/csv.h"
#include "auswertung/fall.h"
#include "auswertung/json.h"
#include "auswertung/namen.h"
#include "auswertung/parallel.h"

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
    std::vector<std::vector<std::string>> saetze;  // the records of the file, header first
    std::size_t fensterIndex = 0;
    std::vector<std::size_t> zeilen;                // the records that are cases
    std::vector<std::string> ergebnisfelder;        // the output's result columns
    std::unordered_map<std::string, Sorte> sorten;  // by kennung
    Stapelwahl wahl;
};

std::string kennungen() {
    std::string s;
    for (const Fensterart& a : fensterarten()) s += (s.empty() ? "" : ", ") + std::string(a.kennung);
    return s;
}

Stapel lies(std::string_view csv, Stapelwahl wahl) {
    Stapel s;
    s.wahl = wahl;
    try {
        s.saetze = leseCsv(csv);
    } catch (const Fehleingabe& f) {
        throw Stapelfehler(f.what());
    }
    const std::vector<std::string>* kopf = s.saetze.empty() ? nullptr : &s.saetze.front();
    std::size_t gefunden = 0;
    for (std::size_t i = 0; kopf && i < kopf->size(); ++i)
        if (namensform((*kopf)[i]) == fensterspalte) {
            if (gefunden++) throw Stapelfehler("Die Kopfzeile hat die Spalte \"fenster\" mehrmals");
            s.fensterIndex = i;
        }
    if (!gefunden) throw Stapelfehler("Die Kopfzeile hat keine Spalte \"fenster\"");

    for (std::size_t z = 1; z < s.saetze.size(); ++z) {
        const auto& satz = s.saetze[z];
        if (satz.empty()) continue;  // an empty line
        s.zeilen.push_back(z);
        if (satz.size() <= s.fensterIndex) continue;
        const std::string& kennung = satz[s.fensterIndex];
        const Fensterart* art = findeFensterart(kennung);
        if (!art || s.sorten.contains(kennung)) continue;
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

// The inputs of one record, in column order; the kind of each control decides the form.
std::vector<std::string> eingaben(const Stapel& s, const std::vector<std::string>& satz, const Sorte& sorte) {
    const std::vector<std::string>& kopf = s.saetze.front();
    std::vector<std::string> aus = sorte.vorgaben;
    for (std::size_t i = 0; i < satz.size(); ++i) {
        if (i == s.fensterIndex || satz[i].empty()) continue;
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

std::string jsonZeile(const Json& j) {
    std::ostringstream aus;
    schreibeJson(aus, j);
    aus << "\n";
    return aus.str();
}

// One output row: the computed case, or the error (fenster as given).
std::string ausgabe(const Stapel& s, Stapelformat format, std::size_t satzIndex, const std::string& fenster,
                    const Sorte* sorte, const Gerechnet* g, const std::string& fehler) {
    const auto zeile = satzIndex + 1;  // the header is record 1
    if (format == Stapelformat::Json) {
        Json j{{"zeile", zeile}};
        if (g) {
            Json objekt = fensterJson(sorte->art->kennung, *g->fenster, g->protokoll.meldungen);
            for (auto& [name, wert] : objekt.items()) j[name] = std::move(wert);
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
    zellen.push_back(fehler);
    return csvZeile(zellen);
}

std::string rechneZeile(const Stapel& s, Stapelformat format, std::size_t satzIndex, bool& fehlerhaft) {
    const std::vector<std::string>& satz = s.saetze[satzIndex];
    const std::size_t spalten = s.saetze.front().size();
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
        const auto g = rechne(Fall{sorte->art, eingaben(s, satz, *sorte)});
        fehlerhaft = false;
        return ausgabe(s, format, satzIndex, fenster, sorte, g.get(), {});
    } catch (const Fehleingabe& f) {
        fehlerhaft = true;
        return ausgabe(s, format, satzIndex, fenster, sorte, nullptr, f.what());
    }
}

}  // namespace

std::optional<Stapelergebnis> rechneStapel(std::string_view csv, Stapelformat format, const Laufart& lauf,
                                           Stapelwahl wahl) {
    const Stapel s = lies(csv, wahl);
    std::vector<std::string> texte(s.zeilen.size());
    std::vector<char> fehlerhaft(s.zeilen.size(), 0);
    const bool fertig = parallel(s.zeilen.size(), lauf, [&](std::size_t von, std::size_t bis) {
        for (std::size_t i = von; i < bis; ++i) {
            bool f = false;
            texte[i] = rechneZeile(s, format, s.zeilen[i], f);
            fehlerhaft[i] = f;
        }
    });
    if (!fertig) return std::nullopt;

    Stapelergebnis e;
    if (format == Stapelformat::Csv) {
        std::vector<std::string> kopf{"zeile", "fenster"};
        kopf.insert(kopf.end(), s.ergebnisfelder.begin(), s.ergebnisfelder.end());
        kopf.emplace_back("meldungen");
        kopf.emplace_back("fehler");
        e.ausgabe = csvZeile(kopf);
    }
    std::size_t laenge = e.ausgabe.size();
    for (const std::string& t : texte) laenge += t.size();
    e.ausgabe.reserve(laenge);
    for (std::string& t : texte) {
        e.ausgabe += t;
        std::string().swap(t);
    }
    e.faelle = s.zeilen.size();
    for (char f : fehlerhaft) e.fehlerhaft += f != 0;
    return e;
}

}  // namespace quorvel
