/*
 * Tests pin the CSV writer and reader to fixed strings and to each other. The writer side covers
 * the quoting of a cell, the row ending and the plain decimal form of an amount; the reader side
 * covers the choice of separator, line ends, blank rows and the line number in a Fehleingabe. Two
 * round trips join them: a hand-made table full of awkward cells, then a computed wage tax table,
 * whose figures are also compared with those of a single window.
 */
#include "auswertung/csv.h"

#include <gtest/gtest.h>

#include "auswertung/fall.h"
#include "auswertung/tabelle.h"
#include "numfmt/zahlen.h"

namespace quorvel {
namespace {

TEST(Csv, ZelleInAnfuehrungszeichenNurWoNoetig) {
    struct Fall {
        std::string text;
        char trenner;
        std::string zelle;
    };
    // Whether quotes are needed depends on the separator in use: 1015,29 stays bare with a
    // semicolon but is quoted with a comma. A quote, LF or CR forces them with either separator;
    // outer blanks and non-ASCII letters do not.
    const std::vector<Fall> faelle{
        {"abc", ';', "abc"},
        {"", ';', ""},
        {"1015,29", ';', "1015,29"},
        {"1015,29", ',', "\"1015,29\""},
        {"a;b", ';', "\"a;b\""},
        {"a;b", ',', "a;b"},
        {"sagt \"ja\"", ';', "\"sagt \"\"ja\"\"\""},
        {"zwei\nZeilen", ';', "\"zwei\nZeilen\""},
        {"zwei\r\nZeilen", ';', "\"zwei\r\nZeilen\""},
        {"x\ry", ';', "\"x\ry\""},  // a lone CR ends a line too
        {"\r", ',', "\"\r\""},
        {" Blank ", ';', " Blank "},
        {"fünf €", ';', "fünf €"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(csvZelle(f.text, f.trenner), f.zelle) << f.text;
    // Read back, a lone CR stays in its cell.
    const std::vector<std::string> mitCr{"x\ry", "\r", "z"};
    EXPECT_EQ(leseCsv(csvZeile(mitCr)), std::vector<std::vector<std::string>>{mitCr});
    // The empty last cell still gets its separator, so the row ends in a semicolon before CR LF
    // and reads back with three cells.
    EXPECT_EQ(csvZeile({"a", "b;c", ""}), "a;\"b;c\";\r\n");
    EXPECT_EQ(csvZeile({"a", "b;c"}, ','), "a,b;c\r\n");
}

TEST(Csv, BetragAlsDeutscheDezimalzahl) {
    // Only the grouping dots and the currency sign go; decimals stay as written, so 26.192 € gives
    // 26192 without an added ,00. Text that is no amount keeps its dots, as 1.2.3 x shows.
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"1.015,29 €", "1015,29"},
        {"26.192 €", "26192"},
        {"0,00 €", "0,00"},
        {"-3 €", "-3"},
        {"-1.234.567,89 €", "-1234567,89"},
        {"1.234.567,89", "1234567,89"},  // the pattern form
        {"12,5", "12,5"},
        {"€ 7", "7"},
        {"", ""},                // an empty result field
        {"Auswahl", "Auswahl"},  // no amount: as it is
        {"1.2.3 x", "1.2.3 x"},
    };
    for (const auto& [text, betrag] : faelle) EXPECT_EQ(csvBetrag(text), betrag) << text;
    // From a control, with the store's reading: typed, and written as a number in each form.
    Felder f;
    const Griff g = f.anlegen("Text1", {});
    for (const auto& [text, betrag] : faelle) {
        f.setze(g, text);
        EXPECT_EQ(csvBetrag(f, g), betrag) << text;
    }
    for (const Zahlwert z : {Zahlwert{Textform::waehrung2, 1015.29}, Zahlwert{Textform::waehrung0, -26191.5},
                             Zahlwert{Textform::muster2, 1234567.891}, Zahlwert{Textform::zahl, 0.125}}) {
        // The control now holds a number with its form. The expected value is the formatted text
        // sent through the string overload, so both ways must agree on any rounding the form does.
        f.setze(g, z);
        Zahlpuffer p;
        EXPECT_EQ(csvBetrag(f, g), csvBetrag(text(z, p).text)) << z.wert;
    }
}

TEST(Csv, LiestZurueckWasEsSchreibt) {
    Texttabelle t;
    t.spalten = {"Lohn", "Text; mit Trenner", "\"zitiert\""};
    // The row of three empty cells must come back as three cells and not as a blank line, which
    // the reader returns as a row with none.
    t.zeilen = {
        {"1015,29", "zwei\r\nZeilen", ""},
        {" 7 ", "a\"b", "fünf"},
        {"", "", ""},
        {"x", ";", "\n"},
    };
    const auto gelesen = leseCsv(csvTabelle(t));
    ASSERT_EQ(gelesen.size(), t.zeilen.size() + 1);
    EXPECT_EQ(gelesen[0], t.spalten);
    for (std::size_t i = 0; i < t.zeilen.size(); ++i) EXPECT_EQ(gelesen[i + 1], t.zeilen[i]) << i;
}

TEST(Csv, TrennerZeilenendenUndLeereZeilen) {
    struct Fall {
        std::string name, text;
        std::vector<std::vector<std::string>> zeilen;
    };
    // A semicolon outside quotes wins over a comma; one inside quotes does not count. CR LF is one
    // line end, while CR CR is two, so the last c is followed by an empty row. A final line end
    // adds no row.
    const std::vector<Fall> faelle{
        {"Semikolon", "a;b\r\n1;2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"Komma", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"beide: Semikolon", "a;b,c\n1,5;2\n", {{"a", "b,c"}, {"1,5", "2"}}},
        {"Semikolon nur in Anführungszeichen", "\"a;b\",c\n1,2\n", {{"a;b", "c"}, {"1", "2"}}},
        {"keiner", "fenster\nrente\n", {{"fenster"}, {"rente"}}},
        {"leere Zeilen zählen", "a\n\nb\r\n\r\nc\r\r", {{"a"}, {}, {"b"}, {}, {"c"}, {}}},
        {"Zeilenumbruch in der Zelle", "\"x\ny\";z\nw;v\n", {{"x\ny", "z"}, {"w", "v"}}},
        {"leere Zellen", ";\n;;\n", {{"", ""}, {"", "", ""}}},
        {"Blanks bleiben", " a ; b \n", {{" a ", " b "}}},
        {"Byte Order Mark",
         "\xEF\xBB\xBF"
         "fenster;x\n",
         {{"fenster", "x"}}},
        {"leer", "", {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(leseCsv(f.text), f.zeilen) << f.name;
}

TEST(Csv, FehlerNenntDieZeile) {
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"a;b\nc\"d;e\n", "Zeile 2"},
        {"a;b\n\"c\"d;e\n", "Zeile 2"},
        {"a;\"b\nc\";d\ne;\"f\n", "Zeile 3"},  // never closed, opened on line 3
        {"\"offen", "Zeile 1"},
        {"a; \"b\"\n", "Zeile 1"},  // a blank before the quote: the cell is unquoted
    };
    for (const auto& [text, zeile] : faelle) {
        try {
            leseCsv(text);
            ADD_FAILURE() << text;
        } catch (const Fehleingabe& f) {
            EXPECT_NE(std::string(f.what()).find(zeile), std::string::npos) << text << ": " << f.what();
        }
    }
}

// A real table through CSV: each amount reads back as the window's number, in a form a German
// spreadsheet takes for a number.
TEST(Csv, TabelleMitDeutschenDezimalzahlen) {
    const Fall f{
        findeFensterart("lohnsteuer2006"),
        {"Combo10:Jahr", "Combo8:allgemeine", "Combo7:0.0", "Combo6:9%", "Combo11:nein", "Combo12:nein"}};
    // The span yields 60000, 780000 and 1500000, hence three rows and the header.
    const auto t = lohnsteuertabelle(f, leseSpanne("60000:1500000:720000"));
    ASSERT_TRUE(t);
    const auto gelesen = leseCsv(csvTabelle(*t));
    ASSERT_EQ(gelesen.size(), 4u);
    EXPECT_EQ(gelesen[0], t->spalten);
    EXPECT_EQ(gelesen[3][0], "1500000,00");
    for (std::size_t i = 1; i < gelesen.size(); ++i) {
        EXPECT_EQ(gelesen[i], t->zeilen[i - 1]);
        for (const std::string& zelle : gelesen[i]) {
            // An empty cell would pass this character test, so istZahl has to hold as well.
            EXPECT_EQ(zelle.find_first_not_of("-0123456789,"), std::string::npos) << zelle;
            EXPECT_TRUE(istZahl(zelle)) << zelle;
        }
    }
    // Class I at 1,5 million a year: the same value as the window's text "ddd.ddd,dd €".
    const Fall einzeln{f.art,
                       {"Combo10:Jahr", "Combo8:allgemeine", "Combo7:0.0", "Combo6:9%", "Combo11:nein",
                        "Combo12:nein", "Combo9:eins", "Text1=1500000"}};
    const auto g = rechne(einzeln);
    const std::string& text = g->fenster->felder().text("Text14");
    // The dot proves that the window groups thousands and the cell does not, which is why the two
    // are compared as numbers and not as strings.
    EXPECT_NE(text.find('.'), std::string::npos) << text;
    EXPECT_EQ(zahlAusText(gelesen[3][1]), zahlAusText(text));
}

}  // namespace
}  // namespace quorvel
