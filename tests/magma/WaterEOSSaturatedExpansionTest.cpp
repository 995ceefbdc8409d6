// Expansion work of saturated water and steam on the reference model, against the lever rule
// evaluated on published IAPWS-95 saturation states (Wagner and Pruss 2002; the 1 bar states
// are those of the fixed lever rule of the library).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kaldux/magma/ExternalPressureRange.h"
#include "kaldux/magma/WaterSaturationResult.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterModelMakers.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol

// A saturated state per kilogram: v m3/kg, u and h kJ/kg, s kJ/(kg K).
struct Saturated {
  double v, u, h, s;
};
// 473.15 K, 1.554933 MPa: v = 1/rho, u = h - p v
constexpr double kP200 = 1554.933;  // kPa
constexpr Saturated kLiquid200{1.0 / 864.66, 852.27 - kP200 / 864.66, 852.27, 2.3305};
constexpr Saturated kSteam200{1.0 / 7.8610, 2792.0 - kP200 / 7.8610, 2792.0, 6.4302};
// 1 bar
constexpr Saturated kLiquid1bar{18.792687e-6 / kM, 417.404663, 417.508978, 1.302774796};
constexpr Saturated kSteam1bar{30517.043633e-6 / kM, 2505.596729, 2674.992175, 7.358979099};
// 1 bar, IAPWS-95 (python3-iapws 1.5: IAPWS95(P=0.1, x=0 and 1)), boiling at 372.7559 K
constexpr Saturated kLiquid1bar95{0.0010431537, 417.399596, 417.503912, 1.30275811};
constexpr Saturated kSteam1bar95{1.69392765, 2505.55491, 2674.94768, 7.35884894};

struct Expected {
  double fRev, fIrr;  // steam mass %
  double wRev, wIrr, flow;  // J/g
};

// Decompression of a state to 1 bar by the lever rule and the energy balance at 1e5 Pa, on the
// saturated liquid l and steam g at 1 bar.
Expected decompressTo1bar(const Saturated& i, const Saturated& l = kLiquid1bar,
                          const Saturated& g = kSteam1bar)
{
  const double pex = 100.0;  // kPa
  const double xr = (i.s - g.s) / (l.s - g.s);
  const double xi = (i.u + pex * i.v - g.u - pex * g.v) / (l.u + pex * l.v - g.u - pex * g.v);
  return {100 * (1 - xr), 100 * (1 - xi), i.u - (xr * l.u + (1 - xr) * g.u),
          pex * (xi * l.v + (1 - xi) * g.v - i.v), i.h - (xr * l.h + (1 - xr) * g.h)};
}

}  // namespace

TEST(WaterEOSSaturatedExpansion, SaturationAt200CAndItsWorksAt1bar)
{
  WagnerPruss w(kLiquid);
  WaterSaturationResult r{};
  w.calculateSaturatedExpansionWork(473.15, 0, &r, 1.0);
  // 1.554933 MPa (the library's gas constant 8.31434 lowers it by 4 ppm)
  EXPECT_NEAR(r.psat, 15.54933, 1.5e-4);
  EXPECT_DOUBLE_EQ(r.tsat, 473.15);
  EXPECT_NEAR(r.rhol, 0.86466, 2e-5);
  EXPECT_NEAR(r.rhov, 0.0078610, 2e-7);
  EXPECT_NEAR(r.vls * r.rhol, 1.0, 1e-12);
  EXPECT_NEAR((r.hv - r.hl) / kM * 1e-3, 2792.0 - 852.27, 0.2);  // vaporization enthalpy
  EXPECT_NEAR(r.fugacityCoefficient, r.fugacity / (r.psat * 1e5), 1e-12);
  EXPECT_NEAR(r.deltal, -r.cpl * r.jtl, 1e-18);
  EXPECT_NEAR(r.deltav, -r.cpv * r.jtv, 1e-15);
  EXPECT_LT(r.betal, 0.0);  // stable liquid: dP/dV < 0

  const Expected liq = decompressTo1bar(kLiquid200);
  const Expected gas = decompressTo1bar(kSteam200);
  struct Case {
    const char* what;
    double got, want, tolerance;
  } cases[] = {
      {"liquid, reversible steam %", r.frevliq, liq.fRev, 0.01},
      {"liquid, irreversible steam %", r.firrliq, liq.fIrr, 0.01},
      {"liquid, reversible work", r.wrevliq, liq.wRev, 0.1},
      {"liquid, irreversible work", r.wirrliq, liq.wIrr, 0.05},
      {"liquid, flow work", r.flowliq, liq.flow, 0.1},
      {"steam, reversible steam %", r.frevgas, gas.fRev, 0.01},
      {"steam, irreversible steam %", r.firrgas, gas.fIrr, 0.01},
      {"steam, reversible work", r.wrevgas, gas.wRev, 0.15},
      {"steam, irreversible work", r.wirrgas, gas.wIrr, 0.1},
      {"steam, flow work", r.flowgas, gas.flow, 0.15},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.got, c.want, c.tolerance) << c.what;
  // volume percentages on the saturated volumes at 1 bar
  EXPECT_NEAR(r.vlex, 18.792687e-6, 2e-10);
  EXPECT_NEAR(r.vvex, 30517.043633e-6, 1e-6);  // 20 ppm: the gas constant again
  const double f = r.frevliq;
  EXPECT_NEAR(r.vrevliq, 100 * f * r.vvex / (r.vlex * (100 - f) + f * r.vvex), 1e-9);
}

// The steam volume percentage of a mixture, closed forms: the volume share of f grams of steam
// of specific volume Vv beside 100 - f grams of liquid of Vl.
TEST(WaterEOSSaturatedExpansion, SteamVolumePercentOfAMassPercent)
{
  const struct {
    const char* what;
    double f, Vl, Vv, want;
  } cases[] = {
      {"no steam", 0, 18.8, 30517, 0},
      {"all steam", 100, 18.8, 30517, 100},
      {"equal volumes: the mass share", 37.5, 20, 20, 37.5},
      {"half the mass, thrice the volume", 50, 1, 3, 75},
      {"1 % steam at 1 bar (v 1.0432 and 1694.0 cm3/g)", 1, 1.0432, 1694.0,
       100 * 1694.0 / (1694.0 + 99 * 1.0432)},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(steamVolumePercent(c.f, c.Vl, c.Vv), c.want, 1e-12 * std::max(1.0, c.want))
        << c.what;
}

TEST(WaterEOSSaturatedExpansion, PressureGivenMatchesTemperatureGiven)
{
  WagnerPruss byT(kLiquid), byP(kLiquid);
  WaterSaturationResult rt{}, rp{};
  byT.calculateSaturatedExpansionWork(473.15, 0, &rt, 1.0);
  rp.psat = 42;  // kept: the pressure was given
  byP.calculateSaturatedExpansionWork(SaturationInput::Pressure, 0, rt.psat, &rp, 1.0);
  EXPECT_EQ(rp.psat, 42);
  EXPECT_NEAR(rp.tsat, 473.15, 1e-6);
  EXPECT_NEAR(rp.wrevliq, rt.wrevliq, 1e-4);
  EXPECT_NEAR(rp.wirrgas, rt.wirrgas, 1e-4);
  EXPECT_NEAR(rp.hv, rt.hv, 1e-3);
}

TEST(WaterEOSSaturatedExpansion, BoilingPointAt1barReleasesNothing)
{
  WagnerPruss w(kLiquid);
  WaterSaturationResult r{};
  w.calculateSaturatedExpansionWork(SaturationInput::Pressure, 0, 1.0, &r, 1.0);
  EXPECT_NEAR(r.frevliq, 0, 1e-4);
  EXPECT_NEAR(r.frevgas, 100, 1e-4);
  for (double work : {r.wrevliq, r.wirrliq, r.wrevgas, r.wirrgas, r.flowliq, r.flowgas})
    EXPECT_NEAR(work, 0, 1e-4);
}

TEST(WaterEOSSaturatedExpansion, ExternalPressureAboveSaturationGivesNoWork)
{
  WagnerPruss w(kLiquid);
  WaterSaturationResult r{};
  w.calculateSaturatedExpansionWork(373.15, 0, &r, 10.0);
  EXPECT_EQ(r.frevliq, 0);
  EXPECT_EQ(r.virrliq, 0);
  EXPECT_EQ(r.frevgas, 100);
  EXPECT_EQ(r.virrgas, 100);
  for (double work : {r.wrevliq, r.wirrliq, r.wrevgas, r.wirrgas, r.flowliq, r.flowgas})
    EXPECT_EQ(work, 0);
  EXPECT_GT(r.vlex, 0);  // the states at Pex are still filled
  EXPECT_GT(r.vvex, r.vlex);
}

// The console's report of water that boils below the external pressure (psat 50: 0.1235 bar,
// IAPWS-95) printed the levers of a compression: -9.22 % steam for the liquid, 142.99 % for the
// steam and -960.52 J/g. No work is produced: every line is the water as it was.
TEST(WaterEOSSaturatedExpansion, TheReportOfWaterBoilingBelowThePressureShowsNoWork)
{
  for (double T : {323.15, 283.15, 372.65}) {
    SCOPED_TRACE(T);
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStdout();
    w.calculateSaturatedExpansionWork(T, 0, nullptr, 1.0);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_EQ(w.errorflag, 0);
    EXPECT_NE(report.find("No work is produced"), std::string::npos) << report;
    const std::vector<std::string> expected = {
        "(isentropic decompression)    :     0.00 %", "(irreversible decompression)  :     0.00 %",
        "(isentropic decompression)    :   100.00 %", "(irreversible decompression)  :   100.00 %",
        "(reversible) :     0.00  J/g      (irreversible)     0.00  J/g"};
    for (const std::string& line : expected)
      EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  }
}

// The report's end state is the one found, not "100°C and 1 bar": the model's saturated water
// at the external pressure, or the water as it was when it does not expand. IAPWS-95
// (python3-iapws): boiling at 372.7559 K at 1 bar and 424.9811 K at 5 bar; 0.123519 bar at
// 50 C.
TEST(WaterEOSSaturatedExpansion, TheReportNamesTheEndStateFound)
{
  struct Case {
    double T, Pex;  // K, bar
    const char* heading;
  } cases[] = {
      {473.15, 1, "liquid-steam at 99.61\u00b0C and 1 bar:\n"},
      {473.15, 5, "liquid-steam at 151.83\u00b0C and 5 bar:\n"},
      {323.15, 1, "liquid-steam at 50.00\u00b0C and 0.1235 bar:\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStdout();
    w.calculateSaturatedExpansionWork(c.T, 0, nullptr, c.Pex);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_EQ(w.errorflag, 0);
    EXPECT_NE(report.find(std::string("Steam mass % of the final ") + c.heading),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(std::string("Steam volume % of the final ") + c.heading),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("100\u00b0C"), std::string::npos) << report;
  }
}

TEST(WaterEOSSaturatedExpansion, NoSaturationStateLeavesTheRecordUntouched)
{
  struct Case {
    const char* what;
    SaturationInput given;
    double T, P;
  } cases[] = {
      {"above the critical pressure", SaturationInput::Pressure, 0, 221},
      {"pressure 0 given as a pressure", SaturationInput::Pressure, 473.15, 0},
      {"negative pressure", SaturationInput::Pressure, 473.15, -5},
      {"pressure not a number", SaturationInput::Pressure, 473.15, std::nan("")},
      {"temperature 0 K", SaturationInput::Temperature, 0, 0},
      {"temperature not a number", SaturationInput::Temperature, std::nan(""), 0},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterSaturationResult r{};
    double* values = reinterpret_cast<double*>(&r);
    for (int k = 0; k < 50; ++k)
      values[k] = 1000 + k;
    w.errorflag = 0;
    w.calculateSaturatedExpansionWork(c.given, c.T, c.P, &r, 1.0);
    for (int k = 0; k < 50; ++k)
      EXPECT_EQ(values[k], 1000 + k) << c.what << ", field " << k;
    EXPECT_EQ(w.errorflag, 1) << c.what;
  }
}

// The saturation at the external pressure is solved first; its failure (above the critical
// pressure there is none) was cleared by the solve of the saturation state that follows.
TEST(WaterEOSSaturatedExpansion, AFailureAtTheExternalPressureIsKept)
{
  for (double Pex : {1.0, 250.0}) {
    WagnerPruss w(kLiquid);
    WaterSaturationResult r{};
    w.calculateSaturatedExpansionWork(SaturationInput::Temperature, 473.15, 0, &r, Pex);
    EXPECT_EQ(w.errorflag, Pex > 220.64 ? 1 : 0) << Pex << " bar";
    EXPECT_NEAR(r.psat, 15.54933, 2e-4) << "the saturation state itself is solved";
  }
}

// Duan's and Anderko and Pitzer's water boil at 1 bar below their first saturated states
// (466.16 and 394.81 K): a decompression to 1 bar has no end state on them. At the model's own
// critical point the report printed the critical state, then steam mass fractions of 100.27 %
// "at -67.95 deg. C and 1 bar" and works of 0 J/g, and failed without a word. The report now
// refuses first, naming the external pressures the model takes; to one of those (50 bar) its
// critical temperature and its critical pressure both give the critical state of its own
// equation, where dP/dV and d2P/dV2 vanish.
TEST(WaterEOSSaturatedExpansion, AModelsOwnCriticalPointIsServedOrRefusedWithTheReason)
{
  for (int model : {1, 6}) {
    const std::unique_ptr<WaterEOS> w = waterModelMakers()[static_cast<size_t>(model)].make();
    SCOPED_TRACE(w->model_name);
    const double Tc = w->criticalTemperature, Pc = 1e-5 * w->criticalPressure;
    const ExternalPressureRange ends = externalPressureRange(*w);
    ASSERT_GT(ends.lowest, 1.0);
    ASSERT_LT(ends.lowest, 50.0);
    for (const SaturationInput given : {SaturationInput::Temperature, SaturationInput::Pressure}) {
      const double T0 = given == SaturationInput::Temperature ? Tc : 0;
      const double P0 = given == SaturationInput::Pressure ? Pc : 0;
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      w->calculateSaturatedExpansionWork(given, T0, P0, nullptr, 1.0);
      const std::string out = testing::internal::GetCapturedStdout();
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(w->errorflag, 1);
      EXPECT_EQ(out, "");
      EXPECT_NE(err.find("No decompression of saturated water to 1 bar on this model: " +
                         ends.refusal("the external pressure", 1.0)),
                std::string::npos)
          << err;

      WaterSaturationResult r{};
      w->calculateSaturatedExpansionWork(given, T0, P0, &r, 50.0);
      ASSERT_EQ(w->errorflag, 0);
      EXPECT_EQ(r.vl, r.vv);
      EXPECT_NEAR(r.tsat, Tc, 1e-9 * Tc);
      if (given == SaturationInput::Temperature) {
        EXPECT_NEAR(r.psat, Pc, 1e-8 * Pc);
      }
      // the model's equation at that state: the critical point
      w->temperature(r.tsat);
      w->volume(1e-6 * r.vl);
      w->calculate_pressure();
      w->calculate_expansivity_derivative();
      EXPECT_NEAR(1e-5 * w->P, Pc, 1e-8 * Pc);
      const double scale = w->P / (1e-6 * r.vl);
      EXPECT_LT(std::fabs(w->dPdV), 1e-6 * scale);
      const double h = 1e-4 * 1e-6 * r.vl;
      auto dPdVAt = [&](double v) {
        w->volume(v);
        w->calculate_pressure();
        w->calculate_expansivity_derivative();
        return w->dPdV;
      };
      EXPECT_LT(std::fabs(dPdVAt(1e-6 * r.vl + h) - dPdVAt(1e-6 * r.vl - h)) / (2 * h),
                1e-3 * scale / (1e-6 * r.vl));
    }
  }
}

// A record asked to an external pressure below the model's first saturated state fails
// quietly: the failed saturation solve's trial state (Duan at 20 bar: "no state at 268.94 K and
// 9.62 cm3/mol (a pressure above 8000 bar)") was evaluated and refused on stderr.
TEST(WaterEOSSaturatedExpansion, ARecordBelowTheLowestExternalPressureEvaluatesNoTrialState)
{
  for (int model : {1, 6}) {
    const std::unique_ptr<WaterEOS> w = waterModelMakers()[static_cast<size_t>(model)].make();
    SCOPED_TRACE(w->model_name);
    const double below = 0.8 * externalPressureRange(*w).lowest;
    WaterSaturationResult r{};
    testing::internal::CaptureStderr();
    w->errorflag = 0;
    w->calculateSaturatedExpansionWork(SaturationInput::Temperature, 550, 0, &r, below);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w->errorflag, 1);
    EXPECT_EQ(err.find("has no state at"), std::string::npos) << err;
    EXPECT_EQ(err.find("no phase"), std::string::npos) << err;
  }
}

TEST(WaterEOSSaturatedExpansion, PressureNextToTheCriticalPointIsOnTheSaturationCurve)
{
  // IAPWS-95 (python3-iapws) boils at 647.0885 K at 220.62 bar (liquid 53.742, vapour 58.372
  // cm3/mol) and at 647.0810 K at 220.60 bar; 220.62 bar was answered at the critical point.
  // The model's gas constant (8.31434 for 8.314371 J/(mol K)) puts its critical pressure
  // 0.001 bar lower, which narrows its gap there by 2 %
  struct Case {
    double P, T, vl, vv;
  } cases[] = {
      {220.62, 647.0885, 53.742, 58.372},
      {220.60, 647.0810, 53.003, 59.269},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterSaturationResult r{};
    w.calculateSaturatedExpansionWork(0, c.P, &r, 1.0);
    EXPECT_EQ(w.errorflag, 0) << c.P;
    EXPECT_NEAR(r.tsat, c.T, 5e-4) << c.P;
    EXPECT_NEAR(r.vl, c.vl, 0.06) << c.P;
    EXPECT_NEAR(r.vv, c.vv, 0.06) << c.P;
    EXPECT_LT(r.vl, r.vv - 4) << c.P;  // two phases
  }

  // the critical pressure itself is the critical state
  WagnerPruss w(kLiquid);
  WaterSaturationResult r{};
  w.calculateSaturatedExpansionWork(0, 220.64, &r, 1.0);
  EXPECT_EQ(r.vl, r.vv);
  EXPECT_EQ(r.rhol, r.rhov);
  EXPECT_NEAR(r.rhol, 0.322, 0.002);  // critical density
  EXPECT_NEAR(r.tsat, 647.096, 0.01);

  // the critical temperature itself is the critical state (its saturation solve has no root)
  WaterSaturationResult t{};
  w.calculateSaturatedExpansionWork(SaturationInput::Temperature, 647.096, 0, &t, 1.0);
  EXPECT_EQ(w.errorflag, 0);
  EXPECT_EQ(t.vl, t.vv);
  EXPECT_NEAR(t.rhol, 0.322, 0.002);
  EXPECT_NEAR(t.psat, 220.64, 0.02);
}

TEST(WaterEOSSaturatedExpansion, SaturationAtPressureToThePrintedDigitsUpToTheCriticalPoint)
{
  // IAPWS-95 (python3-iapws's residual functions: equal pressures and Gibbs energies by fsolve to
  // 1e-15, the temperature by brentq to 1e-13 K); the works are the isentropic and the
  // irreversible expansions of each saturated phase to saturated water at 1 bar (J/g). Close to
  // the critical point both volumes change by some 30 cm3/mol per bar: the solve at P must hold
  // the pressure to its last digits
  struct Case {
    double P;        // bar
    double T;        // K
    double vl, vv;   // cm3/mol
    double wrevl, wirrl, wrevg, wirrg;  // J/g; NaN below 1 bar, where none is done
  };
  const double none = std::nan("");
  const Case cases[] = {
      {0.0061166, 273.160118, 18.019006, 3710956.986993, none, none, none, none},
      {0.1, 318.956329, 18.200305, 264286.321476, none, none, none, none},
      {1, 372.755929, 18.792693, 30516.560864, 0, 0, 0, 0},
      {10, 453.028008, 20.307376, 3501.482062, 55.9725, 25.7883, 344.0114, 144.4999},
      {50, 537.090722, 23.174669, 710.627866, 172.8379, 54.7818, 569.0341, 159.8968},
      {100, 584.147147, 26.168867, 324.815468, 266.5728, 73.1639, 640.5932, 157.9945},
      {150, 615.305392, 29.850425, 186.248402, 346.6957, 87.5290, 656.3167, 151.9889},
      {200, 638.899256, 36.751765, 105.663446, 433.6184, 102.5718, 626.4620, 140.3607},
      {215, 644.941030, 42.278796, 80.589358, 473.0957, 109.4921, 591.9241, 132.3826},
      {220, 646.855397, 48.719860, 65.710685, 502.8679, 114.9161, 557.6478, 125.4025},
      {220.5, 647.043537, 51.355002, 61.471524, 512.5479, 116.7326, 545.4005, 123.0142},
      {220.6, 647.081026, 53.003398, 59.269199, 518.2217, 117.8076, 538.6193, 121.7062},
      {220.63, 647.092258, 54.324336, 57.690191, 522.6501, 118.6501, 533.6195, 120.7463},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P << " bar");
    WagnerPruss w(kLiquid);
    WaterSaturationResult r{};
    w.calculateSaturatedExpansionWork(SaturationInput::Pressure, 0, c.P, &r, 1.0);
    ASSERT_EQ(w.errorflag, 0);
    // printed: T to 0.01 K, volumes to 1e-4 cm3/mol, works to 0.01 J/g
    EXPECT_NEAR(r.tsat, c.T, 2e-6);
    EXPECT_NEAR(r.vl, c.vl, 5e-6);
    EXPECT_NEAR(r.vv, c.vv, std::max(5e-6, 1e-8 * c.vv));
    if (!std::isnan(c.wrevl)) {
      EXPECT_NEAR(r.wrevliq, c.wrevl, 0.002);
      EXPECT_NEAR(r.wirrliq, c.wirrl, 0.002);
      EXPECT_NEAR(r.wrevgas, c.wrevg, 0.002);
      EXPECT_NEAR(r.wirrgas, c.wirrg, 0.002);
    }
  }
}

// The saturation at P from a start state, as the saturation panel takes the rows of its table
// where the solve from the fits fails. A start near the pair (a table row a few kelvin cooler,
// its volumes off by some per cent) gives IAPWS-95's pair at P, checked as one: both volumes
// at the asked pressure, equal Gibbs energies, the reference T and volumes (python3-iapws, as
// in the table above). A start that leads the solve elsewhere (one volume for both phases, a
// liquid on the vapour's side, a pair of equal pressures off the equilibrium) fails: the flag
// set, and no saturation printed. Before, the start's solve was taken unchecked and its pair
// printed as the saturation (584.1 K and volumes 1.2 and 3 times IAPWS-95's at 100 bar:
// "Temperature 309.37 deg.C" for 311.00).
TEST(WaterEOSSaturatedExpansion, SaturationAtPressureFromAStartHoldsOrFails)
{
  struct Reference {
    double P, T, vl, vv;  // bar, K, cm3/mol
  } references[] = {
      {1, 372.755929, 18.792693, 30516.560864},
      {10, 453.028008, 20.307376, 3501.482062},
      {100, 584.147147, 26.168867, 324.815468},
      {200, 638.899256, 36.751765, 105.663446},
  };
  struct Start {
    double dT, liquid, vapour;  // K from the reference T; factors on its volumes
    bool near;                  // a start the solve must take to the pair
  } starts[] = {
      {-0.05, 1, 1, true},     {-3, 1.02, 0.9, true},   {2, 0.98, 1.3, true},
      {-0.05, 1.2, 0.1, false}, {-0.05, 2, 3, false},   {-0.05, 1.2, 3, false},
      {-0.05, 0.8, 0.3, false}, {-0.05, 2, 0.3, false},
  };
  for (const Reference& ref : references) {
    for (const Start& st : starts) {
      SCOPED_TRACE(testing::Message() << ref.P << " bar from " << ref.T + st.dT << " K, volumes x"
                                      << st.liquid << ", x" << st.vapour);
      const SaturationStart start{ref.T + st.dT, 1e-6 * st.liquid * ref.vl,
                                  1e-6 * st.vapour * ref.vv};
      WagnerPruss w(kLiquid);
      WaterSaturationResult r{};
      w.calculateSaturatedExpansionWork(SaturationInput::Pressure, 0, ref.P, &r, 1.0, &start);
      if (st.near) {
        ASSERT_EQ(w.errorflag, 0);
      }
      testing::internal::CaptureStdout();
      WagnerPruss printed(kLiquid);
      printed.calculateSaturatedExpansionWork(SaturationInput::Pressure, 0, ref.P, nullptr, 1.0,
                                              &start);
      const std::string report = testing::internal::GetCapturedStdout();
      EXPECT_EQ(printed.errorflag, w.errorflag);
      if (w.errorflag != 0) {
        EXPECT_EQ(report.find("Saturation properties"), std::string::npos) << report;
        EXPECT_NE(report.find("No saturation of the water model was found at"),
                  std::string::npos)
            << report;
        continue;
      }
      EXPECT_NE(report.find("Saturation properties"), std::string::npos) << report;
      EXPECT_NEAR(r.tsat, ref.T, 2e-6);
      EXPECT_NEAR(r.vl, ref.vl, 5e-6);
      EXPECT_NEAR(r.vv, ref.vv, 1e-8 * ref.vv + 5e-6);
      // the asked pressure on both volumes, and one Gibbs energy
      double G[2];
      for (int side : {0, 1}) {
        w.temperature(r.tsat);
        w.volume(1e-6 * (side == 0 ? r.vl : r.vv));
        w.calculate_state_functions();
        EXPECT_NEAR(1e-5 * w.P, ref.P, 1e-7 * ref.P) << "side " << side;
        G[side] = w.G;
      }
      EXPECT_NEAR(G[0], G[1], 1e-9 * (std::fabs(G[0]) + 8.314 * r.tsat));
    }
  }
}

TEST(WaterEOSSaturatedExpansion, LeverRuleAndFixedOneBarStates)
{
  WagnerPruss w(kLiquid);
  const double x = w.calculateIsentropicVaporization(50, 100, 200, 110, 220, 40, 60, 1e-5, 1e-3);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(w.U, 150);
  EXPECT_DOUBLE_EQ(w.H, 165);
  EXPECT_DOUBLE_EQ(w.S, 50);
  EXPECT_DOUBLE_EQ(w.V, 0.5 * 1e-5 + 0.5 * 1e-3);
  // not limited outside the two-phase states
  EXPECT_DOUBLE_EQ(w.calculateIsentropicVaporization(70, 0, 0, 0, 0, 40, 60, 0, 0), -0.5);

  // the saturated liquid at 1 bar is all liquid; T (its boiling point, not 373.15 K) and P
  // are written
  EXPECT_NEAR(w.calculateIsentropicVaporization(1302.774796 * kM), 1.0, 1e-12);
  EXPECT_NEAR(w.T, 372.7559, 1e-3);
  EXPECT_EQ(w.P, 1e5);
  EXPECT_NEAR(w.V, 18.792687e-6, 1e-15);

  // the 1 bar arithmetic on the 200 C states, on the model's saturated water at 1 bar (its
  // irreversible balance took a vapour of 0.0297719 m3/mol, 2.4 % below IAPWS-95's 0.030516:
  // the steam's work 147.82 for 151.57 J/g, the liquid's 31.56 for 32.47 J/g)
  double xrl, xil, xrv, xiv, wrl, wil, wrv, wiv;
  const Saturated& l = kLiquid200;
  const Saturated& g = kSteam200;
  w.errorflag = 0;
  w.calculateSaturationExpansionWork(l.v * kM, g.v * kM, l.u * kM * 1e3, g.u * kM * 1e3,
                                     l.s * kM * 1e3, g.s * kM * 1e3, xrl, xil, xrv, xiv, wrl,
                                     wil, wrv, wiv);
  EXPECT_EQ(w.errorflag, 0);
  const Expected liq = decompressTo1bar(kLiquid200, kLiquid1bar95, kSteam1bar95);
  const Expected gas = decompressTo1bar(kSteam200, kLiquid1bar95, kSteam1bar95);
  struct Case {
    const char* what;
    double got, want, tolerance;
  } cases[] = {
      {"liquid, reversible work", wrl, liq.wRev, 0.05},
      {"steam, reversible work", wrv, gas.wRev, 0.05},
      {"liquid, reversible steam %", 100 * (1 - xrl), liq.fRev, 0.005},
      {"liquid, irreversible steam %", 100 * (1 - xil), liq.fIrr, 0.005},
      {"steam, irreversible steam %", 100 * (1 - xiv), gas.fIrr, 0.005},
      {"liquid, irreversible work", wil, liq.wIrr, 0.02},
      {"steam, irreversible work", wiv, gas.wIrr, 0.02},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.got, c.want, c.tolerance) << c.what;
}
