#include "auswertung/csv.h"

#include <csv.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "auswertung/fall.h"
#include "numfmt/zahlen.h"
#include "print/datei.h"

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
        const std::string& z = zellen[i];
        aus += istUtf8(z) ? csvZelle(z, trenner) : csvZelle(gueltigesUtf8(z), trenner);
    }
    aus += "\r\n";
    return aus;
}

std::string csvTabelle(const Texttabelle& tabelle) {
    std::string aus = csvZeile(tabelle.spalten);
    for (const auto& zeile : tabelle.zeilen) aus += csvZeile(zeile);
    return aus;
}

namespace {

std::string ohneGruppenUndWaehrung(std::string_view text) {
    constexpr std::string_view euro = "\xE2\x82\xAC";
    std::string aus(text.size(), '\0');
    char* p = aus.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == euro[0] && text.substr(i).starts_with(euro)) {
            i += euro.size() - 1;
        } else if (c != '.' && c != ' ') {
            *p++ = c;
        }
    }
    aus.resize(static_cast<std::size_t>(p - aus.data()));
    return aus;
}

}  // namespace

std::string csvBetrag(std::string_view text) {
    // A text that is no amount (an empty result field, a word) stays as it is.
    if (!istZahl(text)) return std::string(text);
    return ohneGruppenUndWaehrung(text);
}

std::string csvBetrag(const Felder& felder, Griff feld) {
    const std::string& text = felder.text(feld);
    if (!felder.istZahl(feld)) return text;
    return ohneGruppenUndWaehrung(text);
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
    std::deque<std::vector<std::string>> zeilen;
    std::vector<std::string> zeile;
    bool zeileBegonnen = false;
    int letztesEnde = 0;         // the character that ended the last record, -1 at the end of the text
    std::size_t saetze = 0;      // records ended so far
    std::size_t satzBytes = 0;   // of the record being read, its complete cells
    std::size_t hoechstens = 0;  // bytes a record may have
    std::size_t zuLang = 0;      // the number of a record that was longer, 0: none
    // What a callback threw: it must not unwind through the parser, which is C. Thrown again
    // once the parser has returned; the callbacks do nothing meanwhile.
    std::exception_ptr ausnahme;
};

void zelleSicher(void* daten, std::size_t laenge, Leser& l) {
    l.satzBytes += laenge;
    if (l.satzBytes > l.hoechstens && !l.zuLang) l.zuLang = l.saetze + 1;
    if (l.zuLang) return;  // the stream ends with the error once this piece is read
    l.zeile.emplace_back(static_cast<const char*>(daten), laenge);
    l.zeileBegonnen = true;
}

void zelle(void* daten, std::size_t laenge, void* leser) {
    auto& l = *static_cast<Leser*>(leser);
    if (l.ausnahme) return;
    try {
        zelleSicher(daten, laenge, l);
    } catch (...) {
        l.ausnahme = std::current_exception();
    }
}

void zeilenendeSicher(int zeichen, Leser& l) {
    // The LF of a CRLF comes as a record of its own: it ends nothing.
    const bool crlf = !l.zeileBegonnen && zeichen == '\n' && l.letztesEnde == '\r';
    if (!crlf) {
        l.zeilen.push_back(std::move(l.zeile));
        ++l.saetze;
    }
    l.zeile.clear();
    l.zeileBegonnen = false;
    l.satzBytes = 0;
    // After a CRLF a further LF is an empty line again.
    l.letztesEnde = crlf ? 0 : zeichen;
}

void zeilenende(int zeichen, void* leser) {
    auto& l = *static_cast<Leser*>(leser);
    if (l.ausnahme) return;
    try {
        zeilenendeSicher(zeichen, l);
    } catch (...) {
        l.ausnahme = std::current_exception();
    }
}

// Every blank belongs to its cell: RFC 4180 trims nothing.
int keinLeerraum(unsigned char) { return 0; }

// Whether the text holds the whole first line (a line end outside quotes).
bool ersteZeileDa(std::string_view text) {
    bool zitat = false;
    for (char c : text) {
        if (c == '"') zitat = !zitat;
        if (!zitat && (c == '\r' || c == '\n')) return true;
    }
    return false;
}

std::string groesse(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " Bytes";
}

}  // namespace

struct CsvStrom::Zustand {
    csv_parser p{};
    bool bereit = false;
    Leser leser;
    std::vector<char> puffer = std::vector<char>(64 * 1024);
    bool begonnen = false, ende = false;
    std::size_t zeilenVorher = 0;  // line ends before the piece being read
    bool zitat = false;            // inside a quote at the end of the pieces read
    std::size_t zitatZeile = 1;    // the line of the last opening quote
    std::size_t hoechstens = 0;

    ~Zustand() {
        if (bereit) csv_free(&p);
    }

    [[noreturn]] void zuLang() const {
        throw Fehleingabe("CSV: Zeile " + std::to_string(leser.zuLang) + " ist länger als " +
                          groesse(hoechstens));
    }

    void fuettere(const char* d, std::size_t n) {
        const void* nul = std::memchr(d, '\0', n);
        const std::size_t bis = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - d) : n;
        std::size_t zeilen = zeilenVorher;
        for (std::size_t i = 0; i < bis; ++i) {
            if (d[i] == '"') {
                zitat = !zitat;
                if (zitat) zitatZeile = zeilen + 1;
            } else if (d[i] == '\n') {
                ++zeilen;
            }
        }
        const std::size_t gelesen = csv_parse(&p, d, bis, zelle, zeilenende, &leser);
        if (leser.ausnahme) std::rethrow_exception(leser.ausnahme);
        if (leser.zuLang) zuLang();
        if (gelesen != bis) {
            if (csv_error(&p) == CSV_ENOMEM || csv_error(&p) == CSV_ETOOBIG) throw std::bad_alloc();
            const auto vorne = std::string_view(d, gelesen);
            throw Fehleingabe(
                "CSV: Anführungszeichen falsch gesetzt in Zeile " +
                std::to_string(zeilenVorher + 1 + std::count(vorne.begin(), vorne.end(), '\n')));
        }
        if (leser.satzBytes + p.entry_pos > hoechstens) {
            leser.zuLang = leser.saetze + 1;
            zuLang();
        }
        if (nul) throw Fehleingabe("CSV: NUL-Byte in Zeile " + std::to_string(zeilen + 1));
        zeilenVorher = zeilen;
    }

    void schluss() {
        ende = true;
        const int fertig = csv_fini(&p, zelle, zeilenende, &leser);
        if (leser.ausnahme) std::rethrow_exception(leser.ausnahme);
        if (fertig != 0) {
            if (csv_error(&p) == CSV_ENOMEM || csv_error(&p) == CSV_ETOOBIG) throw std::bad_alloc();
            throw Fehleingabe("CSV: Anführungszeichen in Zeile " + std::to_string(zitatZeile) +
                              " nicht geschlossen");
        }
        if (leser.zuLang) zuLang();
    }
};

CsvStrom::CsvStrom(Lesequelle& quelle, std::size_t hoechstens)
    : quelle_(quelle), z_(std::make_unique<Zustand>()) {
    if (csv_init(&z_->p, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) throw std::bad_alloc();
    z_->bereit = true;
    csv_set_space_func(&z_->p, keinLeerraum);
    z_->hoechstens = hoechstens;
    z_->leser.hoechstens = hoechstens;
}

CsvStrom::~CsvStrom() = default;

void CsvStrom::lesen() {
    Zustand& z = *z_;
    if (!z.begonnen) {
        // The separator is the first line's: it is read whole before anything is parsed.
        std::string anfang;
        bool ende = false;
        while (!ersteZeileDa(anfang)) {
            const std::size_t n = quelle_.lies(z.puffer.data(), z.puffer.size());
            if (n == 0) {
                ende = true;
                break;
            }
            anfang.append(z.puffer.data(), n);
            if (anfang.find('\0') != std::string::npos) break;  // fuettere names it
            if (anfang.size() > z.hoechstens + 3) {
                z.leser.zuLang = 1;
                z.zuLang();
            }
        }
        z.begonnen = true;
        // A spreadsheet may put a byte order mark before the first cell.
        std::string_view text = anfang;
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        trenner_ = trennerDerKopfzeile(text);
        csv_set_delim(&z.p, static_cast<unsigned char>(trenner_));
        z.fuettere(text.data(), text.size());
        if (ende) z.schluss();
        return;
    }
    const std::size_t n = quelle_.lies(z.puffer.data(), z.puffer.size());
    if (n == 0) {
        z.schluss();
        return;
    }
    z.fuettere(z.puffer.data(), n);
}

bool CsvStrom::naechster(std::vector<std::string>& satz) {
    while (z_->leser.zeilen.empty() && !z_->ende) lesen();
    if (z_->leser.zeilen.empty()) return false;
    satz = std::move(z_->leser.zeilen.front());
    z_->leser.zeilen.pop_front();
    ++nummer_;
    return true;
}

std::size_t Textquelle::lies(char* puffer, std::size_t n) {
    n = std::min(n, text_.size() - pos_);
    std::memcpy(puffer, text_.data() + pos_, n);
    pos_ += n;
    return n;
}

Dateiquelle::Dateiquelle(int fd) : fd_(fd) {
    struct stat st {};
    suchbar_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

Dateiquelle::~Dateiquelle() {
    ::close(fd_);
    if (ablage_ >= 0) ::close(ablage_);
}

std::size_t Dateiquelle::lies(char* puffer, std::size_t n) {
    const int von = ausAblage_ ? ablage_ : fd_;
    for (;;) {
        const ssize_t r = ::read(von, puffer, n);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) throw Fehleingabe("Lesefehler: " + systemfehler(errno));
        if (!suchbar_ && !ausAblage_ && r > 0) {
            if (ablage_ < 0) {
                ablage_ = zwischendatei();
                if (ablage_ < 0) throw Fehleingabe("kein Zwischenspeicher: " + systemfehler(errno));
            }
            if (const std::string grund =
                    schreibeVoll(ablage_, std::string_view(puffer, static_cast<std::size_t>(r)));
                !grund.empty())
                throw Fehleingabe("Zwischenspeicher: " + grund);
        }
        return static_cast<std::size_t>(r);
    }
}

void Dateiquelle::vonVorn() {
    if (suchbar_) {
        if (::lseek(fd_, 0, SEEK_SET) != 0) throw Fehleingabe("Lesefehler: " + systemfehler(errno));
        return;
    }
    ausAblage_ = true;
    if (ablage_ < 0) {
        // Nothing was read: nothing to read again.
        ablage_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (ablage_ < 0) throw Fehleingabe("Lesefehler: " + systemfehler(errno));
    } else if (::lseek(ablage_, 0, SEEK_SET) != 0) {
        throw Fehleingabe("Zwischenspeicher: " + systemfehler(errno));
    }
}

std::vector<std::vector<std::string>> leseCsv(std::string_view text) {
    Textquelle quelle(text);
    // A text in memory is as long as it is: no bound beyond its own.
    CsvStrom strom(quelle, std::max<std::size_t>(text.size(), 1));
    std::vector<std::vector<std::string>> saetze;
    std::vector<std::string> satz;
    while (strom.naechster(satz)) saetze.push_back(std::move(satz));
    return saetze;
}

namespace {

// The length of the valid UTF-8 sequence at text[i], 0 when none starts there.
std::size_t utf8Laenge(std::string_view text, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char min = 0x80, max = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, min = c == 0xE0 ? 0xA0 : 0x80, max = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, min = c == 0xF0 ? 0x90 : 0x80, max = c == 0xF4 ? 0x8F : 0xBF;
    else
        return 0;
    if (i + n > text.size()) return 0;
    if (b(i + 1) < min || b(i + 1) > max) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

// The length of the valid start of the text.
std::size_t gueltigBis(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = utf8Laenge(text, i);
        if (n == 0) break;
        i += n;
    }
    return i;
}

}  // namespace

bool istUtf8(std::string_view text) { return gueltigBis(text) == text.size(); }

std::string gueltigesUtf8(std::string_view text) {
    std::size_t i = gueltigBis(text);
    std::string aus(text.substr(0, i));
    while (i < text.size()) {
        const std::size_t n = utf8Laenge(text, i);
        if (n == 0) {
            aus += "\xEF\xBF\xBD";
            ++i;
        } else {
            aus.append(text.substr(i, n));
            i += n;
        }
    }
    return aus;
}

}  // namespace quorvel
