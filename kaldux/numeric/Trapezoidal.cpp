/*
 * Walks x from a towards b in steps of h; when b < a, h and the integral's sign are reversed.
 */
#include "kaldux/numeric/Trapezoidal.h"

namespace kaldux {

double Trapezoidal::calculate()
{
  const double h = (b - a) / intervals;
  double sum = (calcFunction(a) + calcFunction(b)) / 2;
  double x = a;
  for (int k = 1; k < intervals; ++k) {
    x += h;
    sum += calcFunction(x);
  }
  return h * sum;
}

}  // namespace kaldux
