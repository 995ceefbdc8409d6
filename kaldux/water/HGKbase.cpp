#include "kaldux/water/HGKbase.h"

#include <cmath>


namespace kaldux {

namespace {

void hold(Expression& node, const char* name)
{
  node.setName(name);
  node.retain();
}

// Value and T derivatives to fourth order of a leaf of [T, V, x].
void writeT(Leaf& leaf, const double d[5])
{
  *leaf.dv() = d[0];
  *leaf.dv(0) = d[1];
  *leaf.dv(0, 0) = d[2];
  *leaf.dv(0, 0, 0) = d[3];
  *leaf.dv(0, 0, 0, 0) = d[4];
}

void writeV(Leaf& leaf, const double d[5])
{
  *leaf.dv() = d[0];
  *leaf.dv(1) = d[1];
  *leaf.dv(1, 1) = d[2];
  *leaf.dv(1, 1, 1) = d[3];
  *leaf.dv(1, 1, 1, 1) = d[4];
}

// Adds c T0^n/T^n with its four T derivatives by the power rule to d; t0n = T0^n.
void addInversePower(double d[5], double c, int n, double t0n, double T)
{
  double Tn = T;
  for (int k = 1; k < n; ++k)
    Tn *= T;
  double term = c * t0n / Tn;
  d[0] += term;
  double factor = -n;
  for (int k = 1; k <= 4; ++k) {
    term /= T;
    d[k] += factor * term;
    factor *= -(n + k);
  }
}

}  // namespace

// A_base = -ln(1 - y) - (130/3)/(1 - y) + (169/6)/(1 - y)^2 + 4 y (B/b - 7/2)
//          + ln(rho R T/P0) + 91/6
HGKbase::HGKbase()
{
  setModelName("HGKbase");

  hold(bv2_, "bv2");
  hold(Bv2_, "Bv2");
  hold(r_, "r");
  hold(logV_, "logV");
  hold(logRTP0_, "logRTP0");

  // y = b rho/4 and the functions of 1 - y
  hold(y_, "y");
  y_.tie2(bv2_, r_);
  hold(my_, "my");
  my_.tie1(y_);
  my_.set_scalars2(-1.0, 1.0);
  hold(imy_, "imy");
  imy_.tie1(my_);
  hold(imy2_, "imy2");
  imy2_.tie1(my_);
  hold(lmy_, "lmy");
  lmy_.tie1(my_);

  // y (B/b - 7/2)
  hold(Bv2bv2_, "Bv2bv2");
  Bv2bv2_.tie2(Bv2_, bv2_);
  hold(B_, "B");
  B_.tie1(Bv2bv2_);
  B_.set_scalars2(1.0, -3.5);
  hold(By_, "By");
  By_.tie2(y_, B_);

  // ln(rho R T/P0) = ln(R M T/P0) - ln(1e6 V)
  hold(logRTV_, "logRTV");
  logRTV_.tie2(logRTP0_, logV_);
  logRTV_.set_scalars3(1.0, -1.0, 0.0);

  sum_ = new Sum;
  root = sum_;
  sum_->setName("A");
  sum_->number_of_terms(5);
  Expression* terms[5] = {&lmy_, &imy_, &imy2_, &By_, &logRTV_};
  for (int i = 0; i < 5; ++i) {
    sum_->tiei(i, *terms[i]);
    sum_->set_scalar(i, kCoefficients[i]);
  }
  sum_->set_scalar(5, kCoefficients[5]);

  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

HGKbase::~HGKbase()
{
  Expression::clearDebugLink(this);
  delete root;
  root = nullptr;
  sum_ = nullptr;
}

void HGKbase::number_of_components(int count)
{
  if (!takesComponentCount(count, 1))
    return;
  sizeTemperatureVolumeGraph(1, {&bv2_, &Bv2_, &logRTP0_}, {&r_, &logV_});
}

void HGKbase::calculate_fixed_parameters()
{
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() < 2)
    return;
  const double rT = 1.0 / T;
  const double rT2 = rT * rT, rT3 = rT2 * rT, rT4 = rT3 * rT;
  // ln T (up to a constant) and its derivatives
  const double lnDerivatives[5] = {0, rT, -rT2, 2 * rT3, -6 * rT4};

  double b[5] = {kb[0] + kb[1] * std::log(T / T0), 0, 0, 0, 0};
  for (int k = 1; k <= 4; ++k)
    b[k] = kb[1] * lnDerivatives[k];
  addInversePower(b, kb[2], 3, T03, T);
  addInversePower(b, kb[3], 5, T05, T);
  writeT(bv2_, b);

  double B[5] = {kB[0], 0, 0, 0, 0};
  addInversePower(B, kB[1], 1, T0, T);
  addInversePower(B, kB[2], 2, T02, T);
  addInversePower(B, kB[3], 4, T04, T);
  writeT(Bv2_, B);

  double l[5] = {std::log(kR * kMolarMass * T / kP0), 0, 0, 0, 0};
  for (int k = 1; k <= 4; ++k)
    l[k] = lnDerivatives[k];
  writeT(logRTP0_, l);
}

void HGKbase::calculate_volume_dependent_parameters()
{
  if (root->getNumberOfVariables() < 2)
    return;
  const double rV = 1.0 / V;
  const double rV2 = rV * rV, rV3 = rV2 * rV, rV4 = rV3 * rV;
  const double logV[5] = {std::log(1e6 * V), rV, -rV2, 2 * rV3, -6 * rV4};
  writeV(logV_, logV);
  // rho/4 with rho = 1.8015268e-5/V g/cm3
  const double V2 = V * V, V3 = V2 * V, V4 = V3 * V, V5 = V4 * V;
  const double r[5] = {1.8015268e-5 / (4 * V), -1.8015268e-5 / (4 * V2), 3.6030536e-5 / (4 * V3),
                       -1.08091608e-4 / (4 * V4), 4.32366432e-4 / (4 * V5)};
  writeV(r_, r);
}

}  // namespace kaldux
