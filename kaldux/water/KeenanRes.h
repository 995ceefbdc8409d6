#pragma once
// KeenanRes: the density-dependent part of the Helmholtz function of the steam tables of
// J. H. Keenan, F. G. Keyes, P. G. Hill and J. G. Moore (Steam Tables, Wiley 1969), held as one
// expression graph over [T, V, x] and evaluated as the only Interaction term of the Keenan
// model. With psi = psi0(T) + R T (ln rho + rho Q(rho, tau)), the term is
//
//   a = ln rho + rho Q(rho, tau)
//   Q = C_1 + (tau - tau_c) [C_2 + (tau - tau_a) C_3 + ... + (tau - tau_a)^5 C_7]
//   C_j = A(1,j) + sum(i = 2..8) A(i,j) (rho - rho_aj)^(i-1) + exp(-E rho) (A(9,j) + A(10,j) rho)
//
// with rho = c/V the density in g/cm3 (c = 1.8015268e-5, V in m3/mol), tau = 1000/T (T in K),
// tau_c = 1.544912, tau_a = 2.5, rho_a1 = 0.634, rho_aj = 1 for j = 2..7, E = 4.8. The
// publication writes the first column as (tau - tau_c) C_1/(tau - tau_c); taken as C_1 itself,
// Q stays defined at tau = tau_c (T = 647.28606 K).
//
// ln rho carries the ideal-gas volume dependence: the compressibility contribution of the term
// tends to 1 at zero density. Every node except the root is a member, declared operands first
// so that parents are destroyed before their operands. The graph depends on T and V only.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class KeenanRes : public MultiParInteraction {
public:
  // --- Coefficients A(i, j), row i = 1..10, column j = 1..7, as the publication prints them;
  // an empty cell is 0 and has no node -------------------------------------------------------
  static constexpr double kA[10][7] = {
      {29.492937, -5.198586, 6.8335354, -0.1564104, -6.3972405, -3.9661401, -0.69048554},
      {-132.13917, 7.7779182, -26.149751, -0.72546108, 26.409282, 15.453061, 2.7407416},
      {274.64632, -33.301902, 65.326396, -9.2734289, -47.740374, -29.14247, -5.102807},
      {-360.93828, -16.254622, -26.181978, 4.312584, 56.32313, 29.568796, 3.9636085},
      {342.18431, -177.31074, 0, 0, 0, 0, 0},
      {-244.50042, 127.48742, 0, 0, 0, 0, 0},
      {155.18535, 137.46153, 0, 0, 0, 0, 0},
      {5.9728487, 155.97836, 0, 0, 0, 0, 0},
      {-410.30848, 337.3118, -137.46618, 6.7874983, 136.87317, 79.84797, 13.041253},
      {-416.0586, -209.88866, -733.96848, 10.401717, 645.8188, 399.1757, 71.531353},
  };
  // Highest power of rho - rho_aj in column j.
  static constexpr int kDegree[7] = {7, 7, 3, 3, 3, 3, 3};

  static constexpr double kDensityFactor = 1.8015268e-5;  // c: rho (g/cm3) = c / V (m3/mol)
  static constexpr double kTauC = 1.544912;
  static constexpr double kTauA = 2.5;
  static constexpr double kRhoA1 = 0.634;  // g/cm3, column 1
  static constexpr double kRhoA = 1.0;     // g/cm3, columns 2..7
  static constexpr double kE = 4.8;        // cm3/g

  KeenanRes();
  ~KeenanRes() override;

  // Sizes the graph for [T, V, x_0 .. x_(n-1)]: tau depends on T only, rho and ln rho on V
  // only.
  void number_of_components(int n) override;
  // tau = 1000/T with its T derivatives to fourth order.
  void calculate_fixed_parameters() override;
  // rho = c/V and ln rho with their V derivatives to fourth order. A volume that is not
  // positive lies outside the function: the evaluation fails.
  void calculate_volume_dependent_parameters() override;

private:
  static constexpr int kColumns = 7;

  void build();

  // --- Leaves -----------------------------------------------------------------------------
  Leaf lnRho_;
  Leaf rho_;
  Leaf tau_;

  // --- tau - tau_c, and the powers 1..5 of tau - tau_a -------------------------------------
  Sum1 tauC_;
  Sum1 tauA_;
  Square tauA2_;
  Product tauAPower_[3];  // 3rd to 5th

  // --- Powers 1..7 of rho - 0.634 and of rho - 1 -------------------------------------------
  Sum1 rhoA1_;
  Square rhoA1Square_;
  Product rhoA1Power_[5];  // 3rd to 7th
  Sum1 rhoA_;
  Square rhoASquare_;
  Product rhoAPower_[5];

  // --- exp(-E rho), and per column (A(9,j) + A(10,j) rho) exp(-E rho) ------------------------
  Exponential expRho_;
  Sum1 expCoefficient_[kColumns];
  Product expTerm_[kColumns];

  // --- The columns C_j ----------------------------------------------------------------------
  Sum column_[kColumns];

  // --- Q = C_1 + (tau - tau_c) [C_2 + sum(j = 3..7) (tau - tau_a)^(j-2) C_j] ----------------
  Product tauColumn_[kColumns - 2];  // (tau - tau_a)^(j-2) C_j, j = 3..7
  Sum tauSum_;
  Product tauCTimesSum_;
  Sum2 q_;
  Product rhoQ_;

  Sum2* sum_ = nullptr;  // the root: ln rho + rho Q
};

}  // namespace kaldux
