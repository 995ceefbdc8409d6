#pragma once
// IUPAC: the IUPAC equation of state of carbon dioxide (Angus, Armstrong and de Reuck 1976) as
// one term, a double sum in the reduced variables W = V*/V - 1 and Y = T*/T - 1 with
// V* = 1/10630 m3/mol and T* = 304.2 K:
//
//   a = -ln V + sum over (i, j) of b_ij W^(i+1) Y^j,   b_ij = B_ij / (i + 1)
//   Z = 1 + (1 + W) sum over (i, j) of B_ij W^i Y^j
//
// with the fifty coefficients B_ij of W^i Y^j in (Z - 1)/(1 + W): j = 0, 1, 2 take i = 0 to 9,
// j = 3 takes i = 0 to 7, j = 4 i = 0 to 5, j = 5 i = 0 to 4 and j = 6 i = 0 only. The term
// carries -ln V, so a phase of this term alone has Z = 1 at infinite volume; at zero density
// (W = -1) the double sum keeps a function of T alone, which the offset term IUPACCO2ID
// removes in fugacity mode. T in K, V in m3/mol. One component only.
#include <array>

#include "kaldux/eos/IUPACDensityTerm.h"

namespace kaldux {

// Y = T*/T - 1 (T* = 304.2 K) and its powers to Y^6, the temperature chain of the IUPAC carbon
// dioxide terms: a leaf and the nodes over it, named "Y1" to "Y6" and held by their owner.
class IUPACTemperaturePowers {
public:
  static constexpr double kTr = 304.2;  // K

  IUPACTemperaturePowers();
  // Y^j, j = 1 .. 6.
  Expression& power(int j) { return *Y[j]; }
  Leaf& leaf() { return Y1; }
  // Y and its four T derivatives at T (K).
  void write(double T);

private:
  Leaf Y1;
  Square Y2;
  Product Y3, Y4, Y5, Y6;
  Expression* Y[7] = {};
};

class IUPAC : public IUPACDensityTerm {
public:
  static constexpr double kVr = 9.407337723424271e-5;  // m3/mol, 1/10630
  static constexpr double kTr = IUPACTemperaturePowers::kTr;
  // Rows i = 0 .. 9 of each column j = 0 .. 6.
  static constexpr int kRows[7] = {10, 10, 10, 8, 6, 5, 1};
  static constexpr int kTerms = 50;
  // B_ij, the coefficient of W^i Y^j in (Z - 1)/(1 + W); 0 where the table has none.
  static constexpr double B[10][7] = {
      {-0.725854437, -1.68332974, 0.259587221, 0.376945574, -0.67075537, -0.871456126,
       -0.149156928},
      {0.447869183, 1.26050691, 5.96957049, 15.4645885, 19.4449475, 8.64880497, 0},
      {-0.172011999, -1.83458178, -4.61487677, -3.82121926, 3.60171349, 4.92265552, 0},
      {0.00446304911, -1.76300541, -11.1436705, -27.8215446, -27.168572, -6.42177872, 0},
      {0.255491571, 2.37414246, 7.50925141, 6.61133318, -2.4266321, -2.57944032, 0},
      {0.0594667298, 1.16974683, 7.4370641, 15.0646731, 9.57496845, 0, 0},
      {-0.14796001, -1.69233071, -4.68219937, -3.13517448, 0, 0, 0},
      {0.0136710441, -0.10049233, -1.63653806, -1.87082988, 0, 0, 0},
      {0.0392284575, 0.441503812, 0.88674197, 0, 0, 0, 0},
      {-0.0119872097, -0.0846051949, 0.046456437, 0, 0, 0, 0}};

  // b_ij = B_ij / (i + 1), the coefficient of W^(i+1) Y^j in a.
  static constexpr double b(int i, int j) { return B[i][j] / (i + 1); }
  // c_j = sum over the rows of (-1)^(i+1) b_ij, the double sum at zero density (W = -1) by
  // powers of Y, summed in row order.
  static std::array<double, 7> zeroDensityCoefficients();

  IUPAC();
  ~IUPAC() override;

  // One component: the graph over [T, V, x_0]. Any other count is refused
  // (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // Y with its T derivatives to fourth order.
  void calculate_fixed_parameters() override;

private:
  // --- Nodes over the density powers of the base, operands before the nodes that link them
  IUPACTemperaturePowers Y;
  Product Aij[kTerms - 10];           // W^(i+1) Y^j for j >= 1, column by column
};

}  // namespace kaldux
