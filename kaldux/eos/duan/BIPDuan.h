#pragma once
// BIPDuan: a binary parameter of the Duan-Moller-Weare mixture term, a function of the
// temperature (variable 0 of the graph) alone,
//
//   k(T) = c0 + c1 T + c2 T^2 + c3 / T + c4 ln T      (T in K)
//
// with its T derivatives to fourth order. The logarithm is taken directly: the node never
// raises the graph's failure flag.
#include "kaldux/expression/Function.h"

namespace kaldux {

class BIPDuan : public PolyVar {
public:
  BIPDuan() = default;
  ~BIPDuan() override;

  const char* getType() override;
  // 1 for the temperature (variable 0), 0 for every other variable.
  int isDependent(int k) override;
  // The copy of the variable vector, and T = v[0].
  void set_variable_values(double* v) override;
  // k(T) and its derivatives in T up to the order (at most 4); nothing else is written.
  void calculate(int order) override;
  // The same for index 0; the value only for any other index.
  void calculate(int order, int index) override;

  void temperature(double T) { T_ = T; }
  // c0 .. c4 in this order.
  void set_scalarsx(double c0, double c1, double c2, double c3, double c4);
  double coefficient(int i) const { return c_[i]; }

private:
  void evaluate(int order);

  double c_[5] = {0, 0, 0, 0, 0};
  double T_ = 0;  // K
};

}  // namespace kaldux
