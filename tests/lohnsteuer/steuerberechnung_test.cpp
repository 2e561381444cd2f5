#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fensterfelder.h"

namespace quorvel::lohnsteuer {
namespace {

// General table, West, health rate 14.9, gross wage equal to the wage, no pension payments.
struct Steuerfall {
    const char* name;
    int jahr;
    double w, kztab, stkl, zkf, kist;
    double lohnsteuer, soli, kirchensteuer;
};

class Steuerberechnung : public MitFenster<Steuerfall> {
protected:
    // The tax-free amount: Text11 in 2004, the argument fb / jfreib later.
    Jahresergebnis rechne(int jahr, double w, double kztab, double krv, double stkl, double zkf, double kist,
                          double& kv, double& freibetrag) {
        if (jahr == 2004) {
            setze("Text11", zahlText(freibetrag));
            return e2004.Steuerberechnung(w, kztab, krv, stkl, zkf, w, 0, kv, kist);
        }
        if (jahr == 2005)
            return e2005.Steuerberechnung(w, kztab, krv, stkl, zkf, w, 0, kv, kist, 12, 0, 0, freibetrag);
        return e2006.Steuerberechnung(w, kztab, krv, stkl, zkf, w, 0, kv, kist, freibetrag);
    }
    Steuerergebnis steuer(int jahr, double w, double freibetrag = 0, double stkl = 1) {
        double kv = 14.9;
        return rechne(jahr, w, stkl == 3 ? 2 : 1, 0, stkl, 0, 9, kv, freibetrag).steuer;
    }
};

TEST_P(Steuerberechnung, LohnsteuerSoliUndKirchensteuer) {
    const auto& f = GetParam();
    double kv = 14.9, freibetrag = 0;
    const Steuerergebnis s = rechne(f.jahr, f.w, f.kztab, 0, f.stkl, f.zkf, f.kist, kv, freibetrag).steuer;
    EXPECT_DOUBLE_EQ(s.lohnsteuer, f.lohnsteuer);
    EXPECT_DOUBLE_EQ(s.soli, f.soli);
    EXPECT_DOUBLE_EQ(s.kirchensteuer, f.kirchensteuer);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Steuerberechnung,
    ::testing::Values(Steuerfall{"Klasse1_2004", 2004, 30000, 1, 1, 0, 9, 4999, 274.94, 449.91},
                      // VSP0 3041, x1 26959
                      Steuerfall{"Klasse1_2005", 2005, 30000, 1, 1, 0, 9, 4860, 267.30, 437.40},
                      Steuerfall{"Klasse1_2006", 2006, 30000, 1, 1, 0, 9, 4824, 265.32, 434.16},
                      // children lower only the base of surcharge and church tax: VSP1 8849, P 3167
                      Steuerfall{"EinKind_2005", 2005, 30000, 1, 1, 1, 9, 4860, 174.18, 285.03},
                      // x1 12767: the surcharge is 20 percent of 995 - 972
                      Steuerfall{"SoliUebergang_2005", 2005, 16200, 1, 1, 0, 9, 995, 4.60, 89.55},
                      // 5.5 percent of 2063, cut to cents
                      Steuerfall{"SoliVoll_2005", 2005, 20000, 1, 1, 0, 9, 2063, 113.46, 185.67},
                      // splitting: VSP0 4994, x1 17503; P 1496 lies below 2 · 972
                      Steuerfall{"Splitting_2005", 2005, 40000, 2, 3, 2, 8, 4364, 0, 119.68},
                      // deductions 920, x1 29080; the cents come from mst5_6, the base P is whole euros
                      Steuerfall{"Klasse5_2005", 2005, 30000, 1, 5, 0, 9, 9102.56, 500.61, 819.18},
                      Steuerfall{"KeineKirchensteuer_2004", 2004, 30000, 1, 1, 0, 0, 4999, 274.94, 0},
                      Steuerfall{"UnterGrundfreibetrag_2006", 2006, 9000, 1, 1, 0, 9, 0, 0, 0},
                      Steuerfall{"NegativerLohn_2005", 2005, -5000, 1, 1, 0, 9, 0, 0, 0}),
    nachName);

class SteuerberechnungEinzeln : public Steuerberechnung {};

TEST_F(SteuerberechnungEinzeln, BeitraegeUnterDerAllgemeinenTabelleUndKvGeteilt) {
    for (int jahr : {2004, 2005, 2006}) {
        double kv = 14.9, fb = 0;
        const Beitragsergebnis b = rechne(jahr, 30000, 1, 0, 1, 0, 9, kv, fb).beitraege;
        EXPECT_NEAR(b.rente, 2925, 1e-9) << jahr;
        EXPECT_NEAR(b.kranken, jahr == 2006 ? 2505 : 2235, 1e-9) << jahr;
        EXPECT_NEAR(b.pflege, 255, 1e-9) << jahr;
        EXPECT_NEAR(b.arbeitslosen, 975, 1e-9) << jahr;
        EXPECT_DOUBLE_EQ(kv, 14.9 / 100) << jahr;
    }
}

TEST_F(SteuerberechnungEinzeln, BesondereTabelleOhneBeitraegeUndOhneFeldzugriff) {
    // sozberech does not run, so the fields it would read are not read
    for (const char* name : {"Text26", "Text27", "Text10"}) setze(name, "abc");
    for (int jahr : {2004, 2005, 2006}) {
        double kv = 14.9, fb = 0;
        Jahresergebnis e;
        ASSERT_NO_THROW(e = rechne(jahr, 30000, 1, 1, 1, 0, 9, kv, fb)) << jahr;
        EXPECT_EQ(e.beitraege.rente, 0);
        EXPECT_EQ(e.beitraege.kranken, 0);
        EXPECT_EQ(e.beitraege.pflege, 0);
        EXPECT_EQ(e.beitraege.arbeitslosen, 0);
        EXPECT_EQ(kv, 14.9) << jahr;
        EXPECT_GT(e.steuer.lohnsteuer, 0);
    }
}

TEST_F(SteuerberechnungEinzeln, Freibetrag2004AufGanzeEuroAusText11) {
    EXPECT_EQ(steuer(2004, 30000, 1000.99).lohnsteuer, e2004.uptab04(30000 - 2957 - 1000));
    setze("Text11", "1.000,99 €");  // display form reads as well
    double kv = 14.9;
    EXPECT_EQ(e2004.Steuerberechnung(30000, 1, 0, 1, 0, 30000, 0, kv, 9).steuer.lohnsteuer,
              e2004.uptab04(30000 - 2957 - 1000));
}

TEST_F(SteuerberechnungEinzeln, FreibetragAufCentGeschnittenUndZurueckgegeben) {
    double kv = 14.9;
    double fb = 1000.567;
    const Steuerergebnis s2005 =
        e2005.Steuerberechnung(30000, 1, 0, 1, 0, 30000, 0, kv, 9, 12, 0, 0, fb).steuer;
    EXPECT_EQ(fb, 1000.56);
    EXPECT_EQ(s2005.lohnsteuer, steuer(2005, 30000, 1000.56).lohnsteuer);
    // x1 = 30000 - 3041 - 1000.56 = 25958.44
    EXPECT_EQ(s2005.lohnsteuer, e2005.uptab05(25958));

    kv = 14.9;
    double jfreib = 1000.567;
    const Steuerergebnis s2006 = e2006.Steuerberechnung(30000, 1, 0, 1, 0, 30000, 0, kv, 9, jfreib).steuer;
    EXPECT_EQ(jfreib, 1000.56);
    EXPECT_EQ(s2006.lohnsteuer, e2006.uptab05(30000 - 3158 - 1001));  // 25841.44 cut
}

TEST_F(SteuerberechnungEinzeln, CentBetragBleibtWieGetipptAuchBeimZweitenAufruf) {
    // 100 · 542.43 is 54242.99999… in doubles; a plain floor would cut to 542.42, then 542.41,
    // and the second pass would tax 16212 instead of 16211.
    for (int jahr : {2005, 2006}) {
        double freibetrag = 542.43;
        for (int aufruf = 1; aufruf <= 2; ++aufruf) {
            double kv = 14.9;
            const Steuerergebnis s = rechne(jahr, 19711.41, 1, 0, 1, 0, 9, kv, freibetrag).steuer;
            EXPECT_EQ(freibetrag, 542.43) << jahr << " Aufruf " << aufruf;
            if (jahr == 2005) {
                EXPECT_EQ(s.lohnsteuer, 1848) << "Aufruf " << aufruf;
            }
        }
    }
}

// 2005 pension items: the flat 102 (classes below 6) and the supplement Z of 75 a month, at most
// what is left of the annual payments after the pension allowance and the 102.
class Versorgungsbezuege2005 : public Fenster {
protected:
    double lohnsteuer(double brutto, double stkl, double vbez, double vbmonat, double re4lzz = 12) {
        setze("Text28", zahlText(vbez));
        const double w = e2005.freibetraege(brutto, re4lzz, 0, vbez);
        double kv = 14.9, fb = 0;
        return e2005.Steuerberechnung(w, 1, 0, stkl, 0, brutto, 0, kv, 9, re4lzz, vbmonat, vbez, fb)
            .steuer.lohnsteuer;
    }
};

TEST_F(Versorgungsbezuege2005, ZuschlagUndPauschale) {
    // allowance 3000, w 27000, W 102, Z 900 (8898 left), VSP0 2983, x1 23015
    EXPECT_EQ(lohnsteuer(30000, 1, 1000, 12), 3693);
    // allowance 480, w 29520, Z 618 (1200 - 480 - 102), VSP0 3032, x1 25768
    EXPECT_EQ(lohnsteuer(30000, 1, 100, 12), e2005.uptab05(25768));
    // six months: Z 450
    EXPECT_EQ(lohnsteuer(30000, 1, 1000, 6), e2005.uptab05(27000 - 2983 - 450 - 102));
    // what is left turns negative (100 - 40 - 102 = -42) and is subtracted as such
    EXPECT_EQ(lohnsteuer(20000, 1, 100, 12, 1), e2005.uptab05(19960 - 2957 + 42 - 102));
}

TEST_F(Versorgungsbezuege2005, Klasse6OhnePauschale) {
    // class 6: no deductions from mvsp, W stays 0, Z 900; x1 26100
    EXPECT_EQ(lohnsteuer(30000, 6, 1000, 12), ganzzahl(e2005.mst5_6(26100) * 100) / 100);
    EXPECT_NEAR(lohnsteuer(30000, 6, 1000, 12), 7850.96, 0.01);
    // class 5: 920 from mvsp and W 102
    EXPECT_EQ(lohnsteuer(30000, 5, 1000, 12), ganzzahl(e2005.mst5_6(27000 - 920 - 900 - 102) * 100) / 100);
}

TEST_F(Versorgungsbezuege2005, OhneBezuegeKeinePosten) {
    // the allowance left from an earlier call does not matter when vbez is 0
    e2005.versorgungsfreibetrag = 3000;
    double kv = 14.9, fb = 0;
    EXPECT_EQ(e2005.Steuerberechnung(30000, 1, 0, 1, 0, 30000, 0, kv, 9, 12, 12, 0, fb).steuer.lohnsteuer,
              4860);
}

struct Fehlerfall {
    const char* name;
    int jahr;
    const char* feld;
    double krv;
    double kvDanach;  // kv is divided only once sozberech has got that far
};

class SteuerberechnungFehler : public MitFenster<Fehlerfall> {};

TEST_P(SteuerberechnungFehler, FeldOhneZahlLaesstDenAufrufScheitern) {
    const auto& f = GetParam();
    setze(f.feld, "");
    double kv = 14.9, fb = 0;
    const std::string feld = scheitertAn([&] {
        if (f.jahr == 2004) e2004.Steuerberechnung(30000, 1, f.krv, 1, 0, 30000, 0, kv, 9);
        if (f.jahr == 2005) e2005.Steuerberechnung(30000, 1, f.krv, 1, 0, 30000, 0, kv, 9, 12, 0, 0, fb);
        if (f.jahr == 2006) e2006.Steuerberechnung(30000, 1, f.krv, 1, 0, 30000, 0, kv, 9, fb);
    });
    EXPECT_EQ(feld, f.feld);
    EXPECT_DOUBLE_EQ(kv, f.kvDanach);
}

INSTANTIATE_TEST_SUITE_P(Faelle, SteuerberechnungFehler,
                         ::testing::Values(Fehlerfall{"Text11_2004", 2004, "Text11", 0, 14.9},
                                           Fehlerfall{"Text28_2005", 2005, "Text28", 0, 14.9},
                                           Fehlerfall{"Text28BesondereTabelle_2005", 2005, "Text28", 1, 14.9},
                                           Fehlerfall{"Text27_2005", 2005, "Text27", 0, 14.9},
                                           Fehlerfall{"Text26_2005", 2005, "Text26", 0, 14.9},
                                           Fehlerfall{"Text27_2006", 2006, "Text27", 0, 14.9},
                                           Fehlerfall{"Text26_2006", 2006, "Text26", 0, 14.9},
                                           Fehlerfall{"Text10_2006", 2006, "Text10", 0, 0.149}),
                         nachName);

TEST(CentSchnitt, GroessterCentBetragNichtUeberDemWert) {
    struct Fall {
        double wert, cent;
    };
    for (const Fall f : {Fall{542.43, 542.43}, Fall{4.35, 4.35}, Fall{1000.567, 1000.56}, Fall{0.999, 0.99},
                         Fall{19.999999, 19.99}, Fall{0, 0}, Fall{1e-12, 0}, Fall{-0.001, -0.01},
                         Fall{-542.43, -542.43}, Fall{123456789.129, 123456789.12}}) {
        EXPECT_EQ(centSchnitt(f.wert), f.cent) << f.wert;
    }
}

TEST(CentSchnitt, JederCentBetragBleibtUndZweimalAendertNichts) {
    for (int k = -1000; k <= 2'000'000; ++k) {
        const double betrag = k / 100.0;
        ASSERT_EQ(centSchnitt(betrag), betrag) << k;
        const double krumm = betrag + 0.004;
        ASSERT_EQ(centSchnitt(centSchnitt(krumm)), centSchnitt(krumm)) << k;
        ASSERT_LE(centSchnitt(krumm), krumm) << k;
    }
}

}  // namespace
}  // namespace quorvel::lohnsteuer
