/*
 * Applies text inputs to a window, presses its compute button, and reads a window's inputs back as
 * text of the same form. wende carries out one input and is the step both ways of computing share:
 * rechne opens a new window for its case, while Fallrechner opens one and puts it back to a saved
 * state before each case. eingabenVon goes the other way, from a filled window to strings that
 * wende accepts.
 */
#include "auswertung/fall.h"

#include <utility>

#include "auswertung/namen.h"
#include "ui/lohnsteuer.h"

namespace quorvel {

// Splits at the first '=' or ':', so a value may hold further separators: "Text1=a:b" types "a:b".
// The kind of control is checked before the window is touched.
void wende(Fenster& fenster, std::string_view eingabe) {
    const auto trenner = eingabe.find_first_of("=:");
    const std::string_view name = eingabe.substr(0, trenner);
    if (name.empty()) throw Fehleingabe("Eingabe ohne Namen: \"" + std::string(eingabe) + "\"");
    // The store holds the controls in the order of the window's table.
    const Griff griff = fenster.felder().finde(name);
    const auto& elemente = fenster.beschreibung().elemente;
    // The index check keeps a control that the store has beyond the window's table from reading
    // past its end.
    const Steuerelement* element =
        griff.gueltig() && griff.index() < elemente.size() ? &elemente[griff.index()] : nullptr;
    // The second pass gets the control form, for example "Combo1:II", and then takes one of the
    // branches below. It relies on the name table pointing at controls this window has.
    if (!element) {
        // A name people use ("steuerklasse=1") stands for the action on its control.
        wende(fenster, steuerform(fenster, eingabe));
        return;
    }
    if (trenner == std::string_view::npos) {
        if (element->art != Art::Option)
            throw Fehleingabe(std::string(name) +
                              " ist kein Optionsfeld (Text mit NAME=TEXT, Liste mit NAME:EINTRAG)");
        fenster.waehleOption(name);
        return;
    }
    const std::string_view wert = eingabe.substr(trenner + 1);
    if (eingabe[trenner] == '=') {
        if (element->art != Art::TextBox && element->art != Art::ComboBox)
            throw Fehleingabe(std::string(name) + " ist kein Textfeld");
        fenster.tippe(name, std::string(wert));
        fenster.fokusVerloren(name);
        return;
    }
    if (element->art != Art::ComboBox) throw Fehleingabe(std::string(name) + " ist keine Auswahlliste");
    // Entries are compared exactly here, with case and blanks; the looser spellings are resolved
    // in steuerform before the input arrives.
    const auto& eintraege = fenster.felder().zustand(name).eintraege;
    bool gefunden = false;
    for (const auto& e : eintraege) gefunden = gefunden || e == wert;
    if (!gefunden) {
        std::string liste;
        for (const auto& e : eintraege) liste += (liste.empty() ? "" : ", ") + e;
        throw Fehleingabe("Auswahlliste " + std::string(name) + " hat keinen Eintrag \"" + std::string(wert) +
                          "\" (Einträge: " + liste + ")");
    }
    fenster.waehleEintrag(name, wert);
}

// The result lives on the heap from the start, so the protocol handed to the window keeps its
// address when the pointer is returned.
std::unique_ptr<Gerechnet> rechne(const Fall& fall, std::span<const std::string> mehr) {
    auto g = std::make_unique<Gerechnet>();
    g->fenster = fall.art->oeffnen(g->protokoll);
    // Switched on before the first input, so that the trail is already being recorded when the
    // inputs arrive.
    if (fall.rechenweg) g->fenster->rechenwegAn();
    for (const std::string& e : fall.eingaben) wende(*g->fenster, e);
    for (const std::string& e : mehr) wende(*g->fenster, e);
    g->fenster->klick(g->fenster->berechnenKnopf());
    return g;
}

Fallrechner::Fallrechner(const Fall& fall) {
    if (!fall.art) throw std::invalid_argument("Fall ohne Fensterart");
    g_.fenster = fall.art->oeffnen(g_.protokoll);
    // A bad input is kept rather than thrown, so the object still gets built; the inputs after it
    // are not applied.
    try {
        for (const std::string& e : fall.eingaben) wende(*g_.fenster, e);
    } catch (const Fehleingabe& f) {
        fehler_ = f.what();
    }
    ausgang_ = g_.fenster->felder();
    // Every text read once here, so that no case reads a text put back again.
    for (std::uint32_t i = 0; i < ausgang_.anzahl(); ++i) ausgang_.istZahl(Griff(i));
    ausgangsprotokoll_ = g_.protokoll;
    g_.fenster->zuruecksetzen(ausgang_);  // from here on its changes are counted from there
}

const Gerechnet& Fallrechner::rechne(std::span<const std::string> mehr) {
    // Done before anything can throw, so a case that failed halfway leaves nothing behind for the
    // next one.
    g_.fenster->zuruecksetzen(ausgang_);
    const Protokoll& a = ausgangsprotokoll_;
    Protokoll& p = g_.protokoll;
    // Comparing lengths is enough for the two lists, since they only grow during a case; the copy
    // is skipped when nothing was added.
    if (p.meldungen.size() != a.meldungen.size() || p.fokusse.size() != a.fokusse.size() ||
        p.entladen_ != a.entladen_ || p.verborgen != a.verborgen || p.neuGeladen != a.neuGeladen ||
        p.gedruckt != a.gedruckt)
        p = a;  // a case only adds to what the window showed
    if (fehler_) throw Fehleingabe(*fehler_);
    for (const std::string& e : mehr) wende(*g_.fenster, e);
    g_.fenster->klick(g_.fenster->berechnenKnopf());
    return g_;
}

namespace {

// A list's pick; a text typed into its text part that is no entry is typed again.
void liste(const Felder& f, std::string_view name, std::vector<std::string>& aus) {
    // A pick comes out as "NAME:II" and free text as "NAME=abc", so wende replays a click or
    // typing accordingly. An empty text gives no input unless the list has an empty entry.
    const std::string& text = f.text(name);
    for (const std::string& e : f.zustand(name).eintraege)
        if (e == text) {
            aus.push_back(std::string(name) + ":" + text);
            return;
        }
    if (!text.empty()) aus.push_back(std::string(name) + "=" + text);
}

}  // namespace

std::vector<std::string> eingabenVon(const Fenster& fenster) {
    const Felder& f = fenster.felder();
    std::vector<std::string> aus;
    if (const auto* l = dynamic_cast<const Lohnsteuerfenster*>(&fenster)) {
        const Lohnsteuerentwurf& e = l->lohnentwurf();
        for (const Auswahlliste& a : e.listen) liste(f, a.liste, aus);
        for (const Optionspaar& p : e.paare) {
            if (f.option(p.ja)) aus.emplace_back(p.ja);
            if (f.option(p.nein)) aus.emplace_back(p.nein);
        }
        // Empty texts are written too, as "NAME=", because a box may open with a text that has to
        // be cleared.
        for (const Eingabezeile& z : e.eingaben) aus.push_back(std::string(z.feld) + "=" + f.text(z.feld));
        return aus;
    }
    // Every other window: each list and each text box that shows no result, then the options.
    auto ergebnis = [&](std::string_view name) {
        for (const Fenster::Ergebniszeile& z : fenster.ergebnisse())
            if (z.feld == name) return true;
        return false;
    };
    for (const Steuerelement& s : fenster.beschreibung().elemente) {
        if (s.art == Art::ComboBox) liste(f, s.name, aus);
        if (s.art == Art::TextBox && s.sichtbar && !ergebnis(s.name))
            aus.push_back(std::string(s.name) + "=" + f.text(s.name));
    }
    // A second pass, so that options follow every list and text. Only selected ones are given, as
    // an input can select an option but not clear it.
    for (const Steuerelement& s : fenster.beschreibung().elemente)
        if (s.art == Art::Option && f.option(s.name)) aus.emplace_back(s.name);
    return aus;
}

}  // namespace quorvel
