/*
 * Builds the ideal-gas term as a weighted sum over functions of tau and switches it off in
 * fugacity mode. The constructor wires the graph once; each calculate_fixed_parameters call then
 * resets the root's weights and the tau leaf, so a change of mode takes effect at the next such
 * call.
 */
#include "kaldux/water/Saulid.h"

#include <cmath>

#include "kaldux/water/Saul58.h"

namespace kaldux {

Saulid::Saulid() : constant_(std::log(Saul58::kVc) + kN[0])
{
  tau_.retain();
  // ln tau
  lnTau_.retain();
  lnTau_.tie1(tau_);
  lnTau_.set_scalars3(1.0, 0.0, 0.0);
  // ln(1 - exp(-gamma_i tau))
  for (int k = 0; k < 5; ++k) {
    planck_[k].retain();
    planck_[k].tie1(tau_);
    // Constant 1, factor -1, multiplier -gamma: 1 - exp(-gamma tau), which is positive for any tau
    // above 0, as the logarithm needs.
    planck_[k].set_scalars3(1.0, -1.0, -kGamma[k]);
    lnPlanck_[k].retain();
    lnPlanck_[k].tie1(planck_[k]);
    lnPlanck_[k].set_scalars3(1.0, 0.0, 0.0);
  }

  // n2 tau + n3 ln tau + sum n_i ln(1 - exp(-gamma_i tau)) + ln Vc + n1
  sum_ = new Sum;
  root = sum_;
  sum_->number_of_terms(kTerms);
  sum_->tiei(0, tau_);
  sum_->tiei(1, lnTau_);
  for (int k = 0; k < 5; ++k)
    sum_->tiei(2 + k, lnPlanck_[k]);
  setWeights(false);

  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

Saulid::~Saulid()
{
  Expression::clearDebugLink(this);
  delete root;
  root = nullptr;
  sum_ = nullptr;
}

void Saulid::setWeights(bool fugacity)
{
  // Offset by one because kN[0] is already inside constant_: slot 2, the first Planck logarithm,
  // takes kN[3] = 0.012436.
  for (int i = 0; i < kTerms; ++i)
    sum_->set_scalar(i, fugacity ? 0.0 : kN[1 + i]);
  sum_->set_scalar(kTerms, fugacity ? 0.0 : constant_);
}

void Saulid::number_of_components(int count)
{
  sizeTemperatureVolumeGraph(count, {&tau_}, {});
}

void Saulid::calculate_fixed_parameters()
{
  setWeights(fugacity_mode != 0);
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() < 2)
    return;
  if (fugacity_mode) {
    *tau_.dv() = 1.0;
    *tau_.dv(0) = 0.0;
    *tau_.dv(0, 0) = 0.0;
    *tau_.dv(0, 0, 0) = 0.0;
    *tau_.dv(0, 0, 0, 0) = 0.0;
  } else {
    Saul58::writeTau(tau_, T);
  }
}

}  // namespace kaldux
