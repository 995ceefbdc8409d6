/*
 * Wires a two-component equation of state from one repulsion and one attraction term plus an
 * ideal-gas term, and feeds them component data and binary parameters. The count has to be set
 * first, since it sizes the arrays that reading a component fills. Each component's derived
 * constants then go down into the terms, and reading the last component also sets the pair
 * parameters.
 */
#include "kaldux/eos/cubicterms/SRK2.h"

#include <cstdio>
#include <utility>

#include "kaldux/eos/cubic/CubicComponents.h"
#include "kaldux/fluid/Standard.h"

namespace kaldux {

namespace {

// The steps of the built-in pairs: centred at 300 K, 10 K wide, flat (k1 = k2, l1 = l2 = 0).
constexpr double kStepCentre = 300.0, kStepWidth = 10.0;

}  // namespace

SRK2::SRK2(int kind) : ComponentCheckedPhase(2, kind, 0)
{
  // The positions matter: repulsion() and attraction() cast slots 0 and 1 to these types without a
  // check.
  set_interaction(0, new VdWr2);
  set_interaction(1, new Soave2);
  idealInteraction = new Standard;
  Vl0 = 3e-05;
  Vv0 = 0.0002;
  setModelName("SRK2");
}

SRK2::~SRK2() = default;

bool SRK2::refusesComponentCount(int count)
{
  if (count == 2)
    return false;
  std::fprintf(stderr, "Can handle only two-component systems\n");
  return true;
}

void SRK2::number_of_components(int count)
{
  ComponentCheckedPhase::number_of_components(count);
  for (std::vector<double>* v : {&Tc, &Pc, &omega, &m, &ac, &b})
    v->assign(static_cast<size_t>(n), 0.0);
}

void SRK2::read_component_data(int i, const char* name)
{
  if (!checkComponentIndex(i, "read_component_data"))
    return;
  const size_t k = static_cast<size_t>(i);
  if (!readCriticalData(i, name, "compo", "Cannot open %s file !\n", Tc[k], Pc[k], omega[k]))
    return;
  // Incomplete data never reaches the terms. As an example, Tc = 300 K and Pc = 5e6 Pa give ac =
  // 0.532 and b = 4.32e-5.
  if (componentData.complete(i)) {
    const SoaveConstants c =
        soaveConstants(Omega_a, Omega_b, m0, m1, m2, Tc[k], Pc[k], omega[k]);
    m[k] = c.m;
    ac[k] = c.ac;
    b[k] = c.bc;
    attraction().set_ai_parameters(i, ac[k], m[k], Tc[k]);
    repulsion().set_covolume(i, b[k]);
    // Each term keeps its own covolumes, so both must be given the same b.
    attraction().set_covolume(i, b[k]);
  }
  // Pairs are recognised by component name, so this waits for the last index.
  if (i == n - 1)
    read_BIP();
  static_cast<Ideal*>(idealInteraction)->read_component_data(name);
}

double SRK2::estimate_Vl0()
{
  return repulsion().liquidStartAbove(Vl0);
}

void SRK2::read_BIP()
{
  forEachBuiltInPair(componentName, n, [this](int i, int j, BuiltInPair pair) {
    // Equal limits make the step's amplitude (k2 - k1)/2 zero, so kaij is constant whatever the
    // centre.
    const double k = kBuiltInPairKaij[pair];
    set_binary_interaction_kaij(i, j, k, k, kStepCentre, kStepWidth);
    set_binary_interaction_kbij(i, j, 0, 0, kStepCentre, kStepWidth);
  });
}

void SRK2::set_binary_interaction_kaij(int i, int j, double k1, double k2, double Ta, double dTa)
{
  if (i < j)
    std::swap(i, j);
  attraction().set_binary_interaction_kaij(i, j, k1, k2, Ta, dTa);
}

void SRK2::set_binary_interaction_kbij(int i, int j, double l1, double l2, double Tb, double dTb)
{
  if (i < j)
    std::swap(i, j);
  attraction().set_binary_interaction_kbij(i, j, l1, l2, Tb, dTb);
  repulsion().set_binary_interaction_kbij(i, j, l1, l2, Tb, dTb);
}

}  // namespace kaldux
