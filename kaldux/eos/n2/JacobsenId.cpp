#include "kaldux/eos/n2/JacobsenId.h"

#include "kaldux/eos/n2/JacobsenRes1.h"
#include "kaldux/expression/OwnedNodes.h"

namespace kaldux {

namespace {

constexpr double kTc = JacobsenRes1::kTc;
constexpr double kVc = JacobsenRes1::kVc;
static_assert(JacobsenId::kReferenceRatio == JacobsenRes1::kGasConstantRatio);

}  // namespace

JacobsenId::JacobsenId(double ratio)
{
  setGasConstantRatio(ratio);
  // E = 1 - exp(-a8 tau), ln E
  nameAndHold(E_, "E");
  E_.tie1(tau_);
  E_.set_scalars3(1.0, -1.0, -kA[7]);
  nameAndHold(lnE_, "lnE");
  lnE_.tie1(E_);
  lnE_.set_scalars3(1.0, 0.0, 0.0);

  // ln delta + a1 ln tau + a3 tau + a4 / tau + a5 / tau^2 + a6 / tau^3 + a7 ln E + a2
  sum_ = new Sum;
  root = sum_;
  sum_->number_of_terms(kTerms);
  Expression* const terms[kTerms] = {&lndelta_, &lntau_, &tau_, &mtau_, &mtau2_, &mtau3_, &lnE_};
  for (int i = 0; i < kTerms; ++i)
    sum_->tiei(i, *terms[i]);
  setWeights(false);
  sum_->setName("A");

  nameAndHold(lndelta_, "lndelta");
  nameAndHold(lntau_, "lntau");
  nameAndHold(tau_, "tau");
  nameAndHold(mtau_, "mtau");
  nameAndHold(mtau2_, "mtau2");
  nameAndHold(mtau3_, "mtau3");

  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

JacobsenId::~JacobsenId()
{
  Expression::clearDebugLink(this);
  delete root;
  root = nullptr;
  sum_ = nullptr;
}

// Every weight times R/R(library): A = R T alpha0 with the publication's R.
void JacobsenId::setWeights(bool fugacity)
{
  const double ordinary[kTerms + 1] = {1.0, kA[0], kA[2], kA[3], kA[4], kA[5], kA[6], kA[1]};
  const double fugacityForm[kTerms + 1] = {1.0, 0, 0, 0, 0, 0, 0, kFugacityConstant};
  const double* w = fugacity ? fugacityForm : ordinary;
  for (int i = 0; i <= kTerms; ++i)
    sum_->set_scalar(i, gasConstantRatio() * w[i]);
}

void JacobsenId::number_of_components(int count)
{
  sizeTemperatureVolumeGraph(count, {&lntau_, &tau_, &mtau_, &mtau2_, &mtau3_}, {&lndelta_});
}

// tau = Tc/T, ln tau, and 1/tau, 1/tau^2, 1/tau^3 = (T/Tc)^k with their T derivatives; the
// derivatives of the last three beyond their degree stay 0.
void JacobsenId::calculate_fixed_parameters()
{
  setWeights(fugacity_mode != 0);
  if (!(T > 0))
    failed = 1;
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() < 2)
    return;
  tau_.writeReciprocal(0, kTc, T);
  lntau_.writeLogReciprocal(0, kTc, T);
  const double r = 1.0 / kTc;
  const double u = T * r;
  *mtau_.dv() = u;
  *mtau_.dv(0) = r;
  *mtau2_.dv() = u * u;
  *mtau2_.dv(0) = 2 * u * r;
  *mtau2_.dv(0, 0) = 2 * r * r;
  *mtau3_.dv() = u * u * u;
  *mtau3_.dv(0) = 3 * u * u * r;
  *mtau3_.dv(0, 0) = 6 * u * r * r;
  *mtau3_.dv(0, 0, 0) = 6 * r * r * r;
}

// ln delta = ln(Vc/V) with its V derivatives.
void JacobsenId::calculate_volume_dependent_parameters()
{
  if (!(V > 0))
    failed = 1;
  if (root->getNumberOfVariables() >= 2)
    lndelta_.writeLogReciprocal(1, kVc, V);
}

}  // namespace kaldux
