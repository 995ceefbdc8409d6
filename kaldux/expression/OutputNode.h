#pragma once
// OutputNode<Owner>: base of the nodes an implicit function computes (XFunc0 of a MonoFunc,
// XFunc of a VectFunc). It computes nothing itself: the owner solves and writes it. Its
// calculated mark makes every parent in a graph share one calculation of the owner per
// evaluation, and clearing it clears the owner's graphs once.

#include "kaldux/expression/Function.h"

namespace kaldux {

template <class Owner>
class OutputNode : public Function {
public:
  OutputNode() = default;
  ~OutputNode() override;

  // Clears the mark and the owner's graphs when the node was calculated.
  void initialize_the_graph() override;
  // The owner keeps the outer values.
  void set_variable_values(double* x) override;
  // Unless marked: the owner's calculation, then the mark.
  void calculate(int order) override;
  void calculate(int order, int index) override;

  Owner* owner = nullptr;

private:
  bool ownerMissing();
};

class MonoFunc;
class VectFunc;
extern template class OutputNode<MonoFunc>;
extern template class OutputNode<VectFunc>;

}  // namespace kaldux
