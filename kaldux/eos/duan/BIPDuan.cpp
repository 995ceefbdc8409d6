#include "kaldux/eos/duan/BIPDuan.h"

#include <cmath>

namespace kaldux {

BIPDuan::~BIPDuan() = default;

const char* BIPDuan::getType()
{
  return "BIPDuan";
}

int BIPDuan::isDependent(int k)
{
  return k == 0 ? 1 : 0;
}

void BIPDuan::set_variable_values(double* v)
{
  PolyVar::set_variable_values(v);
  if (n > 0)
    T_ = v[0];
}

void BIPDuan::set_scalarsx(double c0, double c1, double c2, double c3, double c4)
{
  c_[0] = c0;
  c_[1] = c1;
  c_[2] = c2;
  c_[3] = c3;
  c_[4] = c4;
}

// k = c0 + c1 T + c2 T^2 + c3/T + c4 ln T
//   k'    = c1 + 2 c2 T - c3/T^2 + c4/T
//   k''   = 2 c2 + 2 c3/T^3 - c4/T^2
//   k'''  = -6 c3/T^4 + 2 c4/T^3
//   k'''' = 24 c3/T^5 - 6 c4/T^4
void BIPDuan::evaluate(int order)
{
  const double T = T_, r = 1.0 / T;
  const double c0 = c_[0], c1 = c_[1], c2 = c_[2], c3 = c_[3], c4 = c_[4];
  value = c0 + c1 * T + c2 * T * T + c3 * r + (c4 != 0 ? c4 * std::log(T) : 0.0);
  if (n < 1 || order < 1)
    return;
  const double r2 = r * r, r3 = r2 * r, r4 = r3 * r, r5 = r4 * r;
  *dv(0) = c1 + 2 * c2 * T - c3 * r2 + c4 * r;
  if (order >= 2)
    *dv(0, 0) = 2 * c2 + 2 * c3 * r3 - c4 * r2;
  if (order >= 3)
    *dv(0, 0, 0) = -6 * c3 * r4 + 2 * c4 * r3;
  if (order >= 4)
    *dv(0, 0, 0, 0) = 24 * c3 * r5 - 6 * c4 * r4;
}

void BIPDuan::calculate(int order)
{
  if (calculated)
    return;
  evaluate(clampOrder(order));
  calculated = 1;
}

void BIPDuan::calculate(int order, int index)
{
  if (calculated)
    return;
  evaluate(index == 0 ? clampOrder(order) : 0);
  calculated = 1;
}

}  // namespace kaldux
