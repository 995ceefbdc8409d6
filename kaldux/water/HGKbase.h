#pragma once
// HGKbase: the base function of the Haar-Gallagher-Kell equation of state for water (L. Haar,
// J. S. Gallagher and G. S. Kell, NBS/NRC Steam Tables, 1984) together with the ideal-gas
// density dependence, as one term of A/(RT) of one mole over [T, V, x]:
//
//   A_base = -ln(1 - y) - (130/3)/(1 - y) + (169/6)/(1 - y)^2 + 4 y (B/b - 7/2)
//            + ln(rho R T/P0) + 91/6,                       y = b rho/4
//   b(T) = 0.7478629 - 0.3540782 ln(T/T0) + 0.007159876 (T0/T)^3 - 0.003528426 (T0/T)^5
//   B(T) = 1.1278334 - 0.5944001 (T0/T) - 5.010996 (T0/T)^2 + 0.63684256 (T0/T)^4
//
// in the publication's units: rho in g/cm3 (18.015268 g/mol over V), b and B in cm3/g,
// R = 0.4615 J/(g K), P0 = 0.101325 MPa, T0 = 647.073 K. At zero density the parts other than
// ln(rho R T/P0) cancel (-130/3 + 169/6 + 91/6 = 0).
//
// Temperature leaves b(T), B(T), ln(R M T/P0) and volume leaves rho/4, ln(1e6 V) carry closed-
// form derivatives to fourth order. The nodes are members, operands declared before the nodes
// that link them; only the root sum is allocated apart. For one component only: another count
// is refused (a message, the term's failure flag, the term unsized). When y reaches 1 the logarithm raises the
// graph's failure flag.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class HGKbase : public MultiParInteraction {
public:
  // --- Constants of the base function ------------------------------------------------------
  static constexpr double T0 = 647.073;  // K
  // T0^2 .. T0^5 in double precision
  static constexpr double T02 = 418703.46732899995;
  static constexpr double T03 = 270931708.714978;
  static constexpr double T04 = 175312593553.32693;
  static constexpr double T05 = 113440045848331.9;
  // b(T) = b[0] + b[1] ln(T/T0) + b[2] (T0/T)^3 + b[3] (T0/T)^5
  static constexpr double kb[4] = {0.7478629, -0.3540782, 0.007159876, -0.003528426};
  // B(T) = B[0] + B[1] (T0/T) + B[2] (T0/T)^2 + B[3] (T0/T)^4
  static constexpr double kB[4] = {1.1278334, -0.5944001, -5.010996, 0.63684256};
  // Coefficients of -ln(1 - y), 1/(1 - y), 1/(1 - y)^2, y (B/b - 7/2), ln(rho R T/P0), and
  // the constant.
  static constexpr double kCoefficients[6] = {-1.0, -130.0 / 3.0, 169.0 / 6.0, 4.0, 1.0,
                                              91.0 / 6.0};
  // R (J/(g K)), molar mass (g/mol), P0 (MPa) of ln(rho R T/P0).
  static constexpr double kR = 0.4615;
  static constexpr double kMolarMass = 18.015268;
  static constexpr double kP0 = 0.101325;

  HGKbase();
  ~HGKbase() override;

  // One component only; any other count is refused (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // b(T), B(T) and ln(R M T/P0) with their T derivatives to fourth order.
  void calculate_fixed_parameters() override;
  // rho/4 (g/cm3) and ln(1e6 V) with their V derivatives to fourth order.
  void calculate_volume_dependent_parameters() override;

private:
  // --- Leaves ---------------------------------------------------------------------------
  Leaf bv2_;      // b(T)
  Leaf Bv2_;      // B(T)
  Leaf r_;        // rho/4
  Leaf logV_;     // ln(1e6 V)
  Leaf logRTP0_;  // ln(R M T/P0)
  // --- y and the functions of 1 - y ---------------------------------------------------------
  Product y_;      // b rho/4
  Sum1 my_;        // 1 - y
  Inverse imy_;    // 1/(1 - y)
  Inverse2 imy2_;  // 1/(1 - y)^2
  Logarithm lmy_;  // ln(1 - y)
  // --- y (B/b - 7/2) and ln(rho R T/P0) ------------------------------------------------------
  Division Bv2bv2_;  // B/b
  Sum1 B_;           // B/b - 7/2
  Product By_;       // y (B/b - 7/2)
  Sum2 logRTV_;      // ln(R M T/P0) - ln(1e6 V)
  Sum* sum_ = nullptr;
};

}  // namespace kaldux
