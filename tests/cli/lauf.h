#pragma once
// quorvel-rechner computed in-process: its exit status and what it wrote to stdout and stderr.

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/rechner.h"

namespace quorvel::test {

struct Rechnerlauf {
    int status;
    std::string aus;
    std::string fehler;
};

// Arguments as texts or views of them.
template <class Text>
Rechnerlauf lauf(const std::vector<Text>& argumente, const Rechnerdienste& dienste = {}) {
    const std::vector<std::string_view> a(argumente.begin(), argumente.end());
    std::ostringstream aus, fehler;
    const int status = rechner(a, aus, fehler, dienste);
    return {status, aus.str(), fehler.str()};
}

inline Rechnerlauf lauf(std::initializer_list<std::string_view> argumente,
                        const Rechnerdienste& dienste = {}) {
    return lauf(std::vector<std::string_view>(argumente), dienste);
}

}  // namespace quorvel::test
