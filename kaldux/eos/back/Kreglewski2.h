#pragma once
// Kreglewski2: the attraction term of the BACK equation of state for two components, the
// series of Kreglewski1 for a one-fluid mixture (S. S. Chen and A. Kreglewski, Ber. Bunsenges.
// Phys. Chem. 81 (1977) 1048):
//
//   A/(RT) = sum(n = 1..4, m = 1..M(n)) D_nm u^n w^m,  u = u1/T,  w = V0/V
//   V0 = x1^2 V01 + 2 x1 x2 V12 + x2^2 V02 (as HCB2, without the packing fraction)
//   u1 = xg (phi1^2 u11 + 2 phi1 phi2 u12 + phi2^2 u22)
//      = [x1^2 u11 + 2 h^2 x1 x2 u12 + h^4 x2^2 u22] / (x1 + h^2 x2)
//   xg = x1 + h^2 x2,  phi1 = x1/xg,  phi2 = h^2 x2/xg,  h = (V00_2/V00_1)^(1/3)
//   u11 = u0_1 (1 + eta_1/T),  u22 = u0_2 (1 + eta_2/T) / h^2
//   u12 = o (1 + eta12/T + c12^2/T^2),  o = 2 xi12 / (h^2/u0_2 + 1/u0_1)
//
// over [T, V, x1, x2] (K, m3/mol, mole fractions, x1 and x2 independent); u0_i, eta_i, eta12
// and c12 in K. At a pure composition the term equals Kreglewski1 with that component's
// parameters, whatever the binary ones.
//
// Parameters come in two steps: the setters store them, finalize_parameters derives h and o
// and writes everything into the graph. It needs positive core volumes and energies of both
// components; until it has succeeded once every evaluation fails.
#include "kaldux/eos/back/BackTerm.h"

namespace kaldux {

class Kreglewski2 : public BackTerm<Attraction> {
public:
  Kreglewski2();
  ~Kreglewski2() override;

  // n = 2: the graph sized for [T, V, x1, x2]. Any other count is refused with a
  // message (takesComponentCount: the failure flag, the term unsized).
  void number_of_components(int n) override;
  // Component i = 0 or 1: V00 (m3/mol), u0 = u0/k (K), eta = eta/k (K); C is stored whatever
  // i is, and serves both components.
  void set_parameters_of_component(int i, double V00, double u0, double eta, double C);
  // f (factor on the mean core volume), eta12 (K), c12 (K), xi12.
  void set_binary_parameters(double V12_factor, double eta12, double c12, double xi12);
  // Derives the size ratio h and writes the parameters into the graph; with a core volume or
  // an energy that is not positive, writes a message and leaves the graph as it was.
  void finalize_parameters();
  // V00, u0, eta of the first component, of the second, the four binary parameters, then C
  // (last here, whereas HCB2::set_parameters takes C before its binary factor); then
  // finalize_parameters.
  void set_parameters(double V00_1, double u0_1, double eta_1, double V00_2, double u0_2,
                      double eta_2, double V12_factor, double eta12, double c12, double xi12,
                      double C);

  // The stored parameters of component i (0 or 1), the binary ones and h.
  double V00(int i) const { return V00_[i]; }
  double u0(int i) const { return u0_[i]; }
  double eta(int i) const { return eta_[i]; }
  double C() const { return C_; }
  double V12_factor() const { return V12_factor_; }
  double eta12() const { return eta12_; }
  double c12() const { return c12_; }
  double xi12() const { return xi12_; }
  double size_ratio() const { return size_ratio_; }

private:
  // V00, u0 and eta of the two components, C, the binary parameters and h
  double V00_[2] = {}, u0_[2] = {}, eta_[2] = {};
  double C_ = 0;
  double V12_factor_ = 0, eta12_ = 0, c12_ = 0, xi12_ = 0;
  double size_ratio_ = 0;

  StateNodes state_;
  Square mT2_;
  BinaryCoreVolume mix_;
  Product w_;
  // size-weighted fractions
  Sum2 xg_;
  Division phi1_;
  Division phi2_;
  Square phi11_;
  Square phi22_;
  Product phi12_;
  // the energies of the pairs and of the mixture
  Sum1 u11_;
  Sum1 u22_;
  Sum2 u12_;
  Product phie11_;
  Product phie22_;
  Product phie12_;
  Sum ss_;
  Product u1_;
  Product u_;
  AttractionSeries series_;
};

}  // namespace kaldux
