/*
 * Computes the annual amounts of a wage-tax calculation from tables holding one year's figures:
 * allowances, the provision lump sum, income tax with its two surcharges, and social
 * contributions. The allowance and deduction functions supply the parts of the taxable amounts,
 * and steuern then sends two such amounts through ESt, which picks the plain tariff or the
 * calculation for classes V and VI. Nothing is kept between calls; the one argument written back
 * is the health rate in beitraege. Where a trail is passed, the steps are recorded next to the
 * arithmetic, and no result depends on it.
 */
#include "lohnsteuer/gemeinsam.h"

#include <cmath>
#include <string>
#include <utility>

#include "numfmt/zahlen.h"

namespace quorvel::lohnsteuer {

// The base class is initialised before the members, so the message is built while argument and
// feld still hold their text; only afterwards are they moved into the members. An empty feld
// leaves the " in …" part off the message.
OhneEintrag::OhneEintrag(std::string argument, double code, std::string feld)
    : std::out_of_range("keine Tabellenzeile für " + argument + " = " + zahlText(code) +
                        (feld.empty() ? std::string() : " in " + feld)),
      argument_(std::move(argument)),
      code_(code),
      feld_(std::move(feld)) {}

// When the comparison is false b comes back, so a NaN in a is dropped while a NaN in b passes
// through. MathMin behaves alike, which makes the argument order matter for bad input.
double MathMax(double a, double b) { return a > b ? a : b; }
double MathMin(double a, double b) { return a < b ? a : b; }

// Cuts to whole cents, downwards for negative amounts too: -0.001 becomes -0.01.
double centSchnitt(double wert) {
    if (!std::isfinite(wert)) return wert;
    // 100 · wert may round across a whole number (100 · 542.43 is 54242.99999…), so the floor is
    // checked against the value itself, one cent either way.
    double k = std::floor(100 * wert);
    if (k / 100 > wert) k -= 1;
    // For 542.43 the floor gives 54242; 54243 / 100 is not above the value, so k moves up and
    // 542.43 comes back instead of 542.42.
    if ((k + 1) / 100 <= wert) k += 1;
    return k / 100;
}

namespace gemeinsam {

namespace {

// Figures inside the rules of the trail, in the window's number form.
std::string z(double wert) { return zahlText(wert); }
std::string euro(double wert) { return waehrungsText(wert, 0); }
// Takes a fraction, so 0.2 prints as 20 %. Rates already held in percent, such as rentenanteil or
// kist, go through z() with the sign added by hand.
std::string prozent(double anteil) { return zahlText(anteil * 100) + " %"; }

// Needs a trail that is not null; tarif checks before calling. The formulas in the text repeat
// those in tarif, so a change to one has to be made in the other.
void meldeZone(Rechenweg* weg, std::string_view schluessel, const Tarifwerte& t, int zone) {
    std::string regel;
    if (zone == 1) regel = "bis " + euro(t.zone1Ende) + " keine Steuer";
    if (zone == 2)
        regel = "(" + z(t.a2) + " · y + " + z(t.b2) + ") · y mit y = (x − " + z(t.zone1Ende) + ") / 10000";
    if (zone == 3)
        regel = "(" + z(t.a3) + " · z + " + z(t.b3) + ") · z + " + z(t.c3) + " mit z = (x − " +
                z(t.zone3Anfang) + ") / 10000";
    if (zone == 4) regel = z(t.r4) + " · x − " + z(t.s4);
    if (zone > 1) regel += ", auf volle Euro abgerundet";
    weg->schrittMitText(schluessel, zone, "Zone " + std::to_string(zone),
                        regel + "; " + std::string(t.quelle));
}

}  // namespace

// Tax on x for one person, in whole euros; the doubling for kztab = 2 is left to steuern. The
// bounds are strict and tested from zone 2 upwards, so the lower zone wins where ranges overlap,
// and an x that no branch takes gives 0. The local z hides the text helper of that name inside
// this function.
double tarif(const Tarifwerte& t, double x, Rechenweg* weg, std::string_view schluessel) {
    const double y = (x - t.zone1Ende) / 10000;
    const double z = (x - t.zone3Anfang) / 10000;
    double st = 0;
    if (x > t.zone1Ende && x < t.zone2Ende) {
        st = (t.a2 * y + t.b2) * y;
        if (weg) abseits([=] { meldeZone(weg, schluessel, t, 2); });
    } else if (x > t.zone3Anfang && x < t.zone3Ende) {
        st = (t.a3 * z + t.b3) * z + t.c3;
        if (weg) abseits([=] { meldeZone(weg, schluessel, t, 3); });
    } else if (x > t.zone4Anfang) {
        st = t.r4 * x - t.s4;
        if (weg) abseits([=] { meldeZone(weg, schluessel, t, 4); });
    } else if (weg)
        abseits([=] { meldeZone(weg, schluessel, t, 1); });
    return ganzzahl(st);
}

// Tax for classes V and VI on an amount already capped by mst5_6: the difference between the
// tariff at two multiples of zx, scaled by faktorDifferenz, but at least mindestsatz of zx. Only
// the minimum is rounded here, so with another faktorDifferenz than a whole number the result may
// carry cents.
double up5_6(const Tarifwerte& t, double zx) {
    const double st1 = tarif(t, t.faktorOben * zx);
    const double st2 = tarif(t, t.faktorUnten * zx);
    const double d = (st1 - st2) * t.faktorDifferenz;
    const double m = ganzzahl(t.mindestsatz * zx);
    return MathMax(m, d);
}

// Takes the lower of two curves. t1 taxes x up to obergrenze by up5_6 and the excess at
// spitzensatz; t2 starts from the tax at untergrenze and applies spitzensatz to everything above
// it. t2 therefore limits how steeply the tax can rise once x passes untergrenze.
double mst5_6(const Tarifwerte& t, double x) {
    const double zx = x > t.obergrenze ? t.obergrenze : x;
    const double t1 = up5_6(t, zx) + MathMax(0, t.spitzensatz * (x - t.obergrenze));
    const double t2 = up5_6(t, t.untergrenze) + MathMax(0, t.spitzensatz * (x - t.untergrenze));
    return MathMin(t1, t2);
}

double ESt(const Tarifwerte& t, double x, double stkl, Rechenweg* weg, std::string_view schluessel) {
    // Written as the negation of the test in the return below, so that the trail and the
    // calculation take the same branch even for a NaN class. The 5 is the step's code for both
    // classes, next to tariff zones 1 to 4.
    if (weg && !(stkl < 5))
        abseits([=] {
            weg->schrittMitText(schluessel, 5, "Klassen V und VI",
                                "das Doppelte des Unterschieds der Steuer auf das " + z(t.faktorOben) +
                                    "fache und das " + z(t.faktorUnten) + "fache, mindestens " +
                                    prozent(t.mindestsatz) + ", über " + euro(t.obergrenze) + " " +
                                    prozent(t.spitzensatz) + "; " + std::string(t.quelleKlassen56));
        });
    return stkl < 5 ? tarif(t, x, weg, schluessel) : mst5_6(t, x);
}

double versorgungsfreibetrag(const Freibetragswerte& f, double jahresbezug) {
    return MathMin(f.versorgungsanteil * jahresbezug, f.versorgungshoechst);
}

// vfb is passed in ready-made and simply subtracted. The old-age relief is measured on the wage
// without the pension payments, since those have their own allowance. The result is not held at 0.
double ohneFreibetraege(const Freibetragswerte& f, double jzre4, double jahresbezug, double vfb, double alt,
                        Rechenweg* weg) {
    double aeb = 0;
    if (alt == 1) aeb = MathMin(f.altersanteil * (jzre4 - jahresbezug), f.altershoechst);
    if (weg)
        abseits([=] {
            weg->schritt("altersentlastungsbetrag", aeb,
                         alt == 1
                             ? prozent(f.altersanteil) + " des Lohns ohne Versorgungsbezüge, höchstens " +
                                   euro(f.altershoechst) + "; " + std::string(f.quelleAlter)
                             : std::string("nicht über 64: kein Altersentlastungsbetrag"));
        });
    return jzre4 - aeb - vfb;
}

// Returns whole euros. w is the annual wage the rates apply to, and kztab multiplies the maximum
// amounts, not the rates. With neueRegel set, the older rule is computed first and the newer one
// replaces it only if it is higher.
double vorsorgepauschale(const Vorsorgewerte& v, double w, double kztab, double krv, Rechenweg* weg) {
    const double b = v.anteil * w;
    double vo;
    if (krv == 0) {
        // Example with b = 5000, u = 1000, kztab = 1, grundhoechst 1500 and halbhoechst 700: g =
        // 1500, half the rest is 1250, so h = 700 and vo = 3200. If b is below u, g turns negative
        // and h is 0, which brings the sum back to b.
        const double u = MathMax(0, v.vorwegabzug * kztab - v.kuerzung * w);
        const double g = MathMin(v.grundhoechst * kztab, b - u);
        const double h = MathMin(v.halbhoechst * kztab, ((b - u) - g) / 2);
        vo = MathMin(b, (u + g) + h);
    } else {
        vo = MathMin(b, v.besondersHoechst * kztab);
    }
    double V = ganzzahl(vo + v.aufrundung);
    if (weg)
        abseits([=] {
            const std::string rundung =
                v.aufrundung > 0 ? ", " + z(v.aufrundung) + " zugezählt und auf volle Euro abgerundet"
                                 : ", auf volle Euro abgerundet";
            const std::string je = kztab == 2 ? " (verdoppelt in Klasse III)" : "";
            // The capture copies V at this point, so the step keeps the older rule's amount
            // although V may be replaced below.
            weg->schritt(v.neueRegel ? "vorsorge_alt" : "vorsorge", V,
                         krv == 0 ? prozent(v.anteil) + " des Lohns, höchstens Vorwegabzug " +
                                        euro(v.vorwegabzug) + " (gekürzt um " + prozent(v.kuerzung) +
                                        " des Lohns), Grundhöchstbetrag " + euro(v.grundhoechst) +
                                        " und die Hälfte des Rests bis " + euro(v.halbhoechst) + je +
                                        rundung + "; " + std::string(v.quelleAlt)
                                  : prozent(v.anteil) + " des Lohns, höchstens " + euro(v.besondersHoechst) +
                                        je + rundung + "; " + std::string(v.quelleBesonders));
        });
    if (!v.neueRegel) return V;  // a negative wage leaves V negative here
    if (V > 0) {
        const double k =
            v.pauschanteil * w < v.pauschhoechst * kztab ? v.pauschanteil * w : v.pauschhoechst * kztab;
        // rentenanteil is in percent, hence the division by 100; pauschanteil above is a fraction.
        double r = v.rentenanteil * MathMin(v.rentengrenze, w) / 100;
        if (krv == 1) r = 0;
        const double neu = ganzzahl(r + k);
        if (weg)
            abseits([=] {
                weg->schritt(
                    "vorsorge_neu", neu,
                    (krv == 1 ? std::string()
                              : z(v.rentenanteil) + " % des Lohns bis " + euro(v.rentengrenze) + " und ") +
                        prozent(v.pauschanteil) + " des Lohns, höchstens " + euro(v.pauschhoechst) +
                        (kztab == 2 ? " (verdoppelt in Klasse III)" : "") + ", auf volle Euro abgerundet; " +
                        std::string(v.quelleNeu));
            });
        // The comparison uses the sum without neueAufrundung, which is added only after the newer
        // rule has won. With V = 3000 and r + k = 3000.4, neu is 3000 and V stays, even if the
        // addend would have lifted the sum to 3001.
        if (neu > V) V = ganzzahl(r + k + v.neueAufrundung);
        if (weg)
            abseits([=] {
                weg->schritt("vorsorge", V,
                             "die höhere der beiden Regeln; die neuere um " + z(v.neueAufrundung) +
                                 " erhöht und auf volle Euro abgerundet, wenn sie höher ist");
            });
    } else {
        V = 0;
        if (weg) abseits([=] { weg->schritt("vorsorge", V, "nicht über 0: keine Vorsorgepauschale"); });
    }
    return V;
}

// The check has to come before the cast, because converting a negative, huge or NaN double to an
// index is undefined. NaN fails the range test and throws as well.
double klassenbetrag(const std::array<double, 7>& zeile, double stkl) {
    // Classes come from a choice list as whole numbers 0 to 6; anything else has no entry.
    if (!(stkl >= 0 && stkl <= 6) || stkl != std::floor(stkl)) throw OhneEintrag("stkl", stkl);
    return zeile[static_cast<std::size_t>(stkl)];
}

// Below class 4, c is divided by kztab and multiplied by it again, so the child allowance counts
// once in full: with zkf = 1.5 and kztab = 2, c is 0.75 allowances and the sum gets 1.5. Above
// class 4 both V and the children are left out and only T remains.
double mitKlassenUndKindern(const Vorsorgewerte& v, double V, double T, double kztab, double stkl,
                            double zkf) {
    const double c = stkl < 4 ? v.kinderfreibetrag * zkf / kztab : v.kinderfreibetragKlasse4 * zkf;
    if (stkl > 4) return T;
    return (V + T) + kztab * c;
}

// x1 is the taxable amount without child allowances and sets the wage tax; x2, with them, sets the
// base p for solidarity surcharge and church tax. Both are amounts for one person, multiplied by
// kztab after the tariff.
Steuerergebnis steuern(const Jahreswerte& j, double x1, double x2, double kztab, double stkl, double kist,
                       Rechenweg* weg) {
    const Steuerwerte& s = j.steuer;
    Steuerergebnis e;
    const std::string_view splitting = kztab == 2 ? ", mal 2 (Splittingverfahren, § 32a Abs. 5 EStG)" : "";
    e.lohnsteuer = ganzzahl(ESt(j.tarif, x1, stkl, weg, "tarifzone") * 100 * kztab) / 100;
    if (weg)
        abseits([=] {
            weg->schritt("lohnsteuer_jahr", e.lohnsteuer,
                         "Tarif auf den zu versteuernden Jahresbetrag" + std::string(splitting) +
                             ", auf Cent abgeschnitten");
        });
    // Rounded to whole euros before the doubling, unlike the wage tax, which keeps cents: a class
    // V tax of 1234.56 gives p = 1234.
    const double p = ganzzahl(ESt(j.tarif, x2, stkl, weg, "tarifzone_kinder")) * kztab;
    if (weg)
        abseits([=] {
            weg->schritt("bemessungsgrundlage", p,
                         "Tarif auf den Jahresbetrag mit Kinderfreibeträgen in vollen Euro" +
                             std::string(splitting) + "; " + std::string(s.quelleBemessung));
        });
    const double satz = s.soliSatz * p;
    // Eases the surcharge in above the exemption limit. With rates of 5 % and 20 % and a limit of
    // 1000, p = 1200 gives min(60, 40) = 40, p = 1400 gives min(70, 80) = 70, and p = 900 gives
    // -20, held at 0.
    const double uebergang = s.soliUebergang * (p - s.soliFreigrenze * kztab);
    const double soli = MathMax(MathMin(satz, uebergang), 0);
    e.soli = ganzzahl(100 * soli) / 100;
    if (weg)
        abseits([=] {
            const std::string quelle = "; " + std::string(s.quelleSoli);
            const std::string grenze = euro(s.soliFreigrenze * kztab);
            if (!(soli > 0))
                weg->schrittMitText("soli_regel", 0, "frei",
                                    "Bemessungsgrundlage nicht über " + grenze + quelle);
            else if (satz < uebergang)
                weg->schrittMitText("soli_regel", 2, prozent(s.soliSatz),
                                    prozent(s.soliSatz) + " der Bemessungsgrundlage" + quelle);
            else
                weg->schrittMitText("soli_regel", 1, "Übergang",
                                    prozent(s.soliUebergang) + " des Betrags über " + grenze +
                                        ", weniger als " + prozent(s.soliSatz) + quelle);
            weg->schritt("soli_jahr", e.soli, "auf Cent abgeschnitten" + quelle);
        });
    // kist is in percent, so p · kist is already in cents: 1234 · 9 = 11106, cut there and divided
    // to 111.06.
    e.kirchensteuer = ganzzahl(p * kist) / 100;
    if (weg)
        abseits([=] {
            weg->schritt("kirchensteuer_jahr", e.kirchensteuer,
                         kist == 0 ? std::string("keine Kirchensteuer")
                                   : z(kist) + " % der Bemessungsgrundlage, auf Cent abgeschnitten; " +
                                         std::string(s.quelleKirche));
        });
    return e;
}

// Like the other reporting functions below, uses weg without a null check; the caller has to test
// it first.
void meldeVersorgungsfreibetrag(Rechenweg* weg, const Freibetragswerte& f, double jahresbezug, double vfb) {
    weg->schritt("versorgungsbezuege_jahr", jahresbezug,
                 "Versorgungsbezüge je Zeitraum mal Zeiträume im Jahr");
    weg->schritt("versorgungsfreibetrag", vfb,
                 vfb == 0 && !(jahresbezug > 0)
                     ? std::string("keine Versorgungsbezüge")
                     : prozent(f.versorgungsanteil) + " der Versorgungsbezüge im Jahr, höchstens " +
                           euro(f.versorgungshoechst) + "; " + std::string(f.quelleVersorgung));
}

void meldeAbzuege(Rechenweg* weg, const Vorsorgewerte& v, double vsp0, double vsp1, double kztab) {
    weg->schritt(
        "vorsorgepauschale", vsp0,
        "Vorsorgepauschale und Pauschbeträge der Klasse; in den Klassen V und VI nur die Pauschbeträge");
    weg->schritt("vorsorgepauschale_kinder", vsp1,
                 "dazu " + euro(v.kinderfreibetrag) + " je Kinderfreibetrag" +
                     (kztab == 2 ? std::string() : ", in Klasse IV " + euro(v.kinderfreibetragKlasse4)) +
                     ", in den Klassen V und VI keine; " + std::string(v.quelleKinder));
}

void meldeZve(Rechenweg* weg, double x1, double x2, double kztab, bool versorgung) {
    const std::string abzug = std::string(versorgung ? ", Zuschlag und Werbungskosten-Pauschbetrag" : "") +
                              " und Freibetrag" +
                              (kztab == 2 ? ", halbiert (Splittingverfahren, § 32a Abs. 5 EStG)" : "") +
                              ", auf volle Euro abgerundet";
    weg->schritt("zve", x1, "Jahreslohn nach den Freibeträgen, weniger Abzug ohne Kinder" + abzug);
    weg->schritt("zve_kinder", x2, "Jahreslohn nach den Freibeträgen, weniger Abzug mit Kindern" + abzug);
}

// Writes the same four keys in either case, with the amounts taken from b as they stand; krv
// changes only the explanation.
void meldeBeitraege(Rechenweg* weg, const Sozialwerte& s, const Beitragsergebnis& b, double krv) {
    if (krv != 0) {
        const std::string keine = "besondere Lohnsteuertabelle: in dieser Berechnung keine Beiträge";
        weg->schritt("rv_jahr", b.rente, keine);
        weg->schritt("kv_jahr", b.kranken, keine);
        weg->schritt("pv_jahr", b.pflege, keine);
        weg->schritt("av_jahr", b.arbeitslosen, keine);
        return;
    }
    const std::string rvGrenze = "; bis zur Beitragsbemessungsgrenze von " + euro(s.rvGrenzeWest) + " (Ost " +
                                 euro(s.rvGrenzeOst) + ", " + std::string(s.quelleGrenzen) + ")";
    const std::string kvGrenze = "; bis zur Beitragsbemessungsgrenze von " + euro(s.kvGrenze) + " (" +
                                 std::string(s.quelleGrenzen) + ")";
    std::string kv = std::string(s.quelleKv);
    if (s.kvSonder > 0) kv += "; dazu " + prozent(s.kvSonder) + " allein vom Arbeitnehmer (§ 241a SGB V)";
    std::string pv = std::string(s.quellePv);
    if (s.pvSachsen > 0)
        pv += "; bei Beschäftigung in Sachsen ein höherer Anteil des Arbeitnehmers (§ 58 Abs. 3 SGB XI)";
    if (s.pvKinderlos > 0) pv += "; für Kinderlose über 23 der Beitragszuschlag (§ 55 Abs. 3 SGB XI)";
    weg->schritt("rv_jahr", b.rente, std::string(s.quelleRv) + rvGrenze);
    weg->schritt("kv_jahr", b.kranken, kv + kvGrenze);
    weg->schritt("pv_jahr", b.pflege, pv + kvGrenze);
    weg->schritt("av_jahr", b.arbeitslosen, std::string(s.quelleAv) + rvGrenze);
}

Beitragsergebnis beitraege(const Sozialwerte& s, double g, double ost, double& kv, double pv) {
    const double kg = MathMin(s.kvGrenze, g);
    const double rg = MathMin(ost == 1 ? s.rvGrenzeOst : s.rvGrenzeWest, g);
    kv = kv / 100;
    // Without a health rate no care contribution is charged either; pv is a copy, so the caller's
    // value stays.
    if (kv == 0) pv = 0;
    return {.rente = s.rvSatz * rg / 2,
            .kranken = kv * kg / 2,
            .pflege = pv * kg / 2,
            .arbeitslosen = s.avSatz * rg / 2};
}

// Returns a reduced wage for the band between gleitUnten and gleitGrenze, and 0 at or outside its
// ends or from class 6 on. With f = 0.6, gleitUnten = 400 and a wage of 500, be = 240 + 1.4 · 100
// = 380 and the result is 380 - 120 = 260. At twice gleitUnten the formula meets the full wage.
double minijob(const Sozialwerte& s, double jzre4brutto, double stkl) {
    if (jzre4brutto < s.gleitGrenze && stkl < 6) {
        const double f = s.gleitFaktor;
        const double be = f * s.gleitUnten + (2 - f) * (jzre4brutto - s.gleitUnten);
        if (jzre4brutto > s.gleitUnten) return be - (jzre4brutto - be);
        return 0;
    }
    return 0;
}

}  // namespace gemeinsam
}  // namespace quorvel::lohnsteuer
