#pragma once
// KeenanId: the temperature-only part of the Helmholtz function of the steam tables of Keenan,
// Keyes, Hill and Moore (1969), the ideal-gas term of the Keenan model: psi0(T) / (R_K T) with
//
//   psi0 = C1 + C2 t + C3 t^2 + C4 t^3 + C5 t^4 + C6 t^5 + (C7 + C8 t) ln T    (J/g)
//
// t = T/1000, T in K, and R_K = 0.46151 J/(g K), the gas constant of the tables (the phase
// turns the sum of the terms into properties with its own 8.31434 J/(mol K)). The graph is one
// Division of two leaves written by the term, numerator psi0 and denominator R_K T.
//
// In fugacity mode (Interaction::fugacity_mode) the term is the constant -ln c, c = 1.8015268e-5
// the density factor of KeenanRes: with the ln(c/V) + rho Q of KeenanRes it leaves
// -ln V + rho Q, so that the fugacity coefficient tends to 1 at zero density.
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Product.h"
#include "kaldux/fluid/Ideal.h"

namespace kaldux {

class KeenanId : public Ideal {
public:
  // --- Coefficients C1 .. C8 of psi0 (J/g), in the order of the publication ----------------
  static constexpr double kC[8] = {1857.065, 3229.12, -419.465, 36.6649,
                                   -20.5516, 4.85233, 46.0,     -1011.249};
  static constexpr double kRK = 0.46151;  // J/(g K)

  KeenanId();
  ~KeenanId() override;

  // Sizes the graph for [T, V, x_0 .. x_(n-1)]: both leaves depend on T only.
  void number_of_components(int n) override;
  // Writes both leaves from T: psi0 and R_K T with their T derivatives to fourth order, or in
  // fugacity mode -ln c over 1 with every derivative 0.
  void calculate_fixed_parameters() override;

private:
  Leaf numerator_;
  Leaf denominator_;
  Division* quotient_ = nullptr;  // the root
};

}  // namespace kaldux
