#pragma once
// The van der Waals binaries of water-like components of the tricritical tests: the second
// component's a and b scaled, and the twelve results of calculate_tricritical_parameters.
#include <memory>
#include <vector>

#include "vle/MixtureFluids.h"

namespace tricriticalfluids {

// The water-like component and a second one with a and b scaled.
inline std::unique_ptr<mixturefluids::VanDerWaalsMixture> waterPair(double aFactor,
                                                                    double bFactor, double k01,
                                                                    double l01 = 0)
{
  mixturefluids::Component c = mixturefluids::kWaterLike;
  c.a *= aFactor;
  c.b *= bFactor;
  return std::make_unique<mixturefluids::VanDerWaalsMixture>(
      std::vector<mixturefluids::Component>{mixturefluids::kWaterLike, c}, kaldux::kVapour, k01,
      l01);
}

// The residual parts G2x .. G6x, the ideal parts I2 .. I6, -A_V and A_VV at the phase's state.
struct Twelve {
  double g[5], ideal[5], P, AVV;
  double total(int n) const { return g[n - 2] + ideal[n - 2]; }
};

inline Twelve twelveAt(kaldux::FluidPhase& f)
{
  Twelve t{};
  f.calculate_tricritical_parameters(t.g[0], t.g[1], t.g[2], t.g[3], t.g[4], t.ideal[0],
                                     t.ideal[1], t.ideal[2], t.ideal[3], t.ideal[4], t.P, t.AVV);
  return t;
}

}  // namespace tricriticalfluids
