// FluidPhase: state functions, heat capacities, Joule-Thomson coefficient and speed of sound,
// and fugacities with their derivatives, summed over the terms at the current T, V and x.
//
// a = A/(RT) summed over every term and the ideal-gas term; subscripts are partial
// derivatives at constant composition.
#include <cmath>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/Ideal.h"
#include "kaldux/fluid/TVJudge.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)
constexpr double R2 = 16.62868;  // 2R

}  // namespace

void FluidPhase::calculate_state_functions()
{
  if (!termsSized()) {  // no components, or a term that refused their count
    errorflag = 1;
    return;
  }
  Z = P = A = U = H = S = G = Cv = Cp = 0;
  double a = 0, aV = 0, aVV = 0, aVVV = 0, aT = 0, aTT = 0, aVT = 0, aVVT = 0, aVTT = 0;
  auto add = [&](Interaction* term) {
    term->calculate_state_functions();
    const double* c = term->derivatives;
    a += c[kA];
    aV += c[kA_V];
    aVV += c[kA_VV];
    aVVV += c[kA_VVV];
    aT += c[kA_T];
    aTT += c[kA_TT];
    aVT += c[kA_VT];
    aVVT += c[kA_VVT];
    aVTT += c[kA_VTT];
  };
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      add(interactions[k]);
  if (idealInteraction)
    add(idealInteraction);

  const double RT = R * T;
  A = RT * a;
  P = -RT * aV;
  Z = -V * aV;
  U = -R * T * T * aT;
  H = -(R * T * T * aT + V * RT * aV);
  G = RT * a - V * RT * aV;
  S = (-R * T * T * aT - RT * a) / T;
  dZdT = -V * aVT;
  dSdT = -R2 * aT - RT * aTT;
  dSdV = -R * aV - RT * aVT;
  Cv = -R2 * T * aT - R * T * T * aTT;
  dHdT = Cv + V * (-R * aV) - V * (RT * aVT);
  dHdV = -R * T * T * aVT - V * RT * aVV - RT * aV;
  const double h = (T * aVT + aV) / aVV;
  Cp = h * (RT * aVT + V * R * aVV + R * aV) + dHdT;
  dZdV = -V * aVV - aV;
  dPdV = -RT * aVV;
  dPdT = -R * aV - RT * aVT;
  dVdT = -dPdT / dPdV;
  JT = -(dHdV / dPdV) / (dHdT - dHdV * dPdT / dPdV);

  A_T = R * a + RT * aT;
  A_TT = RT * aTT + R2 * aT;
  A_V = RT * aV;
  A_VT = RT * aVT + R * aV;
  A_VV = RT * aVV;
  A_VVV = RT * aVVV;
  A_VVT = RT * aVVT + R * aVV;
  A_VTT = RT * aVTT + R2 * aVT;

  // c^2 = -V^2/M (dP/dV) at constant entropy
  const double k = -A_TT / dPdT;
  soundSpeed = std::sqrt((A_VV - A_VT / k) * V * V / M);
  // a state outside the model's range (said once, at the T and V it is given), or a term that
  // refuses the state
  if (refusedOutsidePublishedRangeAtTV(*this) || aTermFailed())
    errorflag = 1;
}

void FluidPhase::calculate_fugacities()
{
  if (!termsSized()) {  // a term refused the count: its arrays are not the phase's
    errorflag = 1;
    return;
  }
  dZdV = dZdT = Z = 0;
  // An ideal gas of k times the library's gas constant (P = k R T/V at vanishing density):
  // its fugacity follows k R T d ln f = V dP and tends to P, so the terms' ln(phi Z), which
  // the library's R T divides, count 1/k, and the ideal gas's ln V - 1 gains ln k.
  const Ideal* ideal = idealInteraction ? idealInteraction->asIdeal() : nullptr;
  const double k = ideal ? ideal->gasConstantRatio() : 1.0;
  const double lnk = ideal ? ideal->logGasConstantRatio() : 0.0;
  const double lnV = std::log(V);
  for (int i = 0; i < n; ++i) {
    rcp[i] = lnV - 1 + lnk;
    dZdx[i] = 0;
    drcpdT[i] = 0;
    drcpdV[i] = 1 / V;
    for (int j = 0; j < n; ++j)
      drcpdx[i][j] = 0;
  }
  auto add = [&](Interaction* term, bool composition) {
    term->calculate_fugacities();
    Z += term->Z;
    dZdT += term->dZdT;
    dZdV += term->dZdV;
    for (int i = 0; i < n; ++i) {
      rcp[i] += term->rcp[i] / k;
      drcpdT[i] += term->drcpdT[i] / k;
      drcpdV[i] += term->drcpdV[i] / k;
      if (composition) {
        dZdx[i] += term->dZdx[i];
        for (int j = 0; j < n; ++j)
          drcpdx[i][j] += term->drcpdx[i][j] / k;
      }
    }
  };
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      add(interactions[k], true);
  if (idealInteraction)
    add(idealInteraction, false);

  if (V <= getVolumeMinimum()) {
    // inside the excluded volume: no new fugacities, and no state
    Z = 0;
    P = 0;
    errorflag = 1;
    return;
  }
  const double RT = R * T;
  P = Z * RT / V;
  // f = phi x P with phi = exp(rcp) / Z and P = Z R T / V: Z cancels, and f stays finite where
  // a dense liquid's Z rounds to 0 (a salt's liquid at its vapour pressure of 1e-12 bar,
  // which its pressure resolves only to 1e-11 bar)
  for (int i = 0; i < n; ++i) {
    fugcoef[i] = std::exp(rcp[i]) / Z;
    fugacity[i] = std::exp(rcp[i]) * x[i] * RT / V;
  }
  dPdV = (dZdV - Z / V) * RT / V;
  dZdP = dZdV / dPdV;
  for (int i = 0; i < n; ++i) {
    dPdx[i] = dZdx[i] * RT / V;
    drcpdP[i] = drcpdV[i] / dPdV;
  }
  dPdT = Z * R / V + dZdT * RT / V;
  dVdT = -dPdT / dPdV;
  for (int i = 0; i < n; ++i) {
    dVdx[i] = -dPdx[i] / dPdV;
    dfugcoefdT[i] = (drcpdT[i] - dZdT / Z) * fugcoef[i];
    dfugcoefdV[i] = (drcpdV[i] - dZdV / Z) * fugcoef[i];
    dfugcoefdP[i] = (drcpdP[i] - dZdP / Z) * fugcoef[i];
    for (int j = 0; j < n; ++j)
      dfugcoefdx[i][j] = (drcpdx[i][j] - dZdx[j] / Z) * fugcoef[i];
  }
  for (int i = 0; i < n; ++i) {
    // at constant V, from f = exp(rcp) x R T / V, without the Z that cancels
    dfugacitydT[i] = fugacity[i] * (drcpdT[i] + 1 / T);
    dfugacitydV[i] = fugacity[i] * (drcpdV[i] - 1 / V);
    dfugacitydP[i] = dfugacitydV[i] / dPdV;
    const double perMole = std::exp(rcp[i]) * RT / V;  // f / x
    for (int j = 0; j < n; ++j)
      dfugacitydx[i][j] = fugacity[i] * drcpdx[i][j] + (j == i ? perMole : 0);
  }
  // dfugacitydT and dfugacitydx at constant P
  for (int i = 0; i < n; ++i) {
    dfugacitydT[i] += dVdT * dfugacitydV[i];
    for (int j = 0; j < n; ++j)
      dfugacitydx[i][j] += dVdx[j] * dfugacitydV[i];
  }
  // fugacities that are no numbers are no result; a liquid under tension (Z < 0) has finite
  // fugacities and negative coefficients, one whose P rounds to 0 finite fugacities and
  // coefficients without bound
  bool finite = std::isfinite(Z);
  for (int i = 0; i < n; ++i)
    finite = finite && (std::isfinite(fugcoef[i]) || Z == 0) && std::isfinite(fugacity[i]);
  if (!finite || aTermFailed() || outsidePublishedRange())
    errorflag = 1;
}

}  // namespace kaldux
