/*
 * Brings each component's Soave alpha node to the term's temperature, then lets the quadratic
 * mixing combine them.
 */
#include "kaldux/eos/cubicterms/Soave1.h"

namespace kaldux {

Soave1::Soave1() : QuadraticMixingAttraction(1.0, 0.0)
{
  setModelName("Soave1");
}

Soave1::~Soave1() = default;

Expression* Soave1::makeComponentAttraction(int)
{
  return new Soave72;
}

void Soave1::calculate_fixed_parameters()
{
  for (int i = 0; i < ai.getSize(); ++i)
    alpha(i)->temperature(T);
  QuadraticMixingAttraction::calculate_fixed_parameters();
}

void Soave1::set_ai_parameters(int i, double ac, double m, double Tc)
{
  if (!checkComponentIndex(i, "set_ai_parameters"))
    return;
  // The node takes Tc before m, the reverse of this method's argument order.
  alpha(i)->set_scalarsx(ac, Tc, m);
}

}  // namespace kaldux
