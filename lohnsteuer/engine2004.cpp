/*
 * Computes annual tax and contributions by applying the table werte2004 to the calculations in
 * gemeinsam. A caller first runs freibetraege and hands its result to Steuerberechnung as jzre4.
 * That method gets two deduction sums from mvsp, without and with children, turns them into two
 * taxable incomes, taxes both and calls sozberech only when krv is 0. The trail is written only
 * where a pointer to it is set and does not alter the amounts.
 */
#include "lohnsteuer/engine.h"
#include "lohnsteuer/gemeinsam.h"
#include "numfmt/zahlen.h"

namespace quorvel::lohnsteuer {

namespace {
constexpr const Jahreswerte& j = werte2004;
}

double Engine2004::uptab04(double x) const { return gemeinsam::tarif(j.tarif, x); }
double Engine2004::up5_6(double zx) const { return gemeinsam::up5_6(j.tarif, zx); }
double Engine2004::mst5_6(double x) const { return gemeinsam::mst5_6(j.tarif, x); }
double Engine2004::ESt(double x, double stkl) const { return gemeinsam::ESt(j.tarif, x, stkl); }

double Engine2004::freibetraege(double jzre4, double re4lzz) const {
    // Text12 is read before Text9, so if neither holds a number the failure names Text12.
    double pb = text12_.zahl(felder_);
    double vfb = 0;
    if (pb > 0) {
        // The entered payment covers one period: 500 with re4lzz 12 enters the allowance as 6000.
        pb = pb * re4lzz;
        vfb = gemeinsam::versorgungsfreibetrag(j.freibetraege, pb);
    }
    if (weg) abseits([=, this] { gemeinsam::meldeVersorgungsfreibetrag(weg, j.freibetraege, pb, vfb); });
    // Not above 0, the payments enter the old-age allowance as entered.
    return gemeinsam::ohneFreibetraege(j.freibetraege, jzre4, pb, vfb, text9_.zahl(felder_), weg);
}

double Engine2004::mvsp(double jzre4, double kztab, double krv, double stkl, double zkf, Rechenweg* w) const {
    const double v = gemeinsam::vorsorgepauschale(j.vorsorge, jzre4, kztab, krv, w);
    const double t = gemeinsam::klassenbetrag(j.vorsorge.pauschbetrag, stkl);
    if (w) abseits([=] { w->schritt("pauschbetraege", t, std::string(j.vorsorge.quellePausch)); });
    return gemeinsam::mitKlassenUndKindern(j.vorsorge, v, t, kztab, stkl, zkf);
}

Jahresergebnis Engine2004::Steuerberechnung(double jzre4, double kztab, double krv, double stkl, double zkf,
                                            double jzre4brutto, double ost, double& kv, double kist) const {
    // The deductions without children are the ones the trail explains; with them only the sum.
    const double vsp0 = mvsp(jzre4, kztab, krv, stkl, 0, weg);
    const double vsp1 = mvsp(jzre4, kztab, krv, stkl, zkf);
    if (weg) abseits([=, this] { gemeinsam::meldeAbzuege(weg, j.vorsorge, vsp0, vsp1, kztab); });
    // A failure to read Text11 here leaves kv untouched, because only sozberech further down
    // changes it.
    const double f = ganzzahl(text11_.zahl(felder_));
    if (weg)
        abseits([=, this] {
            weg->schritt("freibetrag", f, "Jahresfreibetrag laut Lohnsteuerkarte, auf volle Euro abgerundet");
        });
    const double z = 0, w = 0;  // no pension items in this year
    // A kztab of 2 halves the income before the cut: 30000 less 4001 is 25999, and half of it,
    // 12999.5, becomes 12999.
    const double x1 = ganzzahl(((((jzre4 - vsp0) - z) - w) - f) / kztab);
    const double x2 = ganzzahl(((((jzre4 - vsp1) - z) - w) - f) / kztab);
    if (weg) abseits([=, this] { gemeinsam::meldeZve(weg, x1, x2, kztab, false); });
    Jahresergebnis e;
    e.steuer = gemeinsam::steuern(j, x1, x2, kztab, stkl, kist, weg);
    // With any other krv the contributions stay at their initial 0 and kv keeps its percent form.
    if (krv == 0) e.beitraege = sozberech(jzre4brutto, ost, kv);
    if (weg) abseits([=, this] { gemeinsam::meldeBeitraege(weg, j.sozial, e.beitraege, krv); });
    return e;
}

Beitragsergebnis Engine2004::sozberech(double jzre4brutto, double ost, double& kv) const {
    return gemeinsam::beitraege(j.sozial, jzre4brutto, ost, kv, j.sozial.pvSatz);
}

double Engine2004::minijob(double jzre4brutto, double stkl) const {
    return gemeinsam::minijob(j.sozial, jzre4brutto, stkl);
}

}  // namespace quorvel::lohnsteuer
