#pragma once
// XFunc1: a u node of a VectFunc whose variable vector is the v themselves: the values handed
// to it become the values of the v nodes, so that a finite-difference check of a u node
// moves the v directly.

#include "kaldux/expression/XFunc.h"

namespace kaldux {

class XFunc1 : public XFunc {
public:
  XFunc1() = default;
  ~XFunc1() override;

  // The owner's set_v_values(p).
  void set_variable_values(double* p) override;
};

}  // namespace kaldux
