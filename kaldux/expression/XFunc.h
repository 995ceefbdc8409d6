#pragma once
// XFunc: a node computed by a VectFunc, one of its unknowns u_index: an output node (with its
// derivatives in the outer variables x) or a u node (in the variables v). The first output
// node calculated makes its owner compute all of them.

#include "kaldux/expression/OutputNode.h"

namespace kaldux {

class XFunc : public OutputNode<VectFunc> {
public:
  XFunc() = default;
  ~XFunc() override;

  const char* getType() override;
  // "<name> (XFunc <index>)"
  void printFormula(FILE* out) override;

  int index = 0;
};

}  // namespace kaldux
