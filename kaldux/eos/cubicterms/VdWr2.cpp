/*
 * Supplies the base graph with a covolume whose pair coefficient steps in temperature, and
 * rewrites the step's inputs at each parameter calculation.
 */
#include "kaldux/eos/cubicterms/VdWr2.h"

namespace kaldux {

VdWr2::VdWr2()
{
  covolumeSum_ = nodes_.make<SumX2>("b");
  b = covolumeSum_;
  build_parse_graph();
}

VdWr2::~VdWr2() = default;

void VdWr2::number_of_components(int count)
{
  if (!takesComponentCount(count, 2, "Can handle only two-component systems\n"))
    return;
  if (covolumes.made())
    return;  // sized once
  // The coefficient nodes must exist before the base sizing, which calls specify_dependencies on
  // them.
  covolumes.make(nodes_, *covolumeSum_);
  VdWr::number_of_components(count);
}

void VdWr2::specify_dependencies()
{
  covolumes.specify_dependencies(n + 2);
}

void VdWr2::calculate_fixed_parameters()
{
  if (!covolumes.made() || covolumes.step.X->getNumberOfVariables() < 1)
    return;
  covolumes.write(T, covolume[0], covolume[1], l1, l2, Tb, dTb);
}

void VdWr2::set_binary_interaction_kbij(int, int, double low, double high, double centre,
                                        double width)
{
  if (!acceptStepWidth(getModelName(), "set_binary_interaction_kbij", width))
    return;
  // With l1 = 0.1 and l2 = 0.3, kbij is 0.2 at T = Tb.
  l1 = low;
  l2 = high;
  Tb = centre;
  dTb = width;
}

}  // namespace kaldux
