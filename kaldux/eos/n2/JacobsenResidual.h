#pragma once
// JacobsenResidual: what the two residual terms of nitrogen share. Each is a sum over powers of
// the reduced variables
//
//   tau = Tc/T,  delta = Vc/V   (T in K, V in m3/mol, Vc = 1/rho_c)
//
// held as the leaves "tau" and "delta" with their pure derivatives to fourth order, written in
// closed form by the temperature and the volume hook. The terms describe pure nitrogen only: a
// component count other than 1 ends the program without a message.
//
// A kind declares its nodes operands first (these two leaves are the first of all, in this
// base), builds its root Sum on the heap and deletes it with releaseRoot() first in its
// destructor, while every node the root links is still alive.
#include "kaldux/expression/Operator.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class JacobsenResidual : public MultiParInteraction {
public:
  ~JacobsenResidual() override;

  // n = 1: the graph sized for [T, V, x1], tau a function of T alone and delta of V alone.
  // Any other count ends the program with exit status 1 and no message.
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

  // Names the node and takes the term's own reference on it.
  static void hold(Expression& node, const char* name);
  // Points the derivative checker to this term; called once the graph is complete.
  void linkForDerivativeChecks();
  // Deletes the root (which gives up its references to the members) and clears the link.
  void releaseRoot();

  Leaf tau_;
  Leaf delta_;

private:
  const double Tc_;
  const double Vc_;
};

}  // namespace kaldux
