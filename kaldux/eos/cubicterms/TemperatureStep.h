#pragma once
// TemperatureStep: the smooth step of a binary parameter in temperature,
//
//   step = tanh(X/2) = (e^X - 1)/(e^X + 1),  X = (T - centre)/width,
//
// as graph nodes over a leaf X, so that every temperature derivative of the parameter built on
// it is exact. The owner makes the nodes once (make), writes X at every evaluation (write) and
// ties its parameter to `step`. X is clamped to [-40, 40]: beyond, the step is +-1 to double
// precision (and e^X would overflow past 709). The step of kbij in VdWr2, of kaij and kbij in
// Soave2.
#include <cstdio>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"

namespace kaldux {

struct TemperatureStep {
  // The nodes, held by the owner's list, tied: step = (e - 1)/(e + 1), e = exp(X).
  void make(OwnedNodes& nodes);
  // X = (T - centre)/width (clamped) and dX/dT = 1/width.
  void write(double T, double centre, double width);
  // X depends on T alone, among `variables` variables.
  void specify_dependencies(int variables);

  Division* step = nullptr;       // tanh(X/2)
  Exponential* expX = nullptr;    // e = exp(X)
  Sum1* expXMinus1 = nullptr;     // e - 1
  Sum1* expXPlus1 = nullptr;      // e + 1
  Leaf* X = nullptr;              // (T - centre)/width
};

// A width of a step that is 0 or not finite is refused: a message naming the model and the
// setter, and false.
bool acceptStepWidth(const char* model, const char* setter, double width);

}  // namespace kaldux
