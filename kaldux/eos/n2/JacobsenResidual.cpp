#include "kaldux/eos/n2/JacobsenResidual.h"

#include "kaldux/platform/Fatal.h"

namespace kaldux {

JacobsenResidual::JacobsenResidual(double Tc, double Vc) : Tc_(Tc), Vc_(Vc)
{
  hold(tau_, "tau");
  hold(delta_, "delta");
}

// The kind has released the root in its own destructor, before its members went.
JacobsenResidual::~JacobsenResidual()
{
  Expression::clearDebugLink(this);
}

void JacobsenResidual::hold(Expression& node, const char* name)
{
  node.setName(name);
  node.retain();
}

void JacobsenResidual::linkForDerivativeChecks()
{
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

void JacobsenResidual::releaseRoot()
{
  Expression::clearDebugLink(this);
  delete root;
  root = nullptr;
}

void JacobsenResidual::number_of_components(int count)
{
  if (count != 1)
    fatal();
  sizeTemperatureVolumeGraph(1, {&tau_}, {&delta_});
}

void JacobsenResidual::calculate_fixed_parameters()
{
  if (!(T > 0))
    failed = 1;
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() >= 2)
    tau_.writeReciprocal(0, Tc_, T);
}

void JacobsenResidual::calculate_volume_dependent_parameters()
{
  if (!(V > 0))
    failed = 1;
  if (root->getNumberOfVariables() >= 2)
    delta_.writeReciprocal(1, Vc_, V);
}

void JacobsenResidual::calculate_high_order_parameters() {}

}  // namespace kaldux
