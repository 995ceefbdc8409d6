/*
 * Builds, once at construction, the expression graph of a residual Helmholtz energy in delta and
 * tau. Powers of the two variables are linked first, then the term bodies, the exponential and
 * Gaussian factors, their products and the weighted root sum. Later stages tie to nodes of earlier
 * ones, partly looked up by exponent, so the order of the stages matters.
 */
#include "kaldux/eos/n2/JacobsenRes1.h"

#include <cstdio>
#include <iterator>

#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

// The fractional exponents of tau in the table, each a Power node named after it.
struct NamedExponent {
  double t;
  const char* name;
};
// These are multiples of 1/8 and so exact as doubles. A new fraction in kTerms needs an entry
// here, and kFractionalTau must grow with it.
constexpr NamedExponent kFractions[] = {
    {0.25, "tau025"},  {0.375, "tau0375"}, {0.5, "tau050"},  {0.75, "tau075"}, {0.875, "tau0875"},
    {1.25, "tau125"},  {2.5, "tau250"},    {2.75, "tau275"}, {3.5, "tau350"},
};

}  // namespace

JacobsenRes1::JacobsenRes1() : JacobsenResidual(kTc, kVc)
{
  setModelName("JacobsenRes1");
  build();
  linkForDerivativeChecks();
}

JacobsenRes1::~JacobsenRes1()
{
  // Member nodes are destroyed only after this body, so the root is released while the nodes it is
  // tied to still exist.
  releaseRoot();
}

// alpha_r = dt1 + .. + dt6 + de7 + .. + de36, de_k = dt_k F_k (see the header).
void JacobsenRes1::build()
{
  char name[32];

  // delta^d
  holdDeltaPower(delta5_, "delta5", 5);
  // Exponents add up: 5 = 3 + 2, 7 = 6 + 1, 9 = 5 + 4; delta8 has the single operand delta4 and
  // squares it. The tau powers below follow the same pattern.
  delta5_.tie2(delta3_, delta2_);
  holdDeltaPower(delta7_, "delta7", 7);
  delta7_.tie2(delta6_, delta_);
  holdDeltaPower(delta8_, "delta8", 8);
  delta8_.tie1(delta4_);
  holdDeltaPower(delta9_, "delta9", 9);
  delta9_.tie2(delta5_, delta4_);

  // tau^t, integer t
  holdTauPower(tau7_, "tau7", 7);
  tau7_.tie2(tau5_, tau2_);
  holdTauPower(tau11_, "tau11", 11);
  tau11_.tie2(tau8_, tau3_);
  holdTauPower(tau12_, "tau12", 12);
  tau12_.tie2(tau8_, tau4_);
  holdTauPower(tau15_, "tau15", 15);
  tau15_.tie2(tau8_, tau7_);
  holdTauPower(tau16_, "tau16", 16);
  tau16_.tie1(tau8_);

  // tau^t, fractional t
  static_assert(std::size(kFractions) == kFractionalTau);
  for (int i = 0; i < kFractionalTau; ++i) {
    Power& p = tauFraction_[i];
    holdTauPower(p, kFractions[i].name, kFractions[i].t);
    p.tie1(tau_);
    p.set_scalars3(1.0, kFractions[i].t, 0.0);
  }

  // bodies N_k delta^d_k tau^t_k; N_k delta^d_k when t_k = 0
  int products = 0, withoutTau = 0;
  // At the top of each pass products + withoutTau equals k. body_[k] records the node of either
  // kind, so later steps need not tell them apart.
  for (int k = 0; k < kCount; ++k) {
    const Term& term = kTerms[k];
    std::snprintf(name, sizeof name, "dt%d", k + 1);
    if (term.t == 0) {
      if (withoutTau == kWithoutTau)
        fatal(stderr, "JacobsenRes1: too many terms without tau\n");
      Sum1& s = noTau_[withoutTau++];
      nameAndHold(s, name);
      s.tie1(deltaPower(term.d));
      s.set_scalars2(term.N, 0.0);
      body_[k] = &s;
    } else {
      Product& p = product_[products++];
      nameAndHold(p, name);
      p.tie2(deltaPower(term.d), tauPower(term.t));
      p.set_scalars1(term.N);
      body_[k] = &p;
    }
  }

  // exp(-delta^l)
  for (int l = 1; l <= 4; ++l) {
    Exponential& e = e_[l - 1];
    std::snprintf(name, sizeof name, "e%d", l);
    nameAndHold(e, name);
    e.tie1(deltaPower(l));
    // Scalars a, b, c stand for a + b exp(c x), so 0, 1, -1 gives exp(-delta^l).
    e.set_scalars3(0.0, 1.0, -1.0);
  }

  // Gaussian factors exp(-phi (delta - 1)^2 - beta (tau - gamma)^2), one (tau - gamma)^2 for
  // each distinct gamma, named after the first term that has it
  nameAndHold(deltam_, "deltam");
  deltam_.tie1(delta_);
  deltam_.set_scalars2(1.0, -1.0);
  nameAndHold(deltamsq_, "deltamsq");
  deltamsq_.tie1(deltam_);
  int taus = 0;
  double gammas[kGaussianTau] = {};
  Square* gaussianTau[kGaussian] = {};
  for (int g = 0; g < kGaussian; ++g) {
    const Term& term = kTerms[kGaussianFirst + g];
    int j = 0;
    // Exact comparison is enough, as equal gammas in the table are the same double. If the first
    // two Gaussian terms share one, both point to taumsq_[0] and taus stays 1.
    while (j < taus && gammas[j] != term.gamma)
      ++j;
    if (j == taus) {
      if (taus == kGaussianTau)
        fatal(stderr, "JacobsenRes1: too many Gaussian temperatures\n");
      gammas[taus++] = term.gamma;
      std::snprintf(name, sizeof name, "taum%d", kGaussianFirst + g + 1);
      nameAndHold(taum_[j], name);
      taum_[j].tie1(tau_);
      taum_[j].set_scalars2(1.0, -term.gamma);
      std::snprintf(name, sizeof name, "taum%dsq", kGaussianFirst + g + 1);
      nameAndHold(taumsq_[j], name);
      taumsq_[j].tie1(taum_[j]);
    }
    gaussianTau[g] = &taumsq_[j];
  }
  for (int g = 0; g < kGaussian; ++g) {
    const Term& term = kTerms[kGaussianFirst + g];
    std::snprintf(name, sizeof name, "n%d", kGaussianFirst + g + 1);
    nameAndHold(n_[g], name);
    n_[g].tie2(deltamsq_, *gaussianTau[g]);
    // The minus signs go in here, so the factor below is plain exp(n) with a coefficient of +1.
    n_[g].set_scalars3(-term.phi, -term.beta, 0.0);
    std::snprintf(name, sizeof name, "e%d", kGaussianFirst + g + 1);
    nameAndHold(eg_[g], name);
    eg_[g].tie1(n_[g]);
    eg_[g].set_scalars3(0.0, 1.0, 1.0);
  }

  // terms 7..36: body times its factor
  for (int k = kPolynomial; k < kCount; ++k) {
    Product& p = de_[k - kPolynomial];
    std::snprintf(name, sizeof name, "de%d", k + 1);
    nameAndHold(p, name);
    // A Gaussian term takes its own factor, and its l is not read here.
    const bool gaussian = k >= kGaussianFirst;
    p.tie2(*body_[k], gaussian ? static_cast<Expression&>(eg_[k - kGaussianFirst])
                               : expDelta(kTerms[k].l));
  }

  // the root
  Expression* terms[kCount];
  // The leading terms have no factor and enter as bodies: k = 5 gives dt6, k = 6 gives de7.
  for (int k = 0; k < kCount; ++k)
    terms[k] = k < kPolynomial ? body_[k] : &de_[k - kPolynomial];
  // A = R T alpha with the publication's R: alpha_r times R/R(library)
  makeRoot(terms, kCount, kGasConstantRatio);
}

Expression& JacobsenRes1::expDelta(int l)
{
  // An l of 0 would index before the array, so a term past the polynomial part must be Gaussian or
  // have l from 1 to 4.
  if (l < 1 || l > 4)
    fatal(stderr, "JacobsenRes1: no node for exp(-delta^%d)\n", l);
  return e_[l - 1];
}

}  // namespace kaldux
