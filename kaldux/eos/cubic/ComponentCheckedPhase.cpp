/*
 * Puts a check in front of the phase's calculations: the four operations reach FluidPhase only
 * when componentsReady passes. Sizing resets componentData, and reading a component then marks its
 * entry, which is what the check consults. A model therefore sizes first, then reads, then
 * calculates.
 */
#include "kaldux/eos/cubic/ComponentCheckedPhase.h"

#include <cmath>
#include <cstdio>

#include "kaldux/fluid/ComponentData.h"

namespace kaldux {

ComponentCheckedPhase::~ComponentCheckedPhase() = default;

bool ComponentCheckedPhase::refusesComponentCount(int)
{
  return false;
}

void ComponentCheckedPhase::number_of_components(int count)
{
  // Asked only while the phase is unsized; returning before the base call leaves n at 0, so
  // componentsReady fails later.
  if (count > 0 && n == 0 && refusesComponentCount(count)) {
    errorflag = 1;
    return;
  }
  FluidPhase::number_of_components(count);
  // Setting the same count again must not return components already read to the not-added state.
  if (n > 0 && statusSize_ != n) {
    componentData.reset(n);
    statusSize_ = n;
  }
}

bool ComponentCheckedPhase::componentsReady()
{
  if (n <= 0 || !componentData.ready(*this)) {
    errorflag = 1;
    return false;
  }
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(x[i])) {
      // Repeats stay silent until a check passes and clears the flag, so a later bad composition
      // is reported again.
      if (!compositionRefusalSaid_)
        std::fprintf(stderr, "%s: the mole fraction of component %d is not a number; no "
                     "calculation\n", getModelName(), i);
      compositionRefusalSaid_ = true;
      errorflag = 1;
      return false;
    }
  compositionRefusalSaid_ = false;
  return true;
}

bool ComponentCheckedPhase::readCriticalData(int i, const char* name, const char* folder,
                                             const char* missingFormat, double& Tc, double& Pc,
                                             double& omega)
{
  if (!readComponentKeywords(getModelName(), name, folder, missingFormat,
                             {{"Tc", &Tc}, {"Pc", &Pc}, {"omega", &omega},
                              {"mw", &molarMass[i]}})) {
    componentData.markIncomplete(i, *this, name, "no component data file");
    return false;
  }
  // True means only that the file was read: if Tc stayed 0, this marks the component incomplete
  // and the calculations still fail.
  componentData.markChecked(i, *this, name, Tc, Pc);
  return true;
}

void ComponentCheckedPhase::calculate_molar_volume()
{
  if (componentsReady())
    FluidPhase::calculate_molar_volume();
}

void ComponentCheckedPhase::calculate_pressure()
{
  if (componentsReady())
    FluidPhase::calculate_pressure();
}

void ComponentCheckedPhase::calculate_fugacities()
{
  if (componentsReady())
    FluidPhase::calculate_fugacities();
}

void ComponentCheckedPhase::calculate_state_functions()
{
  if (componentsReady())
    FluidPhase::calculate_state_functions();
}

}  // namespace kaldux
