#include "kaldux/eos/duan/Duan1.h"

#include <cmath>


namespace kaldux {

namespace {

// The coefficient leaves of the slots (Duan1 makes them all Leaf nodes).
Leaf& leaf(Expression* e)
{
  return *static_cast<Leaf*>(e);
}

}  // namespace

Duan1::Duan1()
{
  setModelName("Duan Interaction");
  Bd = new Leaf;
  Cd = new Leaf;
  Dd = new Leaf;
  Ed = new Leaf;
  Fd = new Leaf;
  gama = new Leaf;
  beta1 = new Leaf;
  build_parse_graph();
}

Duan1::~Duan1()
{
  // the root first; the coefficient leaves go with the last member that links them
  delete A;
  A = nullptr;
  root = nullptr;
}

void Duan1::set_parameters(double Tc, double Pc, double* constants)
{
  store(Tc, Pc, constants);
}

void Duan1::set_parameters(double Tc, double Pc, const Constants& constants)
{
  store(Tc, Pc, constants.data());
}

void Duan1::store(double Tc, double Pc, const double* constants)
{
  const bool loaded = fluid_.load(Tc, Pc, constants);
  const double Vc = fluid_.Vc;
  Vc2_ = Vc * Vc;
  Vc4_ = Vc2_ * Vc2_;
  Vc5_ = Vc4_ * Vc;
  parametrised_ = loaded && std::isfinite(Vc5_);
}

void Duan1::number_of_components(int count)
{
  if (!takesComponentCount(count, 1))
    return;
  Interaction::number_of_components(1);
  A->number_of_variables(3);
  declareVolumeLeaves(1);
  for (Expression* c : {Bd, Cd, Dd, Ed, Fd, gama, beta1})
    for (int i = c == beta1 ? 0 : 1; i < 3; ++i)
      leaf(c).specify_variable_dependency(i, 0);
  A->analyze_dependencies();
}

// Each coefficient is Vc^k (c0 + c2 tau^2 + c3 tau^3), tau = Tc/T: its T derivatives are
// Vc^k (c2 d^n(tau^2)/dT^n + c3 d^n(tau^3)/dT^n).
void Duan1::calculate_fixed_parameters()
{
  if (!parametrised_) {
    failed = 1;
    return;
  }
  if (A->getNumberOfVariables() < 1)
    return;
  double t2[5], t3[5];
  const Constants& a = fluid_.a;
  tauPowers(fluid_.Tc, T, t2, t3);
  writeVirialLeaf(*Bd, fluid_.Vc, a[0], a[1], a[2], t2, t3);
  writeVirialLeaf(*Cd, Vc2_, a[3], a[4], a[5], t2, t3);
  writeVirialLeaf(*Dd, Vc4_, a[6], a[7], a[8], t2, t3);
  writeVirialLeaf(*Ed, Vc5_, a[9], a[10], a[11], t2, t3);
  writeVirialLeaf(*Fd, Vc2_, 0.0, 0.0, a[12], t2, t3);
  *beta1->dv() = 1.0 + a[13];
  *gama->dv() = a[14] * Vc2_;
}

void Duan1::calculate_volume_dependent_parameters()
{
  if (A->getNumberOfVariables() >= 2)
    writeVolumeLeaves(0, 2);
}

void Duan1::calculate_high_order_parameters()
{
  if (A->getNumberOfVariables() >= 2)
    writeVolumeLeaves(3, 4);
}

}  // namespace kaldux
