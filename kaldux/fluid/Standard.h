#pragma once
// Standard: the ideal-gas term of the mixture models built from per-component standard-state
// data, read from the text file "compo/standard.txt" (relative to the working directory):
// records of six tokens
//   name  a  b  H0  S0  formula
// with the heat capacity Cp = a + b 1e-2 T in cal/(mol K), the enthalpy H0 in cal/mol and the
// entropy S0 in cal/(mol K) at 298.15 K (4.1855 J/cal). A "#" token where a name is expected
// is passed over. A record is found by its name or by its formula.
//
// With Cp_i(T) = cpA + cpB T + cpC T^2 + cpD T^3 (J/(mol K)) the term is
//   a = sum_i x_i G°_i(T)/(R T),  G° = H° - T S° with H° and S° integrated from 298.15 K,
// linear in the mole fractions and independent of the molar volume. Its root is one leaf
// whose value and derivatives the term writes itself.
#include <memory>

#include "kaldux/expression/Operator.h"
#include "kaldux/fluid/Ideal.h"

namespace kaldux {

class Standard : public Ideal {
public:
  Standard();
  ~Standard() override;

  // Sizes the term and its leaf for n components and restarts the row counter.
  void number_of_components(int n) override;
  // Writes the leaf at the current T and composition, the cells a, a_T, a_TT and the energies.
  void calculate_fixed_parameters() override;
  // Reads the record of the named component into row components_read, then advances the row.
  void read_component_data(const char* name) override;

  // Composition-weighted coefficients sum_i x_i c_i.
  double mixS0 = 0, mixH0 = 0, mixA = 0, mixB = 0, mixC = 0, mixD = 0;
  // Per component: S0 in J/(mol K) and H0 in J/mol at 298.15 K; heat-capacity coefficients
  // cpA + cpB T + cpC T^2 + cpD T^3 in J/(mol K). Null until number_of_components.
  double* S0 = nullptr;
  double* H0 = nullptr;
  double* cpA = nullptr;
  double* cpB = nullptr;
  double* cpC = nullptr;
  double* cpD = nullptr;

private:
  Leaf leaf_;
  std::unique_ptr<double[]> block_;  // the six arrays and one spare stretch of n
  int blockComponents_ = 0;
};

}  // namespace kaldux
