#pragma once
// JacobsenResidual: what the two residual terms of nitrogen share. Each is a sum over powers of
// the reduced variables
//
//   tau = Tc/T,  delta = Vc/V   (T in K, V in m3/mol, Vc = 1/rho_c)
//
// held as the leaves "tau" and "delta" with their pure derivatives to fourth order, written in
// closed form by the temperature and the volume hook. The terms describe pure nitrogen only: a
// component count other than 1 is refused (a message, the failure flag, the term unsized).
//
// The base holds the leaves and the powers both tables use (delta^2, 3, 4, 6 and tau^2 .. 6, 8,
// from squares, cubes and products). A kind declares its own nodes operands first, registers the
// node of each further power of tau and delta its table uses, makes its root Sum with makeRoot()
// and deletes it with releaseRoot() first in its destructor, while every node the root links is
// still alive.
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class JacobsenResidual : public MultiParInteraction {
public:
  ~JacobsenResidual() override;

  // n = 1: the graph sized for [T, V, x1], tau a function of T alone and delta of V alone.
  // Any other count is refused (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // tau = Tc/T and its T derivatives; a temperature that is not positive fails the term.
  void calculate_fixed_parameters() override;
  // delta = Vc/V and its V derivatives; a volume that is not positive fails the term.
  void calculate_volume_dependent_parameters() override;
  // Nothing: both leaves carry their four derivatives from the two hooks above.
  void calculate_high_order_parameters() override;

  // Reducing temperature (K) and molar volume (m3/mol) of the term.
  double reducingTemperature() const { return Tc_; }
  double reducingVolume() const { return Vc_; }

protected:
  JacobsenResidual(double Tc, double Vc);

  // nameAndHold(), and the node becomes the one of tau^t (delta^d) for the wiring of the table.
  void holdTauPower(Expression& node, const char* name, double t);
  void holdDeltaPower(Expression& node, const char* name, double d);
  // The registered node of tau^t (delta^d); the program ends when there is none.
  Expression& tauPower(double t);
  Expression& deltaPower(double d);
  // Points the derivative checker to this term; called once the graph is complete.
  void linkForDerivativeChecks();
  // The root "A" = the sum of the terms, every weight `weight` (the term's gas constant over
  // the library's), on the heap.
  void makeRoot(Expression* const* terms, int count, double weight = 1.0);
  // Deletes the root (which gives up its references to the members) and clears the link.
  void releaseRoot();

  Leaf tau_;
  Leaf delta_;
  Square delta2_;
  Cube delta3_;
  Square delta4_;
  Square delta6_;
  Square tau2_;
  Cube tau3_;
  Square tau4_;
  Product tau5_;
  Square tau6_;
  Square tau8_;

private:
  struct RegisteredPower {
    double exponent;
    Expression* node;
  };
  static constexpr int kMaxPowers = 24;
  // Adds the node of base^exponent to the list; the program ends when the list is full.
  static void registerPower(RegisteredPower* list, int& count, double exponent, Expression& node);
  // The node of base^exponent in the list, or nullptr.
  static Expression* findPower(const RegisteredPower* list, int count, double exponent);

  const double Tc_;
  const double Vc_;
  RegisteredPower tauPowers_[kMaxPowers] = {};
  RegisteredPower deltaPowers_[kMaxPowers] = {};
  int tauCount_ = 0;
  int deltaCount_ = 0;
};

}  // namespace kaldux
