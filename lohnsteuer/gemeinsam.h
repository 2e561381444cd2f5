#pragma once
// The steps that several years share, written once over a year's figures. Internal to the engine.

#include "felder/rechenweg.h"
#include "lohnsteuer/engine.h"
#include "lohnsteuer/jahreswerte.h"

namespace quorvel::lohnsteuer::gemeinsam {

// Income-tax tariff in whole euros. With a trail, the zone it took is reported under `schluessel`.
double tarif(const Tarifwerte& t, double x, Rechenweg* weg = nullptr, std::string_view schluessel = {});
double up5_6(const Tarifwerte& t, double zx);
double mst5_6(const Tarifwerte& t, double x);
double ESt(const Tarifwerte& t, double x, double stkl, Rechenweg* weg = nullptr,
           std::string_view schluessel = {});

// Pension allowance on the annual pension payments (2004, 2005).
double versorgungsfreibetrag(const Freibetragswerte& f, double jahresbezug);
// Wage less the old-age allowance (if alt is 1) and the pension allowance (2004, 2005).
double ohneFreibetraege(const Freibetragswerte& f, double jzre4, double jahresbezug, double vfb, double alt,
                        Rechenweg* weg = nullptr);

// The provision allowance V in whole euros, before class and child allowances.
double vorsorgepauschale(const Vorsorgewerte& v, double w, double kztab, double krv,
                         Rechenweg* weg = nullptr);
// V plus the flat allowance T of the class and the child allowances.
double mitKlassenUndKindern(const Vorsorgewerte& v, double V, double T, double kztab, double stkl,
                            double zkf);
// Flat allowance of a class from a row of the class table.
double klassenbetrag(const std::array<double, 7>& zeile, double stkl);

// Wage tax, surcharge and church tax from the two taxable amounts per person.
Steuerergebnis steuern(const Jahreswerte& j, double x1, double x2, double kztab, double stkl, double kist,
                       Rechenweg* weg = nullptr);

// The trail of the steps the years share: allowances, the taxable amounts, the contributions.
void meldeVersorgungsfreibetrag(Rechenweg* weg, const Freibetragswerte& f, double jahresbezug, double vfb);
void meldeAbzuege(Rechenweg* weg, const Vorsorgewerte& v, double vsp0, double vsp1, double kztab);
void meldeZve(Rechenweg* weg, double x1, double x2, double kztab, bool versorgung);
void meldeBeitraege(Rechenweg* weg, const Sozialwerte& s, const Beitragsergebnis& b, double krv);

// Contributions of 2004 and 2005 with the year's full care rate pv already chosen.
Beitragsergebnis beitraege(const Sozialwerte& s, double g, double ost, double& kv, double pv);
double minijob(const Sozialwerte& s, double jzre4brutto, double stkl);

}  // namespace quorvel::lohnsteuer::gemeinsam
