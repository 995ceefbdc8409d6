#pragma once
// CO2Disp: the perturbation term of the Anderko-Pitzer model of carbon dioxide, a Dispersion1
// with the carbon dioxide coefficients over Tr = 304.2/T:
//
//   A = -(1/(R T)) (a1/V + b ac1/(4V^2) + b^2 ad1/(16V^3) + b^3 ae1/(64V^4))
//   a1  = 0.386491553 - 0.236222839 Tr + 0.351977858 Tr^2 - 0.101456034 Tr^4   (J m3/mol2)
//   ac1 = -0.41850846 + 0.0518786559 Tr
//   ad1 = 1.49548462 + 0.140232739 Tr
//   ae1 = -3.04732284
//
// so that C1 = a1, C2 = b ac1 ("acb1"), C3 = b^2 ad1 ("adb1"), C4 = b^3 ae1 ("aeb1") with the
// covolume b (m3/mol). R = 8.31434 J/(mol K), V in m3/mol. One component only. An evaluation
// before a covolume has been set fails (the term's flag).
#include "kaldux/eos/anderko/Dispersion1.h"

namespace kaldux {

class CO2Disp : public Dispersion1 {
public:
  // Reducing temperature of Tr (K).
  static constexpr double kTr = 304.2;
  // Constant, Tr, Tr^2 and Tr^4 coefficients of a1; constant and Tr coefficient of ac1 and
  // ad1; the constant ae1.
  static constexpr double ka1[4] = {0.386491553, -0.236222839, 0.351977858, -0.101456034};
  static constexpr double kac1[2] = {-0.41850846, 0.0518786559};
  static constexpr double kad1[2] = {1.49548462, 0.140232739};
  static constexpr double kae1 = -3.04732284;

  CO2Disp();
  ~CO2Disp() override;

  // One component: the graph over [T, V, x_0]. Any other count is refused
  // (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;

  // The four temperature-independent coefficients, in place of the published ones: the
  // constants of a1, ac1 and ad1 and the constant ae1 (a fit's trial parameters). Rewrites
  // node scalars only; the covolume scales stay.
  void setFittingParameters(double p0, double p1, double p2, double p3);

protected:
  // The scales of b ac1, b^2 ad1 and b^3 ae1.
  void scaleCoefficients(double b, double b2, double b3) override;

private:
  Sum* a1 = nullptr;
  Sum1* ac1 = nullptr;
  Sum1* ad1 = nullptr;
  FVar* ae1 = nullptr;      // 0 T - 3.04732284
  Sum1* acb1 = nullptr;     // b ac1
  Sum1* adb1 = nullptr;     // b^2 ad1
  Sum1* aeb1 = nullptr;     // b^3 ae1
};

}  // namespace kaldux
