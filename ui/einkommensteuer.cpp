/*
 * Computes German income tax for 2005/2006, with solidarity surcharge, church tax, total and
 * percentage of income, inside one form window. The form is a constexpr table, from which one
 * start state and one set of control handles are built and then copied into each window. A click
 * on the compute button runs berechnen inside rechne, which picks grund or splitt by option; both
 * end in zuschlaege. The field store doubles as working memory: each stage writes a rounded or
 * formatted figure into a field and the next reads it back, so the order of the steps affects the
 * results.
 */
#include "ui/einkommensteuer.h"

#include <array>
#include <string>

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

// The frame's name serves as container and as group, so the church tax options and the tariff
// options are two separate choices. Option positions count from the frame: Frame2 begins at 4320,
// yet its Option4 has links 120.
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

// Row order fixes the handles, since startfelder creates the controls in this order. The names
// must match the strings in Griffe, zeilen and klick. Option1 and Option4 start switched on, so
// each group has a choice from the beginning.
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

// Windows keep a reference to this description, so it has to have static storage.
constexpr Fensterbeschreibung entwurf{
    .name = "Einkommensteuer",
    .titel = "  Einkommensteuer 2005/2006",
    .breite = 7000,
    .hoehe = 7500,
    .hinten = fensterBlau,
    .elemente = elemente,
};

// leereErgebnisse clears the second name of each pair, so a result field left out here would keep
// an old figure. Text1 is absent because the input must survive the clearing.
constexpr std::array<Fenster::Ergebniszeile, 5> zeilen{{
    {"Label2", "Text2"},
    {"Label3", "Text3"},
    {"Label4", "Text4"},
    {"Label5", "Text5"},
    {"Label6", "Text6"},
}};

}  // namespace

// Names are looked up once here. The handles are row numbers, so they also fit every store copied
// from the one given.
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
    // The member start is declared before griffe, which is initialised from it; swapping them
    // would read an unbuilt store. Being static, the template outlives the constructor call, which
    // matters because Fenster keeps a pointer to start.
    static const Vorlage v{startfelder(entwurf)};
    return v;
}

Einkommensteuer::Einkommensteuer(Oberflaeche& oberflaeche)
    : Fenster(entwurf, vorlage().start, oberflaeche), g_(vorlage().griffe) {}

const Fensterbeschreibung& Einkommensteuer::tabelle() { return entwurf; }

std::span<const Fenster::Ergebniszeile> Einkommensteuer::ergebnisse() const { return zeilen; }

// Only the computation goes through rechne, which handles amounts that are too large. The other
// two buttons unload the window, so nothing of this object is used after those calls. Other names
// are ignored.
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

namespace {

// Needs a non-null trail and a zone from 1 to 4; the empty first entry lets the zone number serve
// directly as index.
void meldeZone(Rechenweg* weg, int zone) {
    static constexpr std::array<std::string_view, 5> regeln{
        "", "bis 7.664 € keine Steuer", "(883,74 · y + 1500) · y mit y = (x − 7664) / 10000",
        "(228,74 · z + 2397) · z + 989 mit z = (x − 12739) / 10000", "0,42 · x − 7914"};
    weg->schrittMitText("tarifzone", zone, "Zone " + std::to_string(zone),
                        std::string(regeln[static_cast<std::size_t>(zone)]) + "; " +
                            std::string(Einkommensteuer::tarifQuelle));
}

}  // namespace

// The conditions are not exclusive: each higher zone overwrites the result of the one below, so
// they must stay in ascending order. For 30000, z is 1.7261 and the result 5807.97, replacing the
// value from the second zone. Fractions count too: 7664.5, half of 15329, still gives 0.
double Einkommensteuer::tarif(double x, Rechenweg* weg) {
    double t = 0;
    int zone = 1;
    if (x >= 7665) {
        const double y = (x - 7664) / 10000;
        t = (883.74 * y + 1500) * y;
        if (weg) zone = 2;
    }
    if (x >= 12740) {
        const double z = (x - 12739) / 10000;
        t = (228.74 * z + 2397) * z + 989;
        if (weg) zone = 3;
    }
    if (x >= 52152) {
        t = 0.42 * x - 7914;
        if (weg) zone = 4;
    }
    if (weg) meldeZone(weg, zone);
    return t;
}

// Every step runs even when an earlier one failed; a step that meets a text that is not a
// number is skipped, and inside grund or splitt the rest of the routine is skipped.
void Einkommensteuer::berechnen() {
    Felder& f = felder();
    // grund and splitt write Text2 only from 7665 upwards, so this zero is the result for smaller
    // incomes.
    f.setze(g_.text2, "0");
    if (!f.istZahl(g_.text1)) {
        meldung("Bitte geben Sie bei >zvE< eine gültige Zahl ein", symbolFehler, "Hinweis");
        // No amounts of an earlier computation may stand beside an unusable input.
        leereErgebnisse();
    }
    // The rounded amount replaces the input, and all later steps read it from the field, so the
    // tax belongs to the figure the user sees.
    if (f.istZahl(g_.text1)) f.setze(g_.text1, Zahlwert{Textform::waehrung0, f.zahl(g_.text1)});
    Rechenweg* w = weg();
    if (w && f.istZahl(g_.text1))
        w->schritt("zve_eingabe", f.zahl(g_.text1), "wie eingegeben, auf volle Euro gerundet");
    if (w && f.option(g_.option4))
        w->schrittMitText("tarifart", 1, "Grundtarif", "Grundtabelle; " + std::string(tarifQuelle));
    if (w && f.option(g_.option5))
        w->schrittMitText("tarifart", 2, "Splitting",
                          "Steuer auf die Hälfte, verdoppelt; " + std::string(splittingQuelle));
    if (f.option(g_.option4)) versuche([&] { grund(); });
    if (f.option(g_.option5)) versuche([&] { splitt(); });
    // splitt leaves Text2 as a plain number; it gets its currency form only here, after zuschlaege
    // has read it.
    if (f.istZahl(g_.text2)) f.setze(g_.text2, Zahlwert{Textform::waehrung0, f.zahl(g_.text2)});
}

void Einkommensteuer::grund() {
    Felder& f = felder();
    const double e = f.zahl(g_.text1);
    Rechenweg* w = weg();
    // tarif reports its own zone, so zone 1 is reported here only when tarif is not called. That
    // keeps it to one zone step per computation.
    if (e >= 7665) f.setze(g_.text2, Zahlwert{Textform::waehrung0, tarif(e, w)});
    else if (w) meldeZone(w, 1);
    if (w) w->schritt("einkommensteuer", f.zahl(g_.text2), "Tarif, auf volle Euro gerundet", "Text2");
    zuschlaege(972);
}

void Einkommensteuer::splitt() {
    Felder& f = felder();
    Zahlpuffer p;
    const double h = f.zahl(g_.text1) / 2;
    Rechenweg* w = weg();
    if (w) w->schritt("zve_haelfte", h, "das zu versteuernde Einkommen halbiert; " + std::string(splittingQuelle));
    // Tax of half the income in whole euros, doubled; the field keeps the plain form.
    if (h >= 7665) {
        // Rounding comes before doubling. An income of 30000 gives 1542.66 for the half, rounded
        // to 1543 and doubled to 3086; doubling first would give 3085.
        const double haelfte = zahlAusText(waehrungsText(tarif(h, w), 0, p));
        if (w) w->schritt("steuer_haelfte", haelfte, "Tarif auf die Hälfte, auf volle Euro gerundet");
        f.setze(g_.text2, Zahlwert{Textform::zahl, haelfte * 2});
    } else if (w) {
        meldeZone(w, 1);
    }
    if (w) w->schritt("einkommensteuer", f.zahl(g_.text2), "die Steuer auf die Hälfte verdoppelt", "Text2");
    // The allowance is twice the 972 of the single tariff.
    zuschlaege(1944);
}

// Expects the final tax in Text2 and the income in Text1. The surcharge is the smaller of 5.5 % of
// the tax and 20 % of its excess over freigrenze. With 972, a tax of 1000 gives 5.60 instead of
// 55, while 5808 gives the full 319.44.
void Einkommensteuer::zuschlaege(double freigrenze) {
    Felder& f = felder();
    const double s = f.zahl(g_.text2);
    const double a = (s - freigrenze) * (20.0 / 100);
    const double b = s * (5.5 / 100);
    if (b > a) f.setze(g_.text3, Zahlwert{Textform::zahl, a});
    if (b <= a) f.setze(g_.text3, Zahlwert{Textform::zahl, b});
    // Must follow the two lines above: below the allowance they have just stored a negative
    // amount, such as -14.40 for a tax of 900 with 972.
    if (a < 0 || b < 0) f.setze(g_.text3, "0");
    Rechenweg* w = weg();
    if (w) {
        const std::string grenze = waehrungsText(freigrenze, 0);
        const std::string quelle = "; " + std::string(soliQuelle);
        // The exempt case is tested first because b > a holds there as well and would be reported
        // as the transition.
        if (a < 0 || b < 0)
            w->schrittMitText("soli_regel", 0, "frei", "Einkommensteuer unter " + grenze + quelle);
        else if (b > a)
            w->schrittMitText("soli_regel", 1, "Übergang", "20 % des Betrags über " + grenze + ", weniger als 5,5 %" + quelle);
        else
            w->schrittMitText("soli_regel", 2, "5,5 %", "5,5 % der Einkommensteuer" + quelle);
    }

    if (f.option(g_.option1)) f.setze(g_.text4, "0");
    if (f.option(g_.option2)) f.setze(g_.text4, Zahlwert{Textform::zahl, f.zahl(g_.text2) * (8.0 / 100)});
    if (f.option(g_.option3)) f.setze(g_.text4, Zahlwert{Textform::zahl, f.zahl(g_.text2) * (9.0 / 100)});

    // Both surcharges are rounded before they are added, so the total matches the figures shown. A
    // tax of 3086 under splitting with 9 % church tax gives 3086 + 170 + 278 = 3534; the unrounded
    // sum, 3533.47, would show 3533.
    f.setze(g_.text3, Zahlwert{Textform::waehrung0, f.zahl(g_.text3)});
    f.setze(g_.text4, Zahlwert{Textform::waehrung0, f.zahl(g_.text4)});
    f.setze(g_.text5, Zahlwert{Textform::zahl, (f.zahl(g_.text3) + f.zahl(g_.text2)) + f.zahl(g_.text4)});
    f.setze(g_.text5, Zahlwert{Textform::waehrung0, f.zahl(g_.text5)});
    if (w) {
        w->schritt("soli", f.zahl(g_.text3), "auf volle Euro gerundet; " + std::string(soliQuelle), "Text3");
        w->schritt("kirchensteuer", f.zahl(g_.text4),
                   f.option(g_.option1)   ? std::string("keine Kirchensteuer")
                   : f.option(g_.option2) ? "8 % der Einkommensteuer, auf volle Euro gerundet; " + std::string(kircheQuelle)
                                          : "9 % der Einkommensteuer, auf volle Euro gerundet; " + std::string(kircheQuelle),
                   "Text4");
        w->schritt("gesamt", f.zahl(g_.text5), "die drei zusammen, auf volle Euro gerundet", "Text5");
    }

    const double einkommen = f.zahl(g_.text1);
    // No share of an income of 0: an earlier percentage must not remain.
    if (einkommen == 0) {
        f.setze(g_.text6, "");
    } else {
        // For example, a total of 6650 on an income of 30000 gives 22.17.
        f.setze(g_.text6, Zahlwert{Textform::muster2, f.zahl(g_.text5) * 100 / einkommen});
        if (w) w->schritt("prozent", f.zahl(g_.text6), "Gesamt in Prozent des zu versteuernden Einkommens, zwei Stellen", "Text6");
    }
}

}  // namespace quorvel
