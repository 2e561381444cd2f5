/*
 * Derives a window's Tab order and spoken names from its control table and the caption texts in
 * its field store. bedienplan enters the results first, gathers the inputs in one of three ways
 * depending on the window, and then appends buttons and results to the Tab order. The helpers fill
 * the same plan, so a later step may replace a name entered earlier. The plan is a snapshot:
 * captions changed afterwards do not reach it.
 */
#include "app/bedienung.h"

#include <QString>
#include <algorithm>
#include <set>
#include <tuple>

#include "ui/lohnsteuer.h"

namespace quorvel {

namespace {

// A caption as it is read out: without the blanks that only push the words into place.
std::string vorlesbar(std::string_view text) {
    // simplified also collapses runs of blanks inside the text, so "  Brutto   Lohn " becomes
    // "Brutto Lohn".
    return QString::fromUtf8(text.data(), qsizetype(text.size())).simplified().toStdString();
}

// The member order is the sort order: the defaulted comparison looks at oben first and at links
// only when oben is equal. {100, 900} therefore comes before {200, 0}, and a difference of one
// unit already makes another row.
struct Platz {
    int oben = 0, links = 0;
    auto operator<=>(const Platz&) const = default;
};

// The place of a control in the window, containers added up.
Platz platz(const Fenster& f, std::string_view name) {
    Platz p;
    // Climbs from the control to its outermost container, adding each offset; a control at oben
    // 300 in a frame at 1000 yields 1300. The loop ends at an empty container name, so containers
    // must not form a cycle.
    for (std::string_view n = name; !n.empty();) {
        const Steuerelement& e = f.element(n);
        p.oben += e.oben;
        p.links += e.links;
        n = e.container;
    }
    return p;
}

std::string text(const Fenster& f, std::string_view name) { return vorlesbar(f.felder().text(name)); }

// Matches by the address of the description, not by its name; nullptr sends bedienplan on to its
// other branches.
const Lohnsteuerentwurf* lohnsteuerentwurf(const Fenster& f) {
    for (const Lohnsteuerentwurf* e :
         {&Lohnsteuer2004::entwurf(), &Lohnsteuer2005::entwurf(), &Lohnsteuer2006::entwurf()})
        if (e->fenster == &f.beschreibung()) return e;
    return nullptr;
}

void nachPlatz(const Fenster& f, std::vector<std::string>& namen) {
    // Stable, so controls at the same place keep the order in which they were collected.
    std::stable_sort(namen.begin(), namen.end(),
                     [&](const std::string& a, const std::string& b) { return platz(f, a) < platz(f, b); });
}

// The label on the same row left of a control, nearest to it.
std::string zeilenBeschriftung(const Fenster& f, std::string_view name) {
    const Platz p = platz(f, name);
    // The control's middle decides the row: at oben 1000 with a height of 300 it is 1150, which a
    // label spanning 960 to 1200 contains. A label reaching past the control's left edge does not
    // count.
    const int mitte = p.oben + f.element(name).hoehe / 2;
    std::string beste;
    int abstand = 0;
    for (const Steuerelement& e : f.beschreibung().elemente) {
        if (e.art != Art::Label || !f.felder().zustand(e.name).sichtbar) continue;
        const Platz l = platz(f, e.name);
        const int rechts = l.links + e.breite;
        if (mitte < l.oben || mitte > l.oben + e.hoehe || rechts > p.links) continue;
        // The empty check admits the first candidate, since abstand holds no distance yet; on a
        // tie the earlier label in the table stays.
        if (beste.empty() || p.links - rechts < abstand) {
            beste = std::string(e.name);
            abstand = p.links - rechts;
        }
    }
    return beste;
}

void lohnsteuerZeilen(const Fenster& f, const Lohnsteuerentwurf& e, Bedienplan& plan,
                      std::vector<std::string>& eingaben) {
    for (const Eingabezeile& z : e.eingaben) {
        eingaben.emplace_back(z.feld);
        plan.namen[std::string(z.feld)] = text(f, z.beschriftung);
        plan.beschriftungen[std::string(z.feld)] = std::string(z.beschriftung);
    }
    for (const Auswahlliste& l : e.listen) {
        eingaben.emplace_back(l.liste);
        plan.namen[std::string(l.liste)] = text(f, l.beschriftung);
        plan.beschriftungen[std::string(l.liste)] = std::string(l.beschriftung);
        // Focus meant for the code field is redirected to the list through this entry.
        plan.deckung[std::string(l.codefeld)] = std::string(l.liste);
    }
    for (const Optionspaar& p : e.paare) {
        // Only the first option becomes a stop, but both get a name made of caption and option
        // text. That is more than the label's text, hence no entry in beschriftungen.
        eingaben.emplace_back(p.ja);
        for (std::string_view o : {p.ja, p.nein})
            plan.namen[std::string(o)] = text(f, p.beschriftung) + " " + text(f, o);
        plan.deckung[std::string(p.codefeld)] = std::string(p.ja);
    }
}

// The pension window: the inputs stand side by side under their captions, the results in a
// table whose rows are the ages and whose columns say what the amount is.
void renteZeilen(const Fenster& f, Bedienplan& plan, std::vector<std::string>& eingaben) {
    // Already in Tab order: bedienplan does not sort this branch by place.
    eingaben = {"Text1", "Text30", "Text3", "Option1"};
    for (auto [feld, label] : {std::pair{"Text1", "Label31"}, {"Text30", "Label18"}, {"Text3", "Label33"}}) {
        plan.namen[feld] = text(f, label);
        plan.beschriftungen[feld] = label;
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> spalten{
        {"Label25", {"Text4", "Text5", "Text6", "Text14"}},
        {"Labe27", {"Text7", "Text8", "Text9", "Text15"}},
        {"Label28", {"Text10", "Text11", "Text12", "Text16"}},
    };
    const std::set<std::string> tabelle{"Label5", "Label6", "Label7", "Label12"};
    for (const Fenster::Ergebniszeile& z : f.ergebnisse()) {
        std::string name = text(f, z.beschriftung);
        // A table cell is named by Label15, its row and its column head: Text8 gets the text of
        // Label15, its row caption, a comma and the text of Labe27. The label entry made by
        // bedienplan is erased because the row caption alone is no longer the name.
        if (tabelle.count(std::string(z.beschriftung))) {
            for (const auto& [kopf, felder] : spalten)
                if (std::count(felder.begin(), felder.end(), z.feld))
                    name = text(f, "Label15") + " " + name + ", " + text(f, kopf);
            plan.beschriftungen.erase(std::string(z.feld));
        }
        plan.namen[std::string(z.feld)] = name;
    }
}

}  // namespace

Bedienplan bedienplan(const Fenster& f) {
    Bedienplan plan;
    std::vector<std::string> eingaben;
    std::set<std::string, std::less<>> ergebnisse;
    // Must run before the branches below: renteZeilen overwrites some of these names, and the
    // general branch uses the set to keep result boxes out of the inputs.
    for (const Fenster::Ergebniszeile& z : f.ergebnisse()) {
        ergebnisse.emplace(z.feld);
        plan.namen[std::string(z.feld)] = text(f, z.beschriftung);
        plan.beschriftungen[std::string(z.feld)] = std::string(z.beschriftung);
    }

    if (const Lohnsteuerentwurf* e = lohnsteuerentwurf(f)) {
        lohnsteuerZeilen(f, *e, plan, eingaben);
        nachPlatz(f, eingaben);
    } else if (f.beschreibung().name == "Rentenschaetzung") {
        renteZeilen(f, plan, eingaben);
    } else {
        // Any other window: its text boxes and lists, and the first option of each group.
        std::set<std::string_view> gruppen;
        for (const Steuerelement& e : f.beschreibung().elemente) {
            const bool feld = (e.art == Art::TextBox || e.art == Art::ComboBox) && !ergebnisse.count(e.name);
            // insert reports true only for a group not seen before, so groups A, A, B give stops
            // for the first and third option. The first in table order counts, wherever it stands
            // in the window.
            const bool option = e.art == Art::Option && gruppen.insert(e.gruppe).second;
            if (!feld && !option) continue;
            eingaben.emplace_back(e.name);
            if (feld) {
                const std::string label = zeilenBeschriftung(f, e.name);
                // A field without a label in its row remains a Tab stop, just without a name.
                if (!label.empty()) {
                    plan.namen[std::string(e.name)] = text(f, label);
                    plan.beschriftungen[std::string(e.name)] = label;
                }
            }
        }
        // A separate pass, because every option in a captioned frame needs the frame's text in its
        // name, not only the one that is a stop.
        for (const Steuerelement& e : f.beschreibung().elemente) {
            if (e.art != Art::Option || e.container.empty()) continue;
            if (f.element(e.container).art == Art::Frame && !f.felder().text(e.container).empty())
                plan.namen[std::string(e.name)] = text(f, e.container) + " " + text(f, e.name);
        }
        nachPlatz(f, eingaben);
    }

    std::vector<std::string> knoepfe;
    for (const Steuerelement& e : f.beschreibung().elemente)
        if (e.art == Art::Button) knoepfe.emplace_back(e.name);
    // Sorted apart from the inputs, so that a button placed higher up still follows them.
    nachPlatz(f, knoepfe);

    plan.tabfolge = eingaben;
    plan.tabfolge.insert(plan.tabfolge.end(), knoepfe.begin(), knoepfe.end());
    for (const Fenster::Ergebniszeile& z : f.ergebnisse()) plan.tabfolge.emplace_back(z.feld);
    return plan;
}

}  // namespace quorvel
