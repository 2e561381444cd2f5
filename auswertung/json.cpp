/*
 * Collects a window's controls, messages and named results into one JSON object and writes it on a
 * single line. fensterJson reads the window without changing it, and schreibeJson then spaces out
 * the compact text.
 */
#include "auswertung/json.h"

#include "auswertung/namen.h"
#include "felder/felder.h"
#include "ui/namen.h"

namespace quorvel {

Json fensterJson(std::string_view kennung, const Fenster& fenster, const std::vector<Meldung>& meldungen) {
    const Felder& f = fenster.felder();
    Json felder = Json::object(), optionen = Json::object(), liste = Json::array();
    // Visible labels are left out; hidden ones are kept beside the boxes and lists.
    for (const Steuerelement& e : fenster.beschreibung().elemente) {
        if (e.art == Art::TextBox || e.art == Art::ComboBox || (e.art == Art::Label && !e.sichtbar))
            felder[std::string(e.name)] = f.text(e.name);
        if (e.art == Art::Option) optionen[std::string(e.name)] = f.option(e.name);
    }
    for (const Meldung& m : meldungen)
        liste.push_back(Json{{"titel", m.titel}, {"text", m.text}, {"symbol", m.symbol}});
    Json werte = Json::object();
    for (const Ergebnisname& e : namenVon(fenster).ergebnisse) werte[std::string(e.name)] = f.text(e.feld);
    return Json{{"fenster", kennung},
                {"felder", felder},
                {"optionen", optionen},
                {"meldungen", liste},
                {"werte", werte}};
}

void schreibeJson(std::ostream& aus, const Json& j) {
    // nlohmann's compact form, with a blank put after every ':' and ',' between the values: one
    // dump for the whole document instead of one for every key and value.
    const std::string dicht = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::string zeile;
    zeile.reserve(dicht.size() + dicht.size() / 8);
    // Tracks whether the position is inside a string, where ':' and ',' stay as they are:
    // {"a":1,"b":"x:y"} becomes {"a": 1, "b": "x:y"}.
    bool imText = false;
    for (std::size_t i = 0; i < dicht.size(); ++i) {
        const char c = dicht[i];
        zeile += c;
        if (imText) {
            if (c == '\\') {
                // Taking both characters at once keeps \" from ending the string. A backslash is
                // never the last character of a dump, so the index stays in range.
                zeile += dicht[++i];  // the escaped character, a quote included
            } else if (c == '"') {
                imText = false;
            }
        } else if (c == '"') {
            imText = true;
        } else if (c == ':' || c == ',') {
            zeile += ' ';
        }
    }
    aus << zeile;
}

}  // namespace quorvel
