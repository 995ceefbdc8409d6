#include "kaldux/numeric/Cubic.h"

#include <algorithm>
#include <cmath>

namespace kaldux {

extern "C" void degree3(double* c, int* n, double* roots)
{
  constexpr double eps = 1e-15;
  constexpr double pi6 = 0.5235987755982988;

  // normalised coefficients and the shift x = y - h of the depressed cubic y^3 + p y + q
  const double b = c[2] / c[3];
  const double s1 = c[1] / c[3];
  const double s0 = c[0] / c[3];
  const double h = b / 3;

  double p = s1 - b * b / 3;
  const double ep = eps * (s1 * s1 + (b * b / 3) * (b * b / 3));
  if (ep > p * p)
    p = 0;
  double q = s0 - s1 * h + 2 * h * h * h;
  const double eq = eps * (s0 * s0 + (s1 * h) * (s1 * h) + (2 * h * h * h) * (2 * h * h * h));
  if (eq > q * q)
    q = 0;

  double D = q * q / 4 + p * p * p / 27;
  if (p < 0) {
    // refine the discriminant from its expanded form when that is the more accurate one
    double E = std::exp(std::min(87.0, 4 * std::log(std::fabs(p)) + std::log(ep) - std::log(81.0))) +
               std::exp(std::min(87.0, 2 * std::log(std::fabs(q)) + std::log(eq) - std::log(4.0)));
    const double T1 = s1 * s1 * s1 / 27;
    const double T2 = -b * b * s1 * s1 / 108;
    const double T3 = s0 * s0 / 4;
    const double T4 = -b * s1 * s0 / 6;
    const double T5 = s0 * h * h * h;
    const double ET = eps * (T1 * T1 + T2 * T2 + T3 * T3 + T4 * T4 + T5 * T5);
    if (E >= ET) {
      D = T1 + T2 + T3 + T4 + T5;
      E = ET;
    }
    if (E > D * D)
      D = 0;
  }

  if (D > 0) {
    *n = 1;
    const double A = std::cbrt(std::sqrt(D) + std::fabs(q / 2));
    // B = y^2 + p for the real root y
    const double B = p >= 0 ? A * A + p / 3 + p * p / (9 * A * A) : std::fabs(q) * A / (A * A - p / 3);
    roots[0] = b * q >= 0 ? -h - q / B : -s0 / (h * h + B - q * h / B);
    return;
  }

  *n = 3;
  const double r = std::sqrt(-p / 3);
  const double theta = std::fabs(q) + std::fabs(D) != 0 ? std::atan2(q, 2 * std::sqrt(-D)) : 0;
  const double sigma = b > 0 ? 1 : b < 0 ? -1 : (q >= 0 ? 1 : -1);
  const double t = -2 * sigma * r * std::cos(pi6 - sigma * theta / 3);
  roots[0] = t - h;
  if (b * q > 0) {
    const double w = (b * s1 - s0) / 2;
    const double u = q / t + 2 * t * h - 4 * h * h;
    const double v = std::sqrt(-27 * D) / (2 * t * t - q / t);
    roots[1] = w / u - (w >= 0 ? std::fabs(v) : -std::fabs(v));
  } else {
    roots[1] = 2 * r * std::sin(theta / 3) - h;
  }
  if (D != 0) {
    // the product of the roots is -s0; with a zero root their sum -b gives the third
    roots[2] = roots[1] != 0 ? -s0 / (roots[0] * roots[1]) : -b - roots[0] - roots[1];
  } else if (b * q < 0) {
    roots[2] = -s0 / (roots[0] * roots[0]);
    roots[1] = roots[0];
  } else {
    roots[2] = roots[0];
    roots[0] = roots[1];
  }
}

}  // namespace kaldux
