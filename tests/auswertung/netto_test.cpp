#include "auswertung/netto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "numfmt/zahlen.h"
#include "tests/auswertung/kommandozeile.h"

namespace quorvel {
namespace {

// The lists of a year, in the order period, class, table, children, church tax (then the two
// lists of 2005 and 2006), and the "ja" button of "MiniJob?".
struct Jahr {
    std::string kennung;
    std::vector<std::string> listen;
    std::string minijob;
};

const Jahr j2004{"lohnsteuer2004", {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"}, "Option5"};
const Jahr j2005{
    "lohnsteuer2005", {"Combo10", "Combo9", "Combo8", "Combo7", "Combo6", "Combo11", "Combo12"}, "Option11"};
const Jahr j2006{
    "lohnsteuer2006", {"Combo10", "Combo9", "Combo8", "Combo7", "Combo6", "Combo11", "Combo12"}, "Option11"};

struct Art {
    const Jahr* jahr;
    std::string zeitraum, klasse;
    std::vector<std::string> mehr;  // further inputs
};

Fall fallVon(const Art& a) {
    const Jahr& j = *a.jahr;
    Fall f{findeFensterart(j.kennung),
           {j.listen[0] + ":" + a.zeitraum, j.listen[1] + ":" + a.klasse, j.listen[2] + ":allgemeine",
            j.listen[3] + ":0.0", j.listen[4] + ":9%"}};
    if (j.listen.size() > 5) {
        f.eingaben.push_back(j.listen[5] + ":nein");
        f.eingaben.push_back(j.listen[6] + ":nein");
    }
    for (const std::string& e : a.mehr) f.eingaben.push_back(e);
    return f;
}

std::string name(const Art& a) {
    std::string s = a.jahr->kennung + " " + a.zeitraum + " " + a.klasse;
    for (const std::string& e : a.mehr) s += " " + e;
    return s;
}

// Digits, then a comma and two digits or nothing: a gross the way it is typed.
bool ganzeCent(std::string_view text) {
    const auto ziffern = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const auto komma = text.find(',');
    if (komma == std::string_view::npos) return ziffern(text);
    return ziffern(text.substr(0, komma)) && text.size() - komma == 3 && ziffern(text.substr(komma + 1));
}

long long cent(std::string_view betrag) { return std::llround(zahlAusText(betrag) * 100); }

// The net wage the command line shows for the case with this gross typed in.
long long nettoDerKommandozeile(const Fall& fall, long long brutto) {
    const auto j = test::rechnerJson(fall, {"Text1=" + bruttoText(brutto)});
    EXPECT_TRUE(j["meldungen"].empty()) << j.dump();
    return cent(j["felder"]["Text22"].get<std::string>());
}

// The net wage of the window for a gross, computed as a user would.
long long nettoDesFensters(const Fall& fall, long long brutto) {
    const std::string e = "Text1=" + bruttoText(brutto);
    const auto g = rechne(fall, std::span(&e, 1));
    return cent(g->fenster->felder().text("Text22"));
}

TEST(BruttoText, GanzeCentMitKommaUndOhnePunkte) {
    const std::vector<std::pair<long long, std::string>> faelle{
        {0, "0"},          {1, "0,01"},       {40000, "400"},
        {40001, "400,01"}, {40010, "400,10"}, {123456789, "1234567,89"},
        {-250, "-2,50"},
    };
    for (const auto& [c, text] : faelle) EXPECT_EQ(bruttoText(c), text);
    // Every such text reads back as the nearest double to its amount, as the window reads it.
    for (long long c = 0; c < 1'000'000'000; c = c * 7 + 13)
        EXPECT_EQ(zahlAusText(bruttoText(c)), static_cast<double>(c) / 100) << c;
}

// Gross -> net (as the command line shows it) -> gross: the gross found is at most the one
// started from, reaches the net, and the cent below it does not.
TEST(BruttoAusNetto, HinUndZurueckInJedemJahrUndZeitraum) {
    const std::vector<std::pair<Art, long long>> faelle{
        {{&j2004, "Monat", "eins", {}}, 250000},
        {{&j2004, "Jahr", "drei", {}}, 4500000},
        {{&j2004, "Woche", "fünf", {"Combo4:1.0"}}, 60012},
        {{&j2004, "Tag", "sechs", {"Text13=40"}}, 12055},
        {{&j2004, "Monat", "zwei", {"Option1", "Text11=1200"}}, 199999},
        {{&j2005, "Monat", "vier", {"Text13=1000"}}, 380000},
        {{&j2005, "Jahr", "eins", {"Option10", "Text28=6000"}}, 7000000},
        {{&j2005, "Woche", "zwei", {"Combo12:ja"}}, 75000},
        {{&j2005, "Tag", "drei", {"Text13=50"}}, 9500},
        {{&j2005, "Monat", "eins", {j2005.minijob}}, 45000},
        {{&j2006, "Monat", "eins", {}}, 234567},
        {{&j2006, "Jahr", "fünf", {"Text13=5000"}}, 2800000},
        {{&j2006, "Woche", "drei", {"Option8"}}, 123456},
        {{&j2006, "Tag", "eins", {"Text7=0"}}, 20000},
        {{&j2006, "Monat", "eins", {j2006.minijob}}, 61234},
        {{&j2006, "Monat", "sechs", {"Combo11:ja", "Text13=250"}}, 1000000},
    };
    for (const auto& [art, brutto] : faelle) {
        SCOPED_TRACE(name(art) + " Text1=" + bruttoText(brutto));
        const Fall fall = fallVon(art);
        const long long netto = nettoDerKommandozeile(fall, brutto);
        // The wanted net as the window shows it, "1.503,79 €".
        const auto gefunden = bruttoAusNetto(fall, waehrungsText(static_cast<double>(netto) / 100, 2));
        ASSERT_TRUE(gefunden);
        EXPECT_TRUE(ganzeCent(*gefunden)) << *gefunden;
        const long long b = cent(*gefunden);
        EXPECT_LE(b, brutto);
        EXPECT_GE(nettoDerKommandozeile(fall, b), netto);
        if (b > 0) {
            EXPECT_LT(nettoDerKommandozeile(fall, b - 1), netto);
        }
    }
}

// Every cent of a range computed: for wanted nets from the range (those just before each
// large drop, the drops' bottoms, and others spread over it) the gross found reaches the net,
// lies at or below the first cent of the range that reaches it, and where it lies inside the
// range it is that cent.
struct Zone {
    Art art;
    long long von, bis;  // cents of the period's gross
};

void PrintTo(const Zone& z, std::ostream* os) {
    *os << name(z.art) << " " << bruttoText(z.von) << " bis " << bruttoText(z.bis);
}

void pruefeZone(const Zone& z) {
    SCOPED_TRACE(name(z.art) + " " + bruttoText(z.von) + " bis " + bruttoText(z.bis));
    const Fall fall = fallVon(z.art);
    std::vector<long long> netto;
    for (long long b = z.von; b <= z.bis; ++b) netto.push_back(nettoDesFensters(fall, b));

    std::vector<std::pair<long long, std::size_t>> stuerze;  // (drop, index after it)
    for (std::size_t i = 1; i < netto.size(); ++i)
        if (netto[i] < netto[i - 1]) stuerze.push_back({netto[i - 1] - netto[i], i});
    std::sort(stuerze.rbegin(), stuerze.rend());
    std::vector<long long> ziele;
    for (std::size_t k = 0; k < std::min<std::size_t>(8, stuerze.size()); ++k) {
        const std::size_t i = stuerze[k].second;
        ziele.insert(ziele.end(), {netto[i - 1], netto[i - 1] + 1, netto[i], netto[i] + 1});
    }
    const auto [klein, gross] = std::minmax_element(netto.begin(), netto.end());
    for (int k = 0; k <= 16; ++k) ziele.push_back(*klein + (*gross - *klein) * k / 16);
    std::mt19937 zufall(7);
    for (int k = 0; k < 8; ++k) ziele.push_back(netto[zufall() % netto.size()]);

    for (long long ziel : ziele) {
        SCOPED_TRACE("Netto " + bruttoText(ziel));
        const auto erster = std::find_if(netto.begin(), netto.end(), [&](long long n) { return n >= ziel; });
        const auto gefunden = bruttoAusNetto(fall, bruttoText(ziel));
        if (erster == netto.end()) {
            // None in the range: any gross found lies below or above it.
            if (gefunden) {
                const long long b = cent(*gefunden);
                EXPECT_TRUE(b < z.von || b > z.bis) << *gefunden;
                EXPECT_GE(nettoDesFensters(fall, b), ziel);
            }
            continue;
        }
        ASSERT_TRUE(gefunden);
        const long long b = cent(*gefunden);
        const long long erwartet = z.von + (erster - netto.begin());
        if (b >= z.von) {
            EXPECT_EQ(b, erwartet) << *gefunden;
        } else {
            EXPECT_GE(nettoDesFensters(fall, b), ziel);
            if (b > 0) {
                EXPECT_LT(nettoDesFensters(fall, b - 1), ziel);
            }
        }
    }
}

class Zonen : public testing::TestWithParam<Zone> {};

TEST_P(Zonen, KleinsterBruttolohnCentFuerCent) { pruefeZone(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    BruttoAusNetto, Zonen,
    testing::Values(
        // 2006 sliding zone: nothing due up to 400 € a month, then the zone's contributions.
        Zone{{&j2006, "Monat", "eins", {j2006.minijob}}, 38000, 82000},
        // Saxony and private health insurance: the zone's care contribution ends at 800 €, the
        // net jumps up there.
        Zone{{&j2006, "Monat", "eins", {j2006.minijob, "Combo12:ja", "Text7=0", "Combo6:8%"}}, 79000, 81000},
        // 2004 and 2005 mini-job branch: the contribution base at 400 € and the end at 800 €.
        Zone{{&j2004, "Monat", "eins", {j2004.minijob}}, 39500, 40500},
        Zone{{&j2004, "Monat", "eins", {j2004.minijob}}, 79500, 80500},
        // Class VI pays no contributions in the branch: the net falls by all of them at 800 €
        // a month (here the week's 186,67 €).
        Zone{{&j2005, "Woche", "sechs", {j2005.minijob}}, 15000, 28000},
        // Contribution ceilings of health and pension insurance.
        Zone{{&j2005, "Monat", "eins", {}}, 351500, 353500},
        Zone{{&j2005, "Monat", "eins", {"Option8"}}, 439000, 441000},
        // Other payments: the health ceiling lies between the wage and the wage with them.
        Zone{{&j2006, "Monat", "drei", {"Text13=1500"}}, 343000, 357000},
        // Other payments taxed while the wage alone is not: the net falls as the gross rises.
        Zone{{&j2005, "Monat", "eins", {"Text13=300"}}, 70000, 80000},
        Zone{{&j2006, "Tag", "fünf", {"Text13=200"}}, 2000, 12000},
        // A yearly class VI wage: the tax rounds in steps of whole euros.
        Zone{{&j2004, "Jahr", "sechs", {}}, 1400000, 1410000},
        // A negative health-insurance rate: the contributions fall as the wage grows, faster
        // still in the sliding zone, and the net rises faster than the gross.
        Zone{{&j2006, "Monat", "eins", {j2006.minijob, "Text7=-14,9"}}, 38000, 82000},
        Zone{{&j2004, "Monat", "eins", {j2004.minijob, "Text7=-60"}}, 39500, 40500},
        Zone{{&j2005, "Woche", "drei", {"Text7=-200", "Text13=100"}}, 60000, 70000}));

// A wanted net between two cents is reached only by the cent above it: 2.534,85 € a month
// gives 1.500,00 €, short of 1.500,005 €.
TEST(BruttoAusNetto, NettoZwischenZweiCentVerlangtDenHoeheren) {
    const Fall fall = fallVon({&j2006, "Monat", "eins", {}});
    ASSERT_EQ(nettoDesFensters(fall, 253485), 150000);
    ASSERT_EQ(nettoDesFensters(fall, 253486), 150001);
    for (std::string_view netto : {"1500,005", "1500,001", "1500,009", "1.500,005 €", "1500,01"}) {
        SCOPED_TRACE(netto);
        EXPECT_EQ(bruttoAusNetto(fall, netto), std::optional<std::string>("2534,86"));
    }
}

TEST(BruttoAusNetto, NettoOhneZahlIstEineFehleingabe) {
    const Fall fall = fallVon({&j2006, "Monat", "eins", {}});
    for (std::string_view netto : {"abc", "", "12a", "1,2,3"}) {
        try {
            (void)bruttoAusNetto(fall, netto);
            ADD_FAILURE() << "keine Fehleingabe für \"" << netto << "\"";
        } catch (const Fehleingabe& f) {
            EXPECT_NE(std::string(f.what()).find("\"" + std::string(netto) + "\""), std::string::npos)
                << f.what();
        }
    }
}

TEST(BruttoAusNetto, UnerreichbarerNettolohnGibtNichts) {
    // 10.000.000 € a year is the largest gross: a week's 194.444,44 €.
    const Fall woche = fallVon({&j2006, "Woche", "eins", {}});
    const long long hoechst = 19444444;
    const long long nettoHoechst = nettoDesFensters(woche, hoechst);
    EXPECT_FALSE(bruttoAusNetto(woche, bruttoText(nettoHoechst + 1)));
    const auto gefunden = bruttoAusNetto(woche, bruttoText(nettoHoechst));
    ASSERT_TRUE(gefunden);
    EXPECT_LE(cent(*gefunden), hoechst);
    EXPECT_FALSE(bruttoAusNetto(fallVon({&j2004, "Jahr", "drei", {}}), "1E+300"));
}

TEST(BruttoAusNetto, NettoBisZumNettoOhneLohnGibtNull) {
    EXPECT_EQ(bruttoAusNetto(fallVon({&j2005, "Monat", "eins", {}}), "-5"), "0");
    EXPECT_EQ(bruttoAusNetto(fallVon({&j2005, "Monat", "eins", {}}), "0"), "0");
    // With other payments the net of no wage is what is left of them.
    const Fall sonstige = fallVon({&j2006, "Monat", "eins", {"Text13=1000"}});
    const long long ohneLohn = nettoDesFensters(sonstige, 0);
    EXPECT_EQ(bruttoAusNetto(sonstige, bruttoText(ohneLohn)), "0");
    EXPECT_NE(bruttoAusNetto(sonstige, bruttoText(ohneLohn + 1)), "0");
}

TEST(BruttoAusNetto, FensterMitMeldungIstEinFallfehler) {
    struct Fehlfall {
        Fall fall;
        std::string meldung;
    };
    Fall ohneKlasse = fallVon({&j2006, "Monat", "eins", {}});
    ohneKlasse.eingaben.erase(ohneKlasse.eingaben.begin() + 1);
    Fall ohneSachsen = fallVon({&j2005, "Monat", "eins", {}});
    ohneSachsen.eingaben.pop_back();
    const Fall freibetragKeineZahl = fallVon({&j2005, "Monat", "eins", {"Text11=viel"}});
    const std::vector<Fehlfall> faelle{
        {ohneKlasse, "Bitte wählen Sie eine Steuerklasse"},
        {ohneSachsen, "Bitte wählen Sie bei >Sachsen< einen Eintrag aus"},
        {freibetragKeineZahl,
         "Bitte geben Sie bei >(Jahres)lohnsteuerfreibetrag auf LStKarte< eine gültige Zahl ein"},
    };
    for (const Fehlfall& f : faelle) {
        try {
            (void)bruttoAusNetto(f.fall, "1000");
            ADD_FAILURE() << "kein Fallfehler: " << f.meldung;
        } catch (const Fallfehler& x) {
            EXPECT_EQ(x.meldung.text, f.meldung);
        }
    }
}

// Amounts that reach beyond what the search counts in cents, in every year: refused at once,
// naming the input by its caption and as typed. Large amounts the search can count still give
// the smallest gross.
struct Riesig {
    std::string eingabe, label;  // "Text13=-1E+20", its caption's control
    bool zuGross;
};

TEST(BruttoAusNetto, RiesigeBetraegeGebenEineMeldungOderDenRichtigenLohn) {
    const std::vector<Riesig> faelle{
        {"Text13=1000000000000000000", "Label13", true},
        {"Text7=1E+20", "Label7", true},
        {"Text13=-1E+20", "Label13", true},
        {"Text11=-1E+20", "Label11", true},
        {"Text7=-1E+9", "Label7", false},
        {"Text7=1E+9", "Label7", false},
        {"Text13=1E+12", "Label13", false},
        {"Text11=1E+12", "Label11", false},
    };
    for (const Jahr* j : {&j2004, &j2005, &j2006})
        for (const Riesig& r : faelle) {
            const Fall fall = fallVon({j, "Monat", "eins", {r.eingabe}});
            SCOPED_TRACE(j->kennung + " " + r.eingabe);
            if (r.zuGross) {
                const std::string wert = r.eingabe.substr(r.eingabe.find('=') + 1);
                const auto offen = rechne(fall);
                std::string label = offen->fenster->felder().text(r.label);
                while (label.ends_with(' ')) label.pop_back();
                try {
                    (void)bruttoAusNetto(fall, "2000");
                    ADD_FAILURE() << "keine Fehleingabe";
                } catch (const Fehleingabe& f) {
                    const std::string text = f.what();
                    EXPECT_NE(text.find("\"" + wert + "\""), std::string::npos) << text;
                    EXPECT_NE(text.find(">" + label + "<"), std::string::npos) << text;
                }
                continue;
            }
            const auto gefunden = bruttoAusNetto(fall, "2000");
            if (!gefunden) {
                // None reaches it: not even the largest gross.
                EXPECT_LT(nettoDesFensters(fall, 100'000'000 / 12), 200000);
                continue;
            }
            const long long b = cent(*gefunden);
            EXPECT_GE(nettoDesFensters(fall, b), 200000) << *gefunden;
            if (b > 0) {
                EXPECT_LT(nettoDesFensters(fall, b - 1), 200000) << *gefunden;
            }
        }
}

// A net that barely rises with the gross (health insurance at 104 %, a year's wage): the search
// would go cent by cent over a long range. It stops with a message naming the wanted net.
const Art zaeh{&j2006, "Jahr", "eins", {"Text7=104"}};

TEST(BruttoAusNetto, ZuVieleBerechnungenGebenEineMeldungStattEinerAntwort) {
    try {
        const auto gefunden = bruttoAusNetto(fallVon(zaeh), "4450");
        ADD_FAILURE() << "keine Suchgrenze: " << gefunden.value_or("nichts");
    } catch (const Suchgrenze& s) {
        EXPECT_NE(std::string(s.what()).find("\"4450\""), std::string::npos) << s.what();
    }
}

TEST(BruttoAusNetto, MeldetFortschrittUndLaesstSichAbbrechen) {
    // An ordinary search: progress never goes back and ends at all of it.
    std::vector<std::size_t> schritte;
    Laufart lauf;
    lauf.melde = [&](std::size_t fertig, std::size_t gesamt) {
        EXPECT_EQ(gesamt, 1000u);
        schritte.push_back(fertig);
    };
    const Fall monat = fallVon({&j2006, "Jahr", "eins", {"Text13=5000"}});
    const auto gefunden = bruttoAusNetto(monat, "30000", lauf);
    ASSERT_TRUE(gefunden);
    EXPECT_EQ(gefunden, bruttoAusNetto(monat, "30000"));
    ASSERT_FALSE(schritte.empty());
    EXPECT_TRUE(std::is_sorted(schritte.begin(), schritte.end()));
    EXPECT_EQ(schritte.back(), 1000u);

    // The long search cancelled at its first report: nothing, and soon.
    std::atomic<bool> abbruch{false};
    std::size_t meldungen = 0;
    Laufart abbrechen;
    abbrechen.abbruch = &abbruch;
    abbrechen.melde = [&](std::size_t, std::size_t) {
        ++meldungen;
        abbruch = true;
    };
    EXPECT_FALSE(bruttoAusNetto(fallVon(zaeh), "4450", abbrechen));
    EXPECT_EQ(meldungen, 1u);
    // Set before it starts: not a single step.
    EXPECT_FALSE(bruttoAusNetto(fallVon({&j2006, "Monat", "eins", {}}), "2000", abbrechen));
}

TEST(BruttoAusNetto, FalscheEingabeOderKeinLohnsteuerfenster) {
    Fall unbekannt = fallVon({&j2006, "Monat", "eins", {"Text99=1"}});
    EXPECT_THROW((void)bruttoAusNetto(unbekannt, "1000"), Fehleingabe);
    const Fall einkommen{findeFensterart("einkommensteuer"), {}};
    EXPECT_THROW((void)bruttoAusNetto(einkommen, "1000"), Fehleingabe);
}

}  // namespace
}  // namespace quorvel
