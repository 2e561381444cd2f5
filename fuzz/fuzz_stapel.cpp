// Any byte string, read as a batch file, is computed without ending the program. The first
// byte picks the output (odd: JSON lines). Checked: a text that is no CSV, or has no single
// `fenster` column, is refused as a whole; otherwise there is one output row per case, in
// order, each either computed or with its reason, the CSV output reads back with as many cells
// in every row as in its header, every JSON line is one object, and the failed rows counted
// are those that carry an error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "auswertung/csv.h"
#include "auswertung/fall.h"
#include "auswertung/stapel.h"

using namespace quorvel;

namespace {

[[noreturn]] void verletzt(const char* was) {
    std::fprintf(stderr, "verletzt: %s\n", was);
    std::abort();
}

void pruefe(bool gilt, const char* was) {
    if (!gilt) verletzt(was);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) return 0;
    const bool json = daten[0] & 1;
    const std::string_view text(reinterpret_cast<const char*>(daten) + 1, groesse - 1);
    // One thread: a finding then repeats the same way.
    Laufart lauf;
    lauf.faeden = 1;
    std::optional<Stapelergebnis> r;
    try {
        r = rechneStapel(text, json ? Stapelformat::Json : Stapelformat::Csv, lauf);
    } catch (const Stapelfehler&) {
        return 0;
    }
    pruefe(r.has_value(), "ein Stapel ohne Abbruch lieferte nichts");
    pruefe(r->fehlerhaft <= r->faelle, "mehr fehlerhafte Zeilen als Fälle");
    std::size_t fehler = 0, zeilen = 0;
    if (json) {
        std::size_t anfang = 0;
        while (anfang < r->ausgabe.size()) {
            const std::size_t ende = r->ausgabe.find('\n', anfang);
            pruefe(ende != std::string::npos, "JSON-Zeile ohne Zeilenende");
            const auto j = nlohmann::json::parse(r->ausgabe.substr(anfang, ende - anfang), nullptr, false);
            pruefe(j.is_object() && j.contains("zeile"), "JSON-Zeile ist kein Objekt mit \"zeile\"");
            fehler += j.contains("fehler");
            ++zeilen;
            anfang = ende + 1;
        }
    } else {
        std::vector<std::vector<std::string>> csv;
        try {
            csv = leseCsv(r->ausgabe);
        } catch (const Fehleingabe&) {
            verletzt("die CSV-Ausgabe lässt sich nicht lesen");
        }
        pruefe(!csv.empty() && csv[0].size() >= 4, "CSV-Ausgabe ohne Kopfzeile");
        pruefe(csv[0][0] == "zeile" && csv[0][1] == "fenster" && csv[0].back() == "fehler",
               "Kopfzeile der CSV-Ausgabe");
        for (std::size_t i = 1; i < csv.size(); ++i) {
            pruefe(csv[i].size() == csv[0].size(), "eine Zeile der Ausgabe hat nicht die Zellen des Kopfs");
            fehler += !csv[i].back().empty();
            ++zeilen;
        }
    }
    pruefe(zeilen == r->faelle, "nicht eine Ausgabezeile je Fall");
    pruefe(fehler == r->fehlerhaft, "die fehlerhaften Zeilen stimmen nicht mit den Fehlern überein");
    return 0;
}
