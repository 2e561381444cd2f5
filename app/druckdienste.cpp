#include "app/druckdienste.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel {

namespace {

// The folders the loader searches for the program's own libraries (LD_LIBRARY_PATH, then the
// program's RUNPATH with $ORIGIN resolved, then the system's), asked of the program itself: a
// plain dlopen by name would search the path of whoever calls it, which under a sanitizer is
// the sanitizer's runtime.
std::vector<std::string> suchpfad() {
    std::vector<std::string> ordner;
    void* programm = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo groesse{};
    if (!programm || dlinfo(programm, RTLD_DI_SERINFOSIZE, &groesse) != 0) return ordner;
    std::vector<std::max_align_t> puffer(groesse.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(puffer.data());
    *info = groesse;
    if (dlinfo(programm, RTLD_DI_SERINFOSIZE, info) != 0 || dlinfo(programm, RTLD_DI_SERINFO, info) != 0)
        return ordner;
    for (unsigned i = 0; i < info->dls_cnt; ++i) ordner.emplace_back(info->dls_serpath[i].dls_name);
    return ordner;
}

}  // namespace

const Druckdienste& ladeDruckdienste(const char* modul) {
    // Loaded for good: its code is in use until the program ends.
    void* griff = nullptr;
    std::string grund = "in keinem Ordner des Bibliothekspfads gefunden";
    for (const std::string& ordner : suchpfad()) {
        const std::string pfad = ordner + "/" + modul;
        if (access(pfad.c_str(), F_OK) != 0) continue;
        if ((griff = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
        const char* fehler = dlerror();
        grund = fehler ? fehler : pfad + ": unbekannter Grund";
    }
    if (!griff)
        throw std::runtime_error(std::string("Die Druckunterstützung ") + modul +
                                 " lässt sich nicht laden: " + grund);
    using Zugang = const Druckdienste* (*)();
    auto zugang = reinterpret_cast<Zugang>(dlsym(griff, "quorvel_druckdienste"));
    const Druckdienste* dienste = zugang ? zugang() : nullptr;
    if (!dienste || !dienste->druckeMitDialog || !dienste->druckeTabelleMitDialog ||
        !dienste->druckeTabelleMitLauf || !dienste->druckeZeilenMitLauf || !dienste->zeigeDruckdialog)
        throw std::runtime_error(std::string("Die Druckunterstützung ") + modul + " ist unvollständig.");
    return *dienste;
}

const Druckdienste& druckdienste() {
    static const Druckdienste& dienste = ladeDruckdienste("libquorvel-drucken.so");
    return dienste;
}

}  // namespace quorvel
