#pragma once
// JacobsenRes: a second residual term of nitrogen, a 28-term sum over its own reducing
// constants, held as one expression graph over [T, V, x1]:
//
//   alpha_r = sum(k = 1..16)  N_k delta^d_k tau^t_k
//           + sum(k = 17..28) N_k delta^d_k tau^t_k exp(-delta^l_k)
//
// with tau = Tc/T, Tc = 126.193 K, and delta = Vc/V, Vc = 1/11177.0 m3/mol.
//
// The coefficients are those of R. T. Jacobsen, R. B. Stewart and M. Jahangiri (J. Phys.
// Chem. Ref. Data 15 (1986) 735). The equation's critical point is its reducing point
// (126.193 K, 11177.0 mol/m3, 3.3978 MPa); at the normal boiling point, 77.355 K, it boils at
// 1.0140 bar with a liquid of 806.6 and a vapour of 4.625 kg/m3. No model uses it; the
// reference residual of nitrogen is JacobsenRes1.
//
// Nodes are named after their symbols: "delta6", "tau150", the bodies N_k delta^d_k tau^t_k
// "dt1" .. "dt91" and the products with their factor "de42" .. "de91" (numbered as in the
// table of the source, not by position), the factors "e2", "e3", "e4"; the root is "A".
#include "kaldux/eos/n2/JacobsenResidual.h"
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"

namespace kaldux {

class JacobsenRes : public JacobsenResidual {
public:
  // One term N delta^d tau^t exp(-delta^l) (l = 0: no factor), with the number that names
  // its nodes.
  struct Term {
    int id;
    double N;
    int d;
    double t;
    int l;
  };

  // --- Coefficients, in the order of the sum ---------------------------------------------
  static constexpr Term kTerms[28] = {
      {1, 0.9499541827, 1, 0.25, 0},        // 1
      {4, -2.049741504, 1, 1, 0},           // 2
      {6, 0.2650110798, 1, 1.5, 0},         // 3
      {10, -0.3785445194, 1, 3, 0},         // 4
      {15, 0.2481718513, 2, 0.25, 0},       // 5
      {16, -0.1748429008, 2, 0.5, 0},       // 6
      {20, 0.07311459372, 2, 2, 0},         // 7
      {22, 0.1895290433, 2, 3, 0},          // 8
      {24, -0.2046287122, 3, 0.25, 0},      // 9
      {25, 0.6387017148, 3, 0.5, 0},        // 10
      {26, -0.5272986168, 3, 0.75, 0},      // 11
      {31, 0.05551383553, 4, 1, 0},         // 12
      {32, -0.0281308071, 4, 2, 0},         // 13
      {33, -0.007001895093, 4, 3, 0},       // 14
      {36, -0.0008191106396, 6, 1, 0},      // 15
      {37, 0.001659823569, 6, 2, 0},        // 16
      {42, -0.04927710927, 1, 3, 3},        // 17
      {43, 0.1138121942, 1, 4, 3},          // 18
      {50, -0.05032519699, 2, 1, 2},        // 19
      {51, 0.06012817812, 2, 2, 2},         // 20
      {54, -0.0955140963197, 2, 5, 2},      // 21
      {57, -0.01100721771, 2, 8, 4},        // 22
      {63, -0.0001484600538, 2, 20, 4},     // 23
      {79, -0.005806483467, 3, 22, 3},      // 24
      {80, 0.06512013679, 4, 4, 2},         // 25
      {82, 0.0211835414, 4, 6, 2},          // 26
      {89, 0.0128443221, 4, 14, 4},         // 27
      {91, -0.0105447491, 4, 18, 4},        // 28
  };

  // Reducing temperature (K) and molar volume (m3/mol, 1/11177.0) of the term.
  static constexpr double kTc = 126.193;
  static constexpr double kVc = 8.946944618412812e-05;

  JacobsenRes();
  ~JacobsenRes() override;

private:
  static constexpr int kCount = 28;
  static constexpr int kPolynomial = 16;  // terms 1..16 have no exponential factor
  static constexpr int kTauPowers = 8;    // Power nodes of tau

  void build();
  Expression& expDelta(int l);

  // --- exp(-delta^l), l = 2..4 (the integer powers are in the base) --------------------------
  Exponential e_[3];

  // --- The powers of tau that are Power nodes ------------------------------------------------
  Power tauPower_[kTauPowers];

  // --- Bodies N_k delta^d_k tau^t_k and terms 17..28 with their factor ------------------------
  Product body_[kCount];
  Product de_[kCount - kPolynomial];
};

}  // namespace kaldux
