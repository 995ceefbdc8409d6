#include "kaldux/eos/cubicterms/Soave72.h"

#include <cmath>

namespace kaldux {

Soave72::~Soave72() = default;

const char* Soave72::getType()
{
  return "Soave72";
}

// f = 1 + m (1 - r), r = sqrt(T/Tc): f1 = -m r/(2T), f2 = -f1/(2T), f3 = -3 f2/(2T),
// f4 = -5 f3/(2T); a = ac f^2 and its derivatives by the Leibniz rule.
void Soave72::calculate(int order)
{
  if (calculated)
    return;
  const double r = std::sqrt(T / Tc);
  const double f = 1 + m * (1 - r);
  value = ac * f * f;
  if (order > 0 && n >= 1) {
    const double f1 = -m * r / (2 * T);
    const double f2 = f1 / (-2 * T);
    const double f3 = -3 * f2 / (2 * T);
    const double f4 = -5 * f3 / (2 * T);
    *dv(0) = 2 * ac * f * f1;
    if (order > 1)
      *dv(0, 0) = 2 * ac * (f * f2 + f1 * f1);
    if (order > 2)
      *dv(0, 0, 0) = 2 * ac * (f * f3 + 3 * f1 * f2);
    if (order > 3)
      *dv(0, 0, 0, 0) = 2 * ac * (f * f4 + 3 * f2 * f2 + 4 * f1 * f3);
  }
  calculated = 1;
}

void Soave72::calculate(int order, int index)
{
  if (calculated)
    return;
  if (isDependent(index)) {
    calculate(order);
    return;
  }
  const double f = 1 + m * (1 - std::sqrt(T / Tc));
  value = ac * f * f;
  calculated = 1;
}

}  // namespace kaldux
