#pragma once
// Saul58: the residual part of the 58-coefficient water equation of A. Saul and W. Wagner
// (J. Phys. Chem. Ref. Data 18 (1989) 1537), held as one expression graph over [T, V, x] and
// evaluated as the only Interaction term of the Saul model. The term carries -ln V besides the
// residual function, so that its compressibility contribution is 1 at zero density:
//
//   a = -ln V + phi_r(delta, tau)
//   phi_r = sum(i = 1..9)   n_i delta^d_i tau^t_i
//         + exp(-delta)   sum(i = 10..24) n_i delta^d_i tau^t_i
//         + exp(-delta^2) sum(i = 25..44) n_i delta^d_i tau^t_i
//         + exp(-delta^3) sum(i = 45..54) n_i delta^d_i tau^t_i
//         + (exp(-0.4 delta^6) - exp(-2 delta^6)) sum(i = 55..58) n_i delta^d_i tau^t_i
// with delta = Vc/V and tau = Tc/T, Tc = 647.067 K and Vc = 5.594826086956522e-05 m3/mol
// (0.01801534 kg/mol over 322 kg/m3; not the 0.018015268/322 of WaterEOS). T in K, V in
// m3/mol.
//
// Every power of delta and tau is one node, and every product delta^d tau^t one node shared by
// the terms that have it. All nodes except the root sum are members, declared operands first
// so that parents are destroyed before their operands. The graph depends on T and V only.
#include <iterator>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class Saul58 : public MultiParInteraction {
public:
  // The exponential factor multiplying a term.
  enum Factor { kOne, kExpDelta, kExpDelta2, kExpDelta3, kExpDelta6 };
  // One term n delta^d tau^t of the publication's table.
  struct Term {
    Factor factor;
    int d;
    int t;
    double n;
  };

  // --- Coefficients, in the order of the publication -------------------------------------
  static constexpr Term kTerms[58] = {
      {kOne, 1, 0, 0.8216377478},             // 1
      {kOne, 1, 2, -0.2543894379},            // 2
      {kOne, 2, 0, -0.08830868648},           // 3
      {kOne, 5, 9, -8.903097248e-07},         // 4
      {kOne, 8, 0, -1.241333357e-06},         // 5
      {kOne, 11, 0, 2.89559028e-09},          // 6
      {kOne, 11, 12, 1.403610309e-11},        // 7
      {kOne, 13, 7, 8.183943371e-13},         // 8
      {kOne, 13, 13, -2.397905287e-13},       // 9
      {kExpDelta, 1, 0, -0.7519743341},       // 10
      {kExpDelta, 1, 1, -0.4151278588},       // 11
      {kExpDelta, 1, 3, -1.03051374},         // 12
      {kExpDelta, 2, 1, -1.648036888},        // 13
      {kExpDelta, 2, 5, -0.4686350251},       // 14
      {kExpDelta, 3, 5, 0.3560258142},        // 15
      {kExpDelta, 4, 2, -0.6364658294},       // 16
      {kExpDelta, 4, 3, 0.2227482363},        // 17
      {kExpDelta, 4, 5, -0.08954849939},      // 18
      {kExpDelta, 5, 6, 0.001557686788},      // 19
      {kExpDelta, 6, 4, 0.001347719088},      // 20
      {kExpDelta, 7, 1, -0.001301353385},     // 21
      {kExpDelta, 8, 8, 9.987368673e-07},     // 22
      {kExpDelta, 9, 0, 0.0002263629476},     // 23
      {kExpDelta, 11, 1, 2.89330495e-06},     // 24
      {kExpDelta2, 1, 0, 0.1995437169},       // 25
      {kExpDelta2, 1, 9, -0.02707767662},     // 26
      {kExpDelta2, 1, 10, 0.01849068216},     // 27
      {kExpDelta2, 1, 11, -0.004402394357},   // 28
      {kExpDelta2, 2, 0, -0.08546876737},     // 29
      {kExpDelta2, 2, 8, 0.1220538576},       // 30
      {kExpDelta2, 4, 5, -0.2562237041},      // 31
      {kExpDelta2, 5, 4, 0.2555034636},       // 32
      {kExpDelta2, 6, 2, -0.06323203907},     // 33
      {kExpDelta2, 6, 12, 3.351397575e-05},   // 34
      {kExpDelta2, 7, 3, -0.06152834985},     // 35
      {kExpDelta2, 7, 10, -0.0003533048208},  // 36
      {kExpDelta2, 8, 3, 0.03146309259},      // 37
      {kExpDelta2, 10, 2, -0.002261795983},   // 38
      {kExpDelta2, 10, 8, 0.00018689702},     // 39
      {kExpDelta2, 11, 0, -0.001384614556},   // 40
      {kExpDelta2, 11, 1, 0.002713160073},    // 41
      {kExpDelta2, 11, 3, -0.004866118539},   // 42
      {kExpDelta2, 11, 4, 0.003751789129},    // 43
      {kExpDelta2, 11, 6, -0.0005692669373},  // 44
      {kExpDelta3, 2, 13, -0.5876414555},     // 45
      {kExpDelta3, 2, 14, 0.5687838346},      // 46
      {kExpDelta3, 2, 15, -0.1642158198},     // 47
      {kExpDelta3, 3, 14, 0.5878635885},      // 48
      {kExpDelta3, 3, 16, -0.2844301931},     // 49
      {kExpDelta3, 4, 13, -0.2049198337},     // 50
      {kExpDelta3, 4, 26, -0.00403923371},    // 51
      {kExpDelta3, 5, 15, 0.05459049594},     // 52
      {kExpDelta3, 5, 23, -0.008914260146},   // 53
      {kExpDelta3, 5, 25, 0.004974411254},    // 54
      {kExpDelta6, 1, 26, -0.00709318338},    // 55
      {kExpDelta6, 2, 26, 0.01718796342},     // 56
      {kExpDelta6, 3, 26, -0.01482653038},    // 57
      {kExpDelta6, 4, 26, 0.004517292884},    // 58
  };

  // Reducing temperature (K) and molar volume (m3/mol) of the equation.
  static constexpr double kTc = 647.067;
  static constexpr double kVc = 5.594826086956522e-05;

  Saul58();
  ~Saul58() override;

  // Sizes the graph for [T, V, x_0 .. x_(n-1)]: tau depends on T only, -ln V and delta on V
  // only.
  void number_of_components(int n) override;
  // tau = Tc/T with its T derivatives to fourth order.
  void calculate_fixed_parameters() override;
  // -ln V and delta = Vc/V with their V derivatives to fourth order. A volume that is not
  // positive lies outside the equation: the evaluation fails.
  void calculate_volume_dependent_parameters() override;

  // tau = Tc/T into a leaf of [T, V, ...], with its T derivatives; shared with the ideal-gas
  // term.
  static void writeTau(Leaf& tau, double T);

private:
  // Exponents with a Power node of their own (1, 2 and 3 are the leaf, Square and Cube).
  static constexpr int kDeltaExponents[] = {4, 5, 6, 7, 8, 9, 10, 11, 13};
  static constexpr int kTauExponents[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 23, 25, 26};
  static constexpr int kDeltaPowers = std::size(kDeltaExponents);
  static constexpr int kTauPowers = std::size(kTauExponents);
  // Distinct pairs (d, t), t > 0, of the table: one product node each (counted again in the
  // source).
  static constexpr int kProducts = 46;
  // First and one-past-last term index of each factor group (0-based).
  static constexpr int kGroupBegin[5] = {0, 9, 24, 44, 54};
  static constexpr int kGroupEnd[5] = {9, 24, 44, 54, 58};

  void build();
  Expression& deltaPower(int d);
  Expression& tauPower(int t);
  // delta^d tau^t: the power of delta when t = 0, else the product node of the pair.
  Expression& monomial(int d, int t);

  // --- Leaves -----------------------------------------------------------------------------
  Leaf minusLnV_;
  Leaf delta_;
  Leaf tau_;

  // --- Powers -----------------------------------------------------------------------------
  Square delta2_;
  Cube delta3_;
  Power deltaPower_[kDeltaPowers];
  Square tau2_;
  Cube tau3_;
  Power tauPower_[kTauPowers];

  // --- delta^d tau^t, in the order the table first has each pair ----------------------------
  Product product_[kProducts];
  int productD_[kProducts] = {};
  int productT_[kProducts] = {};

  // --- Factors: exp(-delta), exp(-delta^2), exp(-delta^3), exp(-0.4 delta^6) - exp(-2 delta^6)
  Exponential expDelta_;
  Exponential expDelta2_;
  Exponential expDelta3_;
  Exponential expDelta6a_;
  Exponential expDelta6b_;
  Sum2 expDelta6_;

  // --- The four sums of the exponential groups and their products with the factors --------
  Sum groupSum_[4];
  Product group_[4];

  Sum* sum_ = nullptr;  // the root: -ln V + terms 1..9 + the four groups
};

}  // namespace kaldux
