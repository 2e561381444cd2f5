#pragma once
// An Oberflaeche that confirms every message at once and records what the window asked of
// the screen and the shell. Used by quorvel-rechner and by the tests.

#include <string>
#include <vector>

#include "ui/fenster.h"

namespace quorvel {

class Protokoll : public Oberflaeche {
public:
    std::vector<Meldung> meldungen;
    std::vector<std::string> fokusse;
    int entladen_ = 0;
    int verborgen = 0;
    int neuGeladen = 0;
    int gedruckt = 0;

    void zeige(const Meldung& m) override { meldungen.push_back(m); }
    void fokus(std::string_view feld) override { fokusse.emplace_back(feld); }
    void entladen() override { ++entladen_; }
    void verbergen() override { ++verborgen; }
    void neuLaden() override { ++neuGeladen; }
    void drucken() override { ++gedruckt; }
};

}  // namespace quorvel
