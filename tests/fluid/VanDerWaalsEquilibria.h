#pragma once
// Closed forms of the phase equilibria of the one-component van der Waals fluid, computed
// independently of the library (long double) for the tests of the saturation, critical-point
// and spinodal solves.
//
// Critical point: Tc = 8a/(27 R b), Vc = 3b, Pc = a/(27 b^2). In reduced variables
// Pr(v) = 8 Tr/(3v - 1) - 3/v^2, and coexistence (Maxwell's equal-area construction) is
//   Pr(vl) = Pr(vg),   integral of Pr from vl to vg = Pr(vl) (vg - vl),
// the integral being (8 Tr/3) ln((3vg - 1)/(3vl - 1)) + 3 (1/vg - 1/vl).
// Spinodal: dP/dV = 0, i.e. R T V^3 = 2a (V - b)^2.
#include <cmath>

#include "TestFluids.h"

namespace testfluids {

struct VanDerWaalsCritical {
  double Tc, Vc, Pc;
};

inline VanDerWaalsCritical vanDerWaalsCritical(double a, double b)
{
  return {8 * a / (27 * R * b), 3 * b, a / (27 * b * b)};
}

// Saturation of the reduced van der Waals fluid at Tr (0 < Tr < 1): pressure and volumes.
struct Coexistence {
  double Pr, vl, vg;
};

namespace detail {

using L = long double;

// Root of f between lo and hi (f changes sign there), by bisection to full precision.
template <class F>
L bisect(F f, L lo, L hi)
{
  const bool negativeAtLo = f(lo) < 0;
  for (int it = 0; it < 400 && lo < hi; ++it) {
    const L mid = (lo + hi) / 2;
    if (mid <= lo || mid >= hi)
      break;
    if ((f(mid) < 0) == negativeAtLo)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace detail

// Every solve is a bisection: the spinodal volumes 4 Tr v^3 = (3v - 1)^2 bound the liquid
// and gas roots of 3 Pr v^3 - (Pr + 8 Tr) v^2 + 9 v - 3 = 0, and the equal-area difference
// decreases from positive to negative as Pr rises between the spinodal pressures.
inline Coexistence maxwellConstruction(double Tr)
{
  using L = detail::L;
  const L t = Tr;
  auto P = [t](L v) { return 8 * t / (3 * v - 1) - 3 / (v * v); };
  auto spinodal = [t](L v) { return 4 * t * v * v * v - (3 * v - 1) * (3 * v - 1); };
  const L vsl = detail::bisect(spinodal, L(1) / 3, L(1));
  const L vsg = detail::bisect(spinodal, L(1), L(1e6));
  auto roots = [&](L p, L& vl, L& vg) {
    auto cubic = [&](L v) { return 3 * p * v * v * v - (p + 8 * t) * v * v + 9 * v - 3; };
    vl = detail::bisect(cubic, L(1) / 3, vsl);
    L hi = 2 * vsg;
    while ((cubic(hi) < 0) == (cubic(vsg) < 0))
      hi *= 2;
    vg = detail::bisect(cubic, vsg, hi);
  };
  auto area = [&](L p) {
    L vl, vg;
    roots(p, vl, vg);
    return 8 * t / 3 * std::log((3 * vg - 1) / (3 * vl - 1)) + 3 * (1 / vg - 1 / vl) -
           p * (vg - vl);
  };
  const L pMax = P(vsg);
  const L pMin = std::fmax(P(vsl), pMax * L(1e-12));
  const L p = detail::bisect(area, pMin, pMax);
  L vl, vg;
  roots(p, vl, vg);
  return {static_cast<double>(p), static_cast<double>(vl), static_cast<double>(vg)};
}

// Saturation of the van der Waals fluid with constants a and b at T (K): P (Pa), Vl, Vv.
struct Saturation {
  double P, Vl, Vv;
};

inline Saturation vanDerWaalsSaturation(double a, double b, double T)
{
  const VanDerWaalsCritical c = vanDerWaalsCritical(a, b);
  const Coexistence r = maxwellConstruction(T / c.Tc);
  return {r.Pr * c.Pc, r.vl * c.Vc, r.vg * c.Vc};
}

// Liquid (branch 0) or gas (branch 1) spinodal volume at T < Tc: the root of
// R T V^3 - 2a (V - b)^2 between b and Vc, or above Vc, by bisection.
inline double vanDerWaalsSpinodalVolume(double a, double b, double T, int branch)
{
  using L = detail::L;
  auto g = [&](L V) { return L(R) * T * V * V * V - 2 * L(a) * (V - b) * (V - b); };
  if (branch == 0)
    return static_cast<double>(detail::bisect(g, L(b), L(3 * b)));
  L hi = 6 * L(b);
  while (g(hi) < 0)
    hi *= 2;
  return static_cast<double>(detail::bisect(g, L(3 * b), hi));
}

}  // namespace testfluids
