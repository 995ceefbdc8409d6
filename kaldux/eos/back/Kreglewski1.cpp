/*
 * Wires the one-component attraction as a graph from T and V to the series in u and w;
 * set_parameters later fills in scalars of nodes already tied.
 */
#include "kaldux/eos/back/Kreglewski1.h"

namespace kaldux {

Kreglewski1::Kreglewski1()
{
  setModelName("KreglewskiInteraction");
  state_.build();
  // u/(kT) = u0 (1 + eta/T) / T
  nameAndHold(u1_, "u1");
  u1_.tie1(state_.mT);
  nameAndHold(u_, "u");
  u_.tie2(u1_, state_.mT);
  // w = V0/V
  core_.build(state_.mT, "V0e", "V0");
  nameAndHold(w_, "w");
  w_.tie2(core_.volume, state_.mV);

  series_.build(u_, w_, makeRoot());
  linkForDerivativeChecks();
}

Kreglewski1::~Kreglewski1()
{
  releaseRoot();
}

void Kreglewski1::number_of_components(int count)
{
  sizeGraph(count);
}

void Kreglewski1::set_parameters(double V00, double u0, double eta, double C)
{
  V00_ = V00;
  u0_ = u0;
  eta_ = eta;
  C_ = C;
  // Slope and constant of u1 in 1/T: u0 = 200 and eta = 10 give 2000/T + 200.
  u1_.set_scalars2(u0 * eta, u0);
  core_.set(V00, u0, C);
  parametersSet_ = true;
}

}  // namespace kaldux
