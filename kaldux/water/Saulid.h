#pragma once
// Saulid: the temperature-only part of the water equation of A. Saul and W. Wagner (J. Phys.
// Chem. Ref. Data 18 (1989) 1537), the ideal-gas term of the Saul model, held as one
// expression graph over [T, V, x]:
//
//   phi = ln Vc + n1 + n2 tau + n3 ln tau + sum(i = 4..8) n_i ln(1 - exp(-gamma_i tau))
//
// with tau = 647.067/T (T in K) and Vc = 5.594826086956522e-05 m3/mol, those of Saul58. With
// the -ln V of Saul58 it gives ln delta + phi0.
//
// In fugacity mode (Interaction::fugacity_mode) the term is 0 with every derivative: the
// -ln V + phi_r of Saul58 is then the whole sum the fugacities need. The coefficients and the
// constant are set to 0 and the tau leaf to 1, where every logarithm of the graph is defined
// (ln 1 and ln(1 - exp(-gamma_i))), so the evaluation raises no failure.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Ideal.h"

namespace kaldux {

class Saulid : public Ideal {
public:
  // --- Coefficients, in the order of the publication --------------------------------------
  static constexpr double kN[8] = {-8.318441, 6.681816, 3.00632, 0.012436,
                                   0.97315,   1.2795,   0.96956, 0.24873};
  // gamma_i of the terms 4..8, multiplying tau = 647.067/T
  static constexpr double kGamma[5] = {1.287202151, 3.537101709, 7.740210774, 9.243749421,
                                       27.5056402};

  Saulid();
  ~Saulid() override;

  // Sizes the graph for [T, V, x_0 .. x_(n-1)]: tau depends on T only.
  void number_of_components(int n) override;
  // Sets the root's coefficients for the current mode and writes the tau leaf.
  void calculate_fixed_parameters() override;

private:
  static constexpr int kTerms = 7;
  // Sets the root's weights: n2 .. n8 and ln Vc + n1, or all 0 in fugacity mode.
  void setWeights(bool fugacity);

  const double constant_;  // ln Vc + n1

  Leaf tau_;
  Logarithm lnTau_;
  // 1 - exp(-gamma_i tau) and its logarithm, i = 4..8
  Exponential planck_[5];
  Logarithm lnPlanck_[5];
  Sum* sum_ = nullptr;
};

}  // namespace kaldux
