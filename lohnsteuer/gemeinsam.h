#pragma once
// The steps that several years share, written once over a year's figures. Internal to the engine.

#include "lohnsteuer/engine.h"
#include "lohnsteuer/jahreswerte.h"

namespace quorvel::lohnsteuer::gemeinsam {

// Income-tax tariff in whole euros.
double tarif(const Tarifwerte& t, double x);
double up5_6(const Tarifwerte& t, double zx);
double mst5_6(const Tarifwerte& t, double x);
double ESt(const Tarifwerte& t, double x, double stkl);

// Pension allowance on the annual pension payments (2004, 2005).
double versorgungsfreibetrag(const Freibetragswerte& f, double jahresbezug);
// Wage less the old-age allowance (if alt is 1) and the pension allowance (2004, 2005).
double ohneFreibetraege(const Freibetragswerte& f, double jzre4, double jahresbezug, double vfb, double alt);

// The provision allowance V in whole euros, before class and child allowances.
double vorsorgepauschale(const Vorsorgewerte& v, double w, double kztab, double krv);
// V plus the flat allowance T of the class and the child allowances.
double mitKlassenUndKindern(const Vorsorgewerte& v, double V, double T, double kztab, double stkl,
                            double zkf);
// Flat allowance of a class from a row of the class table.
double klassenbetrag(const std::array<double, 7>& zeile, double stkl);

// Wage tax, surcharge and church tax from the two taxable amounts per person.
Steuerergebnis steuern(const Jahreswerte& j, double x1, double x2, double kztab, double stkl, double kist);

// Contributions of 2004 and 2005 with the year's full care rate pv already chosen.
Beitragsergebnis beitraege(const Sozialwerte& s, double g, double ost, double& kv, double pv);
double minijob(const Sozialwerte& s, double jzre4brutto, double stkl);

}  // namespace quorvel::lohnsteuer::gemeinsam
