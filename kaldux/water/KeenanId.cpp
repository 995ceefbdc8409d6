/*
 * Supplies the temperature-only term as a quotient whose two leaves receive a value and four T
 * derivatives, so the graph's Division does the quotient rule. The leaves can be written only once
 * number_of_components has sized the graph; before that, calculate_fixed_parameters returns
 * without effect.
 */
#include "kaldux/water/KeenanId.h"

#include <cmath>

#include "kaldux/water/KeenanRes.h"

namespace kaldux {

KeenanId::KeenanId()
{
  numerator_.retain();
  denominator_.retain();
  quotient_ = new Division;
  root = quotient_;
  quotient_->tie2(numerator_, denominator_);
  quotient_->set_scalars1(1.0);
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

KeenanId::~KeenanId()
{
  Expression::clearDebugLink(this);
  // The root goes first, while the member leaves it refers to still exist.
  delete root;
  root = nullptr;
  quotient_ = nullptr;
}

void KeenanId::number_of_components(int count)
{
  sizeTemperatureVolumeGraph(count, {&numerator_, &denominator_}, {});
}

void KeenanId::calculate_fixed_parameters()
{
  // an unsized graph has no derivative storage yet
  if (root->getNumberOfVariables() < 2)
    return;
  double num[5], den[5];
  if (fugacity_mode) {
    // Over a denominator of 1 the quotient is this constant, about 10.924.
    num[0] = -std::log(KeenanRes::kDensityFactor);
    den[0] = 1.0;
    for (int k = 1; k <= 4; ++k)
      num[k] = den[k] = 0.0;
  } else {
    // Indices run one below the published numbers: C[0] is C1, C[7] is C8.
    const double* C = kC;
    const double t = 1e-3 * T;
    // the polynomial in t and its T derivatives (each d/dT carries 1/1000)
    num[0] = C[0] + t * (C[1] + t * (C[2] + t * (C[3] + t * (C[4] + t * C[5]))));
    num[1] = 1e-3 * (C[1] + t * (2 * C[2] + t * (3 * C[3] + t * (4 * C[4] + t * 5 * C[5]))));
    num[2] = 1e-6 * (2 * C[2] + t * (6 * C[3] + t * (12 * C[4] + t * 20 * C[5])));
    num[3] = 1e-9 * (6 * C[3] + t * (24 * C[4] + t * 60 * C[5]));
    num[4] = 1e-12 * (24 * C[4] + t * 120 * C[5]);
    // L = (C7 + C8 t) ln T = b ln T with b' = C8/1000
    const double b = C[6] + C[7] * t, db = 1e-3 * C[7];
    const double lnT = std::log(T), rT = 1.0 / T;
    num[0] += b * lnT;
    num[1] += db * lnT + b * rT;
    // Since b'' = 0, the nth derivative is b (ln T)^(n) + n b' (ln T)^(n-1); for n = 4 the second
    // part is 4 b' * 2/T^3 = 8 b'/T^3.
    num[2] += 2 * db * rT - b * rT * rT;
    num[3] += -3 * db * rT * rT + 2 * b * rT * rT * rT;
    num[4] += 8 * db * rT * rT * rT - 6 * b * rT * rT * rT * rT;
    den[0] = kRK * T;
    den[1] = kRK;
    den[2] = den[3] = den[4] = 0.0;
  }
  Leaf* leaves[2] = {&numerator_, &denominator_};
  const double* values[2] = {num, den};
  for (int k = 0; k < 2; ++k) {
    Leaf& leaf = *leaves[k];
    *leaf.dv() = values[k][0];
    *leaf.dv(0) = values[k][1];
    *leaf.dv(0, 0) = values[k][2];
    *leaf.dv(0, 0, 0) = values[k][3];
    *leaf.dv(0, 0, 0, 0) = values[k][4];
  }
}

}  // namespace kaldux
