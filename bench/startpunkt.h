#pragma once
// Shared by the two start-up programs: reports, on stdout, the nanoseconds from the moment the
// measuring parent started the process (QUORVEL_BENCH_T0, CLOCK_MONOTONIC) to now.

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quorvel::bench {

inline long long jetztNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

inline void meldeZeitpunkt(const char* was) {
    const char* t0 = std::getenv("QUORVEL_BENCH_T0");
    const long long start = t0 ? std::atoll(t0) : 0;
    std::printf("%s %lld\n", was, start ? jetztNs() - start : -1);
    std::fflush(stdout);
    // QUORVEL_BENCH_SMAPS set: the process's memory map at that moment on stderr, for finding
    // where the memory goes (the measuring parent discards stderr; run the program alone).
    if (std::getenv("QUORVEL_BENCH_SMAPS")) {
        if (std::FILE* ein = std::fopen("/proc/self/smaps", "r")) {
            char puffer[4096];
            for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, ein)) > 0;)
                std::fwrite(puffer, 1, n, stderr);
            std::fclose(ein);
        }
    }
}

}  // namespace quorvel::bench
