#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fensterfelder.h"

namespace quorvel::lohnsteuer {
namespace {

struct Vorsorgefall {
    const char* name;
    int jahr;
    double w, kztab, krv, stkl, zkf;
    double abzug;
};

class Mvsp : public MitFenster<Vorsorgefall> {};

TEST_P(Mvsp, VorsorgeKlassenUndKinderfreibetraege) {
    const auto& f = GetParam();
    double abzug = 0;
    if (f.jahr == 2004) abzug = e2004.mvsp(f.w, f.kztab, f.krv, f.stkl, f.zkf);
    // the gross wage equals the wage and no pension payments are entered
    if (f.jahr == 2005) abzug = e2005.mvsp(f.w, f.w, f.kztab, f.krv, f.stkl, f.zkf, 12);
    if (f.jahr == 2006) abzug = e2006.mvsp(f.w, f.kztab, f.krv, f.stkl, f.zkf);
    EXPECT_DOUBLE_EQ(abzug, f.abzug);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Mvsp,
    ::testing::Values(
        // older rule: B 6000, U 0, G 1334, H 667, VO 2001; plus 956 for class 1
        Vorsorgefall{"Klasse1_2004", 2004, 30000, 1, 0, 1, 0, 2957},
        // newer rule: K 1500 + R 585 = 2085 beats 2001
        Vorsorgefall{"Klasse1_2005", 2005, 30000, 1, 0, 1, 0, 3041},
        Vorsorgefall{"Klasse1_2006", 2006, 30000, 1, 0, 1, 0, 3158},
        // splitting: 4002 + 992 + 2 · (5808 / 2)
        Vorsorgefall{"Klasse3Kind_2004", 2004, 40000, 2, 0, 3, 1, 10802},
        Vorsorgefall{"Klasse4Kind_2004", 2004, 30000, 1, 0, 4, 1, 2957 + 2904},
        Vorsorgefall{"Klasse2Kind_2004", 2004, 30000, 1, 0, 2, 1, 2001 + 2264 + 5808},
        Vorsorgefall{"HalbesKind_2005", 2005, 30000, 1, 0, 1, 0.5, 3041 + 2904},
        Vorsorgefall{"Klasse5_2004", 2004, 30000, 1, 0, 5, 2, 920},
        Vorsorgefall{"Klasse6_2004", 2004, 30000, 1, 0, 6, 2, 0},
        Vorsorgefall{"Klasse5_2005", 2005, 80000, 1, 0, 5, 3, 920},
        Vorsorgefall{"Klasse6_2006", 2006, 80000, 1, 0, 6, 3, 0},
        Vorsorgefall{"Besondere_2004", 2004, 30000, 1, 1, 1, 0, 1134 + 956},
        // special table: older 1134; newer K 1500 with no pension share
        Vorsorgefall{"Besondere_2005", 2005, 30000, 1, 1, 1, 0, 2456},
        Vorsorgefall{"Besondere_2006", 2006, 30000, 1, 1, 1, 0, 2456},
        // 2006 rounds the older rule up: 200.1 gives 201, the other years 200
        Vorsorgefall{"AufrundungAlteRegel_2004", 2004, 1000.5, 1, 1, 1, 0, 200 + 956},
        Vorsorgefall{"AufrundungAlteRegel_2005", 2005, 1000.5, 1, 1, 1, 0, 200 + 956},
        Vorsorgefall{"AufrundungAlteRegel_2006", 2006, 1000.5, 1, 1, 1, 0, 201 + 956},
        // R + K = 2001.15: its whole part does not beat V = 2001, so V stays although 2001.15 + 0.99
        // would round to 2002
        Vorsorgefall{"GleicherGanzteilBleibt_2005", 2005, 25700, 1, 0, 1, 0, 2001 + 956},
        Vorsorgefall{"GleicherGanzteilBleibt_2006", 2006, 21420, 1, 0, 1, 0, 2001 + 956},
        // R + K = 2002.125 beats 2001 and is rounded up to 2003
        Vorsorgefall{"NeueRegelAufgerundet_2005", 2005, 25750, 1, 0, 1, 0, 2003 + 956},
        // the pension share stops at the wage cap: 1500 + 1.95 % of 62400 = 2716.8
        Vorsorgefall{"Rentengrenze_2005", 2005, 100000, 1, 0, 1, 0, 2717 + 956},
        Vorsorgefall{"Rentengrenze_2006", 2006, 100000, 1, 0, 1, 0, 2975 + 956},
        Vorsorgefall{"LohnNull_2004", 2004, 0, 1, 0, 1, 1, 956 + 5808},
        // 2005: with the gross wage at 0 (or below), Text28 · 12 ≥ gross holds and the second row applies
        Vorsorgefall{"LohnNull_2005", 2005, 0, 1, 0, 1, 1, 36 + 5808},
        Vorsorgefall{"LohnNull_2006", 2006, 0, 2, 0, 3, 1, 992 + 2 * 2904},
        // a negative wage leaves V negative in 2004 (VO = B = -200); later years set it to 0
        Vorsorgefall{"NegativerLohn_2004", 2004, -1000, 1, 0, 1, 0, -200 + 956},
        Vorsorgefall{"NegativerLohn_2005", 2005, -1000, 1, 0, 1, 0, 36},
        Vorsorgefall{"NegativerLohn_2006", 2006, -1000, 1, 0, 1, 0, 956}),
    nachName);

// 2005: a wage made wholly of pension payments (Text28 · periods ≥ gross wage) gets the second row.
struct Versorgungsfall {
    const char* name;
    const char* text28;
    double stkl;
    double abzug;
};

class MvspVersorgung2005 : public MitFenster<Versorgungsfall> {};

TEST_P(MvspVersorgung2005, PauschbetragNachText28) {
    const auto& f = GetParam();
    setze("Text28", f.text28);
    EXPECT_DOUBLE_EQ(e2005.mvsp(30000, 30000, 1, 0, f.stkl, 0, 12), f.abzug);
}

INSTANTIATE_TEST_SUITE_P(Faelle, MvspVersorgung2005,
                         ::testing::Values(Versorgungsfall{"GanzerLohnKlasse1", "2500", 1, 2085 + 36},
                                           Versorgungsfall{"MehrAlsDerLohn", "3000", 1, 2085 + 36},
                                           Versorgungsfall{"Klasse2", "2500", 2, 2085 + 1344},
                                           Versorgungsfall{"Klasse3", "2500", 3, 2085 + 72},
                                           Versorgungsfall{"Klasse4", "2500", 4, 2085 + 36},
                                           Versorgungsfall{"Klasse5", "2500", 5, 0},
                                           Versorgungsfall{"Klasse6", "2500", 6, 0},
                                           Versorgungsfall{"EinCentWeniger", "2499,99", 1, 3041}),
                         nachName);

class MvspFehler : public Fenster {};

TEST_F(MvspFehler, Text28OhneZahlLaesstDenAufrufScheitern) {
    setze("Text28", "");
    EXPECT_EQ(scheitertAn([&] { e2005.mvsp(30000, 30000, 1, 0, 1, 0, 12); }), "Text28");
    setze("Text28", "abc");
    EXPECT_EQ(scheitertAn([&] { e2005.mvsp(30000, 30000, 1, 1, 5, 0, 12); }), "Text28");
}

TEST_F(MvspFehler, KlasseOhneTabellenzeileIstEinFehler) {
    for (double stkl : {7.0, -1.0, 3.5}) {
        try {
            e2004.mvsp(30000, 1, 0, stkl, 0);
            ADD_FAILURE() << stkl;
        } catch (const OhneEintrag& o) {
            EXPECT_EQ(o.argument(), "stkl");
            EXPECT_EQ(o.code(), stkl);
        }
        EXPECT_THROW(e2005.mvsp(30000, 30000, 1, 0, stkl, 0, 12), OhneEintrag) << stkl;
        EXPECT_THROW(e2006.mvsp(30000, 1, 0, stkl, 0), OhneEintrag) << stkl;
    }
}

}  // namespace
}  // namespace quorvel::lohnsteuer
