/*
 * Holds the shared behaviour of the calculator windows: it builds the field store from a control
 * table, applies user input to it, and clears results when a computation fails. Input methods
 * check the control's kind first and throw std::invalid_argument on a mismatch, leaving the store
 * unchanged.
 */
#include "ui/fenster.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel {

// eigenerStart_ is declared before felder_, so it exists when felder_ copies it. start_ stays
// null, which makes zuruecksetzen use the window's own start state.
Fenster::Fenster(const Fensterbeschreibung& beschreibung, Oberflaeche& oberflaeche)
    : beschreibung_(beschreibung),
      oberflaeche_(oberflaeche),
      eigenerStart_(std::make_unique<const Felder>(startfelder(beschreibung))),
      felder_(*eigenerStart_) {}

// Only the address of start is kept for later resets, so it must outlive the window.
Fenster::Fenster(const Fensterbeschreibung& beschreibung, const Felder& start, Oberflaeche& oberflaeche)
    : beschreibung_(beschreibung), oberflaeche_(oberflaeche), start_(&start), felder_(start) {}

// Made in table order, so a control's handle is its row.
Felder Fenster::startfelder(const Fensterbeschreibung& beschreibung) {
    Felder f;
    f.reserviere(beschreibung.elemente.size());
    for (const Steuerelement& e : beschreibung.elemente) {
        Steuerzustand z;
        z.text = std::string(e.text);
        z.an = e.an;
        z.gruppe = std::string(e.gruppe);
        z.lage = Lage{e.links, e.oben, e.breite, e.hoehe};
        z.sichtbar = e.sichtbar;
        f.anlegen(std::string(e.name), std::move(z));
    }
    return f;
}

const Steuerelement& Fenster::element(std::string_view name) const {
    const Griff g = felder_.finde(name);
    // The bound check also turns away a handle that lies beyond the table.
    if (g.gueltig() && g.index() < beschreibung_.elemente.size()) return beschreibung_.elemente[g.index()];
    throw std::invalid_argument(std::string(beschreibung_.name) + " hat kein Steuerelement " +
                                std::string(name));
}

void Fenster::tippe(std::string_view name, std::string text) {
    const Steuerelement& e = element(name);
    if (e.art != Art::TextBox && e.art != Art::ComboBox)
        throw std::invalid_argument(std::string(name) + " ist kein Textfeld");
    // The row is the distance from the start of the table, which works only because element
    // returns a reference into it, not a copy.
    felder_.setze(Griff(static_cast<std::uint32_t>(&e - beschreibung_.elemente.data())), text);
}

void Fenster::waehleEintrag(std::string_view name, std::string_view eintrag) {
    const Steuerelement& e = element(name);
    if (e.art != Art::ComboBox) throw std::invalid_argument(std::string(name) + " ist keine Auswahlliste");
    const Griff g(static_cast<std::uint32_t>(&e - beschreibung_.elemente.data()));
    const auto& liste = felder_.zustand(g).eintraege;
    if (std::find(liste.begin(), liste.end(), eintrag) == liste.end())
        throw std::invalid_argument(std::string(name) + " hat keinen Eintrag \"" + std::string(eintrag) +
                                    "\"");
    // Stored before klick runs, so the handler already sees the new entry.
    felder_.setze(g, eintrag);
    klick(name);
}

void Fenster::leereErgebnisse() {
    for (const Ergebniszeile& z : ergebnisse()) felder_.setze(z.feld, "");
    if (weg_ && weg_->vorhanden())
        weg_->verwirf(
            "Kein Rechenweg: die Eingaben ließen sich nicht berechnen (siehe die Meldung des Fensters).");
}

void Fenster::rechenwegAn() {
    // A repeated call keeps the existing trail, whose raw pointer schliesseAn has already handed
    // on.
    if (weg_) return;
    weg_ = std::make_unique<Rechenweg>();
    schliesseAn(weg_.get());
}

// Needs a trail. rechne calls it last because a field may be reformatted after its step was
// recorded.
void Fenster::rechenwegTexte() {
    for (Rechenschritt& s : weg_->schritte())
        if (!s.feld.empty()) s.text = felder_.text(s.feld);
}

void Fenster::zuGross() {
    // Results are emptied before the message, so no stale figure shows behind it.
    leereErgebnisse();
    meldung("Die Eingaben ergeben Beträge, die zu groß zum Rechnen sind.", symbolFehler,
            "Fehler bei der Eingabe");
}

void Fenster::waehleOption(std::string_view name) {
    if (element(name).art != Art::Option)
        throw std::invalid_argument(std::string(name) + " ist kein Optionsfeld");
    felder_.waehle(name);
}

}  // namespace quorvel
