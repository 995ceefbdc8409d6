// Peak states of water heated by magma on the reference model (IAPWS-95): each solved peak checked
// on its own heat balance with the water's energy computed independently, the Wohletz peak against
// its closed form, the routing of isobaric heating by the heat left at the flash point, and the
// heating-curve table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "TempDir.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;

struct Magma {
  double m, Tm, cm, L, Tsol, Tliq;
};

void setMagma(WaterEOS& w, const Magma& g)
{
  w.magmaMassRatio = g.m;
  w.magmaTemperature = g.Tm;
  w.magmaHeatCapacity = g.cm;
  w.magmaLatentHeat = g.L;
  w.magmaTsol = g.Tsol;
  w.magmaTliq = g.Tliq;
}

// The outcome of isobaric heating at p2 (bar) from t2 (K), as a cycle prepares it: state 2,
// the liquid spinodal at p2 and the saturated liquid and vapour of the spinodal's entropy.
WaterMagmaCalculationResult isobaricRecord(double t2, double p2)
{
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r{};
  r.t2 = t2;
  r.p2 = p2;
  w.calculateFromTP(t2, p2, 0);
  r.h2 = w.H;
  w.calculateTheLiquidSpinodalTemperatureFromP(p2);
  r.tspi = w.T;
  r.vspi = w.V;
  r.sspi = w.S;
  r.hspi = w.H;
  w.calculateBoilingPointFromS(r.sspi);
  r.tspi1 = w.T;
  r.pspi = w.P * 1e-5;
  r.vlspi = w.Vl;
  r.vvspi = w.Vv;
  // the saturated liquid and vapour at tspi1: H, U, A, S
  auto saturated = [&](int kind, double V, double& h, double& u, double& a, double& s) {
    w.set_the_phase_as(kind);
    w.calculateFromTV(r.tspi1, V, 0);
    h = w.H, u = w.U, a = w.A, s = w.S;
  };
  saturated(kLiquid, r.vlspi, r.hlspi, r.ulspi, r.alspi, r.slspi);
  saturated(kVapour, r.vvspi, r.hvspi, r.uvspi, r.avspi, r.svspi);
  r.dqspi = r.hspi - r.h2 + r.hvspi - r.hlspi;
  return r;
}

}  // namespace

TEST(WaterEOSPeakTemperature, IsochoricPeakBalancesTheMagmasHeat)
{
  // water at 20 C and 1 bar heated at its volume
  struct Case {
    const char* what;
    Magma magma;
    double Cs, Ts;
  } cases[] = {
      {"no water: the magma's own temperature", {0, 1473.15, 1200, 350e3, 1173.15, 1473.15}, 0, 0},
      {"no latent heat: sensible heat only", {0.1, 1473.15, 1200, 0, 1173.15, 1473.15}, 0, 0},
      {"latent heat of a partial crystallisation", {0.1, 1473.15, 1200, 350e3, 900, 1473.15}, 0, 0},
      {"with sediment", {0.1, 1473.15, 1200, 350e3, 900, 1473.15}, 800, 300},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    setMagma(w, c.magma);
    w.calculateIsochoricPeakTemperature(293.15, 0, 1, c.Cs, c.Ts, nullptr);
    const double T3 = w.T, V3 = w.V;
    const Magma& g = c.magma;
    if (g.m == 0) {
      EXPECT_DOUBLE_EQ(T3, g.Tm) << c.what;
      continue;
    }
    WagnerPruss water(kLiquid);
    water.calculateFromTP(293.15, 1, 0);
    EXPECT_NEAR(V3, water.V, 1e-15) << c.what;  // heated at its volume
    const double U2 = water.U;
    water.calculateFromTV(T3, V3, 0);
    const double balance = g.m * (water.U - U2) / kM + g.m * c.Cs * (T3 - c.Ts) +
                           g.cm * (T3 - g.Tm) + w.calculateLatentHeatTerm(g.Tm, T3);
    EXPECT_NEAR(balance, 0, 1e-6 * g.cm * g.Tm) << c.what;
    EXPECT_GT(T3, 600) << c.what;
    EXPECT_LT(T3, g.Tm) << c.what;
    if (g.L == 0) {
      EXPECT_NEAR(g.m * (water.U - U2) / kM, g.cm * (g.Tm - T3), 1e-6 * g.cm * g.Tm) << c.what;
    }
  }
}

TEST(WaterEOSPeakTemperature, WohletzPeakIsTheClosedFormOfAConstantHeatCapacity)
{
  // water of cw = 75.3 J/(mol K) from 300 K; the magma crystallises linearly between Tsol and
  // Tliq, so the balance is linear in T where the peak falls
  const double cw = 75.3, T2 = 300, Cs = 500, Ts = 280;
  struct Case {
    const char* what;
    Magma magma;
  } cases[] = {
      {"sensible heat only", {0.2, 1400, 1100, 0, 900, 1400}},
      {"peak inside the crystallisation interval", {0.2, 1400, 1100, 300e3, 400, 1400}},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    const Magma& g = c.magma;
    setMagma(w, g);
    w.calculateWohletzPeakTemperature(T2, 0, 1, cw, Cs, Ts);
    // m cw (T - T2)/M + m Cs (T - Ts) + cm (T - Tm) + L ((T - Tsol)/(Tliq - Tsol) - 1) = 0
    const double l = g.L / (g.Tliq - g.Tsol);
    const double T3 = (g.m * cw * T2 / kM + g.m * Cs * Ts + g.cm * g.Tm + l * g.Tsol + g.L) /
                      (g.m * cw / kM + g.m * Cs + g.cm + l);
    if (g.L != 0) {
      ASSERT_GT(T3, g.Tsol) << c.what;
    }
    EXPECT_NEAR(w.T, T3, 1e-7 * T3) << c.what;
  }

  // the common temperature of one heating-decompression step: the water's gain of energy at
  // its volume against the magma's heat, the model left at the trial temperature
  WagnerPruss w(kLiquid);
  setMagma(w, {0.2, 1400, 1100, 300e3, 900, 1200});
  w.calculateFromTV(555, 5e-5, 0);
  double data[2] = {1250, w.U};
  WagnerPruss at1000(kLiquid);
  at1000.calculateFromTV(1000, 5e-5, 0);
  EXPECT_NEAR(w.equationForHeatingDecompressionEquilibriumTemperature(1000, data),
              0.2 * (at1000.U - data[1]) / kM + 1100 * (1000 - 1250) + 300e3 * (1.0 / 3 - 1),
              1e-6);
  EXPECT_EQ(w.T, 1000);
  EXPECT_EQ(w.V, 5e-5);
  w.evaluationError = 0;
  w.equationForHeatingDecompressionEquilibriumTemperature(200, data);
  EXPECT_EQ(w.evaluationError, 1);  // no water below 273 K
}

TEST(WaterEOSPeakTemperature, IsobaricHeatingIsRoutedByTheHeatLeftAtTheFlashPoint)
{
  // from a cycle's record at 100 bar and 300 K: little heat keeps a metastable liquid, much
  // heat makes vapour, between them the water flashes to a two-phase state
  const WaterMagmaCalculationResult prepared = isobaricRecord(300, 100);
  ASSERT_GT(prepared.tspi1, prepared.tspi);
  struct Case {
    const char* what;
    double Tm;
    char type;
    double fl4;
  } cases[] = {
      {"little heat: metastable liquid", 700, 1, -2},
      {"much heat: vapour", 2000, 3, 0},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    setMagma(w, {0.5, c.Tm, 1200, 0, 900, 1200});
    WaterMagmaCalculationResult r = prepared;
    w.calculateIsobaricPeakTemperature(r);
    EXPECT_EQ(w.errorflag, 0) << c.what;
    EXPECT_EQ(r.isobaricType, c.type) << c.what;
    EXPECT_EQ(r.fl4, c.fl4) << c.what;
    // the peak holds the heat balance at state 3, whose properties are those of the model
    // the vapour has taken dqspi up to the flash point and is heated on at pspi
    const double waterHeat = c.type == 3 ? r.dqspi + r.h3 - r.hvspi : r.h3 - r.h2;
    const double balance = 1200 * (c.Tm - r.t3) - 0.5 * waterHeat / kM;
    EXPECT_NEAR(balance, 0, 1e-6 * 1200 * c.Tm) << c.what;
    EXPECT_NEAR(r.p3, c.type == 3 ? r.pspi : 100, 1e-6) << c.what;
    EXPECT_DOUBLE_EQ(r.v3, 1e6 * w.V) << c.what;
    EXPECT_DOUBLE_EQ(r.s3, w.S) << c.what;
  }

  // above 221 bar, and at 221 bar exactly: solved from just above state 2
  for (double p2 : {221.0, 300.0}) {
    WagnerPruss w(kLiquid);
    setMagma(w, {0.5, 1300, 1200, 0, 900, 1200});
    WaterMagmaCalculationResult r{};
    r.isobaricType = 4;
    r.t2 = 320;
    r.p2 = p2;
    r.h2 = [&] {
      WagnerPruss s(kLiquid);
      s.calculateFromTP(320, p2, 0);
      return s.H;
    }();
    w.calculateIsobaricPeakTemperature(r);
    EXPECT_EQ(w.errorflag, 0) << p2;
    EXPECT_EQ(r.fl4, 0) << p2;
    EXPECT_NEAR(r.p3, p2, 1e-6) << p2;
    EXPECT_NEAR(1200 * (1300 - r.t3) - 0.5 * (r.h3 - r.h2) / kM, 0, 1e-6 * 1200 * 1300) << p2;
  }
}

TEST(WaterEOSPeakTemperature, FlashToTwoPhaseIncludesItsEnds)
{
  // a record of round numbers, so that the heat left is exactly 0 where it should: 1 kg of water
  // per kg of magma of 1000 J/(kg K), the flash point at 550 K and 30 bar with 40000 J/mol of
  // vaporisation; the magma at 1550 K leaves Q = 1e6 J at the flash point
  WaterMagmaCalculationResult r{};
  r.tspi1 = 550;
  r.pspi = 30;
  r.hlspi = 0;
  r.hvspi = 40000;
  r.slspi = 50;
  r.svspi = 120;
  r.vlspi = 2e-5;
  r.vvspi = 1.5e-3;
  r.ulspi = 19900;
  r.uvspi = 55000;
  r.alspi = -8000;
  r.avspi = -10000;
  r.hspi = 0;
  const double Q = 1e6;
  struct Case {
    const char* what;
    double h2;  // J/mol; dqspi = hspi - h2 + hvspi - hlspi
    double fl4;
  } cases[] = {
      {"the heat vaporises all the water (g2 = 0)", 40000 - Q * kM, 0},
      {"the heat just reaches the spinodal (g1 = 0)", -Q * kM, 1},
      {"half-way", 20000 - Q * kM, 0.5},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    setMagma(w, {1, 1550, 1000, 0, 900, 1200});
    r.h2 = c.h2;
    r.dqspi = r.hspi - r.h2 + r.hvspi - r.hlspi;
    if (c.fl4 == 0) {
      ASSERT_EQ(Q - r.dqspi / kM, 0.0) << "g2 is not exactly 0 here";
    }
    if (c.fl4 == 1) {
      ASSERT_EQ(Q - (r.hspi - r.h2) / kM, 0.0) << "g1 is not exactly 0 here";
    }
    w.calculateIsobaricPeakTemperature(r);
    EXPECT_EQ(r.isobaricType, 2) << c.what;
    EXPECT_NEAR(r.fl4, c.fl4, 1e-9) << c.what;
    const double x = r.fl4;
    EXPECT_EQ(r.t3, 550) << c.what;
    EXPECT_EQ(r.t4, 550) << c.what;
    EXPECT_EQ(r.p3, 30) << c.what;
    EXPECT_NEAR(r.s3, x * 50 + (1 - x) * 120, 1e-9) << c.what;
    EXPECT_NEAR(r.v3, 1e6 * (x * 2e-5 + (1 - x) * 1.5e-3), 1e-6) << c.what;
    EXPECT_NEAR(r.h3, (1 - x) * 40000, 1e-6) << c.what;
    EXPECT_EQ(r.u4, r.u3) << c.what;
    EXPECT_EQ(r.s4, r.s3) << c.what;
  }

  // a record that is no number routes nowhere and says so
  WagnerPruss w(kLiquid);
  setMagma(w, {1, 1550, 1000, 0, 900, 1200});
  r.isobaricType = 0;
  r.tspi1 = std::numeric_limits<double>::quiet_NaN();
  w.calculateIsobaricPeakTemperature(r);
  EXPECT_EQ(r.isobaricType, 0);
  EXPECT_EQ(w.errorflag, 1);
}

TEST(WaterEOSPeakTemperature, HeatingCurveTableHasOneRowPerMassRatio)
{
  TempDir dir(true);
  for (char format : {char(1), char(2)}) {
    WagnerPruss w(kLiquid);
    setMagma(w, {0, 1473.15, 1200, 350e3, 1173.15, 1473.15});
    w.calculateEquilibriumCurve(1473.15, 0, 0, 0, 0, format, "A");
    std::ifstream in(dir.file("heatA.txt"));
    ASSERT_TRUE(in.good());
    std::string line, lastLine;
    int header = 0, rows = 0;
    double firstM = 0, lastM = 0, lastT = 0, lastTa = 0;
    while (std::getline(in, line)) {
      lastLine = line;
      double m, T, Ta;
      if (std::sscanf(line.c_str(), "%lf %lf %lf", &m, &T, &Ta) == 3) {
        if (rows++ == 0)
          firstM = m;
        lastM = m;
        lastT = T;
        lastTa = Ta;
      } else if (rows == 0) {
        ++header;
      }
    }
    EXPECT_EQ(rows, 18 + 1001) << int(format);
    EXPECT_EQ(header, format == 1 ? 3 : 4) << int(format);
    if (format == 1) {
      EXPECT_EQ(lastLine, "END");
    }
    EXPECT_DOUBLE_EQ(firstM, 0.01);
    EXPECT_NEAR(lastM, 10.1, 1e-6);  // the last running value, just under 10.1
    // much water: the peak stays far below the magma, near its constant-capacity estimate
    EXPECT_LT(lastT, 400);
    EXPECT_NEAR(lastT, lastTa, 5);
  }

  // a file that cannot be opened: a message and nothing computed
  std::filesystem::create_directory(dir.file("heatB.txt"));
  WagnerPruss w(kLiquid);
  setMagma(w, {0.3, 1473.15, 1200, 350e3, 1173.15, 1473.15});
  testing::internal::CaptureStderr();
  w.calculateEquilibriumCurve(1473.15, 0, 0, 0, 0, 2, "B");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("heatB.txt"), std::string::npos);
  EXPECT_EQ(w.magmaMassRatio, 0.3);
}
