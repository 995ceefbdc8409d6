#pragma once
// Thermodynamic consistency of a mixture model's fugacities and residual state functions at
// (T, P, x), from a function that solves a state and returns ln phi_i, H, S and G:
//  - G^r = H - T S = R T sum_i x_i ln phi_i (H, S relative to the ideal gas at T and P);
//  - G referred to the ideal gas at (T, 1 m3/mol): G - G^r = R T (1 - ln(R T/P));
//  - H = -R T^2 d(G^r/RT)/dT at constant P and x;
//  - ln phi_i = d(n G^r/RT)/dn_i at constant T and P (centred differences).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eostest {

constexpr double kR = 8.31434;  // J/(mol K)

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
