/*
 * Chooses the equation's term from the component count, then loads each component into the phase
 * and that term. The count must therefore be set before names are read. It also fixes the
 * published range, and decides whether a pair's temperature limit and the ideal-gas heat capacity
 * apply.
 */
#include "kaldux/eos/duan/DMWEOS.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "kaldux/eos/duan/DuanComponents.h"
#include "kaldux/water/HGKid.h"

namespace kaldux {

DMWEOS::DMWEOS(int kind) : FluidPhase(1, kind, 0)
{
  auto* ideal = new HGKid;
  // the Duan terms carry -ln V: the fugacity form of HGKid would count it twice
  ideal->useFugacityForm(false);
  idealInteraction = ideal;
  setModelName("Duan EOS");
  Vl0 = 3e-5;
  Vv0 = 2e-4;
}

DMWEOS::~DMWEOS() = default;

void DMWEOS::number_of_components(int count)
{
  // A phase already sized returns before the count is tested, so a repeated call prints no refusal
  // and keeps its term.
  if (n > 0 || !takesComponentCount(count, 1, 2,
                                     "Can handle only one-component or two-component fluid"))
    return;
  if (count == 1)
    set_interaction(0, new Duan1);
  else
    set_interaction(0, new Duan2);
  FluidPhase::number_of_components(count);
  if (count == 1)
    setPublishedRange(Duan1::kPureTmin, Duan1::kPureTmax, Duan1::kPurePmax);
  else
    setPublishedRange(Duan2::kMixtureTmin, Duan2::kMixtureTmax, Duan2::kMixturePmax);
}

void DMWEOS::read_component_data(int index, const char* name)
{
  const DuanComponent* found = mixtureComponent(name);
  if (!found) {  // the term stays unloaded: every calculation fails
    errorflag = 1;
    return;
  }
  const DuanComponent& c = *found;
  Tc = c.Tc;
  Pc = c.Pc;
  molarMass[index] = c.molarMass;
  // n tells which type slot 0 holds, so these casts must match the choice made in
  // number_of_components.
  if (n == 1) {
    static_cast<Duan1*>(interactions[0])->set_parameters(Tc, Pc, *c.constants);
    // one component: the phase's molar mass is the component's
    M = c.molarMass;
    return;
  }
  loadBinaryComponent(*static_cast<Duan2*>(interactions[0]), index, c, componentName);
}

bool DMWEOS::refusesState(double t, double p, double v, bool stable)
{
  // termCount is tested first so that slot 0 is read only when a term exists.
  if (n == 2 && termCount() > 0)
    if (std::string why = static_cast<const Duan2*>(interactions[0])->noMixtureAt(t);
        !why.empty()) {
      refusal = std::move(why);
      return true;
    }
  return FluidPhase::refusesState(t, p, v, stable);
}

bool DMWEOS::idealGasTermGivesHeatCapacity()
{
  // The name is tested for null before strcmp reads it, so an unnamed component gives false.
  return n == 1 && componentName[0] && std::strcmp(componentName[0], "H2O") == 0;
}

}  // namespace kaldux
