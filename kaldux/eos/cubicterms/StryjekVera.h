#pragma once
// StryjekVera: the attraction term of the Peng-Robinson-Stryjek-Vera model (PRSV), a Schmidt0
// with u = 2, w = -1 (the denominator V^2 + 2bV - b^2) and the quadratic mixing rules
// (QuadraticMixingAttraction), whose component attraction follows the alpha function of
// R. Stryjek and J.H. Vera (Can. J. Chem. Eng. 64, 323, 1986):
//
//   Tr = T/Tc_i,  kappa_i = kappa0_i + kappa1_i (1 + Tr^(1/2))(0.7 - Tr),
//   alpha_i = [1 + kappa_i (1 - Tr^(1/2))]^2,  a_i = ac_i alpha_i,
//
// built per component as the nodes Ti = Tr (a variable node of T), Tri = Tr^0.5,
// Tri1 = 1 + Tri, Tri2 = 1 - Tri, Ti2 = 0.7 - Tr, Tip = Tri1 Ti2, Ki = kappa, KTi = Ki Tri2,
// ali = 1 + KTi, alpi = ali^2 and ai = ac alpi, so that every temperature derivative of a_i
// to fourth order comes from the graph.
#include "kaldux/eos/cubicterms/QuadraticMixingAttraction.h"
#include "kaldux/expression/Expr.h"

namespace kaldux {

class StryjekVera : public QuadraticMixingAttraction {
public:
  StryjekVera();
  ~StryjekVera() override;

  // ac (Pa m6/mol2), Tc (K), kappa0 and kappa1 of component i, in this order. An index
  // outside the term is refused (checkComponentIndex: a message, the failure flag).
  void set_ai_parameters(int i, double ac, double Tc, double kappa0, double kappa1);

  // Self-check on two components (ac 0.5 and 0.1 Pa m6/mol2, Tc 304 and 190 K, kappa0 1.2 and
  // 0.4, kappa1 0.04 and 0.001, covolumes 1.8e-5 and 2.5e-5 m3/mol) at x = (0.8, 0.2),
  // 373.15 K and 3e-5 m3/mol: the analytic derivatives beside differences, on the standard
  // output (checkInteraction). For a new term.
  void test();

  Expr1 Ti, Tri, Tri1, Tri2, Ti2, Tip, Ki, KTi, ali, alpi;

protected:
  Expression* makeComponentAttraction(int c) override;
};

}  // namespace kaldux
