/*
 * Holds the temperature and scalars of an alpha function and clears the calculated mark when a
 * setter changes them; writing the public fields directly leaves the mark as it was.
 */
#include "kaldux/eos/cubicterms/Alpha.h"

namespace kaldux {

Alpha::~Alpha() = default;

const char* Alpha::getType()
{
  return "Alpha";
}

int Alpha::isDependent(int k)
{
  return k == 0 ? 1 : 0;
}

void Alpha::set_variable_values(double* x)
{
  PolyVar::set_variable_values(x);
  if (n >= 1)
    temperature(x[0]);
}

void Alpha::temperature(double t)
{
  T = t;
  calculated = 0;
}

void Alpha::set_scalarsx(double ac_, double Tc_, double m_)
{
  ac = ac_;
  Tc = Tc_;
  m = m_;
  calculated = 0;
}

}  // namespace kaldux
