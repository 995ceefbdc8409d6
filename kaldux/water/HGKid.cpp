/*
 * Fills one leaf with the ideal-gas function of temperature and its first four T derivatives.
 * calculate_fixed_parameters picks the form: zeros, the logarithm of the fugacity form, or the
 * bracket that ordinaryForm sums piece by piece into d. Either way the five numbers reach the
 * graph through writeLeaf, so a change to a form has to keep value and derivatives consistent.
 */
#include "kaldux/water/HGKid.h"

#include <cmath>

namespace kaldux {

HGKid::HGKid() : IdealLeaf("HGKid") {}

HGKid::~HGKid() = default;

void HGKid::ordinaryForm(double T, double d[5])
{
  constexpr double s = 0.01;  // d tau/dT
  const double tau = T * s;
  // tau^k for k = -7 .. 12, by repeated multiplication
  constexpr int kLowest = -7, kHighest = 12;
  // Slot k + 7 holds tau^k. The range is what the sum below asks for: i = 3 gives n = -3, whose
  // fourth derivative needs tau^-7, and i = 18 needs tau^12 for its value.
  double power[kHighest - kLowest + 1];
  power[-kLowest] = 1;
  for (int k = 1; k <= kHighest; ++k)
    power[-kLowest + k] = power[-kLowest + k - 1] * tau;
  const double rtau = 1 / tau;
  for (int k = -1; k >= kLowest; --k)
    power[-kLowest + k] = power[-kLowest + k + 1] * rtau;
  auto pow = [&](int k) { return power[k - kLowest]; };

  for (int m = 0; m <= 4; ++m)
    d[m] = 0;
  d[0] = 1 + kConstant;

  // sum(i = 3..18) c_i tau^n, n = i - 6; the m-th T derivative is
  // c_i n (n - 1) .. (n - m + 1) tau^(n - m) / 100^m
  for (int i = 3; i <= 18; ++i) {
    const int n = i - 6;
    double factor = kC[i - 1];
    for (int m = 0; m <= 4; ++m) {
      // For n >= 0 the factor turns 0 after the n-th derivative: n = 2 gives c, 2 c s, 2 c s^2,
      // then 0, so the negative powers read from there on add nothing.
      d[m] += factor * pow(n - m);
      factor *= (n - m) * s;
    }
  }

  // (c1/tau + c2) ln tau by the Leibniz rule
  const double c1 = kC[0], c2 = kC[1];
  const double f[5] = {c1 * rtau + c2, -c1 * s * pow(-2), 2 * c1 * s * s * pow(-3),
                       -6 * c1 * s * s * s * pow(-4), 24 * c1 * s * s * s * s * pow(-5)};
  const double g[5] = {std::log(tau), s * rtau, -s * s * pow(-2), 2 * s * s * s * pow(-3),
                       -6 * s * s * s * s * pow(-4)};
  d[0] += f[0] * g[0];
  d[1] += f[0] * g[1] + f[1] * g[0];
  d[2] += f[0] * g[2] + 2 * f[1] * g[1] + f[2] * g[0];
  d[3] += f[0] * g[3] + 3 * f[1] * g[2] + 3 * f[2] * g[1] + f[3] * g[0];
  d[4] += f[0] * g[4] + 4 * f[1] * g[3] + 6 * f[2] * g[2] + 4 * f[3] * g[1] + f[4] * g[0];

  // -4328.455039/T
  const double T2 = T * T, T3 = T2 * T, T4 = T3 * T, T5 = T4 * T;
  d[0] += kInverseT / T;
  d[1] += -kInverseT / T2;
  d[2] += 2 * kInverseT / T3;
  d[3] += -6 * kInverseT / T4;
  d[4] += 24 * kInverseT / T5;

  // Comes last so that the factor reaches every piece, the constant and the 1/T term included.
  for (int m = 0; m <= 4; ++m)
    d[m] *= kFactor;
}

void HGKid::calculate_fixed_parameters()
{
  double d[5];
  if (fugacity_mode && !fugacityForm_) {
    for (double& v : d)
      v = 0;
  } else if (fugacity_mode) {
    const double rT = 1 / T;
    d[0] = -std::log(1e-6 * kR * kMolarMass * T / kP0);
    d[1] = -rT;
    d[2] = rT * rT;
    d[3] = -2 * rT * rT * rT;
    d[4] = 6 * rT * rT * rT * rT;
  } else {
    ordinaryForm(T, d);
  }
  writeLeaf(d);
}

}  // namespace kaldux
