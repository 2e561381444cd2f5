#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "print/druckmodul.h"

namespace quorvel {

const Druckdienste& ladeDruckdienste(const char* modul) {
    // By name, so that the loader looks in the program's own library path (its RUNPATH) before
    // the system's. Loaded for good: its code is in use until the program ends.
    void* griff = dlopen(modul, RTLD_NOW | RTLD_LOCAL);
    if (!griff) {
        const char* grund = dlerror();
        throw std::runtime_error(std::string("Die Druckunterstützung ") + modul +
                                 " lässt sich nicht laden: " + (grund ? grund : "unbekannter Grund"));
    }
    using Zugang = const Druckdienste* (*)();
    auto zugang = reinterpret_cast<Zugang>(dlsym(griff, "quorvel_druckdienste"));
    const Druckdienste* dienste = zugang ? zugang() : nullptr;
    if (!dienste || !dienste->druckeMitDialog || !dienste->druckeTabelleMitDialog || !dienste->zeigeDruckdialog)
        throw std::runtime_error(std::string("Die Druckunterstützung ") + modul + " ist unvollständig.");
    return *dienste;
}

const Druckdienste& druckdienste() {
    static const Druckdienste& dienste = ladeDruckdienste("libquorvel-drucken.so");
    return dienste;
}

}  // namespace quorvel
