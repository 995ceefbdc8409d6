#pragma once
// Soave1: the attraction term of the Soave-Redlich-Kwong model assembled from terms (SRK1), a
// Schmidt0 with u = 1, w = 0 and the quadratic mixing rules (QuadraticMixingAttraction),
//
//   a/(RT) term = (a/(b R T)) ln(V/(V + b)),
//   a = sum_ij x_i x_j a_ij,  a_ii = a_i(T) (Soave72),  a_ij = (1 - kaij)(a_i a_j)^(1/2),
//   b = sum_ij x_i x_j b_ij,  b_ii = b_i,  b_ij = (1 - kbij)(b_i + b_j)/2.
//
// The component node "ai" is the Soave alpha node itself, which takes the term's T at every
// evaluation.
#include "kaldux/eos/cubicterms/QuadraticMixingAttraction.h"
#include "kaldux/eos/cubicterms/Soave72.h"

namespace kaldux {

class Soave1 : public QuadraticMixingAttraction {
public:
  Soave1();
  ~Soave1() override;

  // The alpha nodes at the term's T, then the mixing (QuadraticMixingAttraction).
  void calculate_fixed_parameters() override;

  // ac (Pa m6/mol2), m and Tc (K) of component i's alpha node, in this order.
  void set_ai_parameters(int i, double ac, double m, double Tc);

  // The alpha node of component i (after number_of_components).
  Soave72* alpha(int i) { return static_cast<Soave72*>(*ai(i)); }

protected:
  Expression* makeComponentAttraction(int c) override;
};

}  // namespace kaldux
