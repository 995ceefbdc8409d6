#pragma once
// HCB2: the repulsion term of the BACK equation of state for two components, the hard-convex-
// body energy of HCB1 in a one-fluid form whose nonsphericity and core volume follow the
// composition:
//
//   A/(RT) = -ln V + (alpha^2 - 1) ln(1 - zeta) + [(alpha^2 + 3 alpha) zeta - 3 alpha zeta^2]
//                                                  / (1 - zeta)^2
//   zeta = 0.74048 V0/V,  alpha = alpha1 x1 + alpha2 x2,
//   V0 = x1^2 V01 + 2 x1 x2 V12 + x2^2 V02,  V12 = f (V01 + V02)/2,
//   V0i = V00_i [1 - C exp(-3 u0_i/T)]^3
//
// over [T, V, x1, x2] (K, m3/mol, mole fractions, x1 and x2 independent). At a pure
// composition the term equals HCB1 with that component's parameters.
//
// The minimum volume (getVolumeMinimum) is the close-packed core volume of the composition,
// x1^2 V00_1 + x1 x2 f (V00_1 + V00_2) + x2^2 V00_2; a volume at or below it fails the
// evaluation (see HCB1).
//
// Parameters come in two steps: the setters store them, finalize_parameters writes them into
// the graph. Until a first finalize_parameters every evaluation fails.
//
// Nodes: "T_", "V_", "x1_", "x2_", "mT", "mV", the mixture core volume (BinaryCoreVolume),
// "mlogV", "dzeta", "dzeta2", "mdzeta", "logdzeta" (ln(1 - zeta)), "alpha", "alphaSq",
// "alpha21", "alpha23", "A0", "A100", "A101", "A10", "A11", "A1" and the root "A".
#include "kaldux/eos/back/BackTerm.h"

namespace kaldux {

class HCB2 : public BackTerm<Repulsion> {
public:
  HCB2();
  ~HCB2() override;

  // n = 2: the graph sized for [T, V, x1, x2]. Any other count is refused with a
  // message (takesComponentCount: the failure flag, the term unsized).
  void number_of_components(int n) override;
  // Component i = 0 or 1: alpha, V00 (m3/mol), u0 = u0/k (K); C is stored whatever i is, and
  // serves both components.
  void set_parameters_of_component(int i, double alpha, double V00, double u0, double C);
  // f: the factor on the mean of the two core volumes.
  void set_binary_parameters(double V12_factor);
  // Writes the stored parameters into the graph.
  void finalize_parameters();
  // alpha, V00, u0 of the first component, of the second, then C and the factor f; then
  // finalize_parameters.
  void set_parameters(double alpha1, double V00_1, double u0_1, double alpha2, double V00_2,
                      double u0_2, double C, double V12_factor);

  // The close-packed core volume (m3/mol) at the term's composition once the parameters have
  // reached the graph, else 0.
  double getVolumeMinimum() override;

  // The stored parameters of component i (0 or 1).
  double alpha(int i) const { return nonsphericity_[i]; }
  double V00(int i) const { return V00_[i]; }
  double u0(int i) const { return u0_[i]; }
  double C() const { return C_; }
  double V12_factor() const { return V12_factor_; }

private:
  // alpha, V00 and u0 of the two components, C and the factor on the mean core volume
  double nonsphericity_[2] = {}, V00_[2] = {}, u0_[2] = {};
  double C_ = 0;
  double V12_factor_ = 0;

  StateNodes state_;
  BinaryCoreVolume mix_;
  HardBodyNodes body_;
  Logarithm logdzeta_;
  Sum2 alpha_;
  Square alphaSq_;
  Sum1 alpha21_;
  Sum2 alpha23_;
  Product A0_;
  Product A100_;
  Product A101_;
  Sum2 A10_;
  Division A1_;
};

}  // namespace kaldux
