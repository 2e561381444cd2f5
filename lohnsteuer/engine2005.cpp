/*
 * Computes annual tax and contributions from werte2005, with extra deductions for pension
 * payments. The steps are tied by state: freibetraege stores the pension allowance in the member
 * versorgungsfreibetrag, and Steuerberechnung reads it when it limits the pension supplement, so
 * freibetraege has to run first with the same vbez and re4lzz. Steuerberechnung then taxes two
 * incomes, without and with children, and adds contributions when krv is 0.
 */
#include "lohnsteuer/engine.h"
#include "lohnsteuer/gemeinsam.h"
#include "numfmt/zahlen.h"

namespace quorvel::lohnsteuer {

namespace {
constexpr const Jahreswerte& j = werte2005;
std::string euro(double wert) { return waehrungsText(wert, 0); }
}  // namespace

double Engine2005::uptab05(double x) const { return gemeinsam::tarif(j.tarif, x); }
double Engine2005::up5_6(double zx) const { return gemeinsam::up5_6(j.tarif, zx); }
double Engine2005::mst5_6(double x) const { return gemeinsam::mst5_6(j.tarif, x); }
double Engine2005::ESt(double x, double stkl) const { return gemeinsam::ESt(j.tarif, x, stkl); }

double Engine2005::freibetraege(double jzre4, double re4lzz, double alt, double vbez) {
    // Cleared first, so a call without pension payments does not leave the allowance of an earlier
    // call for Steuerberechnung to subtract.
    versorgungsfreibetrag = 0;
    double vbj = 0;
    if (vbez > 0) {
        vbj = vbez * re4lzz;
        versorgungsfreibetrag = gemeinsam::versorgungsfreibetrag(j.freibetraege, vbj);
    }
    if (weg)
        abseits(
            [&] { gemeinsam::meldeVersorgungsfreibetrag(weg, j.freibetraege, vbj, versorgungsfreibetrag); });
    return gemeinsam::ohneFreibetraege(j.freibetraege, jzre4, vbj, versorgungsfreibetrag, alt, weg);
}

double Engine2005::mvsp(double jzre4, double jzre4brutto, double kztab, double krv, double stkl, double zkf,
                        double re4lzz, Rechenweg* w) const {
    const double v = gemeinsam::vorsorgepauschale(j.vorsorge, jzre4, kztab, krv, w);
    // A wage made wholly of pension payments gets the flat allowance less the employee share.
    const bool nurVersorgung = text28_.zahl(felder_) * re4lzz >= jzre4brutto;
    // The comparison uses annual amounts: a pension of 1000 with re4lzz 12 gives 12000, which
    // covers a gross of 12000 and selects the pension table. If the caller's second pass raises
    // the gross to 12500 through other payments, the ordinary table applies, so the two passes can
    // differ here.
    const double t = gemeinsam::klassenbetrag(
        nurVersorgung ? j.vorsorge.pauschbetragVersorgung : j.vorsorge.pauschbetrag, stkl);
    if (w)
        abseits([=] {
            w->schritt("pauschbetraege", t,
                       nurVersorgung
                           ? "Lohn nur aus Versorgungsbezügen: ohne den Arbeitnehmer-Pauschbetrag; " +
                                 std::string(j.vorsorge.quellePausch)
                           : std::string(j.vorsorge.quellePausch));
        });
    return gemeinsam::mitKlassenUndKindern(j.vorsorge, v, t, kztab, stkl, zkf);
}

Jahresergebnis Engine2005::Steuerberechnung(double jzre4, double kztab, double krv, double stkl, double zkf,
                                            double jzre4brutto, double ost, double& kv, double kist,
                                            double re4lzz, double vbmonat, double vbez, double& fb) const {
    // The deductions without children are the ones the trail explains; with them only the sum.
    const double vsp0 = mvsp(jzre4, jzre4brutto, kztab, krv, stkl, 0, re4lzz, weg);
    const double vsp1 = mvsp(jzre4, jzre4brutto, kztab, krv, stkl, zkf, re4lzz);
    if (weg) abseits([=, this] { gemeinsam::meldeAbzuege(weg, j.vorsorge, vsp0, vsp1, kztab); });
    // The cut value goes back to the caller through the reference. Handing it in again for a
    // second pass is harmless, since a second cut changes nothing.
    fb = centSchnitt(fb);
    const double f = fb;
    if (weg)
        abseits([=, this] {
            weg->schritt("freibetrag", f, "Jahresfreibetrag laut Lohnsteuerkarte, auf Cent abgeschnitten");
        });
    double z = 0, w = 0;
    if (vbez > 0) {
        // Class 6 gets no flat amount for expenses, so w stays 0 and the limit below is higher by
        // that amount.
        if (stkl < 6) w = j.steuer.versorgungspauschale;
        // The supplement grows with the months but is held to what the pension leaves over. With
        // vbez 100, re4lzz 12, an allowance of 480 and w at 102, rest is 1200 - 480 - 102 = 618,
        // so a larger z drops to 618.
        z = j.steuer.versorgungszuschlagMonat * vbmonat;
        // May turn negative when the allowances exceed the payments; it is then subtracted as such.
        const double rest = vbez * re4lzz - versorgungsfreibetrag - w;
        if (rest < z) z = rest;
    }
    if (weg)
        abseits([=, this] {
            weg->schritt("versorgungszuschlag", z,
                         vbez > 0
                             ? euro(j.steuer.versorgungszuschlagMonat) +
                                   " je Monat mit Versorgungsbezügen, höchstens die Versorgungsbezüge nach "
                                   "Versorgungsfreibetrag und Werbungskosten-Pauschbetrag; " +
                                   std::string(j.steuer.quelleVersorgungszuschlag)
                             : std::string("keine Versorgungsbezüge"));
            weg->schritt("werbungskosten_versorgung", w,
                         vbez > 0 ? (stkl < 6 ? std::string(j.steuer.quelleVersorgungspauschale)
                                              : std::string("in Klasse VI nicht"))
                                  : std::string("keine Versorgungsbezüge"));
        });
    // A negative z raises the income here: at -50, the taxable amount before division by kztab
    // grows by 50.
    const double x1 = ganzzahl(((((jzre4 - vsp0) - z) - w) - f) / kztab);
    const double x2 = ganzzahl(((((jzre4 - vsp1) - z) - w) - f) / kztab);
    if (weg) abseits([=, this] { gemeinsam::meldeZve(weg, x1, x2, kztab, vbez > 0); });
    Jahresergebnis e;
    e.steuer = gemeinsam::steuern(j, x1, x2, kztab, stkl, kist, weg);
    if (krv == 0) e.beitraege = sozberech(jzre4brutto, ost, kv);
    if (weg) abseits([=, this] { gemeinsam::meldeBeitraege(weg, j.sozial, e.beitraege, krv); });
    return e;
}

Beitragsergebnis Engine2005::sozberech(double jzre4brutto, double ost, double& kv) const {
    double pv = j.sozial.pvSatz;
    // The order matters: Text27 replaces the base rate, then Text26 adds its surcharge to
    // whichever rate was chosen. Turned round, the replacement would drop the surcharge. Any value
    // above 0 switches either of them on, whereas the 2006 engine asks for exactly 1.
    if (text27_.zahl(felder_) > 0) pv = j.sozial.pvSachsen;
    if (text26_.zahl(felder_) > 0) pv = pv + j.sozial.pvKinderlos;
    return gemeinsam::beitraege(j.sozial, jzre4brutto, ost, kv, pv);
}

double Engine2005::minijob(double jzre4brutto, double stkl) const {
    return gemeinsam::minijob(j.sozial, jzre4brutto, stkl);
}

}  // namespace quorvel::lohnsteuer
