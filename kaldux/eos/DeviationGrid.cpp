#include "kaldux/eos/DeviationGrid.h"

#include <cstdio>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

double gridPressure(int k)
{
  if (k < 3)
    return k == 0 ? 1.0 : k == 1 ? 20.0 : 50.0;
  if (k < 13)
    return 100.0 * (k - 2);
  if (k < 33)
    return 1200.0 + 200.0 * (k - 13);
  return 5500.0 + 500.0 * (k - 33);
}

namespace {

// Molar volume (m3/mol) and fugacity coefficient of component 0 of the phase solved at T (K)
// and its pressure.
struct GridState {
  double V, phi;
};

GridState solveAt(FluidPhase& phase, double T)
{
  phase.temperature(T);
  phase.calculate_molar_volume();
  phase.calculate_fugacities();
  phase.calculate_state_functions();
  return {phase.V, phase.fugcoef[0]};
}

}  // namespace

void printDeviationGrid(FluidPhase& reference, FluidPhase* other, bool withVolumes)
{
  if (!other)
    return;
  CNumericLocale c;
  // the degree sign is the single byte 0xA1
  std::printf("P(bar)\\ T(\xA1" "C)");
  for (double t : kGridTemperatures)
    std::printf("%12lg ", t);
  std::printf("\n");
  for (int k = 0; k < kGridPressureCount; ++k) {
    const double p = gridPressure(k);
    std::printf("%12lg ", p);
    other->pressure(p);
    reference.pressure(p);
    for (double t : kGridTemperatures) {
      // a model against itself: one solve, so that the solver's last bits cancel
      const GridState o = solveAt(*other, t + 273.15);
      const GridState r = other == &reference ? o : solveAt(reference, t + 273.15);
      if (withVolumes)
        std::printf("%12lg ", printable(100 * (o.V - r.V) / r.V));
      std::printf("%12lg ", printable(100 * (o.phi - r.phi) / r.phi));
    }
    std::printf("\n");
  }
}

}  // namespace kaldux
