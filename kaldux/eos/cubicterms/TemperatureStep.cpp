/*
 * Provides a smooth switch in temperature as graph nodes, and on top of it the three covolume
 * coefficients of a binary mixture. Nodes are made and tied once; each new temperature then
 * rewrites just leaves and scalars.
 */
#include "kaldux/eos/cubicterms/TemperatureStep.h"

#include <algorithm>
#include <cmath>

#include "kaldux/expression/Expr.h"

namespace kaldux {

void TemperatureStep::make(OwnedNodes& nodes)
{
  step = nodes.make<Division>(nullptr);
  expX = nodes.make<Exponential>(nullptr);
  expXMinus1 = nodes.make<Sum1>(nullptr);
  expXPlus1 = nodes.make<Sum1>(nullptr);
  X = nodes.make<Leaf>(nullptr);
  // (e^X - 1)/(e^X + 1) equals tanh(X/2), running from -1 to 1.
  step->tie2(*expXMinus1, *expXPlus1);
  expXMinus1->tie1(*expX);
  expXPlus1->tie1(*expX);
  expXMinus1->set_scalars2(1.0, -1.0);
  expXPlus1->set_scalars2(1.0, 1.0);
  expX->tie1(*X);
  expX->set_scalars3(0.0, 1.0, 1.0);
}

// At T = 310, centre 300 and width 10, X is 1 and the step 0.462. Limiting X to 40 either way
// keeps the exponential from overflowing, and the step has already reached ±1 in double precision
// there.
void TemperatureStep::write(double T, double centre, double width)
{
  if (X->getNumberOfVariables() < 1)
    return;
  *X->dv() = std::clamp((T - centre) / width, -40.0, 40.0);
  *X->dv(0) = 1 / width;
}

void TemperatureStep::specify_dependencies(int variables)
{
  for (int k = 1; k < variables; ++k)
    X->specify_variable_dependency(k, 0);
}

void SteppedCovolumes::make(OwnedNodes& nodes, SumX2& b)
{
  step.make(nodes);
  kb = nodes.make<Sum1>(nullptr);
  kb->tie1(*step.step);
  Expression*** coefficients = nullptr;
  expression_sym2alloc(&coefficients, 2);
  b00 = new Leaf;
  b10 = new Sum1;
  b11 = new Leaf;
  coefficients[0][0] = b00->retain();
  coefficients[1][0] = b10->retain();
  coefficients[1][1] = b11->retain();
  b10->tie1(*kb);
  b.number_of_terms(2);
  b.starting_index(2);
  b.tiex(coefficients);
}

void SteppedCovolumes::write(double T, double b0, double b1, double l1, double l2, double Tb,
                             double dTb)
{
  step.write(T, Tb, dTb);
  *b00->dv() = b0;
  *b11->dv() = b1;
  const double mean = 0.5 * (b0 + b1);
  // Slope -mean and offset mean give mean (1 - kb).
  b10->set_scalars2(-mean, mean);
  // With l1 = 0 and l2 = 0.1 both scalars are 0.05, so kb runs from 0 to 0.1.
  kb->set_scalars2(0.5 * (l2 - l1), 0.5 * (l2 + l1));
}

void SteppedCovolumes::specify_dependencies(int variables)
{
  step.specify_dependencies(variables);
  for (int k = 0; k < variables; ++k) {
    b00->specify_variable_dependency(k, 0);
    b11->specify_variable_dependency(k, 0);
  }
}

bool acceptStepWidth(const char* model, const char* setter, double width)
{
  // The width is a divisor in write, and isfinite also rejects NaN.
  if (std::isfinite(width) && width != 0)
    return true;
  std::fprintf(stderr, "%s::%s: the width %g K of the step is refused (0 or not finite); "
               "nothing stored\n", model, setter, width);
  return false;
}

}  // namespace kaldux
