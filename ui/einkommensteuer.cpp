/*
 * Lays out the income tax window and computes tax, solidarity surcharge, church tax, their total
 * and its share of the income. The text fields double as working storage: berechnen tidies the
 * income in Text1, grund or splitt writes the tax to Text2, and zuschlaege reads that text back to
 * fill Text3 to Text6. Later amounts therefore rest on the rounded figures on display, and the tax
 * has to be written before the surcharges are worked out. The control table, the start state and
 * the field handles are shared by all windows of this kind.
 */
#include "ui/einkommensteuer.h"

#include <array>

namespace quorvel {

namespace {

constexpr Farbe rot = rgb(255, 0, 0);

constexpr Steuerelement label(std::string_view name, int links, int oben, int breite, int hoehe,
                              std::string_view text) {
    return {.name = name,
            .art = Art::Label,
            .links = links,
            .oben = oben,
            .breite = breite,
            .hoehe = hoehe,
            .text = text,
            .hinten = fensterBlau,
            .vorne = dunkelrot,
            .schrift = arialFett};
}

constexpr Steuerelement feld(std::string_view name, int links, int oben, int breite, Farbe hinten) {
    return {.name = name,
            .art = Art::TextBox,
            .links = links,
            .oben = oben,
            .breite = breite,
            .hoehe = 285,
            .hinten = hinten,
            .ausrichtung = Ausrichtung::Mitte};
}

constexpr Steuerelement frame(std::string_view name, int links, int breite, std::string_view text) {
    return {.name = name,
            .art = Art::Frame,
            .links = links,
            .oben = 1440,
            .breite = breite,
            .hoehe = 855,
            .text = text,
            .hinten = fensterBlau,
            .vorne = blau,
            .schrift = msSansSerifFett,
            .rahmen = true};
}

// The frame's name serves as both container and group, so Option1 to Option3 form one choice and
// Option4 and Option5 another. Pass an = true for one button per frame, since berechnen and
// zuschlaege act only on selected options.
constexpr Steuerelement option(std::string_view name, std::string_view frame, int links, int breite,
                               std::string_view text, bool an = false) {
    return {.name = name,
            .art = Art::Option,
            .links = links,
            .oben = 360,
            .breite = breite,
            .hoehe = 255,
            .text = text,
            .container = frame,
            .hinten = fensterBlau,
            .schrift = msSansSerifFett,
            .an = an,
            .gruppe = frame};
}

constexpr Steuerelement knopf(std::string_view name, int links, int breite, std::string_view text) {
    return {.name = name,
            .art = Art::Button,
            .links = links,
            .oben = 6480,
            .breite = breite,
            .hoehe = 255,
            .text = text};
}

// The names are the link to the rest of the code: Griffe, klick and zeilen refer to these controls
// by the same strings, so a renamed control must be changed there too.
constexpr std::array elemente{
    label("Label1", 1200, 480, 2895, 285, "zu versteuerndes Einkommen"),
    feld("Text1", 4560, 480, 1695, weiss),
    frame("Frame1", 840, 3375, "Kirchensteuer"),
    option("Option1", "Frame1", 120, 855, "keine", true),
    option("Option2", "Frame1", 960, 1095, "KiSt 8%"),
    option("Option3", "Frame1", 2040, 1095, "KiSt 9%"),
    frame("Frame2", 4320, 2535, "Grund- Splittingauswahl"),
    option("Option4", "Frame2", 120, 1215, "Grundtarif", true),
    option("Option5", "Frame2", 1320, 1095, "Splitting"),
    label("Label2", 1200, 2640, 2655, 285, "Einkommensteuer"),
    feld("Text2", 4680, 2640, 1215, hellgruen),
    label("Label3", 1200, 3240, 2655, 285, "Soli- Zuschlag"),
    feld("Text3", 4680, 3240, 1215, hellgruen),
    label("Label4", 1200, 3840, 2655, 255, "Kirchensteuer"),
    feld("Text4", 4680, 3840, 1215, hellgruen),
    Steuerelement{
        .name = "Line1", .art = Art::Linie, .links = 960, .oben = 4200, .vorne = rot, .x2 = 6360, .y2 = 4200},
    label("Label5", 1200, 4560, 2655, 285, "Gesamt"),
    feld("Text5", 4680, 4440, 1335, hellgruen),
    label("Label6", 1200, 5160, 2655, 285, "prozentual vom zvE"),
    feld("Text6", 4680, 5040, 1335, hellgruen),
    knopf("Command1", 2040, 975, "berechnen"),
    knopf("Command4", 3120, 1335, "schließen"),
    knopf("Command2", 4560, 1455, "neue Berechnung"),
};

constexpr Fensterbeschreibung entwurf{
    .name = "Einkommensteuer",
    .titel = "  Einkommensteuer 2005/2006",
    .breite = 7000,
    .hoehe = 7500,
    .hinten = fensterBlau,
    .elemente = elemente,
};

// The row order is the order in which ergebnisse() reports the results. Text1 is left out because
// it is the input.
constexpr std::array<Fenster::Ergebniszeile, 5> zeilen{{
    {"Label2", "Text2"},
    {"Label3", "Text3"},
    {"Label4", "Text4"},
    {"Label5", "Text5"},
    {"Label6", "Text6"},
}};

}  // namespace

Einkommensteuer::Griffe::Griffe(const Felder& f)
    : text1(f.griff("Text1")),
      text2(f.griff("Text2")),
      text3(f.griff("Text3")),
      text4(f.griff("Text4")),
      text5(f.griff("Text5")),
      text6(f.griff("Text6")),
      option1(f.griff("Option1")),
      option2(f.griff("Option2")),
      option3(f.griff("Option3")),
      option4(f.griff("Option4")),
      option5(f.griff("Option5")) {}

// The start state and the handles, made once for every window of this kind.
const Einkommensteuer::Vorlage& Einkommensteuer::vorlage() {
    static const Vorlage v{startfelder(entwurf)};
    return v;
}

Einkommensteuer::Einkommensteuer(Oberflaeche& oberflaeche)
    : Fenster(entwurf, vorlage().start, oberflaeche), g_(vorlage().griffe) {}

const Fensterbeschreibung& Einkommensteuer::tabelle() { return entwurf; }

std::span<const Fenster::Ergebniszeile> Einkommensteuer::ergebnisse() const { return zeilen; }

void Einkommensteuer::klick(std::string_view name) {
    if (name == "Command1") {
        rechne([this] { berechnen(); });
    } else if (name == "Command4") {
        oberflaeche().entladen();
    } else if (name == "Command2") {
        // "neue Berechnung" starts over with the defaults, as in every other calculator.
        oberflaeche().neuLaden();
    }
}

// The brackets are tested from low to high and a later match overwrites the earlier result; below
// 7665 the tax stays 0. For x = 50000, z is 3.7261 and the tax about 13096.25; for x = 60000 the
// last line gives 25200 - 7914 = 17286.
double Einkommensteuer::tarif(double x) {
    double t = 0;
    if (x >= 7665) {
        const double y = (x - 7664) / 10000;
        t = (883.74 * y + 1500) * y;
    }
    if (x >= 12740) {
        const double z = (x - 12739) / 10000;
        t = (228.74 * z + 2397) * z + 989;
    }
    if (x >= 52152) t = 0.42 * x - 7914;
    return t;
}

// Every step runs even when an earlier one failed; a step that meets a text that is not a
// number is skipped, and inside grund or splitt the rest of the routine is skipped.
void Einkommensteuer::berechnen() {
    Felder& f = felder();
    Zahlpuffer p;
    // grund and splitt write no tax for an income below the threshold, so this 0 is what
    // zuschlaege then reads; without it the tax of the previous computation would be used.
    f.setze(g_.text2, "0");
    if (!f.istZahl(g_.text1)) {
        meldung("Bitte geben Sie bei >zvE< eine gültige Zahl ein", symbolFehler, "Hinweis");
        // No amounts of an earlier computation may stand beside an unusable input.
        leereErgebnisse();
    }
    // Rounds the income to whole euros before the tariff sees it, so the tax matches the amount on
    // display.
    if (f.istZahl(g_.text1)) f.setze(g_.text1, waehrungsText(f.zahl(g_.text1), 0, p));
    if (f.option(g_.option4)) versuche([&] { grund(); });
    if (f.option(g_.option5)) versuche([&] { splitt(); });
    if (f.istZahl(g_.text2)) f.setze(g_.text2, waehrungsText(f.zahl(g_.text2), 0, p));
}

void Einkommensteuer::grund() {
    Felder& f = felder();
    Zahlpuffer p;
    const double e = f.zahl(g_.text1);
    if (e >= 7665) f.setze(g_.text2, waehrungsText(tarif(e), 0, p));
    zuschlaege(972);
}

// For 100000, half is 50000 with a tax of 13096 after rounding, doubled to 26192. Half of an odd
// income is not a whole number: 15329 gives 7664.5, which is still below 7665 and leaves the tax
// at 0.
void Einkommensteuer::splitt() {
    Felder& f = felder();
    Zahlpuffer p;
    const double h = f.zahl(g_.text1) / 2;
    // Tax of half the income in whole euros, doubled; the field keeps the plain form.
    if (h >= 7665) f.setze(g_.text2, zahlText(zahlAusText(waehrungsText(tarif(h), 0, p)) * 2, p));
    zuschlaege(1944);
}

// The surcharge is the smaller of 20 % of the tax above freigrenze and 5.5 % of the whole tax.
// With a limit of 972, a tax of 1000 gives 5.60 against 55, so 5.60 is taken; with 1944, a tax of
// 26192 gives 4849.60 against 1440.56, so the latter is.
void Einkommensteuer::zuschlaege(double freigrenze) {
    Felder& f = felder();
    Zahlpuffer p;
    const double s = f.zahl(g_.text2);
    const double a = (s - freigrenze) * (20.0 / 100);
    const double b = s * (5.5 / 100);
    if (b > a) f.setze(g_.text3, zahlText(a, p));
    if (b <= a) f.setze(g_.text3, zahlText(b, p));
    // A tax below freigrenze makes a negative, and the lines above have then stored that negative
    // amount; here it becomes 0.
    if (a < 0 || b < 0) f.setze(g_.text3, "0");

    if (f.option(g_.option1)) f.setze(g_.text4, "0");
    if (f.option(g_.option2)) f.setze(g_.text4, zahlText(f.zahl(g_.text2) * (8.0 / 100), p));
    if (f.option(g_.option3)) f.setze(g_.text4, zahlText(f.zahl(g_.text2) * (9.0 / 100), p));

    // Both surcharges are rounded before they are added, so the total is the sum of the amounts
    // shown: 1441 + 26192 + 2357 = 29990.
    f.setze(g_.text3, waehrungsText(f.zahl(g_.text3), 0, p));
    f.setze(g_.text4, waehrungsText(f.zahl(g_.text4), 0, p));
    f.setze(g_.text5, zahlText((f.zahl(g_.text3) + f.zahl(g_.text2)) + f.zahl(g_.text4), p));
    f.setze(g_.text5, waehrungsText(f.zahl(g_.text5), 0, p));

    const double einkommen = f.zahl(g_.text1);
    // No share of an income of 0: an earlier percentage must not remain.
    if (einkommen == 0) {
        f.setze(g_.text6, "");
    } else {
        // 29990 * 100 / 100000 gives 29,99. The multiplication comes first, so a total near
        // 4.8E+307, as an income of 1E+308 yields, leaves the range of double here although the
        // total itself still fits.
        f.setze(g_.text6, musterText(f.zahl(g_.text5) * 100 / einkommen, 2, p));
    }
}

}  // namespace quorvel
