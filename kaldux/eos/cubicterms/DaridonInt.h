#pragma once
// DaridonInt: the attraction term of the water-hydrocarbon cubic model (DaridonEOS), a Schmidt
// term with u = 2, w = -1 (the Peng-Robinson denominator V^2 + 2bV - b^2) whose mixture
// parameters follow the mixing rule of J.L. Daridon et al. (Fluid Phase Equilib. 91, 31, 1993)
// for water (component 0) with hydrocarbons or CO2:
//
//   a_i(T) = ac_i exp(m_i (1 - T/Tc_i)),
//   k_iw = k0_i + beta_i(Tr_w) exp(-10^lambda_i (x_i/(x_i + x_w))^4),  Tr_w = T/Tc_0, x_w = x_0,
//   beta_i(Tr_w) = beta0_i + beta1_i Tr_w + beta2_i Tr_w^2,
//   a = sum_ij x_i x_j a_ij,  a_ii = a_i,  a_i0 = (a_i a_0)^(1/2) (1 - k_iw),
//   a_ij = (a_i a_j)^(1/2) for two components other than water (no table gives a k_ij),
//   b = sum_i x_i b_i,
//
// every factor a node of the graph, so that the temperature and composition derivatives to
// fourth order are exact. Nodes per component (containers "ai", "aie", "aim", "Tri", "kiw",
// "betai", "xi", "xiw", "xpi", "mxw", "mxw4", "kw") and per pair ("aijp", "aijr0", "aijr",
// "mkij"), with the single nodes "xw" = x_0 and "Trw2" = Tr_w^2; the pairs of water hold
// mkij = 1 - k0_i - beta_i kw_i, the others mkij = 1.
#include "kaldux/eos/cubicterms/Schmidt.h"
#include "kaldux/expression/Expr.h"

namespace kaldux {

class DaridonInt : public Schmidt {
public:
  // With dependencyAnalysis, sizing ends with the analysis of the graph's dependencies, which
  // changes no value and lets an evaluation skip the derivatives a node does not have.
  explicit DaridonInt(bool dependencyAnalysis = true);
  ~DaridonInt() override;

  // Builds and ties the per-component and pair nodes once for n components, then sizes the
  // term. A later call with another count changes nothing and says so.
  void number_of_components(int n) override;

  // Component i: ac (Pa m6/mol2), m, Tc (K) and the covolume b (m3/mol). An index outside the
  // term is refused (checkComponentIndex: a message, the failure flag).
  void set_parametersx(int i, double ac, double m, double Tc, double b);
  // The pair of component i >= 1 with water: k0, beta0, beta1, beta2 and lambda. An index
  // outside the term is refused (checkComponentIndex); i = 0 (water itself) is refused with a message.
  void set_binary_parameters(int i, double k0, double beta0, double beta1, double beta2,
                             double lambda);

  Expr1 ai, aie, aim, Tri, kiw, betai, xi, xiw, xpi, mxw, mxw4, kw;
  Expr2 aijp, aijr0, aijr, mkij;
  FVar* xw = nullptr;     // x_0
  Square* Trw2 = nullptr;  // Tr_w^2

private:
  const bool dependencyAnalysis_;
};

}  // namespace kaldux
