#include "ui/lohnsteuer.h"

#include <vector>

#include "lohnsteuer/gehaltsrechner.h"
#include "ui/lohnsteuer_tabelle.h"

namespace quorvel {

namespace {

constexpr std::string_view fehlerTitel = "Fehler bei der Eingabe";

std::string ohneBlanksRechts(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

Lohnsteuerfenster::Lohnsteuerfenster(const Lohnsteuerentwurf& entwurf, Oberflaeche& oberflaeche)
    : Fenster(*entwurf.fenster, oberflaeche), entwurf_(entwurf) {
    for (const Auswahlliste& l : entwurf_.listen) {
        std::vector<std::string> texte;
        for (const Listeneintrag& e : l.eintraege) texte.emplace_back(e.text);
        felder().setzeEintraege(l.liste, std::move(texte));
    }
}

void Lohnsteuerfenster::klick(std::string_view name) {
    if (name == "Command2") {
        rechne([this] { berechnen(); });
    } else if (name == "Command3") {
        oberflaeche().neuLaden();
    } else if (name == "Command1") {
        oberflaeche().entladen();
    } else if (name == "Command4" && entwurf_.druckknopf) {
        oberflaeche().drucken();
    } else {
        for (const Auswahlliste& l : entwurf_.listen)
            if (l.liste == name) waehleCode(l);
    }
}

// Only an exact pick writes a code; a typed text that matches no entry writes nothing.
void Lohnsteuerfenster::waehleCode(const Auswahlliste& liste) {
    const std::string text = felder().text(liste.liste);
    for (const Listeneintrag& e : liste.eintraege)
        if (text == e.text) felder().setze(liste.codefeld, zahlText(e.code));
}

// The first pass works with the option codes of the previous click and writes the current
// ones, so the second pass is the one whose results stand. When that pass cannot compute,
// no amounts of an earlier computation may stand beside the new inputs, and where no check
// has told the user what is wrong, the field that stopped the computation is named.
void Lohnsteuerfenster::berechnen() {
    pruefenUndRechnen();
    const Durchgang zweiter = pruefenUndRechnen();
    if (!zweiter.pruefungFehlgeschlagen && !zweiter.fehlfeld) return;
    leereErgebnisse();
    if (!zweiter.pruefungFehlgeschlagen) meldeUngueltig(*zweiter.fehlfeld);
}

bool Lohnsteuerfenster::pruefe(bool gueltig, std::string_view feld, std::string_view text,
                               std::string_view danach) {
    if (gueltig) return true;
    meldung(text, symbolFehler, fehlerTitel);
    felder().setze(feld, std::string(danach));
    oberflaeche().fokus(feld);
    return false;
}

Lohnsteuerfenster::Durchgang Lohnsteuerfenster::pruefenUndRechnen() {
    Felder& f = felder();
    Durchgang d;
    d.fehlfeld = gehaltsrechner();

    // A code that is no number counts as not chosen.
    const auto gewaehlt = [&](std::string_view feld) { return istZahl(f.text(feld)) && f.zahl(feld) != 0; };
    d.pruefungFehlgeschlagen =
        !(pruefe(istZahl(f.text("Text1")), "Text1", "Bitte geben Sie eine gültige Zahl ein", "") &&
          pruefe(gewaehlt("Text2"), "Text2", "Bitte wählen Sie einen Berechnungszeitraum", "0") &&
          pruefe(gewaehlt("Text3"), "Text3", "Bitte wählen Sie eine Steuerklasse", "0") &&
          pruefe(istZahl(f.text("Text4")), "Text4", "Bitte wählen Sie die Lohnsteuertabelle", "") &&
          pruefe(istZahl(f.text("Text6")), "Text6", "Bitte wählen Sie den Kirchensteuersatz", ""));
    if (d.pruefungFehlgeschlagen) return d;

    for (const Optionspaar& p : entwurf_.paare) {
        if (f.option(p.ja)) f.setze(p.codefeld, "1");
        if (f.option(p.nein)) f.setze(p.codefeld, "0");
    }

    versuche([&] { f.setze("Text24", zahlText((f.zahl("Text14") + f.zahl("Text15")) + f.zahl("Text16"))); });
    versuche([&] { f.setze("Text24", waehrungsText(f.text("Text24"), 2)); });
    versuche([&] {
        f.setze("Text25",
                zahlText(((f.zahl("Text17") + f.zahl("Text18")) + f.zahl("Text19")) + f.zahl("Text20")));
    });
    versuche([&] { f.setze("Text25", waehrungsText(f.text("Text25"), 2)); });

    // A field that holds no number, such as a result field still empty, keeps its text.
    for (std::string_view feld : entwurf_.waehrungsfelder)
        versuche([&] { f.setze(feld, waehrungsText(f.text(feld), 2)); });
    return d;
}

void Lohnsteuerfenster::meldeUngueltig(const std::string& feld) {
    const auto beschriftung = [&](std::string_view label) { return ohneBlanksRechts(felder().text(label)); };
    for (const Auswahlliste& l : entwurf_.listen)
        if (l.codefeld == feld)
            return meldung("Bitte wählen Sie bei >" + beschriftung(l.beschriftung) + "< einen Eintrag aus",
                           symbolFehler, fehlerTitel);
    for (const Optionspaar& p : entwurf_.paare)
        if (p.codefeld == feld)
            return meldung("Bitte wählen Sie bei >" + beschriftung(p.beschriftung) + "< einen Eintrag aus",
                           symbolFehler, fehlerTitel);
    for (const Eingabezeile& z : entwurf_.eingaben)
        if (z.feld == feld)
            return meldung("Bitte geben Sie bei >" + beschriftung(z.beschriftung) + "< eine gültige Zahl ein",
                           symbolFehler, fehlerTitel);
    // A field without a row of its own: the user can still be told that an input is wrong.
    meldung("Bitte geben Sie eine gültige Zahl ein", symbolFehler, fehlerTitel);
}

Lohnsteuer2004::Lohnsteuer2004(Oberflaeche& oberflaeche)
    : Lohnsteuerfenster(entwurf(), oberflaeche), engine_(felder()) {}

std::optional<std::string> Lohnsteuer2004::gehaltsrechner() {
    return lohnsteuer::Gehaltsrechner(felder(), engine_);
}

Lohnsteuer2005::Lohnsteuer2005(Oberflaeche& oberflaeche)
    : Lohnsteuerfenster(entwurf(), oberflaeche), engine_(felder()) {}

std::optional<std::string> Lohnsteuer2005::gehaltsrechner() {
    try {
        lohnsteuer::Gehaltsrechner(felder(), engine_);
        return std::nullopt;
    } catch (const KeineZahl& k) {
        return k.feld();
    } catch (const lohnsteuer::OhneEintrag& o) {
        return o.feld();
    }
}

Lohnsteuer2006::Lohnsteuer2006(Oberflaeche& oberflaeche)
    : Lohnsteuerfenster(entwurf(), oberflaeche), engine_(felder()) {}

std::optional<std::string> Lohnsteuer2006::gehaltsrechner() {
    try {
        lohnsteuer::Gehaltsrechner2006(felder(), engine_);
        return std::nullopt;
    } catch (const KeineZahl& k) {
        return k.feld();
    } catch (const lohnsteuer::OhneEintrag& o) {
        return o.feld();
    }
}

}  // namespace quorvel
