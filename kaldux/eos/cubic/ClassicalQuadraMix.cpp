/*
 * Holds the two interaction matrices and passes them to the base class, which does the mixing and
 * the printing.
 */
#include "kaldux/eos/cubic/ClassicalQuadraMix.h"

#include "kaldux/eos/cubic/CubicComponents.h"

namespace kaldux {

void ClassicalQuadraMix::number_of_components(int count)
{
  ClassicalCubic::number_of_components(count);
  if (n > 0 && static_cast<int>(kaij.size()) != n * n) {
    kaij.assign(static_cast<size_t>(n * n), 0.0);
    kbij.assign(static_cast<size_t>(n * n), 0.0);
  }
}

void ClassicalQuadraMix::set_binary_interaction_kaij(int i, int j, double k)
{
  if (!checkComponentIndex(i, "set_binary_interaction_kaij") || !checkComponentIndex(j, "set_binary_interaction_kaij"))
    return;
  // combinePairs reads the elements with i < j and the print those with j <= i, so both mirror
  // elements must agree. With i == j the value lands on the diagonal.
  kaij[static_cast<size_t>(ij(i, j))] = kaij[static_cast<size_t>(ij(j, i))] = k;
}

void ClassicalQuadraMix::set_binary_interaction_kbij(int i, int j, double k)
{
  if (!checkComponentIndex(i, "set_binary_interaction_kbij") || !checkComponentIndex(j, "set_binary_interaction_kbij"))
    return;
  kbij[static_cast<size_t>(ij(i, j))] = kbij[static_cast<size_t>(ij(j, i))] = k;
}

void ClassicalQuadraMix::read_BIP()
{
  forEachBuiltInPair(componentName, n, [this](int i, int j, BuiltInPair pair) {
    set_binary_interaction_kaij(i, j, kBuiltInPairKaij[pair]);
    // Overwrites a kbij set earlier for a recognised pair, so a caller's own values belong after
    // this call.
    set_binary_interaction_kbij(i, j, 0);
  });
}

void ClassicalQuadraMix::calculate_mixing_parameters()
{
  // Needs aij and bij at the current T, so calculate_parameters_of_pure_components has to run
  // first.
  mixQuadratically();
}

void ClassicalQuadraMix::print_parameters(std::FILE* file)
{
  printPairParameters(file, kaij, kbij);
}

}  // namespace kaldux
