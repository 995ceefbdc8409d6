#pragma once
// Whether a row of a start-point table is a liquid-gas equilibrium of the salt-water-gas model:
// the liquid (x, Vl) and the gas (y, Vv) at the row's T have the row's pressure and equal
// fugacities, and the liquid is the denser phase.
#include <vector>

#include "kaldux/eos/anderko/Anderko.h"

namespace starttables {

struct Tolerances {
  double pressure;  // relative
  double fugacity;  // relative
};

// The phases of a row: T (K), P (bar), x and y (n each), Vl and Vv (cm3/mol).
struct RowPhases {
  double T, P;
  std::vector<double> x, y;
  double Vl, Vv;
};

// m: a model of the row's system, whose state the check changes.
bool isEquilibrium(kaldux::Anderko& m, const RowPhases& r, const Tolerances& tolerance);

}  // namespace starttables
