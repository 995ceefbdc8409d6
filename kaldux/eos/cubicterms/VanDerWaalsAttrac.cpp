/*
 * Builds the graph of the quotient once, in the constructor. Sizing then fits its nodes to the
 * variables, and a new parameter only rewrites the scalar of the squared node, so the graph is
 * never rebuilt.
 */
#include "kaldux/eos/cubicterms/VanDerWaalsAttrac.h"


namespace kaldux {

// A = a x1^2/(R T V)
VanDerWaalsAttrac::VanDerWaalsAttrac()
{
  setModelName("VanDerWaalsAttrac");
  T_ = nodes_.make<FVar>(nullptr);
  V_ = nodes_.make<FVar>("_V");
  RTv = nodes_.make<Product>("RTv");
  x1 = nodes_.make<FVar>("_x1");
  axSquare = nodes_.make<Square>("axSquare");

  Division* A = new Division;
  A->setName("A");
  A->tie2(*axSquare, *RTv);
  A->set_scalars1(1.0);
  root = A;
  axSquare->tie1(*x1);
  // a is still 0 here, so the term contributes nothing until set_parameter passes a value on.
  axSquare->set_scalars1(a);
  RTv->tie2(*T_, *V_);
  RTv->set_scalars1(kGasConstant);
  T_->setVariableIndex(0);
  V_->setVariableIndex(1);
  x1->setVariableIndex(2);
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

VanDerWaalsAttrac::~VanDerWaalsAttrac()
{
  Expression::clearDebugLink(this);
  // The root was made with plain new, outside the node list, so it is handed over here to be
  // released with the rest.
  nodes_.releaseWithRoot(root);
}

void VanDerWaalsAttrac::number_of_components(int count)
{
  if (!takesComponentCount(count, 2, "Can handle only two-component system.\n"))
    return;
  Interaction::number_of_components(2);
  root->number_of_variables(n + 2);
  root->analyze_dependencies();
}

void VanDerWaalsAttrac::set_parameter(double value)
{
  a = value;
  axSquare->set_scalars1(a);
}

void VanDerWaalsAttrac::test()
{
  number_of_components(2);
  set_parameter(-1.0);
  temperature(300);
  volume(1.8e-5);
  composition({0.4, 0.6});
  checkInteraction();
}

}  // namespace kaldux
