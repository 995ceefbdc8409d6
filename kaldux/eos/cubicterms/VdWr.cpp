/*
 * Provides the shared graph and volume handling of the covolume repulsions. A subclass first makes
 * b, then calls build_parse_graph, and only then can the term be sized. At evaluation V enters
 * through its leaf, while b can also be evaluated alone.
 */
#include "kaldux/eos/cubicterms/VdWr.h"

#include <cmath>

#include "kaldux/expression/Exponential.h"

namespace kaldux {

VdWr::VdWr()
{
  free_volume = nodes_.make<Sum2>("VdWr-A1");
  volumeLeaf = nodes_.make<Leaf>("V");
}

VdWr::~VdWr()
{
  Expression::clearDebugLink(this);
  nodes_.releaseWithRoot(root);
}

// A = -ln(V - b)
void VdWr::build_parse_graph()
{
  Logarithm* a = new Logarithm;
  a->setName("A");
  a->set_scalars3(-1.0, 0.0, 0.0);
  a->tie1(*free_volume);
  root = a;
  free_volume->tie2(*volumeLeaf, *b);
  free_volume->set_scalars3(1.0, -1.0, 0.0);
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

void VdWr::number_of_components(int count)
{
  if (count <= 0 || !root)
    return;
  Interaction::number_of_components(count);
  sizeCovolumes();
  root->number_of_variables(count + 2);
  // Index 1 is V itself; with two components the leaf is marked independent of 0, 2 and 3.
  for (int k = 0; k < count + 2; ++k)
    if (k != 1)
      volumeLeaf->specify_variable_dependency(k, 0);
  specify_dependencies();
  root->analyze_dependencies();
}

void VdWr::calculate_volume_dependent_parameters()
{
  if (volumeLeaf->getNumberOfVariables() < 2)
    return;
  *volumeLeaf->dv() = V;
  *volumeLeaf->dv(1) = 1.0;
}

double VdWr::getVolumeMinimum()
{
  return b ? *b->dv() : 0.0;
}

double VdWr::liquidStartAbove(double start)
{
  if (!evaluateCovolume())
    return start;
  const double covolume = *b->dv();
  // With b = 3e-5, a start of 2e-5 becomes 3.3e-5, while 4e-5 is kept.
  return start > covolume ? start : 1.1 * covolume;
}

bool VdWr::evaluateCovolume()
{
  if (!b || !prepare(false, true, false, false))
    return false;
  // Only b is calculated, not the root, so a volume below b cannot fail the logarithm here.
  b->calculate(1);
  if (Expression::hasFailed() || !std::isfinite(*b->dv()))
    failed = 1;
  return failed == 0;
}

}  // namespace kaldux
