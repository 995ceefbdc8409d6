// Raoult-law equilibrium: the built-in vapour-pressure correlations, flash, bubble and dew
// points against their closed forms, the volumetric-fraction codes and the failure paths.
#include "kaldux/vle/IdealMixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fluid/TestFluids.h"

using namespace kaldux;

namespace {

// Clapeyron's line through (Tb, Pb) and (Tc, Pc), Pa.
double clapeyron(double Tc, double Pc, double Tb, double Pb, double T)
{
  return Pb * std::exp(std::log(Pc / Pb) * (1 / T - 1 / Tb) / (1 / Tc - 1 / Tb));
}
double psatCO2(double T) { return clapeyron(304.21, 7382500, 185.0, 101325, T); }
double psatCH4(double T) { return clapeyron(190.55, 4595500, 116.65, 101325, T); }

// An equimolar CO2-CH4 problem, without models.
struct Raoult {
  IdealMixture vle;
  Raoult(const char* c0 = "CO2", const char* c1 = "CH4")
  {
    vle.number_of_components(2);
    vle.add_components(c0, c1);
    vle.bulk_composition(0.5, 0.5);
  }
  void solve(short code, double T, double P_bar, double Fv)
  {
    vle.set_type_of_problem(code);
    vle.set_the_temperature(T);
    vle.set_the_pressure(P_bar);
    vle.set_the_vaporization_ratio(Fv);
    vle.calculateVLE();
  }
};

double sum(const std::vector<double>& v)
{
  double s = 0;
  for (double e : v)
    s += e;
  return s;
}

}  // namespace

// The table of correlations: exact names and aliases, Clapeyron or Antoine, none for another
// spelling; published and closed-form values.
TEST(IdealMixture, Correlations)
{
  struct Case {
    const char* name;
    const char* kind;  // null: no correlation
  } cases[] = {
      {"CO2", "Clapeyron"}, {"CH4", "Clapeyron"}, {"C1", "Clapeyron"},  {"N2", "Clapeyron"},
      {"H2S", "Antoine"},   {"C2H6", "Antoine"},  {"C2", "Antoine"},    {"C3H8", "Antoine"},
      {"C3", "Antoine"},    {"iC4H10", "Antoine"}, {"iC4", "Antoine"},  {"nC4H10", "Antoine"},
      {"nC4", "Antoine"},   {"ch4", nullptr},     {"H2O", nullptr},     {"co2", nullptr},
  };
  IdealMixture v;
  v.number_of_components(static_cast<int>(std::size(cases)));
  for (const Case& c : cases)
    v.add_component(c.name);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const PsatCorr* p = v.psat_correlations[i].get();
    if (!cases[i].kind) {
      EXPECT_EQ(p, nullptr);
      EXPECT_TRUE(std::isnan(v.Psat(static_cast<int>(i), 250)));
      continue;
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, cases[i].kind);
  }
  // the alias and the name give one curve
  for (double T : {120.0, 190.0, 250.0})
    EXPECT_EQ(v.Psat(1, T), v.Psat(2, T));
  EXPECT_EQ(v.Psat(5, 300), v.Psat(6, 300));
  // CO2 and CH4 at 250 K on their Clapeyron lines; CO2 passes its critical point
  EXPECT_NEAR(v.Psat(0, 250) * 1e-5, 17.43642, 1e-6 * 17.43642);
  EXPECT_NEAR(v.Psat(1, 250) * 1e-5, 192.3828, 1e-6 * 192.3828);
  EXPECT_NEAR(v.Psat(0, 304.21), 7382500, 1e-9 * 7382500);
  EXPECT_NEAR(v.Tsat(0, 7382500), 304.21, 1e-9 * 304.21);
  // propane at 300 K by Antoine (measured 9.97 bar)
  EXPECT_NEAR(v.Psat(7, 300) * 1e-5, 9.943, 0.001);
  EXPECT_NEAR(v.Tsat(7, v.Psat(7, 300)), 300, 1e-9 * 300);
  // out of range
  EXPECT_TRUE(std::isnan(v.Psat(-1, 250)));
  EXPECT_TRUE(std::isnan(v.Tsat(99, 1e5)));
}

// The bubble point (vapour fraction 0) is sum z_i Psat_i, the dew point 1/sum(z_i/Psat_i), and
// the temperature of the bubble pressure is the temperature.
TEST(IdealMixture, BubbleAndDewPoints)
{
  const double T = 250;
  const double p0 = psatCO2(T), p1 = psatCH4(T);
  const double bubble = 0.5 * p0 + 0.5 * p1;
  const double dew = 1 / (0.5 / p0 + 0.5 / p1);
  EXPECT_NEAR(bubble * 1e-5, 104.9096, 1e-4);
  EXPECT_NEAR(dew * 1e-5, 31.97483, 1e-5);
  struct Case {
    const char* what;
    short code;
    double Fv, P;
  } cases[] = {{"bubble point", 13, 0, bubble}, {"dew point", 31, 1, dew}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Raoult r;
    r.solve(c.code, T, 0, c.Fv);
    EXPECT_EQ(r.vle.error_flag, 0);
    EXPECT_NEAR(r.vle.P, c.P, 1e-6 * c.P);
    EXPECT_EQ(r.vle.nV, c.Fv);
    const double K0 = p0 / r.vle.P, K1 = p1 / r.vle.P;
    EXPECT_NEAR(r.vle.K[0], K0, 1e-12);
    if (c.Fv == 0) {
      EXPECT_DOUBLE_EQ(r.vle.x[0], 0.5);
      EXPECT_DOUBLE_EQ(r.vle.y[0], K0 * 0.5);
      EXPECT_DOUBLE_EQ(r.vle.y[1], K1 * 0.5);
    } else {
      EXPECT_DOUBLE_EQ(r.vle.y[0], 0.5);
      EXPECT_DOUBLE_EQ(r.vle.x[1], 0.5 / K1);
    }
    EXPECT_NEAR(sum(r.vle.x), 1, 2e-6);
    EXPECT_NEAR(sum(r.vle.y), 1, 2e-6);
    EXPECT_EQ(r.vle.P_last, r.vle.P);  // accepted
  }
  // the temperature at the bubble pressure
  Raoult r;
  r.solve(23, 0, bubble * 1e-5, 0);
  EXPECT_EQ(r.vle.error_flag, 0);
  EXPECT_NEAR(r.vle.T, T, 1e-3 * T);
  EXPECT_EQ(r.vle.T_start, r.vle.T);
}

// The isothermal flash of the equimolar mixture at 250 K and 40 bar.
TEST(IdealMixture, Flash)
{
  Raoult r;
  r.solve(12, 250, 40, 0);
  EXPECT_EQ(r.vle.error_flag, 0);
  EXPECT_NEAR(r.vle.Fv, 0.75514, 1e-3);
  EXPECT_NEAR(r.vle.x[0], 0.87103, 1e-3);
  EXPECT_NEAR(r.vle.y[0], 0.37969, 1e-3);
  EXPECT_NEAR(sum(r.vle.x), 1, 1e-3);
  EXPECT_NEAR(sum(r.vle.y), 1, 1e-3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(r.vle.K[static_cast<size_t>(i)], (i ? psatCH4(250) : psatCO2(250)) / 40e5);
    EXPECT_DOUBLE_EQ(r.vle.y[static_cast<size_t>(i)],
                     r.vle.K[static_cast<size_t>(i)] * r.vle.x[static_cast<size_t>(i)]);
  }
  EXPECT_DOUBLE_EQ(r.vle.nV, r.vle.Fv);
  EXPECT_DOUBLE_EQ(r.vle.nL, 1 - r.vle.Fv);
}

// Volumetric vapour fractions: the vapour taken as 10 times the liquid's molar volume, so 0.5
// solves at the molar fraction 0.5/5.5; at given T for the pressure, at given P for T. The
// roots against a bisection of the Rachford-Rice sum.
TEST(IdealMixture, VolumetricFractionCodes)
{
  const double F = 0.5 / 5.5;
  auto rachfordRice = [F](double T, double P) {
    double g = 0;
    for (double K : {psatCO2(T) / P, psatCH4(T) / P})
      g += 0.5 * (1 - K) / (1 + F * (K - 1));
    return g;
  };
  auto bisect = [](auto g, double lo, double hi) {
    for (int i = 0; i < 200; ++i) {
      const double m = (lo + hi) / 2;
      (g(lo) * g(m) <= 0 ? hi : lo) = m;
    }
    return (lo + hi) / 2;
  };
  const double P = bisect([&](double p) { return rachfordRice(250, p); }, 1e6, 2e7);
  const double T = bisect([&](double t) { return rachfordRice(t, 60e5); }, 200, 300);
  for (short code : {15, 51, 25, 52}) {
    SCOPED_TRACE(code);
    Raoult r;
    r.vle.set_the_vaporization_ratio1(0.5);
    r.solve(code, 250, 60, 0);
    EXPECT_EQ(r.vle.error_flag, 0);
    EXPECT_DOUBLE_EQ(r.vle.nV_spec, F);
    if (code == 15 || code == 51)
      EXPECT_NEAR(r.vle.P, P, 1e-6 * P);
    else
      EXPECT_NEAR(r.vle.T, T, 1e-3 * T);
  }
}

// Failures: a flash above both vapour pressures fails with start values (0, 1) and (0, 0.1),
// the state is still accepted, and the next flash that succeeds reports 0. Codes that prepare
// a state run no solve; codes outside the table are refused.
TEST(IdealMixture, FailuresAndCodesWithoutSolve)
{
  Raoult r;
  r.solve(12, 250, 300, 0);
  EXPECT_EQ(r.vle.error_flag, 1);
  EXPECT_EQ(r.vle.Fv, 0);  // Muller's answer to a start without a sign change
  EXPECT_EQ(r.vle.T_last, 250);
  EXPECT_EQ(r.vle.P_last, 300e5);
  r.solve(12, 250, 40, 0);
  EXPECT_EQ(r.vle.error_flag, 0);
  EXPECT_NEAR(r.vle.Fv, 0.75514, 1e-3);

  // 14: the temperature from its target, the rest from the start state, accepted as is
  const std::vector<double> x = r.vle.x;
  r.vle.P_start = 12e5;
  r.solve(14, 240, 99, 0);
  EXPECT_EQ(r.vle.T, 240);
  EXPECT_EQ(r.vle.P, 12e5);
  EXPECT_EQ(r.vle.x, x);
  EXPECT_EQ(r.vle.T_last, 240);
  // 24: the pressure from its target
  r.solve(24, 200, 35, 0);
  EXPECT_EQ(r.vle.T, 240);
  EXPECT_EQ(r.vle.P, 35e5);

  testing::internal::CaptureStderr();
  r.solve(34, 230, 30, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Type of problem not defined\n");
  EXPECT_EQ(r.vle.error_flag, 2);
  EXPECT_EQ(r.vle.T_last, 240);  // not accepted
}

// A component without a correlation takes part in no Raoult solution: a message and code 1.
TEST(IdealMixture, ComponentWithoutCorrelation)
{
  for (short code : {12, 13, 23}) {
    SCOPED_TRACE(code);
    Raoult r("CO2", "H2O");
    testing::internal::CaptureStderr();
    r.solve(code, 250, 40, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("component H2O"), std::string::npos);
    EXPECT_EQ(r.vle.error_flag, 1);
  }
}

// Over two models: the names reach both; reset_to_zero leaves a working object with a new solver.
TEST(IdealMixture, WithModelsAndReset)
{
  testfluids::VanDerWaalsBinary liquid(kLiquid), vapour(kVapour);
  IdealMixture v(liquid, vapour);
  ASSERT_NE(v.muller, nullptr);
  v.number_of_components(2);
  v.add_components({"CO2", "C1"});
  EXPECT_STREQ(vapour.componentName[1], "C1");
  v.bulk_composition({0.5, 0.5});
  v.set_type_of_problem(13);
  v.set_the_temperature(250);
  v.set_the_vaporization_ratio(0);
  v.calculateVLE();
  EXPECT_NEAR(v.P * 1e-5, 104.9096, 1e-4);
  EXPECT_EQ(liquid.ntot, 1);  // the amounts of a fixed vapour fraction reach the models
  EXPECT_EQ(vapour.ntot, 0);

  v.reset_to_zero();
  ASSERT_NE(v.muller, nullptr);
  EXPECT_TRUE(v.psat_correlations.empty());
  EXPECT_EQ(v.liquid, nullptr);
  v.number_of_components(2);
  v.add_components("CO2", "CH4");
  v.bulk_composition(0.5, 0.5);
  v.set_type_of_problem(31);
  v.set_the_temperature(250);
  v.set_the_vaporization_ratio(1);
  v.calculateVLE();
  EXPECT_EQ(v.error_flag, 0);
  EXPECT_NEAR(v.P * 1e-5, 31.97483, 1e-4);
}
