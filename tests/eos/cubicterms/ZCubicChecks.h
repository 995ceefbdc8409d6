#pragma once
// Checks of the volume solve through the cubic in Z of the Peng-Robinson phases assembled from
// terms (PRSV, PRRuvek, DaridonEOS): the terms summed at the volume found, the volume
// derivatives of the cubic against differences of the solved volume, and the roots of the
// terms' own pressure found by scanning the volume.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "eos/EosChecks.h"
#include "kaldux/eos/cubicterms/PengRobinsonTermPhase.h"

namespace zcubic {

constexpr double R = 8.31434;  // J/(mol K)

// The volume solve at T (K), P (bar) and the mole fractions; the flag it leaves.
inline short solveAt(kaldux::PengRobinsonTermPhase& p, double T, double Pbar,
                     std::initializer_list<double> x)
{
  eostest::setState(p, T, Pbar, x);
  p.calculate_molar_volume();
  return p.errorflag;
}

// After a solve: (dP/dV)_T is -R T times the second volume derivatives of the terms summed at
// V, and (unless roundTrip is false) the terms' pressure at V is the target within tolP.
inline void expectTermSums(kaldux::PengRobinsonTermPhase& p, bool roundTrip, double tolP)
{
  double aVV = 0, Z = 0;
  for (int k = 0; k < p.nInteractions; ++k) {
    kaldux::Interaction& term = *p.interactions[k];
    term.temperature(p.T);
    term.volume(p.V);
    term.calculate_Z();
    ASSERT_EQ(term.failed, 0) << "term " << k;
    aVV += term.d2adV2;
    Z += term.Z;
  }
  EXPECT_NEAR(p.dPdV, -R * p.T * aVV, 1e-10 * std::fabs(p.dPdV));
  EXPECT_NEAR(p.Z, Z, 1e-12 * std::fabs(Z));
  if (roundTrip) {
    EXPECT_NEAR(Z * R * p.T / p.V, p.P, tolP * p.P);
  }
}

// (dV/dT)_P, (dV/dP)_T and (dV/dx_i)_T,P after a solve at (T, P bar, x) against central
// differences of the solved volume (x_i moved alone), to the relative tolerance.
inline void expectVolumeSlopes(kaldux::PengRobinsonTermPhase& p, double T, double Pbar,
                               std::vector<double> x, double tol)
{
  auto volume = [&](double t, double pb, const std::vector<double>& y) {
    eostest::setState(p, t, pb, {});
    for (size_t i = 0; i < y.size(); ++i)
      p.composition_of_component(static_cast<int>(i), y[i]);
    p.calculate_molar_volume();
    EXPECT_EQ(p.errorflag, 0);
    return p.V;
  };
  const double V = volume(T, Pbar, x);
  const double dVdT = p.dVdT, dVdP = p.dVdP;
  std::vector<double> dVdx(p.dVdx, p.dVdx + p.n);
  const double hT = 1e-4 * T, hP = 1e-4 * Pbar;
  const double numT = (volume(T + hT, Pbar, x) - volume(T - hT, Pbar, x)) / (2 * hT);
  // dV/dP in m3/(mol Pa), the step in bar
  const double numP =
      (volume(T, Pbar + hP, x) - volume(T, Pbar - hP, x)) / (2 * hP * 1e5);
  EXPECT_NEAR(dVdT, numT, tol * std::fabs(numT));
  EXPECT_NEAR(dVdP, numP, tol * std::fabs(numP));
  for (size_t i = 0; i < x.size(); ++i) {
    const double h = 1e-5;
    std::vector<double> up = x, down = x;
    up[i] += h;
    down[i] -= h;
    const double num = (volume(T, Pbar, up) - volume(T, Pbar, down)) / (2 * h);
    EXPECT_NEAR(dVdx[i], num, tol * std::fabs(num) + 1e-12 * V) << "x" << i;
  }
  volume(T, Pbar, x);
}

// The volumes above the mixture covolume where the terms' pressure equals P (Pa) at the phase's
// T and composition, by a geometric scan up to 100 R T/P and bisection, increasing.
inline std::vector<double> pressureRoots(kaldux::PengRobinsonTermPhase& p, double b, double P)
{
  auto miss = [&](double v) {
    p.volume(v);
    p.calculate_pressure();
    return p.P - P;
  };
  std::vector<double> roots;
  const double top = 100 * R * p.T / P;
  const int steps = 4000;
  const double g = std::pow(top / b, 1.0 / steps);
  double v0 = b * (1 + 1e-9), f0 = miss(v0);
  for (int k = 1; k <= steps; ++k) {
    const double v1 = b * std::pow(g, k), f1 = miss(v1);
    if ((f0 > 0) != (f1 > 0)) {
      double lo = v0, hi = v1, flo = f0;
      for (int it = 0; it < 200 && hi - lo > 1e-15 * hi; ++it) {
        const double mid = 0.5 * (lo + hi), fm = miss(mid);
        if ((fm > 0) == (flo > 0))
          lo = mid, flo = fm;
        else
          hi = mid;
      }
      roots.push_back(0.5 * (lo + hi));
    }
    v0 = v1;
    f0 = f1;
  }
  p.pressure(P / 1e5);
  return roots;
}

// Columns of a binary isotherm row ("isot" + suffix).
enum IsothermColumn { kIsoT, kIsoP, kIsoX0, kIsoX1, kIsoY0, kIsoY1, kIsoVl, kIsoVv, kIsoRow = 18 };

// Rows 1, 1 + every, ... and the last of a binary isotherm, where the liquid holds more than
// 1e-6 of component 1, re-solved on a fresh phase as flashes at their T and P from their own
// numbers: the compositions of the row within compositionTol (relative), and equal fugacities
// of both components in the two phases (to 1e-5: the flash converges on its unknowns, which
// leaves up to 2e-6 between the fugacities).
inline void expectFlashRows(kaldux::FluidPhase& fresh, const std::vector<std::vector<double>>& rows,
                            size_t every, double compositionTol)
{
  std::vector<size_t> sampled;
  for (size_t k = 1; k < rows.size(); k += every)
    sampled.push_back(k);
  if (rows.size() > 1 && sampled.back() != rows.size() - 1)
    sampled.push_back(rows.size() - 1);
  for (size_t k : sampled) {
    const auto& r = rows[k];
    if (!(r[kIsoX1] > 1e-6))
      continue;
    SCOPED_TRACE(k);
    testing::internal::CaptureStdout();
    fresh.calculate_flash_point(r[kIsoT], r[kIsoP] * 1e5, r[kIsoVl] * 1e-6, r[kIsoVv] * 1e-6,
                                r[kIsoX1], r[kIsoY1]);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(fresh.errorflag, 0);
    EXPECT_NEAR(fresh.xl[1], r[kIsoX1], compositionTol * r[kIsoX1]);
    EXPECT_NEAR(fresh.xv[1], r[kIsoY1], compositionTol * r[kIsoY1]);
    double f[2][2];
    const double sides[2][2] = {{fresh.Vl0, fresh.xl[1]}, {fresh.Vv0, fresh.xv[1]}};
    for (int s = 0; s < 2; ++s) {
      fresh.set_the_phase_as(s == 0 ? kaldux::kLiquid : kaldux::kVapour);
      fresh.composition({1 - sides[s][1], sides[s][1]});
      fresh.volume(sides[s][0]);
      fresh.calculate_fugacities();
      f[s][0] = fresh.fugacity[0];
      f[s][1] = fresh.fugacity[1];
    }
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(f[0][i], f[1][i], 1e-5 * f[1][i]) << "component " << i;
  }
}

}  // namespace zcubic
