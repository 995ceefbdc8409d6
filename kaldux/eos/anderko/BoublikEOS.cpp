#include "kaldux/eos/anderko/BoublikEOS.h"

#include "kaldux/water/HGKid.h"

namespace kaldux {

BoublikEOS::BoublikEOS(int kind) : FluidPhase(1, kind, 0)
{
  set_interaction(0, new Boublik);
  auto* ideal = new HGKid;
  // the hard-sphere term carries -ln V: the fugacity form of HGKid would count it twice
  ideal->useFugacityForm(false);
  idealInteraction = ideal;
  Vl0 = 2e-5;
  Vv0 = 0.0002;
}

BoublikEOS::~BoublikEOS() = default;

void BoublikEOS::set_hard_sphere_diameter(int i, double d)
{
  if (checkComponentIndex(i, "set_hard_sphere_diameter"))
    term().set_hard_sphere_diameter(i, d);
}

}  // namespace kaldux
