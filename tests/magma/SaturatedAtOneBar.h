#pragma once
// Saturated liquid and vapour water at 1 bar on the reference model, solved on their own: the
// ends of the lever rule at the surface pressure of the water-magma cycles and studies.
#include "kaldux/water/WagnerPruss.h"

struct SaturatedAtOneBar {
  double T, Vl, Vv;  // K, m3/mol
  double Ul, Uv;     // J/mol
  double Sl, Sv;     // J/(mol K)

  SaturatedAtOneBar()
  {
    kaldux::WagnerPruss w(kaldux::kLiquid);
    w.calculateTheSaturationTemperature(1, 0);
    T = w.T;
    Vl = w.Vl;
    Vv = w.Vv;
    w.volume(Vl);
    w.calculate_state_functions();
    Ul = w.U;
    Sl = w.S;
    w.volume(Vv);
    w.calculate_state_functions();
    Uv = w.U;
    Sv = w.S;
  }
  // The liquid fraction of the mixture of entropy s, and the energy of liquid fraction x.
  double liquidFraction(double s) const { return (s - Sv) / (Sl - Sv); }
  double energy(double x) const { return x * Ul + (1 - x) * Uv; }
  // U + Pex V of the saturated liquid and vapour, Pex = 1 bar.
  double enthalpyOfLiquid() const { return Ul + 1e5 * Vl; }
  double enthalpyOfVapour() const { return Uv + 1e5 * Vv; }
};
