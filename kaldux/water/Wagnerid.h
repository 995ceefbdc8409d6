#pragma once
// Wagnerid: the ideal-gas part phi_o(delta, tau) of the reduced Helmholtz energy of water of the
// IAPWS-95 formulation (W. Wagner and A. Pruss, J. Phys. Chem. Ref. Data 31 (2002) 387), held
// as one expression graph over [T, V, x] and used as the separate ideal-gas term of a fluid:
//
//   phi_o = ln delta + n1 + n2 tau + n3 ln tau + sum(i = 4..8) n_i ln(1 - exp(-gamma_i tau))
//
// with delta = Vc/V and tau = Tc/T as in the residual term. n1 and n2 are those of the first
// edition of the release (-8.32044648201 and 6.6832105268). As the residual term, the root is
// (R95/R) phi_o (Wagner::kGasConstantRatio): A = R95 T phi_o with the release's gas constant.
//
// In fugacity mode (Interaction::fugacity_mode) the root is (R95/R)(ln delta - ln Vc) =
// -(R95/R) ln V (V in m3/mol): the volume dependence alone. The weights of the root are set
// for the mode on every call of calculate_fixed_parameters.
//
// A water model whose own terms carry the ideal-gas -ln V (Anderko H2O, Duan) takes the term
// without its density part: phi_o + ln V = -ln Vc + n1 + n2 tau + ..., a function of T alone,
// and 0 in fugacity mode, with the library's gas constant (the root is not scaled): its ideal
// gas is A = R T phi_o, P = R T/V and Cp - Cv = R, energies and entropy on the reference
// model's scale (R/R95 times its ideal gas's, 3.7 ppm less).
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Ideal.h"

namespace kaldux {

class Wagnerid : public Ideal {
public:
  // --- Coefficients of the ideal-gas part, in the order of the release (its Table 1) ----------
  static constexpr double kN[8] = {-8.32044648201, 6.6832105268, 3.00632, 0.012436,
                                   0.97315,        1.27950,      0.96956, 0.24873};
  // gamma_i of the terms 4..8
  static constexpr double kGamma[5] = {1.28728967, 3.53734222, 7.74073708, 9.24437796,
                                       27.5075105};
  // -ln Vc: ln delta plus it is -ln V.
  static constexpr double kMinusLnVc = 9.791087203945331;

  Wagnerid();
  ~Wagnerid() override;

  // Sizes the graph for [T, V, x_0 .. x_(n-1)]: tau depends on T only, delta on V only.
  void number_of_components(int n) override;
  // Sets the root's weights for the current mode, then writes tau and delta with their pure
  // derivatives to fourth order.
  void calculate_fixed_parameters() override;
  // On (the default): phi_o as above; off: phi_o + ln V, the part that depends on T alone.
  void useDensityPart(bool on);
  bool usesDensityPart() const { return densityPart_; }
  // Its gas constant ratio (gasConstantRatio): R95/R with the density part; without it the
  // model's own -ln V sets its ideal gas: 1.

private:
  static constexpr int kTerms = 8;
  bool densityPart_ = true;

  Leaf delta_;
  Leaf tau_;
  // -exp(-gamma_i tau), i = 4..8
  Exponential e_[5];
  // a0 = ln delta, a1 = n2 tau + n1, a2 = n3 ln tau, a3..a7 = n_i ln(1 - exp(-gamma_i tau))
  Logarithm a0_;
  Sum1 a1_;
  Logarithm a2_;
  Logarithm aPlanck_[5];
  Sum* sum_ = nullptr;
};

}  // namespace kaldux
