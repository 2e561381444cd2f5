#pragma once
// Toolkit-free model of one calculator window: its controls as data in a field store,
// its event handlers, and the ports through which it reaches the screen and the shell.

#include <memory>
#include <string>
#include <string_view>

#include "felder/felder.h"
#include "felder/rechenweg.h"
#include "numfmt/zahlen.h"
#include "ui/steuerelemente.h"

namespace quorvel {

// What a window needs from the toolkit and the main window. The Qt layer implements it with
// QMessageBox, QWidget::setFocus and the MDI area; tests and quorvel-rechner record.
class Oberflaeche : public Meldungsport {
public:
    virtual void fokus(std::string_view feld) = 0;
    virtual void entladen() = 0;   // unload the window: everything in it is gone
    virtual void verbergen() = 0;  // hide it, contents kept
    virtual void neuLaden() = 0;   // unload, then show again with fresh defaults
    // "drucken": the owner of the window runs the window's printout over its fields.
    virtual void drucken() {}
};

class Fenster {
public:
    Fenster(const Fensterbeschreibung& beschreibung, Oberflaeche& oberflaeche);
    virtual ~Fenster() = default;
    Fenster(const Fenster&) = delete;
    Fenster& operator=(const Fenster&) = delete;

    const Fensterbeschreibung& beschreibung() const { return beschreibung_; }
    Felder& felder() { return felder_; }
    const Felder& felder() const { return felder_; }
    const Steuerelement& element(std::string_view name) const;

    // User events. The Qt view and quorvel-rechner call these.
    void tippe(std::string_view name, std::string text);                  // text box or a list's text part
    void waehleEintrag(std::string_view name, std::string_view eintrag);  // pick in a list, then its Click
    void waehleOption(std::string_view name);
    virtual void klick(std::string_view name) { (void)name; }  // button or list Click
    virtual void fokusVerloren(std::string_view name) { (void)name; }
    // Resize of the window's client area, in layout units.
    virtual void groesse(int innenBreite, int innenHoehe, bool minimiert) {
        (void)innenBreite, (void)innenHoehe, (void)minimiert;
    }
    virtual void rollen(std::string_view leiste, int wert) { (void)leiste, (void)wert; }

    // Puts the window back in the state it opens in, as if it were opened anew: every control
    // at its start value and nothing kept from before. Cheaper than opening it, since only the
    // controls that changed are copied back; drivers that compute many cases use it.
    void zuruecksetzen() { zuruecksetzen(start_ ? *start_ : *eigenerStart_); }
    // The same with the controls as in `stand`, a copy of this window's store taken since it
    // opened while nothing but its controls had changed (after inputs, before any computation),
    // so that many cases can start from there.
    virtual void zuruecksetzen(const Felder& stand) { felder_.zuruecksetzen(stand); }

    // The button that computes ("berechnen"), for drivers that press it.
    virtual std::string_view berechnenKnopf() const = 0;
    // Result rows shown by quorvel-rechner without --json: (caption control, field).
    struct Ergebniszeile {
        std::string_view beschriftung;
        std::string_view feld;
    };
    virtual std::span<const Ergebniszeile> ergebnisse() const = 0;

    // The computation trail, off until asked for: from then on every computation of the window
    // leaves the steps of the figures that stand in it, or, where none stand, why.
    void rechenwegAn();
    const Rechenweg* rechenweg() const { return weg_.get(); }

protected:
    // The trail the computations report to; null while it is off.
    Rechenweg* weg() { return weg_.get(); }
    // Hands the trail to the engines of the window.
    virtual void schliesseAn(Rechenweg* weg) { (void)weg; }
    // The texts of the steps that stand in a result field, as the field shows them in the end.
    void rechenwegTexte();

    // A window that copies the start state of its kind, made once from the table (with what
    // the kind adds, such as list entries): cheaper than making each control again.
    Fenster(const Fensterbeschreibung& beschreibung, const Felder& start, Oberflaeche& oberflaeche);
    // The field store of a freshly made window of this table.
    static Felder startfelder(const Fensterbeschreibung& beschreibung);

    Oberflaeche& oberflaeche() { return oberflaeche_; }
    // Runs one computation of the window. An amount beyond the range of numbers that it was to
    // show stops it there: every result field is emptied, so that no figure of this or an
    // earlier computation stands beside the inputs, and the user is told once.
    template <class Rechnung>
    void rechne(Rechnung&& rechnung) {
        if (weg_) weg_->beginne();
        try {
            rechnung();
        } catch (const ZuGross&) {
            if (weg_)
                weg_->verwirf("Kein Rechenweg: ein Betrag war zu groß, die Berechnung hat abgebrochen.");
            zuGross();
        }
        if (weg_) rechenwegTexte();
    }
    // Message box over this window.
    void meldung(std::string_view text, int symbol, std::optional<std::string_view> titel = std::nullopt) {
        quorvel::meldung(oberflaeche_, text, symbol, titel);
    }

    // Empties every result field: no figure may stand beside inputs it was not computed from.
    void leereErgebnisse();

private:
    void zuGross();

    const Fensterbeschreibung& beschreibung_;
    Oberflaeche& oberflaeche_;
    // The start state the store was copied from: the kind's, or the window's own.
    const Felder* start_ = nullptr;
    std::unique_ptr<const Felder> eigenerStart_;
    Felder felder_;
    std::unique_ptr<Rechenweg> weg_;
};

}  // namespace quorvel
