#pragma once
// SternerCO2: the Sterner-Pitzer (1994) equation of state of carbon dioxide as one term, the
// reduced Helmholtz energy in the molar density rho = 1e-6/V (mol/cm3, V in m3/mol):
//
//   a = -ln V + a1 rho + 1/B1 - 1/a2 - (a7/a8) (exp(-a8 rho) - 1) - (a9/a0) (exp(-a0 rho) - 1)
//   B1 = a2 + a3 rho + a4 rho^2 + a5 rho^3 + 0.75522299 rho^4
//
// The nine coefficients a1 ... a5, a7, a8, a9, a0 are functions of T (K) built from the 27
// constants c_ik: the constant c followed by the coefficient's digit i and a power digit k
// multiplies T^-4, T^-2, T^-1, 1, T or T^2 for k = 1 ... 6. The term carries -ln V, so a
// phase of this term alone has Z = 1 at infinite volume. One component only.
//
// The volume hook writes all four V derivatives of the density leaves; the high-order hook
// has nothing left to do.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class SternerCO2 : public MultiParInteraction {
public:
  // A term c T^p of a coefficient.
  struct PowerTerm {
    double c;
    int p;
  };
  // The nine coefficients as sums of their terms, in the order a1, a2, a3, a4, a5, a7, a8,
  // a9, a0 (c13 ... c04 of the publication).
  static constexpr int kCoefficients = 9;
  static constexpr PowerTerm kA1[] = {{1826134.0, -1}, {79.224365, 0}};
  static constexpr PowerTerm kA2[] = {{6.656066e-5, 0}, {5.7152798e-6, 1}, {3.0222363e-10, 2}};
  static constexpr PowerTerm kA3[] = {{0.0059957845, 0}, {7.1669631e-5, 1}, {6.2416103e-9, 2}};
  static constexpr PowerTerm kA4[] = {
      {-1.3270279, -1}, {-0.15210731, 0}, {0.00053654244, 1}, {-7.1115142e-8, 2}};
  static constexpr PowerTerm kA5[] = {
      {0.12456776, -1}, {4.9045367, 0}, {0.009822056, 1}, {5.5962121e-6, 2}};
  static constexpr PowerTerm kA7[] = {
      {-393446440000.0, -4}, {90918237.0, -2}, {427767.16, -1}, {-22.347856, 0}};
  static constexpr PowerTerm kA8[] = {{402.82608, -1}, {119.71627, 0}};
  static constexpr PowerTerm kA9[] = {{22995650.0, -2}, {-78971.817, -1}, {-63.376456, 0}};
  static constexpr PowerTerm kA0[] = {{95029.765, -1}, {18.038071, 0}};
  // The constant coefficient of rho^4 in B1.
  static constexpr double kRho4 = 0.75522299;

  SternerCO2();
  ~SternerCO2() override;

  // One component: the graph over [T, V, x_0]. Any other count is refused
  // (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // The nine coefficients with their T derivatives to fourth order.
  void calculate_fixed_parameters() override;
  // -ln V and rho ... rho^4 with their V derivatives to fourth order.
  void calculate_volume_dependent_parameters() override;
  // Nothing: the volume hook wrote every V derivative.
  void calculate_high_order_parameters() override;

private:
  // --- Leaves and nodes, operands before the nodes that link them -------------------------
  Leaf mlogV;                          // -ln V
  Leaf rho, rho2, rho3, rho4;          // 1e-6/V and its powers (mol/cm3)^k
  Leaf a1, a2, a3, a4, a5, a7, a8, a9, a0;
  Product a3r, a4r2, a5r3, a8r, a0r;   // a3 rho, a4 rho^2, a5 rho^3, a8 rho, a0 rho
  Exponential e8, e0;                  // exp(-a8 rho) - 1, exp(-a0 rho) - 1
  Division a78, a90;                   // a7/a8, a9/a0
  Sum B1;                              // a2 + a3 rho + a4 rho^2 + a5 rho^3 + 0.75522299 rho^4
  Product A1;                          // a1 rho
  Inverse A2;                          // 1/B1
  Inverse A3;                          // 1/a2
  Product A4;                          // (a7/a8) (exp(-a8 rho) - 1)
  Product A5;                          // (a9/a0) (exp(-a0 rho) - 1)

  Sum* A = nullptr;                    // the root: mlogV + A1 + A2 - A3 - A4 - A5
};

}  // namespace kaldux
