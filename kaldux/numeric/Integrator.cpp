#include "kaldux/numeric/Integrator.h"

namespace kaldux {

double Integrator::calcFunction(double x)
{
  if (!object || !member)
    return 0;
  const double f = (object->*member)(x, datum);
  return object->evaluationError ? 0 : f;
}

}  // namespace kaldux
