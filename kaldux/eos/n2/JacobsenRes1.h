#pragma once
// JacobsenRes1: the residual part alpha_r(tau, delta) of the reduced Helmholtz energy of
// nitrogen of the reference equation of R. Span, E. W. Lemmon, R. T. Jacobsen, W. Wagner and
// A. Yokozeki (J. Phys. Chem. Ref. Data 29 (2000) 1361), held as one expression graph over
// [T, V, x1] and evaluated as the residual term of the model Jacobsen:
//
//   alpha_r = sum(k = 1..6)   N_k delta^d_k tau^t_k
//           + sum(k = 7..32)  N_k delta^d_k tau^t_k exp(-delta^l_k)
//           + sum(k = 33..36) N_k delta^d_k tau^t_k exp(-phi_k (delta - 1)^2
//                                                      - beta_k (tau - gamma_k)^2)
//
// with tau = Tc/T, Tc = 126.192 K, and delta = Vc/V, Vc = 1/11183.9 m3/mol.
//
// Every power of delta and tau is one node shared by the terms that use it (integer powers
// from squares, cubes and products, fractional ones of tau from Power nodes), one exp(-delta^l)
// serves all terms of the same l, and the Gaussian terms share (delta - 1)^2 and, for terms 33
// and 34, (tau - 1.16)^2. The root weighs every term by kGasConstantRatio: its value is
// (R/R_library) alpha_r with the publication's R = 8.31451 J/(mol K). Nodes are named after their symbols: "delta5", "tau0875", the bodies
// "dt1" .. "dt36" (N_k delta^d_k tau^t_k), the factors "e1" .. "e4" and "e33" .. "e36", their
// products "de7" .. "de36", the Gaussian exponents "n33" .. "n36"; the root is "A".
#include "kaldux/eos/n2/JacobsenResidual.h"
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"

namespace kaldux {

class JacobsenRes1 : public JacobsenResidual {
public:
  // One term N delta^d tau^t F of the publication's table. F is exp(-delta^l) for l > 0; for
  // the Gaussian terms (phi > 0) it is exp(-phi (delta - 1)^2 - beta (tau - gamma)^2); else 1.
  struct Term {
    double N;
    int d;
    double t;
    int l;
    double phi, beta, gamma;
  };

  // --- Coefficients, in the order of the publication ---------------------------------------
  static constexpr Term kTerms[36] = {
      {0.924803575275, 1, 0.25, 0, 0, 0, 0},         // 1
      {-0.492448489428, 1, 0.875, 0, 0, 0, 0},       // 2
      {0.661883336938, 2, 0.5, 0, 0, 0, 0},          // 3
      {-1.92902649201, 2, 0.875, 0, 0, 0, 0},        // 4
      {-0.0622469309629, 3, 0.375, 0, 0, 0, 0},      // 5
      {0.349943957581, 3, 0.75, 0, 0, 0, 0},         // 6
      {0.564857472498, 1, 0.5, 1, 0, 0, 0},          // 7
      {-1.61720005987, 1, 0.75, 1, 0, 0, 0},         // 8
      {-0.481395031883, 1, 2, 1, 0, 0, 0},           // 9
      {0.421150636384, 3, 1.25, 1, 0, 0, 0},         // 10
      {-0.0161962230825, 3, 3.5, 1, 0, 0, 0},        // 11
      {0.172100994165, 4, 1, 1, 0, 0, 0},            // 12
      {0.00735448924933, 6, 0.5, 1, 0, 0, 0},        // 13
      {0.0168077305479, 6, 3, 1, 0, 0, 0},           // 14
      {-0.00107626664179, 7, 0, 1, 0, 0, 0},         // 15
      {-0.0137318088513, 7, 2.75, 1, 0, 0, 0},       // 16
      {0.000635466899859, 8, 0.75, 1, 0, 0, 0},      // 17
      {0.00304432279419, 8, 2.5, 1, 0, 0, 0},        // 18
      {-0.0435762336045, 1, 4, 2, 0, 0, 0},          // 19
      {-0.0723174889316, 2, 6, 2, 0, 0, 0},          // 20
      {0.0389644315272, 3, 6, 2, 0, 0, 0},           // 21
      {-0.021220136391, 4, 3, 2, 0, 0, 0},           // 22
      {0.00408822981509, 5, 3, 2, 0, 0, 0},          // 23
      {-5.51990017984e-05, 8, 6, 2, 0, 0, 0},        // 24
      {-0.0462016716479, 4, 16, 3, 0, 0, 0},         // 25
      {-0.00300311716011, 5, 11, 3, 0, 0, 0},        // 26
      {0.0368825891208, 5, 15, 3, 0, 0, 0},          // 27
      {-0.0025585684622, 8, 12, 3, 0, 0, 0},         // 28
      {0.00896915264558, 3, 12, 4, 0, 0, 0},         // 29
      {-0.0044151337035, 5, 7, 4, 0, 0, 0},          // 30
      {0.00133722924858, 6, 4, 4, 0, 0, 0},          // 31
      {0.000264832491957, 9, 16, 4, 0, 0, 0},        // 32
      {19.6688194015, 1, 0, 0, 20, 325, 1.16},       // 33
      {-20.911560073, 1, 1, 0, 20, 325, 1.16},       // 34
      {0.0167788306989, 3, 2, 0, 15, 300, 1.13},     // 35
      {2627.67566274, 2, 3, 0, 25, 275, 1.25},       // 36
  };

  // Critical temperature (K) and molar volume (m3/mol, 1/11183.9) of the equation.
  static constexpr double kTc = 126.192;
  static constexpr double kVc = 8.941424726615939e-05;
  // The gas constant of the publication (J/(mol K)) and its ratio to the library's 8.31434:
  // the weight of every term of the root, so that A = R T alpha_r with the publication's R.
  static constexpr double kGasConstant = 8.31451;
  static constexpr double kGasConstantRatio = kGasConstant / kaldux::kGasConstant;

  JacobsenRes1();
  ~JacobsenRes1() override;

private:
  static constexpr int kCount = 36;
  static constexpr int kPolynomial = 6;  // terms 1..6 have no exponential factor
  static constexpr int kGaussianFirst = 32;
  static constexpr int kGaussian = 4;
  static constexpr int kWithoutTau = 2;  // terms 15 and 33 (t = 0)
  static constexpr int kFractionalTau = 9;
  // Distinct gamma of the Gaussian terms (terms 33 and 34 share theirs).
  static constexpr int kGaussianTau = 3;

  void build();
  Expression& expDelta(int l);

  // --- Powers of delta beyond those of the base ----------------------------------------------
  Product delta5_;
  Product delta7_;
  Square delta8_;
  Product delta9_;

  // --- Integer powers of tau beyond those of the base, then the fractional ones --------------
  Product tau7_;
  Product tau11_;
  Product tau12_;
  Product tau15_;
  Square tau16_;
  Power tauFraction_[kFractionalTau];

  // --- Bodies N_k delta^d_k tau^t_k: Products, and N_k delta^d_k for t_k = 0 ------------------
  Product product_[kCount - kWithoutTau];
  Sum1 noTau_[kWithoutTau];
  Expression* body_[kCount] = {};  // term k's body, one of the nodes above

  // --- exp(-delta^l), l = 1..4 -------------------------------------------------------------
  Exponential e_[4];

  // --- Gaussian terms: (delta - 1)^2, (tau - gamma)^2, the exponents and their exp ------------
  Sum1 deltam_;
  Square deltamsq_;
  Sum1 taum_[kGaussianTau];
  Square taumsq_[kGaussianTau];
  Sum2 n_[kGaussian];
  Exponential eg_[kGaussian];

  // --- Terms 7..36: body times factor ------------------------------------------------------
  Product de_[kCount - kPolynomial];
};

}  // namespace kaldux
