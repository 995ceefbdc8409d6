#pragma once
// Equation-of-state equilibrium objects over the van der Waals test mixtures (k = l = 0), and the
// re-evaluation of a written equilibrium on fresh models. The flash of z(CO2) = 0.85 at 250 K and
// 40 bar of the CO2-like and CH4-like pair is the reference of the equilibrium tests (values
// computed for them from the closed form).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "kaldux/vle/IFP.h"
#include "vle/CapturedOutput.h"
#include "vle/MixtureFluids.h"

namespace equilibria {

// The reference flash: vapour moles, CO2 fractions of liquid and vapour, molar volumes (m3/mol).
constexpr double kNV = 0.473030, kX = 0.897550, kY = 0.797028;
constexpr double kVl = 71.4339e-6, kVv = 355.554e-6;

// A normal-butane-like component: van der Waals constants from Tc 425.1 K and Pc 37.96 bar.
constexpr mixturefluids::Component kNC4Like{"nC4H10", 1.3884, 1.1639e-4, 0.05812};

inline std::vector<mixturefluids::Component> co2ch4()
{
  return {mixturefluids::kCO2Like, mixturefluids::kCH4Like};
}

// An IFP over a liquid and a vapour of the components, named after them, with the bulk
// composition when one is given.
struct System {
  explicit System(std::vector<mixturefluids::Component> components = co2ch4(),
                  const std::vector<double>& bulk = {})
      : liquid(components, kaldux::kLiquid, 0, 0), vapour(components, kaldux::kVapour, 0, 0),
        e(liquid, vapour)
  {
    e.number_of_components(static_cast<int>(components.size()));
    for (const mixturefluids::Component& c : components)
      e.add_component(c.name);
    for (size_t i = 0; i < bulk.size(); ++i)
      e.composition(static_cast<int>(i), bulk[i]);
  }
  // The flash of the bulk composition at T (K) and P (bar) from Raoult's law.
  void flash(double T, double P_bar)
  {
    e.set_type_of_problem(12);
    e.set_the_temperature(T);
    e.set_the_pressure(P_bar);
    e.calculateVLE(2);
  }
  // The reference flash.
  void referenceFlash()
  {
    e.bulk_composition({0.85, 0.15});
    flash(250, 40);
  }
  mixturefluids::VanDerWaalsMixture liquid;
  mixturefluids::VanDerWaalsMixture vapour;
  kaldux::IFP e;
};

// A liquid of composition x and a vapour of composition y at T (K) and P (bar), solved afresh:
// equal fugacities of every component, to the tolerance relative to the fugacity plus 1e-7 P
// (the solve's residual rows are scaled by the Jacobian, of the order of P: a component almost
// absent meets its fugacity to a fraction of a pascal); the molar volumes are returned.
inline void expectEquilibrium(const std::vector<mixturefluids::Component>& components, double T,
                              double P_bar, const std::vector<double>& x,
                              const std::vector<double>& y, double tolerance = 1e-6,
                              double* Vl = nullptr, double* Vv = nullptr)
{
  mixturefluids::VanDerWaalsMixture l(components, kaldux::kLiquid, 0, 0);
  mixturefluids::VanDerWaalsMixture v(components, kaldux::kVapour, 0, 0);
  for (auto [phase, c] : {std::pair{&l, &x}, std::pair{&v, &y}}) {
    phase->temperature(T);
    phase->pressure(P_bar);
    for (size_t i = 0; i < c->size(); ++i)
      phase->composition_of_component(static_cast<int>(i), (*c)[i]);
    ASSERT_EQ(phase->describe(), 0);
  }
  for (size_t i = 0; i < components.size(); ++i)
    EXPECT_NEAR(v.fugacity[i], l.fugacity[i], tolerance * l.fugacity[i] + 1e-7 * l.P)
        << "component " << i;
  if (Vl)
    *Vl = l.V;
  if (Vv)
    *Vv = v.V;
}

// A row of a traced line: a two-phase equilibrium on fresh models (as expectEquilibrium) whose
// phases differ there: the liquid the denser by more than 1e-4 of its molar volume, and the
// compositions apart by more than 1e-5 in the sum of |x_i - y_i|.
inline void expectDistinctPhases(const std::vector<mixturefluids::Component>& components,
                                 double T, double P_bar, const std::vector<double>& x,
                                 const std::vector<double>& y, double tolerance = 1e-6)
{
  double Vl = 0, Vv = 0;
  expectEquilibrium(components, T, P_bar, x, y, tolerance, &Vl, &Vv);
  EXPECT_GT(Vv - Vl, 1e-4 * Vl);
  double apart = 0;
  for (size_t i = 0; i < x.size(); ++i)
    apart += std::fabs(x[i] - y[i]);
  EXPECT_GT(apart, 1e-5);
}

// The same at the molar volumes of a row (m3/mol), which hold whichever phase is the dense
// one: both sides at the pressure P (bar) and equal fugacities.
inline void expectEquilibriumAtVolumes(const std::vector<mixturefluids::Component>& components,
                                       double T, double P_bar, const std::vector<double>& x,
                                       const std::vector<double>& y, double Vl, double Vv,
                                       double tolerance = 1e-6)
{
  mixturefluids::VanDerWaalsMixture l(components, kaldux::kLiquid, 0, 0);
  mixturefluids::VanDerWaalsMixture v(components, kaldux::kVapour, 0, 0);
  for (auto [phase, c, V] : {std::tuple{&l, &x, Vl}, std::tuple{&v, &y, Vv}}) {
    phase->temperature(T);
    for (size_t i = 0; i < c->size(); ++i)
      phase->composition_of_component(static_cast<int>(i), (*c)[i]);
    phase->volume(V);
    phase->calculate_pressure();
    phase->calculate_fugacities();
    EXPECT_NEAR(phase->P, P_bar * 1e5, tolerance * P_bar * 1e5);
  }
  for (size_t i = 0; i < components.size(); ++i)
    EXPECT_NEAR(v.fugacity[i], l.fugacity[i], tolerance * l.fugacity[i] + 1e-7 * l.P)
        << "component " << i;
}

// Runs a calculation with its standard output and error captured; the error text.
template <class F>
std::string quietly(F&& run)
{
  return capturedoutput::captured(run).err;
}

}  // namespace equilibria
