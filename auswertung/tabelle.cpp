#include "auswertung/tabelle.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>

#include "auswertung/csv.h"
#include "auswertung/parallel.h"
#include "numfmt/zahlen.h"
#include "print/datei.h"
#include "ui/einkommensteuer.h"
#include "ui/lohnsteuer.h"

namespace quorvel {

namespace {

// The wage, the income and the results the tables show; the same names in every year.
constexpr std::string_view betragsfeld = "Text1";
// Read in this order into the cells, so it must stay in step with the LSt, SolZ, KiSt order of the
// columns.
constexpr std::array<std::string_view, 3> lohnsteuerfelder{"Text14", "Text15", "Text16"};
constexpr std::array<std::string_view, 3> einkommensteuerfelder{"Text2", "Text3", "Text4"};
constexpr std::array<std::string_view, 2> tarife{"Option4", "Option5"};  // Grundtarif, Splitting

void pruefe(const Spanne& s, std::string_view text) {
    const std::string t = text.empty() ? "" : " \"" + std::string(text) + "\"";
    if (!(s.schritt > 0)) throw Fehleingabe("SCHRITT muss größer als 0 sein" + t);
    if (!(s.bis >= s.von)) throw Fehleingabe("BIS liegt unter VON" + t);
    const std::size_t n = s.zeilen();
    if (n > hoechstensZeilen)
        throw Fehleingabe("VON:BIS:SCHRITT" + t + " ergibt " +
                          (n == std::numeric_limits<std::size_t>::max()
                               ? "mehr als " + anzahlText(1'000'000'000'000'000'000u)
                               : anzahlText(n)) +
                          " Zeilen, höchstens " + anzahlText(hoechstensZeilen) + " sind möglich");
}

// The year of a window from its title ("  Lohnsteuer2006", "  Einkommensteuer 2005/2006").
std::string jahrAusTitel(const Fenster& f) {
    const std::string_view titel = f.beschreibung().titel;
    const auto ziffer = titel.find_first_of("0123456789");
    return ziffer == std::string_view::npos ? std::string()
                                            : ohneBlanksRechts(std::string(titel.substr(ziffer)));
}

// The list of a wage-tax window whose entries are these, whatever its name in the year.
const Auswahlliste& listeMit(const Lohnsteuerentwurf& e, std::span<const std::string_view> eintraege) {
    // Both length and order must match, since the four-iterator std::equal is false for ranges of
    // unequal size. The result refers into e.listen and lives no longer than the design.
    for (const Auswahlliste& l : e.listen)
        if (std::equal(l.eintraege.begin(), l.eintraege.end(), eintraege.begin(), eintraege.end(),
                       [](const Listeneintrag& x, std::string_view y) { return x.text == y; }))
            return l;
    throw std::logic_error("Lohnsteuerfenster ohne die Liste mit dem Eintrag " + std::string(eintraege[0]));
}

// listeMit matches these in order, so entry k of the list found lines up with the k-th Roman
// numeral in the column headings.
constexpr std::array<std::string_view, 6> klassen{"eins", "zwei", "drei", "vier", "fünf", "sechs"};
constexpr std::array<std::string_view, 4> zeitraeume{"Jahr", "Monat", "Woche", "Tag"};

// The design of the case's window kind, or Fehleingabe when it is no wage-tax window.
const Lohnsteuerentwurf& lohnentwurf(const Fall& fall) {
    Protokoll p;
    const auto fenster = fall.art->oeffnen(p);
    const auto* l = dynamic_cast<const Lohnsteuerfenster*>(fenster.get());
    if (!l)
        throw Fehleingabe("Eine Lohnsteuertabelle gibt es nur für ein Lohnsteuerfenster, nicht für " +
                          std::string(fall.art->kennung));
    return l->lohnentwurf();  // the year's constant design, not the window's
}

void pruefeEinkommensteuer(const Fall& fall) {
    Protokoll p;
    if (!dynamic_cast<const Einkommensteuer*>(fall.art->oeffnen(p).get()))
        throw Fehleingabe(
            "Eine Einkommensteuertabelle gibt es nur für das Fenster einkommensteuer, nicht für " +
            std::string(fall.art->kennung));
}

std::string keineTabelle(const Fall& fall) {
    return "Für das Fenster " + std::string(fall.art->kennung) + " gibt es keine Tabelle";
}

void pruefeFall(const Fall& fall) {
    // An empty art is the caller's mistake, not the user's, hence the other exception type. Has to
    // run before anything dereferences fall.art.
    if (!fall.art) throw std::invalid_argument("Fall ohne Fensterart");
}

// The first message a computed case showed, as a failure of the table.
void ohneMeldung(const Gerechnet& g) {
    if (!g.protokoll.meldungen.empty()) throw Fallfehler(g.protokoll.meldungen.front());
}

// The cells of a row from one computed case: the amount where asked, then the figures. The
// fields are looked up in the first case's window; a Fallrechner computes through that one.
class Zellenfelder {
public:
    explicit Zellenfelder(std::span<const std::string_view> namen) : namen_(namen) {}
    void lies(const Gerechnet& g, bool mitBetrag, std::vector<std::string>& zellen) {
        const Felder& f = g.fenster->felder();
        if (fenster_ != g.fenster.get()) {
            fenster_ = g.fenster.get();
            betrag_ = f.griff(betragsfeld);
            griffe_.clear();
            for (std::string_view n : namen_) griffe_.push_back(f.griff(n));
        }
        if (mitBetrag) zellen.push_back(csvBetrag(f, betrag_));
        for (Griff h : griffe_) zellen.push_back(csvBetrag(f, h));
    }

private:
    std::span<const std::string_view> namen_;
    const Fenster* fenster_ = nullptr;
    Griff betrag_;
    std::vector<Griff> griffe_;
};

// A caption line of the heading: the label's text as the window shows it, then the value.
struct Kopfzeile {
    int oben;
    std::string text;
};

std::vector<std::string> geordnet(std::vector<Kopfzeile> zeilen) {
    // Stable, so captions at the same height keep the order in which they were gathered.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const Kopfzeile& a, const Kopfzeile& b) { return a.oben < b.oben; });
    std::vector<std::string> aus;
    for (Kopfzeile& z : zeilen) aus.push_back(std::move(z.text));
    return aus;
}

// Every input of the case but the wage and the class, top to bottom as the window shows them.
std::vector<std::string> lohnkopf(const Fenster& f, const Lohnsteuerentwurf& e, const Auswahlliste& klasse) {
    const Felder& t = f.felder();
    std::vector<Kopfzeile> zeilen;
    const auto zeile = [&](std::string_view beschriftung, const std::string& wert) {
        zeilen.push_back(
            {f.element(beschriftung).oben, ohneBlanksRechts(t.text(beschriftung)) + ": " + wert});
    };
    // The class varies from column to column and the window at hand holds just the first one, so
    // its list is left out.
    for (const Auswahlliste& l : e.listen)
        if (l.liste != klasse.liste) zeile(l.beschriftung, t.text(l.liste));
    for (const Optionspaar& p : e.paare)
        zeile(p.beschriftung, t.option(p.ja) ? t.text(p.ja) : t.option(p.nein) ? t.text(p.nein) : "");
    for (const Eingabezeile& z : e.eingaben)
        if (z.feld != betragsfeld) zeile(z.beschriftung, t.text(z.feld));
    return geordnet(std::move(zeilen));
}

// The options of the income-tax window but the tariff: its church rate ("Kirchensteuer: 9%").
std::vector<std::string> einkommenkopf(const Fenster& f) {
    const Felder& t = f.felder();
    // The tariff buttons are recognised by their frame, since the table varies the tariff itself
    // and the heading must not name one.
    const std::string_view tarifrahmen = f.element(tarife[0]).container;
    std::vector<Kopfzeile> zeilen;
    for (const Steuerelement& s : f.beschreibung().elemente) {
        if (s.art != Art::Option || s.container == tarifrahmen || !t.option(s.name)) continue;
        std::string wert = t.text(s.name);
        // The buttons say "KiSt 8%" under the frame "Kirchensteuer".
        if (wert.starts_with("KiSt ")) wert.erase(0, 5);
        // The frame gives both caption and position: a chosen "KiSt 9%" in the frame
        // "Kirchensteuer" becomes "Kirchensteuer: 9%".
        zeilen.push_back({f.element(s.container).oben, ohneBlanksRechts(t.text(s.container)) + ": " + wert});
    }
    return geordnet(std::move(zeilen));
}

std::vector<std::string> roemisch(std::string_view vorne) {
    static constexpr std::array<std::string_view, 6> klassen{"I", "II", "III", "IV", "V", "VI"};
    std::vector<std::string> aus;
    for (std::string_view k : klassen) aus.push_back(std::string(vorne) + " " + std::string(k));
    return aus;
}

// What a table's row is: for the row's amount one case per variant (a tax class, a tariff),
// the amount's input before or after the variant's, and the cells each case gives.
struct Zeilenart {
    std::vector<std::string> varianten;
    bool betragZuerst = false;
    std::span<const std::string_view> felder;
};

std::string betragseingabe(const Spanne& spanne, std::size_t zeile) {
    return std::string(betragsfeld) + "=" + zahlText(spanne.wert(zeile));
}

// The inputs of a row's case k, in the order the window takes them.
std::array<std::string, 2> falleingaben(const Zeilenart& art, const std::string& betrag, std::size_t k) {
    if (art.betragZuerst) return {betrag, art.varianten[k]};
    return {art.varianten[k], betrag};
}

// The table's first case through a fresh window: a bad input or a failed check ends here,
// before any thread.
std::unique_ptr<Gerechnet> probe(const Fall& fall, const Spanne& spanne, const Zeilenart& art) {
    auto g = rechne(fall, falleingaben(art, betragseingabe(spanne, 0), 0));
    ohneMeldung(*g);
    return g;
}

// The head into the sink, then the rows of the range in blocks, computed on the computing
// threads through one window model a chunk, put back to the case before each row (see
// Fallrechner).
bool inBloecken(const Texttabelle& kopf, const Fall& fall, const Spanne& spanne, const Zeilenart& art,
                Tabellensenke& senke, const Laufart& lauf) {
    const std::size_t anzahl = spanne.zeilen();
    senke.anfang(kopf);
    std::vector<std::vector<std::string>> block(std::min(anzahl, zeilenJeBlock));
    const auto rechne = [&](std::size_t von, std::size_t bis) {
        Fallrechner rechner(fall);
        Zellenfelder felder(art.felder);
        for (std::size_t i = von; i < bis; ++i) {
            std::vector<std::string>& zellen = block[i % block.size()];
            zellen.clear();
            zellen.reserve(kopf.spalten.size());
            const std::string betrag = betragseingabe(spanne, i);  // the same amount in every case
            for (std::size_t k = 0; k < art.varianten.size(); ++k) {
                const Gerechnet& g = rechner.rechne(falleingaben(art, betrag, k));
                ohneMeldung(g);
                felder.lies(g, k == 0, zellen);
            }
        }
    };
    return parallelInBloecken(anzahl, block.size(), lauf, rechne, [&](std::size_t von, std::size_t bis) {
        senke.zeilen(std::span(block).first(bis - von));
    });
}

}  // namespace

std::size_t Spanne::zeilen() const {
    const double q = (bis - von) / schritt;
    if (!(q >= 0)) return 0;
    // A step such as 0,1 need not divide the span exactly in binary: a last row that falls
    // short of BIS by a rounding error still counts. The error is a few units in the last place
    // of the bounds and of the quotient, counted in steps.
    constexpr double ulp = std::numeric_limits<double>::epsilon();
    const double toleranz = 4 * ulp * (std::max(std::abs(von), std::abs(bis)) / schritt + q);
    const double n = std::floor(q + toleranz);
    if (n >= 1e18) return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(n) + 1;
}

double Spanne::wert(std::size_t zeile) const {
    // The cap holds the last row at BIS: 3 * 0,1 is 0.30000000000000004 in binary and would
    // otherwise pass 0,3.
    double w = std::min(von + static_cast<double>(zeile) * schritt, bis);
    // Whole cents, as a user types an amount; from 10^13 on a double holds no cents anyway.
    if (std::abs(w) < 1e13) w = std::round(w * 100) / 100;
    // Rounding can leave a negative zero, as from -0,004; this makes it a plain 0 before it is
    // turned into text.
    return w == 0 ? 0.0 : w;
}

Spanne leseSpanne(std::string_view text) {
    std::array<std::string_view, 3> teile;
    std::string_view rest = text;
    std::size_t n = 0;
    // n ends as 2 only for exactly three parts: "0:100" breaks at 1, "0:100:1" at 2, while a third
    // colon lets the loop run out at 3.
    for (; n < 3; ++n) {
        const auto doppelpunkt = rest.find(':');
        teile[n] = rest.substr(0, doppelpunkt);
        if (doppelpunkt == std::string_view::npos) break;
        rest.remove_prefix(doppelpunkt + 1);
    }
    if (n != 2) throw Fehleingabe("\"" + std::string(text) + "\" ist keine Spanne VON:BIS:SCHRITT");
    static constexpr std::array<std::string_view, 3> namen{"VON", "BIS", "SCHRITT"};
    std::array<double, 3> werte{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string nennung = std::string(namen[i]) + " \"" + std::string(teile[i]) + "\"";
        if (!liesZahl(teile[i], werte[i])) throw Fehleingabe(nennung + " ist keine Zahl");
        // A separate check, so that a value too large for a double is not reported as no number at
        // all.
        if (!std::isfinite(werte[i])) throw Fehleingabe(nennung + " ist zu groß");
    }
    const Spanne s{werte[0], werte[1], werte[2]};
    const auto nennung = [&](std::size_t i) {
        return std::string(namen[i]) + " \"" + std::string(teile[i]) + "\"";
    };
    // These two repeat checks of pruefe in order to name the faulty part; what is left for pruefe
    // is the number of rows.
    if (!(s.schritt > 0)) throw Fehleingabe(nennung(2) + " muss größer als 0 sein");
    if (s.bis < s.von) throw Fehleingabe(nennung(1) + " liegt unter " + nennung(0));
    pruefe(s, text);
    return s;
}

Spanne standardSpanne(const Fall& fall) {
    pruefeFall(fall);
    Protokoll p;
    const auto fenster = fall.art->oeffnen(p);
    if (dynamic_cast<const Einkommensteuer*>(fenster.get())) return {0, 250'000, 25};
    const auto* l = dynamic_cast<const Lohnsteuerfenster*>(fenster.get());
    if (!l) throw Fehleingabe(keineTabelle(fall));
    // The inputs are applied without computing, just so that the period list shows what the case
    // picks.
    for (const std::string& e : fall.eingaben) wende(*fenster, e);
    const Auswahlliste& zeitraum = listeMit(l->lohnentwurf(), zeitraeume);
    const std::string& gewaehlt = fenster->felder().text(zeitraum.liste);
    double code = 2;  // nothing picked: a month, and the table will show the window's message
    for (const Listeneintrag& e : zeitraum.eintraege)
        if (e.text == gewaehlt) code = e.code;
    // About 10.000 rows up to a wage of 120.000 € a year, in the period's share of 12 € steps.
    if (code == 1) return {0, 120'000, 12};
    // Each period has 10.000 steps and so 10.001 rows with both ends, here 2.500 / 0,25.
    if (code == 3) return {0, 2'500, 0.25};
    if (code == 4) return {0, 400, 0.04};
    return {0, 10'000, 1};
}

bool lohnsteuertabelle(const Fall& fall, const Spanne& spanne, Tabellensenke& senke, const Laufart& lauf) {
    pruefeFall(fall);
    pruefe(spanne, {});
    const Lohnsteuerentwurf& entwurf = lohnentwurf(fall);
    const Auswahlliste& klasse = listeMit(entwurf, klassen);
    Zeilenart art{.felder = lohnsteuerfelder};
    for (const Listeneintrag& e : klasse.eintraege)
        art.varianten.push_back(std::string(klasse.liste) + ":" + std::string(e.text));

    const auto erster = probe(fall, spanne, art);

    Texttabelle t;
    t.titel = "Lohnsteuertabelle " + jahrAusTitel(*erster->fenster);
    t.kopf = lohnkopf(*erster->fenster, entwurf, klasse);
    t.spalten.emplace_back("Lohn");
    const auto lst = roemisch("LSt"), soli = roemisch("SolZ"), kist = roemisch("KiSt");
    for (std::size_t k = 0; k < art.varianten.size(); ++k) {
        t.spalten.push_back(lst[k]);
        t.spalten.push_back(soli[k]);
        t.spalten.push_back(kist[k]);
    }
    return inBloecken(t, fall, spanne, art, senke, lauf);
}

bool einkommensteuertabelle(const Fall& fall, const Spanne& spanne, Tabellensenke& senke,
                            const Laufart& lauf) {
    pruefeFall(fall);
    pruefe(spanne, {});
    pruefeEinkommensteuer(fall);

    const Zeilenart art{{std::string(tarife[0]), std::string(tarife[1])}, true, einkommensteuerfelder};
    const auto erster = probe(fall, spanne, art);

    Texttabelle t;
    t.titel = "Einkommensteuertabelle " + jahrAusTitel(*erster->fenster);
    t.kopf = einkommenkopf(*erster->fenster);
    t.spalten = {"zvE",           "ESt Grund",      "SolZ Grund",    "KiSt Grund",
                 "ESt Splitting", "SolZ Splitting", "KiSt Splitting"};
    return inBloecken(t, fall, spanne, art, senke, lauf);
}

std::optional<Texttabelle> lohnsteuertabelle(const Fall& fall, const Spanne& spanne, const Laufart& lauf) {
    Tabellensammler s;
    if (!lohnsteuertabelle(fall, spanne, s, lauf)) return std::nullopt;
    return std::move(s.tabelle);
}

std::optional<Texttabelle> einkommensteuertabelle(const Fall& fall, const Spanne& spanne,
                                                  const Laufart& lauf) {
    Tabellensammler s;
    if (!einkommensteuertabelle(fall, spanne, s, lauf)) return std::nullopt;
    return std::move(s.tabelle);
}

bool tabelle(const Fall& fall, const Spanne& spanne, Tabellensenke& senke, const Laufart& lauf) {
    pruefeFall(fall);
    Protokoll p;
    const auto fenster = fall.art->oeffnen(p);
    if (dynamic_cast<const Einkommensteuer*>(fenster.get()))
        return einkommensteuertabelle(fall, spanne, senke, lauf);
    if (dynamic_cast<const Lohnsteuerfenster*>(fenster.get()))
        return lohnsteuertabelle(fall, spanne, senke, lauf);
    throw Fehleingabe(keineTabelle(fall));
}

namespace {

constexpr std::size_t markenAbstand = 1024;

void haengeZahlAn(std::string& s, std::uint32_t n) {
    char b[4];
    std::memcpy(b, &n, 4);
    s.append(b, 4);
}

}  // namespace

Tabellenablage::Tabellenablage() : fd_(zwischendatei()) {
    if (fd_ < 0) throw std::runtime_error("kein Zwischenspeicher für die Tabelle: " + systemfehler(errno));
}

Tabellenablage::~Tabellenablage() { ::close(fd_); }

void Tabellenablage::zeilen(std::span<std::vector<std::string>> zeilen) {
    puffer_.clear();
    for (const auto& z : zeilen) {
        if (anzahl_ % markenAbstand == 0) marken_.push_back(ende_ + puffer_.size());
        haengeZahlAn(puffer_, static_cast<std::uint32_t>(z.size()));
        for (const std::string& zelle : z) {
            haengeZahlAn(puffer_, static_cast<std::uint32_t>(zelle.size()));
            puffer_ += zelle;
        }
        ++anzahl_;
    }
    // Appended at the file's offset, which the reads (pread) leave alone.
    if (const std::string grund = schreibeVoll(fd_, puffer_); !grund.empty())
        throw std::runtime_error("Zwischenspeicher der Tabelle: " + grund);
    ende_ += puffer_.size();
}

void Tabellenablage::lies(std::size_t von, std::size_t bis,
                          const std::function<void(const std::vector<std::string>&)>& zeile) const {
    bis = std::min(bis, anzahl_);
    if (von >= bis) return;
    std::size_t i = von / markenAbstand * markenAbstand;
    std::uint64_t pos = marken_[von / markenAbstand];
    std::string puffer;
    std::size_t lesepos = 0;
    // Bytes at `lesepos` of the buffer, reading on from the file as they are wanted.
    const auto noetig = [&](std::size_t n) {
        while (puffer.size() - lesepos < n) {
            puffer.erase(0, lesepos);
            lesepos = 0;
            const std::size_t alt = puffer.size();
            const std::size_t stueck = std::max<std::size_t>(n, 1 << 16);
            puffer.resize(alt + stueck);
            const ssize_t r = ::pread(fd_, puffer.data() + alt, stueck, static_cast<off_t>(pos));
            if (r < 0 && errno == EINTR) {
                puffer.resize(alt);
                continue;
            }
            if (r <= 0)
                throw std::runtime_error("Zwischenspeicher der Tabelle: " +
                                         systemfehler(r < 0 ? errno : EIO));
            puffer.resize(alt + static_cast<std::size_t>(r));
            pos += static_cast<std::uint64_t>(r);
        }
    };
    const auto zahl = [&] {
        noetig(4);
        std::uint32_t n;
        std::memcpy(&n, puffer.data() + lesepos, 4);
        lesepos += 4;
        return n;
    };
    std::vector<std::string> z;
    for (; i < bis; ++i) {
        const std::uint32_t zellen = zahl();
        z.resize(zellen);
        for (std::string& zelle : z) {
            const std::uint32_t laenge = zahl();
            noetig(laenge);
            zelle.assign(puffer, lesepos, laenge);
            lesepos += laenge;
        }
        if (i >= von) zeile(z);
    }
}

void CsvTabellensenke::anfang(const Texttabelle& kopf) { schreibe_(csvZeile(kopf.spalten)); }

void CsvTabellensenke::zeilen(std::span<std::vector<std::string>> zeilen) {
    puffer_.clear();
    for (const auto& z : zeilen) puffer_ += csvZeile(z);
    schreibe_(puffer_);
}

std::optional<Texttabelle> tabelle(const Fall& fall, const Spanne& spanne, const Laufart& lauf) {
    Tabellensammler s;
    if (!tabelle(fall, spanne, s, lauf)) return std::nullopt;
    return std::move(s.tabelle);
}

}  // namespace quorvel
