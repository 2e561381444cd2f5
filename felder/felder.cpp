#include "felder/felder.h"

#include <stdexcept>
#include <utility>

#include "numfmt/zahlen.h"

namespace quorvel {

void Felder::anlegen(const std::string& name, Steuerzustand zustand) {
    auto [it, neu] = zustaende_.emplace(name, std::move(zustand));
    if (!neu) throw std::logic_error("Steuerelement doppelt angelegt: " + name);
    reihenfolge_.push_back(name);
}

bool Felder::hat(std::string_view name) const { return zustaende_.find(name) != zustaende_.end(); }

const Steuerzustand& Felder::zustand(std::string_view name) const {
    auto it = zustaende_.find(name);
    if (it == zustaende_.end()) throw std::out_of_range("unbekanntes Steuerelement: " + std::string(name));
    return it->second;
}

Steuerzustand& Felder::eintrag(std::string_view name) {
    return const_cast<Steuerzustand&>(std::as_const(*this).zustand(name));
}

void Felder::melde(const std::string& name, Aspekt aspekt) const {
    if (beobachter_) beobachter_(name, aspekt);
}

const std::string& Felder::text(std::string_view name) const { return zustand(name).text; }

void Felder::setze(std::string_view name, std::string text) {
    auto& z = eintrag(name);
    if (z.text == text) return;
    z.text = std::move(text);
    melde(std::string(name), Aspekt::Text);
}

double Felder::zahl(std::string_view name) const {
    const std::string& t = text(name);
    try {
        return zahlAusText(t);
    } catch (const KeineZahl&) {
        throw KeineZahl(t, std::string(name));
    }
}

bool Felder::option(std::string_view name) const { return zustand(name).an; }

void Felder::waehle(std::string_view name) {
    auto& gewaehlt = eintrag(name);
    for (auto& [anderer, z] : zustaende_) {
        if (&z == &gewaehlt || z.gruppe.empty() || z.gruppe != gewaehlt.gruppe || !z.an) continue;
        z.an = false;
        melde(anderer, Aspekt::Option);
    }
    if (!gewaehlt.an) {
        gewaehlt.an = true;
        melde(std::string(name), Aspekt::Option);
    }
}

void Felder::setzeEintraege(std::string_view name, std::vector<std::string> eintraege) {
    eintrag(name).eintraege = std::move(eintraege);
    melde(std::string(name), Aspekt::Eintraege);
}

void Felder::fuegeEintragHinzu(std::string_view name, std::string neu) {
    eintrag(name).eintraege.push_back(std::move(neu));
    melde(std::string(name), Aspekt::Eintraege);
}

void Felder::setzeLage(std::string_view name, Lage lage) {
    auto& z = eintrag(name);
    if (z.lage.links == lage.links && z.lage.oben == lage.oben && z.lage.breite == lage.breite &&
        z.lage.hoehe == lage.hoehe)
        return;
    z.lage = lage;
    melde(std::string(name), Aspekt::Lage);
}

void Felder::setzeSichtbar(std::string_view name, bool sichtbar) {
    auto& z = eintrag(name);
    if (z.sichtbar == sichtbar) return;
    z.sichtbar = sichtbar;
    melde(std::string(name), Aspekt::Sichtbar);
}

void Felder::setzeLeiste(std::string_view name, int wert, int max) {
    auto& z = eintrag(name);
    if (z.wert == wert && z.max == max) return;
    z.wert = wert;
    z.max = max;
    melde(std::string(name), Aspekt::Leiste);
}

}  // namespace quorvel
