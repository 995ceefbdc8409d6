#include "kaldux/eos/leekessler/BWR.h"

#include "kaldux/expression/OwnedNodes.h"

namespace kaldux {

// a = -ln V + B/V + C/(2 V^2) + D/(5 V^5) + E
BWR::BWR()
{
  setModelName("BWR");
  T_.setVariableIndex(0);
  V_.setVariableIndex(1);

  // powers of 1/T
  Ti.tie1(T_);
  Ti2.tie1(Ti);
  Ti3.tie1(Ti);

  // -ln V and powers of 1/V
  mlogV.tie1(V_);
  mlogV.set_scalars3(-1, 0, 0);
  mV.tie1(V_);
  mV2.tie1(mV);
  mV5.tie1(mV);
  mV5.set_scalars3(1, 5, 0);

  // B, C, D and alpha = c4/T^3: the coefficients come with set_parameters
  B.number_of_terms(3);
  B.tie_(&Ti3, &Ti2, &Ti);
  C.tie2(Ti3, Ti);
  C.set_scalars3(0, 0, 0);
  D.tie1(Ti);
  D.set_scalars2(0, 0);
  alpha.tie1(Ti3);
  alpha.set_scalars2(0, 0);

  // B/V, C/V^2, D/V^5
  Bv.tie2(B, mV);
  Cv2.tie2(C, mV2);
  Dv5.tie2(D, mV5);

  // E = c4/(2 gamma T^3) (1 + beta - (1 + beta + gamma/V^2) exp(-gamma/V^2))
  gamav2.tie1(mV2);
  gamav2.set_scalars2(0, 0);
  beta1gv2.tie1(gamav2);
  beta1gv2.set_scalars2(1, 0);
  expgv2.tie1(gamav2);
  expgv2.set_scalars3(0, 1, -1);
  be.tie2(beta1gv2, expgv2);
  beta1be.tie1(be);
  beta1be.set_scalars2(-1, 0);
  ag.tie1(alpha);
  ag.set_scalars2(0, 0);
  E.tie2(ag, beta1be);

  nameAndHold({{&T_, "T_"},         {&V_, "V_"},         {&Ti, "Ti"},
               {&Ti2, "Ti2"},       {&Ti3, "Ti3"},       {&mlogV, "mlogV"},
               {&mV, "mV"},         {&mV2, "mV2"},       {&mV5, "mV5"},
               {&B, "B"},           {&C, "C"},           {&D, "D"},
               {&alpha, "alpha"},   {&Bv, "Bv"},         {&Cv2, "Cv2"},
               {&Dv5, "Dv5"},       {&gamav2, "gamav2"}, {&beta1gv2, "beta1gv2"},
               {&expgv2, "expgv2"}, {&be, "be"},         {&beta1be, "beta1be"},
               {&ag, "ag"},         {&E, "E"}});

  Sum* a = new Sum;
  a->setName("A");
  a->number_of_terms(5);
  a->tie_(&mlogV, &Bv, &Cv2, &Dv5, &E);
  a->set_scalars_(1.0, 1.0, 0.5, 0.2, 1.0, 0.0);
  root = a;
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

BWR::~BWR()
{
  Expression::clearDebugLink(this);
  // the heap root goes first; it gives back its references to the member nodes
  delete root;
  root = nullptr;
}

void BWR::number_of_components(int count)
{
  sizeTemperatureVolumeGraph(count, {}, {});
}

void BWR::set_parameters(const double* p)
{
  const double b1 = p[0], b2 = p[1], b3 = p[2], b4 = p[3];
  const double c1 = p[4], c2 = p[5], c3 = p[6], c4 = p[7];
  const double d1 = p[8], d2 = p[9];
  alpha.set_scalars2(c4, 0);
  B.set_scalars_(-b4, -b3, -b2, b1);
  C.set_scalars3(c3, -c2, c1);
  D.set_scalars2(d2, d1);
  beta = p[10];
  gamma = p[11];
  gamav2.set_scalars2(gamma, 0);
  ag.set_scalars2(1 / (2 * gamma), 0);
  beta1gv2.set_scalars2(1, 1 + beta);
  beta1be.set_scalars2(-1, 1 + beta);
}

}  // namespace kaldux
