#pragma once
// Wagner: the residual part phi_r(delta, tau) of the reduced Helmholtz energy of water of the
// IAPWS-95 formulation (W. Wagner and A. Pruss, J. Phys. Chem. Ref. Data 31 (2002) 387; IAPWS
// release on the IAPWS Formulation 1995 for ordinary water substance), held as one expression
// graph over [T, V, x] and evaluated as one Interaction term of A/(RT). The model's Helmholtz
// energy is A = R95 T phi with the release's own gas constant R95, so with the library's R the
// term is (R95/R) phi_r: every term carries that factor.
//
//   phi_r = sum(i = 1..7)   n_i delta^d_i tau^t_i
//         + sum(i = 8..51)  n_i delta^d_i tau^t_i exp(-delta^c_i)
//         + sum(i = 52..54) n_i delta^d_i tau^t_i exp(-alpha_i (delta - eps_i)^2
//                                                   - beta_i (tau - gamma_i)^2)
//         + sum(i = 55..56) n_i Delta^b_i delta psi
//   Delta = theta^2 + B_i [(delta - 1)^2]^a_i,  theta = (1 - tau) + A_i [(delta - 1)^2]^(1/(2 beta_i))
//   psi   = exp(-C_i (delta - 1)^2 - D_i (tau - 1)^2)
// with delta = Vc/V (rho/rho_c) and tau = Tc/T, Tc = 647.096 K, rho_c = 322 kg/m3.
//
// Every power of delta and tau, every exp(-delta^c) and its products with powers of delta, and
// the pieces of the Gaussian and non-analytic terms are nodes of their own, computed once per
// evaluation and shared by the terms that use them. All nodes are members (only the root sum is
// allocated apart); they are declared operands first, so parents are destroyed before their
// operands. The graph depends on T and V only: composition derivatives are never computed.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class Wagner : public Interaction {
public:
  // --- Coefficients of the residual part, in the order of the release (its Table 2) ----------
  // Terms 1..51: n_i delta^d_i tau^t_i exp(-delta^c_i); c_i = 0 for the polynomial terms 1..7.
  struct PowerTerm {
    double n;
    int c;
    int d;
    double t;
  };
  // Terms 52..54: n_i delta^d_i tau^t_i exp(-alpha_i (delta - eps_i)^2 - beta_i (tau - gamma_i)^2).
  struct GaussianTerm {
    double n;
    int d;
    int t;
    double alpha;
    double beta;
    double gamma;
    double epsilon;
  };
  // Terms 55..56: n_i Delta^b_i delta psi.
  struct NonAnalyticTerm {
    double n;
    double a;
    double b;
    double beta;
    double A;
    double B;
    double C;
    double D;
  };

  static constexpr PowerTerm kPowerTerms[51] = {
      {0.12533547935523e-1, 0, 1, -0.5},   // 1
      {0.78957634722828e1, 0, 1, 0.875},   // 2
      {-0.87803203303561e1, 0, 1, 1.0},    // 3
      {0.31802509345418, 0, 2, 0.5},       // 4
      {-0.26145533859358, 0, 2, 0.75},     // 5
      {-0.78199751687981e-2, 0, 3, 0.375}, // 6
      {0.88089493102134e-2, 0, 4, 1.0},    // 7
      {-0.66856572307965, 1, 1, 4},        // 8
      {0.20433810950965, 1, 1, 6},         // 9
      {-0.66212605039687e-4, 1, 1, 12},    // 10
      {-0.19232721156002, 1, 2, 1},        // 11
      {-0.25709043003438, 1, 2, 5},        // 12
      {0.16074868486251, 1, 3, 4},         // 13
      {-0.40092828925870e-1, 1, 4, 2},     // 14
      {0.39343422603254e-6, 1, 4, 13},     // 15
      {-0.75941377088144e-5, 1, 5, 9},     // 16
      {0.56250979351888e-3, 1, 7, 3},      // 17
      {-0.15608652257135e-4, 1, 9, 4},     // 18
      {0.11537996422951e-8, 1, 10, 11},    // 19
      {0.36582165144204e-6, 1, 11, 4},     // 20
      {-0.13251180074668e-11, 1, 13, 13},  // 21
      {-0.62639586912454e-9, 1, 15, 1},    // 22
      {-0.10793600908932, 2, 1, 7},        // 23
      {0.17611491008752e-1, 2, 2, 1},      // 24
      {0.22132295167546, 2, 2, 9},         // 25
      {-0.40247669763528, 2, 2, 10},       // 26
      {0.58083399985759, 2, 3, 10},        // 27
      {0.49969146990806e-2, 2, 4, 3},      // 28
      {-0.31358700712549e-1, 2, 4, 7},     // 29
      {-0.74315929710341, 2, 4, 10},       // 30
      {0.47807329915480, 2, 5, 10},        // 31
      {0.20527940895948e-1, 2, 6, 6},      // 32
      {-0.13636435110343, 2, 6, 10},       // 33
      {0.14180634400617e-1, 2, 7, 10},     // 34
      {0.83326504880713e-2, 2, 9, 1},      // 35
      {-0.29052336009585e-1, 2, 9, 2},     // 36
      {0.38615085574206e-1, 2, 9, 3},      // 37
      {-0.20393486513704e-1, 2, 9, 4},     // 38
      {-0.16554050063734e-2, 2, 9, 8},     // 39
      {0.19955571979541e-2, 2, 10, 6},     // 40
      {0.15870308324157e-3, 2, 10, 9},     // 41
      {-0.16388568342530e-4, 2, 12, 8},    // 42
      {0.43613615723811e-1, 3, 3, 16},     // 43
      {0.34994005463765e-1, 3, 4, 22},     // 44
      {-0.76788197844621e-1, 3, 4, 23},    // 45
      {0.22446277332006e-1, 3, 5, 23},     // 46
      {-0.62689710414685e-4, 4, 14, 10},   // 47
      {-0.55711118565645e-9, 6, 3, 50},    // 48
      {-0.19905718354408, 6, 6, 44},       // 49
      {0.31777497330738, 6, 6, 46},        // 50
      {-0.11841182425981, 6, 6, 50},       // 51
  };
  static constexpr GaussianTerm kGaussianTerms[3] = {
      {-0.31306260323435e2, 3, 0, 20, 150, 1.21, 1},  // 52
      {0.31546140237781e2, 3, 1, 20, 150, 1.21, 1},   // 53
      {-0.25213154341695e4, 3, 4, 20, 250, 1.25, 1},  // 54
  };
  static constexpr NonAnalyticTerm kNonAnalyticTerms[2] = {
      {-0.14874640856724, 3.5, 0.85, 0.3, 0.32, 0.2, 28, 700},  // 55
      {0.31806110878444, 3.5, 0.95, 0.3, 0.32, 0.2, 32, 800},   // 56
  };

  // Critical temperature (K) and molar volume (m3/mol: 0.018015268 kg/mol over 322 kg/m3).
  static constexpr double kTc = 647.096;
  static constexpr double kVc = 0.018015268 / 322;
  // The gas constant of the release (J/(mol K)), 0.46151805 kJ/(kg K) times 18.015268 g/mol,
  // and its ratio to the library's 8.31434: the factor of phi in the model's A/(RT).
  static constexpr double kGasConstant = 0.46151805e3 * 0.018015268;
  static constexpr double kGasConstantRatio = kGasConstant / kaldux::kGasConstant;

  Wagner();
  ~Wagner() override;

  // Sizes the graph for [T, V, x_0 .. x_(n-1)]: tau depends on T only, delta on V only.
  void number_of_components(int n) override;
  // Writes tau = Tc/T and delta = Vc/V with their pure derivatives to fourth order.
  void calculate_fixed_parameters() override;

  // tau = Tc/T into a leaf of [T, V, ...] with its T derivatives, delta = Vc/V with its V
  // derivatives, to fourth order; the mixed entries stay 0. Shared with the ideal-gas term.
  static void writeReducedVariables(Leaf& tau, Leaf& delta, double T, double V);

private:
  void build();
  // Names the node and takes the term's own reference on it.
  static void hold(Expression& node, const char* name);
  // The node of delta^d, tau^t, exp(-delta^c) and exp(-delta^c) delta^d.
  Expression& deltaPower(int d);
  Expression& tauPower(double t);
  Expression& expDelta(int c);
  Expression& expDeltaPower(int c, int d);

  // --- Reduced variables ------------------------------------------------------------------
  Leaf delta_;
  Leaf tau_;

  // --- Powers of delta --------------------------------------------------------------------
  Square delta2_;
  Cube delta3_;
  Square delta4_;
  Product delta5_;
  Square delta6_;
  Product delta7_;
  Product delta9_;
  Product delta10_;
  Product delta11_;
  Square delta12_;
  Product delta13_;
  Square delta14_;
  Product delta15_;

  // --- Powers of tau: the fractional ones of terms 1, 2, 4, 5, 6, then the integer ones --------
  static constexpr int kFractionalTau = 5;
  Power tauFraction_[kFractionalTau];
  Square tau2_;
  Cube tau3_;
  Square tau4_;
  Product tau5_;
  Square tau6_;
  Product tau7_;
  Square tau8_;
  Product tau9_;
  Square tau10_;
  Product tau11_;
  Square tau12_;
  Product tau13_;
  Square tau16_;
  Square tau22_;
  Product tau23_;
  Square tau44_;
  Square tau46_;
  Product tau50_;

  // --- exp(-delta^c), c = 1, 2, 3, 4, 6, and its products with powers of delta --------------
  Exponential e1_;
  Exponential e2_;
  Exponential e3_;
  Exponential e4_;
  Exponential e6_;
  static constexpr int kExpDeltaPowers = 27;
  Product expDeltaPower_[kExpDeltaPowers];

  // --- Gaussian terms 52..54 ----------------------------------------------------------------
  Sum1 deltai52_;  // delta - eps
  Sum1 taui52_;    // tau - gamma (52, 53)
  Sum1 taui54_;    // tau - gamma (54)
  Square deltai52sq_;
  Square taui52sq_;
  Square taui54sq_;
  Sum2 expo52_;  // -beta (tau - gamma)^2 - alpha (delta - eps)^2
  Sum2 expo53_;
  Sum2 expo54_;
  Exponential e52_;  // n_i exp(expo)
  Exponential e53_;
  Exponential e54_;
  Product delta3tau_;
  Product delta3tau4_;

  // --- Non-analytic terms 55, 56 ------------------------------------------------------------
  Sum1 deltam1_;  // delta - 1
  Sum1 taum1_;    // tau - 1
  Square deltam1sq_;
  Square taum1sq_;
  Sum2 expophi55_;  // -C (delta - 1)^2 - D (tau - 1)^2
  Exponential phi55_;
  Sum2 expophi56_;
  Exponential phi56_;
  Power deltat_;  // A [(delta - 1)^2]^(1/(2 beta))
  Power deltad_;  // B [(delta - 1)^2]^a
  Sum2 theta_;    // (1 - tau) + A [(delta - 1)^2]^(1/(2 beta))
  Square theta2_;
  Sum2 bigDelta_;  // theta^2 + B [(delta - 1)^2]^a
  Power pdelta55_;  // Delta^b
  Power pdelta56_;
  Product deltaphi55_;  // delta psi
  Product deltaphi56_;

  // --- The 56 terms and their sum (the root, on the heap) ------------------------------------
  static constexpr int kTerms = 56;
  Product a_[kTerms];
  Sum* sum_ = nullptr;
};

}  // namespace kaldux
