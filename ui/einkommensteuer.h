#pragma once
// The income-tax window of 2005/2006: single and splitting tariff with surcharge and church tax.

#include "ui/fenster.h"

namespace quorvel {

class Einkommensteuer : public Fenster {
public:
    explicit Einkommensteuer(Oberflaeche& oberflaeche);

    void klick(std::string_view name) override;
    std::string_view berechnenKnopf() const override { return "Command1"; }
    std::span<const Ergebniszeile> ergebnisse() const override;

    static const Fensterbeschreibung& tabelle();

    // The tariff of § 32a EStG 2005/2006 for an amount of euros, unrounded (0 below 7665).
    // With a trail, the zone it took is reported.
    static double tarif(double x, Rechenweg* weg = nullptr);
    static constexpr std::string_view tarifQuelle = "§ 32a Abs. 1 EStG 2005 und 2006";
    static constexpr std::string_view splittingQuelle = "§ 32a Abs. 5 EStG";
    static constexpr std::string_view soliQuelle = "§§ 3, 4 SolZG 1995";
    static constexpr std::string_view kircheQuelle = "Kirchensteuergesetz des Landes";

private:
    void berechnen();
    void grund();
    void splitt();
    // Surcharge, church tax, total and share, the same for both tariffs after the tax.
    void zuschlaege(double freigrenze);

    // The controls every computation reads and writes.
    struct Griffe {
        explicit Griffe(const Felder& felder);
        Griff text1, text2, text3, text4, text5, text6;
        Griff option1, option2, option3, option4, option5;
    };
    struct Vorlage {
        Felder start;
        Griffe griffe{start};
    };
    static const Vorlage& vorlage();

    Griffe g_;
};

}  // namespace quorvel
