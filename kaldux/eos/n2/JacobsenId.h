#pragma once
// JacobsenId: the ideal-gas part alpha0(tau, delta) of the reduced Helmholtz energy of
// nitrogen of the reference equation of R. Span, E. W. Lemmon, R. T. Jacobsen, W. Wagner and
// A. Yokozeki (J. Phys. Chem. Ref. Data 29 (2000) 1361), the ideal-gas term of the model
// Jacobsen, held as one expression graph over [T, V, x]:
//
//   alpha0 = ln delta + a1 ln tau + a2 + a3 tau + a4 / tau + a5 / tau^2 + a6 / tau^3
//          + a7 ln(1 - exp(-a8 tau))
//
// with tau = 126.192/T (T in K) and delta = Vc/V, Vc = 1/11183.9 m3/mol, those of
// JacobsenRes1. As the residual term, the root is (R/R_library) alpha0 with the
// publication's R = 8.31451 J/(mol K) (JacobsenRes1::kGasConstantRatio, also the term's
// gasConstantRatio): its ideal gas has P = R T/V with that R. The model takes a2 = -12.76953
// and a8 = 26.657 (the publication has -12.76952708 and 26.65788).
//
// In fugacity mode (Interaction::fugacity_mode) the term is (R/R_library)(ln delta + ln 11183.9),
// that is -ln V (V in m3/mol; ln 11183.9 in full, 9.32223 to six figures would leave the
// fugacity coefficient 5.2e-7 short of 1 in the dilute gas): the root keeps its
// nodes and only its weights change, at every call of the temperature hook, to the form that
// the mode asks for.
//
// Nodes: the leaves "lndelta", "lntau", "tau", "mtau" (1/tau), "mtau2", "mtau3", then
// "E" = 1 - exp(-a8 tau) and "lnE" = ln E; the root is "A". A temperature or a volume that is not
// positive fails the term.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Ideal.h"

namespace kaldux {

class JacobsenId : public Ideal {
public:
  // --- Coefficients a1 .. a8, in the order of the publication ------------------------------
  static constexpr double kA[8] = {2.5,        -12.76953,     -0.00784163, -0.0001934819,
                                   -1.247742e-05, 6.678326e-08, 1.012941,    26.657};
  // The constant of the fugacity form, ln 11183.9 (ln of 1/Vc in mol/m3).
  static constexpr double kFugacityConstant = 9.32223052308884;
  // 8.31451/8.31434, JacobsenRes1::kGasConstantRatio.
  static constexpr double kReferenceRatio = 8.31451 / kGasConstant;

  // ratio: the gas constant of the equation the term serves over the library's, the
  // publication's 8.31451 by default (1: the library's, for a residual term fitted with it).
  explicit JacobsenId(double ratio = kReferenceRatio);
  ~JacobsenId() override;

  // Sizes the graph for [T, V, x_0 .. x_(n-1)], any n: the five temperature leaves depend on T
  // alone, "lndelta" on V alone.
  void number_of_components(int n) override;
  // Sets the root's weights for the current mode and writes the temperature leaves.
  void calculate_fixed_parameters() override;
  // Writes "lndelta".
  void calculate_volume_dependent_parameters() override;

private:
  static constexpr int kTerms = 7;
  // Weights of ln delta, ln tau, tau, 1/tau, 1/tau^2, 1/tau^3, ln E and the constant: the
  // ordinary form, or ln delta + ln 11183.9 in fugacity mode.
  void setWeights(bool fugacity);

  Leaf lndelta_;
  Leaf lntau_;
  Leaf tau_;
  Leaf mtau_;
  Leaf mtau2_;
  Leaf mtau3_;
  Exponential E_;
  Logarithm lnE_;
  Sum* sum_ = nullptr;  // the root "A", on the heap
};

}  // namespace kaldux
