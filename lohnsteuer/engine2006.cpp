/*
 * Computes annual tax and contributions from werte2006, taking the old-age allowance from a table
 * indexed by the age code. As in the other years, freibetraege supplies the wage for
 * Steuerberechnung, which taxes it without and with children. Here sozberech also needs the class
 * and the child count, because it decides for itself on the childless surcharge and on the reduced
 * base for low wages. No result is kept in the engine between calls.
 */
#include <cmath>

#include "lohnsteuer/engine.h"
#include "lohnsteuer/gemeinsam.h"
#include "numfmt/zahlen.h"

namespace quorvel::lohnsteuer {

namespace {
constexpr const Jahreswerte& j = werte2006;
}

double Engine2006::uptab05(double x) const { return gemeinsam::tarif(j.tarif, x); }
double Engine2006::up5_6(double zx) const { return gemeinsam::up5_6(j.tarif, zx); }
double Engine2006::mst5_6(double x) const { return gemeinsam::mst5_6(j.tarif, x); }
double Engine2006::ESt(double x, double stkl) const { return gemeinsam::ESt(j.tarif, x, stkl); }

double Engine2006::freibetraege(double jre4, double alter1) const {
    const auto& tabelle = j.freibetraege.alterstabelle;
    double aeb = 0;
    if (alter1 > 0) {
        // The check has to come before the cast below: a code such as 3.5 would silently pick row
        // 3, and one past the last row would read outside the table.
        if (alter1 > static_cast<double>(tabelle.size() - 1) || alter1 != std::floor(alter1))
            throw OhneEintrag("alter1", alter1);
        const Altersstufe& stufe = tabelle[static_cast<std::size_t>(alter1)];
        // The percentage applies until it reaches the row's ceiling. If a row held 40 and 1900, a
        // wage of 3000 would give 1200 and one of 6000 would give 1900.
        aeb = MathMin(jre4 * stufe.prozent / 100, stufe.hoechst);
    }
    // The text indexes the table without a check of its own; it relies on the throw above having
    // stopped codes without a row.
    if (weg)
        abseits([=, this] {
            weg->schritt("altersentlastungsbetrag", aeb,
                         alter1 > 0
                             ? zahlText(tabelle[static_cast<std::size_t>(alter1)].prozent) +
                                   " % des Lohns, höchstens " +
                                   waehrungsText(tabelle[static_cast<std::size_t>(alter1)].hoechst, 0) +
                                   "; " + std::string(j.freibetraege.quelleAlter)
                             : std::string("nicht über 64: kein Altersentlastungsbetrag"));
        });
    return jre4 - aeb;
}

double Engine2006::mvsp(double jre4, double kztab, double krv, double stkl, double zkf, Rechenweg* w) const {
    const double v = gemeinsam::vorsorgepauschale(j.vorsorge, jre4, kztab, krv, w);
    const double t = gemeinsam::klassenbetrag(j.vorsorge.pauschbetrag, stkl);
    if (w) abseits([=] { w->schritt("pauschbetraege", t, std::string(j.vorsorge.quellePausch)); });
    return gemeinsam::mitKlassenUndKindern(j.vorsorge, v, t, kztab, stkl, zkf);
}

Jahresergebnis Engine2006::Steuerberechnung(double jre4, double kztab, double krv, double stkl, double zkf,
                                            double jre4soz, double ost, double& kv, double kist,
                                            double& jfreib) const {
    // The deductions without children are the ones the trail explains; with them only the sum.
    const double vsp0 = mvsp(jre4, kztab, krv, stkl, 0, weg);
    const double vsp1 = mvsp(jre4, kztab, krv, stkl, zkf);
    if (weg) abseits([=, this] { gemeinsam::meldeAbzuege(weg, j.vorsorge, vsp0, vsp1, kztab); });
    jfreib = centSchnitt(jfreib);
    const double f = jfreib;
    if (weg)
        abseits([=, this] {
            weg->schritt("freibetrag", f, "Jahresfreibetrag laut Lohnsteuerkarte, auf Cent abgeschnitten");
        });
    // The deductions are added to each other before they leave the wage, unlike in 2004 and 2005.
    // Doubles round differently when regrouped, so a changed order could tip a result across a
    // whole euro at the cut.
    const double x1 = ganzzahl((jre4 - (vsp0 + f)) / kztab);
    const double x2 = ganzzahl((jre4 - (vsp1 + f)) / kztab);
    if (weg) abseits([=, this] { gemeinsam::meldeZve(weg, x1, x2, kztab, false); });
    Jahresergebnis e;
    e.steuer = gemeinsam::steuern(j, x1, x2, kztab, stkl, kist, weg);
    if (krv == 0) e.beitraege = sozberech(jre4soz, ost, kv, stkl, zkf);
    if (weg) abseits([=, this] { gemeinsam::meldeBeitraege(weg, j.sozial, e.beitraege, krv); });
    return e;
}

Beitragsergebnis Engine2006::sozberech(double jre4soz, double ost, double& kv, double stkl,
                                       double zkf) const {
    const Sozialwerte& s = j.sozial;
    const double g = jre4soz;
    // Two ceilings apply: kg caps the wage for health and nursing care, rg for pension and
    // unemployment, where an ost of exactly 1 selects the eastern limit.
    double kg = MathMin(s.kvGrenze, g);
    const double rg = MathMin(ost == 1 ? s.rvGrenzeOst : s.rvGrenzeWest, g);
    const double rv = s.rvSatz, av = s.avSatz;
    double pv = s.pvSatz;
    if (text27_.zahl(felder_) == 1) pv = s.pvSachsen;
    // Both tests are made, so Text26 is read whatever zkf is.
    const bool ohneKinder = zkf == 0;
    const bool kinderlos = text26_.zahl(felder_) == 1;
    // The surcharge needs both conditions: no child allowance in zkf and a Text26 of exactly 1.
    const double pz = ohneKinder && kinderlos ? s.pvKinderlos : 0;
    const double kz = kv > 0 ? s.kvSonder : 0;
    // The caller's percentage becomes a fraction, 14 turning into 0.14. It must be reloaded before
    // another call, or 0.14 would be divided again.
    kv = kv / 100;
    // Without a health rate the shared base is emptied, so the nursing contribution of the closing
    // return is 0 as well.
    if (kv == 0) kg = 0;

    // Likewise Text10 is read whatever the class and the wage.
    const bool mini = text10_.zahl(felder_) == 1;
    if (mini && stkl < 6 && g < s.gleitGrenze) {
        const double f = s.gleitFaktor;
        // The base starts at f times gleitUnten and climbs faster than the wage until the two meet
        // at twice gleitUnten. With f 0.6 and gleitUnten 4800, a wage of 4800 gives 2880 and one
        // of 9600 gives 2880 + 1.4 * 4800 = 9600.
        const double be = f * s.gleitUnten + (2 - f) * (g - s.gleitUnten);
        if (weg)
            abseits([=, this] {
                weg->schritt(
                    "minijob_basis", be,
                    zahlText(f) + " · " + waehrungsText(s.gleitUnten, 0) + " + (2 − " + zahlText(f) +
                        ") · (Lohn − " + waehrungsText(s.gleitUnten, 0) +
                        "); der Arbeitnehmer trägt den vollen Beitrag auf diesen Betrag weniger die Hälfte "
                        "auf den Lohn; " +
                        std::string(s.quelleGleitzone));
            });
        // The employee's and the employer's nursing rates are kept apart, because with Text27 at 1
        // they differ and the formula below takes one from the other.
        double pt = pv, pa = pv;
        if (text27_.zahl(felder_) == 1) {
            pt = s.pvSachsenArbeitnehmer;
            pa = s.pvSachsenArbeitgeber;
        }
        // The employee pays the full rate on the reduced base less the employer's half on the wage.
        Beitragsergebnis e{.rente = be * rv - g * rv / 2,
                           .kranken = (be * kv + be * kz) - g * kv / 2,
                           .pflege = (be * pt + be * pz) - g * pa / 2,
                           .arbeitslosen = be * av - g * av / 2};
        // Below this lower limit the employee pays nothing, so the computed shares are dropped.
        if (g < s.gleitUntenGrenze) e = {};
        return e;
    }
    // Half of each ordinary rate falls on the employee, but kz and pz are charged in full.
    return {.rente = rv * rg / 2,
            .kranken = kg * kv / 2 + kg * kz,
            .pflege = kg * pv / 2 + kg * pz,
            .arbeitslosen = av * rg / 2};
}

}  // namespace quorvel::lohnsteuer
