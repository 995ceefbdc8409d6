// FluidPhase: the isobaric heat capacity of the model beside a centred difference of its
// enthalpy, Cp = (dH/dT) at constant P, for checking the analytic derivatives.
#include <cstdio>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The state at (T, P) of the phase's kind; H/M in J/kg.
double specificEnthalpyAt(FluidPhase& phase, double T, double P)
{
  phase.temperature(T);
  phase.pressure(P);
  phase.calculate_molar_volume();
  phase.calculate_state_functions();
  return phase.H / phase.M;
}

}  // namespace

void FluidPhase::checkCpAt(double t, double p)
{
  constexpr double h = 1e-6;  // K
  const double below = specificEnthalpyAt(*this, t - h, p);
  const double above = specificEnthalpyAt(*this, t + h, p);
  CNumericLocale c;
  std::printf("Cp (num.) %12f\n", printable((above - below) / (2 * h)));
  specificEnthalpyAt(*this, t, p);
  std::printf("Cp (ana.) %12f\n", printable(Cp / M));
}

}  // namespace kaldux