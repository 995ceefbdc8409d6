/*
 * Turns component names into the per-component constants and those into the pure and pair a and b
 * at the current T. Sizing comes first, then one read per index, then the calculations.
 */
#include "kaldux/eos/cubic/ClassicalCubic0.h"

#include "kaldux/eos/cubic/CubicComponents.h"

namespace kaldux {

void ClassicalCubic0::number_of_components(int count)
{
  ClassicalQuadraMix::number_of_components(count);
  // Setting the same count again keeps the data already read.
  if (n > 0 && static_cast<int>(Tc.size()) != n)
    for (std::vector<double>* v : {&Tc, &Pc, &Vc, &omega, &m, &ac, &bc})
      v->assign(static_cast<size_t>(n), 0.0);
}

void ClassicalCubic0::deriveConstants(int i)
{
  const SoaveConstants k = soaveConstants(Omega_a, Omega_b, m0, m1, m2, Tc[i], Pc[i], omega[i]);
  m[i] = k.m;
  ac[i] = k.ac;
  bc[i] = k.bc;
}

void ClassicalCubic0::read_component_data(int index, const char* name)
{
  if (!checkComponentIndex(index, "read_component_data"))
    return;
  if (const CubicComponent* row = findCubicComponent(name, CubicComponentNames::kWithFormulas)) {
    Tc[index] = row->Tc;
    Pc[index] = row->Pc;
    omega[index] = row->omega;
    molarMass[index] = row->M;
    Vc[index] = row->Vc;
    deriveConstants(index);
    c0[index] = c1[index] = 0;
    componentData.markComplete(index);
  } else {
    componentData.markIncomplete(index, *this, name, "not in the component table");
  }
  // The index triggers this, not a count of reads, so component n - 1 must be read last. It runs
  // even if the name was not found.
  if (index == n - 1)
    read_BIP();
}

// a_ii = (1 - kaij_ii) ac alpha, b_ii = (1 - kbij_ii) bc, then the pairs.
void ClassicalCubic0::calculate_parameters_of_pure_components()
{
  for (int i = 0; i < n; ++i) {
    const int d = ij(i, i);
    const double k = 1 - kaij[d];
    const SoaveAlpha alpha = soaveAlpha(T, Tc[i], m[i]);
    setPureParameters(i, k * ac[i] * alpha.alpha, k * ac[i] * alpha.dalpha,
                      k * ac[i] * alpha.d2alpha, (1 - kbij[d]) * bc[i]);
  }
  // Reads the diagonal elements written above, so the loop must have finished for all i.
  combinePairs(kaij, kbij);
}

}  // namespace kaldux
