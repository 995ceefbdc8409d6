/*
 * Expresses the residual Helmholtz energy phi_r of water as a graph of expression nodes over two
 * leaves, tau = Tc/T and delta = Vc/V. The constructor wires the whole graph once from the
 * coefficient tables: leaves first, then powers, exponentials and their products, and last the 56
 * terms under one sum. The lookup functions turn an exponent from a table into the node that holds
 * that power, and stop the program when there is none. Afterwards the graph has to be sized
 * through number_of_components before calculate_fixed_parameters writes a temperature and volume
 * into the leaves; the wiring itself does not change between states.
 */
#include "kaldux/water/Wagner.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

// Pairs (c, d) of the products exp(-delta^c) delta^d that terms 8..51 use.
struct ExpDeltaPair {
  int c;
  int d;
};
// The position in this table is also the slot in expDeltaPower_: build fills slot k from pair k,
// and expDeltaPower finds a node by the same k. A power term with c > 0 whose (c, d) is not listed
// here stops the program during construction.
constexpr ExpDeltaPair kExpDeltaPairs[] = {
    {1, 1}, {1, 2}, {1, 3}, {1, 4},  {1, 5},  {1, 7}, {1, 9}, {1, 10}, {1, 11},
    {1, 13}, {1, 15}, {2, 1}, {2, 2}, {2, 3},  {2, 4}, {2, 5}, {2, 6},  {2, 7},
    {2, 9}, {2, 10}, {2, 12}, {3, 3}, {3, 4}, {3, 5}, {4, 14}, {6, 3}, {6, 6},
};
static_assert(std::size(kExpDeltaPairs) == 27);

}  // namespace

Wagner::Wagner()
{
  setModelName("Wagner Interaction");
  build();
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

Wagner::~Wagner()
{
  // The sum is deleted in the destructor's body, while the term nodes it is tied to still exist as
  // members. sum_ is a second pointer to the same object as root, so both are cleared and only one
  // is deleted.
  Expression::clearDebugLink(this);
  if (root) {
    delete root;
    root = nullptr;
    sum_ = nullptr;
  }
}

// Names a node and takes a reference to it for the model. The sum does not pass through here: it
// is the one node made with new, and the destructor deletes it.
void Wagner::hold(Expression& node, const char* name)
{
  node.setName(name);
  node.retain();
}

// phi_r = sum of the 56 terms a1 .. a56 (see the header for the formula).
void Wagner::build()
{
  sum_ = new Sum;
  root = sum_;
  sum_->setName("A");
  sum_->number_of_terms(kTerms);
  // The sum's factors stay at 1 because each term carries its own coefficient, set at the end of
  // build.
  for (int i = 0; i < kTerms; ++i) {
    sum_->tiei(i, a_[i]);
    sum_->set_scalar(i, 1.0);
  }
  sum_->set_scalar(kTerms, 0.0);

  char name[32];

  // delta = Vc/V, tau = Tc/T
  hold(delta_, "delta");
  hold(tau_, "tau");

  // delta^d
  hold(delta2_, "delta2");
  delta2_.tie1(delta_);
  hold(delta3_, "delta3");
  delta3_.tie1(delta_);
  hold(delta4_, "delta4");
  // Higher powers are squares or products of lower ones, so each costs one multiplication:
  // delta^12 is the square of delta^6, itself the square of delta^3. There is no node for delta^8,
  // and deltaPower refuses it.
  delta4_.tie1(delta2_);
  hold(delta5_, "delta5");
  delta5_.tie2(delta4_, delta_);
  hold(delta6_, "delta6");
  delta6_.tie1(delta3_);
  hold(delta7_, "delta7");
  delta7_.tie2(delta6_, delta_);
  hold(delta9_, "delta9");
  delta9_.tie2(delta7_, delta2_);
  hold(delta10_, "delta10");
  delta10_.tie2(delta7_, delta3_);
  hold(delta11_, "delta11");
  delta11_.tie2(delta10_, delta_);
  hold(delta12_, "delta12");
  delta12_.tie1(delta6_);
  hold(delta13_, "delta13");
  delta13_.tie2(delta12_, delta_);
  hold(delta14_, "delta14");
  delta14_.tie1(delta7_);
  hold(delta15_, "delta15");
  delta15_.tie2(delta14_, delta_);

  // tau^t_i for the fractional exponents of terms 1..7, named after their term
  int fraction = 0;
  // Slots are filled in term order, skipping whole exponents, and tauPower counts the same way to
  // find them again. If only term 3 were whole, term 4 would sit in slot 2 under the name taui4.
  // The two loops must keep the same range and the same test.
  for (int i = 0; i < 7; ++i) {
    const double t = kPowerTerms[i].t;
    if (t == std::floor(t))
      continue;
    if (fraction == kFractionalTau)
      fatal(stderr, "Wagner: too many fractional powers of tau\n");
    Power& p = tauFraction_[fraction++];
    std::snprintf(name, sizeof name, "taui%d", i + 1);
    hold(p, name);
    p.tie1(tau_);
    p.set_scalars3(1.0, t, 0.0);
  }

  // tau^t, integer t
  hold(tau2_, "tau2");
  tau2_.tie1(tau_);
  hold(tau3_, "tau3");
  tau3_.tie1(tau_);
  hold(tau4_, "tau4");
  tau4_.tie1(tau2_);
  hold(tau5_, "tau5");
  tau5_.tie2(tau4_, tau_);
  hold(tau6_, "tau6");
  tau6_.tie1(tau3_);
  hold(tau7_, "tau7");
  tau7_.tie2(tau6_, tau_);
  hold(tau8_, "tau8");
  tau8_.tie1(tau4_);
  hold(tau9_, "tau9");
  tau9_.tie2(tau8_, tau_);
  hold(tau10_, "tau10");
  tau10_.tie1(tau5_);
  hold(tau11_, "tau11");
  tau11_.tie2(tau10_, tau_);
  hold(tau12_, "tau12");
  tau12_.tie1(tau6_);
  hold(tau13_, "tau13");
  tau13_.tie2(tau12_, tau_);
  hold(tau16_, "tau16");
  tau16_.tie1(tau8_);
  hold(tau22_, "tau22");
  tau22_.tie1(tau11_);
  hold(tau23_, "tau23");
  tau23_.tie2(tau22_, tau_);
  hold(tau44_, "tau44");
  tau44_.tie1(tau22_);
  hold(tau46_, "tau46");
  tau46_.tie1(tau23_);
  // The longest chain: 11 doubled is 22, plus 1 is 23, doubled is 46, plus 4 is 50.
  hold(tau50_, "tau50");
  tau50_.tie2(tau46_, tau4_);

  // exp(-delta^c)
  const int exponents[] = {1, 2, 3, 4, 6};
  for (int c : exponents) {
    // The cast holds only while every case of expDelta returns an Exponential. The list above must
    // name the same exponents as that switch.
    Exponential& e = static_cast<Exponential&>(expDelta(c));
    std::snprintf(name, sizeof name, "e%d", c);
    hold(e, name);
    e.tie1(deltaPower(c));
    e.set_scalars3(0.0, 1.0, -1.0);
  }
  // exp(-delta^c) delta^d
  for (int k = 0; k < kExpDeltaPowers; ++k) {
    const ExpDeltaPair& pair = kExpDeltaPairs[k];
    if (pair.d == 1)
      std::snprintf(name, sizeof name, "e%ddelta", pair.c);
    else
      std::snprintf(name, sizeof name, "e%ddelta%d", pair.c, pair.d);
    hold(expDeltaPower_[k], name);
    expDeltaPower_[k].tie2(expDelta(pair.c), deltaPower(pair.d));
  }

  // Gaussian terms: n_i delta^3 tau^t_i exp(-alpha (delta - eps)^2 - beta_i (tau - gamma_i)^2)
  const GaussianTerm& g52 = kGaussianTerms[0];
  const GaussianTerm& g53 = kGaussianTerms[1];
  const GaussianTerm& g54 = kGaussianTerms[2];
  // One delta - epsilon node serves all three Gaussian terms, and one tau - gamma node serves
  // terms 52 and 53. Only the epsilon of term 52 is read, and the gamma of term 53 is not, so
  // these table entries must stay equal or the terms need nodes of their own.
  hold(deltai52_, "deltai52");
  deltai52_.tie1(delta_);
  deltai52_.set_scalars2(1.0, -g52.epsilon);
  hold(taui52_, "taui52");
  taui52_.tie1(tau_);
  taui52_.set_scalars2(1.0, -g52.gamma);
  hold(taui54_, "taui54");
  taui54_.tie1(tau_);
  taui54_.set_scalars2(1.0, -g54.gamma);
  hold(deltai52sq_, "deltai52sq");
  deltai52sq_.tie1(deltai52_);
  hold(taui52sq_, "taui52sq");
  taui52sq_.tie1(taui52_);
  hold(taui54sq_, "taui54sq");
  taui54sq_.tie1(taui54_);
  hold(expo52_, "expo52");
  expo52_.tie2(taui52sq_, deltai52sq_);
  // The scalars follow the order of the tie: the tau square comes first, so beta precedes alpha.
  expo52_.set_scalars3(-g52.beta, -g52.alpha, 0.0);
  hold(expo53_, "expo53");
  expo53_.tie2(taui52sq_, deltai52sq_);
  expo53_.set_scalars3(-g53.beta, -g53.alpha, 0.0);
  hold(expo54_, "expo54");
  expo54_.tie2(taui54sq_, deltai52sq_);
  expo54_.set_scalars3(-g54.beta, -g54.alpha, 0.0);
  hold(e52_, "e52");
  e52_.tie1(expo52_);
  e52_.set_scalars3(0.0, g52.n, 1.0);
  hold(e53_, "e53");
  e53_.tie1(expo53_);
  e53_.set_scalars3(0.0, g53.n, 1.0);
  hold(e54_, "e54");
  e54_.tie1(expo54_);
  e54_.set_scalars3(0.0, g54.n, 1.0);
  hold(delta3tau_, "delta3tau");
  // The tau powers of the Gaussian terms, 0, 1 and 4, are fixed by this wiring and not read from
  // the table.
  delta3tau_.tie2(delta3_, tau_);
  hold(delta3tau4_, "delta3tau4");
  delta3tau4_.tie2(delta3_, tau4_);

  // Non-analytic terms: n_i Delta^b_i delta psi_i (A, B, a and beta are those of both terms)
  const NonAnalyticTerm& n55 = kNonAnalyticTerms[0];
  const NonAnalyticTerm& n56 = kNonAnalyticTerms[1];
  hold(deltam1_, "deltam1");
  deltam1_.tie1(delta_);
  deltam1_.set_scalars2(1.0, -1.0);
  hold(taum1_, "taum1");
  taum1_.tie1(tau_);
  taum1_.set_scalars2(1.0, -1.0);
  hold(deltam1sq_, "deltam1sq");
  deltam1sq_.tie1(deltam1_);
  hold(taum1sq_, "taum1sq");
  taum1sq_.tie1(taum1_);
  hold(expophi55_, "expophi55");
  expophi55_.tie2(deltam1sq_, taum1sq_);
  // Here the delta square is tied first, so C, which goes with delta, precedes D; the Gaussian
  // exponents above have the opposite order.
  expophi55_.set_scalars3(-n55.C, -n55.D, 0.0);
  hold(phi55_, "phi55");
  phi55_.tie1(expophi55_);
  phi55_.set_scalars3(0.0, 1.0, 1.0);
  hold(expophi56_, "expophi56");
  expophi56_.tie2(deltam1sq_, taum1sq_);
  expophi56_.set_scalars3(-n56.C, -n56.D, 0.0);
  hold(phi56_, "phi56");
  phi56_.tie1(expophi56_);
  phi56_.set_scalars3(0.0, 1.0, 1.0);
  hold(deltat_, "deltat");
  deltat_.tie1(deltam1sq_);
  // The power acts on (delta - 1)^2, hence the halved exponent: with beta = 0.3 it is 1/0.6 =
  // 1.667 on the square, or 3.333 on the distance of delta from 1.
  deltat_.set_scalars3(n55.A, 1.0 / (2.0 * n55.beta), 0.0);
  hold(deltad_, "deltad");
  deltad_.tie1(deltam1sq_);
  deltad_.set_scalars3(n55.B, n55.a, 0.0);
  hold(theta_, "theta");
  // theta = (1 - tau) + A ((delta - 1)^2)^(1/(2 beta)); the factor -1 turns tau - 1 round.
  theta_.tie2(taum1_, deltat_);
  theta_.set_scalars3(-1.0, 1.0, 0.0);
  hold(theta2_, "theta2");
  theta2_.tie1(theta_);
  hold(bigDelta_, "bigDelta");
  // Delta = theta^2 + B ((delta - 1)^2)^a. Both parts vanish at delta = tau = 1, the critical
  // point, where the powers b of Delta below become singular in their derivatives.
  bigDelta_.tie2(theta2_, deltad_);
  bigDelta_.set_scalars3(1.0, 1.0, 0.0);
  hold(pdelta55_, "pdelta55");
  pdelta55_.tie1(bigDelta_);
  pdelta55_.set_scalars3(1.0, n55.b, 0.0);
  hold(pdelta56_, "pdelta56");
  pdelta56_.tie1(bigDelta_);
  pdelta56_.set_scalars3(1.0, n56.b, 0.0);
  hold(deltaphi55_, "deltaphi55");
  deltaphi55_.tie2(delta_, phi55_);
  hold(deltaphi56_, "deltaphi56");
  deltaphi56_.tie2(delta_, phi56_);

  // The terms a1 .. a56
  for (int i = 0; i < kTerms; ++i) {
    std::snprintf(name, sizeof name, "a%d", i + 1);
    hold(a_[i], name);
  }
  for (int i = 0; i < 51; ++i) {
    const PowerTerm& p = kPowerTerms[i];
    // c = 0 marks a plain power term without an exponential. A term with c = 2 and d = 10 takes
    // the node e2delta10 instead.
    Expression& deltaPart = p.c == 0 ? deltaPower(p.d) : expDeltaPower(p.c, p.d);
    a_[i].tie2(deltaPart, tauPower(p.t));
  }
  a_[51].tie2(delta3_, e52_);
  a_[52].tie2(delta3tau_, e53_);
  a_[53].tie2(delta3tau4_, e54_);
  a_[54].tie2(deltaphi55_, pdelta55_);
  a_[55].tie2(deltaphi56_, pdelta56_);
  // each term times R95/R (the Gaussian terms' n_i sit in their exponentials)
  const double k = kGasConstantRatio;
  for (int i = 0; i < 51; ++i)
    a_[i].set_scalars1(k * kPowerTerms[i].n);
  for (int i = 51; i < 54; ++i)
    a_[i].set_scalars1(k);
  a_[54].set_scalars1(k * n55.n);
  a_[55].set_scalars1(k * n56.n);
}

// Returns an existing node and creates none. Nothing follows the call of fatal, so it must not
// return; the same holds for the other lookups.
Expression& Wagner::deltaPower(int d)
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
  case 5:
    return delta5_;
  case 6:
    return delta6_;
  case 7:
    return delta7_;
  case 9:
    return delta9_;
  case 10:
    return delta10_;
  case 11:
    return delta11_;
  case 12:
    return delta12_;
  case 13:
    return delta13_;
  case 14:
    return delta14_;
  case 15:
    return delta15_;
  default:
    fatal(stderr, "Wagner: no node for delta^%d\n", d);
  }
}

Expression& Wagner::tauPower(double t)
{
  if (t != std::floor(t)) {
    int fraction = 0;
    for (int i = 0; i < 7; ++i) {
      const double ti = kPowerTerms[i].t;
      if (ti == std::floor(ti))
        continue;
      // The exact comparison works because t comes from the same table entry that the node was
      // built from. Terms sharing a fractional exponent would all get the first one's node.
      if (ti == t)
        return tauFraction_[fraction];
      ++fraction;
    }
    fatal(stderr, "Wagner: no node for tau^%g\n", t);
  }
  switch (static_cast<int>(t)) {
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
  case 7:
    return tau7_;
  case 8:
    return tau8_;
  case 9:
    return tau9_;
  case 10:
    return tau10_;
  case 11:
    return tau11_;
  case 12:
    return tau12_;
  case 13:
    return tau13_;
  case 16:
    return tau16_;
  case 22:
    return tau22_;
  case 23:
    return tau23_;
  case 44:
    return tau44_;
  case 46:
    return tau46_;
  case 50:
    return tau50_;
  default:
    fatal(stderr, "Wagner: no node for tau^%g\n", t);
  }
}

Expression& Wagner::expDelta(int c)
{
  switch (c) {
  case 1:
    return e1_;
  case 2:
    return e2_;
  case 3:
    return e3_;
  case 4:
    return e4_;
  case 6:
    return e6_;
  default:
    fatal(stderr, "Wagner: no node for exp(-delta^%d)\n", c);
  }
}

Expression& Wagner::expDeltaPower(int c, int d)
{
  for (int k = 0; k < kExpDeltaPowers; ++k)
    if (kExpDeltaPairs[k].c == c && kExpDeltaPairs[k].d == d)
      return expDeltaPower_[k];
  fatal(stderr, "Wagner: no node for exp(-delta^%d) delta^%d\n", c, d);
}

// T is variable 0 and V variable 1 of the derivatives; writeReducedVariables uses the same
// numbering.
void Wagner::number_of_components(int count)
{
  sizeTemperatureVolumeGraph(count, {&tau_}, {&delta_});
}

// Brings the leaves to the model's current T and V. It does nothing until number_of_components has
// sized the graph.
void Wagner::calculate_fixed_parameters()
{
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() < 2)
    return;
  // At delta = 1 the non-analytic terms' derivatives take powers of (delta - 1)^2 below their
  // order: products 0 * infinity, NaN. Up to the third order they are continuous there (the
  // fourth diverges), so delta one rounding step off gives their limits; the other terms
  // change in their last digit at most.
  double v = V;
  // The test forms delta as a product with the reciprocal, and several neighbouring volumes can
  // round to exactly 1, so up to four steps are allowed. Each goes to the next larger double,
  // leaving delta just below 1. Only the local copy moves; the model's V keeps its value.
  for (int step = 0; step < 4 && kVc * (1.0 / v) == 1.0; ++step)
    v = std::nextafter(v, 2 * v);
  writeReducedVariables(tau_, delta_, T, v);
}

// Works on the leaves, T and V it is handed, not on the model's own members, whose names the
// parameters hide.
void Wagner::writeReducedVariables(Leaf& tauLeaf, Leaf& deltaLeaf, double T, double V)
{
  tauLeaf.writeReciprocal(0, kTc, T);
  deltaLeaf.writeReciprocal(1, kVc, V);
}

}  // namespace kaldux
