#include "lohnsteuer/gehaltsrechner.h"

#include "numfmt/zahlen.h"

namespace quorvel::lohnsteuer {

Zeitraum zeitraum(double code) {
    // A year counts as 360 / 7 weeks and 360 days.
    if (code == 2) return {12, 0.0067};
    if (code == 3) return {360.0 / 7, 0.0089};
    if (code == 4) return {360, 0.0056};
    return {1, 0};
}

namespace {

double tabellenart(double stkl) { return stkl == 3 ? 2 : 1; }

// The tax that the other payments cause falls whole into this period; the tax on the regular
// wage is spread over the year. The wage tax is cut to whole euros before the two are combined.
Steuerergebnis steuernDerPeriode(const Steuerergebnis& ohne, double dL, double dS, double dK, double faktor) {
    return {
        ganzzahl((ganzzahl(dL) + ganzzahl(ohne.lohnsteuer) / faktor) * 100) / 100,
        ganzzahl((dS + ohne.soli / faktor) * 100) / 100,
        ganzzahl((dK + ohne.kirchensteuer / faktor) * 100) / 100,
    };
}

Beitragsergebnis beitraegeDerPeriode(const Beitragsergebnis& ohne, const Beitragsergebnis& mit,
                                     double faktor) {
    return {
        (mit.rente - ohne.rente) + ohne.rente / faktor,
        (mit.kranken - ohne.kranken) + ohne.kranken / faktor,
        (mit.pflege - ohne.pflege) + ohne.pflege / faktor,
        (mit.arbeitslosen - ohne.arbeitslosen) + ohne.arbeitslosen / faktor,
    };
}

Steuerergebnis differenz(const Steuerergebnis& ohne, const Steuerergebnis& mit) {
    return {mit.lohnsteuer - ohne.lohnsteuer, mit.soli - ohne.soli, mit.kirchensteuer - ohne.kirchensteuer};
}

void schreibeBetraege(Felder& f, std::string lohnsteuer, const Steuerergebnis& s, const Beitragsergebnis& b) {
    f.setze("Text14", std::move(lohnsteuer));
    f.setze("Text15", zahlText(s.soli));
    f.setze("Text16", zahlText(s.kirchensteuer));
    f.setze("Text17", zahlText(b.rente));
    f.setze("Text18", zahlText(b.kranken));
    f.setze("Text19", zahlText(b.pflege));
    f.setze("Text20", zahlText(b.arbeitslosen));
}

// The deductions are summed from the fields as just written, so their text form enters the sum.
void abzuegeUndNetto(Felder& f, double lohn, double sonstige) {
    const double t14 = f.zahl("Text14"), t15 = f.zahl("Text15"), t16 = f.zahl("Text16");
    const double t17 = f.zahl("Text17"), t18 = f.zahl("Text18"), t19 = f.zahl("Text19");
    const double t20 = f.zahl("Text20");
    const double d = (((((t14 + t15) + t16) + t17) + t18) + t19) + t20;
    f.setze("Text21", zahlText(d));
    f.setze("Text22", zahlText((lohn + sonstige) - d));
}

// The mini-job base replaces the contributions; the other payments then add none.
Beitragsergebnis minijobBeitraege(const Beitragsergebnis& jahr, double faktor) {
    return {jahr.rente / faktor, jahr.kranken / faktor, jahr.pflege / faktor, jahr.arbeitslosen / faktor};
}

// 2004 reads its own fields leniently: a field that holds no number is 0.
double nachsichtig(const Felder& f, std::string_view name) {
    double wert = 0;
    versuche([&] { wert = f.zahl(name); });
    return wert;
}

// The engines name a code without a table row by their argument; every run reads the tax
// class from Text3 and the age from Text9.
std::string feldDesCodes(const OhneEintrag& o) { return o.argument() == "alter1" ? "Text9" : "Text3"; }

// 2005, 2006: the run stops; the failure reaches the caller with the field it came from.
template <class Lauf>
void mitCodefeld(Lauf&& lauf) {
    try {
        lauf();
    } catch (const OhneEintrag& o) {
        if (!o.feld().empty()) throw;
        throw OhneEintrag(o.argument(), o.code(), feldDesCodes(o));
    }
}

// 2004: a failing annual routine is skipped; the first field it failed on is remembered.
template <class Schritt>
void ueberspringend(std::optional<std::string>& fehlfeld, Schritt&& schritt) {
    try {
        schritt();
    } catch (const KeineZahl& k) {
        if (!fehlfeld) fehlfeld = k.feld();
    } catch (const OhneEintrag& o) {
        if (!fehlfeld) fehlfeld = feldDesCodes(o);
    }
}

}  // namespace

std::optional<std::string> Gehaltsrechner(Felder& f, const Engine2004& e) {
    std::optional<std::string> fehlfeld;
    const double lohn = nachsichtig(f, "Text1");
    const double code = nachsichtig(f, "Text2");
    const double stkl = nachsichtig(f, "Text3");
    const double krv = nachsichtig(f, "Text4");
    const double zkf = nachsichtig(f, "Text5");
    const double kist = nachsichtig(f, "Text6");
    const double kvGelesen = nachsichtig(f, "Text7");
    const double ost = nachsichtig(f, "Text8");
    const double sonstige = nachsichtig(f, "Text13");

    const double faktor = zeitraum(code).faktor;
    const double kztab = tabellenart(stkl);
    const double jahreslohn = faktor * lohn;
    double brutto = jahreslohn;

    double jzre4 = 0;
    double kv = kvGelesen;
    Jahresergebnis ohne;
    ueberspringend(fehlfeld, [&] { jzre4 = e.freibetraege(jahreslohn, faktor); });
    ueberspringend(fehlfeld,
                   [&] { ohne = e.Steuerberechnung(jzre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist); });

    brutto = brutto + sonstige;
    Jahresergebnis mit;
    ueberspringend(fehlfeld, [&] { jzre4 = e.freibetraege(brutto, faktor); });
    kv = kvGelesen;
    ueberspringend(fehlfeld,
                   [&] { mit = e.Steuerberechnung(jzre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist); });

    const Steuerergebnis d = differenz(ohne.steuer, mit.steuer);
    const Steuerergebnis steuer =
        steuernDerPeriode(ohne.steuer, d.lohnsteuer, d.soli, d.kirchensteuer, faktor);
    Beitragsergebnis beitraege = beitraegeDerPeriode(ohne.beitraege, mit.beitraege, faktor);

    // A mini-job code that holds no number lets the branch run, whatever the wage.
    bool minijob = true;
    versuche([&] {
        const double minijobCode = f.zahl("Text10");  // read in every run, whatever the wage
        minijob = brutto < 9600 && minijobCode == 1;
    });
    if (minijob) {
        double kvMinijob = kvGelesen;
        beitraege = minijobBeitraege(e.sozberech(e.minijob(jahreslohn, stkl), ost, kvMinijob), faktor);
    }

    schreibeBetraege(f, zahlText(steuer.lohnsteuer), steuer, beitraege);
    abzuegeUndNetto(f, lohn, sonstige);
    return fehlfeld;
}

namespace {

void lauf2005(Felder& f, Engine2005& e) {
    const double lohn = f.zahl("Text1");
    const double code = f.zahl("Text2");
    const double stkl = f.zahl("Text3");
    const double krv = f.zahl("Text4");
    const double zkf = f.zahl("Text5");
    const double kist = f.zahl("Text6");
    const double kvGelesen = f.zahl("Text7");
    const double ost = f.zahl("Text8");
    const double alt = f.zahl("Text9");
    double fb = f.zahl("Text11");
    const double vbez = f.zahl("Text28");
    const double vbmonat = f.zahl("Text29");
    f.zahl("Text30");  // must be a number, though nothing uses it
    const double sonstige = f.zahl("Text13");

    const double faktor = zeitraum(code).faktor;
    const double kztab = tabellenart(stkl);
    const double jahreslohn = faktor * lohn;
    double brutto = jahreslohn;

    double kv = kvGelesen;
    double jzre4 = e.freibetraege(jahreslohn, faktor, alt, vbez);
    const Jahresergebnis ohne =
        e.Steuerberechnung(jzre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist, faktor, vbmonat, vbez, fb);

    brutto = brutto + sonstige;
    jzre4 = e.freibetraege(brutto, faktor, alt, vbez);
    kv = kvGelesen;
    const Jahresergebnis mit =
        e.Steuerberechnung(jzre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist, faktor, vbmonat, vbez, fb);

    const Steuerergebnis d = differenz(ohne.steuer, mit.steuer);
    const Steuerergebnis steuer =
        steuernDerPeriode(ohne.steuer, d.lohnsteuer, d.soli, d.kirchensteuer, faktor);
    Beitragsergebnis beitraege = beitraegeDerPeriode(ohne.beitraege, mit.beitraege, faktor);

    const double minijobCode = f.zahl("Text10");
    if (brutto < 9600 && minijobCode == 1) {
        double kvMinijob = kvGelesen;
        beitraege = minijobBeitraege(e.sozberech(e.minijob(jahreslohn, stkl), ost, kvMinijob), faktor);
    }

    schreibeBetraege(f, zahlText(steuer.lohnsteuer), steuer, beitraege);
    abzuegeUndNetto(f, lohn, sonstige);
}

void lauf2006(Felder& f, const Engine2006& e) {
    const double lohn = f.zahl("Text1");
    const double code = f.zahl("Text2");
    const double stkl = f.zahl("Text3");
    const double krv = f.zahl("Text4");
    const double zkf = f.zahl("Text5");
    const double kist = f.zahl("Text6");
    const double kvGelesen = f.zahl("Text7");
    const double ost = f.zahl("Text8");
    const double alter1 = f.zahl("Text9");
    double jfreib = f.zahl("Text11");
    const double sonstigeGelesen = f.zahl("Text13");

    const Zeitraum z = zeitraum(code);
    const double kztab = tabellenart(stkl);
    double jahreslohn = (lohn + z.zuschlag) * z.faktor;
    double sonstige = sonstigeGelesen;
    // A yearly run taxes the other payments with the wage, not apart.
    if (z.faktor == 1) {
        jahreslohn = jahreslohn + sonstige;
        sonstige = 0;
    }
    double brutto = jahreslohn;

    double kv = kvGelesen;
    double jre4 = e.freibetraege(jahreslohn, alter1);
    const Jahresergebnis ohne =
        e.Steuerberechnung(jre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist, jfreib);

    brutto = brutto + sonstige;
    jre4 = e.freibetraege(brutto, alter1);
    kv = kvGelesen;
    const Jahresergebnis mit = e.Steuerberechnung(jre4, kztab, krv, stkl, zkf, brutto, ost, kv, kist, jfreib);

    // Surcharge and church tax on the other payments follow from their wage tax alone.
    const double dL = mit.steuer.lohnsteuer - ohne.steuer.lohnsteuer;
    const Steuerergebnis steuer =
        steuernDerPeriode(ohne.steuer, dL, dL * 0.055, (dL * kist) * 0.01, z.faktor);
    const Beitragsergebnis beitraege = beitraegeDerPeriode(ohne.beitraege, mit.beitraege, z.faktor);

    schreibeBetraege(f, musterText(steuer.lohnsteuer, 2), steuer, beitraege);

    const double t14 = f.zahl("Text14"), t15 = f.zahl("Text15"), t16 = f.zahl("Text16");
    f.setze("Text24", zahlText((t14 + t15) + t16));
    const double t17 = f.zahl("Text17"), t18 = f.zahl("Text18"), t19 = f.zahl("Text19");
    const double t20 = f.zahl("Text20");
    f.setze("Text25", zahlText(((t17 + t18) + t19) + t20));
    const double d = f.zahl("Text24") + f.zahl("Text25");
    f.setze("Text21", zahlText(d));
    f.setze("Text22", zahlText((lohn + sonstigeGelesen) - d));
}

}  // namespace

void Gehaltsrechner(Felder& f, Engine2005& e) {
    mitCodefeld([&] { lauf2005(f, e); });
}

void Gehaltsrechner2006(Felder& f, const Engine2006& e) {
    mitCodefeld([&] { lauf2006(f, e); });
}

}  // namespace quorvel::lohnsteuer
