/*
 * Assembles the one-component repulsion graph from the shared node groups in the constructor,
 * while set_parameters later writes alpha and the core-volume constants into it and thereby lets
 * evaluations through.
 */
#include "kaldux/eos/back/HCB1.h"


namespace kaldux {

HCB1::HCB1()
{
  setModelName("Hard Convex Bodies Interaction (1 component)");
  state_.build();
  core_.build(state_.mT, "A12", "V0");
  body_.build(state_.V, core_.volume, state_.mV);
  // (alpha^2 - 1) ln(1 - zeta)
  nameAndHold(A0_, "A0");
  A0_.tie1(body_.mdzeta);
  // [(alpha^2 + 3 alpha) zeta - 3 alpha zeta^2] / (1 - zeta)^2
  nameAndHold(A10_, "A10");
  A10_.tie2(body_.dzeta, body_.dzeta2);
  nameAndHold(A1_, "A1");
  A1_.tie2(A10_, body_.A11);

  body_.buildRoot(makeRoot(), A0_, A1_);
  linkForDerivativeChecks();
}

HCB1::~HCB1()
{
  releaseRoot();
}

void HCB1::number_of_components(int count)
{
  sizeGraph(count, 1, "Interaction for hard convex bodies for one-component system.");
}

void HCB1::set_parameters(double alpha, double V00, double u0, double C)
{
  alpha_ = alpha;
  V00_ = V00;
  u0_ = u0;
  C_ = C;
  // For alpha = 1 the logarithm's weight becomes 0 and the numerator 4 zeta - 3 zeta^2, leaving
  // the hard-sphere form.
  A0_.set_scalars3(alpha * alpha - 1.0, 1.0, 0.0);
  A10_.set_scalars3(alpha * alpha + 3.0 * alpha, -3.0 * alpha, 0.0);
  core_.set(V00, u0, C);
  parametersSet_ = true;
}

double HCB1::getVolumeMinimum()
{
  return parametersSet_ ? V00_ : 0.0;
}

}  // namespace kaldux
