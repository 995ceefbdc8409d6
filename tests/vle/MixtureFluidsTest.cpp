// The van der Waals mixtures of the mixture tests against their closed forms: pressure,
// fugacities and the critical block to fourth order; the model parameters, the pseudo-critical
// point and a ternary.
#include "vle/MixtureFluids.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fluid/VanDerWaalsBinaryClosedForm.h"

using namespace kaldux;
using mixturefluids::VanDerWaalsMixture;

namespace {

struct State {
  double T, V, x1;
};

// Liquid-like, critical-like and gas-like states of the water-CO2 binary.
constexpr State kStates[] = {
    {300, 4.0e-5, 0.1}, {434.3, 7.96e-5, 0.5}, {600, 5e-4, 0.7}, {500, 3e-3, 0.95}};

void setState(FluidPhase& f, const State& s)
{
  f.composition_of_component(0, 1 - s.x1);
  f.composition_of_component(1, s.x1);
  f.temperature(s.T);
  f.volume(s.V);
}

}  // namespace

TEST(MixtureFluids, PressureAndFugacities)
{
  auto f = mixturefluids::waterCO2();
  const testfluids::BinaryClosedForm c;
  for (const State& s : kStates) {
    SCOPED_TRACE(s.T);
    setState(*f, s);
    f->calculate_pressure();
    const double P = c.P(s.T, s.V, s.x1);
    EXPECT_NEAR(f->P, P, 1e-11 * std::fabs(P));
    f->calculate_fugacities();
    for (int i = 0; i < 2; ++i) {
      const double fi = c.fugacity(i, s.T, s.V, s.x1);
      EXPECT_NEAR(f->fugacity[i], fi, 1e-10 * fi) << i;
    }
    EXPECT_NEAR(f->dPdV, c.dPdV(s.T, s.V, s.x1), 1e-10 * std::fabs(c.dPdV(s.T, s.V, s.x1)));
  }
}

// The whole critical block (derivatives of A in V, x and T) against the closed form.
TEST(MixtureFluids, CriticalBlockToFourthOrder)
{
  auto f = mixturefluids::waterCO2();
  const testfluids::BinaryClosedForm c;
  for (const State& s : kStates) {
    setState(*f, s);
    f->calculate_critical_parameters();
    ASSERT_EQ(f->errorflag, 0);
    for (const testfluids::BlockCell& cell : testfluids::criticalBlockCells()) {
      const double expected = c.derivative(cell.v, cell.x, cell.t, s.T, s.V, s.x1);
      // a scale of the entry where it vanishes (T derivatives of the second order are 0)
      const double scale = std::fabs(c.derivative(cell.v, cell.x, 0, s.T, s.V, s.x1)) /
                           std::pow(s.T, cell.t);
      EXPECT_NEAR((*f).*cell.member, expected, 1e-10 * std::max(std::fabs(expected), scale))
          << cell.name << " at " << s.T << " K";
    }
  }
}

// k_01 and l_01 by number and as a vector; a value of 1 or more, or not finite, is refused.
TEST(MixtureFluids, ModelParameters)
{
  auto f = mixturefluids::waterCO2();
  const State s{450, 1.2e-4, 0.4};
  auto pressure = [&](double k01, double l01) {
    const double a0 = mixturefluids::kWaterLike.a, a1 = mixturefluids::kCO2Like.a;
    const double b0 = mixturefluids::kWaterLike.b, b1 = mixturefluids::kCO2Like.b;
    const double x0 = 1 - s.x1, x1 = s.x1;
    const double am = x0 * x0 * a0 + 2 * x0 * x1 * (1 - k01) * std::sqrt(a0 * a1) + x1 * x1 * a1;
    const double bm = x0 * x0 * b0 + 2 * x0 * x1 * (b0 + b1) * (1 - l01) / 2 + x1 * x1 * b1;
    return mixturefluids::R * s.T / (s.V - bm) - am / (s.V * s.V);
  };
  struct Step {
    const char* what;
    int index;
    double value;
    short refused;
    double k01, l01;  // afterwards
  } steps[] = {
      {"k01", 0, 0.05, 0, 0.05, 0},       {"l01", 1, -0.02, 0, 0.05, -0.02},
      {"k01 of 1", 0, 1.0, 1, 0.05, -0.02}, {"l01 not finite", 1, NAN, 1, 0.05, -0.02},
      {"k01 infinite", 0, -INFINITY, 1, 0.05, -0.02}, {"no parameter 2", 2, 0.1, 1, 0.05, -0.02},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    f->set_model_parameter(st.index, st.value);
    EXPECT_EQ(f->errorflag, st.refused);
    EXPECT_EQ(f->k01(), st.k01);
    EXPECT_EQ(f->l01(), st.l01);
    setState(*f, s);
    f->calculate_pressure();
    const double P = pressure(st.k01, st.l01);
    EXPECT_NEAR(f->P, P, 1e-11 * std::fabs(P));
  }
  double good[2] = {0.12, 0.01}, bad[2] = {0.3, 2.0};
  f->tune(good);
  EXPECT_EQ(f->errorflag, 0);
  EXPECT_EQ(f->k01(), 0.12);
  EXPECT_EQ(f->l01(), 0.01);
  f->tune(bad);
  EXPECT_EQ(f->errorflag, 1);
  EXPECT_EQ(f->k01(), 0.12);  // neither is taken
  EXPECT_EQ(f->l01(), 0.01);
}

// Kay's rule over the components' van der Waals critical points.
TEST(MixtureFluids, PseudoCriticalPoint)
{
  auto f = mixturefluids::waterCO2();
  f->composition({0.25, 0.75});
  double T = 0, P = 0, V = 0;
  f->calculate_the_pseudo_critical_point(T, P, V);
  const auto& w = mixturefluids::kWaterLike;
  const auto& c = mixturefluids::kCO2Like;
  EXPECT_NEAR(w.Tc(), 647.0489, 1e-4);
  EXPECT_NEAR(c.Tc(), 304.0025, 1e-4);
  EXPECT_DOUBLE_EQ(T, 0.25 * w.Tc() + 0.75 * c.Tc());
  EXPECT_DOUBLE_EQ(P, 0.25 * w.Pc() + 0.75 * c.Pc());
  EXPECT_DOUBLE_EQ(V, 0.25 * 3 * w.b + 0.75 * 3 * c.b);
}

// Three components: the pressure of the quadratic rules and the names.
TEST(MixtureFluids, Ternary)
{
  using namespace mixturefluids;
  VanDerWaalsMixture f({kWaterLike, kCO2Like, kCH4Like}, kaldux::kLiquid, 0.1, 0.05);
  EXPECT_STREQ(f.componentName[2], "CH4");
  const double xs[3] = {0.5, 0.3, 0.2};
  for (int i = 0; i < 3; ++i)
    f.composition_of_component(i, xs[i]);
  f.temperature(400);
  f.volume(1e-4);
  f.calculate_pressure();
  const Component cs[3] = {kWaterLike, kCO2Like, kCH4Like};
  double am = 0, bm = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const bool pair = (i == 0 && j == 1) || (i == 1 && j == 0);
      am += xs[i] * xs[j] * (pair ? 0.9 : 1.0) * std::sqrt(cs[i].a * cs[j].a);
      bm += xs[i] * xs[j] * (cs[i].b + cs[j].b) / 2 * (pair ? 0.95 : 1.0);
    }
  const double P = R * 400 / (1e-4 - bm) - am / 1e-8;
  EXPECT_NEAR(f.P, P, 1e-11 * std::fabs(P));
  EXPECT_NEAR(f.getVolumeMinimum(), bm, 1e-18);
}
