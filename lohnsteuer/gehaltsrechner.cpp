/*
 * Runs the payroll for one pay period: it reads the window's fields, scales the wage to a year,
 * calls an engine, and writes taxes, contributions, deductions and net pay back as fields. Each
 * run makes two passes, the first on the regular wage and the second with other payments added;
 * the difference between them is charged whole to this period, while the first pass is divided by
 * the periods in a year. The 2004 run skips failing annual steps and returns the first field at
 * fault, whereas the 2005 and 2006 runs stop with an exception.
 */
#include "lohnsteuer/gehaltsrechner.h"

#include <array>

#include "lohnsteuer/jahreswerte.h"
#include "numfmt/zahlen.h"

namespace quorvel::lohnsteuer {

// Pairs the number of periods in a year with a small supplement per period. Only the 2006 run uses
// the supplement; the others take the factor alone.
Zeitraum zeitraum(double code) {
    // A year counts as 360 / 7 weeks and 360 days.
    if (code == 2) return {12, 0.0067};
    // The 360.0 keeps this a floating-point division; with integers, 360 / 7 would be 51 instead
    // of about 51.43.
    if (code == 3) return {360.0 / 7, 0.0089};
    if (code == 4) return {360, 0.0056};
    // Every other code counts as a full year. The factor 1 leaves amounts undivided and is also
    // what the 2006 run tests to recognise a yearly run.
    return {1, 0};
}

namespace {

// The result is the kztab by which the engines divide the income: 2 for class 3, 1 for every other
// class.
double tabellenart(double stkl) { return stkl == 3 ? 2 : 1; }

// The tax that the other payments cause falls whole into this period; the tax on the regular
// wage is spread over the year. The wage tax is cut to whole euros before the two are combined.
Steuerergebnis steuernDerPeriode(const Steuerergebnis& ohne, double dL, double dS, double dK, double faktor) {
    // With a first-pass wage tax of 2500.90, dL 120.70 and factor 12, the parts are 120 and 2500 /
    // 12 = 208.333, which together are cut to 328.33. Surcharge and church tax skip the cut to
    // whole euros and are cut only once, to cents.
    return {
        ganzzahl((ganzzahl(dL) + ganzzahl(ohne.lohnsteuer) / faktor) * 100) / 100,
        ganzzahl((dS + ohne.soli / faktor) * 100) / 100,
        ganzzahl((dK + ohne.kirchensteuer / faktor) * 100) / 100,
    };
}

Beitragsergebnis beitraegeDerPeriode(const Beitragsergebnis& ohne, const Beitragsergebnis& mit,
                                     double faktor) {
    // With 1200 in the first pass, 1250 in the second and factor 12, the period bears 50 + 100 =
    // 150. Once the wage is above a contribution ceiling both passes agree, and the other payments
    // add nothing. Nothing is rounded here.
    return {
        (mit.rente - ohne.rente) + ohne.rente / faktor,
        (mit.kranken - ohne.kranken) + ohne.kranken / faktor,
        (mit.pflege - ohne.pflege) + ohne.pflege / faktor,
        (mit.arbeitslosen - ohne.arbeitslosen) + ohne.arbeitslosen / faktor,
    };
}

// The first pass comes first in the arguments but is the one subtracted; swapping them would turn
// the tax on other payments into a credit.
Steuerergebnis differenz(const Steuerergebnis& ohne, const Steuerergebnis& mit) {
    return {mit.lohnsteuer - ohne.lohnsteuer, mit.soli - ohne.soli, mit.kirchensteuer - ohne.kirchensteuer};
}

// The fields are read back as numbers; their texts are formed only where someone looks at them.
Zahlwert alsZahl(double wert) { return {Textform::zahl, wert}; }

// The wage tax comes as its own argument so that a run can choose its text form; the lohnsteuer
// inside s is not read here.
void schreibeBetraege(Felder& f, const Lohnfelder& lf, Zahlwert lohnsteuer, const Steuerergebnis& s,
                      const Beitragsergebnis& b) {
    f.setze(lf.text14, lohnsteuer);
    f.setze(lf.text15, alsZahl(s.soli));
    f.setze(lf.text16, alsZahl(s.kirchensteuer));
    f.setze(lf.text17, alsZahl(b.rente));
    f.setze(lf.text18, alsZahl(b.kranken));
    f.setze(lf.text19, alsZahl(b.pflege));
    f.setze(lf.text20, alsZahl(b.arbeitslosen));
}

// The deductions are summed from the fields as just written, so their text form enters the sum.
void abzuegeUndNetto(Felder& f, const Lohnfelder& lf, double lohn, double sonstige) {
    // These reads need schreibeBetraege to have run first; otherwise the sum would use whatever
    // the result fields held before.
    const double t14 = f.zahl(lf.text14), t15 = f.zahl(lf.text15), t16 = f.zahl(lf.text16);
    const double t17 = f.zahl(lf.text17), t18 = f.zahl(lf.text18), t19 = f.zahl(lf.text19);
    const double t20 = f.zahl(lf.text20);
    const double d = (((((t14 + t15) + t16) + t17) + t18) + t19) + t20;
    f.setze(lf.text21, alsZahl(d));
    // Net pay starts from the amounts of the period as entered, not from the annual wage.
    f.setze(lf.text22, alsZahl((lohn + sonstige) - d));
}

// The mini-job base replaces the contributions; the other payments then add none.
Beitragsergebnis minijobBeitraege(const Beitragsergebnis& jahr, double faktor) {
    return {jahr.rente / faktor, jahr.kranken / faktor, jahr.pflege / faktor, jahr.arbeitslosen / faktor};
}

// The trail of a pass: its annual gross and what the allowances leave of it.
void meldeJahr(Rechenweg* weg, int durchgang, double brutto, std::string_view sonstige) {
    // The number assigns the following steps to a pass: 1 for the regular wage, 2 with the other
    // payments. The period results are reported under 0.
    weg->durchgang(durchgang);
    weg->schritt("jahresbrutto", brutto, "Lohn des Zeitraums mal Zeiträume im Jahr" + std::string(sonstige));
}

void meldeLohnNachFreibetraegen(Rechenweg* weg, double lohn) {
    weg->schritt("lohn_nach_freibetraegen", lohn,
                 "Jahresbruttolohn weniger Altersentlastungsbetrag und Versorgungsfreibetrag");
}

// The period amounts as the run has written them, each standing in its result field.
enum class Jahrgang { bis2005, ab2006 };
// Reads the amounts back from the result fields, so it may run only after the deductions and net
// pay have been written.
void meldePeriode(Rechenweg* weg, const Felder& f, const Lohnfelder& lf, Jahrgang jahr, bool minijob) {
    weg->durchgang(0);
    // The wording has to follow the calculation: up to 2005, surcharge and church tax on other
    // payments are differences between the passes, while 2006 derives them from the wage tax
    // difference.
    const bool neu = jahr == Jahrgang::ab2006;
    const std::string beitrag =
        minijob ? "Jahresbeitrag auf den Lohn in der Gleitzone, durch die Zeiträume im Jahr"
                : "Jahresbeitrag ohne sonstige Bezüge durch die Zeiträume im Jahr, dazu der Beitrag auf die "
                  "sonstigen Bezüge (Durchgang 2 weniger Durchgang 1)";
    const std::string zuschlag = neu ? " durch die Zeiträume im Jahr, dazu "
                                     : " durch die Zeiträume im Jahr, dazu der Unterschied der "
                                       "Durchgänge 2 und 1; auf Cent abgeschnitten";
    struct Zeile {
        std::string_view schluessel;
        // A pointer to a member of Lohnfelder, so one loop can read every row through lf. It must
        // name the same field as the text in feld, or the trail would show one field's amount
        // under another's name.
        Griff Lohnfelder::*griff;
        std::string_view feld;
        std::string regel;
    };
    const std::array zeilen{
        Zeile{"lohnsteuer", &Lohnfelder::text14, "Text14",
              "Jahreslohnsteuer ohne sonstige Bezüge auf volle Euro abgerundet durch die Zeiträume im Jahr, "
              "dazu die Lohnsteuer auf die sonstigen Bezüge (Durchgang 2 weniger Durchgang 1, auf volle Euro "
              "abgerundet); auf Cent abgeschnitten"},
        Zeile{"soli", &Lohnfelder::text15, "Text15",
              "Solidaritätszuschlag des Jahres" +
                  (neu ? zuschlag + "5,5 % der Lohnsteuer auf die sonstigen Bezüge; auf Cent abgeschnitten"
                       : zuschlag)},
        Zeile{"kirchensteuer", &Lohnfelder::text16, "Text16",
              "Kirchensteuer des Jahres" +
                  (neu ? zuschlag + "der Kirchensteuersatz der Lohnsteuer auf die sonstigen Bezüge; auf Cent "
                                    "abgeschnitten"
                       : zuschlag)},
        Zeile{"rentenversicherung", &Lohnfelder::text17, "Text17", beitrag},
        Zeile{"krankenversicherung_beitrag", &Lohnfelder::text18, "Text18", beitrag},
        Zeile{"pflegeversicherung", &Lohnfelder::text19, "Text19", beitrag},
        Zeile{"arbeitslosenversicherung", &Lohnfelder::text20, "Text20", beitrag},
    };
    for (const Zeile& z : zeilen) weg->schritt(z.schluessel, f.zahl(lf.*z.griff), z.regel, z.feld);
    // The sums of the taxes and of the contributions follow in the window's own step.
    weg->schritt("abzuege", f.zahl(lf.text21), "Steuern und Beiträge zusammen", "Text21");
    weg->schritt("netto", f.zahl(lf.text22), "Lohn und sonstige Bezüge weniger die Abzüge", "Text22");
}

void meldeMinijob(Rechenweg* weg, const Sozialwerte& s, double basis) {
    weg->durchgang(0);
    // The 9600 in this text repeats the limit that the 2004 and 2005 runs test, so the two have to
    // change together.
    weg->schritt("minijob_basis", basis,
                 "MiniJob mit weniger als 9600 € im Jahr: " + zahlText(s.gleitFaktor) + " · " +
                     waehrungsText(s.gleitUnten, 0) + " + (2 − " + zahlText(s.gleitFaktor) + ") · (Lohn − " +
                     waehrungsText(s.gleitUnten, 0) + "), weniger der Teil über der Hälfte; bis " +
                     waehrungsText(s.gleitUnten, 0) + " nichts; " + std::string(s.quelleGleitzone));
}

// 2004 reads its own fields leniently: a field that holds no number is 0.
double nachsichtig(const Felder& f, Griff g) { return f.istZahl(g) ? f.zahl(g) : 0; }

// The engines name a code without a table row by their argument; every run reads the tax
// class from Text3 and the age from Text9.
std::string feldDesCodes(const OhneEintrag& o) { return o.argument() == "alter1" ? "Text9" : "Text3"; }

// 2005, 2006: the run stops; the failure reaches the caller with the field it came from.
template <class Lauf>
void mitCodefeld(Lauf&& lauf) {
    try {
        lauf();
    } catch (const OhneEintrag& o) {
        // A failure that already names its field passes on unchanged; only one without a name is
        // rebuilt with it. KeineZahl is not caught here and reaches the caller as thrown.
        if (!o.feld().empty()) throw;
        throw OhneEintrag(o.argument(), o.code(), feldDesCodes(o));
    }
}

// 2004: a failing annual routine is skipped; the first field it failed on is remembered.
template <class Schritt>
void ueberspringend(std::optional<std::string>& fehlfeld, Schritt&& schritt) {
    // A step that throws never reaches its assignment, so the variables it was to fill keep their
    // earlier values and the run goes on with them. Exceptions of other types are not held back.
    try {
        schritt();
    } catch (const KeineZahl& k) {
        // Only the first failure is kept; later steps may fail on the same field or on another
        // one.
        if (!fehlfeld) fehlfeld = k.feld();
    } catch (const OhneEintrag& o) {
        if (!fehlfeld) fehlfeld = feldDesCodes(o);
    }
}

}  // namespace

// Looks up the handles by name once, so that repeated runs can share them. Text12, Text26 and
// Text27 are absent because the engines find those themselves.
Lohnfelder::Lohnfelder(const Felder& f)
    : text1(f.finde("Text1")),
      text2(f.finde("Text2")),
      text3(f.finde("Text3")),
      text4(f.finde("Text4")),
      text5(f.finde("Text5")),
      text6(f.finde("Text6")),
      text7(f.finde("Text7")),
      text8(f.finde("Text8")),
      text9(f.finde("Text9")),
      text10(f.finde("Text10")),
      text11(f.finde("Text11")),
      text13(f.finde("Text13")),
      text14(f.finde("Text14")),
      text15(f.finde("Text15")),
      text16(f.finde("Text16")),
      text17(f.finde("Text17")),
      text18(f.finde("Text18")),
      text19(f.finde("Text19")),
      text20(f.finde("Text20")),
      text21(f.finde("Text21")),
      text22(f.finde("Text22")),
      text24(f.finde("Text24")),
      text25(f.finde("Text25")),
      text28(f.finde("Text28")),
      text29(f.finde("Text29")),
      text30(f.finde("Text30")) {}

// Looks up all handles on each call; a caller with many runs on the same fields can build
// Lohnfelder once and use the other overload.
std::optional<std::string> Gehaltsrechner(Felder& f, const Engine2004& e) {
    return Gehaltsrechner(f, Lohnfelder(f), e);
}

// Writes the result fields even when an annual step was skipped. An empty return value means that
// no step was skipped; otherwise it names the first field at fault.
std::optional<std::string> Gehaltsrechner(Felder& f, const Lohnfelder& lf, const Engine2004& e) {
    std::optional<std::string> fehlfeld;
    const double lohn = nachsichtig(f, lf.text1);
    const double code = nachsichtig(f, lf.text2);
    const double stkl = nachsichtig(f, lf.text3);
    const double krv = nachsichtig(f, lf.text4);
    const double zkf = nachsichtig(f, lf.text5);
    const double kist = nachsichtig(f, lf.text6);
    // Kept unchanged as the source for each pass, because the engine turns its own copy from a
    // percentage into a fraction.
    const double kvGelesen = nachsichtig(f, lf.text7);
    const double ost = nachsichtig(f, lf.text8);
    const double sonstige = nachsichtig(f, lf.text13);

    const double faktor = zeitraum(code).faktor;
    const double kztab = tabellenart(stkl);
    const double jahreslohn = faktor * lohn;
    double brutto = jahreslohn;

    // Declared outside the steps so that the tax step can still run when the allowance step fails:
    // with 0 in the first pass, with the first pass's value in the second.
    double jzre4 = 0;
    double kv = kvGelesen;
    // Starts at all zeros, which is what a skipped tax step leaves behind.
    Jahresergebnis ohne;
    if (e.weg) abseits([&] { meldeJahr(e.weg, 1, brutto, ""); });
    ueberspringend(fehlfeld, [&] {
        jzre4 = e.freibetraege(jahreslohn, faktor);
        if (e.weg) abseits([&] { meldeLohnNachFreibetraegen(e.weg, jzre4); });
    });
    ueberspringend(fehlfeld,
                   [&] { ohne = e.Steuerberechnung(jzre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist); });

    brutto = brutto + sonstige;
    Jahresergebnis mit;
    if (e.weg) abseits([&] { meldeJahr(e.weg, 2, brutto, ", dazu die sonstigen Bezüge"); });
    ueberspringend(fehlfeld, [&] {
        jzre4 = e.freibetraege(brutto, faktor);
        if (e.weg) abseits([&] { meldeLohnNachFreibetraegen(e.weg, jzre4); });
    });
    // The first pass may have divided kv by 100; without this reload a rate of 14 would enter the
    // second pass as 0.14 and end as 0.0014.
    kv = kvGelesen;
    ueberspringend(fehlfeld,
                   [&] { mit = e.Steuerberechnung(jzre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist); });

    const Steuerergebnis d = differenz(ohne.steuer, mit.steuer);
    const Steuerergebnis steuer =
        steuernDerPeriode(ohne.steuer, d.lohnsteuer, d.soli, d.kirchensteuer, faktor);
    Beitragsergebnis beitraege = beitraegeDerPeriode(ohne.beitraege, mit.beitraege, faktor);

    // A mini-job code that holds no number lets the branch run, whatever the wage.
    bool minijob = true;
    versuche([&] {
        const double minijobCode = f.zahl(lf.text10);  // read in every run, whatever the wage
        // The gross here already includes the other payments: a wage of 9000 with 700 on top is
        // 9700 and no longer qualifies.
        minijob = brutto < 9600 && minijobCode == 1;
    });
    if (minijob) {
        double kvMinijob = kvGelesen;
        // The reduced base comes from the regular annual wage alone, while the test above includes
        // the other payments.
        const double basis = e.minijob(jahreslohn, stkl);
        if (e.weg) abseits([&] { meldeMinijob(e.weg, werte2004.sozial, basis); });
        beitraege = minijobBeitraege(e.sozberech(basis, ost, kvMinijob), faktor);
    }

    // The order is fixed: the period amounts go into their fields first, then the deductions are
    // summed from them, and the trail reads both.
    schreibeBetraege(f, lf, alsZahl(steuer.lohnsteuer), steuer, beitraege);
    abzuegeUndNetto(f, lf, lohn, sonstige);
    if (e.weg) abseits([&] { meldePeriode(e.weg, f, lf, Jahrgang::bis2005, minijob); });
    return fehlfeld;
}

namespace {

// Every input is read and both passes are finished before the first result is written, so a field
// without a number stops the run with the old results still standing.
void lauf2005(Felder& f, const Lohnfelder& lf, Engine2005& e) {
    const double lohn = f.zahl(lf.text1);
    const double code = f.zahl(lf.text2);
    const double stkl = f.zahl(lf.text3);
    const double krv = f.zahl(lf.text4);
    const double zkf = f.zahl(lf.text5);
    const double kist = f.zahl(lf.text6);
    const double kvGelesen = f.zahl(lf.text7);
    const double ost = f.zahl(lf.text8);
    const double alt = f.zahl(lf.text9);
    // Not const, because the engine cuts it to cents in place; the second pass receives the cut
    // value.
    double fb = f.zahl(lf.text11);
    const double vbez = f.zahl(lf.text28);
    const double vbmonat = f.zahl(lf.text29);
    f.zahl(lf.text30);  // must be a number, though nothing uses it
    const double sonstige = f.zahl(lf.text13);

    const double faktor = zeitraum(code).faktor;
    const double kztab = tabellenart(stkl);
    const double jahreslohn = faktor * lohn;
    double brutto = jahreslohn;

    double kv = kvGelesen;
    if (e.weg) abseits([&] { meldeJahr(e.weg, 1, brutto, ""); });
    // Has to precede the tax step in each pass: besides the returned wage it leaves the pension
    // allowance in the engine, which is why this run takes the engine by non-const reference.
    double jzre4 = e.freibetraege(jahreslohn, faktor, alt, vbez);
    if (e.weg) abseits([&] { meldeLohnNachFreibetraegen(e.weg, jzre4); });
    const Jahresergebnis ohne =
        e.Steuerberechnung(jzre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist, faktor, vbmonat, vbez, fb);

    brutto = brutto + sonstige;
    if (e.weg) abseits([&] { meldeJahr(e.weg, 2, brutto, ", dazu die sonstigen Bezüge"); });
    jzre4 = e.freibetraege(brutto, faktor, alt, vbez);
    if (e.weg) abseits([&] { meldeLohnNachFreibetraegen(e.weg, jzre4); });
    kv = kvGelesen;
    const Jahresergebnis mit =
        e.Steuerberechnung(jzre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist, faktor, vbmonat, vbez, fb);

    const Steuerergebnis d = differenz(ohne.steuer, mit.steuer);
    const Steuerergebnis steuer =
        steuernDerPeriode(ohne.steuer, d.lohnsteuer, d.soli, d.kirchensteuer, faktor);
    Beitragsergebnis beitraege = beitraegeDerPeriode(ohne.beitraege, mit.beitraege, faktor);

    // Read before the wage is looked at, so a Text10 without a number stops this run even when the
    // wage is far too high for a mini-job; the 2004 run carries on instead.
    const double minijobCode = f.zahl(lf.text10);
    const bool minijob = brutto < 9600 && minijobCode == 1;
    if (minijob) {
        double kvMinijob = kvGelesen;
        const double basis = e.minijob(jahreslohn, stkl);
        if (e.weg) abseits([&] { meldeMinijob(e.weg, werte2005.sozial, basis); });
        // These contributions replace both passes' shares entirely, while the taxes computed above
        // stay.
        beitraege = minijobBeitraege(e.sozberech(basis, ost, kvMinijob), faktor);
    }

    schreibeBetraege(f, lf, alsZahl(steuer.lohnsteuer), steuer, beitraege);
    abzuegeUndNetto(f, lf, lohn, sonstige);
    if (e.weg) abseits([&] { meldePeriode(e.weg, f, lf, Jahrgang::bis2005, minijob); });
}

// Differs from the 2005 run in three ways: the wage gets a small supplement before scaling, a
// yearly run merges the other payments into the wage, and the reduced base for low wages is left
// to the engine's sozberech.
void lauf2006(Felder& f, const Lohnfelder& lf, const Engine2006& e) {
    const double lohn = f.zahl(lf.text1);
    const double code = f.zahl(lf.text2);
    const double stkl = f.zahl(lf.text3);
    const double krv = f.zahl(lf.text4);
    const double zkf = f.zahl(lf.text5);
    const double kist = f.zahl(lf.text6);
    const double kvGelesen = f.zahl(lf.text7);
    const double ost = f.zahl(lf.text8);
    const double alter1 = f.zahl(lf.text9);
    double jfreib = f.zahl(lf.text11);
    // Kept apart from sonstige, which a yearly run sets to 0, because net pay still needs the
    // amount as entered.
    const double sonstigeGelesen = f.zahl(lf.text13);

    const Zeitraum z = zeitraum(code);
    const double kztab = tabellenart(stkl);
    // The supplement is added before scaling: a monthly 2000 becomes 2000.0067 * 12 = 24000.0804.
    // It enters only the annual basis, not net pay.
    double jahreslohn = (lohn + z.zuschlag) * z.faktor;
    double sonstige = sonstigeGelesen;
    // A yearly run taxes the other payments with the wage, not apart.
    if (z.faktor == 1) {
        jahreslohn = jahreslohn + sonstige;
        // Both passes now see the same gross, so their difference is 0 and nothing is charged
        // twice: a wage of 30000 with 1000 on top runs as 31000 in each.
        sonstige = 0;
    }
    double brutto = jahreslohn;

    double kv = kvGelesen;
    if (e.weg)
        abseits([&] {
            meldeJahr(e.weg, 1, brutto,
                      z.faktor == 1
                          ? ", dazu die sonstigen Bezüge (im Jahreslauf mit dem Lohn besteuert)"
                          : ", den Zeitraum vorher um den Zuschlag von " + zahlText(z.zuschlag) + " erhöht");
        });
    double jre4 = e.freibetraege(jahreslohn, alter1);
    if (e.weg) abseits([&] { meldeLohnNachFreibetraegen(e.weg, jre4); });
    const Jahresergebnis ohne =
        e.Steuerberechnung(jre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist, jfreib);

    brutto = brutto + sonstige;
    if (e.weg) abseits([&] { meldeJahr(e.weg, 2, brutto, ", dazu die sonstigen Bezüge"); });
    jre4 = e.freibetraege(brutto, alter1);
    if (e.weg) abseits([&] { meldeLohnNachFreibetraegen(e.weg, jre4); });
    // Reloaded for the same reason as in the other runs: the engine may have turned the percentage
    // into a fraction.
    kv = kvGelesen;
    const Jahresergebnis mit = e.Steuerberechnung(jre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist, jfreib);

    // Surcharge and church tax on the other payments follow from their wage tax alone.
    const double dL = mit.steuer.lohnsteuer - ohne.steuer.lohnsteuer;
    // With dL 200 and kist 9, the surcharge on the other payments is 11 and the church tax 18.
    // Both start from the uncut dL, while the wage tax itself takes dL in whole euros.
    const Steuerergebnis steuer =
        steuernDerPeriode(ohne.steuer, dL, dL * 0.055, (dL * kist) * 0.01, z.faktor);
    const Beitragsergebnis beitraege = beitraegeDerPeriode(ohne.beitraege, mit.beitraege, z.faktor);

    // The wage tax is written in the form muster2, the other amounts in the form zahl.
    schreibeBetraege(f, lf, {Textform::muster2, steuer.lohnsteuer}, steuer, beitraege);

    const double t14 = f.zahl(lf.text14), t15 = f.zahl(lf.text15), t16 = f.zahl(lf.text16);
    // The subtotals are formed from the fields just written and are then read back themselves for
    // the total, so the text form enters the sum at both stages.
    f.setze(lf.text24, alsZahl((t14 + t15) + t16));
    const double t17 = f.zahl(lf.text17), t18 = f.zahl(lf.text18), t19 = f.zahl(lf.text19);
    const double t20 = f.zahl(lf.text20);
    f.setze(lf.text25, alsZahl(((t17 + t18) + t19) + t20));
    const double d = f.zahl(lf.text24) + f.zahl(lf.text25);
    f.setze(lf.text21, alsZahl(d));
    // Uses sonstigeGelesen: in a yearly run sonstige is 0 by now, and net pay would lack the other
    // payments.
    f.setze(lf.text22, alsZahl((lohn + sonstigeGelesen) - d));
    if (e.weg) abseits([&] { meldePeriode(e.weg, f, lf, Jahrgang::ab2006, false); });
}

}  // namespace

namespace {

// The fields each run reads itself, in its order; the runs above read them in this order too.
constexpr Griff Lohnfelder::*eigene2005[] = {
    &Lohnfelder::text1,  &Lohnfelder::text2,  &Lohnfelder::text3,  &Lohnfelder::text4, &Lohnfelder::text5,
    &Lohnfelder::text6,  &Lohnfelder::text7,  &Lohnfelder::text8,  &Lohnfelder::text9, &Lohnfelder::text11,
    &Lohnfelder::text28, &Lohnfelder::text29, &Lohnfelder::text30, &Lohnfelder::text13};
// The order decides which field is reported when several hold no number, so it has to follow the
// reads in lauf2006.
constexpr Griff Lohnfelder::*eigene2006[] = {&Lohnfelder::text1,  &Lohnfelder::text2, &Lohnfelder::text3,
                                             &Lohnfelder::text4,  &Lohnfelder::text5, &Lohnfelder::text6,
                                             &Lohnfelder::text7,  &Lohnfelder::text8, &Lohnfelder::text9,
                                             &Lohnfelder::text11, &Lohnfelder::text13};

// Taking the array by reference lets N follow the list, so a field added to it is checked without
// a separate count.
template <std::size_t N>
Griff ersteKeineZahl(const Felder& f, const Lohnfelder& lf, Griff Lohnfelder::*const (&felder)[N]) {
    for (Griff Lohnfelder::*feld : felder)
        if (!f.istZahl(lf.*feld)) return lf.*feld;
    // A default handle means that no listed field failed; callers test it with gueltig().
    return Griff();
}

}  // namespace

// A handle that is not valid vouches only for the listed fields. Text10 and the fields the engine
// reads itself lie outside the list, and a code without a table row is not noticed, so the run can
// still throw.
Griff ersteKeineZahl2005(const Felder& f, const Lohnfelder& lf) { return ersteKeineZahl(f, lf, eigene2005); }
Griff ersteKeineZahl2006(const Felder& f, const Lohnfelder& lf) { return ersteKeineZahl(f, lf, eigene2006); }

void Gehaltsrechner(Felder& f, Engine2005& e) { Gehaltsrechner(f, Lohnfelder(f), e); }

void Gehaltsrechner(Felder& f, const Lohnfelder& lf, Engine2005& e) {
    // The wrapper adds the field name to a code without a table row; the run itself knows only the
    // engine's name for it.
    mitCodefeld([&] { lauf2005(f, lf, e); });
}

void Gehaltsrechner2006(Felder& f, const Engine2006& e) { Gehaltsrechner2006(f, Lohnfelder(f), e); }

void Gehaltsrechner2006(Felder& f, const Lohnfelder& lf, const Engine2006& e) {
    // Nothing is returned in place of an error: a normal return means the run went through to the
    // end and wrote all its results.
    mitCodefeld([&] { lauf2006(f, lf, e); });
}

}  // namespace quorvel::lohnsteuer
