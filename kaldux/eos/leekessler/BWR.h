#pragma once
// BWR: the Lee-Kessler form of the Benedict-Webb-Rubin equation as an expression-graph term,
//
//   a = A/(RT) = -ln V + B/V + C/(2 V^2) + D/(5 V^5) + E
//   B = b1 - b2/T - b3/T^2 - b4/T^3,  C = c1 - c2/T + c3/T^3,  D = d1 + d2/T
//   E = c4/(2 gamma T^3) (beta + 1 - (beta + 1 + gamma/V^2) exp(-gamma/V^2))
//
// over the variable vector [T, V, x]. The constants are those of the reduced equation
// (BWR_EOS::d0, d1), while the graph reads T (K) and V (m3/mol) unscaled, as the model was
// written: its constants act on whatever T and V the phase holds. The term's Z is then
// 1 + B/V + C/V^2 + D/V^5 + c4/(T^3 V^2) (beta + gamma/V^2) exp(-gamma/V^2), the reference
// fluid's Z with (T, V) read as (Tr, Vr). The -ln V makes the term carry the ideal-gas volume
// dependence.
//
// Every node but the root is a member, named and retained, declared operands first so that
// parents are destroyed before their operands. The parameter nodes hold zeros until
// set_parameters.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class BWR : public Interaction {
public:
  BWR();
  ~BWR() override;

  // The Interaction arrays, then the graph sized for n + 2 variables and analysed.
  void number_of_components(int n) override;
  // p: b1, b2, b3, b4, c1, c2, c3, c4, d1, d2, beta, gamma.
  void set_parameters(const double* p);

  double gamma = 0, beta = 0;

private:
  FVar T_;
  FVar V_;
  Inverse Ti;
  Square Ti2;
  Cube Ti3;
  Logarithm mlogV;
  Inverse mV;
  Square mV2;
  Power mV5;
  Sum B;
  Sum2 C;
  Sum1 D;
  Sum1 alpha;
  Product Bv;
  Product Cv2;
  Product Dv5;
  Sum1 gamav2;
  Sum1 beta1gv2;
  Exponential expgv2;
  Product be;
  Sum1 beta1be;  // 1 + beta - be
  Sum1 ag;
  Product E;
};

}  // namespace kaldux
