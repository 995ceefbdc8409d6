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
  setModelName("JacobsenRes");
  build();
  linkForDerivativeChecks();
}

JacobsenRes::~JacobsenRes()
{
  releaseRoot();
}

// alpha_r = dt1 + .. + dt37 + de42 + .. + de91, de_k = dt_k exp(-delta^l_k) (see the header).
void JacobsenRes::build()
{
  char name[32];

  // delta^d

  // exp(-delta^l)
  for (int l = 2; l <= 4; ++l) {
    Exponential& e = e_[l - 2];
    std::snprintf(name, sizeof name, "e%d", l);
    nameAndHold(e, name);
    e.tie1(deltaPower(l));
    e.set_scalars3(0.0, 1.0, -1.0);
  }

  // tau^t
  static_assert(std::size(kPowers) == kTauPowers);
  for (int i = 0; i < kTauPowers; ++i) {
    Power& p = tauPower_[i];
    holdTauPower(p, kPowers[i].name, kPowers[i].t);
    p.tie1(tau_);
    p.set_scalars3(1.0, kPowers[i].t, 0.0);
  }

  // bodies N_k delta^d_k tau^t_k, and the terms with their factor
  for (int k = 0; k < kCount; ++k) {
    const Term& term = kTerms[k];
    std::snprintf(name, sizeof name, "dt%d", term.id);
    nameAndHold(body_[k], name);
    body_[k].tie2(deltaPower(term.d), tauPower(term.t));
    body_[k].set_scalars1(term.N);
  }
  for (int k = kPolynomial; k < kCount; ++k) {
    const Term& term = kTerms[k];
    std::snprintf(name, sizeof name, "de%d", term.id);
    nameAndHold(de_[k - kPolynomial], name);
    de_[k - kPolynomial].tie2(body_[k], expDelta(term.l));
  }

  // the root
  Expression* terms[kCount];
  for (int k = 0; k < kCount; ++k)
    terms[k] = k < kPolynomial ? &body_[k] : &de_[k - kPolynomial];
  makeRoot(terms, kCount);
}

Expression& JacobsenRes::expDelta(int l)
{
  if (l < 2 || l > 4)
    fatal(stderr, "JacobsenRes: no node for exp(-delta^%d)\n", l);
  return e_[l - 2];
}

}  // namespace kaldux
