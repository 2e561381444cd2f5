#include "print/tabellendruck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace quorvel {

namespace {

constexpr Druckschrift titelschrift{"Arial", 12, true};
constexpr Druckschrift kopfschrift{"Arial", 9, false};
constexpr Druckschrift fussschrift{"Arial", 9, false};
constexpr Druckschrift seitenschrift{"Arial", 8, false};
// Headers and rows where the page is wide enough; a wider table gets a smaller size.
constexpr double grundgroesse = 9;
constexpr double kleinsteGroesse = 1;

constexpr double cmJePunkt = 2.54 / 72;
double zeilenhoehe(double punkt) { return punkt * 1.25 * cmJePunkt; }
// The least space between two columns: one em.
double spaltenabstand(double punkt) { return punkt * cmJePunkt; }
constexpr double absatz = 0.3;  // cm between the heading, the table, the closing lines and the foot

Druckschrift zeilenschrift(double punkt) { return {"Arial", punkt, false}; }
Druckschrift spaltenkopfschrift(double punkt) { return {"Arial", punkt, true}; }

// The font changes only where the page changes it.
class Schreiber {
public:
    explicit Schreiber(Druckflaeche& f) : f_(f) {}
    void schrift(const Druckschrift& s) {
        if (schrift_ != s) f_.schrift(s);
        schrift_ = s;
    }
    void text(double x, double y, std::string_view t) {
        if (t.empty()) return;
        f_.position(x, y);
        f_.schreibe(t);
    }
    // Right-aligned: the text ends at x.
    void rechts(double x, double y, std::string_view t) {
        if (!t.empty()) text(x - f_.textBreite(t), y, t);
    }
    Druckflaeche& flaeche() { return f_; }

private:
    Druckflaeche& f_;
    std::optional<Druckschrift> schrift_;
};

// A line of text broken at blanks to fit `breite`; a word wider than that keeps a line of its own.
std::vector<std::string> umbrochen(std::string_view text, double breite, Druckflaeche& f) {
    std::vector<std::string> zeilen;
    std::string zeile;
    std::size_t p = 0;
    while (p <= text.size()) {
        const std::size_t ende = std::min(text.find(' ', p), text.size());
        const std::string_view wort = text.substr(p, ende - p);
        std::string laenger = zeile.empty() ? std::string(wort) : zeile + " " + std::string(wort);
        if (!zeile.empty() && f.textBreite(laenger) > breite) {
            zeilen.push_back(std::move(zeile));
            zeile = std::string(wort);
        } else {
            zeile = std::move(laenger);
        }
        p = ende + 1;
    }
    zeilen.push_back(std::move(zeile));
    return zeilen;
}

std::vector<std::string> umbrochen(const std::vector<std::string>& texte, double breite, Druckflaeche& f) {
    std::vector<std::string> zeilen;
    for (const std::string& t : texte)
        for (std::string& z : umbrochen(t, breite, f)) zeilen.push_back(std::move(z));
    return zeilen;
}

std::string_view zelle(const std::vector<std::string>& z, std::size_t spalte) {
    return spalte < z.size() ? std::string_view(z[spalte]) : std::string_view();
}

std::size_t spaltenzahl(const Texttabelle& t, const Tabellenzeilen& zeilen) {
    std::size_t n = t.spalten.size();
    zeilen.lies(0, zeilen.anzahl(), [&](const std::vector<std::string>& z) { n = std::max(n, z.size()); });
    return n;
}

bool istZahl(std::string_view text) {
    bool ziffer = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ziffer = true;
        else if (std::string_view(".,-+ %").find(c) == std::string_view::npos &&
                 !(static_cast<unsigned char>(c) & 0x80))  // "€" and the like
            return false;
    }
    return ziffer;
}

// Amounts, wages and incomes stand right-aligned, and so does a word among them ("ja"); a
// column mostly of words (the labels of the class comparison) stands left-aligned.
std::vector<bool> zahlenspalten(const Tabellenzeilen& zeilen, std::size_t spalten) {
    std::vector<std::size_t> zahlen(spalten), worte(spalten);
    zeilen.lies(0, zeilen.anzahl(), [&](const std::vector<std::string>& z) {
        for (std::size_t sp = 0; sp < spalten; ++sp) {
            const std::string_view text = zelle(z, sp);
            if (!text.empty()) ++(istZahl(text) ? zahlen : worte)[sp];
        }
    });
    std::vector<bool> aus(spalten);
    for (std::size_t sp = 0; sp < spalten; ++sp) aus[sp] = zahlen[sp] >= worte[sp];
    return aus;
}

// The widest text of each column in the fonts of `punkt`. A cell's width is estimated from
// the widths of its characters, each measured once, so that 10,000 rows cost a few dozen
// measurements; the widest few cells of each column by that estimate are then measured whole,
// which takes kerning in.
std::vector<double> spaltenbreiten(const Texttabelle& t, const Tabellenzeilen& zeilen, std::size_t spalten,
                                   double punkt, Schreiber& s) {
    Druckflaeche& f = s.flaeche();
    s.schrift(zeilenschrift(punkt));
    std::map<std::string, double, std::less<>> zeichenbreite;
    auto schaetzung = [&](std::string_view text) {
        double b = 0;
        for (std::size_t p = 0; p < text.size();) {
            std::size_t n = 1;
            while (p + n < text.size() && (static_cast<unsigned char>(text[p + n]) & 0xC0) == 0x80) ++n;
            const std::string_view zeichen = text.substr(p, n);
            auto it = zeichenbreite.find(zeichen);
            if (it == zeichenbreite.end())
                it = zeichenbreite.emplace(std::string(zeichen), f.textBreite(zeichen)).first;
            b += it->second;
            p += n;
        }
        return b;
    };
    constexpr std::size_t kandidaten = 3;
    // Per column the widest cells by estimate, widest first, each text once. The rows are read
    // once for all columns: each column's choice depends on its own cells in row order alone.
    std::vector<std::vector<std::pair<double, std::string>>> breiteste(spalten);
    zeilen.lies(0, zeilen.anzahl(), [&](const std::vector<std::string>& z) {
        for (std::size_t sp = 0; sp < spalten; ++sp) {
            const std::string_view text = zelle(z, sp);
            if (text.empty()) continue;
            auto& liste = breiteste[sp];
            const double b = schaetzung(text);
            if (liste.size() == kandidaten && b <= liste.back().first) continue;
            if (std::any_of(liste.begin(), liste.end(), [&](const auto& k) { return k.second == text; }))
                continue;
            if (liste.size() == kandidaten) liste.pop_back();
            liste.emplace(std::upper_bound(liste.begin(), liste.end(), b,
                                           [](double w, const auto& k) { return w > k.first; }),
                          b, std::string(text));
        }
    });
    std::vector<double> breiten(spalten, 0);
    for (std::size_t sp = 0; sp < spalten; ++sp)
        for (const auto& k : breiteste[sp]) breiten[sp] = std::max(breiten[sp], f.textBreite(k.second));
    s.schrift(spaltenkopfschrift(punkt));
    for (std::size_t sp = 0; sp < t.spalten.size(); ++sp)
        breiten[sp] = std::max(breiten[sp], f.textBreite(t.spalten[sp]));
    return breiten;
}

double gesamtbreite(const std::vector<double>& breiten, double punkt) {
    double summe = 0;
    for (double b : breiten) summe += b;
    return summe + spaltenabstand(punkt) * static_cast<double>(breiten.empty() ? 0 : breiten.size() - 1);
}

// What one page holds: rows [vonZeile, bisZeile) and closing lines [vonFuss, bisFuss).
struct Seite {
    std::size_t vonZeile = 0, bisZeile = 0, vonFuss = 0, bisFuss = 0;
};

// Rows fill the pages from `oben` to `unten`; the closing lines follow the last row when they
// fit under it, else they begin a page of their own, going on to further pages line by line.
std::vector<Seite> seiten(std::size_t zeilen, double zeilenhoehe, std::size_t fusszeilen, double fusshoehe,
                          double oben, double unten) {
    const double platz = std::max(unten - oben, 0.0);
    const auto jeSeite = [platz](double hoehe) {
        return std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(platz / hoehe + 1e-9)));
    };
    std::vector<Seite> plan;
    const std::size_t zeilenJeSeite = jeSeite(zeilenhoehe);
    for (std::size_t von = 0; von < zeilen; von += zeilenJeSeite)
        plan.push_back({von, std::min(zeilen, von + zeilenJeSeite)});
    if (plan.empty()) plan.push_back({});
    if (fusszeilen == 0) return plan;

    const Seite& letzte = plan.back();
    const double belegt = static_cast<double>(letzte.bisZeile - letzte.vonZeile) * zeilenhoehe;
    const double rest = platz - belegt - (belegt > 0 ? absatz : 0);
    if (static_cast<double>(fusszeilen) * fusshoehe <= rest + 1e-9) {
        plan.back().bisFuss = fusszeilen;
        return plan;
    }
    const std::size_t fussJeSeite = jeSeite(fusshoehe);
    for (std::size_t von = 0; von < fusszeilen; von += fussJeSeite)
        plan.push_back({zeilen, zeilen, von, std::min(fusszeilen, von + fussJeSeite)});
    return plan;
}

// The printout stopped by the user.
struct Abgebrochen {};

void drucke(const Texttabelle& t, const Tabellenzeilen& tabellenzeilen, Druckflaeche& f,
            const Seitenlauf& lauf) {
    Schreiber s(f);
    f.hochformat();
    f.zentimeter();
    const std::size_t spalten = spaltenzahl(t, tabellenzeilen);
    double punkt = grundgroesse;
    std::vector<double> breiten = spaltenbreiten(t, tabellenzeilen, spalten, punkt, s);
    if (gesamtbreite(breiten, punkt) > f.breite()) f.querformat();
    const double breite = f.breite();
    const double hoehe = f.hoehe();
    // Sizes in tenths of a point, shrunk until the table fits the width.
    for (double noetig = gesamtbreite(breiten, punkt); noetig > breite && punkt > kleinsteGroesse;
         noetig = gesamtbreite(breiten, punkt)) {
        punkt =
            std::max(kleinsteGroesse, std::min(std::floor(punkt * breite / noetig * 10) / 10, punkt - 0.1));
        breiten = spaltenbreiten(t, tabellenzeilen, spalten, punkt, s);
    }

    // Columns from edge to edge: the space left over goes evenly between them.
    const double ueber =
        spalten > 1 ? (breite - gesamtbreite(breiten, 0)) / static_cast<double>(spalten - 1) : 0;
    std::vector<double> links(spalten), rechts(spalten);
    const std::vector<bool> rechtsbuendig = zahlenspalten(tabellenzeilen, spalten);
    for (std::size_t sp = 0; sp < spalten; ++sp) {
        links[sp] = sp == 0 ? 0 : rechts[sp - 1] + ueber;
        rechts[sp] = links[sp] + breiten[sp];
    }

    s.schrift(titelschrift);
    const std::vector<std::string> titel = umbrochen(std::string_view(t.titel), breite, f);
    s.schrift(kopfschrift);
    const std::vector<std::string> kopf = umbrochen(t.kopf, breite, f);
    // A long heading goes into as many columns as its lines fit, top to bottom, then across:
    // a page of a wage-tax table keeps room for its rows.
    std::size_t kopfspalten = 1;
    const double kopfluecke = 0.6;
    for (std::size_t k = 3; k > 1 && kopfspalten == 1; --k) {
        if (kopf.size() < 2 * k) continue;
        const double spaltenbreite =
            (breite - kopfluecke * static_cast<double>(k - 1)) / static_cast<double>(k);
        bool passt = true;
        for (const std::string& z : kopf) passt = passt && f.textBreite(z) <= spaltenbreite;
        if (passt) kopfspalten = k;
    }
    const std::size_t kopfzeilen = (kopf.size() + kopfspalten - 1) / kopfspalten;
    const double kopfversatz =
        (breite - kopfluecke * static_cast<double>(kopfspalten - 1)) / static_cast<double>(kopfspalten) +
        kopfluecke;
    s.schrift(fussschrift);
    const std::vector<std::string> fuss = umbrochen(t.fuss, breite, f);

    const double kopfzeile = static_cast<double>(titel.size()) * zeilenhoehe(titelschrift.punkt) +
                             static_cast<double>(kopfzeilen) * zeilenhoehe(kopfschrift.punkt) + absatz;
    const double strich = kopfzeile + zeilenhoehe(punkt);
    const double oben = strich + 0.1;
    const double seitenzeile = hoehe - zeilenhoehe(seitenschrift.punkt);
    const double zeilenabstand = zeilenhoehe(punkt);
    const double fussabstand = zeilenhoehe(fussschrift.punkt);
    const std::vector<Seite> plan =
        seiten(tabellenzeilen.anzahl(), zeilenabstand, fuss.size(), fussabstand, oben, seitenzeile - absatz);

    for (std::size_t n = 0; n < plan.size(); ++n) {
        if (lauf.abbruch && lauf.abbruch->load(std::memory_order_relaxed)) throw Abgebrochen{};
        if (lauf.melde) lauf.melde(n + 1, plan.size());
        if (n > 0) f.neueSeite();
        double y = 0;
        s.schrift(titelschrift);
        for (const std::string& z : titel) {
            s.text(0, y, z);
            y += zeilenhoehe(titelschrift.punkt);
        }
        s.schrift(kopfschrift);
        for (std::size_t i = 0; i < kopf.size(); ++i)
            s.text(static_cast<double>(i / kopfzeilen) * kopfversatz,
                   y + static_cast<double>(i % kopfzeilen) * zeilenhoehe(kopfschrift.punkt), kopf[i]);
        s.schrift(spaltenkopfschrift(punkt));
        for (std::size_t sp = 0; sp < t.spalten.size(); ++sp) {
            if (rechtsbuendig[sp])
                s.rechts(rechts[sp], kopfzeile, t.spalten[sp]);
            else
                s.text(links[sp], kopfzeile, t.spalten[sp]);
        }
        if (spalten > 0) f.linie(0, strich, breite, strich);

        const Seite& seite = plan[n];
        y = oben;
        s.schrift(zeilenschrift(punkt));
        tabellenzeilen.lies(seite.vonZeile, seite.bisZeile, [&](const std::vector<std::string>& z) {
            for (std::size_t sp = 0; sp < spalten; ++sp) {
                if (rechtsbuendig[sp])
                    s.rechts(rechts[sp], y, zelle(z, sp));
                else
                    s.text(links[sp], y, zelle(z, sp));
            }
            y += zeilenabstand;
        });
        if (seite.bisFuss > seite.vonFuss) {
            if (seite.bisZeile > seite.vonZeile) y += absatz;
            s.schrift(fussschrift);
            for (std::size_t i = seite.vonFuss; i < seite.bisFuss; ++i, y += fussabstand)
                s.text(0, y, fuss[i]);
        }

        s.schrift(seitenschrift);
        const std::string nummer = "Seite " + std::to_string(n + 1) + " von " + std::to_string(plan.size());
        s.text((breite - f.textBreite(nummer)) / 2, seitenzeile, nummer);
    }
    f.beenden();
}

}  // namespace

void Zeilenvektor::lies(std::size_t von, std::size_t bis,
                        const std::function<void(const std::vector<std::string>&)>& zeile) const {
    for (std::size_t i = von; i < bis && i < zeilen_.size(); ++i) zeile(zeilen_[i]);
}

bool druckeTabelle(const Texttabelle& kopf, const Tabellenzeilen& zeilen, Druckdialog& dialog,
                   Druckflaeche& flaeche, const Seitenlauf& lauf) {
    try {
        if (!dialog.bestaetigt()) return false;
        drucke(kopf, zeilen, flaeche, lauf);
        return true;
    } catch (const Druckfehler&) {
        return false;
    } catch (const Abgebrochen&) {
        return false;
    }
}

bool druckeTabelle(const Texttabelle& tabelle, Druckdialog& dialog, Druckflaeche& flaeche) {
    return druckeTabelle(tabelle, Zeilenvektor(tabelle.zeilen), dialog, flaeche);
}

}  // namespace quorvel
