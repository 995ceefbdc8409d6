#pragma once
// VanDerWaalsAttrac: the attraction of a binary in which only the first component attracts,
//
//   a/(RT) term = a x1^2/(R T V),
//
// over [T, V, x1, x2], with one parameter a (Pa m6/mol2): the pressure contribution is
// a x1^2/V^2, so a negative a attracts (a is the negative of a van der Waals constant).
// Every node is a function of the variables; the dependencies follow from them.
#include "kaldux/expression/Function.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class VanDerWaalsAttrac : public Interaction {
public:
  VanDerWaalsAttrac();
  ~VanDerWaalsAttrac() override;

  // Two components only: another count is refused (takesComponentCount: "Can handle only
  // two-component system." on the standard error stream, the term unsized and failed).
  void number_of_components(int n) override;
  // a, the factor of x1^2.
  void set_parameter(double a);
  // Self-check at 300 K, 1.8e-5 m3/mol, x = (0.4, 0.6) with a = -1: links, values and the
  // derivatives against differences, on the standard output.
  void test();

  double a = 0;

private:
  OwnedNodes nodes_;
  FVar* T_ = nullptr;
  FVar* V_ = nullptr;
  Product* RTv = nullptr;
  FVar* x1 = nullptr;
  Square* axSquare = nullptr;
};

}  // namespace kaldux
