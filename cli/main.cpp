#include <iostream>
#include <string_view>
#include <vector>

#include "cli/rechner.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> argumente(argv + 1, argv + argc);
    quorvel::Rechnerdienste dienste;
    return quorvel::rechner(argumente, std::cout, std::cerr, dienste);
}
