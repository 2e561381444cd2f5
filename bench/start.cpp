// Start-up and peak memory of the program against the toolkit's floor. Each program runs 20
// times in a process of its own, Quorvel and the floors in turn (after one run each that warms the
// caches); printed are the medians of the time from the start of the process to the shown main window, of the
// whole run to its end, and of the peak resident memory, and the ratios to the floor.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bench/startpunkt.h"

extern char** environ;

namespace {

// The moments a start-up program reports, in ms from the start of its process: "main" entered,
// "anwendung" (QApplication made), "gebaut" (main window made), "gestartet" (shown), "gezeigt"
// (the event loop has run once: the window is on screen), "alle" (every calculator open).
constexpr const char* zeitpunkte[] = {"main", "anwendung", "gebaut", "gestartet", "gezeigt", "alle"};
constexpr std::size_t anzahlZeitpunkte = std::size(zeitpunkte);

struct Messung {
    double zeit[anzahlZeitpunkte] = {-1, -1, -1, -1, -1, -1};
    double gesamtMs = 0;  // process start to its end
    double rssMb = 0;     // peak resident memory
};

Messung starte(const char* programm, const std::vector<std::string>& argumente) {
    std::vector<std::string> umgebung;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QUORVEL_BENCH_T0=", 17) != 0) umgebung.emplace_back(*e);
    if (!std::getenv("QT_QPA_PLATFORM")) umgebung.emplace_back("QT_QPA_PLATFORM=offscreen");

    int rohr[2];
    if (pipe(rohr) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    // The offscreen platform warns on every show; a failing run is reported by its status.
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv{const_cast<char*>(programm)};
    for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const long long t0 = quorvel::bench::jetztNs();
    umgebung.push_back("QUORVEL_BENCH_T0=" + std::to_string(t0));
    std::vector<char*> envp;
    for (std::string& e : umgebung) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    if (const int fehler = posix_spawn(&pid, programm, &aktionen, nullptr, argv.data(), envp.data())) {
        std::fprintf(stderr, "%s: %s\n", programm, std::strerror(fehler));
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    std::string ausgabe;
    char puffer[256];
    for (ssize_t n; (n = read(rohr[0], puffer, sizeof puffer)) > 0;)
        ausgabe.append(puffer, static_cast<std::size_t>(n));
    close(rohr[0]);
    int status = 0;
    rusage verbrauch{};
    wait4(pid, &status, 0, &verbrauch);
    Messung m;
    m.gesamtMs = (quorvel::bench::jetztNs() - t0) / 1e6;
    m.rssMb = verbrauch.ru_maxrss / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s endete mit Status %d (allein gestartet zeigt es seine Meldungen)\n",
                     programm, status);
        std::exit(1);
    }
    char wort[32];
    long long ns = 0;
    for (std::size_t p = 0; (p = ausgabe.find_first_not_of('\n', p)) != std::string::npos;) {
        const std::size_t ende = ausgabe.find('\n', p);
        const std::string zeile = ausgabe.substr(p, ende - p);
        if (std::sscanf(zeile.c_str(), "%31s %lld", wort, &ns) == 2)
            for (std::size_t i = 0; i < anzahlZeitpunkte; ++i)
                if (std::strcmp(wort, zeitpunkte[i]) == 0) m.zeit[i] = ns / 1e6;
        p = ende;
    }
    return m;
}

double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    const std::size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

struct Ergebnis {
    double zeit[anzahlZeitpunkte];
    double gesamt, rss;
    double gezeigt() const { return zeit[4]; }
    double alle() const { return zeit[5]; }
};

struct Programm {
    const char* pfad;
    std::vector<std::string> argumente;
};

Ergebnis mitte(const std::vector<Messung>& messungen) {
    const auto median_ = [&](auto wert) {
        std::vector<double> w;
        for (const Messung& m : messungen) w.push_back(wert(m));
        return median(w);
    };
    Ergebnis e{};
    for (std::size_t i = 0; i < anzahlZeitpunkte; ++i)
        e.zeit[i] = median_([i](const Messung& m) { return m.zeit[i]; });
    e.gesamt = median_([](const Messung& m) { return m.gesamtMs; });
    e.rss = median_([](const Messung& m) { return m.rssMb; });
    return e;
}

// The programs take turns, so that a load on the machine meets them all alike, and no program
// follows a run of itself: a process started right after one of the same program starts about a
// millisecond sooner (its pages and the loader's work still warm in the caches), which the floors,
// run one after another, used to get and Quorvel did not. A program listed twice is measured in
// both places and counted once.
std::vector<Ergebnis> miss(const std::vector<Programm>& programme, int laeufe) {
    for (const Programm& p : programme) starte(p.pfad, p.argumente);  // warms the page and font caches
    std::vector<std::vector<Messung>> messungen(programme.size());
    for (int i = 0; i < laeufe; ++i)
        for (std::size_t k = 0; k < programme.size(); ++k)
            messungen[k].push_back(starte(programme[k].pfad, programme[k].argumente));
    std::vector<Ergebnis> aus;
    for (std::size_t k = 0; k < programme.size(); ++k) {
        std::vector<Messung> alle = messungen[k];
        for (std::size_t j = 0; j < programme.size(); ++j)
            if (j != k && std::strcmp(programme[j].pfad, programme[k].pfad) == 0 &&
                programme[j].argumente == programme[k].argumente)
                alle.insert(alle.end(), messungen[j].begin(), messungen[j].end());
        aus.push_back(mitte(alle));
    }
    return aus;
}

}  // namespace

int main(int argc, char** argv) {
    const int laeufe = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    // Quorvel and a floor in turn; the plain start of Quorvel twice a round, so that it alternates.
    const auto e = miss({{QUORVEL_START_PROGRAMM, {}},
                         {QUORVEL_START_BODEN, {"--menue"}},
                         {QUORVEL_START_PROGRAMM, {"--alle"}},
                         {QUORVEL_START_BODEN, {}},
                         {QUORVEL_START_PROGRAMM, {}},
                         {QUORVEL_START_BODEN, {"--menue", "--gezeichnet"}}},
                        laeufe);
    const Ergebnis &programm = e[0], &alle = e[2], &boden = e[3], &bodenMenue = e[1], &bodenGezeichnet = e[5];

    std::printf("Start und Speicher, Mediane aus %d Läufen (offscreen); Zeiten in ms ab Prozessstart\n",
                laeufe);
    std::printf("%-38s %6s %6s %6s %6s %8s %8s %10s\n", "", "main", "QApp", "gebaut", "show", "gezeigt",
                "gesamt", "Spitze MB");
    const auto zeile = [](const char* name, const Ergebnis& e, double gezeigt) {
        std::printf("%-38s %6.1f %6.1f %6.1f %6.1f %8.1f %8.1f %10.1f\n", name, e.zeit[0], e.zeit[1],
                    e.zeit[2], e.zeit[3], gezeigt, e.gesamt, e.rss);
    };
    zeile("Quorvel: Hauptfenster mit Hinweis", programm, programm.gezeigt());
    zeile("Quorvel: alle Rechnerfenster offen", alle, alle.alle());
    zeile("Boden: QMainWindow + QMdiArea", boden, boden.gezeigt());
    zeile("Boden mit Textmenü", bodenMenue, bodenMenue.gezeigt());
    zeile("Boden mit Textmenü, einmal gezeichnet", bodenGezeichnet, bodenGezeichnet.alle());
    std::printf("Verhältnis Start (gezeigt) Quorvel/Boden:            %.2f (Ziel <= 1,2)\n",
                programm.gezeigt() / boden.gezeigt());
    std::printf("Verhältnis Start (gezeigt) Quorvel/Boden mit Menü:   %.2f\n",
                programm.gezeigt() / bodenMenue.gezeigt());
    std::printf("Verhältnis Spitze alle Fenster/Boden:                %.2f (Ziel <= 1,3)\n",
                alle.rss / boden.rss);
    std::printf("Verhältnis Spitze alle Fenster/Boden mit Menü:       %.2f\n", alle.rss / bodenMenue.rss);
    // Every window of the full session has been painted, the floors above never were: this one
    // has, with its backing store and the menu's text drawn.
    std::printf("Verhältnis Spitze alle Fenster/Boden mit Menü, gezeichnet: %.2f\n",
                alle.rss / bodenGezeichnet.rss);
    return 0;
}
