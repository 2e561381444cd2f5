#include "auswertung/csv.h"

#include <csv.h>

#include <memory>

#include "auswertung/fall.h"
#include "numfmt/zahlen.h"

namespace quorvel {

std::string csvZelle(std::string_view text, char trenner) {
    if (text.find_first_of(std::string{trenner, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(text);
    std::string aus = "\"";
    for (char c : text) {
        if (c == '"') aus += '"';
        aus += c;
    }
    aus += '"';
    return aus;
}

std::string csvZeile(const std::vector<std::string>& zellen, char trenner) {
    std::string aus;
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        if (i) aus += trenner;
        aus += csvZelle(zellen[i], trenner);
    }
    aus += "\r\n";
    return aus;
}

std::string csvTabelle(const Texttabelle& tabelle) {
    std::string aus = csvZeile(tabelle.spalten);
    for (const auto& zeile : tabelle.zeilen) aus += csvZeile(zeile);
    return aus;
}

std::string csvBetrag(std::string_view text) {
    // A text that is no amount (an empty result field, a word) stays as it is.
    if (!istZahl(text)) return std::string(text);
    constexpr std::string_view euro = "\xE2\x82\xAC";
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with(euro)) {
            i += euro.size() - 1;
        } else if (text[i] != '.' && text[i] != ' ') {
            aus += text[i];
        }
    }
    return aus;
}

namespace {

// The separator of the first line: ';' unless the line has ',' outside quotes and no ';'.
char trennerDerKopfzeile(std::string_view text) {
    bool zitat = false, semikolon = false, komma = false;
    for (char c : text) {
        if (c == '"') zitat = !zitat;
        if (zitat) continue;
        if (c == '\r' || c == '\n') break;
        semikolon = semikolon || c == ';';
        komma = komma || c == ',';
    }
    return komma && !semikolon ? ',' : ';';
}

// What the parser's callbacks build: the records so far and the one being read.
struct Leser {
    std::vector<std::vector<std::string>> zeilen;
    std::vector<std::string> zeile;
    bool zeileBegonnen = false;
    int letztesEnde = 0;  // the character that ended the last record, -1 at the end of the text
};

void zelle(void* daten, std::size_t laenge, void* leser) {
    auto& l = *static_cast<Leser*>(leser);
    l.zeile.emplace_back(static_cast<const char*>(daten), laenge);
    l.zeileBegonnen = true;
}

void zeilenende(int zeichen, void* leser) {
    auto& l = *static_cast<Leser*>(leser);
    // The LF of a CRLF comes as a record of its own: it ends nothing.
    const bool crlf = !l.zeileBegonnen && zeichen == '\n' && l.letztesEnde == '\r';
    if (!crlf) l.zeilen.push_back(std::move(l.zeile));
    l.zeile.clear();
    l.zeileBegonnen = false;
    // After a CRLF a further LF is an empty line again.
    l.letztesEnde = crlf ? 0 : zeichen;
}

// Every blank belongs to its cell: RFC 4180 trims nothing.
int keinLeerraum(unsigned char) { return 0; }

struct Parser {
    csv_parser p;
    explicit Parser(unsigned char optionen) {
        if (csv_init(&p, optionen) != 0) throw std::bad_alloc();
    }
    ~Parser() { csv_free(&p); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
};

}  // namespace

std::vector<std::vector<std::string>> leseCsv(std::string_view text) {
    // A spreadsheet may put a byte order mark before the first cell.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Parser parser(CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
    csv_set_delim(&parser.p, static_cast<unsigned char>(trennerDerKopfzeile(text)));
    csv_set_space_func(&parser.p, keinLeerraum);
    Leser leser;
    const std::size_t gelesen = csv_parse(&parser.p, text.data(), text.size(), zelle, zeilenende, &leser);
    const bool fehler = gelesen != text.size() || csv_fini(&parser.p, zelle, zeilenende, &leser) != 0;
    if (fehler) {
        if (csv_error(&parser.p) == CSV_ENOMEM || csv_error(&parser.p) == CSV_ETOOBIG) throw std::bad_alloc();
        // A quote left open: the line where it opened; else the line where reading stopped.
        std::size_t bis = gelesen;
        if (gelesen == text.size()) {
            bool zitat = false;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] != '"') continue;
                zitat = !zitat;
                if (zitat) bis = i;
            }
        }
        std::size_t zeile = 1;
        for (char c : text.substr(0, bis))
            if (c == '\n') ++zeile;
        throw Fehleingabe(gelesen == text.size()
                              ? "CSV: Anführungszeichen in Zeile " + std::to_string(zeile) +
                                    " nicht geschlossen"
                              : "CSV: Anführungszeichen falsch gesetzt in Zeile " + std::to_string(zeile));
    }
    return std::move(leser.zeilen);
}

}  // namespace quorvel
