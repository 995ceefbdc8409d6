#pragma once
// XFunc0: the output node of a MonoFunc, u and its derivatives in the outer variables.

#include "kaldux/expression/OutputNode.h"

namespace kaldux {

class XFunc0 : public OutputNode<MonoFunc> {
public:
  XFunc0() = default;
  ~XFunc0() override;

  // "<name> (XFunc0)"
  void printFormula(FILE* out) override;
};

}  // namespace kaldux
