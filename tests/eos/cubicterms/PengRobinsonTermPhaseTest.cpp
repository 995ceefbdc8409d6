// The operations that the Peng-Robinson phases assembled from terms share, on PRSV: the volume
// from the cubic in Z with its root chosen by the phase kind and its volume derivatives, and
// the curve drivers of binaries (critical curve, water isotherm) with their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "eos/CriticalCurveRows.h"
#include "eos/CurveRun.h"
#include "eos/cubicterms/ZCubicChecks.h"
#include "kaldux/eos/cubicterms/PRSV.h"
#include "kaldux/fluid/CurveWriter.h"

using namespace kaldux;
using namespace zcubic;

namespace {

// A phase of the named components; its messages kept off the test's output unless the caller
// captures the stream already (capture is set then).
std::unique_ptr<PRSV> prsv(int kind, std::initializer_list<const char*> names,
                           bool captured = false)
{
  return eostest::withComponents(std::make_unique<PRSV>(kind, 0), names, nullptr, captured);
}

}  // namespace

// Each solve: the root of the terms' pressure that the kind asks for (the roots found by a
// scan of the volume), the phase kind left as it was, the terms summed at the volume, and
// the volume derivatives of the cubic against differences.
TEST(PengRobinsonTermPhase, VolumeFromTheCubicInZ)
{
  struct Case {
    const char* name;
    std::initializer_list<const char*> components;
    std::vector<double> x;
    int kind;
    double T, P;      // K, bar
    size_t roots;     // of the terms' pressure
    size_t chosen;    // which of them, increasing
  } cases[] = {
      {"methane gas at 1 bar, liquid kind", {"CH4"}, {1}, kLiquid, 300, 1, 1, 0},
      {"water at 1 bar, liquid", {"H2O"}, {1}, kLiquid, 373.15, 1, 3, 0},
      {"water at 1 bar, vapour", {"H2O"}, {1}, kVapour, 373.15, 1, 3, 2},
      {"water-methane gas", {"H2O", "CH4"}, {0.3, 0.7}, kVapour, 500, 50, 1, 0},
      {"water-methane liquid", {"H2O", "CH4"}, {0.99, 0.01}, kLiquid, 400, 100, 1, 0},
      {"three components, liquid", {"H2O", "CO2", "CH4"}, {0.9, 0.06, 0.04}, kLiquid, 420, 300,
       1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = prsv(c.kind, c.components);
    std::vector<double> x = c.x;
    eostest::setState(*p, c.T, c.P, {});
    for (size_t i = 0; i < x.size(); ++i)
      p->composition_of_component(static_cast<int>(i), x[i]);
    p->calculate_molar_volume();
    ASSERT_EQ(p->errorflag, 0);
    EXPECT_EQ(p->phaseKind, c.kind);
    const double V = p->V;
    EXPECT_NEAR(V, p->Z * R * c.T / (c.P * 1e5), 1e-10 * V);
    expectTermSums(*p, true, 1e-10);
    const double b = *p->cubicAttraction().b->dv();
    const std::vector<double> roots = pressureRoots(*p, b, c.P * 1e5);
    ASSERT_EQ(roots.size(), c.roots);
    EXPECT_NEAR(V, roots[c.chosen], 1e-9 * V);
    expectVolumeSlopes(*p, c.T, c.P, x, 1e-6);
  }
}

// Three roots and a kind that is neither liquid nor vapour, or no root of the cubic above B (a
// vanishing covolume with A = P a/(R T)^2 above 1/4 leaves one real root, which falls on B in
// double precision): errorflag 1 and the state of before.
TEST(PengRobinsonTermPhase, NoRootForTheKind)
{
  struct Case {
    const char* name;
    int kind;
    double P;         // bar
    double covolume;  // m3/mol, 0: water's
  } cases[] = {{"three roots, kind unset", kPhaseUnset, 1, 0},
               {"three roots, vapour from its start", kVapourFromStart, 1, 0},
               {"no root above B", kLiquid, 100, 1e-20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = prsv(kLiquid, {"H2O"});
    ASSERT_EQ(solveAt(*p, 373.15, 2, {}), 0);
    const double Z = p->Z, V = p->V, dPdV = p->dPdV, dVdT = p->dVdT, dVdx = p->dVdx[0];
    if (c.covolume > 0) {
      p->attraction().set_covolume(0, c.covolume);
      p->repulsion().set_covolume(0, c.covolume);
    }
    p->set_the_phase_as(c.kind);
    EXPECT_EQ(solveAt(*p, 373.15, c.P, {}), 1);
    EXPECT_EQ(p->Z, Z);
    EXPECT_EQ(p->V, V);
    EXPECT_EQ(p->dPdV, dPdV);
    EXPECT_EQ(p->dVdT, dVdT);
    EXPECT_EQ(p->dVdx[0], dVdx);
    p->resolve_cubic_equation_in_Z();
    EXPECT_EQ(p->errorflag, 1);
    EXPECT_EQ(p->V, V);
  }
}

// A component without its data file, and a state that is none, fail the solve.
TEST(PengRobinsonTermPhase, RefusedStates)
{
  TempDir dir(true);
  auto p = prsv(kVapour, {"H2O", "N2"});
  p->composition({0.5, 0.5});
  EXPECT_EQ(solveAt(*p, 500, 10, {}), 1);
  auto water = prsv(kVapour, {"H2O"});
  for (double T : {0.0, -10.0, static_cast<double>(NAN)})
    EXPECT_EQ(solveAt(*water, T, 10, {}), 1) << T;
  EXPECT_EQ(solveAt(*water, 500, 0, {}), 1);
  EXPECT_EQ(solveAt(*water, 500, 10, {}), 0);
}

// The critical curve of methane (component 0) and carbon dioxide from the phase's estimates
// (those of methane): it starts at the Peng-Robinson critical point of methane, which is the
// table's Tc and Pc with Zc = 0.3074, every mixture row is a critical point of a fresh phase to
// the six digits of the file, and it ends at carbon dioxide.
TEST(PengRobinsonTermPhaseCurves, CriticalCurveFromComponent0)
{
  const eostest::CurveRun c = eostest::runCurveDriver("critmc", [] {
    auto p = prsv(kLiquid, {"CH4", "CO2"}, true);
    EXPECT_EQ(p->TcEstimate, 192.0);
    p->calculateTheCriticalCurve("mc");
    return p->errorflag;
  });
  ASSERT_EQ(c.errorflag, 0) << c.err;
  ASSERT_GT(c.rows.size(), 100u);
  using namespace eostest;
  const auto& first = c.rows.front();
  EXPECT_EQ(first[kCritX1], 0.0);
  EXPECT_NEAR(first[kCritT], 190.55, 1e-5 * 190.55);
  EXPECT_NEAR(first[kCritP], 45.99, 1e-5 * 45.99);
  EXPECT_NEAR(first[kCritP] * first[kCritV] / (R * 10 * first[kCritT]), 0.3074, 1e-4);
  EXPECT_NEAR(c.rows[1][kCritX1], 1e-6, 1e-12);
  EXPECT_NEAR(c.rows[2][kCritX1], 1e-6 + 0.005, 1e-9);
  auto fresh = prsv(kLiquid, {"CH4", "CO2"});
  for (size_t k = 1; k + 1 < c.rows.size(); ++k) {
    const auto& r = c.rows[k];
    SCOPED_TRACE(k);
    EXPECT_GT(r[kCritStab], 0.0);
    if (r[kCritX1] < 1e-3 || r[kCritX1] > 0.999)
      continue;  // too flat next to a pure end for six digits
    const CriticalDistance d = fromCriticalPoint(*fresh, r);
    EXPECT_LT(std::fabs(d.dT), 1e-5 * r[kCritT]);
    EXPECT_LT(std::fabs(d.dV), 1e-5 * r[kCritV] * 1e-6);
  }
  const auto& last = c.rows.back();
  EXPECT_EQ(last[kCritX1], 1.0);
  EXPECT_NEAR(last[kCritT], 304.21, 1e-5 * 304.21);
  EXPECT_NEAR(last[kCritP], 73.83, 1e-5 * 73.83);
}

// The isotherm of water and methane at 500 K from the saturation of water: pressures rise row
// by row up to 10000 bar, and rows re-solved as flashes at their temperature and pressure from
// their own numbers give back their compositions, with equal fugacities of both components.
TEST(PengRobinsonTermPhaseCurves, WaterMethaneIsothermAt500K)
{
  enum { kP = kIsoP, kX1 = kIsoX1, kRow = kIsoRow };
  const eostest::CurveRun c = eostest::runCurveDriver("isotwm", [] {
    auto p = prsv(kLiquid, {"H2O", "CH4"}, true);
    p->calculateTheIsotherm(500, "wm");
    return p->errorflag;
  });
  ASSERT_GT(c.rows.size(), 1000u) << c.err;
  EXPECT_NEAR(c.rows[0][kP], 26.6191, 5e-5);  // water's saturation
  EXPECT_EQ(c.rows[0][kX1], 0.0);
  EXPECT_GE(c.rows.back()[kP], 10000.0);
  for (size_t k = 1; k < c.rows.size(); ++k) {
    EXPECT_GT(c.rows[k][kP], c.rows[k - 1][kP]) << k;
    EXPECT_EQ(c.rows[k][kRow], static_cast<double>(k));
  }
  auto fresh = prsv(kLiquid, {"H2O", "CH4"});
  expectFlashRows(*fresh, c.rows, 150, 1e-5);
}

// Refusals: a message, errorflag 1 and no file.
TEST(PengRobinsonTermPhaseCurves, RefusedDrivers)
{
  struct Case {
    const char* name;
    std::initializer_list<const char*> components;
    bool critical;  // else the isotherm
    double T;
    const char* suffix;
  } cases[] = {
      {"suffix leaving the directory", {"H2O", "CH4"}, true, 0, "../x"},
      {"suffix with a blank", {"H2O", "CH4"}, false, 500, "a b"},
      {"isotherm at 647.086 K", {"H2O", "CH4"}, false, 647.086, "x"},
      {"isotherm above water's start range", {"H2O", "CH4"}, false, 700, "x"},
      {"isotherm at 0 K", {"H2O", "CH4"}, false, 0, "x"},
      {"no critical-search estimates", {"CO2", "N2x"}, true, 0, "x"},
      {"one component", {"H2O"}, true, 0, "x"},
      {"one component, isotherm", {"H2O"}, false, 500, "x"},
      {"three components", {"H2O", "CO2", "CH4"}, true, 0, "x"},
      {"a component without data", {"H2O", "N2x"}, false, 500, "x"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const eostest::CurveRun c = eostest::runCurveDriver("x", [&] {
      if (std::string(k.components.begin()[k.components.size() - 1]) == "N2x") {
        std::filesystem::create_directory("compo");
        std::ofstream("compo/N2x") << "Tc 126.2 Pc 0\n";
      }
      auto p = prsv(kLiquid, k.components, true);
      std::filesystem::remove_all("compo");
      if (k.critical)
        p->calculateTheCriticalCurve(k.suffix);
      else
        p->calculateTheIsotherm(k.T, k.suffix);
      return p->errorflag;
    });
    EXPECT_EQ(c.errorflag, 1);
    EXPECT_FALSE(c.written);
    EXPECT_FALSE(c.err.empty());
  }
}

// The isotherm of the framework (a volume range at T) stays callable beside the water
// isotherm of the binaries.
TEST(PengRobinsonTermPhaseCurves, FrameworkIsothermStaysCallable)
{
  auto p = prsv(kVapour, {"CH4"});
  CurveArray points;
  p->calculateTheIsotherm(300, 1e-4, 1e-2, 0, kArrayOutput, "", &points);
  EXPECT_EQ(p->errorflag, 0);
  EXPECT_GT(points.size(), 13u * 100);
}
