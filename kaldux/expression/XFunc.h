#pragma once
// XFunc: a node computed by a VectFunc: one of its unknowns u_index, as an output node (with
// its derivatives in the outer variables x) or as a u node (in the variables v). It computes
// nothing itself; the first output node calculated makes its owner compute all of them.

#include "kaldux/expression/Function.h"

namespace kaldux {

class VectFunc;

class XFunc : public Function {
public:
  XFunc() = default;
  ~XFunc() override;

  const char* getType() override;
  // Clears the mark and the owner's graphs when the node was calculated.
  void initialize_the_graph() override;
  // The owner hands the outer values to its v nodes.
  void set_variable_values(double* x) override;
  // Unless marked: the owner's calculation, then the mark.
  void calculate(int order) override;
  void calculate(int order, int index) override;
  // "<name> (XFunc <index>)"
  void printFormula(FILE* out) override;

  VectFunc* owner = nullptr;
  int index = 0;

protected:
  bool ownerMissing();
};

}  // namespace kaldux
