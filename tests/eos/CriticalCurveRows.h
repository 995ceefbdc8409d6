#pragma once
// The rows of a binary critical curve file ("crit" + suffix, 16 columns) read back, and how far
// a row lies from the critical point of its composition on a fresh phase of the model.
#include <vector>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"

namespace eostest {

enum CriticalColumn {
  kCritP, kCritV, kCritT, kCritX0, kCritX1, kCritU, kCritH, kCritS, kCritA, kCritG, kCritUm,
  kCritHm, kCritStab, kCritRho, kCritDTdx, kCritDVdx
};

// The distance in T (K) and V (m3/mol) of a row from the critical point of its composition:
// one Newton step on F1 = F2 = 0 in (T, V) on the phase (a fresh phase of the pair). The file
// holds six significant digits: the composition is taken from the smaller mole fraction, the
// more precise one.
struct CriticalDistance {
  double dT, dV;
};

inline CriticalDistance fromCriticalPoint(kaldux::FluidPhase& phase, const std::vector<double>& row)
{
  const double x1 = row[kCritX1] < 0.5 ? row[kCritX1] : 1 - row[kCritX0];
  phase.composition_of_component(0, 1 - x1);
  phase.composition_of_component(1, x1);
  phase.temperature(row[kCritT]);
  phase.volume(row[kCritV] * 1e-6);
  phase.calculate_critical_parameters();
  const double F1 = kaldux::criticalF1(phase), F2 = kaldux::criticalF2(phase);
  const double a = kaldux::dF1dT(phase), b = kaldux::dF1dV(phase), c = kaldux::dF2dT(phase),
               d = kaldux::dF2dV(phase);
  const double det = a * d - b * c;
  return {-(F1 * d - b * F2) / det, -(a * F2 - c * F1) / det};
}

}  // namespace eostest
