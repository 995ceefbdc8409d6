#include "kaldux/eos/cubic/ClassicalCubic0.h"

#include <cmath>
#include <cstring>

namespace kaldux {

namespace {

constexpr double R = 8.31434;  // J/(mol K)

struct ComponentRow {
  const char* name;
  const char* otherName;  // formula, or null
  double Tc;              // K
  double Pc;              // Pa
  double omega;
  double M;   // kg/mol
  double Vc;  // m3/mol
};

// Critical data of the light gases and the normal alkanes to C10.
constexpr ComponentRow kComponents[] = {
    {"C1", "CH4", 190.555, 4595000, 0.013, 0.016, 9.8917e-5},
    {"CO2", nullptr, 304.21, 7382500, 0.225, 0.044, 9.444e-5},
    {"N2", nullptr, 126.2, 3390000, 0.04, 0.028, 9.01e-5},
    {"H2S", nullptr, 373.2, 8820000, 0.105, 0.03408, 9.85e-5},
    {"C2", "C2H6", 305.4, 4820000, 0.105, 0.03, 1.48e-4},
    {"C3", "C3H8", 369.95, 4190000, 0.152, 0.04409, 2.03e-4},
    {"iC4", "iC4H10", 408.8, 3592000, 0.176, 0.05812, 2.59e-4},
    {"nC4", "nC4H10", 425.2, 3750000, 0.193, 0.05812, 2.55e-4},
    {"nC5", "nC5H12", 469.7, 3325000, 0.251, 0.07215, 3.05e-4},
    {"nC6", "nC6H14", 507.4, 2975000, 0.296, 0.08618, 3.7e-4},
    {"nC7", "nC7H16", 540.3, 2698000, 0.351, 0.1002, 4.32e-4},
    {"nC8", "nC8H18", 568.8, 2462000, 0.394, 0.11423, 4.92e-4},
    {"nC9", "nC9H20", 594.7, 2250000, 0.444, 0.12826, 5.48e-4},
    {"nC10", "nC10H22", 617.9, 2072000, 0.49, 0.14229, 6.03e-4},
};

const ComponentRow* findComponent(const char* name)
{
  if (!name)
    return nullptr;
  for (const ComponentRow& row : kComponents)
    if (std::strcmp(name, row.name) == 0 || (row.otherName && std::strcmp(name, row.otherName) == 0))
      return &row;
  return nullptr;
}

}  // namespace

void ClassicalCubic0::number_of_components(int count)
{
  ClassicalQuadraMix::number_of_components(count);
  if (n > 0 && static_cast<int>(Tc.size()) != n)
    for (std::vector<double>* v : {&Tc, &Pc, &Vc, &omega, &m, &ac, &bc})
      v->assign(static_cast<size_t>(n), 0.0);
}

void ClassicalCubic0::deriveConstants(int i)
{
  m[i] = m0 + m1 * omega[i] + m2 * omega[i] * omega[i];
  ac[i] = Omega_a * R * R * Tc[i] * Tc[i] / Pc[i];
  bc[i] = Omega_b * R * Tc[i] / Pc[i];
}

void ClassicalCubic0::read_component_data(int index, const char* name)
{
  checkComponentIndex(index, "read_component_data");
  if (const ComponentRow* row = findComponent(name)) {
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
  if (index == n - 1)
    read_BIP();
}

// alpha = g^2, g = 1 + m (1 - sqrt(T/Tc)): d alpha/dT = e = -m g/sqrt(T Tc),
// d2 alpha/dT2 = (1/T - e/g^2) m g/(2 sqrt(T Tc)). Pairs: a_ij = sqrt(a_ii a_jj)(1 - kaij),
// whose logarithmic derivative is the mean of the two pure ones.
void ClassicalCubic0::calculate_parameters_of_pure_components()
{
  for (int i = 0; i < n; ++i) {
    const int d = ij(i, i);
    const double k = kaij[d], kb = kbij[d];
    const double root = std::sqrt(T * Tc[i]);
    const double g = 1 + m[i] * (1 - std::sqrt(T / Tc[i]));
    const double e = -m[i] * g / root;
    aij[d] = (1 - k) * ac[i] * g * g;
    daij_dT[d] = (1 - k) * ac[i] * e;
    d2aij_dT2[d] = (1 - k) * ac[i] * (1 / T - e / (g * g)) * m[i] * g / (2 * root);
    bij[d] = (1 - kb) * bc[i];
    aob_ij[d] = aij[d] / bij[d];
    daobij_dT[d] = daij_dT[d] / bij[d];
    ci[i] = c0[i] + c1[i] * T;
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const int di = ij(i, i), dj = ij(j, j);
      const double Ai = aij[di], Aj = aij[dj];
      const double ri = daij_dT[di] / Ai, rj = daij_dT[dj] / Aj;
      const double aPair = std::sqrt(Ai * Aj) * (1 - kaij[ij(i, j)]);
      const double daPair = aPair * (ri + rj) / 2;
      const double d2aPair = aPair * ((d2aij_dT2[dj] / Aj - rj * rj) + (d2aij_dT2[di] / Ai - ri * ri)) / 2 +
                             daPair * (ri + rj) / 2;
      const double bPair = (bij[di] + bij[dj]) * (1 - kbij[ij(i, j)]) / 2;
      for (int e : {ij(i, j), ij(j, i)}) {
        aij[e] = aPair;
        daij_dT[e] = daPair;
        d2aij_dT2[e] = d2aPair;
        bij[e] = bPair;
        aob_ij[e] = aPair / bPair;
        daobij_dT[e] = daPair / bPair;
      }
    }
}

}  // namespace kaldux
