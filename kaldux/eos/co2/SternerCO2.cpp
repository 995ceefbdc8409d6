#include "kaldux/eos/co2/SternerCO2.h"

#include <cmath>
#include <span>

#include "kaldux/expression/OwnedNodes.h"

namespace kaldux {

namespace {

// Value and first to fourth T derivatives of sum c T^p; d^k(T^p)/dT^k = p (p - 1) ...
// (p - k + 1) T^(p - k), which is 0 from k = p + 1 on for p >= 0.
void writeCoefficient(Leaf& leaf, std::span<const SternerCO2::PowerTerm> terms, double T)
{
  double d[5] = {0, 0, 0, 0, 0};
  for (const SternerCO2::PowerTerm& t : terms) {
    double f = t.c * std::pow(T, t.p);
    for (int k = 0; k <= 4; ++k) {
      d[k] += f;
      f *= (t.p - k) / T;
    }
  }
  *leaf.dv() = d[0];
  *leaf.dv(0) = d[1];
  *leaf.dv(0, 0) = d[2];
  *leaf.dv(0, 0, 0) = d[3];
  *leaf.dv(0, 0, 0, 0) = d[4];
}

}  // namespace

// a = -ln V + a1 rho + 1/B1 - 1/a2 - (a7/a8) (exp(-a8 rho) - 1) - (a9/a0) (exp(-a0 rho) - 1)
SternerCO2::SternerCO2()
{
  a3r.tie2(a3, rho);
  a4r2.tie2(a4, rho2);
  a5r3.tie2(a5, rho3);
  a8r.tie2(a8, rho);
  a0r.tie2(a0, rho);
  e8.tie1(a8r);
  e8.set_scalars3(-1.0, 1.0, -1.0);
  e0.tie1(a0r);
  e0.set_scalars3(-1.0, 1.0, -1.0);
  a78.tie2(a7, a8);
  a90.tie2(a9, a0);
  B1.number_of_terms(5);
  B1.tie_(&a2, &a3r, &a4r2, &a5r3, &rho4);
  B1.set_scalars_(1.0, 1.0, 1.0, 1.0, kRho4, 0.0);
  A1.tie2(a1, rho);
  A2.tie1(B1);
  A3.tie1(a2);
  A4.tie2(a78, e8);
  A5.tie2(a90, e0);

  A = new Sum;
  A->number_of_terms(6);
  A->tie_(&mlogV, &A1, &A2, &A3, &A4, &A5);
  A->set_scalars_(1.0, 1.0, 1.0, -1.0, -1.0, -1.0, 0.0);
  root = A;

  A->setName("A");
  nameAndHold({{&A1, "A1"},     {&A2, "A2"},     {&A3, "A3"},     {&A4, "A4"},
               {&A5, "A5"},     {&B1, "B1"},     {&a78, "a78"},   {&a90, "a90"},
               {&mlogV, "mlogV"}, {&rho, "rho"}, {&rho2, "rho2"}, {&rho3, "rho3"},
               {&rho4, "rho4"}, {&a1, "a1"},     {&a2, "a2"},     {&a3, "a3"},
               {&a4, "a4"},     {&a5, "a5"},     {&a7, "a7"},     {&a8, "a8"},
               {&a9, "a9"},     {&a0, "a0"},     {&e8, "e8"},     {&e0, "e0"},
               {&a3r, "a3r"},   {&a4r2, "a4r2"}, {&a5r3, "a5r3"}, {&a8r, "a8r"},
               {&a0r, "a0r"}});
  setModelName("Sterner-Pitzer CO2");
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

SternerCO2::~SternerCO2()
{
  // the root first: it lets go of the members it links
  delete A;
  A = nullptr;
  root = nullptr;
}

void SternerCO2::number_of_components(int count)
{
  if (!takesComponentCount(count, 1))
    return;
  sizeTemperatureVolumeGraph(1, {&a1, &a2, &a3, &a4, &a5, &a7, &a8, &a9, &a0},
                             {&mlogV, &rho, &rho2, &rho3, &rho4});
}

void SternerCO2::calculate_fixed_parameters()
{
  struct Coefficient {
    Leaf& leaf;
    std::span<const PowerTerm> terms;
  };
  const Coefficient coefficients[kCoefficients] = {
      {a1, kA1}, {a2, kA2}, {a3, kA3}, {a4, kA4}, {a5, kA5},
      {a7, kA7}, {a8, kA8}, {a9, kA9}, {a0, kA0}};
  for (const Coefficient& c : coefficients)
    writeCoefficient(c.leaf, c.terms, T);
}

// rho^k = (1e-6/V)^k with its V derivatives; -ln V likewise
void SternerCO2::calculate_volume_dependent_parameters()
{
  mlogV.writeLogReciprocal(1, 1.0, V);
  rho.writeInversePower(1, 1e-6, V, 1);
  rho2.writeInversePower(1, 1e-12, V, 2);
  rho3.writeInversePower(1, 1e-18, V, 3);
  rho4.writeInversePower(1, 1e-24, V, 4);
}

void SternerCO2::calculate_high_order_parameters() {}

}  // namespace kaldux
