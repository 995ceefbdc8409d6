#pragma once
// Ruvek: the attraction term of the Peng-Robinson model with the six-parameter alpha function
// (PRRuvek), a Schmidt0 with u = 2, w = -1 and the quadratic mixing rules
// (QuadraticMixingAttraction), whose component attraction is a_i = ac alpha(Tr), Tr = T/Tc,
// with one of four alpha functions chosen for the whole term by its variant:
//
//   0  [1 + m (1 - Tr^0.5)]^2
//   1  exp(L2 (1 - Tr))
//   2  (1 - w) exp(L30 (1 - Tr)) + w exp(L31 (1 - Tr))   (w the acentric factor)
//   3  exp(L4 (1 - Tr^N4))
//
// built per component from the nodes Ti = Tr (a variable node of T), Tsi = Tr^0.5,
// mTsi = 1 - Tsi, mTi = 1 - Tr, mTin = 1 - Tr^N4, mE0 = exp(L30 mTi), mE1 = exp(L31 mTi),
// mAi = 1 + m mTsi, alpha1 = mAi^2, alpha2 = exp(L2 mTi), alpha3 = (1 - w) mE0 + w mE1,
// alpha4 = exp(L4 mTin) and ai = ac alpha; all four alpha nodes exist, the variant's alone is
// part of the graph. ac = 0.45724 R^2 Tc^2/Pc, the term's covolume 0.6466893652 Tc/Pc.
//
// A variant outside 0 to 3 is refused at construction (a message): its component attractions
// stand on an empty leaf, and every evaluation of the term fails.
#include "kaldux/eos/cubicterms/QuadraticMixingAttraction.h"
#include "kaldux/expression/Expr.h"

namespace kaldux {

class Ruvek : public QuadraticMixingAttraction {
public:
  explicit Ruvek(int variant);
  ~Ruvek() override;

  // The mixing of QuadraticMixingAttraction, or the failure of a refused variant.
  void calculate_fixed_parameters() override;

  // Component i: Tc (K), Pc (Pa), acentric factor, the six alpha parameters m, L2, L30, L31,
  // L4, N4; ac and the covolume from Tc and Pc (the last component applies the mixing rules).
  // An index outside the term is refused (checkComponentIndex: a message, the failure flag).
  void set_parameters(int i, double Tc, double Pc, double omega, double m, double L2,
                      double L30, double L31, double L4, double N4);

  // Self-check on one component with water's parameters at 373.15 K and 2e-5 m3/mol: the
  // analytic derivatives beside differences, on the standard output (checkInteraction). For
  // a new term.
  void test();

  // True for the variants 0 to 3.
  bool variantDefined() const { return variant >= 0 && variant <= 3; }

  const int variant;
  Expr1 Ti, Tsi, mTsi, mTi, mTin, mE0, mE1, mAi, alpha1, alpha2, alpha3, alpha4;

protected:
  Expression* makeComponentAttraction(int c) override;
};

}  // namespace kaldux
