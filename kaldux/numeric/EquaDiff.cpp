/*
 * Advances two solution values over one interval from their slopes at its start, middle and end;
 * without an object or member they keep the start values.
 */
#include "kaldux/numeric/EquaDiff.h"

namespace kaldux {

void EquaDiff::integrate(double x0, double x1, double y1start, double y2start)
{
  y1 = y1start;
  y2 = y2start;
  if (!object || !member)
    return;
  double f1[3] = {0, 0, 0}, f2[3] = {0, 0, 0};
  const double x[3] = {x0, (x0 + x1) / 2, x1};
  for (int k = 0; k < 3; ++k)
    (object->*member)(x[k], f1[k], f2[k]);
  const double h = x1 - x0;
  y1 += h / 6 * (f1[0] + 4 * f1[1] + f1[2]);
  y2 += h / 6 * (f2[0] + 4 * f2[1] + f2[2]);
}

}  // namespace kaldux
