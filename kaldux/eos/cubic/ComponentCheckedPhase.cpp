#include "kaldux/eos/cubic/ComponentCheckedPhase.h"

namespace kaldux {

ComponentCheckedPhase::~ComponentCheckedPhase() = default;

void ComponentCheckedPhase::number_of_components(int count)
{
  FluidPhase::number_of_components(count);
  if (n > 0 && statusSize_ != n) {
    componentData.reset(n);
    statusSize_ = n;
  }
}

bool ComponentCheckedPhase::componentsReady()
{
  if (componentData.ready(*this))
    return true;
  errorflag = 1;
  return false;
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

}  // namespace kaldux
