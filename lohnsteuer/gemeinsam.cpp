/*
 * Does the arithmetic that the yearly engines share, with the figures of a year passed in as
 * tables. A taxable income goes through ESt, which picks the plain tariff or the separate method
 * for classes 5 and 6, and steuern derives the three taxes from it. Allowances and the provision
 * amount are worked out before that, contributions apart from it. The routines keep no state;
 * beitraege alone changes an argument, kv.
 */
#include "lohnsteuer/gemeinsam.h"

#include <cmath>
#include <string>
#include <utility>

#include "numfmt/zahlen.h"

namespace quorvel::lohnsteuer {

OhneEintrag::OhneEintrag(std::string argument, double code, std::string feld)
    : std::out_of_range("keine Tabellenzeile für " + argument + " = " + zahlText(code) +
                        (feld.empty() ? std::string() : " in " + feld)),
      argument_(std::move(argument)),
      code_(code),
      feld_(std::move(feld)) {}

double MathMax(double a, double b) { return a > b ? a : b; }
double MathMin(double a, double b) { return a < b ? a : b; }

double centSchnitt(double wert) {
    if (!std::isfinite(wert)) return wert;
    // 100 · wert may round across a whole number (100 · 542.43 is 54242.99999…), so the floor is
    // checked against the value itself, one cent either way.
    double k = std::floor(100 * wert);
    // For 542.43 the floor gives 54242; 54243 / 100 is not above the value, so the next line
    // raises k and the amount stays 542.43.
    if (k / 100 > wert) k -= 1;
    if ((k + 1) / 100 <= wert) k += 1;
    return k / 100;
}

namespace gemeinsam {

double tarif(const Tarifwerte& t, double x) {
    const double y = (x - t.zone1Ende) / 10000;
    const double z = (x - t.zone3Anfang) / 10000;
    double st = 0;
    if (x > t.zone1Ende && x < t.zone2Ende) {
        st = (t.a2 * y + t.b2) * y;
    } else if (x > t.zone3Anfang && x < t.zone3Ende) {
        st = (t.a3 * z + t.b3) * z + t.c3;
    } else if (x > t.zone4Anfang) {
        st = t.r4 * x - t.s4;
    }
    return ganzzahl(st);
}

// Takes the tariff at two multiples of zx and scales the difference, but returns no less than the
// minimum rate on zx.
double up5_6(const Tarifwerte& t, double zx) {
    const double st1 = tarif(t, t.faktorOben * zx);
    const double st2 = tarif(t, t.faktorUnten * zx);
    const double d = (st1 - st2) * t.faktorDifferenz;
    const double m = ganzzahl(t.mindestsatz * zx);
    return MathMax(m, d);
}

// The smaller result applies, so the tax cannot exceed the tax at untergrenze plus spitzensatz on
// the income above it.
double mst5_6(const Tarifwerte& t, double x) {
    const double zx = x > t.obergrenze ? t.obergrenze : x;
    const double t1 = up5_6(t, zx) + MathMax(0, t.spitzensatz * (x - t.obergrenze));
    const double t2 = up5_6(t, t.untergrenze) + MathMax(0, t.spitzensatz * (x - t.untergrenze));
    return MathMin(t1, t2);
}

double ESt(const Tarifwerte& t, double x, double stkl) { return stkl < 5 ? tarif(t, x) : mst5_6(t, x); }

double versorgungsfreibetrag(const Freibetragswerte& f, double jahresbezug) {
    return MathMin(f.versorgungsanteil * jahresbezug, f.versorgungshoechst);
}

double ohneFreibetraege(const Freibetragswerte& f, double jzre4, double jahresbezug, double vfb, double alt) {
    double aeb = 0;
    if (alt == 1) aeb = MathMin(f.altersanteil * (jzre4 - jahresbezug), f.altershoechst);
    return jzre4 - aeb - vfb;
}

double vorsorgepauschale(const Vorsorgewerte& v, double w, double kztab, double krv) {
    const double b = v.anteil * w;
    double vo;
    if (krv == 0) {
        // The advance part u shrinks as the wage grows and stops at 0; what is left of b fills g
        // up to its cap, and half of the remainder goes into h, again capped.
        const double u = MathMax(0, v.vorwegabzug * kztab - v.kuerzung * w);
        const double g = MathMin(v.grundhoechst * kztab, b - u);
        const double h = MathMin(v.halbhoechst * kztab, ((b - u) - g) / 2);
        vo = MathMin(b, (u + g) + h);
    } else {
        vo = MathMin(b, v.besondersHoechst * kztab);
    }
    double V = ganzzahl(vo + v.aufrundung);
    if (!v.neueRegel) return V;  // a negative wage leaves V negative here
    if (V > 0) {
        const double k =
            v.pauschanteil * w < v.pauschhoechst * kztab ? v.pauschanteil * w : v.pauschhoechst * kztab;
        double r = v.rentenanteil * MathMin(v.rentengrenze, w) / 100;
        if (krv == 1) r = 0;
        // The new rule replaces V only when it gives more.
        if (ganzzahl(r + k) > V) V = ganzzahl(r + k + v.neueAufrundung);
    } else {
        V = 0;
    }
    return V;
}

double klassenbetrag(const std::array<double, 7>& zeile, double stkl) {
    // Classes come from a choice list as whole numbers 0 to 6; anything else has no entry.
    if (!(stkl >= 0 && stkl <= 6) || stkl != std::floor(stkl)) throw OhneEintrag("stkl", stkl);
    // The negated range test also turns away NaN, so the cast gets a valid index.
    return zeile[static_cast<std::size_t>(stkl)];
}

double mitKlassenUndKindern(const Vorsorgewerte& v, double V, double T, double kztab, double stkl,
                            double zkf) {
    const double c = stkl < 4 ? v.kinderfreibetrag * zkf / kztab : v.kinderfreibetragKlasse4 * zkf;
    // Classes 5 and 6 get the class amount alone, so zkf has no effect on their taxes.
    if (stkl > 4) return T;
    return (V + T) + kztab * c;
}

Steuerergebnis steuern(const Jahreswerte& j, double x1, double x2, double kztab, double stkl, double kist) {
    const Steuerwerte& s = j.steuer;
    Steuerergebnis e;
    e.lohnsteuer = ganzzahl(ESt(j.tarif, x1, stkl) * 100 * kztab) / 100;
    const double p = ganzzahl(ESt(j.tarif, x2, stkl)) * kztab;
    e.soli = ganzzahl(100 *
                      MathMax(MathMin(s.soliSatz * p, s.soliUebergang * (p - s.soliFreigrenze * kztab)), 0)) /
             100;
    // kist is a percentage: p 1000 and kist 9 give 9000 / 100 = 90.
    e.kirchensteuer = ganzzahl(p * kist) / 100;
    return e;
}

Beitragsergebnis beitraege(const Sozialwerte& s, double g, double ost, double& kv, double pv) {
    const double kg = MathMin(s.kvGrenze, g);
    const double rg = MathMin(ost == 1 ? s.rvGrenzeOst : s.rvGrenzeWest, g);
    // Turns the percentage into a fraction, 14 into 0.14; a caller must set kv afresh before the
    // next call.
    kv = kv / 100;
    if (kv == 0) pv = 0;
    return {.rente = s.rvSatz * rg / 2,
            .kranken = kv * kg / 2,
            .pflege = pv * kg / 2,
            .arbeitslosen = s.avSatz * rg / 2};
}

double minijob(const Sozialwerte& s, double jzre4brutto, double stkl) {
    if (jzre4brutto < s.gleitGrenze && stkl < 6) {
        const double f = s.gleitFaktor;
        const double be = f * s.gleitUnten + (2 - f) * (jzre4brutto - s.gleitUnten);
        // beitraege halves its base, so twice be less the wage charges the full rate on be less
        // half the rate on the wage. At or below gleitUnten the base is 0.
        if (jzre4brutto > s.gleitUnten) return be - (jzre4brutto - be);
        return 0;
    }
    return 0;
}

}  // namespace gemeinsam
}  // namespace quorvel::lohnsteuer
