#include "zahlen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace quorvel {

namespace {

constexpr std::string_view euro = "\xE2\x82\xAC";        // "€" in UTF-8
constexpr std::string_view blankEuro = " \xE2\x82\xAC";  // after an amount, in one copy

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

std::string_view ohneBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

void blanksWeg(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
}

constexpr double zehnHoch[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads the text. Plain amounts of up to 15 or so digits are read directly: an integer below
// 2^53 divided by an exact power of ten is one correctly rounded operation, so it gives the very
// double that from_chars gives for the text. Everything else goes through the plain form that
// from_chars understands ("-1234.5e+3"). Returns false when the text is not a number.
bool lies(std::string_view text, double& wert) {
    std::string_view s = ohneBlanks(text);
    bool negativ = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negativ = s.front() == '-';
        s.remove_prefix(1);
    }
    bool euroVorn = false;
    if (s.starts_with(euro)) {
        euroVorn = true;
        s.remove_prefix(euro.size());
        blanksWeg(s);
    }
    std::size_t ziffern = 0;
    std::uint64_t mantisse = 0;
    const char* ganzAnfang = s.data();
    while (!s.empty() && (istZiffer(s.front()) || s.front() == '.')) {
        if (s.front() != '.') {
            mantisse = mantisse * 10 + static_cast<unsigned>(s.front() - '0');
            ++ziffern;
        }
        s.remove_prefix(1);
    }
    const std::string_view ganz(ganzAnfang, static_cast<std::size_t>(s.data() - ganzAnfang));
    bool komma = false;
    std::string_view bruch;
    if (!s.empty() && s.front() == ',') {
        komma = true;
        s.remove_prefix(1);
        const char* bruchAnfang = s.data();
        while (!s.empty() && istZiffer(s.front())) {
            mantisse = mantisse * 10 + static_cast<unsigned>(s.front() - '0');
            ++ziffern;
            s.remove_prefix(1);
        }
        bruch = std::string_view(bruchAnfang, static_cast<std::size_t>(s.data() - bruchAnfang));
    }
    if (ziffern == 0) return false;
    std::string_view exponent;
    if (!s.empty() && s.front() == 'E') {
        s.remove_prefix(1);
        if (s.empty() || (s.front() != '+' && s.front() != '-')) return false;
        const char* expAnfang = s.data();
        s.remove_prefix(1);
        std::size_t expZiffern = 0;
        while (!s.empty() && istZiffer(s.front())) {
            ++expZiffern;
            s.remove_prefix(1);
        }
        if (expZiffern == 0) return false;
        exponent = std::string_view(expAnfang, static_cast<std::size_t>(s.data() - expAnfang));
    }
    if (!euroVorn) {
        blanksWeg(s);
        if (s.starts_with(euro)) s.remove_prefix(euro.size());
    }
    if (!s.empty()) return false;

    if (exponent.empty() && ziffern <= 19 && mantisse <= (std::uint64_t{1} << 53) &&
        bruch.size() < std::size(zehnHoch)) {
        const double w = static_cast<double>(mantisse) / zehnHoch[bruch.size()];
        wert = negativ ? -w : w;
        return true;
    }

    std::string lang;
    char kurz[128];
    const std::size_t laenge = 1 + ganz.size() + 1 + bruch.size() + 1 + exponent.size();
    char* anfang = kurz;
    if (laenge > sizeof kurz) {
        lang.resize(laenge);
        anfang = lang.data();
    }
    char* p = anfang;
    if (negativ) *p++ = '-';
    for (char c : ganz)
        if (c != '.') *p++ = c;
    if (komma) *p++ = '.';
    for (char c : bruch) *p++ = c;
    if (!exponent.empty()) {
        *p++ = 'e';
        for (char c : exponent) *p++ = c;
    }
    const auto [ende, fehler] = std::from_chars(anfang, p, wert);
    return fehler == std::errc{} && ende == p && std::isfinite(wert);
}

__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t e14 = 100000000000000;
constexpr std::uint64_t e15 = 1000000000000000;

// A double as its 15 significant decimal digits: sign, digits without a leading zero
// (or all "0"), and the decimal exponent of the first digit.
struct Ziffern {
    bool negativ = false;
    char ziffern[15];  // the first not '0' unless the value is 0
    int exponent = 0;  // value = 0.d1d2... × 10^(exponent + 1)
};

constexpr auto zweiZiffern = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Four digits of n < 10000 at `aus`.
void vierZiffern(std::uint32_t n, char* aus) {
    std::copy_n(&zweiZiffern[2 * (n / 100)], 2, aus);
    std::copy_n(&zweiZiffern[2 * (n % 100)], 2, aus + 2);
}

// The 15 digits of n < 10^15, in blocks so that the divisions do not wait on one another.
void schreibe(std::uint64_t n, Ziffern& z) {
    const auto oben = static_cast<std::uint32_t>(n / 100000000);  // 7 digits
    const auto unten = static_cast<std::uint32_t>(n % 100000000);
    z.ziffern[0] = static_cast<char>('0' + oben / 1000000);
    std::copy_n(&zweiZiffern[2 * (oben / 10000 % 100)], 2, z.ziffern + 1);
    vierZiffern(oben % 10000, z.ziffern + 3);
    vierZiffern(unten / 10000, z.ziffern + 7);
    vierZiffern(unten % 10000, z.ziffern + 11);
}

constexpr auto zehnerpotenzen = [] {
    std::array<u128, 23> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

// The digits of amounts from 10^-8 up to 10^15 in integers: the value is m · 2^k exactly, so
// m · 10^p / 2^-k rounded to the nearest, halves to even, are the digits that a correctly
// rounding "%.14e" prints. Returns false outside that range.
bool schnell(double v, Ziffern& z) {
    if (!(v >= 1e-8 && v < 1e15)) return false;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biasExp = static_cast<int>(bits >> 52) & 0x7ff;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int k = biasExp - 1075;  // v = m · 2^k, k < 0 in this range
    // floor(log10 2 · floor(log2 v)): the exponent, or one below it.
    int e = ((k + 52) * 78913) >> 18;
    for (int versuch = 0; versuch < 3; ++versuch) {
        const int p = 14 - e;
        if (p < 0 || p > 22) return false;
        const u128 a = static_cast<u128>(m) * zehnerpotenzen[static_cast<std::size_t>(p)];
        const int schub = -k;
        u128 q = a >> schub;
        const u128 rest = a - (q << schub);
        const u128 halb = static_cast<u128>(1) << (schub - 1);
        if (rest > halb || (rest == halb && (q & 1) != 0)) ++q;
        if (q < e14) {
            --e;
        } else if (q > e15) {
            ++e;
        } else {
            if (q == e15) {
                q = e14;
                ++e;
            }
            schreibe(static_cast<std::uint64_t>(q), z);
            z.exponent = e;
            return true;
        }
    }
    return false;
}

constexpr auto zehnHochGanz = [] {
    std::array<std::uint64_t, 19> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

// The nearest whole number of 0 <= r < 2^52, halves to even, as nearbyint in the default
// rounding mode: adding 2^52 leaves no binary places. Inline where nearbyint is a library call.
double naechste(double r) { return (r + 0x1p52) - 0x1p52; }

// The number of decimal digits of n, at least 1.
int stellen(std::uint64_t n) {
    // From the bit width: the count or one more.
    const int breite = 64 - std::countl_zero(n | 1);
    int z = (breite * 1233) >> 12;  // floor(breite · log10 2)
    if (z < 19 && n >= zehnHochGanz[static_cast<std::size_t>(z)]) ++z;
    return std::max(z, 1);
}

// n / 10^k for k <= 18 and a quotient below 10^15, without a division instruction, which costs
// many times a multiplication: the quotient in doubles is off by at most one, and the integers
// tell which way.
std::uint64_t durchZehnHoch(std::uint64_t n, int k) {
    static constexpr auto kehrwert = [] {
        std::array<double, 19> t{};
        double z = 1;
        for (std::size_t i = 0; i < t.size(); ++i, z *= 10) t[i] = 1 / z;
        return t;
    }();
    const std::uint64_t teiler = zehnHochGanz[static_cast<std::size_t>(k)];
    auto q = static_cast<std::uint64_t>(static_cast<double>(n) * kehrwert[static_cast<std::size_t>(k)]);
    if (q * teiler > n)
        --q;
    else if ((q + 1) * teiler <= n)
        ++q;
    return q;
}

// A positive value rounded to 15 significant digits: q · 10^(exponent - 14), 10^14 <= q < 10^15.
struct Gerundet {
    std::uint64_t q = 0;
    int exponent = 0;
};

// The 15 digits in one multiplication for the values from 10^-8 up to 10^15 whose digits are
// not close to a tie. v · 10^(14 - e) is rounded once, by at most 1/16 (it is below 2^50); so
// when it lies within 0.4 of a whole q, v · 10^(14 - e) lies within 0.47 of q, and q is the
// correctly rounded 15 digits. The estimate of e from the binary exponent is e or one below.
// A product that rounds up to 10^14 from below carries into the digit above, as rounding the
// finer digits of the exponent below would. Returns false for any other value.
bool rasch(double v, Gerundet& g) {
    if (!(v >= 1e-8 && v < 1e15)) return false;
    const int binaer = static_cast<int>(std::bit_cast<std::uint64_t>(v) >> 52) - 1023;
    int e = std::max((binaer * 78913) >> 18, -8);  // just above 10^-8 the estimate is -9
    double r = v * zehnHoch[static_cast<std::size_t>(14 - e)];
    if (r >= 1e15) {
        if (++e > 14) return false;
        r = v * zehnHoch[static_cast<std::size_t>(14 - e)];
    }
    // Nearest, halves to even, as nearbyint in the default rounding mode: below 2^52 adding
    // 2^52 leaves no binary places.
    double q = (r + 0x1p52) - 0x1p52;
    if (!(std::fabs(r - q) <= 0.4) || q < 1e14) return false;
    if (q == 1e15) {
        q = 1e14;
        ++e;
    }
    g = {static_cast<std::uint64_t>(q), e};
    return true;
}

Ziffern fuenfzehnStellen(double wert) {
    if (!std::isfinite(wert)) throw ZuGross();
    Ziffern z;
    if (wert == 0) {
        std::fill(std::begin(z.ziffern), std::end(z.ziffern), '0');
        return z;  // no "-0"
    }
    z.negativ = std::signbit(wert);
    if (Gerundet g; rasch(std::fabs(wert), g)) {
        schreibe(g.q, z);
        z.exponent = g.exponent;
        return z;
    }
    if (schnell(std::fabs(wert), z)) return z;
    // The same digits as printf's "%.14e", without its locale and format parsing.
    char puffer[40];
    const auto ende =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14).ptr;
    std::string_view s(puffer, static_cast<std::size_t>(ende - puffer));
    if (s.front() == '-') s.remove_prefix(1);
    const auto e = s.find('e');
    std::size_t i = 0;
    for (char c : s.substr(0, e))
        if (c != '.') z.ziffern[i++] = c;
    std::string_view exp = s.substr(e + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), z.exponent);
    // Next to the largest double, the 15 digits round up beyond the range of numbers
    // ("1,79769313486232E+308"): such a text would not read back, so the amount cannot be shown.
    if (z.exponent >= 308) {
        double zurueck = 0;
        if (std::from_chars(puffer, ende, zurueck).ec != std::errc{}) throw ZuGross();
    }
    return z;
}

// The integer part with grouping points.
void gruppiert(std::string_view ganz, Zahlpuffer& aus) {
    const std::size_t n = ganz.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) aus.an('.');
        aus.an(ganz[i]);
    }
}

// A whole number with grouping points, three digits at a time from the right, ending at
// `ende`, where it stands in the buffer: read back from a scratch buffer, the short stores of
// the digits would hold up the wider loads of the copy.
void gruppiert(std::uint64_t n, char* ende) {
    char* p = ende;
    while (n >= 1000) {
        const auto drei = static_cast<std::uint32_t>(n % 1000);
        n /= 1000;
        p -= 4;
        p[0] = '.';
        p[1] = static_cast<char>('0' + drei / 100);
        std::copy_n(&zweiZiffern[2 * (drei % 100)], 2, p + 2);
    }
    // The first one to three digits.
    if (n >= 100) {
        p[-3] = static_cast<char>('0' + n / 100);
        std::copy_n(&zweiZiffern[2 * (n % 100)], 2, p - 2);
    } else if (n >= 10) {
        std::copy_n(&zweiZiffern[2 * n], 2, p - 2);
    } else {
        p[-1] = static_cast<char>('0' + n);
    }
}

// What the grouped text of n units of the last of `dezimalen` decimals reads back as: the
// reading divides the digits, as an integer, by the power of ten of the decimals, exact only
// while the integer is. NaN beyond that.
double gruppiertGelesen(bool negativ, std::uint64_t n, int dezimalen) {
    if (n > (std::uint64_t{1} << 53)) return std::nan("");
    const double w = static_cast<double>(n) / zehnHoch[static_cast<std::size_t>(dezimalen)];
    return negativ && n != 0 ? -w : w;
}

// n written grouped, with a decimal comma before its last `dezimalen` (0 to 2) digits, and a
// "-" before it when the amount is negative and not shown as zero; the whole text at once,
// from the right, as its length is known. Returns the number the text reads back as, or NaN
// where it cannot be told from the integer.
double schreibeGruppiert(bool negativ, std::uint64_t n, int dezimalen, Zahlpuffer& aus) {
    const std::uint64_t ganz = dezimalen == 2 ? n / 100 : dezimalen == 1 ? n / 10 : n;  // constant divisors
    const int ziffern = stellen(ganz);
    const bool minus = negativ && n != 0;
    const auto laenge = static_cast<std::size_t>((minus ? 1 : 0) + ziffern + (ziffern - 1) / 3 +
                                                 (dezimalen > 0 ? dezimalen + 1 : 0));
    aus.leeren();
    char* anfang = aus.platz(laenge);
    char* p = anfang + laenge;
    if (dezimalen == 2) {
        p -= 3;
        p[0] = ',';
        std::copy_n(&zweiZiffern[2 * (n - ganz * 100)], 2, p + 1);
    } else if (dezimalen == 1) {
        p -= 2;
        p[0] = ',';
        p[1] = static_cast<char>('0' + (n - ganz * 10));
    }
    gruppiert(ganz, p);
    if (minus) *anfang = '-';
    return gruppiertGelesen(negativ, n, dezimalen);
}

// The amount in units of its last decimal shown, from the 15 digits as an integer, for up to two
// decimals: rounding the digits halves away from zero is rounding q, the amount's magnitude,
// halves up.
std::uint64_t raschGerundet(Gerundet g, int dezimalen) {
    const int vorhanden = 14 - g.exponent;  // decimals of q, negative below 10^14
    std::uint64_t n = g.q;
    if (vorhanden > dezimalen) {
        const int weg = vorhanden - dezimalen;
        n = weg > 15 ? 0 : durchZehnHoch(n + 5 * zehnHochGanz[static_cast<std::size_t>(weg - 1)], weg);
    } else {
        n *= zehnHochGanz[static_cast<std::size_t>(dezimalen - vorhanden)];
    }
    return n;
}

// The amount rounded to `dezimalen` (0 to 2) halves up straight from r = |wert| · 10^dezimalen,
// without its 15 digits, where no half lies near r. The 15 digits differ from |wert| by at most
// half a unit of their last place, no more than 0.5e-14 of the amount, and r from the exact
// product by half a unit of its last binary place: when r is further than 2e-14 of itself from
// the nearest half, no half lies between the 15 digits and r, and both round to the same whole
// number. Returns false when a half is that near (2e-14 · r of 0.5 or more included).
bool direktGerundet(double wert, int dezimalen, std::uint64_t& n) {
    const double r = std::fabs(wert) * zehnHoch[static_cast<std::size_t>(dezimalen)];
    if (!(r < 0x1p52)) return false;  // NaN and infinities too
    double unten = naechste(r);
    if (unten > r) unten -= 1;
    const double bruch = r - unten;  // exact below 2^52
    if (!(std::fabs(bruch - 0.5) > r * 2e-14)) return false;
    n = static_cast<std::uint64_t>(unten) + (bruch > 0.5 ? 1 : 0);
    return true;
}

// |wert| in units of its last decimal shown, for 0 to 2 decimals, where one of the quick ways
// above tells it.
bool gerundetInEinheiten(double wert, int dezimalen, std::uint64_t& n) {
    if (direktGerundet(wert, dezimalen, n)) return true;
    Gerundet g;
    if (!rasch(std::fabs(wert), g)) return false;
    n = raschGerundet(g, dezimalen);
    return true;
}

// Rounds the displayed digits (15 significant) to `dezimalen`, halves away from zero,
// and writes them grouped with a decimal comma. Returns the number the text reads back as where
// that is known without reading it, else NaN.
double gerundetGruppiert(double wert, int dezimalen, Zahlpuffer& aus) {
    if (dezimalen < 0 || dezimalen > 15) throw std::invalid_argument("dezimalen außerhalb 0..15");
    if (std::uint64_t n; dezimalen <= 2 && gerundetInEinheiten(wert, dezimalen, n))
        return schreibeGruppiert(std::signbit(wert), n, dezimalen, aus);
    if (wert == 0 && dezimalen <= 2) {  // "0,00" without a sign, as below
        aus.leeren();
        aus.an(dezimalen == 0 ? "0" : dezimalen == 1 ? "0,0" : "0,00");
        return 0;
    }
    const Ziffern z = fuenfzehnStellen(wert);
    const int n = dezimalen;
    const int vorKomma = z.exponent + 1;
    // The digits in positional form, one place in front for a carry: alle[1 .. 1 + ganz) the
    // integer part, then the n decimals.
    char alle[1 + 310 + 15];
    int ganz = 0;
    // The fraction digits as the 15 digits give them, before rounding.
    const auto bruchZiffer = [&](int j) -> char {
        if (vorKomma <= 0) return j < -vorKomma ? '0' : z.ziffern[j + vorKomma];
        return vorKomma + j < 15 ? z.ziffern[vorKomma + j] : '0';
    };
    int bruchLaenge;
    if (vorKomma <= 0) {
        alle[1] = '0';
        ganz = 1;
        bruchLaenge = -vorKomma + 15;
    } else {
        ganz = vorKomma;
        for (int i = 0; i < ganz; ++i) alle[1 + i] = i < 15 ? z.ziffern[i] : '0';
        bruchLaenge = vorKomma >= 15 ? 0 : 15 - vorKomma;
    }
    for (int j = 0; j < n; ++j) alle[1 + ganz + j] = j < bruchLaenge ? bruchZiffer(j) : '0';
    int anfang = 1;
    if (bruchLaenge > n && bruchZiffer(n) >= '5') {
        int i = ganz + n;
        while (true) {
            if (alle[i] == '9') {
                alle[i] = '0';
                if (i == 1) {
                    alle[0] = '1';
                    anfang = 0;
                    break;
                }
                --i;
            } else {
                ++alle[i];
                break;
            }
        }
    }
    const int komma = 1 + ganz;
    while (anfang < komma - 1 && alle[anfang] == '0') ++anfang;
    bool null = anfang == komma - 1 && alle[anfang] == '0';
    for (int j = 0; j < n && null; ++j) null = alle[komma + j] == '0';
    aus.leeren();
    if (z.negativ && !null) aus.an('-');
    gruppiert(std::string_view(alle + anfang, static_cast<std::size_t>(komma - anfang)), aus);
    if (n > 0) {
        aus.an(',');
        aus.an(std::string_view(alle + komma, static_cast<std::size_t>(n)));
    }
    return std::nan("");
}

}  // namespace

KeineZahl::KeineZahl(std::string text, std::string feld)
    : std::runtime_error(feld.empty() ? "keine Zahl: \"" + text + "\""
                                      : "keine Zahl in " + feld + ": \"" + text + "\""),
      text_(std::move(text)),
      feld_(std::move(feld)) {}

ZuGross::ZuGross() : std::overflow_error("Betrag außerhalb des Zahlenbereichs") {}

void Zahlpuffer::voll() { throw std::length_error("Zahlpuffer voll"); }

double zahlAusText(std::string_view text) {
    double wert = 0;
    if (!lies(text, wert)) throw KeineZahl(std::string(text));
    return wert;
}

bool istZahl(std::string_view text) {
    double wert = 0;
    return lies(text, wert);
}

bool liesZahl(std::string_view text, double& wert) { return lies(text, wert); }

namespace {

// The plain form of an amount that is whole cents at 15 digits, from the cents as an integer:
// where r = |wert| · 100 lies within 3e-16 of itself of a whole n below 10^15, |wert| lies within
// less than half a unit of the 15th digit of n / 100, whose digits are therefore the 15 digits
// shown. Its reading is n / 100, the same double as the digits shown over their decimals.
// Returns false for any other value, zero included.
bool inCent(double wert, double& n) {
    const double r = std::fabs(wert) * 100;
    if (!(r < 1e15)) return false;
    n = naechste(r);
    return n != 0 && std::fabs(r - n) <= r * 3e-16;
}

double mitVorzeichen(double wert, double betrag) { return std::signbit(wert) ? -betrag : betrag; }

bool zahlTextInCent(double wert, Zahlpuffer& aus, Zahltext& t) {
    double n = 0;
    if (!inCent(wert, n)) return false;
    const auto cent = static_cast<std::uint64_t>(n);
    const std::uint64_t ganz = cent / 100;
    const auto bruch = static_cast<std::size_t>(cent - ganz * 100);
    const int ziffern = stellen(ganz);
    aus.leeren();
    if (std::signbit(wert)) aus.an('-');
    char* p = aus.platz(static_cast<std::size_t>(ziffern)) + ziffern;
    std::uint64_t rest = ganz;
    while (rest >= 100) {
        p -= 2;
        std::copy_n(&zweiZiffern[2 * (rest % 100)], 2, p);
        rest /= 100;
    }
    if (rest >= 10) {
        std::copy_n(&zweiZiffern[2 * rest], 2, p - 2);
    } else {
        p[-1] = static_cast<char>('0' + rest);
    }
    if (bruch != 0) {
        aus.an(',');
        aus.an(zweiZiffern[2 * bruch]);
        if (bruch % 10 != 0) aus.an(zweiZiffern[2 * bruch + 1]);
    }
    t = {aus.text(), true, mitVorzeichen(wert, n / 100)};
    return true;
}

// The place of the last of the 15 digits that is not '0', npos when all are: as two words of
// eight digits, the second from the eighth digit on, the last byte not '0' the highest.
std::size_t letzteNichtNull(const Ziffern& z) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t nullen = 0x3030303030303030;
        std::uint64_t w = 0;
        std::memcpy(&w, z.ziffern + 7, 8);
        if ((w ^= nullen) != 0) return 7 + static_cast<std::size_t>(63 - std::countl_zero(w)) / 8;
        std::memcpy(&w, z.ziffern, 8);
        if ((w ^= nullen) != 0) return static_cast<std::size_t>(63 - std::countl_zero(w)) / 8;
        return std::string_view::npos;
    } else {
        return std::string_view(z.ziffern, 15).find_last_not_of('0');
    }
}

// The text in the buffer with a reading, known unless NaN.
Zahltext mitLesung(const Zahlpuffer& aus, double lesung) {
    if (std::isnan(lesung)) return {aus.text()};
    return {aus.text(), true, lesung};
}

}  // namespace

Zahltext zahlText(double wert, Zahlpuffer& aus) {
    if (Zahltext t; zahlTextInCent(wert, aus, t)) return t;
    Gerundet g;
    const bool gerundet = rasch(std::fabs(wert), g);
    Ziffern z;
    if (gerundet) {
        z.negativ = std::signbit(wert);
        schreibe(g.q, z);
        z.exponent = g.exponent;
    } else {
        z = fuenfzehnStellen(wert);
    }
    // The plain form of rounded digits reads back as q over the power of ten of its decimals:
    // the same number as the digits shown over theirs, so both divisions give the same double.
    const auto gelesen = [&] {
        if (!gerundet) return Zahltext{aus.text()};
        const double w = static_cast<double>(g.q) / zehnHoch[static_cast<std::size_t>(14 - g.exponent)];
        return Zahltext{aus.text(), true, z.negativ ? -w : w};
    };
    aus.leeren();
    const std::string_view ziffern(z.ziffern, 15);
    const auto letzte = letzteNichtNull(z);
    if (letzte == std::string_view::npos) {
        aus.an('0');
        return {aus.text(), true, 0.0};
    }
    if (z.negativ) aus.an('-');
    if (z.exponent >= 15 || z.exponent < -4) {
        aus.an(ziffern.front());
        if (letzte > 0) {
            aus.an(',');
            aus.an(ziffern.substr(1, letzte));
        }
        aus.an('E');
        aus.an(z.exponent < 0 ? '-' : '+');
        const int betrag = std::abs(z.exponent);
        if (betrag >= 100) aus.an(static_cast<char>('0' + betrag / 100));
        aus.an(static_cast<char>('0' + betrag / 10 % 10));
        aus.an(static_cast<char>('0' + betrag % 10));
        return {aus.text()};
    }
    const int vorKomma = z.exponent + 1;
    if (vorKomma <= 0) {
        aus.an("0,");
        for (int i = 0; i < -vorKomma; ++i) aus.an('0');
        aus.an(ziffern.substr(0, letzte + 1));
        return gelesen();
    }
    const auto ganz = static_cast<std::size_t>(vorKomma);
    aus.an(ziffern.substr(0, ganz));
    if (letzte >= ganz) {
        aus.an(',');
        aus.an(ziffern.substr(ganz, letzte + 1 - ganz));
    }
    return gelesen();
}

Zahltext waehrungsText(double wert, int dezimalen, Zahlpuffer& aus) {
    const double lesung = gerundetGruppiert(wert, dezimalen, aus);
    aus.an(blankEuro);
    return mitLesung(aus, lesung);
}

Zahltext musterText(double wert, int dezimalen, Zahlpuffer& aus) {
    return mitLesung(aus, gerundetGruppiert(wert, dezimalen, aus));
}

Zahltext text(Zahlwert z, Zahlpuffer& aus) {
    switch (z.form) {
        case Textform::waehrung0: return waehrungsText(z.wert, 0, aus);
        case Textform::waehrung2: return waehrungsText(z.wert, 2, aus);
        case Textform::muster2: return musterText(z.wert, 2, aus);
        case Textform::zahl: break;
    }
    return zahlText(z.wert, aus);
}

// The readings the writers above give with their texts, by the same ways, without the digits.
bool lesung(Zahlwert z, double& wert) {
    const double v = z.wert;
    if (v == 0) {  // every form writes a zero without a sign, and it reads as +0
        wert = 0;
        return true;
    }
    if (z.form == Textform::zahl) {
        if (double n = 0; inCent(v, n)) {
            wert = mitVorzeichen(v, n / 100);
            return true;
        }
        // The exponent form, below 10^-4 and from 10^15 (where the digits carried up to), is read
        // by from_chars alone.
        Gerundet g;
        if (!rasch(std::fabs(v), g) || g.exponent < -4 || g.exponent > 14) return false;
        wert = mitVorzeichen(v, static_cast<double>(g.q) / zehnHoch[static_cast<std::size_t>(14 - g.exponent)]);
        return true;
    }
    const int dezimalen = z.form == Textform::waehrung0 ? 0 : 2;
    std::uint64_t n = 0;
    if (!gerundetInEinheiten(v, dezimalen, n)) return false;
    wert = gruppiertGelesen(std::signbit(v), n, dezimalen);
    return !std::isnan(wert);
}

std::string zahlText(double wert) {
    Zahlpuffer p;
    return std::string(zahlText(wert, p));
}

std::string waehrungsText(double wert, int dezimalen) {
    Zahlpuffer p;
    return std::string(waehrungsText(wert, dezimalen, p));
}

std::string waehrungsText(std::string_view text, int dezimalen) {
    return waehrungsText(zahlAusText(text), dezimalen);
}

std::string musterText(double wert, std::string_view muster) {
    if (muster != "##,##0.00")
        throw std::invalid_argument("unbekanntes Zahlenmuster: " + std::string(muster));
    return musterText(wert, 2);
}

std::string musterText(double wert, int dezimalen) {
    Zahlpuffer p;
    return std::string(musterText(wert, dezimalen, p));
}

std::string musterText(std::string_view text, std::string_view muster) {
    return musterText(zahlAusText(text), muster);
}

std::string musterText(std::string_view text, int dezimalen) {
    return musterText(zahlAusText(text), dezimalen);
}

std::int16_t zuInt16(double wert) {
    if (std::isnan(wert)) return 0;
    const double r = std::nearbyint(wert);  // default rounding mode: halves to even
    if (r < -32768.0) return -32768;
    if (r > 32767.0) return 32767;
    return static_cast<std::int16_t>(r);
}

std::string ohneBlanksRechts(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void meldung(Meldungsport& port, std::string_view text, int symbol, std::optional<std::string_view> titel) {
    port.zeige(Meldung{std::string(text), symbol, std::string(titel.value_or(programmTitel))});
}

std::string anzahlText(std::uint64_t n) {
    std::string s = std::to_string(n);
    for (std::size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, ".");
    return s;
}

}  // namespace quorvel
