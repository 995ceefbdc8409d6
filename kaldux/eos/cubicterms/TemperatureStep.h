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
#include "kaldux/expression/SumX2.h"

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

// The coefficients of the mixture covolume of a binary whose pair covolume steps in
// temperature (VdWr2, Soave2):
//   b = x0^2 b00 + 2 x0 x1 b10 + x1^2 b11,  b00 = b0,  b11 = b1,  b10 = (1 - kb)(b0 + b1)/2,
//   kb = kbij(T) = (l1 + l2)/2 + (l2 - l1)/2 tanh((T - Tb)/(2 dTb)).
struct SteppedCovolumes {
  // The nodes, kb and the step held by the owner's list, the three coefficients by the sum b,
  // which they are handed to (two terms from variable 2).
  void make(OwnedNodes& nodes, SumX2& b);
  // The step at T, the pure covolumes b0 and b1 (m3/mol) and the scalars of b10 and kb.
  void write(double T, double b0, double b1, double l1, double l2, double Tb, double dTb);
  // The step's leaf depends on T alone, the pure covolumes on no variable.
  void specify_dependencies(int variables);
  bool made() const { return b00 != nullptr; }

  TemperatureStep step;
  Sum1* kb = nullptr;  // kbij(T)
  Leaf* b00 = nullptr;
  Sum1* b10 = nullptr;
  Leaf* b11 = nullptr;
};

// A width of a step that is 0 or not finite is refused: a message naming the model and the
// setter, and false.
bool acceptStepWidth(const char* model, const char* setter, double width);

}  // namespace kaldux
