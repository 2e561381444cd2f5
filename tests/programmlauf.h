#pragma once
// Runs a program as a shell would, for the tests that drive quorvel-rechner and the PDF tools
// from outside: its exit status and what it wrote to stdout and stderr.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace quorvel::test {

inline std::string inhalt(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct Lauf {
    int status = -1;  // the exit status, 128 + the signal after a crash
    std::string aus;
    std::string fehler;
};

// Runs `argumente` (the program found on PATH unless given with a path); stdout and stderr go
// into files of `ordner`, or stdout to `stdoutNach` ("" closes it, as >&- does).
inline Lauf starte(const std::filesystem::path& ordner, std::vector<std::string> argumente,
                   std::optional<std::string> stdoutNach = std::nullopt) {
    const std::filesystem::path aus = ordner / "stdout", fehler = ordner / "stderr";
    posix_spawn_file_actions_t umleitung;
    posix_spawn_file_actions_init(&umleitung);
    if (!stdoutNach)
        posix_spawn_file_actions_addopen(&umleitung, 1, aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    else if (stdoutNach->empty())
        posix_spawn_file_actions_addclose(&umleitung, 1);
    else
        posix_spawn_file_actions_addopen(&umleitung, 1, stdoutNach->c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&umleitung, 2, fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (std::string& a : argumente) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int gestartet = posix_spawnp(&pid, argv[0], &umleitung, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&umleitung);
    Lauf l;
    if (gestartet != 0) {
        l.fehler = argumente[0] + " startet nicht: " + std::strerror(gestartet);
        return l;
    }
    int zustand = 0;
    waitpid(pid, &zustand, 0);
    l.status = WIFEXITED(zustand) ? WEXITSTATUS(zustand) : 128 + WTERMSIG(zustand);
    l.aus = inhalt(aus);
    l.fehler = inhalt(fehler);
    std::filesystem::remove(aus);
    std::filesystem::remove(fehler);
    return l;
}

}  // namespace quorvel::test
