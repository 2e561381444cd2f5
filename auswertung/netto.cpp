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

// Amounts of the window in whole cents: every amount it shows has two decimals.
long long inCent(double euro) { return std::llround(euro * 100); }

// The net wage of one gross wage, each computed once.
class Nettolohn {
public:
    explicit Nettolohn(const Fall& fall) : fall_(fall) {}

    long long operator()(long long brutto) {
        if (const auto it = werte_.find(brutto); it != werte_.end()) return it->second;
        const long long netto = rechnen(brutto);
        werte_.emplace(brutto, netto);
        return netto;
    }

private:
    long long rechnen(long long brutto) const {
        const std::string eingabe = "Text1=" + bruttoText(brutto);
        const auto g = rechneLohn(fall_, std::span(&eingabe, 1));
        return inCent(zahlAusText(g->fenster->felder().text("Text22")));
    }

    const Fall& fall_;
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
// are searched cent by cent (kanten).
struct Anstieg {
    double proCent;    // cents of net per cent of gross
    long long zugabe;  // cents on top
};

Anstieg anstieg(double faktor, bool sonstige) {
    if (sonstige) return {1 + 0.3 * faktor, 1000};
    return {1, std::max(50LL, std::llround(600 / faktor))};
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
    // Wanted nets beyond any wage are all alike: none reaches them, or every one does.
    const double cent = std::clamp(wert * 100, -1e15, 1e15);
    // "1503,79" is 150378,99999… cents as a double: it means 150379.
    return static_cast<long long>(std::ceil(cent - 1e-6));
}

}  // namespace

// From the lowest gross that could reach the wanted net (the net never exceeds the gross plus
// the other payments) upwards: at each gross whose net falls short, every gross closer than the
// net's fastest rise allows is passed over, and no step passes a limit where the rules change.
// So the first gross found is the smallest.
std::optional<std::string> bruttoAusNetto(const Fall& fall, std::string_view netto) {
    const long long ziel = gewuenschteCent(netto);
    const std::string null = "Text1=0";
    const auto probe = rechneLohn(fall, std::span(&null, 1));
    const auto& fenster = dynamic_cast<const Lohnsteuerfenster&>(*probe->fenster);
    const Felder& f = fenster.felder();
    const lohnsteuer::Zeitraum z = lohnsteuer::zeitraum(zahlAusText(f.text("Text2")));
    // The 2004 run takes other payments that are no number as none.
    double sonstige = 0;
    liesZahl(f.text("Text13"), sonstige);
    const long long hoechst = static_cast<long long>(std::floor(hoechsterJahreslohn / z.faktor * 100));
    const Anstieg a = anstieg(z.faktor, sonstige != 0);
    const std::vector<long long> grenzen = kanten(fenster, z, sonstige, hoechst);

    Nettolohn nettolohn(fall);
    const long long unten = std::max(0LL, ziel - inCent(sonstige));
    long long brutto = unten;
    bool vonNull = unten == 0;
    while (brutto <= hoechst) {
        const long long n = nettolohn(brutto);
        if (n >= ziel) {
            // Reached at once: no deductions there, or negative ones (a negative rate typed in),
            // where the net may exceed the gross plus the other payments. Search from no wage.
            if (!vonNull && brutto == unten) {
                vonNull = true;
                brutto = 0;
                continue;
            }
            return bruttoText(brutto);
        }
        const double weit = std::ceil(static_cast<double>(ziel - n - a.zugabe) / a.proCent);
        long long naechster = brutto + (weit > 1 ? static_cast<long long>(std::min(weit, 1e15)) : 1);
        const auto grenze = std::upper_bound(grenzen.begin(), grenzen.end(), brutto);
        if (grenze != grenzen.end()) naechster = std::min(naechster, *grenze);
        brutto = naechster;
    }
    return std::nullopt;
}

}  // namespace quorvel
