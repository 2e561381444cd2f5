#include "auswertung/netto.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "lohnsteuer/gehaltsrechner.h"
#include "lohnsteuer/jahreswerte.h"
#include "ui/lohnsteuer.h"

namespace quorvel {

std::string bruttoText(long long cent) {
    const bool negativ = cent < 0;
    const unsigned long long betrag =
        negativ ? 0ULL - static_cast<unsigned long long>(cent) : static_cast<unsigned long long>(cent);
    std::string s = (negativ ? "-" : "") + std::to_string(betrag / 100);
    if (const unsigned rest = static_cast<unsigned>(betrag % 100)) {
        s += ',';
        s += static_cast<char>('0' + rest / 10);
        s += static_cast<char>('0' + rest % 10);
    }
    return s;
}

std::unique_ptr<Gerechnet> rechneLohn(const Fall& fall, std::span<const std::string> mehr) {
    auto g = rechne(fall, mehr);
    if (!dynamic_cast<const Lohnsteuerfenster*>(g->fenster.get()))
        throw Fehleingabe("Das Fenster " + std::string(fall.art->kennung) + " ist kein Lohnsteuerfenster");
    if (!g->protokoll.meldungen.empty()) throw Fallfehler(g->protokoll.meldungen.front());
    const std::string& netto = g->fenster->felder().text("Text22");
    if (!istZahl(netto))
        throw Fallfehler({"Das Fenster zeigt keinen Nettolohn (\"" + netto + "\")", symbolFehler,
                          std::string(programmTitel)});
    return g;
}

namespace {

constexpr double hoechsterJahreslohn = 10'000'000;

// The largest amount the search counts in whole cents: 10^13 € (a double holds every cent
// up to about 9 * 10^13 €). Wanted nets beyond it are clamped to it; a net of the window
// beyond it ends the search with a message naming the input that causes it.
constexpr double grenzeCent = 1e15;

// Amounts of the window in whole cents: every amount it shows has two decimals.
long long inCent(double euro) { return std::llround(euro * 100); }

bool darstellbar(double euro) { return std::fabs(euro * 100) <= grenzeCent; }

// The net wage of the case with this gross typed in, as the window shows it.
double nettoBei(const Fall& fall, long long brutto, std::span<const std::string> mehr = {}) {
    std::vector<std::string> eingaben(mehr.begin(), mehr.end());
    eingaben.push_back("Text1=" + bruttoText(brutto));
    const auto g = rechneLohn(fall, eingaben);
    return zahlAusText(g->fenster->felder().text("Text22"));
}

// Whether the case's nets without wage and with the largest gross can be counted in cents.
bool nettoDarstellbar(const Fall& fall, long long hoechst, std::span<const std::string> mehr = {}) {
    try {
        return darstellbar(nettoBei(fall, 0, mehr)) && darstellbar(nettoBei(fall, hoechst, mehr));
    } catch (const ZuGross&) {
        return false;
    }
}

// The inputs give nets beyond what the search counts in cents: the message names the one input
// without which they would not, else all of them.
[[noreturn]] void zuGrosseBetraege(const Fall& fall, long long hoechst) {
    // The inputs as typed, before "berechnen" turns the amounts into their currency form.
    Protokoll still;
    const auto offen = fall.art->oeffnen(still);
    for (const std::string& e : fall.eingaben) wende(*offen, e);
    const auto* fenster = dynamic_cast<const Lohnsteuerfenster*>(offen.get());
    if (!fenster)
        throw Fehleingabe("Das Fenster " + std::string(fall.art->kennung) + " ist kein Lohnsteuerfenster");
    const Felder& f = fenster->felder();
    for (const Eingabezeile& z : fenster->lohnentwurf().eingaben) {
        if (z.feld == "Text1") continue;
        double wert = 0;
        if (!liesZahl(f.text(z.feld), wert) || wert == 0) continue;
        const std::string ohne = std::string(z.feld) + "=0";
        try {
            if (!nettoDarstellbar(fall, hoechst, std::span(&ohne, 1))) continue;
        } catch (const Fallfehler&) {
            continue;  // without it the window has a message: no answer either way
        }
        throw Fehleingabe(
            "Die Eingabe \"" + f.text(z.feld) + "\" bei >" + ohneBlanksRechts(f.text(z.beschriftung)) +
            "< ergibt Beträge über 10 Billionen €: mit ihnen lässt sich kein Bruttolohn auf den "
            "Cent genau suchen");
    }
    throw Fehleingabe(
        "Die Eingaben des Fensters ergeben Beträge über 10 Billionen €: mit ihnen lässt sich kein "
        "Bruttolohn auf den Cent genau suchen");
}

// The net wage of one gross wage, each computed once; at most hoechstensRechnungen of them.
class Nettolohn {
public:
    Nettolohn(const Fall& fall, long long hoechst, std::string_view netto)
        : fall_(fall), hoechst_(hoechst), netto_(netto) {}

    long long operator()(long long brutto) {
        if (const auto it = werte_.find(brutto); it != werte_.end()) return it->second;
        if (werte_.size() >= hoechstensRechnungen)
            throw Suchgrenze("Die Suche nach dem Bruttolohn zum Nettolohn \"" + netto_ + "\" endet nach " +
                             std::to_string(hoechstensRechnungen) +
                             " Berechnungen ohne Ergebnis: der Nettolohn dieser Eingaben steigt mit dem "
                             "Bruttolohn zu wenig");
        double euro = 0;
        try {
            euro = nettoBei(fall_, brutto);
        } catch (const ZuGross&) {
            zuGrosseBetraege(fall_, hoechst_);
        }
        if (!darstellbar(euro)) zuGrosseBetraege(fall_, hoechst_);
        const long long netto = inCent(euro);
        werte_.emplace(brutto, netto);
        return netto;
    }
    std::size_t rechnungen() const { return werte_.size(); }

private:
    const Fall& fall_;
    long long hoechst_;
    std::string netto_;
    std::unordered_map<long long, long long> werte_;
};

// How fast the net wage can rise with the gross wage, found by computing every cent over wide
// ranges of all years, periods and classes: without other payments the deductions never fall,
// so the net rises by at most a cent per cent, apart from the rounding of the amounts (up to
// 2,30 € in a yearly computation of classes V and VI, 20 ct otherwise). With other payments the
// tax and contributions they cause fall whole into the period and can shrink as the wage grows
// (a contribution ceiling between the wage and the wage with the payments, the solidarity
// surcharge's transition): the net then rises up to about 0,2 times the periods per year as fast,
// and by up to 4,40 € more in whole euros of tax at a time. The bounds below hold with room to
// spare; the jumps at the mini-job and sliding-zone edges
// are searched cent by cent (kanten). A negative health-insurance rate typed in makes the
// contributions fall as the wage grows, by half the rate and in the sliding zone by up to
// about 1,1 times the rate per cent: the bounds grow by three times the rate.
struct Anstieg {
    double proCent;    // cents of net per cent of gross
    long long zugabe;  // cents on top
};

Anstieg anstieg(double faktor, bool sonstige, double kvSatz) {
    const double steiler = kvSatz < 0 ? 1 + 3 * -kvSatz / 100 : 1;
    const Anstieg a =
        sonstige ? Anstieg{1 + 0.3 * faktor, 1000} : Anstieg{1, std::max(50LL, std::llround(600 / faktor))};
    return {a.proCent * steiler, std::llround(static_cast<double>(a.zugabe) * steiler)};
}

// The wage amounts a year at which the contributions change their rule (mini-job branch,
// sliding zone, ceilings): there the net may jump up as well as down.
std::vector<double> jahresgrenzen(const Lohnsteuerfenster& fenster) {
    const lohnsteuer::Sozialwerte* s = &lohnsteuer::werte2006.sozial;
    if (dynamic_cast<const Lohnsteuer2004*>(&fenster)) s = &lohnsteuer::werte2004.sozial;
    if (dynamic_cast<const Lohnsteuer2005*>(&fenster)) s = &lohnsteuer::werte2005.sozial;
    // 9600: the payroll run's mini-job test of 2004 and 2005.
    return {s->gleitUnten, s->gleitUntenGrenze, 9600,          s->gleitGrenze,
            s->kvGrenze,   s->rvGrenzeWest,     s->rvGrenzeOst};
}

// The cents of the period's gross wage at and around which an annual limit is crossed, without
// and with the other payments, ascending.
std::vector<long long> kanten(const Lohnsteuerfenster& fenster, lohnsteuer::Zeitraum z, double sonstige,
                              long long hoechst) {
    std::vector<long long> aus;
    for (double grenze : jahresgrenzen(fenster))
        for (double jahr : {grenze, grenze - sonstige}) {
            const long long c = std::llround((jahr / z.faktor - z.zuschlag) * 100);
            for (long long k = c - 2; k <= c + 2; ++k)
                if (k >= 0 && k <= hoechst) aus.push_back(k);
        }
    std::sort(aus.begin(), aus.end());
    aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    return aus;
}

// The wanted net in whole cents: the smallest amount of cents not below it.
long long gewuenschteCent(std::string_view netto) {
    double wert = 0;
    if (!liesZahl(netto, wert) || !std::isfinite(wert))
        throw Fehleingabe("Der gewünschte Nettolohn \"" + std::string(netto) + "\" ist keine Zahl");
    // Wanted nets beyond any wage are all alike: none reaches them, or every one does (no net
    // of the window lies beyond grenzeCent, or the search ends with a message).
    const double cent = std::clamp(wert * 100, -grenzeCent, grenzeCent);
    // "1503,79" is 150378,99999… cents as a double: it means 150379.
    return static_cast<long long>(std::ceil(cent - 1e-6));
}

}  // namespace

// From the lowest gross that could reach the wanted net (the net never exceeds the gross plus
// the other payments) upwards: at each gross whose net falls short, every gross closer than the
// net's fastest rise allows is passed over, and no step passes a limit where the rules change.
// So the first gross found is the smallest.
std::optional<std::string> bruttoAusNetto(const Fall& fall, std::string_view netto, const Laufart& lauf) {
    const long long ziel = gewuenschteCent(netto);
    const std::string null = "Text1=0";
    std::unique_ptr<Gerechnet> probe;
    try {
        probe = rechneLohn(fall, std::span(&null, 1));
    } catch (const ZuGross&) {
        // Beyond every number already; the period is not needed to name the input.
        zuGrosseBetraege(fall, 0);
    }
    const auto& fenster = dynamic_cast<const Lohnsteuerfenster&>(*probe->fenster);
    const Felder& f = fenster.felder();
    const lohnsteuer::Zeitraum z = lohnsteuer::zeitraum(zahlAusText(f.text("Text2")));
    const long long hoechst = static_cast<long long>(std::floor(hoechsterJahreslohn / z.faktor * 100));
    // Before the search: amounts it cannot count in cents are refused at once. A message of
    // the window at the largest gross is left to the search, which may never go that far.
    bool hoechstDarstellbar = true;
    try {
        hoechstDarstellbar = darstellbar(nettoBei(fall, hoechst));
    } catch (const Fallfehler&) {
    } catch (const ZuGross&) {
        hoechstDarstellbar = false;
    }
    if (!darstellbar(zahlAusText(f.text("Text22"))) || !hoechstDarstellbar) zuGrosseBetraege(fall, hoechst);
    // The 2004 run takes other payments that are no number as none.
    double sonstige = 0;
    liesZahl(f.text("Text13"), sonstige);
    if (!darstellbar(sonstige)) zuGrosseBetraege(fall, hoechst);
    double kvSatz = 0;
    liesZahl(f.text("Text7"), kvSatz);
    const Anstieg a = anstieg(z.faktor, sonstige != 0, kvSatz);
    const std::vector<long long> grenzen = kanten(fenster, z, sonstige, hoechst);

    Nettolohn nettolohn(fall, hoechst, netto);
    const long long unten = std::max(0LL, ziel - inCent(sonstige));
    long long brutto = unten;
    bool vonNull = unten == 0;
    // Progress: the share of the way to the largest gross or of the computations allowed,
    // whichever is further, never going back.
    std::size_t gemeldet = 0;
    const auto melde = [&](std::size_t fertig) {
        gemeldet = std::max(gemeldet, std::min<std::size_t>(fertig, 1000));
        if (lauf.melde) lauf.melde(gemeldet, 1000);
    };
    while (brutto <= hoechst) {
        if (lauf.abbruch && lauf.abbruch->load()) return std::nullopt;
        const long long n = nettolohn(brutto);
        if (nettolohn.rechnungen() % 64 == 0)
            melde(std::max(std::size_t(double(brutto) / double(hoechst + 1) * 1000),
                           nettolohn.rechnungen() * 1000 / hoechstensRechnungen));
        if (n >= ziel) {
            // Reached at once: no deductions there, or negative ones (a negative rate typed in),
            // where the net may exceed the gross plus the other payments. Search from no wage.
            if (!vonNull && brutto == unten) {
                vonNull = true;
                brutto = 0;
                continue;
            }
            melde(1000);
            return bruttoText(brutto);
        }
        const double weit = std::ceil(static_cast<double>(ziel - n - a.zugabe) / a.proCent);
        long long naechster = brutto + (weit > 1 ? static_cast<long long>(std::min(weit, 1e15)) : 1);
        const auto grenze = std::upper_bound(grenzen.begin(), grenzen.end(), brutto);
        if (grenze != grenzen.end()) naechster = std::min(naechster, *grenze);
        brutto = naechster;
    }
    melde(1000);
    return std::nullopt;
}

}  // namespace quorvel
