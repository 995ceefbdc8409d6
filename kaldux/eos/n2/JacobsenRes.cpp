#include "kaldux/eos/n2/JacobsenRes.h"

#include <cstdio>
#include <iterator>

#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

// The exponents of tau with a Power node of their own, each named after it.
struct NamedExponent {
  double t;
  const char* name;
};
constexpr NamedExponent kPowers[] = {
    {0.25, "tau025"}, {1.5, "tau150"}, {0.5, "tau050"}, {0.75, "tau075"},
    {14, "tau14"},    {18, "tau18"},   {20, "tau20"},   {22, "tau22"},
};

}  // namespace

JacobsenRes::JacobsenRes() : JacobsenResidual(kTc, kVc)
{
  build();
  linkForDerivativeChecks();
}

JacobsenRes::~JacobsenRes()
{
  releaseRoot();
  sum_ = nullptr;
}

// alpha_r = dt1 + .. + dt37 + de42 + .. + de91, de_k = dt_k exp(-delta^l_k) (see the header).
void JacobsenRes::build()
{
  char name[32];

  // delta^d
  hold(delta2_, "delta2");
  delta2_.tie1(delta_);
  hold(delta3_, "delta3");
  delta3_.tie1(delta_);
  hold(delta4_, "delta4");
  delta4_.tie1(delta2_);
  hold(delta6_, "delta6");
  delta6_.tie1(delta3_);

  // exp(-delta^l)
  for (int l = 2; l <= 4; ++l) {
    Exponential& e = e_[l - 2];
    std::snprintf(name, sizeof name, "e%d", l);
    hold(e, name);
    e.tie1(deltaPower(l));
    e.set_scalars3(0.0, 1.0, -1.0);
  }

  // tau^t
  hold(tau2_, "tau2");
  tau2_.tie1(tau_);
  hold(tau3_, "tau3");
  tau3_.tie1(tau_);
  hold(tau4_, "tau4");
  tau4_.tie1(tau2_);
  hold(tau5_, "tau5");
  tau5_.tie2(tau3_, tau2_);
  hold(tau6_, "tau6");
  tau6_.tie1(tau3_);
  hold(tau8_, "tau8");
  tau8_.tie1(tau4_);
  static_assert(std::size(kPowers) == kTauPowers);
  for (int i = 0; i < kTauPowers; ++i) {
    Power& p = tauPower_[i];
    hold(p, kPowers[i].name);
    p.tie1(tau_);
    p.set_scalars3(1.0, kPowers[i].t, 0.0);
  }

  // bodies N_k delta^d_k tau^t_k, and the terms with their factor
  for (int k = 0; k < kCount; ++k) {
    const Term& term = kTerms[k];
    std::snprintf(name, sizeof name, "dt%d", term.id);
    hold(body_[k], name);
    body_[k].tie2(deltaPower(term.d), tauPower(term.t));
    body_[k].set_scalars1(term.N);
  }
  for (int k = kPolynomial; k < kCount; ++k) {
    const Term& term = kTerms[k];
    std::snprintf(name, sizeof name, "de%d", term.id);
    hold(de_[k - kPolynomial], name);
    de_[k - kPolynomial].tie2(body_[k], expDelta(term.l));
  }

  // the root
  sum_ = new Sum;
  root = sum_;
  sum_->setName("A");
  sum_->number_of_terms(kCount);
  for (int k = 0; k < kCount; ++k) {
    sum_->tiei(k, k < kPolynomial ? body_[k] : de_[k - kPolynomial]);
    sum_->set_scalar(k, 1.0);
  }
  sum_->set_scalar(kCount, 0.0);
}

Expression& JacobsenRes::deltaPower(int d)
{
  switch (d) {
  case 1:
    return delta_;
  case 2:
    return delta2_;
  case 3:
    return delta3_;
  case 4:
    return delta4_;
  case 6:
    return delta6_;
  default:
    fatal(stderr, "JacobsenRes: no node for delta^%d\n", d);
  }
}

Expression& JacobsenRes::tauPower(double t)
{
  for (int i = 0; i < kTauPowers; ++i)
    if (kPowers[i].t == t)
      return tauPower_[i];
  const int exponent = static_cast<int>(t);
  if (exponent == t) {
    switch (exponent) {
    case 1:
      return tau_;
    case 2:
      return tau2_;
    case 3:
      return tau3_;
    case 4:
      return tau4_;
    case 5:
      return tau5_;
    case 6:
      return tau6_;
    case 8:
      return tau8_;
    default:
      break;
    }
  }
  fatal(stderr, "JacobsenRes: no node for tau^%g\n", t);
}

Expression& JacobsenRes::expDelta(int l)
{
  if (l < 2 || l > 4)
    fatal(stderr, "JacobsenRes: no node for exp(-delta^%d)\n", l);
  return e_[l - 2];
}

}  // namespace kaldux
