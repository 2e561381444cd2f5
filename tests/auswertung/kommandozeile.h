#pragma once
// The references of the tests of this layer: what quorvel-rechner prints for the same case,
// computed in-process, and the threads the process has.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "auswertung/fall.h"
#include "cli/rechner.h"

namespace quorvel::test {

// What quorvel-rechner prints with --json for these arguments; it must compute (exit 0).
inline nlohmann::ordered_json rechnerJson(std::vector<std::string> argumente) {
    argumente.emplace_back("--json");
    const std::vector<std::string_view> a(argumente.begin(), argumente.end());
    std::ostringstream aus, fehler;
    EXPECT_EQ(rechner(a, aus, fehler), 0) << fehler.str();
    return nlohmann::ordered_json::parse(aus.str());
}

// The same for a case with more inputs after its own.
inline nlohmann::ordered_json rechnerJson(const Fall& fall, const std::vector<std::string>& mehr = {}) {
    std::vector<std::string> argumente{std::string(fall.art->kennung)};
    argumente.insert(argumente.end(), fall.eingaben.begin(), fall.eingaben.end());
    argumente.insert(argumente.end(), mehr.begin(), mehr.end());
    return rechnerJson(std::move(argumente));
}

inline std::size_t faedenImProzess() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// A joined thread may stay listed for a moment after its join returned; one that still runs
// stays listed.
inline std::size_t faedenNachEinerWeile(std::size_t erwartet) {
    for (int i = 0; i < 200 && faedenImProzess() != erwartet; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return faedenImProzess();
}

}  // namespace quorvel::test
