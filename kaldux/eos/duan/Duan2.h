#pragma once
// Duan2: the two-component Duan-Moller-Weare term (Duan, Moller and Weare 1992), a Duan term
// whose seven coefficients are mixture values over the components 1 and 2 (in the order the
// phase adds them). With each component's reducing volume Vc_i = R Tc_i / Pc_i, tau_i = Tc_i/T
// and its constant set,
//
//   B_i = a1 + a2 tau_i^2 + a3 tau_i^3   (C, D, E alike with a4..a6, a7..a9, a10..a12)
//   F_i = alpha tau_i^3,   beta_i = beta,   gamma_i = gamma,
//
// the cross quantities of k molecules of 1 and m of 2 are cube-root means,
//   X(k, m) = ((k cbrt X_1 + m cbrt X_2) / (k + m))^3   (the cube root keeps the sign),
//   Vc(k, m) = ((k Vc_1^(1/3) + m Vc_2^(1/3)) / (k + m))^3,
// and the coefficients
//
//   Bd   = x1^2 Vc_1 B_1 + 2 x1 x2 Vc(1,1) k1 B(1,1) + x2^2 Vc_2 B_2
//   Cd   = x1^3 Vc_1^2 C_1 + 3 x1^2 x2 Vc(2,1)^2 k2 C(2,1) + 3 x1 x2^2 Vc(1,2)^2 k3 C(1,2)
//          + x2^3 Vc_2^2 C_2
//   Dd   = sum_m w_m x1^(5-m) x2^m Vc(5-m,m)^4 D(5-m,m),   w = 1 5 10 10 5 1
//   Ed   = sum_m w_m x1^(6-m) x2^m Vc(6-m,m)^5 E(6-m,m),   w = 1 6 15 20 15 6 1
//   Fd   = x1^2 Vc_1^2 F_1 + 2 x1 x2 Vc(1,1)^2 F(1,1) + x2^2 Vc_2^2 F_2
//   beta1 = 1 + x1 beta_1 + x2 beta_2
//   gama = the cubic sum of Vc^2 gamma, as Cd without binary parameters
//
// The binary parameters k1, k2, k3 are functions of T from the tables of the pair: 1
// water-carbon dioxide, 2 water-methane (the type at construction), 3 carbon dioxide-methane;
// any other type gives k = 1. k2 multiplies the group of two molecules of the table's first
// component (water, water, carbon dioxide), k3 that of two of the other, whichever order the
// phase added them in (set_binary_type), so that a mixture does not depend on the order of its
// components. Outside a table's ranges the coefficients of the nearest range apply
// (water-methane and water-carbon dioxide; the latter also fails the evaluation below
// 323.15 K and above 1273.15 K). Carbon dioxide-methane fails every evaluation at or below
// 498.15 K, where its published parameters give no physical mixture (a message on the error
// stream, once), and takes k = 1 above. T in K, V in m3/mol.
//
// Ownership: the leaves, binary parameters, power means, products and the seven terms of Ed
// are members held by the term; the coefficient entries of the five mixing sums belong to the
// sums, the Ed entries to Ed's terms; the seven coefficients are held by the base's nodes. The
// destructor deletes the root, then has the base let go of the coefficients (the sums, Ed and
// beta1 go then, with the sums' entries), before any member goes.
//
// An evaluation before both components are loaded fails (the term's flag).
#include <string>

#include "kaldux/eos/duan/BIPDuan.h"
#include "kaldux/eos/duan/Duan.h"
#include "kaldux/expression/Geom.h"
#include "kaldux/expression/SumX2.h"
#include "kaldux/expression/SumX3.h"
#include "kaldux/expression/SumX5.h"

namespace kaldux {

class Duan2 : public Duan {
public:
  // Pairs of the binary-parameter tables.
  enum BinaryType : short { kWaterCarbonDioxide = 1, kWaterMethane = 2, kCarbonDioxideMethane = 3 };
  // The range of the mixtures in their publication (Duan, Moller and Weare 1992, part II:
  // mixtures from 50 to 1000 degrees C and 0 to 1000 bar): K, K, bar. The phases of two
  // components (DMW2, DMWEOS) give no state outside it.
  static constexpr double kMixtureTmin = 323.15, kMixtureTmax = 1273.15, kMixturePmax = 1000.0;

  Duan2();
  ~Duan2() override;

  // Two components only: the graph over [T, V, x1, x2]. Any other count is refused
  // (takesComponentCount: "Can handle only two-component systems." on the standard error
  // stream, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // Component i (0 or 1; any other index stores nothing): Tc (K), Pc (bar) and the fifteen
  // constants a1 ... a12, alpha, beta, gamma. Once the term is sized and both components are
  // loaded, the mixing rules are finished (again).
  void set_parameters(int i, double Tc, double Pc, double* constants);
  void set_parameters(int i, double Tc, double Pc, const Constants& constants);
  // The table of the binary parameters (BinaryType); any other value: k1 = k2 = k3 = 1.
  // swapped: the table's first component is this term's component 2.
  void set_binary_type(short type, bool swapped = false);

  // Binary parameters, monomials, pure leaves, the mixing sums' fractions and beta1 at the
  // term's T and x.
  void calculate_fixed_parameters() override;
  // The twelve pseudo-critical volumes from Vc_1 and Vc_2.
  void calculate_pseudo_critical_volumes();
  // The seven monomial leaves x1^(6-m) x2^m with their composition derivatives.
  void calculate_x6_derivatives();
  // The pure leaves of component 1 (i = 0) or 2 (any other i) at the term's T.
  void calculate_virial_coefficients(int i);

  short getBinaryType() const { return binaryType_; }
  // Why the pair has no state at T (K): carbon dioxide-methane at or below 498.15 K, where its
  // binary parameters give no physical mixture; empty where it has.
  std::string noMixtureAt(double T) const;
  double getCriticalTemperature(int i) const { return fluid_[i].Tc; }  // K
  double getCriticalPressure(int i) const { return fluid_[i].Pc; }     // Pa
  double getReducingVolume(int i) const { return fluid_[i].Vc; }       // m3/mol
  // Vc(k, m) (m3/mol) for k + m from 2 to 6, once the mixing rules are finished.
  double pseudoCriticalVolume(int k, int m) const { return Vcm_[k][m]; }
  // k1, k2, k3 (which = 1, 2, 3) as the last evaluation left them.
  BIPDuan& binaryParameter(int which) { return which == 1 ? k1 : (which == 2 ? k2 : k3); }
  bool isLoaded() const { return finished_; }

private:
  // Scaled copy s u, made on the heap.
  Sum1* scaledCopy(Expression& u);
  // A power mean of k copies of x1 and m copies of x2.
  void makeMean(Geom& mean, Leaf& x1, int k, Leaf& x2, int m);
  void finishMixingRules();
  // Sets k1, k2, k3 for the binary type at T; false for a water-carbon dioxide temperature
  // outside its table.
  bool setBinaryParameters(double T);

  // --- Component data -------------------------------------------------------------------
  FluidConstants fluid_[2];
  bool loaded_[2] = {false, false};
  bool finished_ = false;
  // Vc(k, m), k + m <= 6 (m3/mol)
  double Vcm_[7][7] = {};

  // --- Member nodes, operands before the nodes that link them -------------------------------
  Leaf B[2], C[2], D[2], E[2], F[2], gamma[2], beta[2];
  Leaf x6[7];  // x1^(6-m) x2^m
  BIPDuan k1, k2, k3;
  Geom meanB, C21, C12;
  Geom D41, D32, D23, D14, F11, gamma21, gamma12, E51, E42, E33, E24, E15;
  Product k1B, k2C21, k3C12;  // k1 B(1,1), k2 C(2,1), k3 C(1,2)
  Product Ed6[7];             // x1^(6-m) x2^m Vc(6-m,m)^5 E(6-m,m)

  // --- Scaled copies on the heap (entries of the sums, operands of Ed6) ----------------------
  Sum1 *B11 = nullptr, *B22 = nullptr, *B12 = nullptr;
  Sum1 *C111 = nullptr, *C222 = nullptr, *C112 = nullptr, *C122 = nullptr;
  Sum1* Dkm[6] = {};  // D(5-m, m)
  Sum1* Ekm[7] = {};  // E(6-m, m)
  Sum1 *F11s = nullptr, *F22s = nullptr, *F12s = nullptr;
  Sum1 *g111 = nullptr, *g222 = nullptr, *g112 = nullptr, *g122 = nullptr;

  // --- The coefficients as their kinds (the base holds them) ---------------------------------
  SumX2* sumB = nullptr;
  SumX3* sumC = nullptr;
  SumX5* sumD = nullptr;
  Sum* sumE = nullptr;
  SumX2* sumF = nullptr;
  Leaf* leafBeta1 = nullptr;
  SumX3* sumGamma = nullptr;
  SumF* sums_[5] = {};  // the mixing sums in the order Bd, Cd, Dd, Fd, gama

  short binaryType_ = kWaterMethane;
  bool swapped_ = false;
  // the carbon dioxide-methane refusal has been reported
  bool reportedOutside_ = false;
};

}  // namespace kaldux
