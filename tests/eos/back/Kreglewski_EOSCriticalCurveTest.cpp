// The critical curve of BACK binaries: the IGOR file "crit" + suffix from the critical point of
// component 1 into the mixture, rows that are critical points of a fresh phase, and the pairs
// and suffixes that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/eos/back/Kreglewski_EOS.h"
#include "kaldux/fluid/CriticalBlock.h"

using namespace kaldux;

namespace {

enum Column { kP, kV, kT, kX0, kX1, kU, kH, kS, kA, kG, kUm, kHm, kStab, kRho, kDTdx, kDVdx };

std::unique_ptr<Kreglewski_EOS> binary(const char* first, const char* second)
{
  auto phase = std::make_unique<Kreglewski_EOS>(kLiquid);
  phase->number_of_components(2);
  phase->add_components({first, second});
  return phase;
}

// The curve of the pair into "crit" + suffix in a fresh working directory: its rows, the
// phase's flag and the error stream.
struct Curve {
  std::vector<std::vector<double>> rows;
  short errorflag;
  std::string err;
  bool written;
};

Curve traceCurve(const char* first, const char* second, const char* suffix)
{
  TempDir dir(true);
  auto phase = binary(first, second);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  phase->calculateTheCriticalCurve(suffix);
  testing::internal::GetCapturedStdout();
  Curve c;
  c.err = testing::internal::GetCapturedStderr();
  c.errorflag = phase->errorflag;
  const std::string path = std::string("crit") + suffix;
  c.written = !std::filesystem::is_empty(dir.path());
  if (std::filesystem::exists(path))
    c.rows = curvefiles::textRows(path);
  return c;
}

// The distance in T (K) and V (m3/mol) of a row from the critical point of its composition on
// a fresh phase: one Newton step on F1 = F2 = 0 in (T, V). The file holds six significant
// digits: the composition is taken from the smaller mole fraction, the more precise one.
struct Distance {
  double dT, dV;
};

Distance fromCriticalPoint(const char* first, const char* second, const std::vector<double>& row)
{
  auto phase = binary(first, second);
  const double x1 = row[kX1] < 0.5 ? row[kX1] : 1 - row[kX0];
  phase->composition_of_component(0, 1 - x1);
  phase->composition_of_component(1, x1);
  phase->temperature(row[kT]);
  phase->volume(row[kV] * 1e-6);
  phase->calculate_critical_parameters();
  const double F1 = criticalF1(*phase), F2 = criticalF2(*phase);
  const double a = dF1dT(*phase), b = dF1dV(*phase), c = dF2dT(*phase), d = dF2dV(*phase);
  const double det = a * d - b * c;
  return {-(F1 * d - b * F2) / det, -(a * F2 - c * F1) / det};
}

// CO2 (component 0) and CH4 (component 1): the curve starts at the BACK critical point of
// methane (192.173 K, 48.148 bar), runs up in temperature by x1 steps of 0.005 (and steps of
// +1 K where it is steep), every mixture row is a critical point of a fresh phase to the six
// digits of the file, and it ends at carbon dioxide (304.221 K, 73.843 bar).
TEST(Kreglewski_EOSCriticalCurve, CarbonDioxideMethaneFromMethane)
{
  const Curve c = traceCurve("CO2", "CH4", "cc");
  ASSERT_EQ(c.errorflag, 0) << c.err;
  ASSERT_GT(c.rows.size(), 20u);
  const auto& first = c.rows.front();
  EXPECT_NEAR(first[kT], 192.173, 1e-4 * 192.173);
  EXPECT_NEAR(first[kP], 48.148, 1e-4 * 48.148);
  EXPECT_EQ(first[kX1], 1.0);
  EXPECT_NEAR(c.rows[1][kX1], 1 - 1e-6, 1e-12);
  EXPECT_NEAR(c.rows[2][kX1], 1 - 1e-6 - 0.005, 1e-9);
  for (size_t k = 1; k < c.rows.size(); ++k) {
    const auto& r = c.rows[k];
    if (std::isnan(r[kStab]))
      continue;  // a pure end
    SCOPED_TRACE(k);
    EXPECT_GE(r[kT], c.rows[k - 1][kT] - 1e-6);
    EXPECT_GT(r[kStab], 0.0);
    // next to a pure end the conditions are too flat in T and V for six digits
    if (r[kX1] < 1e-3 || r[kX1] > 0.999)
      continue;
    const Distance d = fromCriticalPoint("CO2", "CH4", r);
    EXPECT_LT(std::fabs(d.dT), 1e-5 * r[kT]);
    EXPECT_LT(std::fabs(d.dV), 1e-5 * r[kV] * 1e-6);
  }
  const auto& last = c.rows.back();
  EXPECT_EQ(last[kX1], 0.0);
  EXPECT_NEAR(last[kT], 304.221, 1e-4 * 304.221);
  EXPECT_NEAR(last[kP], 73.843, 1e-4 * 73.843);
}

// The swapped pair starts at carbon dioxide and walks down in temperature.
TEST(Kreglewski_EOSCriticalCurve, SwappedPairStartsAtCarbonDioxide)
{
  const Curve c = traceCurve("CH4", "CO2", "sw");
  ASSERT_EQ(c.errorflag, 0) << c.err;
  ASSERT_GT(c.rows.size(), 3u);
  EXPECT_NEAR(c.rows[0][kT], 304.221, 1e-4 * 304.221);
  EXPECT_EQ(c.rows[0][kX1], 1.0);
  EXPECT_LT(c.rows[2][kT], c.rows[1][kT]);
}

// A pair without critical estimates, and a suffix that would leave the directory, write
// nothing and set the flag.
TEST(Kreglewski_EOSCriticalCurve, RefusedPairsAndSuffixes)
{
  struct Case {
    const char* first;
    const char* second;
    const char* suffix;
  };
  for (const Case& k : {Case{"C6", "benzene", "x"}, Case{"CO2", "C7", "x"},
                        Case{"CO2", "CH4", "../x"}, Case{"CO2", "CH4", "a b"}}) {
    const Curve c = traceCurve(k.first, k.second, k.suffix);
    EXPECT_EQ(c.errorflag, 1) << k.first << " " << k.second << " " << k.suffix;
    EXPECT_FALSE(c.written) << k.suffix;
    EXPECT_FALSE(c.err.empty());
  }
}

TEST(Kreglewski_EOSCriticalCurveDeathTest, NeedsTwoComponents)
{
  auto phase = std::make_unique<Kreglewski_EOS>(kLiquid);
  phase->number_of_components(1);
  phase->add_component("CO2");
  EXPECT_EXIT(phase->calculateTheCriticalCurve("x"), testing::ExitedWithCode(1),
              "the critical curve needs two components");
}

}  // namespace
