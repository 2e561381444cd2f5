#include "ui/katalog.h"

#include <array>

#include "ui/einkommensteuer.h"
#include "ui/lohnsteuer.h"
#include "ui/rentenschaetzung.h"

namespace quorvel {

namespace {

template <class F>
std::unique_ptr<Fenster> neu(Oberflaeche& oberflaeche) {
    return std::make_unique<F>(oberflaeche);
}

// One row per window kind; the windows of later years and the pension window join here.
constexpr std::array arten{
    Fensterart{"einkommensteuer", "Einkommensteuer", &neu<Einkommensteuer>},
    Fensterart{"lohnsteuer2004", "Lohnsteuer2004", &neu<Lohnsteuer2004>},
    Fensterart{"lohnsteuer2005", "Lohnsteuer2005", &neu<Lohnsteuer2005>},
    Fensterart{"lohnsteuer2006", "Lohnsteuer2006", &neu<Lohnsteuer2006>},
    Fensterart{"rente", "Rentenschaetzung", &neu<Rentenschaetzung>},
};

}  // namespace

std::span<const Fensterart> fensterarten() { return arten; }

const Fensterart* findeFensterart(std::string_view kennung) {
    for (const Fensterart& a : arten)
        if (a.kennung == kennung) return &a;
    return nullptr;
}

}  // namespace quorvel
