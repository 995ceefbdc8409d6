#include "kaldux/eos/cubicterms/TemperatureStep.h"

#include <algorithm>
#include <cmath>

namespace kaldux {

void TemperatureStep::make(OwnedNodes& nodes)
{
  step = nodes.make<Division>(nullptr);
  expX = nodes.make<Exponential>(nullptr);
  expXMinus1 = nodes.make<Sum1>(nullptr);
  expXPlus1 = nodes.make<Sum1>(nullptr);
  X = nodes.make<Leaf>(nullptr);
  step->tie2(*expXMinus1, *expXPlus1);
  expXMinus1->tie1(*expX);
  expXPlus1->tie1(*expX);
  expXMinus1->set_scalars2(1.0, -1.0);
  expXPlus1->set_scalars2(1.0, 1.0);
  expX->tie1(*X);
  expX->set_scalars3(0.0, 1.0, 1.0);
}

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

bool acceptStepWidth(const char* model, const char* setter, double width)
{
  if (std::isfinite(width) && width != 0)
    return true;
  std::fprintf(stderr, "%s::%s: the width %g K of the step is refused (0 or not finite); "
               "nothing stored\n", model, setter, width);
  return false;
}

}  // namespace kaldux
