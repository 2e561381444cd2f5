#include "ui/rentenschaetzung.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "rente/rente.h"

namespace quorvel {

namespace {

constexpr Farbe rosa = rgb(255, 192, 192);
constexpr Farbe apricot = rgb(255, 224, 192);
constexpr Farbe hellcyan = rgb(192, 255, 255);
constexpr Farbe hellgelb = rgb(255, 255, 192);
constexpr Farbe mittelblau = rgb(128, 128, 255);
constexpr Farbe flieder = rgb(255, 192, 255);

// Labels of both frames carry a single border on the window's blue.
constexpr Steuerelement label(std::string_view name, std::string_view container, int links, int oben,
                              int breite, int hoehe, std::string_view text,
                              Ausrichtung ausrichtung = Ausrichtung::Links, Farbe vorne = {},
                              Farbe hinten = fensterBlau) {
    return {.name = name,
            .art = Art::Label,
            .links = links,
            .oben = oben,
            .breite = breite,
            .hoehe = hoehe,
            .text = text,
            .container = container,
            .hinten = hinten,
            .vorne = vorne,
            .ausrichtung = ausrichtung,
            .rahmen = true};
}

constexpr Steuerelement feld(std::string_view name, std::string_view container, int links, int oben,
                             int breite, int hoehe, Farbe hinten = {}) {
    return {.name = name,
            .art = Art::TextBox,
            .links = links,
            .oben = oben,
            .breite = breite,
            .hoehe = hoehe,
            .container = container,
            .hinten = hinten,
            .ausrichtung = Ausrichtung::Mitte};
}

constexpr Steuerelement ergebnis(std::string_view name, int links, int oben, int breite) {
    return feld(name, "Frame2", links, oben, breite, 285);
}

constexpr Steuerelement rente(std::string_view name, int links, int oben) {
    return feld(name, "Frame2", links, oben, 1095, 285, hellcyan);
}

constexpr Steuerelement alter(std::string_view name, int oben, std::string_view text) {
    return label(name, "Frame2", 480, oben, 975, 255, text);
}

constexpr Steuerelement frame(std::string_view name, int oben, int hoehe, std::string_view text,
                              Farbe hinten = {}) {
    return {.name = name,
            .art = Art::Frame,
            .links = 240,
            .oben = oben,
            .breite = 8775,
            .hoehe = hoehe,
            .text = text,
            .container = "Picture3",
            .hinten = hinten,
            .rahmen = true};
}

constexpr Steuerelement option(std::string_view name, int oben, int hoehe, std::string_view text,
                               bool an = false) {
    return {.name = name,
            .art = Art::Option,
            .links = 6840,
            .oben = oben,
            .breite = 1695,
            .hoehe = hoehe,
            .text = text,
            .container = "Frame1",
            .an = an,
            .gruppe = "Frame1"};
}

constexpr Steuerelement knopf(std::string_view name, int links, int breite, std::string_view text,
                              Farbe hinten = {}) {
    return {.name = name,
            .art = Art::Button,
            .links = links,
            .oben = 7560,
            .breite = breite,
            .hoehe = 325,
            .text = text,
            .container = "Picture3",
            .hinten = hinten};
}

constexpr Steuerelement leiste(std::string_view name, Art art, int links, int oben, int breite, int hoehe) {
    return {.name = name,
            .art = art,
            .links = links,
            .oben = oben,
            .breite = breite,
            .hoehe = hoehe,
            .kleinerSchritt = 50,
            .grosserSchritt = 100};
}

constexpr Steuerelement verborgen(Steuerelement e) {
    e.sichtbar = false;
    return e;
}

constexpr Ausrichtung mitte = Ausrichtung::Mitte;

// Creation order is stacking order: the scroll bars and the corner square come last so that
// the picture box never covers them, and the small picture first, so that it lies beneath.
constexpr std::array elemente{
    Steuerelement{.name = "Zierbild", .art = Art::Bild, .breite = 240, .hoehe = 240},
    // A picture box has its single border; only the corner square goes without.
    Steuerelement{.name = "Picture3",
                  .art = Art::Bild,
                  .links = 360,
                  .oben = 0,
                  .breite = 9375,
                  .hoehe = 8295,
                  .hinten = fensterBlau,
                  .rahmen = true},

    // The input frame takes the window's blue; the results frame keeps the look of a frame.
    frame("Frame1", 120, 1815, "Dateneingabe", fensterBlau),
    label(
        "Label31", "Frame1", 240, 480, 2055, 735,
        "                                            Sozialversicherungpflichtige monatliche Bruttoeinkünfte",
        mitte, dunkelrot),
    feld("Text1", "Frame1", 240, 1200, 2055, 405),
    label("Label18", "Frame1", 2760, 480, 1575, 735,
          "                                      heutiges Alter (optional)", mitte, {}, apricot),
    feld("Text30", "Frame1", 2760, 1200, 1575, 375),
    label("Label33", "Frame1", 4680, 480, 1935, 735, "Sozialversicherungsfreie Jahre nach dem 20. Lebensjahr",
          mitte, dunkelrot),
    feld("Text3", "Frame1", 4680, 1200, 1935, 375),
    option("Option1", 480, 495, "alte Bundesländer", true),
    option("Option2", 1080, 375, "neue Bundesländer"),

    frame("Frame2", 2040, 4335, "Rentenschätzung"),
    label("Label15", "Frame2", 480, 360, 975, 735, "                Rentenalter", mitte),
    label("Label25", "Frame2", 1920, 360, 1215, 735, "geschätzte monatliche Bruttorente", mitte),
    label("Labe27", "Frame2", 3960, 360, 1455, 735, " Eigenanteil an der Kranken- und Pflegeversicherung ",
          mitte),
    label("Label28", "Frame2", 6360, 360, 1695, 735, "geschätzte monatliche Nettorente", mitte),
    alter("Label5", 1200, "65"),
    ergebnis("Text4", 1920, 1200, 1215),
    ergebnis("Text7", 3960, 1200, 1455),
    ergebnis("Text10", 6360, 1200, 1575),
    alter("Label6", 1680, "64"),
    ergebnis("Text5", 1920, 1680, 1215),
    ergebnis("Text8", 3960, 1680, 1455),
    ergebnis("Text11", 6360, 1680, 1575),
    alter("Label7", 2160, "63"),
    ergebnis("Text6", 1920, 2160, 1215),
    ergebnis("Text9", 3960, 2160, 1455),
    ergebnis("Text12", 6360, 2160, 1575),
    alter("Label12", 2640, "62"),
    ergebnis("Text14", 1920, 2640, 1215),
    ergebnis("Text15", 4080, 2640, 1335),
    ergebnis("Text16", 6360, 2640, 1575),
    label("Label11", "Frame2", 120, 3240, 2415, 255, "volle Erwerbsminderungsrente"),
    rente("Text13", 2640, 3240),
    label("Label13", "Frame2", 120, 3600, 2415, 255, "teilweise Erwerbsminderungsrente"),
    rente("Text17", 2640, 3600),
    label("Label14", "Frame2", 3960, 3240, 1815, 255, "große Witwenrente 60%"),
    rente("Text18", 5880, 3240),
    label("Labe5", "Frame2", 3960, 3600, 1815, 255, "große Witwenrente 55%"),
    rente("Text28", 5880, 3600),
    label("Label36", "Frame2", 7200, 3240, 1335, 255, "kl. Witwenrente", mitte),
    feld("Text29", "Frame2", 7200, 3600, 1335, 285, hellcyan),
    // Never shown: they carry the share of the ceiling and the yearly rate between the steps.
    verborgen(label("Label2", "Frame2", 6120, 1680, 855, 285, "Label2", mitte)),
    verborgen(label("Label1", "Frame2", 6120, 1440, 855, 285, "Label1", mitte)),

    label("Label8", "Picture3", 360, 6480, 8775, 735,
          "Dieser Rentenrechner beruht auf dem Näherungsverfahren des Bundesministeriums für Finanzen zur "
          "Schätzung der voraussichtlichen Altersrente. Bitte beachten Sie, dass dieses Verfahren nur eine "
          "grobe "
          "Schätzung ist, und das Ergebnis von der tatsächlich zu erwartenden Rente abweichen wird.",
          mitte, {}, rosa),
    knopf("Command1", 600, 1095, "berechnen", hellgruen),
    knopf("Command5", 1920, 1455, "neue Berechnung", hellgelb),
    knopf("Command2", 3600, 1575, "Fenster schließen", mittelblau),
    knopf("Command3", 5400, 2295, "Rentenschätzung beenden", flieder),
    knopf("Command4", 7920, 975, "drucken"),

    leiste("HScroll1", Art::HLeiste, 360, 8280, 6135, 255),
    leiste("VScroll1", Art::VLeiste, 9720, 0, 255, 5175),
    // The corner square between the bars; shown only with one of them, and without a border.
    Steuerelement{.name = "Picture4",
                  .art = Art::Bild,
                  .links = 9720,
                  .oben = 8280,
                  .breite = 255,
                  .hoehe = 255,
                  .sichtbar = false},
};

constexpr Fensterbeschreibung entwurf{
    .name = "Rentenschaetzung",
    .titel = "   Rentenschätzung",
    // Restored size: the picture box with its left margin and a border.
    .breite = 9855,
    .hoehe = 8745,
    .hinten = fensterBlau,
    .elemente = elemente,
};

// Screen order; the cells of the table are captioned by their row's age.
constexpr std::array<Fenster::Ergebniszeile, 17> zeilen{{
    {"Label5", "Text4"},
    {"Label5", "Text7"},
    {"Label5", "Text10"},
    {"Label6", "Text5"},
    {"Label6", "Text8"},
    {"Label6", "Text11"},
    {"Label7", "Text6"},
    {"Label7", "Text9"},
    {"Label7", "Text12"},
    {"Label12", "Text14"},
    {"Label12", "Text15"},
    {"Label12", "Text16"},
    {"Label11", "Text13"},
    {"Label14", "Text18"},
    {"Label13", "Text17"},
    {"Labe5", "Text28"},
    {"Label36", "Text29"},
}};

int laenge(int wert) { return std::max(wert, 0); }

// A bar's value always lies between its minimum 0 and its maximum, whichever is larger.
int imBereich(int wert, int max) { return std::clamp(wert, std::min(0, max), std::max(0, max)); }

}  // namespace

// The start state and the handles, made once for every window of this kind.
const Rentenschaetzung::Vorlage& Rentenschaetzung::vorlage() {
    static const Vorlage v{startfelder(entwurf)};
    return v;
}

Rentenschaetzung::Rentenschaetzung(Oberflaeche& oberflaeche)
    : Fenster(entwurf, vorlage().start, oberflaeche),
      rentenfelder_(vorlage().rentenfelder),
      option1_(vorlage().option1),
      option2_(vorlage().option2) {}

const Fensterbeschreibung& Rentenschaetzung::tabelle() { return entwurf; }

std::span<const Fenster::Ergebniszeile> Rentenschaetzung::ergebnisse() const { return zeilen; }

void Rentenschaetzung::klick(std::string_view name) {
    if (name == "Command1") {
        rechne([this] { berechnen(); });
    } else if (name == "Command2") {
        oberflaeche().verbergen();
    } else if (name == "Command3") {
        oberflaeche().entladen();
    } else if (name == "Command5") {
        oberflaeche().neuLaden();
    } else if (name == "Command4") {
        oberflaeche().drucken();
    }
}

void Rentenschaetzung::berechnen() {
    Felder& f = felder();
    if (f.option(option1_)) schaetzeRente(f, rentenfelder_, oberflaeche(), alteLaender, weg());
    if (f.option(option2_)) schaetzeRente(f, rentenfelder_, oberflaeche(), neueLaender, weg());
    const Griff text1 = rentenfelder_.text1;
    if (f.istZahl(text1)) f.setze(text1, Zahlwert{Textform::waehrung0, f.zahl(text1)});
}

// Silent tidies; the computation reports what is still wrong.
void Rentenschaetzung::fokusVerloren(std::string_view name) {
    Felder& f = felder();
    if (name == "Text1") {
        if (f.text("Text1").empty()) f.setze("Text1", "0");
        // Whole euros: cents typed into the income are rounded away here. An amount too large
        // to be shown stays as typed: the computation says so.
        try {
            versuche([&] { f.setze("Text1", waehrungsText(f.zahl("Text1"), 0)); });
        } catch (const ZuGross&) {
        }
    } else if (name == "Text3") {
        if (f.text("Text3").empty()) f.setze("Text3", "0");
        const std::string& t = f.text("Text3");
        if (!istZahl(t) || zahlAusText(t) < 0) f.setze("Text3", "0");
    }
}

void Rentenschaetzung::groesse(int innenBreite, int innenHoehe, bool minimiert) {
    if (minimiert) return;
    Felder& f = felder();
    const Lage bild = f.zustand("Picture3").lage;
    const int leisteHoch = f.zustand("HScroll1").lage.hoehe;
    const int leisteBreit = f.zustand("VScroll1").lage.breite;

    // Each bar is needed by its own direction alone.
    const bool senkrecht = bild.hoehe > innenHoehe;
    const bool waagrecht = bild.breite > innenBreite;
    f.setzeSichtbar("VScroll1", senkrecht);
    f.setzeSichtbar("HScroll1", waagrecht);
    f.setzeSichtbar("Picture4", senkrecht || waagrecht);

    // Both bars stop short of the corner square, even when the other bar is hidden. On a window
    // narrower or lower than a bar the lengths would turn negative; they stay at 0.
    Lage ecke = f.zustand("Picture4").lage;
    ecke.links = innenBreite - leisteBreit;
    ecke.oben = innenHoehe - leisteHoch;
    f.setzeLage("HScroll1", Lage{0, innenHoehe - leisteHoch, laenge(ecke.links), leisteHoch});
    f.setzeLage("VScroll1", Lage{innenBreite - leisteBreit, 0, leisteBreit, laenge(ecke.oben)});
    f.setzeLage("Picture4", ecke);

    const int maxSenkrecht = zuInt16(double(bild.hoehe) - innenHoehe + leisteHoch);
    const int maxWaagrecht = zuInt16(double(bild.breite) - innenBreite + leisteBreit);
    for (auto [name, max] :
         {std::pair<std::string_view, int>{"VScroll1", maxSenkrecht}, {"HScroll1", maxWaagrecht}}) {
        const int alt = f.zustand(name).wert;
        f.setzeLeiste(name, alt, max);
        // A lower maximum pulls the value with it, and the picture box follows the value.
        if (imBereich(alt, max) != alt) setzeWert(name, alt);
    }
}

void Rentenschaetzung::rollen(std::string_view leiste, int wert) {
    if (leiste != "HScroll1" && leiste != "VScroll1")
        throw std::invalid_argument(std::string(leiste) + " ist keine Bildlaufleiste");
    setzeWert(leiste, wert);
}

void Rentenschaetzung::setzeWert(std::string_view leiste, int wert) {
    Felder& f = felder();
    const int max = f.zustand(leiste).max;
    const int w = imBereich(wert, max);
    f.setzeLeiste(leiste, w, max);
    Lage bild = f.zustand("Picture3").lage;
    (leiste == "HScroll1" ? bild.links : bild.oben) = -w;
    f.setzeLage("Picture3", bild);
}

}  // namespace quorvel
