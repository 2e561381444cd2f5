// Tables and batches of any length: computed in blocks, handed on in order, read as a stream.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "auswertung/csv.h"
#include "auswertung/parallel.h"
#include "auswertung/stapel.h"
#include "auswertung/tabelle.h"

namespace quorvel {
namespace {

// Blocks come in order, each whole, the last one short; progress never goes back and ends once
// with (n, n); results of every item arrive, whatever the threads.
TEST(InBloecken, GibtDieBloeckeDerReiheNachAb) {
    // A single thread and several must keep the same contract.
    for (const unsigned faeden : {1u, 4u}) {
        SCOPED_TRACE(faeden);
        // 1000 items in blocks of 64 make 15 full blocks and a last one of 40, from 960 to 1000.
        constexpr std::size_t anzahl = 1000, block = 64;
        // The result buffer holds one block and is reused for the next, so a block must be handed
        // on before the following one is computed. The list gesehen collects what was handed on.
        std::vector<int> ergebnis(block, -1), gesehen;
        std::vector<std::pair<std::size_t, std::size_t>> bloecke;
        std::size_t zuletzt = 0, enden = 0;
        Laufart lauf;
        lauf.faeden = faeden;
        lauf.melde = [&](std::size_t fertig, std::size_t gesamt) {
            EXPECT_EQ(gesamt, anzahl);
            EXPECT_GE(fertig, zuletzt);
            zuletzt = fertig;
            // Counts the reports that announce the end; a second one would make this 2.
            enden += fertig == gesamt;
        };
        const bool ganz = parallelInBloecken(
            anzahl, block, lauf,
            [&](std::size_t von, std::size_t bis) {
                // The range may be just a part of a block, hence the slot i % block instead of i -
                // von. Different items of a block have different slots, so the threads need no
                // lock.
                for (std::size_t i = von; i < bis; ++i) ergebnis[i % block] = static_cast<int>(i);
            },
            [&](std::size_t von, std::size_t bis) {
                // Here the range is a whole block and von a multiple of 64, so i - von finds the
                // slot written above: item 70 of the block from 64 lies in slot 6 both times. The
                // lists are filled without a lock, which relies on these calls not overlapping.
                bloecke.emplace_back(von, bis);
                for (std::size_t i = von; i < bis; ++i) gesehen.push_back(ergebnis[i - von]);
            });
        EXPECT_TRUE(ganz);
        ASSERT_EQ(gesehen.size(), anzahl);
        for (std::size_t i = 0; i < anzahl; ++i) ASSERT_EQ(gesehen[i], static_cast<int>(i));
        ASSERT_EQ(bloecke.size(), 16u);
        EXPECT_EQ(bloecke.back(), std::make_pair(std::size_t{960}, anzahl));
        EXPECT_EQ(enden, 1u);
        EXPECT_EQ(zuletzt, anzahl);
    }
}

TEST(InBloecken, AbbruchUndFehlerBeendenDenLauf) {
    std::atomic<bool> abbruch{false};
    Laufart lauf;
    lauf.abbruch = &abbruch;
    std::size_t abgegeben = 0;
    const bool ganz = parallelInBloecken(
        100, 10, lauf, [](std::size_t, std::size_t) {},
        [&](std::size_t, std::size_t bis) {
            abgegeben = bis;
            // Cancels from inside the third hand-over, when the blocks up to 10, 20 and 30 are
            // done.
            if (bis == 30) abbruch = true;
        });
    EXPECT_FALSE(ganz);
    EXPECT_EQ(abgegeben, 30u);  // no block after the one that cancelled

    abgegeben = 0;
    // An exception from the receiving side reaches the caller and ends the run, as a full disk
    // would demand of a writer.
    EXPECT_THROW(parallelInBloecken(
                     100, 10, {}, [](std::size_t, std::size_t) {},
                     [&](std::size_t, std::size_t bis) {
                         abgegeben = bis;
                         if (bis == 20) throw std::runtime_error("voll");
                     }),
                 std::runtime_error);
    EXPECT_EQ(abgegeben, 20u);
}

// An unknown window is reported with EXPECT_NE, because ASSERT_NE returns without a value and
// cannot stand in a function that has a result. The Fall then carries a null art.
Fall fall(std::string_view kennung, std::vector<std::string> eingaben) {
    const Fensterart* art = findeFensterart(kennung);
    EXPECT_NE(art, nullptr) << kennung;
    return Fall{art, std::move(eingaben)};
}

// More rows than a block: the streamed CSV is byte for byte the table kept whole, on one
// thread and on several.
TEST(TabelleAlsStrom, GleichDerGanzenTabelle) {
    const Fall f = fall("lohnsteuer2006",
                        {"Combo10:Woche", "Combo8:allgemeine", "Combo7:0.0", "Combo6:8%", "Combo11:nein",
                         "Combo12:nein", "Option7", "Option9", "Option12", "Text7=14,9"});
    const Spanne spanne{0, 2500, 0.25};
    // Steps of 0.25 up to 2500 give 10001 rows. If the block size ever exceeded that, the test
    // would no longer cross a block boundary, so this stops it.
    ASSERT_GT(spanne.zeilen(), zeilenJeBlock);
    const auto ganz = lohnsteuertabelle(f, spanne);
    ASSERT_TRUE(ganz);
    for (const unsigned faeden : {1u, 3u}) {
        std::string csv;
        std::size_t stuecke = 0;
        // The sink passes on finished CSV text piece by piece. Joining the pieces gives the whole
        // file, and counting them shows that the table did not arrive at once.
        CsvTabellensenke senke([&](std::string_view t) {
            csv += t;
            ++stuecke;
        });
        Laufart lauf;
        lauf.faeden = faeden;
        ASSERT_TRUE(lohnsteuertabelle(f, spanne, senke, lauf));
        EXPECT_EQ(csv, csvTabelle(*ganz)) << faeden;
        EXPECT_EQ(stuecke, 3u);  // the header, then two blocks
    }
    const Fall e = fall("einkommensteuer", {"Option3"});
    std::string csv;
    CsvTabellensenke senke([&](std::string_view t) { csv += t; });
    ASSERT_TRUE(einkommensteuertabelle(e, {0, 250'000, 25}, senke));
    EXPECT_EQ(csv, csvTabelle(*einkommensteuertabelle(e, {0, 250'000, 25})));
}

// Rows kept in a scratch file come back as they went in, from any row on, as often as wanted.
TEST(Tabellenablage, GibtJedeSpanneDerZeilenWieder) {
    // The cells vary in length from 0 to 6 characters and include an empty one and one with a
    // multi-byte character, separator, quote and line break, so neither a fixed width nor a
    // line-based store would do.
    std::vector<std::vector<std::string>> zeilen;
    for (int i = 0; i < 5000; ++i)
        zeilen.push_back({std::to_string(i), std::string(static_cast<std::size_t>(i % 7), 'x'), "", "ü;\"\r\n"});
    zeilen[1234].clear();  // a row without cells
    Tabellenablage ablage;
    Texttabelle kopf;
    kopf.titel = "Titel";
    kopf.spalten = {"a", "b", "c", "d"};
    ablage.anfang(kopf);
    // The store is given a copy, so zeilen stays the reference whatever happens to the rows handed
    // in.
    auto kopie = zeilen;
    // Pieces of 777 rows do not line up with the ranges read later; the last piece has the
    // remaining 338.
    for (std::size_t von = 0; von < kopie.size(); von += 777)
        ablage.zeilen(std::span(kopie).subspan(von, std::min<std::size_t>(777, kopie.size() - von)));
    EXPECT_EQ(ablage.anzahl(), zeilen.size());
    EXPECT_EQ(ablage.kopf().titel, "Titel");
    EXPECT_TRUE(ablage.kopf().zeilen.empty());
    // Besides the whole table, these read a single row, ranges around row 1024, an empty range,
    // the row without cells, and a range that runs past the end.
    for (const auto& [von, bis] : std::vector<std::pair<std::size_t, std::size_t>>{
             {0, 5000}, {0, 1}, {1023, 1025}, {1024, 1024}, {1234, 1235}, {2047, 4100}, {4999, 9000}}) {
        std::vector<std::vector<std::string>> gelesen;
        ablage.lies(von, bis, [&](const std::vector<std::string>& z) { gelesen.push_back(z); });
        // An end beyond the last row is cut back: 4999 to 9000 yields one row.
        const std::size_t ende = std::min<std::size_t>(bis, zeilen.size());
        ASSERT_EQ(gelesen.size(), ende - von) << von;
        for (std::size_t i = von; i < ende; ++i) ASSERT_EQ(gelesen[i - von], zeilen[i]) << i;
    }
}

// A source that hands out a few bytes at a time, so that every piece boundary falls somewhere
// else: inside a CRLF, a quote, the byte order mark, a multi-byte character.
class Stueckquelle : public Lesequelle {
public:
    Stueckquelle(std::string text, std::size_t stueck) : text_(std::move(text)), stueck_(stueck) {}
    std::size_t lies(char* puffer, std::size_t n) override {
        // Gives the least of what is asked for, the piece size and what is left. As pos_ never
        // passes the end, the subtraction cannot wrap, and a used-up text gives 0. A piece size of
        // 0 would look like the end at once.
        n = std::min({n, stueck_, text_.size() - pos_});
        std::copy_n(text_.data() + pos_, n, puffer);
        pos_ += n;
        return n;
    }
    void vonVorn() override { pos_ = 0; }

private:
    std::string text_;
    std::size_t stueck_, pos_ = 0;
};

// Reads the source to its end. The number is checked after each record, so empty records must be
// delivered and counted too, starting from 1.
std::vector<std::vector<std::string>> alleSaetze(Lesequelle& q,
                                                 std::size_t hoechstens = hoechstensSatzbytes) {
    CsvStrom strom(q, hoechstens);
    std::vector<std::vector<std::string>> aus;
    std::vector<std::string> satz;
    while (strom.naechster(satz)) {
        aus.push_back(satz);
        EXPECT_EQ(strom.nummer(), aus.size());
    }
    return aus;
}

TEST(CsvStrom, LiestInStueckenWieAmStueck) {
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows, and "fenster" begins with two. The other texts end without a line break, have
    // a doubled CR, or are empty.
    const std::vector<std::string> texte{
        "\xEF\xBB\xBF"
        "fenster;Text1\r\nlohnsteuer2006;\"25\"\"00\"\r\n\r\n\"a\r\nb\";ü\r\n",
        "a,b\nc,\"d;e\"\n\nf,g",
        "x;y\r\r\nz;\"\"\n",
        "",
    };
    for (const std::string& text : texte)
        for (const std::size_t stueck : {1u, 2u, 3u, 7u, 65536u}) {
            Stueckquelle q(text, stueck);
            EXPECT_EQ(alleSaetze(q), leseCsv(text)) << stueck << ": " << text;
        }
}

// Reads in pieces of 5 bytes, so the faults below are found across piece boundaries. Returns the
// error text, or "kein Fehler" if the text was read through.
std::string fehlerVon(const std::string& text, std::size_t hoechstens = hoechstensSatzbytes) {
    Stueckquelle q(text, 5);
    try {
        alleSaetze(q, hoechstens);
    } catch (const Fehleingabe& f) {
        return f.what();
    }
    return "kein Fehler";
}

TEST(CsvStrom, FehlerNennenIhreZeile) {
    // The length of 14 is given because a string built from the bare literal would stop at the NUL
    // byte.
    EXPECT_EQ(fehlerVon(std::string("a;b\nc;d\ne\0f;g\n", 14)), "CSV: NUL-Byte in Zeile 3");
    EXPECT_EQ(fehlerVon(std::string(100, '\0')), "CSV: NUL-Byte in Zeile 1");
    // The error names the record in which the quote was opened, although the missing end is
    // noticed at the end of the text.
    EXPECT_EQ(fehlerVon("a;b\nc;\"d\ne;f\n"), "CSV: Anführungszeichen in Zeile 2 nicht geschlossen");
    EXPECT_EQ(fehlerVon("a;b\nc;d\"x\"\n"), "CSV: Anführungszeichen falsch gesetzt in Zeile 2");
    // The bound counts a record's cells, also one that ends inside a piece, and also a cell
    // not yet ended.
    EXPECT_EQ(fehlerVon("a;b\n0123456789;0123456789\nc;d\n", 16), "CSV: Zeile 2 ist länger als 16 Bytes");
    EXPECT_EQ(fehlerVon("a;b\nc;d\n" + std::string(100, 'x'), 16), "CSV: Zeile 3 ist länger als 16 Bytes");
    EXPECT_EQ(fehlerVon(std::string(100, 'x'), 16), "CSV: Zeile 1 ist länger als 16 Bytes");
    // Ten and six characters make exactly 16, which is still allowed; the separator between them
    // is not counted.
    EXPECT_EQ(fehlerVon("a;b\n0123456789;012345\n", 16), "kein Fehler");
}

TEST(Utf8, UngueltigeBytesWerdenErsatzzeichen) {
    // Each byte that cannot be part of a valid character is replaced singly, so the two-byte
    // overlong form gives two replacement characters and the three-byte surrogate three.
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"Lohn ü €", "Lohn ü €"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},                                                  // cut short
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [ein, aus] : faelle) {
        EXPECT_EQ(gueltigesUtf8(ein), aus);
        // A text counts as UTF-8 exactly when the repair leaves it unchanged.
        EXPECT_EQ(istUtf8(ein), ein == aus);
    }
    EXPECT_EQ(csvZeile({"Lohn\xFF", "x"}), "Lohn\xEF\xBF\xBD;x\r\n");
}

// A batch from a pipe, which cannot be read twice, comes out as from the text in memory.
TEST(StapelAlsStrom, AusEinerLeitungWieAusDemText) {
    std::string csv = "fenster;Text1;Option4;Option5\r\n";
    // Every third case uses Option5, the others Option4. The text grows to well over 100 KB, more
    // than a Linux pipe holds by default.
    for (int i = 0; i < 5000; ++i)
        csv += i % 3 ? "einkommensteuer;" + std::to_string(1000 * i) + ";x;\r\n"
                     : "einkommensteuer;" + std::to_string(1000 * i) + ";;x\r\n";
    csv += "rente;;;\r\n";
    const auto erwartet = rechneStapel(csv, Stapelformat::Csv);
    ASSERT_TRUE(erwartet);

    int leitung[2];
    ASSERT_EQ(::pipe2(leitung, O_CLOEXEC), 0);
    // The writer needs its own thread: write blocks once the pipe is full, and on the reading
    // thread nothing would ever empty it.
    std::thread schreiber([&] {
        std::string_view rest = csv;
        while (!rest.empty()) {
            // write may accept fewer bytes than offered, so rest moves on by what was really
            // taken.
            const ssize_t n = ::write(leitung[1], rest.data(), std::min<std::size_t>(rest.size(), 4000));
            if (n <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        ::close(leitung[1]);
    });
    Dateiquelle quelle(leitung[0]);
    std::string aus;
    const auto z = rechneStapel(quelle, Stapelformat::Csv, [&](std::string_view t) { aus += t; });
    // Joined before the assertion, since a failed ASSERT_TRUE leaves the function and destroying a
    // thread that is still joinable ends the program.
    schreiber.join();
    ASSERT_TRUE(z);
    EXPECT_EQ(aus, erwartet->ausgabe);
    EXPECT_EQ(z->faelle, 5001u);
    EXPECT_EQ(z->fehlerhaft, erwartet->fehlerhaft);
}

TEST(StapelAlsStrom, KopfzeileZuerstGeprueft) {
    // Without a `fenster` column nothing beyond the first record is read.
    Stueckquelle q("a;b\n" + std::string(10 << 20, 'x'), 4096);
    EXPECT_THROW(rechneStapel(q, Stapelformat::Csv, [](std::string_view) {}), Stapelfehler);
    // The whole text is one unfinished record of NUL bytes. The reader's message must arrive
    // unchanged, but as a Stapelfehler.
    Stueckquelle nul(std::string(1 << 20, '\0'), 4096);
    try {
        rechneStapel(nul, Stapelformat::Csv, [](std::string_view) {});
        ADD_FAILURE();
    } catch (const Stapelfehler& f) {
        EXPECT_STREQ(f.what(), "CSV: NUL-Byte in Zeile 1");
    }
}

}  // namespace
}  // namespace quorvel
