#pragma once
// The field store: the state of one window's controls by control name. It is the one source
// of truth for a window's texts, option states, list entries, geometry and scroll values;
// the Qt view mirrors it and writes the user's input into it.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
    std::string text;                   // text of a text box, a list's text part, a caption
    bool an = false;                    // option button selected
    std::string gruppe;                 // exclusive group of an option button
    std::vector<std::string> eintraege; // entries of a choice list
    Lage lage;
    bool sichtbar = true;
    int wert = 0;  // scroll bar value
    int max = 0;   // scroll bar maximum
};

class Felder {
public:
    using Beobachter = std::function<void(const std::string& name, Aspekt aspekt)>;

    void anlegen(const std::string& name, Steuerzustand zustand);
    bool hat(std::string_view name) const;
    const Steuerzustand& zustand(std::string_view name) const;

    // Text of a control; the names are fixed by the window, so an unknown one is a
    // programming error (std::out_of_range naming it).
    const std::string& text(std::string_view name) const;
    void setze(std::string_view name, std::string text);
    // zahlAusText of the control's text; KeineZahl names the control.
    double zahl(std::string_view name) const;

    bool option(std::string_view name) const;
    // Selects an option button and deselects the others of its group.
    void waehle(std::string_view name);

    void setzeEintraege(std::string_view name, std::vector<std::string> eintraege);
    void fuegeEintragHinzu(std::string_view name, std::string eintrag);
    void setzeLage(std::string_view name, Lage lage);
    void setzeSichtbar(std::string_view name, bool sichtbar);
    void setzeLeiste(std::string_view name, int wert, int max);

    // Names in the order they were created.
    const std::vector<std::string>& namen() const { return reihenfolge_; }

    // Called after every change with the control's name and what changed.
    void beobachte(Beobachter beobachter) { beobachter_ = std::move(beobachter); }

private:
    Steuerzustand& eintrag(std::string_view name);
    void melde(const std::string& name, Aspekt aspekt) const;

    std::map<std::string, Steuerzustand, std::less<>> zustaende_;
    std::vector<std::string> reihenfolge_;
    Beobachter beobachter_;
};

}  // namespace quorvel
