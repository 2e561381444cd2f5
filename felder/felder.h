#pragma once
// The field store: the state of one window's controls by control name. It is the one source
// of truth for a window's texts, option states, list entries, geometry and scroll values;
// the Qt view mirrors it and writes the user's input into it.
//
// Names are the interface of the view, the command line and the tests. Code that reads and
// writes the same controls on every computation looks each name up once, when the window is
// made, and goes on with its handle (`Griff`): the control's place in the store, fixed for the
// store's life.
//
// A store is for one thread at a time, reading included: a text written as a number is formed
// when it is first read.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numfmt/zahlen.h"

namespace quorvel {

// Position and size in layout units (1/1440 inch), relative to the control's container.
struct Lage {
    int links = 0;
    int oben = 0;
    int breite = 0;
    int hoehe = 0;
};

enum class Aspekt { Text, Option, Eintraege, Lage, Sichtbar, Leiste };

struct Steuerzustand {
    std::string text;                    // text of a text box, a list's text part, a caption
    bool an = false;                     // option button selected
    std::string gruppe;                  // exclusive group of an option button
    std::vector<std::string> eintraege;  // entries of a choice list
    Lage lage;
    bool sichtbar = true;
    int wert = 0;  // scroll bar value
    int max = 0;   // scroll bar maximum
};

// A control of one store, by its place in creation order. The default one names no control.
class Griff {
public:
    constexpr Griff() = default;
    constexpr explicit Griff(std::uint32_t index) : index_(index) {}
    constexpr std::uint32_t index() const { return index_; }
    constexpr bool gueltig() const { return index_ != keiner; }
    friend constexpr bool operator==(Griff, Griff) = default;

private:
    static constexpr std::uint32_t keiner = UINT32_MAX;
    std::uint32_t index_ = keiner;
};

class Felder {
public:
    using Beobachter = std::function<void(const std::string& name, Aspekt aspekt)>;

    // Room for this many controls, so that making a window allocates once.
    void reserviere(std::size_t anzahl);
    // A copy shares the names, their lookup table and the option groups with its original
    // until either makes a control: a window copies the start state of its kind.
    Griff anlegen(const std::string& name, Steuerzustand zustand);
    bool hat(std::string_view name) const;
    // The handle of a control; an unknown name is a programming error (std::out_of_range naming it).
    Griff griff(std::string_view name) const;
    // The handle, or the default one when the store has no such control.
    Griff finde(std::string_view name) const;
    const std::string& name(Griff g) const;
    std::size_t anzahl() const { return eintraege_.size(); }

    const Steuerzustand& zustand(std::string_view name) const { return zustand(griff(name)); }
    const Steuerzustand& zustand(Griff g) const { return geformt(g).zustand; }

    // Text of a control; the names are fixed by the window, so an unknown one is a
    // programming error (std::out_of_range naming it).
    const std::string& text(std::string_view name) const { return text(griff(name)); }
    const std::string& text(Griff g) const { return geformt(g).zustand.text; }
    void setze(std::string_view name, std::string text);
    void setze(Griff g, std::string_view text);
    // A text with its reading where its writer knew it: the store keeps that as the number the
    // text reads as, instead of reading the text.
    void setze(Griff g, const Zahltext& text);
    // A number in the form of its text. The store keeps the number and forms the text when it is
    // first asked for it; its reading it knows at once. Where the reading cannot be told without
    // the text, or an observer is to be told whether the text changed, the text is formed now.
    void setze(Griff g, Zahlwert wert);
    // zahlAusText of the control's text; KeineZahl names the control. The value is read once
    // per text: the store keeps it until the text changes.
    double zahl(std::string_view name) const { return zahl(griff(name)); }
    double zahl(Griff g) const {
        const Eintrag& e = eintrag(g);
        if (e.lesung == Lesung::Offen) lies(e);
        if (e.lesung == Lesung::KeineZahl) keineZahl(g);
        return e.zahl;
    }
    // istZahl of the control's text, from the same reading.
    bool istZahl(Griff g) const {
        const Eintrag& e = eintrag(g);
        if (e.lesung == Lesung::Offen) lies(e);
        return e.lesung == Lesung::Zahl;
    }

    bool option(std::string_view name) const { return option(griff(name)); }
    bool option(Griff g) const { return eintrag(g).zustand.an; }
    // Selects an option button and deselects the others of its group.
    void waehle(std::string_view name) { waehle(griff(name)); }
    void waehle(Griff g);

    void setzeEintraege(std::string_view name, std::vector<std::string> eintraege);
    void fuegeEintragHinzu(std::string_view name, std::string eintrag);
    void setzeLage(std::string_view name, Lage lage) { setzeLage(griff(name), lage); }
    void setzeLage(Griff g, Lage lage);
    void setzeSichtbar(std::string_view name, bool sichtbar) { setzeSichtbar(griff(name), sichtbar); }
    void setzeSichtbar(Griff g, bool sichtbar);
    void setzeLeiste(std::string_view name, int wert, int max) { setzeLeiste(griff(name), wert, max); }
    void setzeLeiste(Griff g, int wert, int max);

    // Back to `start`, the store this one was copied from or a copy of this one, either
    // unchanged since: every control as there, each change told to the observer as the setters
    // tell theirs. Only the controls changed since the copy or the last reset are copied back, so
    // a window can compute one case after another from one state without being made anew.
    // std::logic_error when the two stores do not share their controls (one has made a control
    // since the copy, or they are no copies).
    void zuruecksetzen(const Felder& start);

    // Names in the order they were created.
    const std::vector<std::string>& namen() const;

    // Called after every change with the control's name and what changed.
    void beobachte(Beobachter beobachter) { beobachter_ = std::move(beobachter); }

private:
    // How far the text has been read as a number.
    enum class Lesung : std::uint8_t { Offen, Zahl, KeineZahl };

    struct Eintrag {
        // Mutable for the text that is formed when it is first read (`offen`).
        mutable Steuerzustand zustand;
        std::uint32_t gruppe;  // its option group; none without a group
        mutable Lesung lesung = Lesung::Offen;
        std::uint8_t geaendert = 0;  // the aspects changed since the copy or the last reset, one bit each
        mutable bool offen = false;  // the text is still to be formed from `wert`
        bool ausWert = false;        // the text is that of `wert`, formed or still to be formed
        mutable double zahl = 0;
        Zahlwert wert;
    };

    // What does not change once a control is made.
    // On cache lines of its own: every copy of a window changes the shared count beside it,
    // and threads that compute tables read the directory all the time.
    struct alignas(64) Verzeichnis {
        std::vector<std::string> namen;  // index as in eintraege_
        // Open addressing over the names: index + 1, 0 for a free slot; a power of two in size.
        std::vector<std::uint32_t> tafel;
        std::vector<std::vector<std::uint32_t>> gruppen;  // the members of each option group
    };

    const Eintrag& eintrag(Griff g) const {
        if (g.index() >= eintraege_.size()) keinEintrag();
        return eintraege_[g.index()];
    }
    [[noreturn]] static void keinEintrag();
    // The entry with its text formed.
    const Eintrag& geformt(Griff g) const {
        const Eintrag& e = eintrag(g);
        if (e.offen) forme(e);
        return e;
    }
    static void forme(const Eintrag& e);
    // Whether writing `text` leaves the control's text as it is. A text still to be formed counts
    // as another unless an observer is to be told.
    bool gleicherText(const Eintrag& e, std::string_view text) const;
    // Writes a text, noting the change; false when it was the control's text already.
    bool schreibe(Eintrag& e, Griff g, std::string_view text);
    [[noreturn]] void keineZahl(Griff g) const;
    Eintrag& eintrag(Griff g) { return const_cast<Eintrag&>(std::as_const(*this).eintrag(g)); }
    void lies(const Eintrag& e) const;
    void melde(Griff g, Aspekt aspekt) const {
        if (beobachter_) beobachter_(verzeichnis_->namen[g.index()], aspekt);
    }
    // Notes that an aspect of the control is about to change.
    Eintrag& aendere(Griff g, Aspekt aspekt) { return aendere(eintrag(g), g, aspekt); }
    Eintrag& aendere(Eintrag& e, Griff g, Aspekt aspekt) {
        if (e.geaendert == 0) [[unlikely]]
            geaendert_.push_back(g.index());
        e.geaendert |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(aspekt));
        return e;
    }
    Verzeichnis& eigenesVerzeichnis();
    static void ordne(Verzeichnis& v, std::uint32_t index);

    std::vector<Eintrag> eintraege_;
    std::vector<std::uint32_t> geaendert_;      // the controls with a bit in `geaendert`
    std::shared_ptr<Verzeichnis> verzeichnis_;  // none while the store is empty
    Beobachter beobachter_;
};

}  // namespace quorvel
