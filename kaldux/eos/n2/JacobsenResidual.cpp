/*
 * Holds what the two nitrogen residual terms have in common: the leaves tau and delta, their
 * shared powers, a lookup from exponent to node, and the root sum. The constructor names, holds
 * and registers each power, so that a derived class can wire its table through tauPower and
 * deltaPower and then call makeRoot. During evaluation the temperature hook writes tau and the
 * volume hook writes delta; the nodes above them are left to the graph.
 */
#include "kaldux/eos/n2/JacobsenResidual.h"

#include "kaldux/expression/Sum.h"
#include "kaldux/platform/Fatal.h"

namespace kaldux {

JacobsenResidual::JacobsenResidual(double Tc, double Vc) : Tc_(Tc), Vc_(Vc)
{
  holdTauPower(tau_, "tau", 1);
  holdDeltaPower(delta_, "delta", 1);
  holdDeltaPower(delta2_, "delta2", 2);
  delta2_.tie1(delta_);
  holdDeltaPower(delta3_, "delta3", 3);
  delta3_.tie1(delta_);
  holdDeltaPower(delta4_, "delta4", 4);
  delta4_.tie1(delta2_);
  holdDeltaPower(delta6_, "delta6", 6);
  delta6_.tie1(delta3_);
  holdTauPower(tau2_, "tau2", 2);
  tau2_.tie1(tau_);
  holdTauPower(tau3_, "tau3", 3);
  tau3_.tie1(tau_);
  holdTauPower(tau4_, "tau4", 4);
  tau4_.tie1(tau2_);
  holdTauPower(tau5_, "tau5", 5);
  tau5_.tie2(tau3_, tau2_);
  holdTauPower(tau6_, "tau6", 6);
  tau6_.tie1(tau3_);
  holdTauPower(tau8_, "tau8", 8);
  tau8_.tie1(tau4_);
}

// The kind has released the root in its own destructor, before its members went.
JacobsenResidual::~JacobsenResidual()
{
  Expression::clearDebugLink(this);
}

void JacobsenResidual::registerPower(RegisteredPower* list, int& count, double exponent,
                                     Expression& node)
{
  // The bound is tested before the write, so the 24th power still fits and the 25th ends the
  // program.
  if (count == kMaxPowers)
    fatal(stderr, "JacobsenResidual: more than %d powers\n", kMaxPowers);
  list[count++] = {exponent, &node};
}

Expression* JacobsenResidual::findPower(const RegisteredPower* list, int count, double exponent)
{
  // Exponents are compared exactly, so a power must be registered with the same double that the
  // table asks for: 0.875 finds 0.875, a differently rounded value finds nothing. If an exponent
  // is registered twice, the first node wins.
  for (int i = 0; i < count; ++i)
    if (list[i].exponent == exponent)
      return list[i].node;
  return nullptr;
}

void JacobsenResidual::holdTauPower(Expression& node, const char* name, double t)
{
  nameAndHold(node, name);
  registerPower(tauPowers_, tauCount_, t, node);
}

void JacobsenResidual::holdDeltaPower(Expression& node, const char* name, double d)
{
  nameAndHold(node, name);
  registerPower(deltaPowers_, deltaCount_, d, node);
}

Expression& JacobsenResidual::tauPower(double t)
{
  if (Expression* node = findPower(tauPowers_, tauCount_, t))
    return *node;
  fatal(stderr, "%s: no node for tau^%g\n", getModelName(), t);
}

Expression& JacobsenResidual::deltaPower(double d)
{
  if (Expression* node = findPower(deltaPowers_, deltaCount_, d))
    return *node;
  fatal(stderr, "%s: no node for delta^%g\n", getModelName(), d);
}

void JacobsenResidual::linkForDerivativeChecks()
{
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

void JacobsenResidual::makeRoot(Expression* const* terms, int count, double weight)
{
  Sum* sum = new Sum;
  sum->setName("A");
  sum->number_of_terms(count);
  for (int k = 0; k < count; ++k) {
    sum->tiei(k, *terms[k]);
    sum->set_scalar(k, weight);
  }
  // The slot after the term weights is the additive constant of the sum; at zero the root is the
  // weighted terms alone.
  sum->set_scalar(count, 0.0);
  root = sum;
}

void JacobsenResidual::releaseRoot()
{
  Expression::clearDebugLink(this);
  delete root;
  root = nullptr;
}

void JacobsenResidual::number_of_components(int count)
{
  if (!takesComponentCount(count, 1))
    return;
  sizeTemperatureVolumeGraph(1, {&tau_}, {&delta_});
}

void JacobsenResidual::calculate_fixed_parameters()
{
  // Written as a negation so that a NaN temperature fails too.
  if (!(T > 0))
    failed = 1;
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() >= 2)
    tau_.writeReciprocal(0, Tc_, T);
}

void JacobsenResidual::calculate_volume_dependent_parameters()
{
  if (!(V > 0))
    failed = 1;
  // Variable 1 is V, as variable 0 is T above; an unsized graph is skipped here for the same
  // reason.
  if (root->getNumberOfVariables() >= 2)
    delta_.writeReciprocal(1, Vc_, V);
}

void JacobsenResidual::calculate_high_order_parameters() {}

}  // namespace kaldux
