/*
 * Supplies 1/(RT) and 2V to the cubic graph as leaves whose values and derivatives are written by
 * hand at each state. The graph must be built before the component count is set, because sizing
 * returns early without a root.
 */
#include "kaldux/eos/cubicterms/Schmidt0.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

}  // namespace

Schmidt0::Schmidt0(double u_, double w_) : CubicAttraction(u_, w_)
{
  mRT = nodes_.make<Leaf>("mRT");
  twoV = nodes_.make<Leaf>("twoV");
}

Schmidt0::~Schmidt0() = default;

void Schmidt0::build_parse_graph()
{
  tieCubicGraph(*mRT, *twoV, 1.0);
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

void Schmidt0::number_of_components(int count)
{
  if (count <= 0 || !root)
    return;
  Interaction::number_of_components(count);
  root->number_of_variables(count + 2);
  // Variable 0 is T, variable 1 is V and the rest are mole fractions; each leaf keeps only its
  // own.
  for (int k = 0; k < count + 2; ++k) {
    if (k != 1)
      twoV->specify_variable_dependency(k, 0);
    if (k != 0)
      mRT->specify_variable_dependency(k, 0);
  }
  specify_dependencies();
  root->analyze_dependencies();
}

void Schmidt0::calculate_fixed_parameters()
{
  if (mRT->getNumberOfVariables() >= 1)
    mRT->writeReciprocal(0, 1 / R, T);
  CubicAttraction::calculate_fixed_parameters();
}

void Schmidt0::calculate_volume_dependent_parameters()
{
  if (twoV->getNumberOfVariables() < 2)
    return;
  *twoV->dv() = 2 * V;
  *twoV->dv(1) = 2.0;
}

}  // namespace kaldux
