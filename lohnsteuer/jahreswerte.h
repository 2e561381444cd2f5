#pragma once
// The figures of each tax year, in one place. The routines are written once over these; a year
// gets code of its own only where its steps differ. Rates are kept as the quotients the law
// states them in, so each is the same double the computation has always used. Beside the
// figures stands their legal source for the year (the law as in force then), which the
// computation trail quotes; where the source is not certain, the rule is said in words.

#include <array>
#include <string_view>

namespace quorvel::lohnsteuer {

struct Tarifwerte {
    double zone1Ende = 7664;                        // no tax up to and including this amount
    double zone2Ende = 12740;                       // zone 2: zone1Ende < x < zone2Ende
    double zone3Anfang = 12739, zone3Ende = 52152;  // tested after zone 2
    double zone4Anfang = 52151;                     // tested after zone 3
    double a2, b2;                                  // (a2 · y + b2) · y, y = (x − zone1Ende) / 10000
    double a3, b3, c3;  // (a3 · z + b3) · z + c3, z = (x − zone3Anfang) / 10000
    double r4, s4;      // r4 · x − s4
    // classes V and VI
    double mindestsatz;  // share of zx paid at least
    double obergrenze;   // A: from here on the top rate
    double untergrenze;  // B: start of the linear path
    double spitzensatz;  // q
    double faktorOben = 1.25, faktorUnten = 0.75, faktorDifferenz = 2;
    std::string_view quelle;                                 // the tariff
    std::string_view quelleKlassen56 = "§ 39b Abs. 2 EStG";  // classes V and VI
};

struct Altersstufe {
    double prozent = 0;
    double hoechst = 0;
};

struct Freibetragswerte {
    // 2004 and 2005
    double versorgungsanteil = 0, versorgungshoechst = 0;
    double altersanteil = 0, altershoechst = 0;
    // 2006: by age index 1 to 16; index 0 means no allowance
    std::array<Altersstufe, 17> alterstabelle{};
    std::string_view quelleVersorgung, quelleAlter;
};

struct Vorsorgewerte {
    // older rule
    double anteil = 0.2;
    double vorwegabzug = 3068, kuerzung = 0.16;
    double grundhoechst = 1334, halbhoechst = 667;
    double besondersHoechst = 1134;  // special table
    double aufrundung;               // added before the whole-euro cut of the older rule
    // newer rule
    bool neueRegel;
    double pauschanteil = 0.11, pauschhoechst = 1500;
    double rentenanteil = 0, rentengrenze = 0;  // percent of the wage up to the cap
    double neueAufrundung = 0.99;
    // flat allowance by tax class 0 to 6
    std::array<double, 7> pauschbetrag{0, 956, 2264, 992, 956, 920, 0};
    // the same when the whole gross wage is pension payments (2005)
    std::array<double, 7> pauschbetragVersorgung{};
    double kinderfreibetrag = 5808, kinderfreibetragKlasse4 = 2904;
    std::string_view quelleAlt;        // older rule, general table
    std::string_view quelleBesonders;  // older rule, special table
    std::string_view quelleNeu;        // newer rule
    std::string_view quellePausch =    // the class row
        "Arbeitnehmer-Pauschbetrag (§ 9a Satz 1 Nr. 1 EStG), Sonderausgaben-Pauschbetrag "
        "(§ 10c Abs. 1 EStG), in Klasse II der Entlastungsbetrag für Alleinerziehende (§ 24b EStG)";
    std::string_view quelleKinder = "§ 32 Abs. 6 EStG";
};

struct Steuerwerte {
    double soliSatz = 0.055, soliUebergang = 0.2, soliFreigrenze = 972;
    // pension items (2005)
    double versorgungspauschale = 0;      // W, classes below 6
    double versorgungszuschlagMonat = 0;  // Z per month with pension payments
    std::string_view quelleSoli = "§§ 3, 4 SolZG 1995";
    std::string_view quelleBemessung = "§ 51a Abs. 2a EStG";
    std::string_view quelleKirche = "Kirchensteuergesetz des Landes";
    std::string_view quelleVersorgungszuschlag, quelleVersorgungspauschale;
};

struct Sozialwerte {
    double kvGrenze;
    double rvGrenzeWest, rvGrenzeOst;
    double rvSatz = 19.5 / 100, avSatz = 6.5 / 100, pvSatz = 1.7 / 100;
    double pvSachsen = 0;    // full care rate in Saxony
    double pvKinderlos = 0;  // 2005: added to the full care rate; 2006: paid whole
    double kvSonder = 0;     // 2006: special health share, paid whole
    // sliding zone of mini-jobs
    double gleitFaktor;
    double gleitUnten = 4800;
    double gleitGrenze;                                                  // below this the zone applies
    double gleitUntenGrenze = 4800.1;                                    // 2006: below this nothing is due
    double pvSachsenArbeitnehmer = 0.017, pvSachsenArbeitgeber = 0.007;  // 2006 zone in Saxony
    std::string_view quelleGrenzen;                                      // the year's contribution ceilings
    std::string_view quelleRv = "Beitragssatz 19,5 %, zur Hälfte vom Arbeitnehmer (§ 168 SGB VI)";
    std::string_view quelleKv = "Beitragssatz der Krankenkasse, zur Hälfte vom Arbeitnehmer (§ 249 SGB V)";
    std::string_view quellePv = "Beitragssatz 1,7 % (§ 55 Abs. 1 SGB XI), zur Hälfte vom Arbeitnehmer";
    std::string_view quelleAv = "Beitragssatz 6,5 % (§ 341 SGB III), zur Hälfte vom Arbeitnehmer";
    std::string_view quelleGleitzone = "Gleitzone (§ 20 Abs. 2 SGB IV, Faktor F nach § 163 Abs. 10 SGB VI)";
};

struct Jahreswerte {
    Tarifwerte tarif;
    Freibetragswerte freibetraege;
    Vorsorgewerte vorsorge;
    Steuerwerte steuer;
    Sozialwerte sozial;
};

inline constexpr Tarifwerte tarif2004{.a2 = 793.1,
                                      .b2 = 1600,
                                      .a3 = 265.78,
                                      .b3 = 2405,
                                      .c3 = 1016,
                                      .r4 = 0.45,
                                      .s4 = 8845,
                                      .mindestsatz = 0.16,
                                      .obergrenze = 26072,
                                      .untergrenze = 9228,
                                      .spitzensatz = 0.45,
                                      .quelle = "§ 32a Abs. 1 EStG 2004"};

inline constexpr Tarifwerte tarif2005{.a2 = 883.74,
                                      .b2 = 1500,
                                      .a3 = 228.74,
                                      .b3 = 2397,
                                      .c3 = 989,
                                      .r4 = 0.42,
                                      .s4 = 7914,
                                      .mindestsatz = 0.15,
                                      .obergrenze = 25812,
                                      .untergrenze = 9144,
                                      .spitzensatz = 0.42,
                                      .quelle = "§ 32a Abs. 1 EStG 2005"};

// The tariff of 2005 unchanged.
inline constexpr Tarifwerte tarif2006 = [] {
    Tarifwerte t = tarif2005;
    t.quelle = "§ 32a Abs. 1 EStG 2006";
    return t;
}();

inline constexpr Jahreswerte werte2004{
    .tarif = tarif2004,
    .freibetraege = {.versorgungsanteil = 0.4,
                     .versorgungshoechst = 3076,
                     .altersanteil = 0.4,
                     .altershoechst = 1908,
                     .quelleVersorgung = "§ 19 Abs. 2 EStG 2004",
                     .quelleAlter = "§ 24a EStG 2004"},
    .vorsorge = {.aufrundung = 0,
                 .neueRegel = false,
                 .quelleAlt = "§ 10c Abs. 2 EStG 2004",
                 .quelleBesonders = "§ 10c Abs. 3 EStG 2004"},
    .steuer = {},
    .sozial = {.kvGrenze = 41850,
               .rvGrenzeWest = 61800,
               .rvGrenzeOst = 52200,
               .gleitFaktor = 0.5952,
               .gleitGrenze = 9601,
               .quelleGrenzen = "Sozialversicherungs-Rechengrößenverordnung 2004"},
};

inline constexpr Jahreswerte werte2005{
    .tarif = tarif2005,
    .freibetraege = {.versorgungsanteil = 0.4,
                     .versorgungshoechst = 3000,
                     .altersanteil = 0.4,
                     .altershoechst = 1900,
                     .quelleVersorgung = "§ 19 Abs. 2 EStG 2005",
                     .quelleAlter = "§ 24a EStG 2005"},
    .vorsorge = {.aufrundung = 0,
                 .neueRegel = true,
                 .rentenanteil = 1.95,
                 .rentengrenze = 62400,
                 .pauschbetragVersorgung = {0, 36, 1344, 72, 36, 0, 0},
                 .quelleAlt = "§ 10c Abs. 2 EStG in der Fassung von 2004 (Vergleichsrechnung)",
                 .quelleBesonders = "§ 10c Abs. 3 EStG in der Fassung von 2004 (Vergleichsrechnung)",
                 .quelleNeu = "§ 10c Abs. 2 EStG 2005"},
    .steuer = {.versorgungspauschale = 102,
               .versorgungszuschlagMonat = 75,
               .quelleVersorgungszuschlag = "§ 19 Abs. 2 EStG 2005",
               .quelleVersorgungspauschale = "§ 9a Satz 1 Nr. 1 Buchst. b EStG 2005"},
    .sozial = {.kvGrenze = 42300,
               .rvGrenzeWest = 62400,
               .rvGrenzeOst = 52800,
               .pvSachsen = 2.7 / 100,
               .pvKinderlos = 0.5 / 100,
               .gleitFaktor = 0.5952,
               .gleitGrenze = 9601,
               .quelleGrenzen = "Sozialversicherungs-Rechengrößenverordnung 2005"},
};

inline constexpr Jahreswerte werte2006{
    .tarif = tarif2006,
    .freibetraege = {.alterstabelle = {{{0, 0},
                                        {40, 1900},
                                        {38.4, 1824},
                                        {36.8, 1748},
                                        {35.2, 1672},
                                        {33.6, 1596},
                                        {32, 1520},
                                        {30.4, 1444},
                                        {28.8, 1368},
                                        {27.2, 1292},
                                        {25.6, 1216},
                                        {24, 1140},
                                        {22.4, 1064},
                                        {20.8, 988},
                                        {19.2, 912},
                                        {17.6, 836},
                                        {16, 760}}},
                     .quelleAlter = "§ 24a EStG 2006"},
    .vorsorge = {.aufrundung = 0.99,
                 .neueRegel = true,
                 .rentenanteil = 2.34,
                 .rentengrenze = 63000,
                 .quelleAlt = "§ 10c Abs. 2 EStG in der Fassung von 2004 (Vergleichsrechnung)",
                 .quelleBesonders = "§ 10c Abs. 3 EStG in der Fassung von 2004 (Vergleichsrechnung)",
                 .quelleNeu = "§ 10c Abs. 2 EStG 2006"},
    .steuer = {},
    .sozial = {.kvGrenze = 42750,
               .rvGrenzeWest = 63000,
               .rvGrenzeOst = 52800,
               .pvSachsen = 2.7 / 100,
               .pvKinderlos = 0.25 / 100,
               .kvSonder = 0.9 / 100,
               .gleitFaktor = 0.5967,
               .gleitGrenze = 9600.1,
               .quelleGrenzen = "Sozialversicherungs-Rechengrößenverordnung 2006"},
};

}  // namespace quorvel::lohnsteuer
