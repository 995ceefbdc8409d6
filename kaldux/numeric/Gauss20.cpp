/*
 * Sums function values in pairs mirrored about the interval's middle, so swapped limits only flip
 * the sign.
 */
#include "kaldux/numeric/Gauss20.h"

namespace kaldux {

double Gauss20::calculate()
{
  const double h = (b - a) / 2;
  const double c = (a + b) / 2;
  double sum = 0;
  for (int i = 0; i < points; ++i)
    sum += weights[i] * (calcFunction(c + h * nodes[i]) + calcFunction(c - h * nodes[i]));
  return h * sum;
}

}  // namespace kaldux
