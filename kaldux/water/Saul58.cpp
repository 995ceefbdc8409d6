/*
 * Builds the residual Helmholtz term as one expression graph and feeds it temperature and volume.
 * The constructor wires powers, products, exponential factors, group sums and finally the root,
 * each stage tying to nodes prepared before it. After that only three leaves take new values: tau
 * from T, and -ln V and delta from V. number_of_components has to size the graph first, because
 * both calculate methods leave the leaves of an unsized graph unwritten.
 */
#include "kaldux/water/Saul58.h"

#include <cstdio>

#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

// The number of distinct pairs (d, t), t > 0, of the table.
constexpr int countProducts()
{
  // A pair counts at its first row only: (4, 5) stands in terms 18 and 31 but adds 1 once. Rows
  // with t = 0 add nothing, since they use the power of delta directly.
  int count = 0;
  for (int i = 0; i < 58; ++i) {
    const Saul58::Term& term = Saul58::kTerms[i];
    bool seen = false;
    for (int j = 0; j < i; ++j)
      seen = seen || (Saul58::kTerms[j].d == term.d && Saul58::kTerms[j].t == term.t);
    count += term.t == 0 || seen ? 0 : 1;
  }
  return count;
}

}  // namespace

Saul58::Saul58()
{
  build();
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
  root->check_pointers(stdout);
}

Saul58::~Saul58()
{
  Expression::clearDebugLink(this);
  // The root is the one node created with new, so it alone is deleted here, while the member nodes
  // it is tied to still exist.
  delete root;
  root = nullptr;
  sum_ = nullptr;
}

// a = -ln V + sum(i = 1..9) n_i delta^d_i tau^t_i + sum over the four groups of
//     factor x sum(i in group) n_i delta^d_i tau^t_i
void Saul58::build()
{
  // the term's own reference on each member node
  auto hold = [](Expression& node) { node.retain(); };

  hold(minusLnV_);
  hold(delta_);
  hold(tau_);

  // delta^d, tau^t
  hold(delta2_);
  delta2_.tie1(delta_);
  hold(delta3_);
  delta3_.tie1(delta_);
  for (int k = 0; k < kDeltaPowers; ++k) {
    hold(deltaPower_[k]);
    deltaPower_[k].tie1(delta_);
    deltaPower_[k].set_scalars3(1.0, kDeltaExponents[k], 0.0);
  }
  hold(tau2_);
  tau2_.tie1(tau_);
  hold(tau3_);
  tau3_.tie1(tau_);
  for (int k = 0; k < kTauPowers; ++k) {
    hold(tauPower_[k]);
    tauPower_[k].tie1(tau_);
    tauPower_[k].set_scalars3(1.0, kTauExponents[k], 0.0);
  }

  // delta^d tau^t, one node for each pair the table has
  static_assert(countProducts() == kProducts);
  // Doubles as the next free slot. The assertion above keeps it within product_, and the exponents
  // recorded beside each node are what monomial searches later, so this loop must run before the
  // sums are built.
  int products = 0;
  for (const Term& term : kTerms) {
    if (term.t == 0)
      continue;
    bool seen = false;
    for (int k = 0; k < products; ++k)
      seen = seen || (productD_[k] == term.d && productT_[k] == term.t);
    if (seen)
      continue;
    productD_[products] = term.d;
    productT_[products] = term.t;
    hold(product_[products]);
    product_[products].tie2(deltaPower(term.d), tauPower(term.t));
    ++products;
  }

  // the factors
  hold(expDelta_);
  expDelta_.tie1(delta_);
  // The scalars are constant, factor and multiplier of the operand: 0 + 1 * exp(-1 * delta).
  expDelta_.set_scalars3(0.0, 1.0, -1.0);
  hold(expDelta2_);
  expDelta2_.tie1(delta2_);
  expDelta2_.set_scalars3(0.0, 1.0, -1.0);
  hold(expDelta3_);
  expDelta3_.tie1(delta3_);
  expDelta3_.set_scalars3(0.0, 1.0, -1.0);
  hold(expDelta6a_);
  expDelta6a_.tie1(deltaPower(6));
  expDelta6a_.set_scalars3(0.0, 1.0, -0.4);
  hold(expDelta6b_);
  expDelta6b_.tie1(deltaPower(6));
  expDelta6b_.set_scalars3(0.0, 1.0, -2.0);
  hold(expDelta6_);
  expDelta6_.tie2(expDelta6a_, expDelta6b_);
  // First operand minus second. At delta = 1 this is exp(-0.4) - exp(-2), about 0.670 - 0.135 =
  // 0.535; at delta = 0 it vanishes.
  expDelta6_.set_scalars3(1.0, -1.0, 0.0);
  Expression* const factors[4] = {&expDelta_, &expDelta2_, &expDelta3_, &expDelta6_};

  // the groups: factor x (sum of n_i delta^d_i tau^t_i)
  for (int g = 0; g < 4; ++g) {
    Sum& s = groupSum_[g];
    hold(s);
    // Entry 0 of the bounds is the polynomial part, hence g + 1. For g = 0 the range is 9 to 24:
    // 15 terms in slots 0 to 14, with the additive constant in slot 15.
    const int begin = kGroupBegin[g + 1], end = kGroupEnd[g + 1];
    s.number_of_terms(end - begin);
    for (int i = begin; i < end; ++i) {
      s.tiei(i - begin, monomial(kTerms[i].d, kTerms[i].t));
      s.set_scalar(i - begin, kTerms[i].n);
    }
    s.set_scalar(end - begin, 0.0);
    hold(group_[g]);
    group_[g].tie2(*factors[g], s);
  }

  // the root
  sum_ = new Sum;
  root = sum_;
  const int polynomial = kGroupEnd[0];
  // With 9 polynomial terms this makes 14 operands: -ln V in slot 0, the polynomial in 1 to 9, the
  // groups in 10 to 13. Scalar 14 is the additive constant.
  sum_->number_of_terms(1 + polynomial + 4);
  sum_->tiei(0, minusLnV_);
  sum_->set_scalar(0, 1.0);
  for (int i = 0; i < polynomial; ++i) {
    sum_->tiei(1 + i, monomial(kTerms[i].d, kTerms[i].t));
    sum_->set_scalar(1 + i, kTerms[i].n);
  }
  for (int g = 0; g < 4; ++g) {
    sum_->tiei(1 + polynomial + g, group_[g]);
    sum_->set_scalar(1 + polynomial + g, 1.0);
  }
  sum_->set_scalar(1 + polynomial + 4, 0.0);
}

Expression& Saul58::deltaPower(int d)
{
  if (d == 1)
    return delta_;
  if (d == 2)
    return delta2_;
  if (d == 3)
    return delta3_;
  for (int k = 0; k < kDeltaPowers; ++k)
    if (kDeltaExponents[k] == d)
      return deltaPower_[k];
  fatal(stderr, "Saul58: no node for delta^%d\n", d);
}

Expression& Saul58::tauPower(int t)
{
  if (t == 1)
    return tau_;
  if (t == 2)
    return tau2_;
  if (t == 3)
    return tau3_;
  for (int k = 0; k < kTauPowers; ++k)
    if (kTauExponents[k] == t)
      return tauPower_[k];
  fatal(stderr, "Saul58: no node for tau^%d\n", t);
}

Expression& Saul58::monomial(int d, int t)
{
  if (t == 0)
    return deltaPower(d);
  // Slots not yet filled hold (0, 0) and cannot match, because t = 0 has already returned above.
  for (int k = 0; k < kProducts; ++k)
    if (productD_[k] == d && productT_[k] == t)
      return product_[k];
  fatal(stderr, "Saul58: no node for delta^%d tau^%d\n", d, t);
}

void Saul58::number_of_components(int count)
{
  sizeTemperatureVolumeGraph(count, {&tau_}, {&minusLnV_, &delta_});
}

void Saul58::writeTau(Leaf& tau, double T)
{
  tau.writeReciprocal(0, kTc, T);
}

void Saul58::calculate_fixed_parameters()
{
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() >= 2)
    writeTau(tau_, T);
}

void Saul58::calculate_volume_dependent_parameters()
{
  // Written as a negation so that a NaN volume fails as well. The flag is raised before the size
  // check, so an unsized graph reports a bad volume too.
  if (!(V > 0))
    failed = 1;
  if (root->getNumberOfVariables() < 2)
    return;
  minusLnV_.writeLogReciprocal(1, 1.0, V);
  delta_.writeReciprocal(1, kVc, V);
}

}  // namespace kaldux
