#include "print/ausdruck.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace quorvel {

namespace {

// Where a text on the page comes from.
enum class Quelle {
    Keine,
    Fest,  // the text itself
    Feld,  // the current text of a control: a label's caption, a text box, a list's shown text
};

struct Text {
    double x = 0;
    Quelle quelle = Quelle::Keine;
    std::string_view inhalt;  // the text, or the control's name
    bool mittig = false;      // centred in the printable area; x is ignored
};

// The answer of a ja/nein option pair, written as a word into its code field.
struct JaNein {
    std::string_view feld;
    std::string_view ja;  // the "ja" option of the pair
};

// One row of a page in drawing order: a label, optionally a value on the same line.
struct Zeile {
    double y = 0;
    Druckschrift schrift;
    Text beschriftung;
    Text wert{};
    std::span<const JaNein> vorher{};  // written before the row is drawn
};

constexpr Text fest(double x, std::string_view text) { return {x, Quelle::Fest, text}; }
constexpr Text feld(double x, std::string_view name) { return {x, Quelle::Feld, name}; }

// 121 underscores: wider than the printable area of a usual page, so it runs from edge to edge.
constexpr std::string_view schlussstrich =
    "_________________________________________________________________________________________________"
    "________________________";
static_assert(schlussstrich.size() == 121);
constexpr Text mittig(std::string_view text) { return {0, Quelle::Fest, text, true}; }

// ---- Lohnsteuer2006 ----

constexpr Druckschrift ueberschrift{"Arial", 14, true};
constexpr Druckschrift zeilenschrift{"Arial", 10, true};

constexpr std::string_view kurzstrich = "_____________";

constexpr std::array<JaNein, 3> jaNein2006{{
    {"Text8", "Option8"},
    {"Text9", "Option10"},
    {"Text10", "Option11"},
}};

constexpr Zeile reihe(double y, std::string_view label, std::string_view wert) {
    return {y, zeilenschrift, feld(3.0, label), feld(14.5, wert)};
}

constexpr std::array lohnsteuer2006{
    Zeile{2.0, ueberschrift, fest(2.0, "Lohnsteuerberechnung  2006")},
    Zeile{4.0, ueberschrift, fest(2.5, "Berechnungsdaten")},
    reihe(5.0, "Label1", "Text1"),
    reihe(5.5, "Label2", "Combo10"),
    reihe(6.0, "Label3", "Combo9"),
    reihe(6.5, "Label4", "Combo8"),
    reihe(7.0, "Label5", "Combo7"),
    reihe(7.5, "Label6", "Combo6"),
    // Its own wording: the window's caption of the rate carries an example instead.
    Zeile{8.0, zeilenschrift, fest(3.0, "Krankenversicherung in % (0=Privat)"), feld(14.5, "Text7")},
    reihe(8.5, "Label25", "Combo11"),
    reihe(9.0, "Label26", "Combo12"),
    Zeile{9.5, zeilenschrift, feld(3.0, "Label8"), feld(14.5, "Text8"), jaNein2006},
    reihe(10.0, "Label9", "Text9"),
    reihe(10.5, "Label10", "Text10"),
    reihe(11.0, "Label11", "Text11"),
    reihe(11.5, "Label13", "Text13"),
    Zeile{13.0, ueberschrift, fest(2.5, "Berechnungsergebnis")},
    reihe(14.0, "Label14", "Text14"),
    reihe(14.5, "Label15", "Text15"),
    reihe(15.0, "Label16", "Text16"),
    Zeile{15.0, zeilenschrift, fest(13.9, kurzstrich)},
    reihe(15.5, "Label23", "Text24"),
    reihe(17.0, "Label17", "Text17"),
    reihe(17.5, "Label18", "Text18"),
    reihe(18.0, "Label19", "Text19"),
    reihe(18.5, "Label20", "Text20"),
    Zeile{18.5, zeilenschrift, fest(13.9, kurzstrich)},
    reihe(19.0, "Label24", "Text25"),
    reihe(20.0, "Label21", "Text21"),
    reihe(20.5, "Label22", "Text22"),
    Zeile{26.5, zeilenschrift, mittig(schlussstrich)},
};

// ---- Rentenschaetzung ----

constexpr Druckschrift titelschrift{"Arial", 12, true};
constexpr Druckschrift textschrift{"Arial", 10, false};
constexpr Druckschrift kopfschrift{"Arial", 10, true};

constexpr Zeile text(double y, Text links, Text rechts = {}) { return {y, textschrift, links, rechts}; }
constexpr Zeile kopf(double y, double x, std::string_view inhalt) {
    return {y, kopfschrift, fest(x, inhalt)};
}

// The table of the four retirement ages is drawn column by column.
constexpr std::array rente{
    Zeile{2.0, titelschrift,
          fest(2.0, "Rentenschätzung nach dem Näherungsverfahren der Bundesanstalt für Finanzen")},
    text(5.0, fest(3.0, "Sozialversicherungpflichtige monatliche Bruttoeinkünfte"), feld(14.0, "Text1")),
    text(6.0, fest(3.0, "heutiges Alter "), feld(14.5, "Text30")),
    text(7.0, feld(3.0, "Label33"), feld(14.5, "Text3")),
    kopf(8.5, 1.0, "Rentenalter"),
    kopf(8.5, 4.0, "geschätzte monatliche "),
    kopf(9.0, 4.5, "Bruttorente "),
    kopf(8.5, 9.0, "Eigenanteil an der"),
    kopf(9.0, 9.0, "Kranken- und"),
    kopf(9.5, 9.0, "Pflegeversicherung  "),
    kopf(8.5, 14.0, "geschätzte monatliche"),
    kopf(9.0, 14.5, "Nettorente "),
    text(10.0, feld(1.5, "Label5")),
    text(11.0, feld(1.5, "Label6")),
    text(12.0, feld(1.5, "Label7")),
    text(13.0, feld(1.5, "Label12")),
    text(10.0, feld(5.0, "Text4")),
    text(11.0, feld(5.0, "Text5")),
    text(12.0, feld(5.0, "Text6")),
    text(13.0, feld(5.0, "Text14")),
    text(10.0, feld(10.0, "Text7")),
    text(11.0, feld(10.0, "Text8")),
    text(12.0, feld(10.0, "Text9")),
    text(13.0, feld(10.0, "Text15")),
    text(10.0, feld(15.0, "Text10")),
    text(11.0, feld(15.0, "Text11")),
    text(12.0, feld(15.0, "Text12")),
    text(13.0, feld(15.0, "Text16")),
    text(14.0, feld(3.0, "Label11"), feld(14.0, "Text13")),
    text(15.0, feld(3.0, "Label13"), feld(14.0, "Text17")),
    text(16.0, feld(3.0, "Label14"), feld(14.0, "Text18")),
    text(17.0, fest(3.0, "große Witwenrente 55%"), feld(14.0, "Text28")),
    text(18.0, feld(3.0, "Label36"), feld(14.0, "Text29")),
    text(22.0, fest(2.5,
                    "Diese Rentenberechnung beruht auf dem Näherungsverfahren des Bundesministeriums für "
                    "Finanzen ")),
    text(22.5, fest(1.0,
                    "Schätzung der voraussichtlichen Altersrente. Bitte beachten Sie, dass dieses Verfahren "
                    "nur eine grobe Schätzung ist, .")),
    text(23.0, fest(5.0, "und das Ergebnis von der tatsächlich zu erwartenden Rente abweichen wird.")),
    text(26.5, mittig(schlussstrich)),
};

// ---- drawing ----

void schreibe(const Felder& felder, double y, const Text& t, Druckflaeche& flaeche) {
    const std::string_view inhalt =
        t.quelle == Quelle::Feld ? std::string_view(felder.text(t.inhalt)) : t.inhalt;
    double x = t.x;
    if (t.mittig) {
        const double flaechenbreite = flaeche.breite();
        x = (flaechenbreite - flaeche.textBreite(inhalt)) / 2;
    }
    flaeche.position(x, y);
    flaeche.schreibe(inhalt);
}

void seite(Felder& felder, std::span<const Zeile> zeilen, Druckflaeche& flaeche) {
    flaeche.hochformat();
    flaeche.zentimeter();
    std::optional<Druckschrift> schrift;
    for (const Zeile& z : zeilen) {
        for (const JaNein& j : z.vorher) felder.setze(j.feld, felder.option(j.ja) ? "ja" : "Nein");
        // The font changes only where the page changes it, as a printer keeps its font.
        if (schrift != z.schrift) {
            flaeche.schrift(z.schrift);
            schrift = z.schrift;
        }
        schreibe(felder, z.y, z.beschriftung, flaeche);
        if (z.wert.quelle != Quelle::Keine) schreibe(felder, z.y, z.wert, flaeche);
    }
    // The number of copies is the printer's, as chosen in the dialog: the page is drawn once.
    flaeche.beenden();
}

bool drucke(Felder& felder, Druckdialog& dialog, Druckflaeche& flaeche, std::span<const Zeile> zeilen) {
    try {
        if (!dialog.bestaetigt()) return false;
        seite(felder, zeilen, flaeche);
        return true;
    } catch (const Druckfehler&) {
        return false;
    }
}

struct Ausdruckart {
    std::string_view klasse;
    std::string_view kennung;
    Ausdruck ausdruck;
};

constexpr std::array ausdrucke{
    Ausdruckart{"Lohnsteuer2006", "lohnsteuer2006", &druckenLohnsteuer2006},
    Ausdruckart{"Rentenschaetzung", "rente", &druckenRent},
};

}  // namespace

bool druckenLohnsteuer2006(Felder& felder, Druckdialog& dialog, Druckflaeche& flaeche) {
    return drucke(felder, dialog, flaeche, lohnsteuer2006);
}

bool druckenRent(Felder& felder, Druckdialog& dialog, Druckflaeche& flaeche) {
    return drucke(felder, dialog, flaeche, rente);
}

Ausdruck findeAusdruck(std::string_view fenster) {
    for (const Ausdruckart& a : ausdrucke)
        if (a.klasse == fenster || a.kennung == fenster) return a.ausdruck;
    return nullptr;
}

}  // namespace quorvel
