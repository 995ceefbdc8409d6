#include "kaldux/eos/duan/Duan1.h"

#include <cmath>

#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

constexpr double R = 8.31434;  // J/(mol K)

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
  Tc_ = Tc;
  Pc_ = Pc * 1e5;
  for (int i = 0; i < kConstants; ++i)
    a_[static_cast<size_t>(i)] = constants[i];
  Vc_ = Tc_ * R / Pc_;
  Vc2_ = Vc_ * Vc_;
  Vc4_ = Vc2_ * Vc2_;
  Vc5_ = Vc4_ * Vc_;
  parametrised_ = std::isfinite(Vc5_) && Vc_ > 0;
}

void Duan1::number_of_components(int count)
{
  if (count != 1)
    fatal();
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
  tauPowers(Tc_, T, t2, t3);
  writeVirialLeaf(*Bd, Vc_, a_[0], a_[1], a_[2], t2, t3);
  writeVirialLeaf(*Cd, Vc2_, a_[3], a_[4], a_[5], t2, t3);
  writeVirialLeaf(*Dd, Vc4_, a_[6], a_[7], a_[8], t2, t3);
  writeVirialLeaf(*Ed, Vc5_, a_[9], a_[10], a_[11], t2, t3);
  writeVirialLeaf(*Fd, Vc2_, 0.0, 0.0, a_[12], t2, t3);
  *beta1->dv() = 1.0 + a_[13];
  *gama->dv() = a_[14] * Vc2_;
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
