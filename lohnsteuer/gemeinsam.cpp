#include <cmath>

#include "lohnsteuer/engine.h"

namespace quorvel::lohnsteuer {

double MathMax(double a, double b) { return a > b ? a : b; }
double MathMin(double a, double b) { return a < b ? a : b; }

double centSchnitt(double wert) {
    if (!std::isfinite(wert)) return wert;
    // 100 · wert may round across a whole number (100 · 542.43 is 54242.99999…), so the floor is
    // checked against the value itself, one cent either way.
    double k = std::floor(100 * wert);
    if (k / 100 > wert) k -= 1;
    if ((k + 1) / 100 <= wert) k += 1;
    return k / 100;
}

}  // namespace quorvel::lohnsteuer
