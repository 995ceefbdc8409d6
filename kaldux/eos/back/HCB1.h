#pragma once
// HCB1: the repulsion term of the BACK equation of state for one component, a fluid of hard
// convex bodies whose core volume shrinks with temperature (S. S. Chen and A. Kreglewski, Ber.
// Bunsenges. Phys. Chem. 81 (1977) 1048; T. Boublik, J. Chem. Phys. 63 (1975) 4084):
//
//   A/(RT) = -ln V + (alpha^2 - 1) ln(1 - zeta) + [(alpha^2 + 3 alpha) zeta - 3 alpha zeta^2]
//                                                  / (1 - zeta)^2
//   zeta = 0.74048 V0 / V,  V0 = V00 [1 - C exp(-3 u0 / T)]^3
//
// with T in K, V and V00 in m3/mol, u0 = u0/k in K. The -ln V carries the ideal-gas volume
// dependence: the compressibility of the term is Boublik's
//   [1 + (3 alpha - 2) zeta + (3 alpha^2 - 3 alpha + 1) zeta^2 - alpha^2 zeta^3] / (1 - zeta)^3.
// 0.74048 is the close-packing fraction pi sqrt(2)/6 to five decimals, as the equation has it.
//
// Nodes: "T_", "V_", "mT", "mV", "mlogV" (-ln V), "A12" and "V0" (the core volume), "dzeta"
// (zeta), "dzeta2", "mdzeta" (-zeta), "A0", "A10", "A11" ((1 - zeta)^2), "A1" and the root "A".
// zeta >= 1 (the logarithm of "A0") and V <= 0 fail the evaluation, and so does V <= V00: the
// close-packed core volume is the term's minimum volume (getVolumeMinimum). Between 0.74048 V0
// and V00 the equation still gives numbers, but pressures that swing between +1e5 and -3e5
// bar and roots no fluid has (methane at 150 K and 50 bar: 925 kg/m3 beside the liquid's 365).
#include "kaldux/eos/back/BackTerm.h"

namespace kaldux {

class HCB1 : public BackTerm<Repulsion> {
public:
  HCB1();
  ~HCB1() override;

  // n = 1: the graph sized for [T, V, x1]. Any other count is refused with a message
  // (takesComponentCount).
  void number_of_components(int n) override;
  // alpha (nonsphericity), V00 (m3/mol), u0 = u0/k (K), C; they reach the graph at once.
  void set_parameters(double alpha, double V00, double u0, double C);
  // V00 (m3/mol) once the parameters are set, else 0.
  double getVolumeMinimum() override;

  double alpha() const { return alpha_; }
  double V00() const { return V00_; }
  double u0() const { return u0_; }
  double C() const { return C_; }

private:
  double alpha_ = 0, V00_ = 0, C_ = 0, u0_ = 0;

  StateNodes state_;
  CoreVolume core_;
  HardBodyNodes body_;
  Logarithm A0_;
  Sum2 A10_;
  Division A1_;
};

}  // namespace kaldux
