#include "kaldux/fluid/SaturatedDigits.h"

#include <cmath>
#include <cstdlib>

#include "kaldux/fluid/CriticalLimit.h"

namespace kaldux {

namespace {

// The rounding of G at the phase's state: its largest change over the volumes up to 3 units in
// the last place away, which move the true G by V dP, nothing at that scale (IAPWS-95 next to
// Tc: 1e-11 J/mol, some 6 units of G's last place). The phase is left at its volume, its state
// functions computed.
double spreadOfGibbsEnergy(FluidPhase& p)
{
  const double V0 = p.V, G0 = p.G;
  double spread = 0;
  for (int units = -3; units <= 3; ++units) {
    double v = V0;
    for (int k = 0; k < std::abs(units); ++k)
      v = std::nextafter(v, units > 0 ? HUGE_VAL : 0.0);
    p.volume(v);
    p.calculate_state_functions();
    if (p.errorflag == 0 && std::isfinite(p.G))
      spread = std::fmax(spread, std::fabs(p.G - G0));
  }
  p.volume(V0);
  p.calculate_state_functions();
  return spread;
}

}  // namespace

SaturatedErrors saturatedErrors(FluidPhase& p)
{
  if (!(p.Vl < p.Vv))
    return {0, 0, 0, 0};
  const double P = p.P;
  const int flag = p.errorflag;
  const double volumes[2] = {p.Vl, p.Vv};
  double pressures[2], gibbs[2], dPdV[2], dHdV[2], rounding[2], nominalRounding[2];
  double gibbsRounding = 0;
  for (int side = 0; side < 2; ++side) {
    p.volume(volumes[side]);
    p.calculate_state_functions();
    pressures[side] = p.P;
    gibbs[side] = p.G;
    dPdV[side] = std::fabs(p.dPdV);
    dHdV[side] = std::fabs(p.T * p.dPdT + p.V * p.dPdV);
    nominalRounding[side] = roundingOfVolumeAtP(p);
    // P's rounding measured at the volume where larger: a dense liquid's terms of some 1e4 bar
    // leave it 3e-4 Pa (IAPWS-95 at 233.593 K), a thousand times the nominal, which beside its
    // spinodal (dP/dV -3e11 Pa mol/m3) moves Vl by 6e-11 of it
    rounding[side] = std::fmax(nominalRounding[side],
                               roundingOfPressure(p) / (volumes[side] * dPdV[side]));
    gibbsRounding += spreadOfGibbsEnergy(p);
  }
  // the pair's residuals, rP = P(Vl) - P(Vv) and rG = G(Vl) - G(Vv), beyond the rounding of P
  // (the nominal one, counted in each volume's) and of G (measured), moved onto the volumes by
  // the Jacobian of (P, G) in (Vl, Vv), dG = V dP at T: dVl = (Vv rP - rG) / (P'(Vl) (Vv -
  // Vl)), dVv = (Vl rP - rG) / (P'(Vv) (Vv - Vl)) (IAPWS-95 1 K below Tc: rG 1.7e-10 J/mol, its
  // rounding 2e-11, leaves Vv off by 1.8e-11 of it). A measured rounding beyond the nominal is
  // not taken off rP: it may hide as much of the true residual as it adds (IAPWS-95 at
  // 233.59291 K: rP 6.2e-4 Pa beside a rounding of 3.7e-4 Pa, Vl 1.3e-10 off)
  double pressureRounding[2], nominalPressureRounding[2];
  for (int side = 0; side < 2; ++side) {
    pressureRounding[side] = rounding[side] * volumes[side] * dPdV[side];
    nominalPressureRounding[side] = nominalRounding[side] * volumes[side] * dPdV[side];
  }
  const double rP = std::fmax(std::fabs(pressures[0] - pressures[1]) -
                                  nominalPressureRounding[0] - nominalPressureRounding[1],
                              0.0);
  const double rG = std::fmax(std::fabs(gibbs[0] - gibbs[1]) - gibbsRounding, 0.0);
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
  p.P = P;
  p.errorflag = flag;
  return {e[0], e[1], dH / std::fabs(p.deltaHvap), pressureError / std::fabs(P)};
}

SaturatedDigits saturatedDigits(FluidPhase& p, int wanted)
{
  if (!(p.Vl < p.Vv))
    return {wanted, wanted, wanted, wanted};
  const SaturatedErrors e = saturatedErrors(p);
  return {digitsHeld(p.Vl, e.Vl, wanted), digitsHeld(p.Vv, e.Vv, wanted),
          digitsHeld(p.deltaHvap, e.dHvap, wanted), digitsHeld(p.P, e.P, wanted)};
}

}  // namespace kaldux
