/*
 * Keeps a graph of one leaf, sized to depend on T alone, into which a kind writes its value and
 * four T derivatives once number_of_components has run.
 */
#include "kaldux/fluid/IdealLeaf.h"

#include "kaldux/expression/Operator.h"

namespace kaldux {

IdealLeaf::IdealLeaf(const char* modelName)
{
  setModelName(modelName);
  root = new Leaf;
  root->setName("A");
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

IdealLeaf::~IdealLeaf()
{
  Expression::clearDebugLink(this);
  delete root;
  root = nullptr;
}

void IdealLeaf::number_of_components(int count)
{
  // With no leaf on V, the root is marked independent of variables 1 to count + 1.
  sizeTemperatureVolumeGraph(count, {static_cast<Leaf*>(root)}, {});
}

void IdealLeaf::writeLeaf(const double d[5])
{
  // an unsized leaf has no derivative storage yet
  if (root->getNumberOfVariables() < 1)
    return;
  *root->dv() = d[0];
  *root->dv(0) = d[1];
  *root->dv(0, 0) = d[2];
  *root->dv(0, 0, 0) = d[3];
  *root->dv(0, 0, 0, 0) = d[4];
}

}  // namespace kaldux
