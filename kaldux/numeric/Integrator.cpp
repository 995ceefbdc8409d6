#include "kaldux/numeric/Integrator.h"

namespace kaldux {

double Integrator::calcFunction(double x)
{
  if (!object || !member)
    return 0;
  // Only the point whose evaluation sets the flag counts as 0: the flag of an earlier
  // point is put aside during the call and left set afterwards.
  const short earlier = object->evaluationError;
  object->evaluationError = 0;
  const double f = (object->*member)(x, datum);
  if (object->evaluationError)
    return 0;
  object->evaluationError = earlier;
  return f;
}

}  // namespace kaldux
