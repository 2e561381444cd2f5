#include "auswertung/rechenweg.h"

#include "auswertung/fall.h"

namespace quorvel {

std::string_view durchgangsname(int durchgang) {
    if (durchgang == 1) return "Durchgang 1: Jahr ohne sonstige Bezüge";
    if (durchgang == 2) return "Durchgang 2: Jahr mit sonstigen Bezügen";
    return "Zeitraum der Abrechnung";
}

bool mehrereDurchgaenge(const Rechenweg& weg) {
    for (const Rechenschritt& s : weg.schritte())
        if (s.durchgang != 0) return true;
    return false;
}

namespace {

// The steps of a trail, with the heading of each pass before its first step.
template <class Kopf, class Schritt>
void jeSchritt(const Rechenweg& weg, Kopf&& kopf, Schritt&& schritt) {
    const bool mehrere = mehrereDurchgaenge(weg);
    int zuletzt = -1;
    for (const Rechenschritt& s : weg.schritte()) {
        if (mehrere && s.durchgang != zuletzt) kopf(durchgangsname(s.durchgang));
        zuletzt = s.durchgang;
        schritt(s);
    }
}

}  // namespace

std::string rechenwegText(const Fenster& fenster) {
    const Rechenweg* weg = fenster.rechenweg();
    if (!weg || !weg->vorhanden()) return {};
    std::string aus = "Rechenweg\n";
    jeSchritt(
        *weg, [&](std::string_view kopf) { aus += std::string(kopf) + "\n"; },
        [&](const Rechenschritt& s) {
            aus += "  " + std::string(bezeichnung(s.schluessel)) + ": " + s.text + " [" + s.regel + "]\n";
        });
    return aus;
}

Json rechenwegJson(const Fenster& fenster) {
    Json liste = Json::array();
    const Rechenweg* weg = fenster.rechenweg();
    if (!weg || !weg->vorhanden()) return liste;
    for (const Rechenschritt& s : weg->schritte())
        liste.push_back(Json{{"durchgang", s.durchgang},
                             {"schritt", s.schluessel},
                             {"bezeichnung", bezeichnung(s.schluessel)},
                             {"wert", s.wert},
                             {"text", s.text},
                             {"regel", s.regel}});
    return liste;
}

Texttabelle rechenwegTabelle(const Fenster& fenster) {
    Texttabelle t;
    t.titel = "Rechenweg";
    std::string titel(fenster.beschreibung().titel);
    while (!titel.empty() && titel.front() == ' ') titel.erase(titel.begin());
    t.kopf.push_back(titel);
    std::string eingaben;
    for (const std::string& e : eingabenVon(fenster)) eingaben += (eingaben.empty() ? "" : ", ") + e;
    if (!eingaben.empty()) t.kopf.push_back("Eingaben: " + eingaben);
    t.spalten = {"Schritt", "Betrag", "Regel"};
    const Rechenweg* weg = fenster.rechenweg();
    if (!weg || !weg->vorhanden()) {
        t.fuss.push_back(weg ? weg->grund() : std::string(Rechenweg::nochNicht));
        return t;
    }
    jeSchritt(
        *weg,
        [&](std::string_view kopf) {
            t.zeilen.push_back({std::string(kopf), "", ""});
        },
        [&](const Rechenschritt& s) {
            t.zeilen.push_back({std::string(bezeichnung(s.schluessel)), s.text, s.regel});
        });
    return t;
}

}  // namespace quorvel
