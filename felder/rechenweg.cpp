/*
 * Collects the steps of one computation and supplies the German labels for their keys. beginne
 * opens a trail, durchgang sets the pass that later steps are stamped with, and the two step
 * methods append in call order. verwirf drops the steps and leaves a reason instead. That reason,
 * grund_, is also the switch: while it is not empty, steps are ignored, which holds before the
 * first beginne as well.
 */
#include "felder/rechenweg.h"

#include <array>
#include <utility>

#include "numfmt/zahlen.h"

namespace quorvel {

namespace {

// Both views point at string literals, so what bezeichnung and schluessel hand out from the
// catalogue stays valid for the whole run.
struct Eintrag {
    std::string_view schluessel, bezeichnung;
};

// Keys are an interface (JSON, tests): they stay as they are; labels may be worded better.
constexpr std::array katalog{
    // wage tax, each year
    Eintrag{"jahresbrutto", "Jahresbruttolohn"},
    Eintrag{"versorgungsbezuege_jahr", "Versorgungsbezüge im Jahr"},
    Eintrag{"versorgungsfreibetrag", "Versorgungsfreibetrag"},
    Eintrag{"altersentlastungsbetrag", "Altersentlastungsbetrag"},
    Eintrag{"lohn_nach_freibetraegen", "Jahreslohn nach den Freibeträgen"},
    Eintrag{"vorsorge_alt", "Vorsorgepauschale nach der älteren Regel"},
    Eintrag{"vorsorge_neu", "Vorsorgepauschale nach der neueren Regel"},
    Eintrag{"vorsorge", "Vorsorgepauschale"},
    Eintrag{"pauschbetraege", "Pauschbeträge der Steuerklasse"},
    Eintrag{"vorsorgepauschale", "Abzug ohne Kinder (Vorsorgepauschale und Pauschbeträge)"},
    Eintrag{"vorsorgepauschale_kinder", "Abzug mit den Kinderfreibeträgen"},
    Eintrag{"freibetrag", "Freibetrag laut Lohnsteuerkarte"},
    Eintrag{"versorgungszuschlag", "Zuschlag zum Versorgungsfreibetrag"},
    Eintrag{"werbungskosten_versorgung", "Werbungskosten-Pauschbetrag für Versorgungsbezüge"},
    Eintrag{"zve", "zu versteuernder Jahresbetrag"},
    Eintrag{"zve_kinder", "zu versteuernder Jahresbetrag mit Kinderfreibeträgen"},
    Eintrag{"tarifzone", "Tarifzone"},
    Eintrag{"tarifzone_kinder", "Tarifzone mit Kinderfreibeträgen"},
    Eintrag{"lohnsteuer_jahr", "Jahreslohnsteuer"},
    Eintrag{"bemessungsgrundlage", "Bemessungsgrundlage für Solidaritätszuschlag und Kirchensteuer"},
    Eintrag{"soli_regel", "Regel des Solidaritätszuschlags"},
    Eintrag{"soli_jahr", "Solidaritätszuschlag im Jahr"},
    Eintrag{"kirchensteuer_jahr", "Kirchensteuer im Jahr"},
    Eintrag{"rv_jahr", "Rentenversicherung im Jahr"},
    Eintrag{"kv_jahr", "Krankenversicherung im Jahr"},
    Eintrag{"pv_jahr", "Pflegeversicherung im Jahr"},
    Eintrag{"av_jahr", "Arbeitslosenversicherung im Jahr"},
    Eintrag{"minijob_basis", "beitragspflichtiger Jahreslohn in der Gleitzone"},
    // wage tax, the pay period
    Eintrag{"lohnsteuer", "Lohnsteuer"},
    Eintrag{"soli", "Solidaritätszuschlag"},
    Eintrag{"kirchensteuer", "Kirchensteuer"},
    Eintrag{"steuern", "Steuern zusammen"},
    Eintrag{"rentenversicherung", "Rentenversicherung"},
    Eintrag{"krankenversicherung_beitrag", "Krankenversicherung"},
    Eintrag{"pflegeversicherung", "Pflegeversicherung"},
    Eintrag{"arbeitslosenversicherung", "Arbeitslosenversicherung"},
    Eintrag{"sozialversicherung", "Sozialversicherung zusammen"},
    Eintrag{"abzuege", "Abzüge zusammen"},
    Eintrag{"netto", "Nettolohn"},
    // income tax
    Eintrag{"zve_eingabe", "zu versteuerndes Einkommen"},
    Eintrag{"tarifart", "Tarif"},
    Eintrag{"zve_haelfte", "Hälfte des zu versteuernden Einkommens"},
    Eintrag{"steuer_haelfte", "Einkommensteuer auf die Hälfte"},
    Eintrag{"einkommensteuer", "Einkommensteuer"},
    Eintrag{"gesamt", "Gesamt"},
    Eintrag{"prozent", "prozentual vom zvE"},
    // pension estimate
    Eintrag{"monatsbrutto", "monatliche Bruttoeinkünfte"},
    Eintrag{"anteil_grenze", "Anteil an der Beitragsbemessungsgrenze in Prozent"},
    Eintrag{"jahressatz", "Jahressatz"},
    Eintrag{"versicherungsjahre", "gezählte Jahre"},
    Eintrag{"bruttorente65", "Bruttorente mit 65"},
    Eintrag{"bruttorente64", "Bruttorente mit 64"},
    Eintrag{"bruttorente63", "Bruttorente mit 63"},
    Eintrag{"bruttorente62", "Bruttorente mit 62"},
    Eintrag{"eigenanteil65", "Eigenanteil Kranken- und Pflegeversicherung mit 65"},
    Eintrag{"eigenanteil64", "Eigenanteil Kranken- und Pflegeversicherung mit 64"},
    Eintrag{"eigenanteil63", "Eigenanteil Kranken- und Pflegeversicherung mit 63"},
    Eintrag{"eigenanteil62", "Eigenanteil Kranken- und Pflegeversicherung mit 62"},
    Eintrag{"nettorente65", "Nettorente mit 65"},
    Eintrag{"nettorente64", "Nettorente mit 64"},
    Eintrag{"nettorente63", "Nettorente mit 63"},
    Eintrag{"nettorente62", "Nettorente mit 62"},
    Eintrag{"erwerbsminderung_voll", "volle Erwerbsminderungsrente"},
    Eintrag{"erwerbsminderung_teilweise", "teilweise Erwerbsminderungsrente"},
    Eintrag{"witwenrente60", "große Witwenrente 60 %"},
    Eintrag{"witwenrente55", "große Witwenrente 55 %"},
    Eintrag{"witwenrente_klein", "kleine Witwenrente"},
};

}  // namespace

// A linear search by exact key: "zve" gives "zu versteuernder Jahresbetrag". For an unknown key
// the caller's own view comes back, which lives no longer than the text behind it.
std::string_view bezeichnung(std::string_view s) {
    for (const Eintrag& e : katalog)
        if (e.schluessel == s) return e.bezeichnung;
    return s;
}

// Builds a new vector on each call; the order is that of the catalogue, not that in which a
// computation reports its steps.
std::vector<std::string_view> schluessel() {
    std::vector<std::string_view> alle;
    for (const Eintrag& e : katalog) alle.push_back(e.schluessel);
    return alle;
}

// Emptying grund_ is what lets steps be recorded again, so this must come before the first step.
// The pass goes back to 0, or steps of a computation that sets none would carry the last one's
// number.
void Rechenweg::beginne() {
    ++stand_;
    durchgang_ = 0;
    schritte_.clear();
    grund_.clear();
}

void Rechenweg::schritt(std::string_view s, double wert, std::string regel, std::string_view feld) {
    if (!grund_.empty()) return;  // what follows a discarded computation stands nowhere
    // An amount beyond what a field can show has a trail all the same; the computation
    // itself decides whether it stops there.
    std::string text;
    // Only the text is replaced when the amount is too large; wert keeps the number, and the
    // exception does not reach the computation that reports the step.
    try {
        text = zahlText(wert);
    } catch (const ZuGross&) {
        text = "(zu groß)";
    }
    // The key and the field are kept as views, so their text must outlive the trail, as literals
    // do; text and rule are owned by the step. Equal keys are not merged: "zve" reported in pass 1
    // and again in pass 2 gives two steps, told apart by durchgang.
    schritte_.push_back({durchgang_, s, wert, std::move(text), std::move(regel), feld});
}

// Nothing is formatted from wert here, so the text need not resemble the number. The step names no
// result field.
void Rechenweg::schrittMitText(std::string_view s, double wert, std::string text, std::string regel) {
    if (!grund_.empty()) return;
    schritte_.push_back({durchgang_, s, wert, std::move(text), std::move(regel), {}});
}

// Counts as a change of its own: with stand at 4, beginne makes it 5 and a verwirf after it 6. The
// reason must not be empty, since vorhanden would then report a trail, one without steps. Later
// steps are ignored until the next beginne.
void Rechenweg::verwirf(std::string grund) {
    ++stand_;
    schritte_.clear();
    grund_ = std::move(grund);
}

}  // namespace quorvel
