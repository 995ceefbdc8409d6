#pragma once
// Dipole: the dipole-dipole attraction of the Anderko-Pitzer models, the reduced Helmholtz
// energy of a mixture of dipolar hard spheres as the Pade approximant (Anderko and Pitzer
// 1993)
//
//   A = A2^2 / (A2 - A3)
//   A2 = K2(x) T^-2 d I2(eta),   A3 = K3(x) T^-3 d^2 I1(eta) I2(eta)
//   eta = b(x) d,  d = 1 / (4V)
//   I1 = 1 + 0.351469 eta - 1.83943 eta^2 + 5.95676 eta^3
//   I2 = 1 + 1.6054 eta - 4.4521 eta^2 + 10.0368 eta^3
//
// with the full symmetric sums K2(x) = sum K2_ij x_i x_j, K3(x) = sum K3_ijk x_i x_j x_k and
// b(x) = sum b_ij x_i x_j over the components. Each component is given by its covolume b_i
// (m3/mol, as in Boublik) and its dipole moment mu_i (debye):
//   m_i = (95.59 mu_i)^2 / (1e6 b_i)                 (K)
//   b_ij = ((b_i^(1/3) + b_j^(1/3)) / 2)^3,   t_ijk = (b_ij b_jk b_ik)^(1/3)
//   K2_ij = -4 b_i b_j m_i m_j / (3 b_ij)
//   K3_ijk = 10 b_i b_j b_k t_ijk^2 m_i m_j m_k / (9 b_ij b_jk b_ik)
// For one component A2 = -(4/3) eta (m/T)^2 I2 and A3 = (10/9) eta^2 (m/T)^3 I1 I2. With every
// moment 0 the quotient is 0/0, which the division node turns into 0: non-polar fluids get no
// contribution. T in K, V in m3/mol.
//
// An evaluation before set_parameters fails (the term's flag).
#include <initializer_list>
#include <span>

#include "kaldux/expression/Linear.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class Dipole : public Attraction {
public:
  // --- Coefficients of I1 and I2 in eta, eta^2, eta^3 -------------------------------------
  static constexpr double kI1[3] = {0.351469, -1.83943, 5.95676};
  static constexpr double kI2[3] = {1.6054, -4.4521, 10.0368};
  // m = (kDipoleFactor mu)^2 / (1e6 b): mu in debye, b in m3/mol, m in K.
  static constexpr double kDipoleFactor = 95.59;

  Dipole();
  ~Dipole() override;

  // Sizes the term for n >= 1 components: the graph over [T, V, x_0 .. x_(n-1)] (d depends on
  // V, T2 and T3 on T, the three forms on the mole fractions) and zeroed parameter tables.
  void number_of_components(int n) override;

  // The n covolumes (m3/mol), then the n dipole moments (debye), in component order; computes
  // every table and loads K2, K3 and b. The variadic form takes exactly 2n values (the
  // caller's duty); the list and span forms print a message and store nothing on another
  // count.
  void set_parameters(double b0, ...);
  void set_parameters(std::initializer_list<double> covolumesThenMoments);
  void set_parameters(std::span<const double> covolumesThenMoments);

  // Tables after set_parameters (indices i >= j >= k): reduced dipole strength m_i (K),
  // pair covolume b_ij (m3/mol), K2_ij (m3 K^2/mol), K3_ijk (m6 K^3/mol2).
  double reducedDipoleStrength(int i) const { return m_[i]; }
  double pairCovolume(int i, int j) const { return bij_[i][j]; }
  double K2coefficient(int i, int j) const { return K2ij_[i][j]; }
  double K3coefficient(int i, int j, int k) const { return K3ijk_[i][j][k]; }

  // T2 = 1/T^2 and T3 = 1/T^3 to second order in T; the mole fractions to the forms.
  void calculate_fixed_parameters() override;
  // d = 1/(4V) to second order in V.
  void calculate_volume_dependent_parameters() override;
  // The third and fourth derivatives of T2, T3 and d.
  void calculate_high_order_parameters() override;

private:
  void releaseParameters();
  void store(const double* values);

  // --- Nodes, operands before the nodes that link them -------------------------------------
  Leaf T2;        // 1/T^2
  Leaf T3;        // 1/T^3
  Leaf d;         // 1/(4V)
  Square d2;      // d^2
  LineaX2 b;      // sum b_ij x_i x_j
  Product eta;    // b d
  Square eta2;
  Cube eta3;
  Sum I1;
  Sum I2;
  Product I3;     // I2 I1
  LineaX2 K2;     // sum K2_ij x_i x_j
  LineaX3 K3;     // sum K3_ijk x_i x_j x_k
  Product K2T2;   // K2 T2
  Product K3T3;   // K3 T3
  Product K2d;    // K2T2 d
  Product K3d2;   // K3T3 d2
  Product A2;     // K2d I2
  Product A3;     // K3d2 I3
  Square A2sq;    // A2^2
  Sum2 A2mA3;     // A2 - A3

  Division* A = nullptr;  // the root: A2sq / A2mA3

  // --- Parameters, allocated by number_of_components ---------------------------------------
  double* mu_ = nullptr;       // debye
  double* m_ = nullptr;        // K
  double* bi_ = nullptr;       // m3/mol
  double** bij_ = nullptr;     // m3/mol
  double*** tijk_ = nullptr;   // m3/mol
  double** K2ij_ = nullptr;
  double*** K3ijk_ = nullptr;
  bool parametrised_ = false;
};

}  // namespace kaldux
