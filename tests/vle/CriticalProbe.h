#pragma once
// Finite differences of the composition functions of the van der Waals test binaries, for the
// tests of the special-point residuals: a fresh fluid with the parameters found, its block
// filled at any state, and the Gibbs-energy derivatives G2x and G3x there, also along the isobar
// (the volume solved for a given pressure at each temperature or composition).
#include <cmath>
#include <memory>
#include <vector>

#include "kaldux/fluid/CriticalBlock.h"
#include "vle/MixtureFluids.h"

namespace criticalprobe {

class Probe {
public:
  Probe(double k01, double l01,
        std::vector<mixturefluids::Component> components = {mixturefluids::kWaterLike,
                                                            mixturefluids::kCO2Like})
      : f_(std::make_unique<mixturefluids::VanDerWaalsMixture>(std::move(components),
                                                               kaldux::kVapour, k01, l01))
  {
  }

  // The whole block at (T, V, x1).
  kaldux::FluidPhase& at(double T, double V, double x1)
  {
    kaldux::setBinaryComposition(*f_, x1);
    f_->temperature(T);
    f_->volume(V);
    f_->calculate_critical_parameters();
    return *f_;
  }
  double G2(double T, double V, double x1) { return kaldux::G2x(at(T, V, x1)); }
  double G3(double T, double V, double x1) { return kaldux::G3x(at(T, V, x1)); }
  double pressure(double T, double V, double x1) { return -at(T, V, x1).A_V; }

  // The volume of pressure P (Pa) at (T, x1), by Newton steps from V0.
  double isobarVolume(double T, double x1, double P, double V0)
  {
    double V = V0;
    for (int k = 0; k < 50; ++k) {
      kaldux::FluidPhase& p = at(T, V, x1);
      const double dV = (-p.A_V - P) / -p.A_VV;
      V -= dV;
      if (std::fabs(dV) < 1e-15 * V)
        break;
    }
    return V;
  }
  // G2x and G3x on the isobar P through (T, x1).
  double G2onIsobar(double T, double x1, double P, double V0)
  {
    return G2(T, isobarVolume(T, x1, P, V0), x1);
  }
  double G3onIsobar(double T, double x1, double P, double V0)
  {
    return G3(T, isobarVolume(T, x1, P, V0), x1);
  }

  mixturefluids::VanDerWaalsMixture& fluid() { return *f_; }

private:
  std::unique_ptr<mixturefluids::VanDerWaalsMixture> f_;
};

// Central differences of g in one variable.
template <class F>
double derivative(F g, double u, double h)
{
  return (g(u + h) - g(u - h)) / (2 * h);
}
template <class F>
double secondDerivative(F g, double u, double h)
{
  return (g(u + h) - 2 * g(u) + g(u - h)) / (h * h);
}

}  // namespace criticalprobe
