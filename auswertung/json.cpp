#include "auswertung/json.h"

#include "felder/felder.h"

namespace quorvel {

Json fensterJson(std::string_view kennung, const Fenster& fenster, const std::vector<Meldung>& meldungen) {
    const Felder& f = fenster.felder();
    Json felder = Json::object(), optionen = Json::object(), liste = Json::array();
    for (const Steuerelement& e : fenster.beschreibung().elemente) {
        if (e.art == Art::TextBox || e.art == Art::ComboBox || (e.art == Art::Label && !e.sichtbar))
            felder[std::string(e.name)] = f.text(e.name);
        if (e.art == Art::Option) optionen[std::string(e.name)] = f.option(e.name);
    }
    for (const Meldung& m : meldungen)
        liste.push_back(Json{{"titel", m.titel}, {"text", m.text}, {"symbol", m.symbol}});
    return Json{{"fenster", kennung}, {"felder", felder}, {"optionen", optionen}, {"meldungen", liste}};
}

void schreibeJson(std::ostream& aus, const Json& j) {
    if (!j.is_object() && !j.is_array()) {
        aus << j.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    aus << (j.is_object() ? '{' : '[');
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it != j.begin()) aus << ", ";
        if (j.is_object()) aus << Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) << ": ";
        schreibeJson(aus, *it);
    }
    aus << (j.is_object() ? '}' : ']');
}

}  // namespace quorvel
