#include "kaldux/vle/BinarySide.h"

namespace kaldux {

bool evaluateBinarySide(FluidPhase& p, int kind, double c, double V, BinarySide& s)
{
  p.set_the_phase_as(kind);
  p.composition_of_component(0, 1 - c);
  p.composition_of_component(1, c);
  p.volume(V);
  // the covolume of this composition is known once the terms have been evaluated at it: the
  // one of the last evaluation may belong to the other side
  p.calculate_pressure();
  if (V <= p.getVolumeMinimum())
    return false;
  p.calculate_fugacities();
  const double dv = p.dVdx[1] - p.dVdx[0];
  for (int i = 0; i < 2; ++i) {
    s.f[i] = p.fugacity[i];
    s.dfdV[i] = p.dfugacitydV[i];
    s.Df[i] = p.dfugacitydx[i][1] - p.dfugacitydx[i][0] - dv * p.dfugacitydV[i];
    s.dfdT[i] = p.dfugacitydT[i];
    s.Tf[i] = p.dfugacitydT[i] - p.dVdT * p.dfugacitydV[i];
  }
  s.P = p.P;
  s.dPdV = p.dPdV;
  s.dPdT = p.dPdT;
  s.DP = p.dPdx[1] - p.dPdx[0];
  s.dVdT = p.dVdT;
  return true;
}

}  // namespace kaldux
