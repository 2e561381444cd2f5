#pragma once
// CSV as German spreadsheets read it: UTF-8, ';' between cells, RFC 4180 quoting, amounts as
// plain German decimals.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "felder/felder.h"
#include "print/tabellendruck.h"

namespace quorvel {

// Valid UTF-8: every byte that starts no valid sequence becomes U+FFFD, as in the JSON output.
std::string gueltigesUtf8(std::string_view text);
bool istUtf8(std::string_view text);

// One cell, quoted when it holds the separator, a quote or a line end.
std::string csvZelle(std::string_view text, char trenner = ';');
// One row with its line end (CRLF, as RFC 4180 has it).
std::string csvZeile(const std::vector<std::string>& zellen, char trenner = ';');
// The header row and every row of the table.
std::string csvTabelle(const Texttabelle& tabelle);

// An amount as a window shows it ("1.015,29 €", "26.192 €") as a plain German decimal
// ("1015,29", "26192"): the same digits, without thousands points and currency sign.
std::string csvBetrag(std::string_view text);
// The same of a control's text, with the store's own reading of it.
std::string csvBetrag(const Felder& felder, Griff feld);

// A whole CSV text read with RFC 4180 quoting; the separator is ';' or ',', whichever the
// first line has outside quotes (';' when it has both or neither). One vector per record;
// an empty line is a record without cells, so that record n is the file's n-th row. Blanks
// belong to their cells; lines end with CRLF, LF or CR; a byte order mark at the start is
// skipped. Throws Fehleingabe naming the line of a malformed text (a quote inside an unquoted
// cell, text after a closing quote, a quote never closed).
std::vector<std::vector<std::string>> leseCsv(std::string_view text);

// Bytes read in pieces, to be read again from the start.
class Lesequelle {
public:
    virtual ~Lesequelle() = default;
    // Up to `n` bytes into `puffer`; 0 at the end. Throws Fehleingabe when the source cannot be
    // read (the text names the source).
    virtual std::size_t lies(char* puffer, std::size_t n) = 0;
    // Back to the first byte; throws Fehleingabe when that cannot be.
    virtual void vonVorn() = 0;
};

// A text in memory.
class Textquelle : public Lesequelle {
public:
    explicit Textquelle(std::string_view text) : text_(text) {}
    std::size_t lies(char* puffer, std::size_t n) override;
    void vonVorn() override { pos_ = 0; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A file opened for reading, as a source: an ordinary file is read again from its start;
// anything else (a pipe, a terminal, a device) is kept as it is read the first time, in a
// temporary file that has no name, and read again from there. Takes the descriptor.
class Dateiquelle : public Lesequelle {
public:
    explicit Dateiquelle(int fd);
    ~Dateiquelle() override;
    Dateiquelle(const Dateiquelle&) = delete;
    Dateiquelle& operator=(const Dateiquelle&) = delete;
    std::size_t lies(char* puffer, std::size_t n) override;
    void vonVorn() override;

private:
    int fd_;
    bool suchbar_ = false;
    int ablage_ = -1;  // the copy of a source that cannot be read twice
    bool ausAblage_ = false;
};

// The longest record a stream reads: a longer one is an error naming it.
inline constexpr std::size_t hoechstensSatzbytes = 1 << 20;

// CSV read as leseCsv reads it, a record at a time from a source, so that memory holds one
// piece of the source and the records not yet taken whatever its length. Errors as leseCsv's,
// and Fehleingabe for a NUL byte (no text holds one) and for a record longer than
// hoechstensSatzbytes, each naming the line; errors of the source as it throws them.
class CsvStrom {
public:
    explicit CsvStrom(Lesequelle& quelle, std::size_t hoechstens = hoechstensSatzbytes);
    ~CsvStrom();
    CsvStrom(const CsvStrom&) = delete;
    CsvStrom& operator=(const CsvStrom&) = delete;
    // The next record; false at the end of the text.
    bool naechster(std::vector<std::string>& satz);
    // The number of the record last given, the first being 1.
    std::size_t nummer() const { return nummer_; }
    // The separator found in the first line.
    char trenner() const { return trenner_; }

    struct Zustand;

private:
    void lesen();
    Lesequelle& quelle_;
    std::unique_ptr<Zustand> z_;
    std::size_t nummer_ = 0;
    char trenner_ = ';';
};

}  // namespace quorvel
