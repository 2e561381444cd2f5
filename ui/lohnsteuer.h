#pragma once
// The wage-tax windows of 2004, 2005 and 2006. They share their handlers and differ by their
// control tables and their year's engine and payroll run. Choice lists and option pairs feed
// the computation through code fields: text boxes under the choice controls that hold the
// numeric code of the choice, read like any other field.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lohnsteuer/engine.h"
#include "lohnsteuer/gehaltsrechner.h"
#include "ui/fenster.h"

namespace quorvel {

struct Listeneintrag {
    std::string_view text;
    double code = 0;
};

struct Auswahlliste {
    std::string_view liste;         // "Combo10"
    std::string_view codefeld;      // "Text2"
    std::string_view beschriftung;  // caption label of its row
    std::span<const Listeneintrag> eintraege;
};

struct Optionspaar {
    std::string_view ja, nein;
    std::string_view codefeld;
    std::string_view beschriftung;
};

// A text box the user types into, with the caption label of its row.
struct Eingabezeile {
    std::string_view feld;
    std::string_view beschriftung;
};

// What distinguishes one year's window apart from its engine.
struct Lohnsteuerentwurf {
    const Fensterbeschreibung* fenster = nullptr;
    std::span<const Auswahlliste> listen;  // in the order the load step fills them
    std::span<const Optionspaar> paare;
    std::span<const Eingabezeile> eingaben;
    std::span<const std::string_view> waehrungsfelder;  // given the currency form, in this order
    std::span<const Fenster::Ergebniszeile> ergebnisse;
    bool druckknopf = false;
};

class Lohnsteuerfenster : public Fenster {
public:
    void klick(std::string_view name) override;
    std::string_view berechnenKnopf() const override { return "Command2"; }
    std::span<const Ergebniszeile> ergebnisse() const override { return entwurf_.ergebnisse; }
    // The lists, option pairs and input rows of this window's year.
    const Lohnsteuerentwurf& lohnentwurf() const { return entwurf_; }

    // How one pass of the check-and-run routine ended.
    struct Durchgang {
        bool pruefungFehlgeschlagen = false;
        std::optional<std::string> fehlfeld;  // the field whose read made the payroll run fail
    };

protected:
    // What every window of one year starts from, made once: the field store with its list
    // entries, and the handles of the fields the computations read and write.
    struct Vorlage {
        explicit Vorlage(const Lohnsteuerentwurf& entwurf);
        struct Paar {
            Griff ja, nein, codefeld;
        };
        const Lohnsteuerentwurf& entwurf;
        Felder start;
        lohnsteuer::Lohnfelder lohnfelder;
        std::vector<Paar> paare;
        struct Liste {
            Griff liste, codefeld;
        };
        std::vector<Liste> listen;  // as in the design
        std::vector<Griff> waehrungsfelder;
    };

    Lohnsteuerfenster(const Vorlage& vorlage, Oberflaeche& oberflaeche);

    // The year's payroll run; the field whose read made it stop or made an annual routine fail,
    // or whose code has no table row.
    virtual std::optional<std::string> gehaltsrechner() = 0;

    // The check-and-run routine: the payroll run, the checks, the option codes, the totals
    // and the currency form.
    Durchgang pruefenUndRechnen();

    const lohnsteuer::Lohnfelder& lohnfelder() const { return vorlage_.lohnfelder; }

private:
    void berechnen();
    void waehleCode(const Auswahlliste& liste, const Vorlage::Liste& griffe);
    bool pruefe(bool gueltig, Griff feld, std::string_view text, std::string_view danach);
    void meldeUngueltig(const std::string& feld);

    const Vorlage& vorlage_;
    const Lohnsteuerentwurf& entwurf_;
};

class Lohnsteuer2004 final : public Lohnsteuerfenster {
public:
    explicit Lohnsteuer2004(Oberflaeche& oberflaeche);
    static const Lohnsteuerentwurf& entwurf();
    static const Fensterbeschreibung& tabelle() { return *entwurf().fenster; }
    Durchgang berechnung() { return pruefenUndRechnen(); }

protected:
    std::optional<std::string> gehaltsrechner() override;
    void schliesseAn(Rechenweg* weg) override { engine_.weg = weg; }

private:
    static const Vorlage& vorlage();
    lohnsteuer::Engine2004 engine_;
};

class Lohnsteuer2005 final : public Lohnsteuerfenster {
public:
    explicit Lohnsteuer2005(Oberflaeche& oberflaeche);
    using Fenster::zuruecksetzen;
    void zuruecksetzen(const Felder& stand) override;
    static const Lohnsteuerentwurf& entwurf();
    static const Fensterbeschreibung& tabelle() { return *entwurf().fenster; }
    Durchgang berechnen2() { return pruefenUndRechnen(); }

protected:
    std::optional<std::string> gehaltsrechner() override;
    void schliesseAn(Rechenweg* weg) override { engine_.weg = weg; }

private:
    static const Vorlage& vorlage();
    lohnsteuer::Engine2005 engine_;  // keeps its pension allowance from one call to the next
};

class Lohnsteuer2006 final : public Lohnsteuerfenster {
public:
    explicit Lohnsteuer2006(Oberflaeche& oberflaeche);
    static const Lohnsteuerentwurf& entwurf();
    static const Fensterbeschreibung& tabelle() { return *entwurf().fenster; }
    Durchgang berechnen1() { return pruefenUndRechnen(); }

protected:
    std::optional<std::string> gehaltsrechner() override;
    void schliesseAn(Rechenweg* weg) override { engine_.weg = weg; }

private:
    static const Vorlage& vorlage();
    lohnsteuer::Engine2006 engine_;
};

}  // namespace quorvel
