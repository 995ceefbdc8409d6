// The heating-decompression path on the reference model (IAPWS-95): its rows against the first law
// (the summed work and heat are the change of the water's energy), each exchanged temperature
// against the magma-water balance of its step, the step sizes, the crossing of the saturation
// curve against the IAPWS vapour-pressure equation, its ends and its outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;
constexpr std::size_t kRow = 13;

struct Magma {
  double m, cm, L, Tsol, Tliq;
};

void setMagma(WaterEOS& w, const Magma& g)
{
  w.magmaMassRatio = g.m;
  w.magmaHeatCapacity = g.cm;
  w.magmaLatentHeat = g.L;
  w.magmaTsol = g.Tsol;
  w.magmaTliq = g.Tliq;
}

// The molar volume (m3/mol) of water at (T K, P bar) from the given start.
double volumeAt(double T, double Pbar, int kind)
{
  WagnerPruss w(kind);
  w.calculateFromTP(T, Pbar, 0);
  return w.V;
}

// The path's rows in the array form.
std::vector<double> pathRows(WaterEOS& w, double T0, double V0, double Tmin, double Tmax,
                             double Pex)
{
  std::vector<double> rows;
  w.calculateHeatingDecompression(V0, T0, Tmin, Tmax, Pex, kArrayOutput, "", &rows);
  return rows;
}

// Numbers of the data lines of a path file (the lines that start with a number).
std::vector<std::vector<double>> fileRows(const std::string& path, std::string* firstLine,
                                          std::string* lastLine)
{
  std::ifstream in(path);
  std::vector<std::vector<double>> rows;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first && firstLine)
      *firstLine = line;
    first = false;
    if (lastLine)
      *lastLine = line;
    std::istringstream s(line);
    std::vector<double> values;
    double v;
    while (s >> v)
      values.push_back(v);
    if (values.size() == kRow)
      rows.push_back(values);
  }
  return rows;
}

}  // namespace

TEST(WaterEOSHeatingDecompression, RowsKeepTheFirstLawAndTheFormatsAgree)
{
  // steam at 700 K and 100 bar heated by as much magma, down to 90 bar
  TempDir dir(true);
  const double V0 = volumeAt(700, 100, kVapour);
  std::vector<double> rows;
  for (char format : {kIgorText, kTextTable, kArrayOutput}) {
    WagnerPruss w(kLiquid);
    setMagma(w, {1, 1200, 0, 900, 1200});
    w.calculateHeatingDecompression(V0, 700, 273.15, 800, 90e5, format,
                                    format == kIgorText ? "I" : "T", &rows);
    EXPECT_EQ(w.endFlag, 1) << int(format);
    EXPECT_NEAR(w.endPressure, 90e5, 1e-6) << int(format);
  }
  ASSERT_GT(rows.size(), 5 * kRow);
  ASSERT_EQ(rows.size() % kRow, 0u);
  const std::size_t n = rows.size() / kRow;

  // rows: the summed work and heat are the change of the water's energy (U in kJ/mol)
  for (std::size_t k = 0; k < n; ++k) {
    const double* r = &rows[k * kRow];
    EXPECT_NEAR(r[11] + r[12], 1000 * (r[5] - rows[5]), 1e-6) << k;
    if (k > 0) {
      EXPECT_LT(r[11], rows[(k - 1) * kRow + 11]) << k;  // the water does work at each step
      EXPECT_GT(r[12], rows[(k - 1) * kRow + 12]) << k;  // and takes heat
    }
    EXPECT_EQ(r[10], r[0]) << k;  // water and magma share one temperature
  }
  EXPECT_DOUBLE_EQ(rows[0], 700);
  EXPECT_EQ(rows[11], 0);

  // the two files hold the same rows to their decimals
  const double decimals[kRow] = {4, 4, 4, 6, 6, 6, 6, 6, 6, 6, 2, 4, 4};
  std::string first, last;
  const auto igor = fileRows(dir.file("isohI"), &first, &last);
  EXPECT_EQ(first, "IGOR");
  EXPECT_EQ(last, "END");
  const auto table = fileRows(dir.file("isohT"), &first, nullptr);
  EXPECT_EQ(first.substr(0, 16), "#         T(1)\t ");
  for (const auto* text : {&igor, &table}) {
    ASSERT_EQ(text->size(), n);
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t i = 0; i < kRow; ++i)
        EXPECT_NEAR((*text)[k][i], rows[k * kRow + i], 0.51 * std::pow(10, -decimals[i]))
            << k << " " << i;
  }
}

TEST(WaterEOSHeatingDecompression, EachExchangeGivesTheWaterTheMagmasHeat)
{
  // steam from 700 K at 100 bar steps by 1 K: T1 is the temperature after the isentropic step,
  // at the volume of the row; the water's gain U(Te, V) - U(T1, V) is the magma's heat
  // cm (Tmag - Te) - Lambda(Tmag, Te) per kg of magma
  struct Case {
    const char* what;
    Magma magma;
  } cases[] = {
      {"no latent heat", {0.5, 1200, 0, 900, 1200}},
      {"crystallising between 690 and 710 K", {0.5, 1200, 350e3, 690, 710}},
      {"one melting point crossed in the first step", {0.5, 1200, 500, 699.7, 699.7}},
  };
  const double V0 = volumeAt(700, 100, kVapour);
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    setMagma(w, c.magma);
    const std::vector<double> rows = pathRows(w, 700, V0, 273.15, 800, 95e5);
    const std::size_t n = rows.size() / kRow;
    ASSERT_GE(n, 4u) << c.what;
    WagnerPruss water(kLiquid);
    for (std::size_t k = 1; k < n; ++k) {
      const double* prev = &rows[(k - 1) * kRow];
      const double* row = &rows[k * kRow];
      const double T1 = prev[0] - 1;  // steps of 1 K above 650 K
      water.calculateFromTV(T1, 1e-6 * row[1], 0);
      const double U1 = water.U;
      water.calculateFromTV(row[10], 1e-6 * row[1], 0);
      const double gain = c.magma.m * (water.U - U1) / kM;
      const double magmaHeat =
          c.magma.cm * (prev[10] - row[10]) - w.calculateLatentHeatTerm(prev[10], row[10]);
      const bool atAMeltingPoint = c.magma.Tsol == c.magma.Tliq && prev[10] >= c.magma.Tsol &&
                                   row[10] <= c.magma.Tsol;
      if (atAMeltingPoint) {
        // no temperature balances a melting point's latent heat within the step: the magma
        // freezes at it, and the water takes up to L less than it gives
        EXPECT_NEAR(row[10], c.magma.Tsol, 1e-6) << c.what;
        EXPECT_LE(gain, magmaHeat) << c.what;
        EXPECT_GE(gain, magmaHeat - c.magma.L) << c.what;
      } else {
        EXPECT_NEAR(gain, magmaHeat, 1e-6 * std::fabs(magmaHeat) + 1e-6) << c.what << " row "
                                                                          << k;
      }
      EXPECT_GT(row[10], T1) << c.what;
      EXPECT_LT(row[10], prev[10]) << c.what;
    }
  }
}

TEST(WaterEOSHeatingDecompression, TheMagmasHeatIsTheWatersEnergyGainOverThePath)
{
  // from liquid, from the heated states 3 of the cycle (isochoric peaks of liquid density) and
  // from steam, with and without crystallisation, down to 1 bar or the saturation curve: the
  // heat the magma gives up from T0 to its last temperature is the summed heat of the water
  struct Case {
    const char* what;
    double T0, P0;  // K, bar
    int kind;
    Magma magma;
  } cases[] = {
      {"state 3 of pv m 0.2", 1236.70, 18366.98, kLiquid, {0.2, 1200, 350e3, 1173.15, 1473.15}},
      {"state 3 of pv m 1", 691.34, 7699.12, kLiquid, {1, 1200, 350e3, 1173.15, 1473.15}},
      {"hot steam crystallising", 1400, 500, kVapour, {0.1, 1200, 350e3, 1173.15, 1473.15}},
      {"dense steam", 900, 2000, kVapour, {0.5, 1000, 0, 1173.15, 1473.15}},
      {"compressed liquid", 600, 2000, kLiquid, {2, 1200, 0, 1173.15, 1473.15}},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    setMagma(w, c.magma);
    const double V0 = volumeAt(c.T0, c.P0, c.kind);
    const std::vector<double> rows = pathRows(w, c.T0, V0, 273.15, c.T0 + 1, 1e5);
    const std::size_t n = rows.size() / kRow;
    ASSERT_GE(n, 10u) << c.what;
    const double* last = &rows[(n - 1) * kRow];
    const double Tend = last[10], Q = last[12];
    EXPECT_LT(Tend, c.T0 - 10) << c.what;
    const double magmaHeat =
        c.magma.cm * (c.T0 - Tend) - w.calculateLatentHeatTerm(c.T0, Tend);  // J/kg magma
    EXPECT_NEAR(c.magma.m * Q / kM, magmaHeat, 1e-6 * magmaHeat) << c.what;
  }
}

TEST(WaterEOSHeatingDecompression, StepSizesFollowTheState)
{
  // with much water per kg of magma the exchange hardly moves the water: rows differ by the
  // steps themselves, first -1 K or -1 bar, then by the temperature or the pressure
  struct Case {
    const char* what;
    double T0, P0;  // K, bar
    int kind;
    bool pressureSteps;
    double second;  // the second step, K or bar
  } cases[] = {
      {"steam at 2500 K", 2500, 100, kVapour, false, -5},
      {"steam at 700 K", 700, 100, kVapour, false, -1},
      {"steam at 650 K", 650, 50, kVapour, false, -0.1},
      {"liquid at 3e8 Pa", 400, 3000, kLiquid, true, -5},
      {"liquid at 5e6 Pa", 400, 50, kLiquid, true, -0.5},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    setMagma(w, {1e6, 1200, 0, 900, 1200});
    const std::vector<double> rows =
        pathRows(w, c.T0, volumeAt(c.T0, c.P0, c.kind), 273.15, c.T0 + 10, (c.P0 - 3) * 1e5);
    ASSERT_GE(rows.size(), 3 * kRow) << c.what;
    const std::size_t column = c.pressureSteps ? 2 : 0;
    // (the little heat raises a liquid's pressure by a few mbar)
    EXPECT_NEAR(rows[kRow + column] - rows[column], -1, 0.01) << c.what;
    EXPECT_NEAR(rows[2 * kRow + column] - rows[kRow + column], c.second, 0.01) << c.what;
  }
}

TEST(WaterEOSHeatingDecompression, LiquidMeetsTheSaturationCurve)
{
  // liquid at 450 K and 20 bar boils near 9.3 bar on its way down
  WagnerPruss w(kLiquid);
  setMagma(w, {1, 1200, 0, 900, 1200});
  pathRows(w, 450, volumeAt(450, 20, kLiquid), 273.15, 1300, 1e5);
  EXPECT_EQ(w.crossingFlag, 1);
  const double ps = WaterEOS::saturationPressureWagnerPruss(w.crossingTemperature);
  EXPECT_NEAR(w.crossingPressure, ps, 0.002 * ps);
  EXPECT_GT(w.crossingTemperature, 440);
  EXPECT_LT(w.crossingTemperature, 450);
  EXPECT_LT(w.crossingWork, 0);
  EXPECT_GT(w.crossingHeat, 0);  // the magma heated the water on the way
  EXPECT_EQ(w.endFlag, 0);       // the path ended at the crossing, above 1 bar
}

TEST(WaterEOSHeatingDecompression, ACrossingNextToTheCriticalPointKeepsTheFirstLaw)
{
  // states 3 of the Wohletz study in mixture mode (dP 20 bar, magma at 800 K): liquid of 21
  // bar and 299.15 K heated at its volume by the step, with the mass ratio that heat gives.
  // Their paths stay supercritical down to the saturation curve within 0.13 K of Tc; the
  // first steps below Tc fail in the unstable region (404 to 407 K), their neighbours are
  // interpolated. The crossing is a saturated state (IAPWS vapour-pressure equation), the
  // water's energy there less that of state 3 is the summed work and heat (the failed step's
  // state missed it by 12 to 13 J/mol), and that heat is the magma's down to the crossing
  TempDir dir(true);  // each path writes "isoh3"
  const double T2 = 299.15, V2 = volumeAt(T2, 21, kLiquid);
  WagnerPruss state2(kLiquid);
  state2.calculateFromTV(T2, V2, 0);
  for (double step : {403, 404, 407, 408}) {
    WagnerPruss w(kLiquid);
    w.calculateFromTV(T2 + step, V2, 0);
    const double U3 = w.U;
    const double m = kM * 1200 * (800 - (T2 + step)) / (U3 - state2.U);
    w.magmaHeatCapacity = 1200;
    w.calculateHeatingDecompressionPath1("isoh", T2 + step, V2, m);
    ASSERT_EQ(w.crossingFlag, 1) << step;
    const double T4 = w.crossingTemperature, P4 = w.crossingPressure;
    EXPECT_LT(T4, WaterEOS::kTc) << step;
    EXPECT_GT(T4, WaterEOS::kTc - 0.2) << step;
    EXPECT_NEAR(P4, WaterEOS::saturationPressureWagnerPruss(T4), 2e-5 * P4) << step;
    WagnerPruss crossing(kLiquid);
    crossing.calculateFromTV(T4, w.crossingVolume, 0);
    EXPECT_NEAR(crossing.P, P4, 2e-5 * P4) << step;
    EXPECT_NEAR(crossing.U - U3, w.crossingWork + w.crossingHeat, 0.005) << step;
    // the magma, at the water's temperature there, gave the heat it lost from state 3
    EXPECT_NEAR(w.crossingHeat, w.magmaHeatPerMoleOfWater(T2 + step, T4), 0.005) << step;
  }
}

TEST(WaterEOSHeatingDecompression, PathsThatEndAtOnce)
{
  TempDir dir(true);
  // steam at 500 K, 26 bar below saturation; at 450 K, 2 bar below (9.32 bar)
  struct Case {
    const char* what;
    double T0, P0;  // K, bar
    double Tmin, Tmax, Pex;
    std::size_t rows;
    int crossingFlag;
  } cases[] = {
      // the one row stands on the outer side of the saturation curve
      {"start below the external pressure", 500, 10, 273.15, 800, 20e5, 1, 0},
      {"start at the upper bound", 500, 10, 273.15, 500, 1e5, 0, -1},
      {"start at the lower bound", 500, 10, 500, 800, 1e5, 0, -1},
      {"start next to the saturation curve", 450, 7.3, 273.15, 450, 1e5, 0, 1},
  };
  for (const Case& c : cases) {
    const double V0 = volumeAt(c.T0, c.P0, kVapour);
    for (char format : {kIgorText, kArrayOutput}) {
      WagnerPruss w(kLiquid);
      setMagma(w, {1, 1200, 0, 900, 1200});
      w.endFlag = 1;
      std::vector<double> rows;
      w.calculateHeatingDecompression(V0, c.T0, c.Tmin, c.Tmax, c.Pex, format, "E", &rows);
      EXPECT_EQ(w.endFlag, -1) << c.what;
      EXPECT_EQ(w.crossingFlag, c.crossingFlag) << c.what;
      if (format == kArrayOutput) {
        EXPECT_EQ(rows.size(), c.rows * kRow) << c.what;
      } else {
        std::string first, last;
        EXPECT_EQ(fileRows(dir.file("isohE"), &first, &last).size(), c.rows) << c.what;
        EXPECT_EQ(first, "IGOR") << c.what;
        EXPECT_EQ(last, "END") << c.what;
      }
    }
  }

  // the first path always writes "isoh3"; a path whose file cannot be opened runs without it
  WagnerPruss w(kLiquid);
  w.magmaHeatCapacity = 1200;
  w.calculateHeatingDecompressionPath1("ignored", 400, volumeAt(400, 1.2, kVapour), 1);
  EXPECT_TRUE(std::filesystem::exists(dir.file("isoh3")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("ignored")));
  EXPECT_EQ(w.endFlag, 1);
  std::filesystem::create_directory(dir.file("isohD"));
  testing::internal::CaptureStderr();
  w.calculateHeatingDecompression(volumeAt(400, 1.2, kVapour), 400, 273.15, 1573.15, 1e5,
                                  kTextTable, "D", nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("isohD"), std::string::npos);
  EXPECT_EQ(w.endFlag, 1);
  EXPECT_NEAR(w.endPressure, 1e5, 1e-6);
}

TEST(WaterEOSHeatingDecompression, TwoPhasePathAlongTheSaturationCurve)
{
  WagnerPruss w(kLiquid);
  setMagma(w, {0.5, 1200, 0, 900, 1200});
  WaterMagmaCalculationResult r{};
  r.wbip = r.qbip = 7;
  w.calculateHeatingDecompressionPath2(nullptr, 400, 60, 450, r);  // T2 above T1: no step
  EXPECT_EQ(r.wbip, 0);
  EXPECT_EQ(r.qbip, 0);

  // ten steps from 450 K: the magma gives C = M cm / m per kelvin
  TempDir dir;
  w.calculateHeatingDecompressionPath2(dir.file("two").c_str(), 450, 60, 441, r);
  EXPECT_NEAR(r.qbip, 10 * (kM * 1200 / 0.5) * 0.001 / kM, 1e-9);
  EXPECT_LT(r.wbip, 0);  // the mixture expands
  std::string first;
  const auto rows = fileRows(dir.file("two"), &first, nullptr);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.front()[0], 450);
  EXPECT_EQ(rows.back()[0], 441);
  for (const auto& row : rows) {
    EXPECT_GT(row[12], 0);  // two-phase all the way
    EXPECT_LT(row[12], 1);
  }
}
