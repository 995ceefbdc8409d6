/*
 * Supplies the cubic's constants to the base classes and the factor that weighs the temperature
 * step.
 */
#include "kaldux/eos/cubic/CriticalInterpolationSRK.h"

#include <cmath>

namespace kaldux {

CriticalInterpolationSRK::CriticalInterpolationSRK(int kind)
{
  setModelName("CriticalInterpolationSRK");
  set_the_phase_as(kind);
  delta1 = 0;
  delta2 = -1;
  Omega_a = 0.427480234;
  Omega_b = 0.086664035;
  Zc = 1.0 / 3;
  excess_scale = 0.6931471805599453;  // ln 2
  m0 = 0.48;
  m1 = 1.574;
  m2 = -0.176;
}

double CriticalInterpolationSRK::calculate_interpolation_factor(double value)
{
  if (value < 1.05)
    return 1;
  const double d = value - 1.05;
  // Joins the constant branch at 1 with zero slope; a value of 2.05 gives exp(-0.5) = 0.607.
  return std::exp(-d * d / 2);
}

}  // namespace kaldux
