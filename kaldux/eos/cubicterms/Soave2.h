#pragma once
// Soave2: the attraction term of the two-component Soave-Redlich-Kwong model with binary
// parameters that step in temperature (SRK2), a Schmidt0 with u = 1, w = 0,
//
//   a = x0^2 a0 + 2 x0 x1 (1 - kaij(T)) (a0 a1)^(1/2) + x1^2 a1,  a_i = Soave72 alpha nodes,
//   b = x0^2 b0 + 2 x0 x1 (1 - kbij(T)) (b0 + b1)/2 + x1^2 b1,
//   kaij(T) = (k1 + k2)/2 + (k2 - k1)/2 tanh((T - Ta)/(2 dTa)),
//   kbij(T) = (l1 + l2)/2 + (l2 - l1)/2 tanh((T - Tb)/(2 dTb)),
//
// a and b mixing sums whose coefficients are graph nodes (TemperatureStep, SteppedCovolumes), so that
// every temperature derivative is exact. The pair numbers start at k1 = k2 = l1 = l2 = 0 with
// the centres at 0 K and the widths 1 K: kaij = kbij = 0 at every temperature.
#include <cstdio>

#include "kaldux/eos/cubicterms/CovolumeTerm.h"
#include "kaldux/eos/cubicterms/Schmidt0.h"
#include "kaldux/eos/cubicterms/Soave72.h"
#include "kaldux/eos/cubicterms/TemperatureStep.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/SumX2.h"

namespace kaldux {

class Soave2 : public CovolumeTerm<Schmidt0> {
public:
  Soave2();
  ~Soave2() override;

  // Two components only: another count is refused (takesComponentCount: "Can't handle only
  // two-component systems" on the standard error stream, the term unsized and failed). Builds
  // the pair nodes once.
  void number_of_components(int n) override;
  // The steps at the term's T, the alpha nodes at T, the pure covolumes and the scalars of the
  // pair nodes, the mole fractions into a and b, 1/(RT).
  void calculate_fixed_parameters() override;
  // Per component "bi %lg ai %lg", then per pair j <= i "aij %lg  bpa %lg  bpb %lg ", then
  // "a %lg  b %lg", at the term's state (the diagonal bpa and bpb print as 0).
  void print_parameters(std::FILE* file) override;
  // The pair nodes depend on T alone, the steps' leaves too; the pure covolumes on nothing.
  void specify_dependencies() override;

  // ac (Pa m6/mol2), m and Tc (K) of component i's alpha node, in this order. An index outside
  // the term is refused (checkComponentIndex: a message, the failure flag).
  void set_ai_parameters(int i, double ac, double m, double Tc);
  // The kaij step: low- and high-temperature limits k1 and k2, centre Ta (K), width dTa (K);
  // i and j are not used (one pair). A width that is 0 or not finite is refused with a message
  // and nothing is stored.
  void set_binary_interaction_kaij(int i, int j, double k1, double k2, double Ta, double dTa);
  // The kbij step (l1, l2, Tb, dTb) alike.
  void set_binary_interaction_kbij(int i, int j, double l1, double l2, double Tb, double dTb);

  // The alpha node of component i (after number_of_components).
  Soave72* alpha(int i) { return alphas[i]; }

  double k1 = 0, k2 = 0, Ta = 0, dTa = 1;
  double l1 = 0, l2 = 0, Tb = 0, dTb = 1;

  SumX2* aSum = nullptr;
  SumX2* bSum = nullptr;
  TemperatureStep aStep;         // tanh(X/2) of kaij
  SteppedCovolumes covolumes;    // the coefficients of b over the step of kbij (its kb)
  Soave72* alphas[2] = {nullptr, nullptr};
  Product* aij10 = nullptr;   // bpa10 aijr10
  Power* aijr10 = nullptr;    // aijp10^0.5
  Product* aijp10 = nullptr;  // a1 a0
  Sum1* bpa10 = nullptr;      // 1 - kaij(T)
  Leaf* bpaDiagonal[2] = {nullptr, nullptr};  // 0, printed only
  Leaf* bpbDiagonal[2] = {nullptr, nullptr};
};

}  // namespace kaldux
