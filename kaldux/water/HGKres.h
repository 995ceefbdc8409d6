#pragma once
// HGKres: the residual function of the Haar-Gallagher-Kell equation of state for water
// (L. Haar, J. S. Gallagher and G. S. Kell, NBS/NRC Steam Tables, 1984), as one term of A/(RT)
// of one mole over [T, V, x]:
//
//   A_res = 1/(R T) [ sum(i = 1..36)  (M g_i/k_i) (T0/T)^l_i (1 - exp(-rho))^k_i
//                   + sum(i = 37..40) M' g_i delta_i^l_i exp(-alpha_i delta_i^k_i - beta_i tau_i^2) ]
//   delta_i = rho/rho_i - 1,  tau_i = T/T_i - 1
//
// The published function is a Helmholtz energy in J/g of rho in g/cm3 (rho = 18.0152 g/mol
// over V); each coefficient is multiplied by the molar mass (M = 18.0152 g/mol for terms 1..36,
// M' = 18.015268 g/mol for terms 37..40) and the bracket by 1/(R T), R = 8.31434 J/(mol K).
// T0 = 647.074 K, with its powers as the stored rounded values T02 .. T06.
//
// Powers of 1 - exp(-rho) and of T0/T are nodes of their own, shared by the terms. The nodes
// are members, operands declared before the nodes that link them; only the root product is
// allocated apart. For one component only: another count is refused (a message, the term's
// failure flag, the term unsized).
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class HGKres : public MultiParInteraction {
public:
  // --- Coefficients, in the order of the publication ----------------------------------------
  // g_i (J/g) of the 40 terms; g_40 = -93.0 is the published coefficient of the last term.
  static constexpr double GG[40] = {
      -530.62968529023,  2274.4901424408,  787.79333020687,  -69.830527374994,   // 1-4
      17863.832875422,   -39514.731563338, 33803.884280753,  -13855.050202703,   // 5-8
      -256374.3661326,   482125.75981415,  -341830.1696966,  122231.56417448,    // 9-12
      1179743.3655832,   -2173481.0110373, 1082995.216862,   -254419.98064049,   // 13-16
      -3137777.4947767,  5291191.0757704,  -1380257.7177877, -251099.14369001,   // 17-20
      4656182.6115608,   -7275277.3275387, 417742.46148294,  1401635.8244614,    // 21-24
      -3155523.1392127,  4792966.6384584,  409126.64781209,  -1362636.9388386,   // 25-28
      696252.20862664,   -1083490.0096447, -227228.27401688, 383654.8600066,     // 29-32
      6883.3257944332,   21757.245522644,  -2662.794482977,  -70730.418082074,   // 33-36
      -0.225,            -1.68,            0.055,            -93.0,              // 37-40
  };
  // k_i: the power of 1 - exp(-rho) of terms 1..36 (0 for the Gaussian terms).
  static constexpr int kk[40] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5,
                                 6, 6, 6, 6, 7, 7, 7, 7, 9, 9, 9, 9, 3, 3, 1, 5, 0, 0, 0, 0};
  // l_i: the power of T0/T of terms 1..36.
  static constexpr int ll[36] = {1, 2, 4, 6, 1, 2, 4, 6, 1, 2, 4, 6, 1, 2, 4, 6, 1, 2,
                                 4, 6, 1, 2, 4, 6, 1, 2, 4, 6, 1, 2, 4, 6, 0, 3, 3, 3};
  // Terms 37..40: g_i delta_i^l exp(-alpha delta_i^k - beta tau_i^2).
  struct GaussianTerm {
    double rho;  // g/cm3
    double T;    // K
    double alpha;
    double beta;
    int l;
    int k;
  };
  static constexpr GaussianTerm kGaussianTerms[4] = {
      {0.319, 640, 34, 20000, 0, 2},   // 37
      {0.319, 640, 40, 20000, 2, 2},   // 38
      {0.319, 641.6, 30, 40000, 0, 2}, // 39
      {1.55, 270, 1050, 25, 0, 4},     // 40
  };

  // T0 (K) and its stored powers.
  static constexpr double T0 = 647.074;
  static constexpr double T02 = 418704.7615;
  static constexpr double T03 = 270932964.8;
  static constexpr double T04 = 1.753137e11;
  static constexpr double T06 = 7.340467e16;
  // Molar masses (g/mol) of terms 1..36 and 37..40, gas constant (J/(mol K)).
  static constexpr double kM = 18.0152;
  static constexpr double kMGaussian = 18.015268;
  static constexpr double kR = kGasConstant;

  HGKres();
  ~HGKres() override;

  // One component only; any other count is refused (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // 1/(R T), (T0/T)^n for n = 1, 2, 3, 4, 6 and tau_i with their T derivatives.
  void calculate_fixed_parameters() override;
  // rho and delta_i (rho in g/cm3) with their V derivatives to fourth order.
  void calculate_volume_dependent_parameters() override;

private:
  // The node of (1 - exp(-rho))^k and of (T0/T)^l.
  Expression& KPower(int k);
  Expression& LPower(int l);

  // --- Leaves ---------------------------------------------------------------------------
  Leaf A0_;   // 1/(R T)
  Leaf kro_;  // rho
  Leaf L1_, L2_, L3_, L4_, L6_;  // (T0/T)^n
  Leaf tau37_, tau39_, tau40_;   // T/T_i - 1
  Leaf delta37_, delta40_;       // rho/rho_i - 1

  // --- Powers of 1 - exp(-rho) ------------------------------------------------------------
  Exponential K1_;  // 1 - exp(-rho)
  Square K2_;
  Cube K3_;
  Product K4_, K5_, K6_, K7_, K9_;

  // --- Terms 1..36: K1^k (T0/T)^l; term 33 (l = 0) is K3 itself ---------------------------
  static constexpr int kProducts = 35;
  Product B_[kProducts];

  // --- Gaussian terms 37..40 ----------------------------------------------------------------
  Square tau237_, tau239_, tau240_;
  Square delta237_, delta240_, delta440_;
  Sum2 u37_, u38_, u39_, u40_;  // -alpha delta^k - beta tau^2
  Exponential B37_, e38_, B39_, B40_;
  Product B38_;  // delta^2 exp(u38)

  // --- The bracket and the root A0 A1 (on the heap) -----------------------------------------
  Sum A1_;
  Product* product_ = nullptr;
};

}  // namespace kaldux
