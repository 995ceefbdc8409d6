#pragma once
// Checks shared by the tests of the equation-of-state models.
//
// Thermodynamic consistency of a mixture model's fugacities and residual state functions at
// (T, P, x), from a function that solves a state and returns ln phi_i, H, S and G:
//  - G^r = H - T S = R T sum_i x_i ln phi_i (H, S relative to the ideal gas at T and P);
//  - G referred to the ideal gas at (T, 1 m3/mol): G - G^r = R T (1 - ln(R T/P));
//  - H = -R T^2 d(G^r/RT)/dT at constant P and x;
//  - ln phi_i = d(n G^r/RT)/dn_i at constant T and P (centred differences).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StandardMolarMasses.h"
#include "kaldux/fluid/FluidPhase.h"

namespace eostest {

constexpr double kR = 8.31434;  // J/(mol K)

// A pure fluid added by name has its molar mass as the phase's before any composition is set
// (`make(name)` gives the phase): densities and per-mass values of its first state, at 400 K
// and 10 bar, are those of the component, M P / (Z R T) kg/m3 (M was 0). CO2, CH4 and water
// against the standard atomic weights' sums.
template <class Make>
void expectPureComponentGivesThePhaseItsMolarMass(Make make)
{
  for (const auto& [name, M] : {std::pair{"CO2", molarmass::kCO2}, std::pair{"CH4", molarmass::kCH4},
                                std::pair{"H2O", molarmass::kH2O}}) {
    SCOPED_TRACE(name);
    auto p = make(name);
    EXPECT_NEAR(p->M, M, 1e-4 * M);
    EXPECT_EQ(p->M, p->molarMass[0]);
    p->temperature(400);
    p->pressure(10);
    p->calculate_molar_volume();
    ASSERT_EQ(p->errorflag, 0);
    p->calculate_state_functions();
    ASSERT_EQ(p->errorflag, 0);
    EXPECT_NEAR(p->M / p->V, p->M * 1e6 / (kR * 400) / p->Z, 1e-9 * p->M / p->V);  // kg/m3
    EXPECT_TRUE(std::isfinite(p->soundSpeed) && p->soundSpeed > 0);
  }
}

// T (K), P (bar) and the mole fractions, as given (not normalised).
inline void setState(kaldux::Phase& phase, double T, double Pbar, std::initializer_list<double> x)
{
  phase.temperature(T);
  phase.pressure(Pbar);
  int i = 0;
  for (double xi : x)
    phase.composition_of_component(i++, xi);
}

// A phase given its components by name (add_components), with what it says on the standard
// error stream kept in *said (or dropped); a caller that captures that stream already passes
// captured, and the messages stay in its capture.
template <class Phase>
std::unique_ptr<Phase> withComponents(std::unique_ptr<Phase> phase,
                                      std::initializer_list<const char*> names,
                                      std::string* said = nullptr, bool captured = false)
{
  phase->number_of_components(static_cast<int>(names.size()));
  if (!captured)
    testing::internal::CaptureStderr();
  phase->add_components(names);
  if (!captured) {
    const std::string err = testing::internal::GetCapturedStderr();
    if (said)
      *said = err;
  }
  return phase;
}

// Z, V (m3/mol) and ln phi_i of a solved state.
struct SolvedState {
  double Z, V;
  std::vector<double> lnphi;
};

// The volume solve at T (K), P (bar) and x, then the fugacities (each expected to succeed).
template <class Phase>
SolvedState solvedState(Phase& p, double T, double Pbar, std::initializer_list<double> x)
{
  setState(p, T, Pbar, x);
  p.calculate_molar_volume();
  EXPECT_EQ(p.errorflag, 0);
  const double Z = p.Z, V = p.V;
  p.calculate_fugacities();
  EXPECT_EQ(p.errorflag, 0);
  SolvedState s{Z, V, {}};
  for (int i = 0; i < p.n; ++i)
    s.lnphi.push_back(std::log(p.fugcoef[i]));
  return s;
}

// The pseudo-critical point of a pure component at the temperature T0 (K) is its critical
// point (Tc in K, Pc in Pa) to the relative tolerance; Vc is returned (m3/mol). The phase's
// temperature is restored.
inline double expectPseudoCriticalPoint(kaldux::FluidPhase& phase, double T0, double Tc,
                                        double Pc, double tolerance)
{
  phase.temperature(T0);
  double T = 0, P = 0, V = 0;
  phase.calculate_the_pseudo_critical_point(T, P, V);
  EXPECT_EQ(phase.errorflag, 0);
  EXPECT_NEAR(T, Tc, tolerance * Tc);
  EXPECT_NEAR(P, Pc, tolerance * Pc);
  EXPECT_EQ(phase.T, T0);
  return V;
}

struct Residuals {
  std::vector<double> lnphi;
  double H = 0, S = 0, G = 0;  // J/mol, J/(mol K)
};

// solve(T, Pbar, x) -> Residuals. Tolerances: ln phi absolute, the energies relative to R T.
template <class Solve>
void expectConsistentResiduals(Solve solve, double T, double Pbar, const std::vector<double>& x,
                               double tolerance = 1e-7)
{
  const double RT = kR * T;
  auto gr = [&](const Residuals& r, const std::vector<double>& y) {
    double s = 0;
    for (size_t i = 0; i < y.size(); ++i)
      s += y[i] * r.lnphi[i];
    return s;  // G^r/RT
  };
  const Residuals r = solve(T, Pbar, x);
  ASSERT_EQ(r.lnphi.size(), x.size());
  EXPECT_NEAR(r.H - T * r.S, RT * gr(r, x), tolerance * RT) << "H - T S";
  EXPECT_NEAR(r.G - RT * gr(r, x), RT * (1 - std::log(RT / (Pbar * 1e5))), tolerance * RT)
      << "G";

  const double hT = 1e-3;
  const double up = gr(solve(T + hT, Pbar, x), x), down = gr(solve(T - hT, Pbar, x), x);
  EXPECT_NEAR(r.H, -kR * T * T * (up - down) / (2 * hT), 10 * tolerance * RT) << "H";

  const double hn = 1e-6;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] == 0)
      continue;
    auto nGr = [&](double dn) {
      std::vector<double> moles = x;
      moles[i] += dn;
      double total = 0;
      for (double m : moles)
        total += m;
      std::vector<double> y = moles;
      for (double& v : y)
        v /= total;
      const Residuals q = solve(T, Pbar, y);
      return total * (q.H - T * q.S) / RT;
    };
    EXPECT_NEAR(r.lnphi[i], (nGr(hn) - nGr(-hn)) / (2 * hn), tolerance)
        << "ln phi of component " << i;
  }
}

}  // namespace eostest
