#pragma once
// Soave1: the attraction term of the Soave-Redlich-Kwong model assembled from terms (SRK1), a
// Schmidt0 with u = 1, w = 0,
//
//   a/(RT) term = (a/(b R T)) ln(V/(V + b)),
//   a = sum_ij x_i x_j a_ij,  a_ii = a_i(T) (Soave72),  a_ij = (1 - kaij)(a_i a_j)^(1/2),
//   b = sum_ij x_i x_j b_ij,  b_ii = b_i,  b_ij = (1 - kbij)(b_i + b_j)/2,
//
// a a SumX2 whose coefficients are the nodes "aij" (the diagonal the alpha node "ai" itself,
// off the diagonal bpa(i,j) aijr(i,j), aijr = aijp^0.5, aijp = ai(i) ai(j), bpa the leaf
// 1 - kaij), b a LineaX2 with the coefficients b_ij. kaij acts at once through its leaf;
// kbij through the mixing rules, which every evaluation applies.
#include <cstdio>
#include <vector>

#include "kaldux/eos/cubicterms/CovolumeTerm.h"
#include "kaldux/eos/cubicterms/Schmidt0.h"
#include "kaldux/eos/cubicterms/Soave72.h"
#include "kaldux/expression/Expr.h"
#include "kaldux/expression/Linear.h"
#include "kaldux/expression/SumX2.h"

namespace kaldux {

class Soave1 : public CovolumeTerm<Schmidt0> {
public:
  Soave1();
  ~Soave1() override;

  // Builds the per-component and pair nodes once for n components, then sizes the term
  // (Schmidt0). A later call with another count changes nothing and says so.
  void number_of_components(int n) override;
  // The alpha nodes at the term's T, the mole fractions into a and b, the mixing rules, 1/(RT).
  void calculate_fixed_parameters() override;
  void calculate_volume_dependent_parameters() override;
  // Per component "bi %lg ai %lg", then per pair j <= i "aij %lg  bpa %lg  bij %lg ", then
  // "a %lg  b %lg", at the term's state.
  void print_parameters(std::FILE* file) override;
  // The pair leaves bpa(i, j), j < i, depend on no variable.
  void specify_dependencies() override;
  // b_ii = b_i and b_ij = (1 - kbij)(b_i + b_j)/2 into the coefficients of b.
  void apply_mixing_rules() override;

  // ac (Pa m6/mol2), m and Tc (K) of component i's alpha node, in this order.
  void set_ai_parameters(int i, double ac, double m, double Tc);
  // kaij of the pair in either order: the leaf bpa holds 1 - kaij.
  void set_binary_interaction_kaij(int i, int j, double k);
  // kbij of the pair in either order, and b_ij = (1 - k)(b_i + b_j)/2.
  void set_binary_interaction_kbij(int i, int j, double k);

  // The alpha node of component i (after number_of_components).
  Soave72* alpha(int i) { return static_cast<Soave72*>(*ai(i)); }

  SumX2* aSum = nullptr;    // the node a
  LineaX2* bForm = nullptr; // the node b
  Expr1 ai;
  Expr2 aij;
  Expr2 bpa;
  Expr2 aijp;
  Expr2 aijr;
  std::vector<std::vector<double>> kaij, kbij;  // n by n, symmetric
  std::vector<std::vector<double>> bij;         // lower triangle, row i holding j <= i

private:
  // The pair in the order (larger, smaller), both indices checked.
  void orderPair(int& i, int& j, const char* operation) const;
};

}  // namespace kaldux
