// Temperature-dependent binary parameters of the critical-interpolation cubics: the built-in
// limits, the tanh step and the interpolation factor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>

#include "eos/CubicTestModels.h"
#include "kaldux/eos/cubic/CriticalInterpolationSRK.h"

using namespace kaldux;
using namespace cubictest;

namespace {

// The family's base with the SRK constants: its interpolation factor is 0.
using TestInterpolationCubic = TestCubicOn<CriticalInterpolationCubic>;

// Builds a two-argument or one-argument model through the same call, then sizes it and adds the
// components. The count is set from the list itself, so the two cannot disagree.
template <class Model>
std::unique_ptr<Model> make(std::initializer_list<const char*> names)
{
  std::unique_ptr<Model> phase;
  // The constructors differ: the SRK model takes the phase kind alone, the test base also takes
  // its constants. In a template the branch not chosen is not instantiated, so neither model needs
  // the other's constructor.
  if constexpr (std::is_same_v<Model, CriticalInterpolationSRK>)
    phase = std::make_unique<Model>(kVapour);
  else
    phase = std::make_unique<Model>(srkLiteral(), kVapour);
  phase->number_of_components(static_cast<int>(names.size()));
  phase->add_components(names);
  return phase;
}

// The limits of the built-in pairs in either order, "C1" or "CH4" for methane; the effective
// values start at the low limits.
TEST(CriticalInterpolationMix, BuiltInPairs)
{
  // The last case has no built-in data: its limits are 0, but its widths are 1, which keeps (T -
  // centre)/width defined.
  struct Case {
    const char* first;
    const char* second;
    double kaLow, kaHigh, kaCenter, kaWidth, kbLow, kbHigh, kbCenter, kbWidth;
  } cases[] = {
      {"CO2", "CH4", 0.1, 0, 255, 15, 0.06, -0.1, 255.5, 5},
      {"C1", "CO2", 0.1, 0, 255, 15, 0.06, -0.1, 255.5, 5},
      {"N2", "CH4", 0.03, 0, 150, 20, 0, 0, 150.5, 20},
      {"C1", "N2", 0.03, 0, 150, 20, 0, 0, 150.5, 20},
      {"CO2", "N2", -0.035, 0, 235, 15, -0.13, -0.08, 235.5, 15},
      {"N2", "CO2", -0.035, 0, 235, 15, -0.13, -0.08, 235.5, 15},
      {"C2", "C3", 0, 0, 0, 1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.second);
    auto phase = make<CriticalInterpolationSRK>({c.first, c.second});
    // With two components the matrices are stored as 2 by 2 rows, so entries 1 and 2 are the pair
    // in both orders, and entries 0 and 3 are the diagonal.
    for (int e : {1, 2}) {
      EXPECT_EQ(phase->kaij_low[e], c.kaLow);
      EXPECT_EQ(phase->kaij_high[e], c.kaHigh);
      EXPECT_EQ(phase->kaij_center[e], c.kaCenter);
      EXPECT_EQ(phase->kaij_width[e], c.kaWidth);
      EXPECT_EQ(phase->kbij_low[e], c.kbLow);
      EXPECT_EQ(phase->kbij_high[e], c.kbHigh);
      EXPECT_EQ(phase->kbij_center[e], c.kbCenter);
      EXPECT_EQ(phase->kbij_width[e], c.kbWidth);
      EXPECT_EQ(phase->kaij[e], c.kaLow);
      EXPECT_EQ(phase->kbij[e], c.kbLow);
    }
    EXPECT_EQ(phase->kaij[0] + phase->kaij[3] + phase->kbij[0] + phase->kbij[3], 0);
    EXPECT_EQ(phase->kaij_width[0], 1);
  }
}

// k = f k(T) + (1 - f) k_low with k(T) the tanh step between the limits.
TEST(CriticalInterpolationMix, CorrectedParametersAlongTheStep)
{
  // At 255 K with factor 1, kaij sits on its centre and is the mean 0.05, while kbij gives -0.02 -
  // 0.08 tanh(-0.5/5) = -0.0120266. At 500 K both steps have reached the high limits, so factor
  // 1/2 gives kbij = 0.5 (-0.1) + 0.5 (0.06) = -0.02. Tolerance 0 asks for exactly the low limits
  // when the factor is 0.
  struct Case {
    const char* label;
    double T, f;
    double kaij, kbij, tolerance;
  } cases[] = {
      {"factor 0", 300, 0, 0.1, 0.06, 0},
      {"factor 1 at the kaij centre", 255, 1, 0.05, -0.0120266, 1e-7},
      {"factor 1 far above", 500, 1, 0, -0.1, 1e-12},
      {"factor 1 far below", 100, 1, 0.1, 0.06, 1e-9},
      {"factor 1/2 far above", 500, 0.5, 0.05, -0.02, 1e-12},
      {"factor 1 at 260 K", 260, 1, 0.05 - 0.05 * std::tanh(5.0 / 15), -0.02 - 0.08 * std::tanh(0.9),
       1e-15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Swapping the names must give the same values, since the step belongs to the pair and not to
    // the order of adding.
    for (auto names : {std::initializer_list<const char*>{"CO2", "CH4"},
                       std::initializer_list<const char*>{"CH4", "CO2"}}) {
      auto phase = make<CriticalInterpolationSRK>(names);
      phase->temperature(c.T);
      phase->calculate_corrected_BIP(c.f);
      for (int e : {1, 2}) {
        EXPECT_NEAR(phase->kaij[e], c.kaij, c.tolerance);
        EXPECT_NEAR(phase->kbij[e], c.kbij, c.tolerance);
      }
      // the values stay when the temperature changes
      phase->temperature(c.T + 50);
      EXPECT_NEAR(phase->kaij[1], c.kaij, c.tolerance);
    }
  }
  // a pair outside the table keeps 0 whatever the factor and the temperature
  auto phase = make<CriticalInterpolationSRK>({"C2", "C3"});
  for (double T : {100.0, 300.0})
    for (double f : {0.0, 0.4, 1.0}) {
      phase->temperature(T);
      phase->calculate_corrected_BIP(f);
      EXPECT_EQ(phase->kaij[1], 0);
      EXPECT_EQ(phase->kbij[1], 0);
    }
  // read_BIP puts the pairs back at their low limits
  auto co2 = make<CriticalInterpolationSRK>({"CO2", "CH4"});
  // At 400 K with factor 1 the pair lies almost at its high limits, near 0 and -0.1, so finding
  // 0.1 and 0.06 afterwards shows that read_BIP restored them.
  co2->temperature(400);
  co2->calculate_corrected_BIP(1);
  co2->read_BIP();
  EXPECT_EQ(co2->kaij[1], 0.1);
  EXPECT_EQ(co2->kbij[2], 0.06);
}

// The interpolation factor of correct_BIP: 0 for the base, the Gaussian tail for SRK.
TEST(CriticalInterpolationMix, InterpolationFactors)
{
  auto base = make<TestInterpolationCubic>({"CO2", "CH4"});
  // 255 K is the kaij centre, where a factor above 0 would show: 0.5 would already move kaij from
  // 0.1 to 0.075.
  base->temperature(255);
  for (double x : {0.0, 1.0, 3.0}) {
    EXPECT_EQ(base->calculate_interpolation_factor(x), 0);
    base->correct_BIP(x);
    EXPECT_EQ(base->kaij[1], 0.1);
    EXPECT_EQ(base->kbij[1], 0.06);
  }
  auto srk = make<CriticalInterpolationSRK>({"CO2", "CH4"});
  // The expected factors follow 1 up to x = 1.05 and exp(-(x - 1.05)^2/2) beyond it: x = 4.05 lies
  // 3 above, which gives exp(-4.5).
  struct Case {
    double x, f;
  } cases[] = {{-3, 1}, {1.0, 1}, {1.05, 1}, {2.05, std::exp(-0.5)}, {4.05, std::exp(-4.5)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(srk->calculate_interpolation_factor(c.x), c.f, 1e-15);
    srk->temperature(255);
    srk->correct_BIP(c.x);
    // At 255 K the step value is 0.05 and the low limit 0.1, so x = 2.05 with factor 0.6065 gives
    // about 0.0697.
    EXPECT_NEAR(srk->kaij[1], c.f * 0.05 + (1 - c.f) * 0.1, 1e-15);
  }
  // a factor that is no number changes nothing
  testing::internal::CaptureStderr();
  // The values that must survive are those of the last case in the loop, x = 4.05, so the check
  // below depends on the order of the table.
  srk->calculate_corrected_BIP(std::nan(""));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not corrected"), std::string::npos);
  EXPECT_NEAR(srk->kaij[1], std::exp(-4.5) * 0.05 + (1 - std::exp(-4.5)) * 0.1, 1e-15);
}

TEST(CriticalInterpolationMix, PrintParametersShowTheEffectiveValues)
{
  auto phase = make<CriticalInterpolationSRK>({"CO2", "CH4"});
  phase->temperature(255);
  phase->composition({0.5, 0.5});
  phase->calculate_corrected_BIP(1);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  phase->print_parameters(file);
  std::rewind(file);
  char line[256];
  int i = -1, j = -1;
  double aij = 0, bpa = 0, bij = 0, bpb = 0;
  // Each read overwrites the buffer, so after the loop it holds the fourth line, the one for the
  // pair (1,0).
  for (int k = 0; k < 4; ++k)
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
  std::fclose(file);
  ASSERT_EQ(std::sscanf(line, "(i=%d,j=%d) aij %lg  bpa %lg  bij %lg bpb %lg", &i, &j, &aij, &bpa,
                        &bij, &bpb),
            6);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 0);
  EXPECT_NEAR(bpa, 0.05, 1e-6);
  EXPECT_NEAR(bpb, -0.0120266, 1e-6);
  // The line shows entry (1,0) while bij[1] is entry (0,1), so this check also relies on bij being
  // symmetric. The tolerance is relative because the printout is rounded.
  EXPECT_NEAR(bij, phase->bij[1], 5e-6 * bij);
}

}  // namespace
