/*
 * Gives nitrogen phases a 40 K lower temperature bound and, for one component, the least heat
 * capacity of a linear molecule.
 */
#include "kaldux/eos/n2/N2EOS.h"

namespace kaldux {

N2EOS::N2EOS(int numberOfTerms, int phaseKind, char withVenturi)
    : FluidPhase(numberOfTerms, phaseKind, withVenturi)
{
  Tmin = kTmin;
}

N2EOS::~N2EOS() = default;

FluidPhase::LeastHeatCapacity N2EOS::leastHeatCapacityOfMolecules() const
{
  return n == 1 ? leastHeatCapacityOfLinearMolecules()
                : FluidPhase::leastHeatCapacityOfMolecules();
}

}  // namespace kaldux
