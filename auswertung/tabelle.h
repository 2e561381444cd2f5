#pragma once
// Wage-tax and income-tax tables: one case per wage (and per class or tariff), each computed by
// a fresh window as a user would, so that every figure equals what the window shows.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "auswertung/fall.h"
#include "auswertung/lauf.h"
#include "print/tabellendruck.h"

namespace quorvel {

inline constexpr std::size_t hoechstensZeilen = 10'000'000;

// Wages (or incomes) from, to, step. Row i is von + i * schritt, up to bis, in whole cents
// (computed from i each time, so that no rounding error piles up; a last row that misses bis
// by a rounding error of the step still counts). Typed into the window as zahlText gives it
// ("1234", "1234,5"), which the window reads back as the same number.
struct Spanne {
    double von = 0, bis = 0, schritt = 1;
    std::size_t zeilen() const;
    double wert(std::size_t zeile) const;
};

// "VON:BIS:SCHRITT", each a number as the windows read it ("0:10000:0,5"). Throws Fehleingabe
// naming the culprit: a bound that is not a number, BIS below VON, SCHRITT not above 0, more
// than hoechstensZeilen rows.
Spanne leseSpanne(std::string_view text);

// Bounds that suit the case, about 10.000 rows up to 120.000 € a year: for a wage-tax window
// by its period a year 0 to 120.000 € in 12 € steps, a month 0 to 10.000 € in 1 € steps, a week
// 0 to 2.500 € in 0,25 € steps, a day 0 to 400 € in 0,04 € steps (a month when no period is
// picked); for the income-tax window 0 to 250.000 € in 25 € steps. Throws Fehleingabe for a
// bad input of the case or a window without tables.
Spanne standardSpanne(const Fall& fall);

// Where a table goes as it is computed: first its head (title, heading, columns; no rows), then
// its rows in order, a block at a time, so that a table of any length takes the memory of one
// block. Called on the thread that computes the table; an exception ends the table.
class Tabellensenke {
public:
    virtual ~Tabellensenke() = default;
    virtual void anfang(const Texttabelle& kopf) = 0;
    virtual void zeilen(std::span<std::vector<std::string>> zeilen) = 0;
};

// Rows a table computes before it hands them on.
inline constexpr std::size_t zeilenJeBlock = 8192;

// Wage-tax table of the case's window (2004, 2005, 2006) with the case's inputs but for the
// wage and the class: per wage the wage tax, surcharge and church tax of classes I to VI.
// Columns "Lohn", "LSt I", "SolZ I", "KiSt I", ... "KiSt VI"; every cell the window's own text
// through csvBetrag ("1015,29"), the wage as the window shows it after "berechnen". Title
// "Lohnsteuertabelle 2006"; heading: each input of the case but wage and class, top to bottom,
// as "caption: value" with the window's texts ("Berechnungszeitraum: Monat").
// Each row and class is a case of its own: rechne(fall, {class pick, "Text1=<wage>"}).
// Nothing when cancelled (every thread has ended then). Throws Fehleingabe for a bad input of
// the case, a window that is no wage-tax window or a bad span; Fallfehler when the case or a
// row shows a message in the window: the case (first row, class I) is computed first, before
// any thread starts, so that a check that fails (a list left unpicked) ends the table at once;
// otherwise the first message of the lowest row (classes in order), whichever thread met it.
std::optional<Texttabelle> lohnsteuertabelle(const Fall& fall, const Spanne& spanne,
                                             const Laufart& lauf = {});
// The same into a sink: the head once the case has been computed, then the rows. False when
// cancelled (the rows handed on so far are the table's first rows).
bool lohnsteuertabelle(const Fall& fall, const Spanne& spanne, Tabellensenke& senke,
                       const Laufart& lauf = {});

// Income-tax table with the case's church rate: per taxable income tax, surcharge and church
// tax by the single and by the splitting tariff (Option4, Option5). Columns "zvE", "ESt Grund",
// "SolZ Grund", "KiSt Grund", "ESt Splitting", "SolZ Splitting", "KiSt Splitting"; zvE as the
// window shows it (whole euros: the window rounds the income it computes with). Title
// "Einkommensteuertabelle 2005/2006", heading "Kirchensteuer: 9%". Errors, messages and
// cancelling as for the wage-tax table.
std::optional<Texttabelle> einkommensteuertabelle(const Fall& fall, const Spanne& spanne,
                                                  const Laufart& lauf = {});
bool einkommensteuertabelle(const Fall& fall, const Spanne& spanne, Tabellensenke& senke,
                            const Laufart& lauf = {});

// The table of the case's window: the income-tax table for the income-tax window, else the
// wage-tax table (Fehleingabe for a window that has none).
std::optional<Texttabelle> tabelle(const Fall& fall, const Spanne& spanne, const Laufart& lauf = {});
bool tabelle(const Fall& fall, const Spanne& spanne, Tabellensenke& senke, const Laufart& lauf = {});

// A sink that keeps the whole table.
class Tabellensammler : public Tabellensenke {
public:
    void anfang(const Texttabelle& kopf) override { tabelle = kopf; }
    void zeilen(std::span<std::vector<std::string>> zeilen) override {
        for (auto& z : zeilen) tabelle.zeilen.push_back(std::move(z));
    }
    Texttabelle tabelle;
};

// A sink that keeps the rows in a scratch file without a name, for a table too long to be held
// in memory, and hands them back in order as often as wanted (to be printed page by page).
// Throws std::runtime_error naming the cause when the scratch file cannot be made or written.
class Tabellenablage : public Tabellensenke, public Tabellenzeilen {
public:
    Tabellenablage();
    ~Tabellenablage() override;
    Tabellenablage(const Tabellenablage&) = delete;
    Tabellenablage& operator=(const Tabellenablage&) = delete;
    void anfang(const Texttabelle& kopf) override { kopf_ = kopf; }
    void zeilen(std::span<std::vector<std::string>> zeilen) override;
    std::size_t anzahl() const override { return anzahl_; }
    void lies(std::size_t von, std::size_t bis,
              const std::function<void(const std::vector<std::string>&)>& zeile) const override;
    // Title, heading and columns, without rows.
    const Texttabelle& kopf() const { return kopf_; }

private:
    int fd_ = -1;
    Texttabelle kopf_;
    std::size_t anzahl_ = 0;
    std::uint64_t ende_ = 0;
    std::vector<std::uint64_t> marken_;  // where every markenAbstand-th row begins
    std::string puffer_;
};

// A sink that writes the table as CSV (csvTabelle's text) through `schreibe`, a block at a time.
class CsvTabellensenke : public Tabellensenke {
public:
    explicit CsvTabellensenke(std::function<void(std::string_view)> schreibe)
        : schreibe_(std::move(schreibe)) {}
    void anfang(const Texttabelle& kopf) override;
    void zeilen(std::span<std::vector<std::string>> zeilen) override;

private:
    std::function<void(std::string_view)> schreibe_;
    std::string puffer_;
};

}  // namespace quorvel
