#include "fuzz/fensterlauf.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "print/aufzeichnung.h"
#include "print/ausdruck.h"
#include "print/druckflaeche.h"

namespace quorvel {

namespace {

// Widest client area the toolkit can give a window: 16777215 pixels of 15 layout units.
constexpr long long groessteLage = 16777215LL * 15;

std::uint32_t streuwert(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

template <class T>
const T& waehle(const std::vector<T>& auswahl, std::string_view text) {
    return auswahl[streuwert(text) % auswahl.size()];
}

long long ganzeZahl(std::string_view s, long long sonst) {
    long long wert = 0;
    const auto [p, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    return fehler == std::errc{} && p != s.data() ? wert : sonst;
}

int begrenzt(long long wert, long long unten, long long oben) {
    return static_cast<int>(wert < unten ? unten : wert > oben ? oben : wert);
}

// What a result field holds before each press of the compute button.
constexpr std::string_view unberechnet = "unberechnet";

// "<n>,<text>": the text with its last character repeated n more times (at most 1000), so that
// short lines reach long digit strings, many zeros and exponents far beyond the number range.
std::string gedehnt(std::string_view wert) {
    const auto komma = wert.find(',');
    const long long n = ganzeZahl(wert.substr(0, komma), 0);
    std::string text(komma == std::string_view::npos ? std::string_view{} : wert.substr(komma + 1));
    if (!text.empty()) text.append(static_cast<std::size_t>(begrenzt(n, 0, 1000)), text.back());
    return text;
}

struct Fehlschlag {
    std::string text;
};

// Characters, not bytes: "ä" is one.
int zeichen(std::string_view text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The surface a printout of the run draws on: it answers as the recording surface does (its
// metric, its page, its failure at operation `scheitertBei`), but only counts what it is asked,
// since writing every operation out as a line cost the run a tenth of its time. Every text
// drawn or measured is still read to its end, so the sanitizers see it.
class Zaehlflaeche : public Druckflaeche {
public:
    int scheitertBei = -1;  // this operation throws Druckfehler instead of running (-1: none)
    int dokumente = 0;      // ended
    int vorgaenge = 0;

    void hochformat() override { vorgang(), quer_ = false; }
    void querformat() override { vorgang(), quer_ = true; }
    void zentimeter() override { vorgang(); }
    void schrift(const Druckschrift& schrift) override {
        vorgang();
        (void)zeichen(schrift.name);
        punkt_ = schrift.punkt;
        fett_ = schrift.fett;
    }
    void position(double, double) override { vorgang(); }
    void schreibe(std::string_view text) override { vorgang(), (void)zeichen(text); }
    double textBreite(std::string_view text) override {
        vorgang();
        return zeichen(text) * punkt_ * 0.02 * (fett_ ? 1.1 : 1.0);
    }
    void linie(double, double, double, double) override { vorgang(); }
    double breite() override { return vorgang(), quer_ ? muster().flaechenHoehe : muster().flaechenBreite; }
    double hoehe() override { return vorgang(), quer_ ? muster().flaechenBreite : muster().flaechenHoehe; }
    void neueSeite() override { vorgang(); }
    void beenden() override { vorgang(), ++dokumente; }

private:
    void vorgang() {
        if (vorgaenge++ == scheitertBei)
            throw Druckfehler("Druckfehler bei Vorgang " + std::to_string(scheitertBei));
    }

    // Its printable area is the recording surface's.
    static const Aufzeichnung& muster() {
        static const Aufzeichnung a;
        return a;
    }
    double punkt_ = 0;
    bool fett_ = false;
    bool quer_ = false;
};

class Lauf : public Oberflaeche {
public:
    Laufbericht bericht;

    void start(std::string_view art, std::span<const Fensterart> arten) {
        if (arten.empty()) throw Fehlschlag{"keine Fensterart"};
        art_ = &arten[streuwert(art) % arten.size()];
        for (const Fensterart& a : arten)
            if (a.kennung == art) art_ = &a;
        oeffne();
    }

    void aktion(std::string_view zeile) {
        if (zeile.empty()) return;
        const char art = zeile.front();
        const std::string_view rest = zeile.substr(1);
        const auto gleich = rest.find('=');
        const std::string_view name = rest.substr(0, gleich);
        const std::string_view wert =
            gleich == std::string_view::npos ? std::string_view{} : rest.substr(gleich + 1);
        // The control a line names, among the kinds its action applies to.
        const auto ziel = [&](std::initializer_list<Art> arten) { return steuerelement(name, arten); };
        switch (art) {
            case 'T': {
                const auto n = ziel({Art::TextBox, Art::ComboBox});
                if (!n) return;
                fenster_->tippe(*n, std::string(wert));
                break;
            }
            case 'M': {
                const auto n = ziel({Art::TextBox, Art::ComboBox});
                if (!n) return;
                fenster_->tippe(*n, gedehnt(wert));
                break;
            }
            case 'E': {
                const auto n = ziel({Art::ComboBox});
                if (!n) return;
                const auto& eintraege = fenster_->felder().zustand(*n).eintraege;
                if (eintraege.empty()) return;
                std::string eintrag = waehle(eintraege, wert);
                for (const std::string& e : eintraege)
                    if (e == wert) eintrag = e;
                fenster_->waehleEintrag(*n, eintrag);
                break;
            }
            case 'O': {
                const auto n = ziel({Art::Option});
                if (!n) return;
                fenster_->waehleOption(*n);
                break;
            }
            case 'K': {
                const auto n = ziel({Art::Button, Art::ComboBox});
                if (!n) return;
                if (*n == fenster_->berechnenKnopf()) {
                    berechne();
                } else {
                    fenster_->klick(*n);
                }
                break;
            }
            case 'L': {
                const auto n = ziel({Art::TextBox, Art::ComboBox});
                if (!n) return;
                fenster_->fokusVerloren(*n);
                break;
            }
            case 'B':
                berechne();
                break;
            case 'G': {
                const auto komma = rest.find(',');
                const std::string_view hinten = komma == std::string_view::npos ? "" : rest.substr(komma + 1);
                const auto komma2 = hinten.find(',');
                fenster_->groesse(
                    begrenzt(ganzeZahl(rest, 0), 0, groessteLage),
                    begrenzt(ganzeZahl(hinten, 0), 0, groessteLage),
                    komma2 != std::string_view::npos && hinten.substr(komma2 + 1).starts_with('m'));
                break;
            }
            case 'R': {
                const auto n = ziel({Art::HLeiste, Art::VLeiste});
                if (!n) return;
                fenster_->rollen(*n, begrenzt(ganzeZahl(wert, 0), INT32_MIN, INT32_MAX));
                break;
            }
            case 'D': {
                antwort_ = rest.starts_with('a')   ? Dialogattrappe::Antwort::Abbrechen
                           : rest.starts_with('s') ? Dialogattrappe::Antwort::Scheitern
                                                   : Dialogattrappe::Antwort::Bestaetigen;
                std::string_view stelle = rest;
                if (stelle.starts_with('a') || stelle.starts_with('s') || stelle.starts_with('j'))
                    stelle.remove_prefix(1);
                scheitertBei_ = begrenzt(ganzeZahl(stelle, -1), -1, INT32_MAX);
                drucken();
                break;
            }
            default:
                return;
        }
        ++bericht.aktionen;
    }

    // A fresh window replaces the one whose "neue Berechnung" has returned.
    void nachDerAktion() {
        if (!neuLadenAngefordert_) return;
        neuLadenAngefordert_ = false;
        oeffne();
    }

    void zeige(const Meldung& m) override {
        ++bericht.meldungen;
        if (m.text.empty()) throw Fehlschlag{"Meldung ohne Text"};
    }
    void fokus(std::string_view feld) override {
        if (!fenster_->felder().hat(feld))
            throw Fehlschlag{"Fokus auf " + std::string(feld) + ", das es nicht gibt"};
    }
    void entladen() override { ++bericht.entladen; }
    void verbergen() override { ++bericht.verborgen; }
    void neuLaden() override {
        neuLadenAngefordert_ = true;
        ++bericht.neuGeladen;
    }
    void drucken() override {
        const Ausdruck ausdruck = findeAusdruck(art_->klasse);
        if (!ausdruck) return;
        ++bericht.drucke;
        Dialogattrappe dialog(antwort_);
        Zaehlflaeche flaeche;
        flaeche.scheitertBei = scheitertBei_;
        const int meldungenVorher = bericht.meldungen;
        const bool beendet = ausdruck(fenster_->felder(), dialog, flaeche);
        if (bericht.meldungen != meldungenVorher) throw Fehlschlag{"Ausdruck zeigt eine Meldung"};
        if (beendet != (flaeche.dokumente == 1) || flaeche.dokumente > 1)
            throw Fehlschlag{"Ausdruck meldet " + std::string(beendet ? "beendet" : "nicht beendet") +
                             " bei " + std::to_string(flaeche.dokumente) + " Dokumenten"};
        if (antwort_ != Dialogattrappe::Antwort::Bestaetigen && flaeche.vorgaenge != 0)
            throw Fehlschlag{"Ausdruck zeichnet ohne bestätigten Dialog"};
        if (antwort_ == Dialogattrappe::Antwort::Bestaetigen && scheitertBei_ < 0 && !beendet)
            throw Fehlschlag{"Ausdruck ohne Fehler endet nicht"};
    }

private:
    void oeffne() {
        fenster_.reset();
        fenster_ = art_->oeffnen(*this);
    }

    // The control the line names, if it is of one of these kinds; else one of them by the name's bytes.
    std::optional<std::string_view> steuerelement(std::string_view name, std::initializer_list<Art> arten) {
        const auto elemente = fenster_->beschreibung().elemente;
        unsigned maske = 0;
        for (Art a : arten) maske |= 1u << static_cast<unsigned>(a);
        const auto passt = [&](const Steuerelement& e) {
            return (maske >> static_cast<unsigned>(e.art) & 1u) != 0;
        };
        // The window's controls are its field store's, in table order.
        const Griff g = fenster_->felder().finde(name);
        if (g.gueltig() && g.index() < elemente.size() && elemente[g.index()].name == name &&
            passt(elemente[g.index()]))
            return elemente[g.index()].name;
        // Every window of the run is of one kind, so the controls of these kinds are listed once.
        auto liste = passend_.begin();
        while (liste != passend_.end() && liste->first != maske) ++liste;
        if (liste == passend_.end()) {
            liste = passend_.emplace(passend_.end(), maske, std::vector<std::string_view>{});
            for (const Steuerelement& e : elemente)
                if (passt(e)) liste->second.push_back(e.name);
        }
        const std::vector<std::string_view>& passend = liste->second;
        if (passend.empty()) return std::nullopt;
        return waehle(passend, name);
    }

    // Presses the compute button. Every result field first holds a text no computation writes,
    // so that afterwards a field still holding it is one the computation left alone: either the
    // computation wrote every result, or it emptied them all and told the user why.
    void berechne() {
        const auto ergebnisse = fenster_->ergebnisse();
        Felder& f = fenster_->felder();
        // Every window of the run is of one kind: its result rows are looked up once (a caption
        // control that does not exist throws here).
        if (ergebnisfelder_.empty()) {
            ergebnisfelder_.reserve(ergebnisse.size());
            beschriftungen_.reserve(ergebnisse.size());
            for (const Fenster::Ergebniszeile& z : ergebnisse) {
                ergebnisfelder_.push_back(f.griff(z.feld));
                beschriftungen_.push_back(f.griff(z.beschriftung));
            }
        }
        for (Griff g : ergebnisfelder_) f.setze(g, unberechnet);
        const int meldungenVorher = bericht.meldungen;
        fenster_->klick(fenster_->berechnenKnopf());
        if (neuLadenAngefordert_) return;
        ++bericht.berechnungen;
        // Assigned in place: a run of many presses copies into the same strings.
        bericht.ergebnisse.resize(ergebnisse.size());
        bool alleLeer = true;
        for (std::size_t i = 0; i < ergebnisse.size(); ++i) {
            const Fenster::Ergebniszeile& z = ergebnisse[i];
            (void)f.text(beschriftungen_[i]);
            const std::string& t = f.text(ergebnisfelder_[i]);
            bericht.ergebnisse[i] = t;
            alleLeer = alleLeer && t.empty();
            if (t == unberechnet)
                throw Fehlschlag{"Ergebnisfeld " + std::string(z.feld) + " nicht geschrieben"};
            if (!t.empty() && !istZahl(t))
                throw Fehlschlag{"Ergebnisfeld " + std::string(z.feld) + " zeigt \"" + t + "\""};
        }
        if (alleLeer && !ergebnisse.empty() && bericht.meldungen == meldungenVorher)
            throw Fehlschlag{"alle Ergebnisfelder leer ohne Meldung"};
    }

    const Fensterart* art_ = nullptr;
    std::unique_ptr<Fenster> fenster_;
    bool neuLadenAngefordert_ = false;
    Dialogattrappe::Antwort antwort_ = Dialogattrappe::Antwort::Bestaetigen;
    int scheitertBei_ = -1;
    // By the kinds as a bit mask; a run asks for a few sets only.
    std::vector<std::pair<unsigned, std::vector<std::string_view>>> passend_;
    std::vector<Griff> ergebnisfelder_, beschriftungen_;
};

}  // namespace

Laufbericht fensterlauf(std::string_view eingabe, std::span<const Fensterart> arten) {
    Lauf lauf;
    std::size_t zeilennummer = 1;
    std::string_view zeile;
    const auto naechsteZeile = [&] {
        const auto ende = eingabe.find('\n');
        zeile = eingabe.substr(0, ende);
        eingabe = ende == std::string_view::npos ? std::string_view{} : eingabe.substr(ende + 1);
    };
    naechsteZeile();
    try {
        lauf.start(zeile, arten);
        while (!eingabe.empty()) {
            naechsteZeile();
            ++zeilennummer;
            lauf.aktion(zeile);
            lauf.nachDerAktion();
        }
    } catch (const Fehlschlag& f) {
        lauf.bericht.fehler =
            "Zeile " + std::to_string(zeilennummer) + " \"" + std::string(zeile) + "\": " + f.text;
    } catch (const std::exception& e) {
        lauf.bericht.fehler = "Zeile " + std::to_string(zeilennummer) + " \"" + std::string(zeile) +
                              "\": Ausnahme aus dem Ereignis: " + e.what();
    } catch (...) {
        lauf.bericht.fehler = "Zeile " + std::to_string(zeilennummer) + " \"" + std::string(zeile) +
                              "\": unbekannte Ausnahme aus dem Ereignis";
    }
    return lauf.bericht;
}

}  // namespace quorvel
