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
  if (count <= 0)
    return;
  Interaction::number_of_components(count);
  root->number_of_variables(count + 2);
  static_cast<Leaf*>(root)->dependOnlyOn(0);
  root->analyze_dependencies();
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
