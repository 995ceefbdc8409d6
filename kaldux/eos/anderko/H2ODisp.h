#pragma once
// H2ODisp: the dispersion term of the Anderko-Pitzer water model (Anderko and Pitzer 1993),
// a Dispersion1 with the water coefficients, Tr = 647.067/T and y = b/(4V):
//
//   A = -(a1 / (R T V)) (1 + c1 y + d1 y^2 + e1 y^3)
//   a1 = 0.171825354 + 0.182838483 Tr + 0.15466527 Tr^2 + 0.010718969 Tr^4   (J m3/mol2)
//   c1 = 2.95354801 - 8.87482349 Tr + 3.17933413 Tr^2 - 0.16869781 Tr^4
//   d1 = 2.13933917 + 9.44220297 Tr - 3.1440167 Tr^2 + 0.14953913 Tr^4
//   e1 = -9
//
// so that C1 = a1, C2 = b a1 c1, C3 = b^2 a1 d1, C4 = b^3 a1 e1 with the covolume b (m3/mol).
// One component only. An evaluation before a covolume has been set fails (the term's flag).
#include "kaldux/eos/anderko/Dispersion1.h"

namespace kaldux {

class H2ODisp : public Dispersion1 {
public:
  // Reducing temperature of Tr (K).
  static constexpr double kTr = 647.067;
  // Constant, Tr, Tr^2 and Tr^4 coefficients of a1, c1 and d1 (no Tr^3 term), and e1.
  static constexpr double ka1[4] = {0.171825354, 0.182838483, 0.15466527, 0.010718969};
  static constexpr double kc1[4] = {2.95354801, -8.87482349, 3.17933413, -0.16869781};
  static constexpr double kd1[4] = {2.13933917, 9.44220297, -3.1440167, 0.14953913};
  static constexpr double ke1 = -9.0;

  H2ODisp();
  ~H2ODisp() override;

  // One component: the graph over [T, V, x_0]. Any other count is refused
  // (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;

protected:
  // The factors of b a1 c1, b^2 a1 d1 and b^3 a1 e1.
  void scaleCoefficients(double b, double b2, double b3) override;

private:
  Sum* a1 = nullptr;
  Sum* c1 = nullptr;
  Sum* d1 = nullptr;
  FVar* e1 = nullptr;       // 0 T - 9
  Product* acb1 = nullptr;  // b a1 c1
  Product* adb1 = nullptr;  // b^2 a1 d1
  Product* aeb1 = nullptr;  // b^3 a1 e1
};

}  // namespace kaldux
