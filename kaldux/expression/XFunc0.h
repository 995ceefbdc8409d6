#pragma once
// XFunc0: the output node of a MonoFunc, u and its derivatives in the outer variables. It
// computes nothing itself: its owner solves and writes it. Its calculated mark makes every
// parent in a graph share one solve per evaluation.

#include "kaldux/expression/Function.h"

namespace kaldux {

class MonoFunc;

class XFunc0 : public Function {
public:
  XFunc0() = default;
  ~XFunc0() override;

  // Clears the mark and the owner's graph when the node was calculated.
  void initialize_the_graph() override;
  // The owner keeps the outer values.
  void set_variable_values(double* x) override;
  // Unless marked: the owner's calculation, then the mark.
  void calculate(int order) override;
  void calculate(int order, int index) override;
  // "<name> (XFunc0)"
  void printFormula(FILE* out) override;

  MonoFunc* owner = nullptr;

private:
  bool ownerMissing();
};

}  // namespace kaldux
