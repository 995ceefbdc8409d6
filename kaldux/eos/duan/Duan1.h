#pragma once
// Duan1: the one-component Duan-Moller-Weare term (Duan, Moller and Weare 1992). Its seven
// coefficients are leaves computed at each temperature from the critical temperature Tc (K),
// the critical pressure Pc and fifteen constants a1 ... a12, alpha, beta, gamma, with
// tau = Tc/T and Vc = R Tc / Pc (R = 8.31434 J/(mol K), Pc in Pa):
//
//   Bd = (a1 + a2 tau^2 + a3 tau^3) Vc        Cd = (a4 + a5 tau^2 + a6 tau^3) Vc^2
//   Dd = (a7 + a8 tau^2 + a9 tau^3) Vc^4      Ed = (a10 + a11 tau^2 + a12 tau^3) Vc^5
//   Fd = alpha tau^3 Vc^2     beta1 = 1 + beta     gama = gamma Vc^2
//
// The term carries -ln V: a phase of this term alone has Z = 1 at infinite volume, and no
// ideal-gas temperature dependence. One component only. An evaluation before set_parameters
// fails (the term's flag).
#include <array>

#include "kaldux/eos/duan/Duan.h"

namespace kaldux {

class Duan1 : public Duan {
public:
  // A constant set of the 1992 equation with the critical constants it goes with.
  struct ConstantSet {
    double Tc;  // K
    double Pc;  // bar
    Constants a;
  };
  // Water, methane (Tc 190.06 K, not 190.6) and carbon dioxide.
  static constexpr ConstantSet kWater = {
      647.25, 221.19,
      {0.086444922, -0.396918955, -0.0573334886, -0.000293893, -0.00415775512, 0.0199496791,
       0.000118901426, 0.000155212063, -0.000106855859, -4.93197687e-06, -2.73739155e-06,
       2.65571238e-06, 0.00896079018, 4.02, 0.0257}};
  static constexpr ConstantSet kMethane = {
      190.06, 46.41,
      {0.0872553928, -0.752599476, 0.375419887, 0.0107291342, 0.0054962636, -0.0184772802,
       0.000318993183, 0.000211079375, 2.01682801e-05, -1.65606189e-05, 0.000119614546,
       -0.000108087289, 0.0448262295, 0.75397, 0.077167}};
  static constexpr ConstantSet kCarbonDioxide = {
      304.2, 73.825,
      {0.0899288497, -0.494783127, 0.0477922245, 0.0103808883, -0.0282516861, 0.0949887563,
       0.00052060088, -0.000293540971, -0.00177265112, -2.51101973e-05, 8.93353441e-05,
       7.88998563e-05, -0.0166727022, 1.398, 0.0296}};

  // The range of the methane and carbon dioxide sets in their publication (0 to 1000 degrees
  // C, 0 to 8000 bar): K, K, bar.
  static constexpr double kPureTmin = 273.15, kPureTmax = 1273.15, kPurePmax = 8000.0;

  Duan1();
  ~Duan1() override;

  // Tc (K), Pc (bar) and the fifteen constants in the order a1 ... a12, alpha, beta, gamma;
  // replaces every earlier setting, the reducing volume included.
  void set_parameters(double Tc, double Pc, double* constants);
  void set_parameters(double Tc, double Pc, const Constants& constants);

  double getCriticalTemperature() const { return fluid_.Tc; }  // K
  double getCriticalPressure() const { return fluid_.Pc; }     // Pa
  double getReducingVolume() const { return fluid_.Vc; }       // m3/mol
  const Constants& getConstants() const { return fluid_.a; }

  // One component only: the graph over [T, V, x_0]. Any other count is refused
  // (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // The coefficients with their T derivatives to fourth order.
  void calculate_fixed_parameters() override;
  // The volume leaves to second order; the third and fourth in the high-order hook.
  void calculate_volume_dependent_parameters() override;
  void calculate_high_order_parameters() override;

private:
  void store(double Tc, double Pc, const double* constants);

  FluidConstants fluid_;
  double Vc2_ = 0, Vc4_ = 0, Vc5_ = 0;  // powers of the reducing volume
  bool parametrised_ = false;
};

}  // namespace kaldux
