/*
 * Builds the two-component repulsion graph, in which alpha and the core volume are themselves
 * nodes over the mole fractions, so composition derivatives pass through both. The constructor
 * ties the graph; the parameter setters only store numbers. finalize_parameters then copies them
 * into the nodes and opens the term for evaluation.
 */
#include "kaldux/eos/back/HCB2.h"


namespace kaldux {

HCB2::HCB2()
{
  setModelName("Hard Convex Bodies Interaction (2 components)");
  state_.build();
  mix_.build(state_.mT);
  body_.build(state_.V, mix_.V0, state_.mV);
  // ln(1 - zeta)
  nameAndHold(logdzeta_, "logdzeta");
  logdzeta_.tie1(body_.mdzeta);
  logdzeta_.set_scalars3(1.0, 1.0, 0.0);
  // alpha = alpha1 x1 + alpha2 x2, alpha^2 - 1, alpha^2 + 3 alpha
  nameAndHold(alpha_, "alpha");
  alpha_.tie2(mix_.x1, mix_.x2);
  nameAndHold(alphaSq_, "alphaSq");
  alphaSq_.tie1(alpha_);
  nameAndHold(alpha21_, "alpha21");
  alpha21_.tie1(alphaSq_);
  alpha21_.set_scalars2(1.0, -1.0);
  nameAndHold(alpha23_, "alpha23");
  alpha23_.tie2(alphaSq_, alpha_);
  alpha23_.set_scalars3(1.0, 3.0, 0.0);
  // (alpha^2 - 1) ln(1 - zeta)
  nameAndHold(A0_, "A0");
  A0_.tie2(alpha21_, logdzeta_);
  // [(alpha^2 + 3 alpha) zeta - 3 alpha zeta^2] / (1 - zeta)^2
  nameAndHold(A100_, "A100");
  A100_.tie2(alpha23_, body_.dzeta);
  nameAndHold(A101_, "A101");
  A101_.tie2(alpha_, body_.dzeta2);
  nameAndHold(A10_, "A10");
  A10_.tie2(A100_, A101_);
  A10_.set_scalars3(1.0, -3.0, 0.0);
  nameAndHold(A1_, "A1");
  A1_.tie2(A10_, body_.A11);

  body_.buildRoot(makeRoot(), A0_, A1_);
  linkForDerivativeChecks();
}

HCB2::~HCB2()
{
  releaseRoot();
}

void HCB2::number_of_components(int count)
{
  sizeGraph(count, 2, "Interaction for hard convex bodies for two-components system.");
}

// An index other than 0 or 1 stores no component values, yet C is still taken: it is common to
// both components, and the last call decides it.
void HCB2::set_parameters_of_component(int i, double alpha, double V00, double u0, double C)
{
  if (i == 0 || i == 1) {
    nonsphericity_[i] = alpha;
    V00_[i] = V00;
    u0_[i] = u0;
  }
  C_ = C;
}

void HCB2::set_binary_parameters(double V12_factor)
{
  V12_factor_ = V12_factor;
}

// Must follow any change made through the separate setters, since the graph keeps its former
// factors until this runs.
void HCB2::finalize_parameters()
{
  mix_.finalize(V00_[0], u0_[0], V00_[1], u0_[1], C_, V12_factor_);
  alpha_.set_scalars3(nonsphericity_[0], nonsphericity_[1], 0.0);
  parametersSet_ = true;
}

void HCB2::set_parameters(double alpha1, double V00_1, double u0_1, double alpha2, double V00_2,
                          double u0_2, double C, double V12_factor)
{
  set_parameters_of_component(0, alpha1, V00_1, u0_1, C);
  set_parameters_of_component(1, alpha2, V00_2, u0_2, C);
  set_binary_parameters(V12_factor);
  finalize_parameters();
}

double HCB2::getVolumeMinimum()
{
  if (!parametersSet_ || n != 2)
    return 0.0;
  const double x1 = x[0], x2 = x[1];
  // The 2 of the cross term cancels the half in V12. With V00 of 2e-5 and 4e-5, equal fractions
  // and a factor of 1, the sum is 0.5e-5 + 1.5e-5 + 1e-5 = 3e-5 m3/mol.
  return x1 * x1 * V00_[0] + x1 * x2 * V12_factor_ * (V00_[0] + V00_[1]) +
         x2 * x2 * V00_[1];
}

}  // namespace kaldux
