#pragma once
// Kreglewski1: the attraction term of the BACK equation of state for one component, the
// double power series of S. S. Chen and A. Kreglewski (Ber. Bunsenges. Phys. Chem. 81 (1977)
// 1048) in the reduced energy u/(kT) and the reduced density V0/V:
//
//   A/(RT) = sum(n = 1..4, m = 1..M(n)) D_nm (u/kT)^n (V0/V)^m,  M = 6, 9, 5, 4
//   u/k = u0 (1 + eta/T),  V0 = V00 [1 - C exp(-3 u0/T)]^3
//
// with T in K, V and V00 in m3/mol, u0 = u0/k and eta = eta/k in K, and the 24 constants D_nm
// of AttractionSeries. Its compressibility is sum m D_nm (u/kT)^n (V0/V)^m.
//
// Nodes: "T_", "V_", "mT", "mV", "u1" (u/k), "u" (u/kT), "V0e" and "V0" (the core volume), "w"
// (V0/V), the powers "u2" .. "u4", "w2" .. "w9", the products "A11" .. "A44" and the root "A".
// The term accepts any number of components; its value depends on none of the mole fractions.
#include "kaldux/eos/back/BackTerm.h"

namespace kaldux {

class Kreglewski1 : public BackTerm<Attraction> {
public:
  Kreglewski1();
  ~Kreglewski1() override;

  // The graph sized for [T, V, x_0 .. x_(n-1)], any n.
  void number_of_components(int n) override;
  // V00 (m3/mol), u0 = u0/k (K), eta = eta/k (K), C: note the order, not that of
  // HCB1::set_parameters. They reach the graph at once.
  void set_parameters(double V00, double u0, double eta, double C);

  double V00() const { return V00_; }
  double u0() const { return u0_; }
  double eta() const { return eta_; }
  double C() const { return C_; }

private:
  double V00_ = 0, C_ = 0, u0_ = 0, eta_ = 0;

  StateNodes state_;
  Sum1 u1_;
  Product u_;
  CoreVolume core_;
  Product w_;
  AttractionSeries series_;
};

}  // namespace kaldux
