/*
 * Builds the two-component attraction as a graph once, in the constructor, and fills in its
 * scalars later. Size-weighted fractions mix three pair energies into one, which is divided by T
 * and goes into the series together with the reduced density. The setters only store values;
 * finalize_parameters checks them, derives the size ratio and the cross energy, and writes the
 * scalars. A stored value therefore has no effect on the graph until the next finalize_parameters
 * that succeeds.
 */
#include "kaldux/eos/back/Kreglewski2.h"

#include <cmath>
#include <cstdio>


namespace kaldux {

Kreglewski2::Kreglewski2()
{
  setModelName("Kreglewski Interaction for 2-components mixture");
  state_.build();
  nameAndHold(mT2_, "mT2");
  mT2_.tie1(state_.mT);
  // w = V0/V
  mix_.build(state_.mT);
  nameAndHold(w_, "w");
  w_.tie2(mix_.V0, state_.mV);

  // xg = x1 + h^2 x2, phi1 = x1/xg, phi2 = h^2 x2/xg
  nameAndHold(xg_, "xg");
  xg_.tie2(mix_.x1, mix_.x2);
  nameAndHold(phi1_, "phi1");
  phi1_.tie2(mix_.x1, xg_);
  nameAndHold(phi2_, "phi2");
  phi2_.tie2(mix_.x2, xg_);
  nameAndHold(phi11_, "phi11");
  phi11_.tie1(phi1_);
  nameAndHold(phi22_, "phi22");
  phi22_.tie1(phi2_);
  nameAndHold(phi12_, "phi12");
  phi12_.tie2(phi1_, phi2_);

  // u1 = xg (phi1^2 u11 + 2 phi1 phi2 u12 + phi2^2 u22), u = u1/T
  nameAndHold(u11_, "u11");
  u11_.tie1(state_.mT);
  nameAndHold(u22_, "u22");
  u22_.tie1(state_.mT);
  nameAndHold(u12_, "u12");
  u12_.tie2(state_.mT, mT2_);
  nameAndHold(phie11_, "phie11");
  phie11_.tie2(phi11_, u11_);
  nameAndHold(phie22_, "phie22");
  phie22_.tie2(phi22_, u22_);
  nameAndHold(phie12_, "phie12");
  phie12_.tie2(phi12_, u12_);
  nameAndHold(ss_, "ss");
  buildPairSum(ss_, phie11_, phie12_, phie22_);
  nameAndHold(u1_, "u1");
  u1_.tie2(xg_, ss_);
  nameAndHold(u_, "u");
  u_.tie2(u1_, state_.mT);

  series_.build(u_, w_, makeRoot());
  linkForDerivativeChecks();
}

Kreglewski2::~Kreglewski2()
{
  releaseRoot();
}

void Kreglewski2::number_of_components(int count)
{
  sizeGraph(count, 2, "Kreglewski interaction for two-components system.");
}

void Kreglewski2::set_parameters_of_component(int i, double V00, double u0, double eta, double C)
{
  if (i == 0 || i == 1) {
    V00_[i] = V00;
    u0_[i] = u0;
    eta_[i] = eta;
  }
  C_ = C;
}

void Kreglewski2::set_binary_parameters(double V12_factor, double eta12, double c12, double xi12)
{
  V12_factor_ = V12_factor;
  eta12_ = eta12;
  c12_ = c12;
  xi12_ = xi12;
}

// A refusal returns before the first write, so scalars applied earlier stay in force while the
// getters already show the new values. The negated comparisons also refuse NaN.
void Kreglewski2::finalize_parameters()
{
  // h and o divide by the core volume and the energies of both components
  if (!(V00_[0] > 0) || !(V00_[1] > 0) || !(u0_[0] > 0) || !(u0_[1] > 0)) {
    std::fprintf(stderr,
                 "Kreglewski2: the core volumes and energies of both components must be "
                 "positive; the parameters are not applied\n");
    return;
  }
  mix_.finalize(V00_[0], u0_[0], V00_[1], u0_[1], C_, V12_factor_);
  const double h = std::pow(V00_[1] / V00_[0], 1.0 / 3.0);
  const double h2 = h * h;
  size_ratio_ = h;
  // With V00 of 1 and 8, h is 2 and h2 is 4: at x1 = x2 = 0.5, xg is 2.5, phi1 0.2 and phi2 0.8.
  xg_.set_scalars3(1.0, h2, 0.0);
  phi2_.set_scalars1(h2);
  // xi12 times the harmonic mean of u0_1 and u0_2/h2: 200 and 300 with xi12 = 1 give 240.
  const double o = 2.0 * xi12_ / (h2 / u0_[1] + 1.0 / u0_[0]);
  u11_.set_scalars2(u0_[0] * eta_[0], u0_[0]);
  // Dividing by h2 cancels the factor xg, which is h2 at x1 = 0, x2 = 1, so pure component 2 keeps
  // its own energy.
  u22_.set_scalars2(u0_[1] * eta_[1] / h2, u0_[1] / h2);
  u12_.set_scalars3(eta12_ * o, c12_ * o * c12_, o);
  parametersSet_ = true;
}

void Kreglewski2::set_parameters(double V00_1, double u0_1, double eta_1, double V00_2,
                                 double u0_2, double eta_2, double V12_factor, double eta12,
                                 double c12, double xi12, double C)
{
  set_parameters_of_component(0, V00_1, u0_1, eta_1, C);
  set_parameters_of_component(1, V00_2, u0_2, eta_2, C);
  set_binary_parameters(V12_factor, eta12, c12, xi12);
  finalize_parameters();
}

}  // namespace kaldux
