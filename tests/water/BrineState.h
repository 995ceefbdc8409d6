#pragma once
// A brine density model at a state: T (K), P (bar), molality (mol/kg).
#include "kaldux/water/DensityModel.h"

namespace watertest {

// The model's density (kg/m3) at the state.
inline double densityOf(kaldux::DensityModel& model, double T, double P, double m)
{
  model.temperature(T);
  model.pressure(P);
  model.molality(m);
  return model.calculate_density();
}

}  // namespace watertest
