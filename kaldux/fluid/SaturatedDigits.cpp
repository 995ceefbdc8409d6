#include "kaldux/fluid/SaturatedDigits.h"

#include <cmath>

#include "kaldux/fluid/CriticalLimit.h"

namespace kaldux {

SaturatedDigits saturatedDigits(FluidPhase& p, int wanted)
{
  if (!(p.Vl < p.Vv))
    return {wanted, wanted, wanted, wanted};
  const double P = p.P;
  const int flag = p.errorflag;
  const double volumes[2] = {p.Vl, p.Vv};
  double pressures[2], gibbs[2], dPdV[2], dHdV[2], rounding[2];
  for (int side = 0; side < 2; ++side) {
    p.volume(volumes[side]);
    p.calculate_state_functions();
    pressures[side] = p.P;
    gibbs[side] = p.G;
    dPdV[side] = std::fabs(p.dPdV);
    dHdV[side] = std::fabs(p.T * p.dPdT + p.V * p.dPdV);
    rounding[side] = roundingOfVolumeAtP(p);
  }
  // the pair's residuals, rP = P(Vl) - P(Vv) and rG = G(Vl) - G(Vv), beyond the rounding of P
  // (counted in each volume's) and of G (1e-15 of it), moved onto the volumes by the Jacobian of
  // (P, G) in (Vl, Vv), dG = V dP at T: dVl = (Vv rP - rG) / (P'(Vl) (Vv - Vl)), dVv =
  // (Vl rP - rG) / (P'(Vv) (Vv - Vl)) (IAPWS-95 1 K below Tc: rG 1.7e-10 J/mol leaves Vv off
  // by 1.8e-11 of it)
  constexpr double kGibbsRounding = 1e-15;
  double pressureRounding[2];
  for (int side = 0; side < 2; ++side)
    pressureRounding[side] = rounding[side] * volumes[side] * dPdV[side];
  const double rP = std::fmax(std::fabs(pressures[0] - pressures[1]) - pressureRounding[0] -
                                  pressureRounding[1],
                              0.0);
  const double rG =
      std::fmax(std::fabs(gibbs[0] - gibbs[1]) -
                    kGibbsRounding * std::fmax(std::fabs(gibbs[0]), std::fabs(gibbs[1])),
                0.0);
  const double gap = volumes[1] - volumes[0];
  const double moved[2] = {(volumes[1] * rP + rG) / (dPdV[0] * gap),
                           (volumes[0] * rP + rG) / (dPdV[1] * gap)};
  // P, the pressure of one side, off by what that side's volume moves it, its own rounding and
  // its distance to the pressure given: the nearer of the two
  double e[2], dH = 0, pressureError = HUGE_VAL;
  for (int side = 0; side < 2; ++side) {
    e[side] = rounding[side] + moved[side] / volumes[side];
    dH += dHdV[side] * volumes[side] * e[side];
    pressureError = std::fmin(pressureError, std::fabs(P - pressures[side]) +
                                                 dPdV[side] * moved[side] +
                                                 pressureRounding[side]);
  }
  pressureError /= std::fabs(P);
  p.P = P;
  p.errorflag = flag;
  return {digitsHeld(volumes[0], e[0], wanted), digitsHeld(volumes[1], e[1], wanted),
          digitsHeld(p.deltaHvap, dH / std::fabs(p.deltaHvap), wanted),
          digitsHeld(P, pressureError, wanted)};
}

}  // namespace kaldux
