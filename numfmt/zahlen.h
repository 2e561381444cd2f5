#pragma once
// Number texts under German regional conventions: decimal comma, thousands point, "€" after
// the amount. Every window keeps its numbers as texts, so these conversions decide the
// rounding of every result; all texts written here read back with zahlAusText.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

// A text that is not a number. `feld` names the control it was read from, where known.
class KeineZahl : public std::runtime_error {
public:
    explicit KeineZahl(std::string text, std::string feld = {});
    const std::string& text() const { return text_; }
    const std::string& feld() const { return feld_; }

private:
    std::string text_;
    std::string feld_;
};

// An amount beyond the range of numbers (infinite or NaN) that a computation was to show. It is
// no text that fails to be a number, so a step that skips unreadable texts does not swallow it:
// the computation that reached it stops as a whole.
class ZuGross : public std::overflow_error {
public:
    ZuGross();
};

// The double a text denotes; throws KeineZahl when the text is not a number.
// Accepted: blanks around, an optional sign, an optional "€" before or after the number
// (with or without a blank), digits with thousands points anywhere in the integer part,
// an optional decimal comma with digits, and the exponent form "E", sign, digits.
double zahlAusText(std::string_view text);

// True exactly when zahlAusText accepts the text.
bool istZahl(std::string_view text);
// Both at once: whether the text is a number, and if so its value in `wert`.
bool liesZahl(std::string_view text, double& wert);

// The shortest plain text of a number: 15 significant digits, decimal comma, no grouping;
// exponent form ("1E+15", "1,5E-05") from 10^15 up and below 10^-4. A value that is not finite
// throws ZuGross, as do the currency and pattern forms below.
std::string zahlText(double wert);

// Currency text with `dezimalen` decimals (0 or 2): "1.234,56 €", "-3 €".
std::string waehrungsText(double wert, int dezimalen);
std::string waehrungsText(std::string_view text, int dezimalen);  // throws KeineZahl

// A count with thousands points, exact for every count ("10.000.001"): for messages.
std::string anzahlText(std::uint64_t n);

// Grouped number text with two decimals, no currency: "1.234.567,89". The pattern form
// accepts only "##,##0.00", the one pattern the system uses.
std::string musterText(double wert, std::string_view muster);
std::string musterText(double wert, int dezimalen = 2);
std::string musterText(std::string_view text, std::string_view muster);  // throws KeineZahl
std::string musterText(std::string_view text, int dezimalen = 2);        // throws KeineZahl

// Copies n characters, in pieces of fixed size: the texts of numbers are short, and the
// compiler would make a loop over the characters a call of memcpy, which costs more than they do.
inline void kopiereKurz(char* ziel, const char* quelle, std::size_t n) {
    if (n >= 8) {
        std::memcpy(ziel, quelle, 8);
        if (n > 16) {
            std::memcpy(ziel + 8, quelle + 8, n - 8);
            return;
        }
        ziel += 8, quelle += 8, n -= 8;
        if (n == 8) {
            std::memcpy(ziel, quelle, 8);
            return;
        }
    }
    if (n & 4) std::memcpy(ziel, quelle, 4), ziel += 4, quelle += 4;
    if (n & 2) std::memcpy(ziel, quelle, 2), ziel += 2, quelle += 2;
    if (n & 1) *ziel = *quelle;
}

// Room for any text of the forms above (the currency form of the largest amount has 309 digits
// and their grouping points). The paths that write a window's fields on every computation form
// their texts here, on the stack, instead of on the heap; the text lives as long as the buffer.
class Zahlpuffer {
public:
    std::string_view text() const { return {zeichen_, laenge_}; }
    void leeren() { laenge_ = 0; }
    void an(char c) {
        if (laenge_ == sizeof zeichen_) voll();
        zeichen_[laenge_++] = c;
    }
    void an(std::string_view s) {
        if (s.size() > sizeof zeichen_ - laenge_) voll();
        kopiereKurz(zeichen_ + laenge_, s.data(), s.size());
        laenge_ += s.size();
    }

    // Room for `n` more characters at the end, for a writer that puts them there itself.
    char* platz(std::size_t n) {
        if (n > sizeof zeichen_ - laenge_) voll();
        char* p = zeichen_ + laenge_;
        laenge_ += n;
        return p;
    }

private:
    [[noreturn]] static void voll();

    char zeichen_[480];
    std::size_t laenge_ = 0;
};

// A text formed in a Zahlpuffer, with the number it reads back as (zahlAusText of the text)
// where its writer knows it, so that a field store given it need not read it again. Stands for
// its text wherever a string_view is wanted.
struct Zahltext {
    std::string_view text;
    bool gelesen = false;  // `wert` is the text's reading
    double wert = 0;
    operator std::string_view() const { return text; }
    friend bool operator==(const Zahltext& a, std::string_view b) { return a.text == b; }
};

// The same texts as above, written into `puffer`; each returns the text it wrote.
Zahltext zahlText(double wert, Zahlpuffer& puffer);
Zahltext waehrungsText(double wert, int dezimalen, Zahlpuffer& puffer);
Zahltext musterText(double wert, int dezimalen, Zahlpuffer& puffer);

// A number and the form its text takes, for a writer that leaves forming the text to whoever
// reads it: a computation writes most of its fields several times and reads them as numbers,
// so most of those texts are never looked at.
enum class Textform : std::uint8_t { zahl, waehrung0, waehrung2, muster2 };
struct Zahlwert {
    Textform form = Textform::zahl;
    double wert = 0;
};

// The text of the form: zahlText, waehrungsText or musterText of the value.
Zahltext text(Zahlwert z, Zahlpuffer& puffer);
// The number the text of the form reads back as (zahlAusText of it), where that is known without
// forming it; false otherwise, and for a value that has no text (the text form throws ZuGross).
bool lesung(Zahlwert z, double& wert);

// The largest whole number not above the value (the floor).
inline double ganzzahl(double wert) { return std::floor(wert); }

// A value stored into a 16-bit whole-number property: nearest, halves to even, clamped.
std::int16_t zuInt16(double wert);

// Runs one step; a step that fails because a text is not a number has no effect.
// Returns whether the step ran through. Any other exception passes on.
template <class Schritt>
bool versuche(Schritt&& schritt) {
    try {
        schritt();
        return true;
    } catch (const KeineZahl&) {
        return false;
    }
}

// A caption without the blanks it is padded with on the right.
std::string ohneBlanksRechts(std::string text);

// Message boxes. The toolkit shows them modally; tests and the command line record them.
struct Meldung {
    std::string text;
    int symbol = 0;  // 0 none, 16 error
    std::string titel;
};

inline constexpr int symbolKeins = 0;
inline constexpr int symbolFehler = 16;
inline constexpr std::string_view programmTitel = "Quorvel";

class Meldungsport {
public:
    virtual ~Meldungsport() = default;
    // Returns when the user has confirmed the message.
    virtual void zeige(const Meldung& meldung) = 0;
};

// Shows a message; without a title the box carries the program's title.
void meldung(Meldungsport& port, std::string_view text, int symbol,
             std::optional<std::string_view> titel = std::nullopt);

}  // namespace quorvel
