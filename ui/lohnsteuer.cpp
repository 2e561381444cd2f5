#include "ui/lohnsteuer.h"

#include <initializer_list>
#include <vector>

#include "lohnsteuer/gehaltsrechner.h"
#include "ui/lohnsteuer_tabelle.h"

namespace quorvel {

namespace {

constexpr std::string_view fehlerTitel = "Fehler bei der Eingabe";

}  // namespace

Lohnsteuerfenster::Vorlage::Vorlage(const Lohnsteuerentwurf& entwurf)
    : entwurf(entwurf), start(startfelder(*entwurf.fenster)), lohnfelder(start) {
    for (const Optionspaar& p : entwurf.paare)
        paare.push_back({start.griff(p.ja), start.griff(p.nein), start.griff(p.codefeld)});
    for (std::string_view feld : entwurf.waehrungsfelder) waehrungsfelder.push_back(start.griff(feld));
    for (const Auswahlliste& l : entwurf.listen)
        listen.push_back({start.griff(l.liste), start.griff(l.codefeld)});
    for (const Auswahlliste& l : entwurf.listen) {
        std::vector<std::string> texte;
        for (const Listeneintrag& e : l.eintraege) texte.emplace_back(e.text);
        start.setzeEintraege(l.liste, std::move(texte));
    }
}

Lohnsteuerfenster::Lohnsteuerfenster(const Vorlage& vorlage, Oberflaeche& oberflaeche)
    : Fenster(*vorlage.entwurf.fenster, vorlage.start, oberflaeche),
      vorlage_(vorlage),
      entwurf_(vorlage.entwurf) {}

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
        for (std::size_t i = 0; i < entwurf_.listen.size(); ++i)
            if (entwurf_.listen[i].liste == name) waehleCode(entwurf_.listen[i], vorlage_.listen[i]);
    }
}

// Only an exact pick writes a code; a typed text that matches no entry writes nothing.
void Lohnsteuerfenster::waehleCode(const Auswahlliste& liste, const Vorlage::Liste& griffe) {
    const std::string text = felder().text(griffe.liste);
    Zahlpuffer p;
    for (const Listeneintrag& e : liste.eintraege)
        if (text == e.text) felder().setze(griffe.codefeld, zahlText(e.code, p));
}

// The first pass works with the option codes of the previous click and writes the current
// ones, so the second pass is the one whose results stand. When that pass cannot compute,
// no amounts of an earlier computation may stand beside the new inputs, and where no check
// has told the user what is wrong, the field that stopped the computation is named.
void Lohnsteuerfenster::berechnen() {
    pruefenUndRechnen();
    const Durchgang zweiter = pruefenUndRechnen();
    if (!zweiter.pruefungFehlgeschlagen && !zweiter.fehlfeld) return;
    if (Rechenweg* w = weg())
        w->verwirf(zweiter.pruefungFehlgeschlagen
                       ? "Kein Rechenweg: die Prüfung der Eingaben ist fehlgeschlagen."
                       : "Kein Rechenweg: die Eingabe in " + *zweiter.fehlfeld + " ließ sich nicht lesen.");
    leereErgebnisse();
    if (!zweiter.pruefungFehlgeschlagen) meldeUngueltig(*zweiter.fehlfeld);
}

bool Lohnsteuerfenster::pruefe(bool gueltig, Griff feld, std::string_view text, std::string_view danach) {
    if (gueltig) return true;
    meldung(text, symbolFehler, fehlerTitel);
    felder().setze(feld, danach);
    oberflaeche().fokus(felder().name(feld));
    return false;
}

Lohnsteuerfenster::Durchgang Lohnsteuerfenster::pruefenUndRechnen() {
    Felder& f = felder();
    const lohnsteuer::Lohnfelder& lf = vorlage_.lohnfelder;
    Durchgang d;
    // The trail is that of the last payroll run of the press.
    if (Rechenweg* w = weg()) w->beginne();
    d.fehlfeld = gehaltsrechner();

    // A code that is no number counts as not chosen.
    const auto gewaehlt = [&](Griff feld) { return f.istZahl(feld) && f.zahl(feld) != 0; };
    d.pruefungFehlgeschlagen =
        !(pruefe(f.istZahl(lf.text1), lf.text1, "Bitte geben Sie eine gültige Zahl ein", "") &&
          pruefe(gewaehlt(lf.text2), lf.text2, "Bitte wählen Sie einen Berechnungszeitraum", "0") &&
          pruefe(gewaehlt(lf.text3), lf.text3, "Bitte wählen Sie eine Steuerklasse", "0") &&
          pruefe(f.istZahl(lf.text4), lf.text4, "Bitte wählen Sie die Lohnsteuertabelle", "") &&
          pruefe(f.istZahl(lf.text6), lf.text6, "Bitte wählen Sie den Kirchensteuersatz", ""));
    if (d.pruefungFehlgeschlagen) return d;

    for (const Vorlage::Paar& p : vorlage_.paare) {
        if (f.option(p.ja)) f.setze(p.codefeld, "1");
        if (f.option(p.nein)) f.setze(p.codefeld, "0");
    }

    // Each step is skipped when a field it reads holds no number; an amount too large to be
    // shown stops the computation.
    const auto zahl = [](double wert) { return Zahlwert{Textform::zahl, wert}; };
    const auto euro = [](double wert) { return Zahlwert{Textform::waehrung2, wert}; };
    const auto zahlen = [&](std::initializer_list<Griff> felder) {
        for (Griff g : felder)
            if (!f.istZahl(g)) return false;
        return true;
    };
    Rechenweg* w = weg();
    if (w) w->durchgang(0);
    if (zahlen({lf.text14, lf.text15, lf.text16})) {
        f.setze(lf.text24, zahl((f.zahl(lf.text14) + f.zahl(lf.text15)) + f.zahl(lf.text16)));
        if (w)
            w->schritt("steuern", f.zahl(lf.text24), "Lohnsteuer, Solidaritätszuschlag und Kirchensteuer",
                       "Text24");
    }
    if (f.istZahl(lf.text24)) f.setze(lf.text24, euro(f.zahl(lf.text24)));
    if (zahlen({lf.text17, lf.text18, lf.text19, lf.text20})) {
        f.setze(lf.text25,
                zahl(((f.zahl(lf.text17) + f.zahl(lf.text18)) + f.zahl(lf.text19)) + f.zahl(lf.text20)));
        if (w) w->schritt("sozialversicherung", f.zahl(lf.text25), "die vier Beiträge zusammen", "Text25");
    }
    if (f.istZahl(lf.text25)) f.setze(lf.text25, euro(f.zahl(lf.text25)));

    // A field that holds no number, such as a result field still empty, keeps its text.
    for (Griff feld : vorlage_.waehrungsfelder)
        if (f.istZahl(feld)) f.setze(feld, euro(f.zahl(feld)));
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
    : Lohnsteuerfenster(vorlage(), oberflaeche), engine_(felder()) {}

const Lohnsteuerfenster::Vorlage& Lohnsteuer2004::vorlage() {
    static const Vorlage v(entwurf());
    return v;
}

std::optional<std::string> Lohnsteuer2004::gehaltsrechner() {
    return lohnsteuer::Gehaltsrechner(felder(), lohnfelder(), engine_);
}

Lohnsteuer2005::Lohnsteuer2005(Oberflaeche& oberflaeche)
    : Lohnsteuerfenster(vorlage(), oberflaeche), engine_(felder()) {}

void Lohnsteuer2005::zuruecksetzen(const Felder& stand) {
    Lohnsteuerfenster::zuruecksetzen(stand);
    // The one value an engine keeps between calls: back to a fresh engine's.
    engine_.versorgungsfreibetrag = lohnsteuer::Engine2005(felder()).versorgungsfreibetrag;
}

const Lohnsteuerfenster::Vorlage& Lohnsteuer2005::vorlage() {
    static const Vorlage v(entwurf());
    return v;
}

std::optional<std::string> Lohnsteuer2005::gehaltsrechner() {
    if (const Griff g = lohnsteuer::ersteKeineZahl2005(felder(), lohnfelder()); g.gueltig())
        return felder().name(g);
    try {
        lohnsteuer::Gehaltsrechner(felder(), lohnfelder(), engine_);
        return std::nullopt;
    } catch (const KeineZahl& k) {
        return k.feld();
    } catch (const lohnsteuer::OhneEintrag& o) {
        return o.feld();
    }
}

Lohnsteuer2006::Lohnsteuer2006(Oberflaeche& oberflaeche)
    : Lohnsteuerfenster(vorlage(), oberflaeche), engine_(felder()) {}

const Lohnsteuerfenster::Vorlage& Lohnsteuer2006::vorlage() {
    static const Vorlage v(entwurf());
    return v;
}

std::optional<std::string> Lohnsteuer2006::gehaltsrechner() {
    if (const Griff g = lohnsteuer::ersteKeineZahl2006(felder(), lohnfelder()); g.gueltig())
        return felder().name(g);
    try {
        lohnsteuer::Gehaltsrechner2006(felder(), lohnfelder(), engine_);
        return std::nullopt;
    } catch (const KeineZahl& k) {
        return k.feld();
    } catch (const lohnsteuer::OhneEintrag& o) {
        return o.feld();
    }
}

}  // namespace quorvel
