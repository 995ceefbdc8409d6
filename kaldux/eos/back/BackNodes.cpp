/*
 * Builds the shared pieces of the BACK expression graphs in two steps. The build methods name the
 * nodes, tie them to their inputs and write the factors that are fixed numbers; set() and
 * finalize() later write the factors that depend on parameters into nodes already tied. State
 * nodes feed the core volume, which feeds the packing fraction, and a root sum collects the
 * results.
 */
#include "kaldux/eos/back/BackNodes.h"

#include <cstdio>

namespace kaldux {

void buildPairSum(Sum& sum, Expression& e11, Expression& e12, Expression& e22)
{
  sum.number_of_terms(3);
  sum.tiei(0, e11);
  sum.tiei(1, e12);
  sum.tiei(2, e22);
  // Scalars 0 to 2 weight the three terms; scalar 3, one past the last term, is the added
  // constant.
  sum.set_scalar(0, 1.0);
  sum.set_scalar(1, 2.0);
  sum.set_scalar(2, 1.0);
  sum.set_scalar(3, 0.0);
}

void StateNodes::build()
{
  nameAndHold(T, "T_");
  T.setVariableIndex(0);
  nameAndHold(V, "V_");
  V.setVariableIndex(1);
  nameAndHold(mT, "mT");
  mT.tie1(T);
  nameAndHold(mV, "mV");
  mV.tie1(V);
}

void CoreVolume::build(Expression& mT, const char* factorName, const char* volumeName)
{
  nameAndHold(factor, factorName);
  factor.tie1(mT);
  nameAndHold(volume, volumeName);
  volume.tie1(factor);
}

void CoreVolume::set(double V00, double u0, double C)
{
  // The input is 1/T, so u0 = 100 K, T = 300 K and C = 0.12 give 1 - 0.12 exp(-1) = 0.956, and the
  // cube makes the volume about 0.873 V00.
  factor.set_scalars3(1.0, -C, -3.0 * u0);
  volume.set_scalars1(V00);
}

void BinaryCoreVolume::build(Expression& mT)
{
  nameAndHold(x1, "x1_");
  x1.setVariableIndex(2);
  nameAndHold(x2, "x2_");
  x2.setVariableIndex(3);
  nameAndHold(x1x1, "x1x1");
  x1x1.tie1(x1);
  nameAndHold(x2x2, "x2x2");
  x2x2.tie1(x2);
  nameAndHold(x1x2, "x1x2");
  x1x2.tie2(x1, x2);
  first.build(mT, "A01", "V01");
  second.build(mT, "A02", "V02");
  nameAndHold(V12, "V12");
  V12.tie2(first.volume, second.volume);
  nameAndHold(x1x1V01, "x1x1V01");
  x1x1V01.tie2(x1x1, first.volume);
  nameAndHold(x1x2V12, "x1x2V12");
  x1x2V12.tie2(x1x2, V12);
  nameAndHold(x2x2V02, "x2x2V02");
  x2x2V02.tie2(x2x2, second.volume);
  nameAndHold(V0, "V0");
  buildPairSum(V0, x1x1V01, x1x2V12, x2x2V02);
}

void BinaryCoreVolume::finalize(double V00_1, double u0_1, double V00_2, double u0_2, double C,
                                double V12_factor)
{
  first.set(V00_1, u0_1, C);
  second.set(V00_2, u0_2, C);
  // A factor of 1 makes V12 the plain mean of the two core volumes; the 2 of the cross term is
  // applied in the pair sum.
  V12.set_scalars3(0.5 * V12_factor, 0.5 * V12_factor, 0.0);
}

void HardBodyNodes::build(Expression& V, Expression& V0, Expression& mV)
{
  nameAndHold(mlogV, "mlogV");
  mlogV.tie1(V);
  mlogV.set_scalars3(-1.0, 0.0, 0.0);
  nameAndHold(dzeta, "dzeta");
  dzeta.tie2(V0, mV);
  dzeta.set_scalars1(0.74048);
  nameAndHold(dzeta2, "dzeta2");
  dzeta2.tie1(dzeta);
  nameAndHold(mdzeta, "mdzeta");
  mdzeta.tie1(dzeta);
  mdzeta.set_scalars2(-1.0, 0.0);
  nameAndHold(A11, "A11");
  A11.tie2(dzeta, dzeta2);
  // Expanded square 1 - 2 zeta + zeta^2: zeta = 0.4 gives 1 - 0.8 + 0.16 = 0.36.
  A11.set_scalars3(-2.0, 1.0, 1.0);
}

void HardBodyNodes::buildRoot(Sum& root, Expression& A0, Expression& A1)
{
  root.number_of_terms(3);
  root.tiei(0, mlogV);
  root.tiei(1, A0);
  root.tiei(2, A1);
  for (int i = 0; i < 3; ++i)
    root.set_scalar(i, 1.0);
  root.set_scalar(3, 0.0);
}

void AttractionSeries::build(Expression& u, Expression& w, Sum& root)
{
  nameAndHold(u2, "u2");
  u2.tie1(u);
  nameAndHold(u3, "u3");
  u3.tie1(u);
  nameAndHold(u4, "u4");
  u4.tie1(u2);
  nameAndHold(w2, "w2");
  w2.tie1(w);
  nameAndHold(w3, "w3");
  w3.tie1(w);
  nameAndHold(w4, "w4");
  w4.tie1(w2);
  char name[16];
  for (int k = 0; k < 5; ++k) {
    std::snprintf(name, sizeof name, "w%d", k + 5);
    nameAndHold(wHigh[k], name);
    wHigh[k].tie2(k == 0 ? static_cast<Expression&>(w4) : wHigh[k - 1], w);
  }

  root.number_of_terms(24);
  // Entry 10 of kD, for example, is {2, 5, -133.7005}: node "A25" multiplies u2 by wHigh[0] and
  // enters the root with that weight.
  for (int k = 0; k < 24; ++k) {
    const Constant& c = kD[k];
    std::snprintf(name, sizeof name, "A%d%d", c.n, c.m);
    nameAndHold(A[k], name);
    A[k].tie2(uPower(u, c.n), wPower(w, c.m));
    root.tiei(k, A[k]);
    root.set_scalar(k, c.D);
  }
  root.set_scalar(24, 0.0);
}

Expression& AttractionSeries::uPower(Expression& u, int n)
{
  switch (n) {
  case 1:
    return u;
  case 2:
    return u2;
  case 3:
    return u3;
  default:
    return u4;
  }
}

// m must lie in 1 to 9, as in kD: from 5 on it indexes wHigh, so m = 9 takes the last element.
Expression& AttractionSeries::wPower(Expression& w, int m)
{
  switch (m) {
  case 1:
    return w;
  case 2:
    return w2;
  case 3:
    return w3;
  case 4:
    return w4;
  default:
    return wHigh[m - 5];
  }
}

}  // namespace kaldux
