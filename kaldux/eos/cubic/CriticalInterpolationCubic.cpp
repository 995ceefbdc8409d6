/*
 * Turns component names into Soave constants, and those into the pure a_ii and b_ii at the current
 * T. Reading the last index also starts read_BIP, so the other names have to be in place by then.
 * The parameter calculation uses kaij and kbij as they stand: a change of T alone does not move
 * them, only a new correction call does.
 */
#include "kaldux/eos/cubic/CriticalInterpolationCubic.h"

#include <cmath>

#include "kaldux/eos/cubic/CubicComponents.h"

namespace kaldux {

namespace {

// The correction factor and its first two T derivatives.
struct Correction {
  double value, d1, d2;
};

Correction correction(double A, double Tstar, double T)
{
  // Returning here also keeps a T* of 0, the default, out of the divisions below.
  if (A == 0)
    return {1, 0, 0};
  if (T < Tstar)
    return {1 + A, 0, 0};
  // For A = 0.02, T* = 300 and T = 330 the exponent is -1, so e = 0.00736 and the factor is
  // 1.00736; each T derivative multiplies e by k = -1/30.
  const double e = A * std::exp(-10 * (T - Tstar) / Tstar);
  const double k = -10 / Tstar;
  return {1 + e, k * e, k * k * e};
}

}  // namespace

void CriticalInterpolationCubic::number_of_components(int count)
{
  CriticalInterpolationMix::number_of_components(count);
  // A repeated call with an unchanged count skips the assignment, so constants already read
  // survive.
  if (n > 0 && static_cast<int>(Tc.size()) != n)
    for (std::vector<double>* v : {&Tc, &Pc, &correction_temperature, &omega, &m, &ac, &bc,
                                   &correction_amplitude})
      v->assign(static_cast<size_t>(n), 0.0);
}

void CriticalInterpolationCubic::read_component_data(int index, const char* name)
{
  if (!checkComponentIndex(index, "read_component_data"))
    return;
  if (const CubicComponent* row =
          findCubicComponent(name, CubicComponentNames::kMethaneFormulaOnly)) {
    Tc[index] = row->Tc;
    Pc[index] = row->Pc;
    omega[index] = row->omega;
    molarMass[index] = row->M;
    const SoaveConstants k =
        soaveConstants(Omega_a, Omega_b, m0, m1, m2, row->Tc, row->Pc, row->omega);
    m[index] = k.m;
    ac[index] = k.ac;
    bc[index] = k.bc;
    c0[index] = c1[index] = 0;
    componentData.markComplete(index);
  } else {
    componentData.markIncomplete(index, *this, name, "not in the component table");
  }
  if (index + 1 == n)
    read_BIP();
}

// (alpha corr)' = alpha' corr + alpha corr', (alpha corr)'' = alpha'' corr + 2 alpha' corr'
// + alpha corr''.
void CriticalInterpolationCubic::calculate_parameters_of_pure_components()
{
  for (int i = 0; i < n; ++i) {
    const int d = ij(i, i);
    // Diagonal elements stay 0 unless set from outside, because read_BIP and the corrections write
    // only i != j.
    const double k = (1 - kaij[d]) * ac[i];
    const SoaveAlpha s = soaveAlpha(T, Tc[i], m[i]);
    const Correction c = correction(correction_amplitude[i], correction_temperature[i], T);
    setPureParameters(i, k * s.alpha * c.value, k * (s.dalpha * c.value + s.alpha * c.d1),
                      k * (s.d2alpha * c.value + 2 * s.dalpha * c.d1 + s.alpha * c.d2),
                      (1 - kbij[d]) * bc[i]);
  }
  combinePairs(kaij, kbij);
}

}  // namespace kaldux
