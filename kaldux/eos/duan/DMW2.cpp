/*
 * Sets up a two-component phase around one mixture term. Component data go both to the phase and
 * to the term, and each state is checked against the pair's own temperature limit before the
 * general checks of the base phase.
 */
#include "kaldux/eos/duan/DMW2.h"

#include <string>
#include <utility>

#include "kaldux/eos/duan/DuanComponents.h"
#include "kaldux/fluid/Ideal.h"

namespace kaldux {

DMW2::DMW2(int kind) : FluidPhase(1, kind, 0)
{
  setModelName("Duan EOS");
  set_interaction(0, new Duan2);
  idealInteraction = new Ideal;
  Vl0 = 3e-5;
  Vv0 = 2e-4;
}

DMW2::~DMW2() = default;

void DMW2::number_of_components(int count)
{
  if (!takesComponentCount(count, 2, 2, "Can handle only two-component systems."))
    return;
  FluidPhase::number_of_components(2);
  setPublishedRange(Duan2::kMixtureTmin, Duan2::kMixtureTmax, Duan2::kMixturePmax);
}

void DMW2::read_component_data(int index, const char* name)
{
  const DuanComponent* found = mixtureComponent(name);
  if (!found) {  // the term stays unloaded: every calculation fails
    errorflag = 1;
    return;
  }
  const DuanComponent& c = *found;
  // Each component read overwrites Pc and Tc, while the molar masses are kept by index.
  Pc = c.Pc;
  Tc = c.Tc;
  molarMass[index] = c.molarMass;
  loadBinaryComponent(term(), index, c, componentName);
}

bool DMW2::refusesState(double t, double p, double v, bool stable)
{
  // An empty reason means the pair has a mixture at t.
  if (std::string why = term().noMixtureAt(t); !why.empty()) {
    refusal = std::move(why);
    return true;
  }
  return FluidPhase::refusesState(t, p, v, stable);
}

}  // namespace kaldux
