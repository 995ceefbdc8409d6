// Isobaric heating of water on the reference model (IAPWS-95): the printed work P (V1 - V0)
// against the states solved independently, and the heat balance of heating by magma against its
// formula on each outcome of a cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;

// Water that records every phase kind it is given.
struct KindRecordingWater : WagnerPruss {
  KindRecordingWater() : WagnerPruss(kLiquid) {}
  void set_the_phase_as(int kind) override
  {
    kinds.push_back(kind);
    WagnerPruss::set_the_phase_as(kind);
  }
  std::vector<int> kinds;
};

// H (J/mol) of the state at (T K, P bar) solved from the given start.
double enthalpyAt(double T, double Pbar, int kind)
{
  WagnerPruss w(kind);
  w.calculateFromTP(T, Pbar, 0);
  return w.H;
}

}  // namespace

TEST(WaterEOSIsobaricHeating, PrintedWorkIsPTimesTheVolumeChange)
{
  struct Case {
    const char* what;
    double P, T0, T1;
    int kind0, kind1;
    const char* work;  // the printed line
  } cases[] = {
      {"100 bar, 50 to 600 C: boils between", 100, 323.15, 873.15, kLiquid, kVapour,
       "Isobaric heating work   :   373.70 J/g H2O"},
      {"250 bar: both from the liquid start", 250, 300, 700, kLiquid, kLiquid,
       "Isobaric heating work   :   175.04 J/g H2O"},
      {"10 bar, 300 to 500 K: liquid, then vapour", 10, 300, 500, kLiquid, kVapour,
       "Isobaric heating work   :   219.64 J/g H2O"},
      // at and above the critical pressure (220.64 bar) the fluid does not boil; IAPWS-95
      // (python3-iapws): 197.00 and 72.51 J/g; below it 373.70, 175.04 and 219.64 J/g
      {"220.8 bar, 300 to 700 K: above the critical pressure", 220.8, 300, 700, kLiquid, kLiquid,
       "Isobaric heating work   :   197.00 J/g H2O"},
      {"220.8 bar, 300 to 647.5 K: next to the critical point", 220.8, 300, 647.5, kLiquid,
       kLiquid, "Isobaric heating work   :    72.51 J/g H2O"},
  };
  for (const Case& c : cases) {
    KindRecordingWater w;
    testing::internal::CaptureStdout();
    w.calculateIsobaricHeatingWork(c.P, c.T0, c.T1);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_GE(w.kinds.size(), 2u) << c.what;
    EXPECT_EQ(w.kinds[w.kinds.size() - 2], c.kind0) << c.what;
    EXPECT_EQ(w.kinds.back(), c.kind1) << c.what;
    EXPECT_NE(out.find(c.work), std::string::npos) << c.what << "\n" << out;
    EXPECT_EQ(out.find("failure"), std::string::npos) << c.what;

    // the work is P (V1 - V0) of the two states solved on their own
    WagnerPruss s0(c.kind0), s1(c.kind1);
    s0.calculateFromTP(c.T0, c.P, 0);
    s1.calculateFromTP(c.T1, c.P, 0);
    const double work = c.P * 1e5 * (s1.V - s0.V) * 0.001 / kM;
    EXPECT_NE(out.find(formatC("Isobaric heating work   : %8.2f J/g H2O", work)),
              std::string::npos)
        << c.what;
    EXPECT_NE(out.find(formatC("                  rho1  : %8.2f kg/m3", kM / s1.V)),
              std::string::npos)
        << c.what;
  }
}

TEST(WaterEOSIsobaricHeating, HeatBalanceFollowsTheOutcomeOfTheHeating)
{
  // magma of 1200 J/(kg K) at 1400 K crystallising between 900 and 1500 K, heating half its mass
  // of water with sediment of 100 J/K per kg of water from 290 K
  KindRecordingWater w;
  w.magmaMassRatio = 0.5;
  w.magmaTemperature = 1400;
  w.magmaHeatCapacity = 1200;
  w.magmaLatentHeat = 350e3;
  w.magmaTsol = 900;
  w.magmaTliq = 1500;
  WaterMagmaCalculationResult r{};
  r.t2 = 300;
  r.p2 = 100;
  r.h2 = enthalpyAt(300, 100, kLiquid);
  r.tspi = 500;
  r.vspi = 3e-5;
  r.tspi1 = 550;
  r.pspi = 30;
  r.hvspi = enthalpyAt(550, 30, kVapour) - 500;
  r.dqspi = 45000;
  r.sediTerm = 100;
  r.Ts = 290;

  const double m = 0.5;
  auto magmaAndSediment = [&](double T) {
    return 1200 * (1400 - T) - w.calculateLatentHeatTerm(1400, T) - (T - 290) * m * 100;
  };
  enum Branch { Rejected, Liquid, Flashed, Supercritical };
  struct Case {
    const char* what;
    char type;
    double T, p2, vspi;
    Branch branch;
    int kind;  // of the accepted state
  } cases[] = {
      {"metastable liquid beyond the flash point", 1, 560, 100, 3e-5, Rejected, 0},
      {"metastable liquid beyond its spinodal", 1, 520, 100, 3e-5, Rejected, 0},
      {"metastable liquid at state 2", 1, 300, 100, 3e-5, Rejected, 0},
      {"metastable liquid below its spinodal", 1, 450, 100, 3e-5, Liquid, kLiquid},
      {"two-phase outcome beyond the flash point", 2, 560, 100, 3e-5, Flashed, kVapour},
      {"two-phase outcome below it", 2, 520, 100, 3e-5, Liquid, kLiquid},
      {"a liquid volume past the spinodal volume", 2, 450, 100, 1e-5, Rejected, 0},
      {"vapour outcome below the flash point", 3, 520, 100, 3e-5, Rejected, 0},
      {"vapour outcome beyond it", 3, 560, 100, 3e-5, Flashed, kVapour},
      {"vapour outcome at state 2", 3, 300, 100, 3e-5, Rejected, 0},
      {"above 221 bar, cold", 4, 300, 250, 3e-5, Supercritical, kLiquid},
      {"above 221 bar, just below 647 K", 4, 646.99, 250, 3e-5, Supercritical, kLiquid},
      // vapour kind from the model's own critical temperature (IAPWS-95: 647.096 K), not 647 K
      {"above 221 bar, at 647 K", 4, 647, 250, 3e-5, Supercritical, kLiquid},
      {"above 221 bar, below the critical temperature", 4, 647.05, 250, 3e-5, Supercritical,
       kLiquid},
      {"above 221 bar, at the critical temperature", 4, 647.096, 250, 3e-5, Supercritical,
       kVapour},
      {"above 221 bar, above the critical temperature", 4, 647.2, 250, 3e-5, Supercritical,
       kVapour},
  };
  for (const Case& c : cases) {
    r.isobaricType = c.type;
    r.p2 = c.p2;
    r.h2 = enthalpyAt(300, c.p2, kLiquid);
    r.vspi = c.vspi;
    w.kinds.clear();
    w.evaluationError = 0;
    const double f = w.equationForIsobaricHeating(c.T, &r);
    if (c.branch == Rejected) {
      EXPECT_EQ(f, 0.0) << c.what;
      EXPECT_EQ(w.evaluationError, 1) << c.what;
      continue;
    }
    ASSERT_EQ(w.evaluationError, 0) << c.what;
    ASSERT_FALSE(w.kinds.empty()) << c.what;
    EXPECT_EQ(w.kinds.back(), c.kind) << c.what;
    double want;
    if (c.branch == Flashed)
      want = magmaAndSediment(c.T) - m * r.dqspi / kM -
             m * (enthalpyAt(c.T, r.pspi, kVapour) - r.hvspi) / kM;
    else
      want = magmaAndSediment(c.T) - m * (enthalpyAt(c.T, c.p2, c.kind) - r.h2) / kM;
    EXPECT_NEAR(f, want, 1e-6 * std::fabs(want)) << c.what;
    EXPECT_DOUBLE_EQ(w.T, c.T) << c.what;  // the model is left at the trial
  }
}
