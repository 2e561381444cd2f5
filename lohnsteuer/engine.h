#pragma once
// The wage-tax engines of 2004, 2005 and 2006: annual wage tax, solidarity surcharge, church tax
// and employee contributions. Amounts and codes are doubles, as the window fields hold them.
// One engine per window; a routine that reads a field of its window does so through the window's
// field store at the step that needs it, so a field holding no number makes exactly that call
// fail with KeineZahl and a routine that does not run reads nothing. All routines stop at the
// first failure and hand it to their caller.

#include <stdexcept>
#include <string>
#include <string_view>

#include "felder/felder.h"
#include "felder/rechenweg.h"

namespace quorvel::lohnsteuer {

struct Steuerergebnis {  // each cut to cents
    double lohnsteuer = 0, soli = 0, kirchensteuer = 0;
};
struct Beitragsergebnis {  // not rounded
    double rente = 0, kranken = 0, pflege = 0, arbeitslosen = 0;
};
struct Jahresergebnis {
    Steuerergebnis steuer;
    Beitragsergebnis beitraege;
};

// A code that has no row in a year's table: a tax class outside 0 to 6, an age index outside
// 0 to 16. The choice lists offer only codes that have one, but a code field is a text box and
// can be typed into. `argument` is the engine's name for the code ("stkl", "alter1"); `feld`
// names the field it was read from, once the payroll run has said so.
class OhneEintrag : public std::out_of_range {
public:
    OhneEintrag(std::string argument, double code, std::string feld = {});
    const std::string& argument() const { return argument_; }
    double code() const { return code_; }
    const std::string& feld() const { return feld_; }

private:
    std::string argument_;
    double code_;
    std::string feld_;
};

// A field an engine reads itself: found by its name at the first read, by its handle after.
class Feldzugriff {
public:
    constexpr explicit Feldzugriff(std::string_view name) : name_(name) {}
    double zahl(const Felder& felder) const {
        if (!griff_.gueltig()) griff_ = felder.griff(name_);
        return felder.zahl(griff_);
    }

private:
    std::string_view name_;
    mutable Griff griff_;
};

// value1 when it is the larger, else value2 (also on equality).
double MathMax(double a, double b);
// value1 when it is the smaller, else value2 (also on equality).
double MathMin(double a, double b);

// Cut to whole cents: the largest whole-cent amount not above the value, as k / 100.
// Amounts typed with at most two decimals stay exactly as typed, and cutting twice changes nothing.
double centSchnitt(double wert);

class Engine2004 {
public:
    explicit Engine2004(const Felder& felder) : felder_(felder) {}
    Rechenweg* weg = nullptr;  // the trail the routines report to; none in ordinary use
    double uptab04(double x) const;
    double up5_6(double zx) const;
    double mst5_6(double x) const;
    double ESt(double x, double stkl) const;
    double freibetraege(double jzre4, double re4lzz) const;  // reads Text12, Text9
    double mvsp(double jzre4, double kztab, double krv, double stkl, double zkf,
                Rechenweg* w = nullptr) const;
    // reads Text11; kv becomes kv / 100 when krv is 0
    Jahresergebnis Steuerberechnung(double jzre4, double kztab, double krv, double stkl, double zkf,
                                    double jzre4brutto, double ost, double& kv, double kist) const;
    Beitragsergebnis sozberech(double jzre4brutto, double ost, double& kv) const;
    double minijob(double jzre4brutto, double stkl) const;

private:
    const Felder& felder_;
    Feldzugriff text9_{"Text9"}, text11_{"Text11"}, text12_{"Text12"};
};

class Engine2005 {
public:
    explicit Engine2005(const Felder& felder) : felder_(felder) {}
    Rechenweg* weg = nullptr;  // the trail the routines report to; none in ordinary use
    // Set by freibetraege, read by the Steuerberechnung that follows it.
    double versorgungsfreibetrag = 0;
    double uptab05(double x) const;
    double up5_6(double zx) const;
    double mst5_6(double x) const;
    double ESt(double x, double stkl) const;
    double freibetraege(double jzre4, double re4lzz, double alt, double vbez);
    double mvsp(double jzre4, double jzre4brutto, double kztab, double krv, double stkl, double zkf,
                double re4lzz, Rechenweg* w = nullptr) const;  // reads Text28
    // fb is cut to cents in place; kv becomes kv / 100 when krv is 0
    Jahresergebnis Steuerberechnung(double jzre4, double kztab, double krv, double stkl, double zkf,
                                    double jzre4brutto, double ost, double& kv, double kist, double re4lzz,
                                    double vbmonat, double vbez, double& fb) const;
    Beitragsergebnis sozberech(double jzre4brutto, double ost, double& kv) const;  // reads Text27, Text26
    double minijob(double jzre4brutto, double stkl) const;

private:
    const Felder& felder_;
    Feldzugriff text26_{"Text26"}, text27_{"Text27"}, text28_{"Text28"};
};

class Engine2006 {
public:
    explicit Engine2006(const Felder& felder) : felder_(felder) {}
    Rechenweg* weg = nullptr;  // the trail the routines report to; none in ordinary use
    double uptab05(double x) const;
    double up5_6(double zx) const;
    double mst5_6(double x) const;
    double ESt(double x, double stkl) const;
    double freibetraege(double jre4, double alter1) const;
    double mvsp(double jre4, double kztab, double krv, double stkl, double zkf, Rechenweg* w = nullptr) const;
    // jfreib is cut to cents in place; kv becomes kv / 100 when krv is 0
    Jahresergebnis Steuerberechnung(double jre4, double kztab, double krv, double stkl, double zkf,
                                    double jre4soz, double ost, double& kv, double kist,
                                    double& jfreib) const;
    // reads Text27, Text26, Text10
    Beitragsergebnis sozberech(double jre4soz, double ost, double& kv, double stkl, double zkf) const;

private:
    const Felder& felder_;
    Feldzugriff text10_{"Text10"}, text26_{"Text26"}, text27_{"Text27"};
};

}  // namespace quorvel::lohnsteuer
