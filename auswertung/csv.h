#pragma once
// CSV as German spreadsheets read it: UTF-8, ';' between cells, RFC 4180 quoting, amounts as
// plain German decimals.

#include <string>
#include <string_view>
#include <vector>

#include "print/tabellendruck.h"

namespace quorvel {

// One cell, quoted when it holds the separator, a quote or a line end.
std::string csvZelle(std::string_view text, char trenner = ';');
// One row with its line end (CRLF, as RFC 4180 has it).
std::string csvZeile(const std::vector<std::string>& zellen, char trenner = ';');
// The header row and every row of the table.
std::string csvTabelle(const Texttabelle& tabelle);

// An amount as a window shows it ("1.015,29 €", "26.192 €") as a plain German decimal
// ("1015,29", "26192"): the same digits, without thousands points and currency sign.
std::string csvBetrag(std::string_view text);

// A whole CSV text read with RFC 4180 quoting; the separator is ';' or ',', whichever the
// first line has outside quotes (';' when it has both or neither). One vector per record;
// an empty line is a record without cells, so that record n is the file's n-th row. Blanks
// belong to their cells; lines end with CRLF, LF or CR; a byte order mark at the start is
// skipped. Throws Fehleingabe naming the line of a malformed text (a quote inside an unquoted
// cell, text after a closing quote, a quote never closed).
std::vector<std::vector<std::string>> leseCsv(std::string_view text);

}  // namespace quorvel
