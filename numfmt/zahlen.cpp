#include "zahlen.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorvel {

namespace {

constexpr std::string_view euro = "\xE2\x82\xAC";  // "€" in UTF-8

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

std::string_view ohneBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

void blanksWeg(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
}

// Reads the text into the plain form that from_chars understands ("-1234.5e+3").
// Returns false when the text is not a number.
bool lies(std::string_view text, double& wert) {
    std::string_view s = ohneBlanks(text);
    std::string normal;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        if (s.front() == '-') normal += '-';
        s.remove_prefix(1);
    }
    bool euroVorn = false;
    if (s.starts_with(euro)) {
        euroVorn = true;
        s.remove_prefix(euro.size());
        blanksWeg(s);
    }
    std::size_t ziffern = 0;
    while (!s.empty() && (istZiffer(s.front()) || s.front() == '.')) {
        if (s.front() != '.') {
            normal += s.front();
            ++ziffern;
        }
        s.remove_prefix(1);
    }
    if (!s.empty() && s.front() == ',') {
        normal += '.';
        s.remove_prefix(1);
        while (!s.empty() && istZiffer(s.front())) {
            normal += s.front();
            ++ziffern;
            s.remove_prefix(1);
        }
    }
    if (ziffern == 0) return false;
    if (!s.empty() && s.front() == 'E') {
        s.remove_prefix(1);
        if (s.empty() || (s.front() != '+' && s.front() != '-')) return false;
        normal += 'e';
        normal += s.front();
        s.remove_prefix(1);
        std::size_t expZiffern = 0;
        while (!s.empty() && istZiffer(s.front())) {
            normal += s.front();
            ++expZiffern;
            s.remove_prefix(1);
        }
        if (expZiffern == 0) return false;
    }
    if (!euroVorn) {
        blanksWeg(s);
        if (s.starts_with(euro)) s.remove_prefix(euro.size());
    }
    if (!s.empty()) return false;

    const char* anfang = normal.data();
    const char* ende = normal.data() + normal.size();
    auto [p, fehler] = std::from_chars(anfang, ende, wert);
    return fehler == std::errc{} && p == ende && std::isfinite(wert);
}

// A double as its 15 significant decimal digits: sign, digits without a leading zero
// (or "0"), and the decimal exponent of the first digit.
struct Ziffern {
    bool negativ = false;
    std::string ziffern;  // 15 digits, the first not 0 unless the value is 0
    int exponent = 0;     // value = 0.d1d2... × 10^(exponent + 1)
};

Ziffern fuenfzehnStellen(double wert) {
    if (!std::isfinite(wert)) throw ZuGross();
    Ziffern z;
    // The same digits as printf's "%.14e", without its locale and format parsing: this runs
    // for every number a window shows.
    char puffer[40];
    const auto ende =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14).ptr;
    std::string_view s(puffer, static_cast<std::size_t>(ende - puffer));
    if (s.front() == '-') {
        z.negativ = true;
        s.remove_prefix(1);
    }
    const auto e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') z.ziffern += c;
    std::string_view exp = s.substr(e + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), z.exponent);
    // Next to the largest double, the 15 digits round up beyond the range of numbers
    // ("1,79769313486232E+308"): such a text would not read back, so the amount cannot be shown.
    if (z.exponent >= 308) {
        double zurueck = 0;
        if (std::from_chars(puffer, ende, zurueck).ec != std::errc{}) throw ZuGross();
    }
    if (z.ziffern.find_first_not_of('0') == std::string::npos) {
        z.negativ = false;  // no "-0"
        z.exponent = 0;
    }
    return z;
}

// Integer and fraction digits of the 15-digit value in positional form.
void positional(const Ziffern& z, std::string& ganz, std::string& bruch) {
    const int vorKomma = z.exponent + 1;
    if (vorKomma <= 0) {
        ganz = "0";
        bruch = std::string(static_cast<std::size_t>(-vorKomma), '0') + z.ziffern;
    } else if (static_cast<std::size_t>(vorKomma) >= z.ziffern.size()) {
        ganz = z.ziffern + std::string(vorKomma - z.ziffern.size(), '0');
        bruch.clear();
    } else {
        ganz = z.ziffern.substr(0, vorKomma);
        bruch = z.ziffern.substr(vorKomma);
    }
}

std::string gruppiert(const std::string& ganz) {
    std::string aus;
    const std::size_t n = ganz.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) aus += '.';
        aus += ganz[i];
    }
    return aus;
}

// Rounds the displayed digits (15 significant) to `dezimalen`, halves away from zero,
// and writes them grouped with a decimal comma.
std::string gerundetGruppiert(double wert, int dezimalen) {
    if (dezimalen < 0 || dezimalen > 15) throw std::invalid_argument("dezimalen außerhalb 0..15");
    const Ziffern z = fuenfzehnStellen(wert);
    std::string ganz, bruch;
    positional(z, ganz, bruch);
    const auto n = static_cast<std::size_t>(dezimalen);
    const bool aufrunden = bruch.size() > n && bruch[n] >= '5';
    bruch.resize(n, '0');
    if (aufrunden) {
        std::string alle = ganz + bruch;
        std::size_t i = alle.size();
        while (i > 0) {
            --i;
            if (alle[i] == '9') {
                alle[i] = '0';
            } else {
                ++alle[i];
                break;
            }
            if (i == 0) alle.insert(alle.begin(), '1');
        }
        ganz = alle.substr(0, alle.size() - n);
        bruch = alle.substr(alle.size() - n);
    }
    const auto ersteZiffer = ganz.find_first_not_of('0');
    ganz = ersteZiffer == std::string::npos ? "0" : ganz.substr(ersteZiffer);
    const bool null = ganz == "0" && bruch.find_first_not_of('0') == std::string::npos;
    std::string aus = (z.negativ && !null) ? "-" : "";
    aus += gruppiert(ganz);
    if (n > 0) aus += "," + bruch;
    return aus;
}

}  // namespace

KeineZahl::KeineZahl(std::string text, std::string feld)
    : std::runtime_error(feld.empty() ? "keine Zahl: \"" + text + "\""
                                      : "keine Zahl in " + feld + ": \"" + text + "\""),
      text_(std::move(text)),
      feld_(std::move(feld)) {}

ZuGross::ZuGross() : std::overflow_error("Betrag außerhalb des Zahlenbereichs") {}

double zahlAusText(std::string_view text) {
    double wert = 0;
    if (!lies(text, wert)) throw KeineZahl(std::string(text));
    return wert;
}

bool istZahl(std::string_view text) {
    double wert = 0;
    return lies(text, wert);
}

std::string zahlText(double wert) {
    const Ziffern z = fuenfzehnStellen(wert);
    if (z.ziffern.find_first_not_of('0') == std::string::npos) return "0";
    std::string aus = z.negativ ? "-" : "";
    if (z.exponent >= 15 || z.exponent < -4) {
        std::string mantisse = z.ziffern;
        mantisse.erase(mantisse.find_last_not_of('0') + 1);
        aus += mantisse.substr(0, 1);
        if (mantisse.size() > 1) aus += "," + mantisse.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", z.exponent < 0 ? '-' : '+', std::abs(z.exponent));
        return aus + exp;
    }
    std::string ganz, bruch;
    positional(z, ganz, bruch);
    bruch.erase(bruch.find_last_not_of('0') + 1);
    aus += ganz;
    if (!bruch.empty()) aus += "," + bruch;
    return aus;
}

std::string waehrungsText(double wert, int dezimalen) {
    return gerundetGruppiert(wert, dezimalen) + " " + std::string(euro);
}

std::string waehrungsText(std::string_view text, int dezimalen) {
    return waehrungsText(zahlAusText(text), dezimalen);
}

std::string musterText(double wert, std::string_view muster) {
    if (muster != "##,##0.00")
        throw std::invalid_argument("unbekanntes Zahlenmuster: " + std::string(muster));
    return gerundetGruppiert(wert, 2);
}

std::string musterText(double wert, int dezimalen) { return gerundetGruppiert(wert, dezimalen); }

std::string musterText(std::string_view text, std::string_view muster) {
    return musterText(zahlAusText(text), muster);
}

std::string musterText(std::string_view text, int dezimalen) {
    return musterText(zahlAusText(text), dezimalen);
}

double ganzzahl(double wert) { return std::floor(wert); }

std::int16_t zuInt16(double wert) {
    if (std::isnan(wert)) return 0;
    const double r = std::nearbyint(wert);  // default rounding mode: halves to even
    if (r < -32768.0) return -32768;
    if (r > 32767.0) return 32767;
    return static_cast<std::int16_t>(r);
}

void meldung(Meldungsport& port, std::string_view text, int symbol, std::optional<std::string_view> titel) {
    port.zeige(Meldung{std::string(text), symbol, std::string(titel.value_or(programmTitel))});
}

}  // namespace quorvel
