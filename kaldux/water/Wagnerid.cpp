#include "kaldux/water/Wagnerid.h"

#include <cstdio>

#include "kaldux/water/Wagner.h"

namespace kaldux {

namespace {

void hold(Expression& node, const char* name)
{
  node.setName(name);
  node.retain();
}

}  // namespace

Wagnerid::Wagnerid()
{
  setModelName("WagnerIdeal");
  useDensityPart(true);

  sum_ = new Sum;
  root = sum_;
  sum_->setName("A");
  sum_->number_of_terms(kTerms);
  Expression* terms[kTerms] = {&a0_, &a1_, &a2_};
  for (int k = 0; k < 5; ++k)
    terms[3 + k] = &aPlanck_[k];
  for (int i = 0; i < kTerms; ++i) {
    sum_->tiei(i, *terms[i]);
    sum_->set_scalar(i, Wagner::kGasConstantRatio);
  }
  sum_->set_scalar(kTerms, 0.0);

  char name[16];
  // -exp(-gamma_i tau)
  for (int k = 0; k < 5; ++k) {
    std::snprintf(name, sizeof name, "e%d", k + 3);
    hold(e_[k], name);
    e_[k].tie1(tau_);
    e_[k].set_scalars3(0.0, -1.0, -kGamma[k]);
  }
  // ln delta
  hold(a0_, "a0");
  a0_.tie1(delta_);
  a0_.set_scalars3(1.0, 0.0, 0.0);
  // n2 tau + n1
  hold(a1_, "a1");
  a1_.tie1(tau_);
  a1_.set_scalars2(kN[1], kN[0]);
  // n3 ln tau
  hold(a2_, "a2");
  a2_.tie1(tau_);
  a2_.set_scalars3(kN[2], 0.0, 0.0);
  // n_i ln(1 - exp(-gamma_i tau))
  for (int k = 0; k < 5; ++k) {
    std::snprintf(name, sizeof name, "a%d", k + 3);
    hold(aPlanck_[k], name);
    aPlanck_[k].tie1(e_[k]);
    aPlanck_[k].set_scalars3(kN[3 + k], 1.0, 0.0);
  }
  hold(tau_, "tau");
  hold(delta_, "delta");

  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

Wagnerid::~Wagnerid()
{
  Expression::clearDebugLink(this);
  if (root) {
    delete root;
    root = nullptr;
    sum_ = nullptr;
  }
}

void Wagnerid::number_of_components(int count)
{
  sizeTemperatureVolumeGraph(count, {&tau_}, {&delta_});
}

void Wagnerid::useDensityPart(bool on)
{
  densityPart_ = on;
  setGasConstantRatio(on ? Wagner::kGasConstantRatio : 1.0);
}

void Wagnerid::calculate_fixed_parameters()
{
  // weights of ln delta and of the terms in tau, and the constant, all times the gas constant
  // of the term over the library's: IAPWS-95's R95 with the density part; without it the
  // model's own -ln V sets P = RT/V, and its part of T alone counts the same R
  const double k = gasConstantRatio();
  const double lnDelta = densityPart_ ? k : 0.0;
  if (fugacity_mode) {
    for (int i = 1; i < kTerms; ++i)
      sum_->set_scalar(i, 0.0);
    sum_->set_scalar(kTerms, densityPart_ ? k * kMinusLnVc : 0.0);
  } else {
    for (int i = 1; i < kTerms; ++i)
      sum_->set_scalar(i, k);
    // without the density part: ln delta + ln V = ln Vc
    sum_->set_scalar(kTerms, densityPart_ ? 0.0 : -k * kMinusLnVc);
  }
  sum_->set_scalar(0, lnDelta);
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() >= 2)
    Wagner::writeReducedVariables(tau_, delta_, T, V);
}

}  // namespace kaldux
