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
#include "kaldux/eos/back/Kreglewski_EOS.h"
#include "eos/CriticalCurveRows.h"
#include "eos/CurveRun.h"

using namespace kaldux;
using namespace eostest;

namespace {

std::unique_ptr<Kreglewski_EOS> binary(const char* first, const char* second)
{
  auto phase = std::make_unique<Kreglewski_EOS>(kLiquid);
  phase->number_of_components(2);
  phase->add_components({first, second});
  return phase;
}

// The curve of the pair into "crit" + suffix in a fresh working directory.
CurveRun traceCurve(const char* first, const char* second, const char* suffix)
{
  return runCurveDriver(std::string("crit") + suffix, [&] {
    auto phase = binary(first, second);
    phase->calculateTheCriticalCurve(suffix);
    return phase->errorflag;
  });
}

eostest::CriticalDistance fromCriticalPoint(const char* first, const char* second,
                                            const std::vector<double>& row)
{
  auto phase = binary(first, second);
  return eostest::fromCriticalPoint(*phase, row);
}

// CO2 (component 0) and CH4 (component 1): the curve starts at the BACK critical point of
// methane (192.173 K, 48.148 bar), runs up in temperature by x1 steps of 0.005 (and steps of
// +1 K where it is steep), every mixture row is a critical point of a fresh phase to the six
// digits of the file, and it ends at carbon dioxide (304.221 K, 73.843 bar).
TEST(Kreglewski_EOSCriticalCurve, CarbonDioxideMethaneFromMethane)
{
  const CurveRun c = traceCurve("CO2", "CH4", "cc");
  ASSERT_EQ(c.errorflag, 0) << c.err;
  ASSERT_GT(c.rows.size(), 20u);
  const auto& first = c.rows.front();
  EXPECT_NEAR(first[kCritT], 192.173, 1e-4 * 192.173);
  EXPECT_NEAR(first[kCritP], 48.148, 1e-4 * 48.148);
  EXPECT_EQ(first[kCritX1], 1.0);
  EXPECT_NEAR(c.rows[1][kCritX1], 1 - 1e-6, 1e-12);
  EXPECT_NEAR(c.rows[2][kCritX1], 1 - 1e-6 - 0.005, 1e-9);
  for (size_t k = 1; k < c.rows.size(); ++k) {
    const auto& r = c.rows[k];
    if (std::isnan(r[kCritStab]))
      continue;  // a pure end
    SCOPED_TRACE(k);
    EXPECT_GE(r[kCritT], c.rows[k - 1][kCritT] - 1e-6);
    EXPECT_GT(r[kCritStab], 0.0);
    // next to a pure end the conditions are too flat in T and V for six digits
    if (r[kCritX1] < 1e-3 || r[kCritX1] > 0.999)
      continue;
    const eostest::CriticalDistance d = fromCriticalPoint("CO2", "CH4", r);
    EXPECT_LT(std::fabs(d.dT), 1e-5 * r[kCritT]);
    EXPECT_LT(std::fabs(d.dV), 1e-5 * r[kCritV] * 1e-6);
  }
  const auto& last = c.rows.back();
  EXPECT_EQ(last[kCritX1], 0.0);
  EXPECT_NEAR(last[kCritT], 304.221, 1e-4 * 304.221);
  EXPECT_NEAR(last[kCritP], 73.843, 1e-4 * 73.843);
}

// The swapped pair starts at carbon dioxide and walks down in temperature.
TEST(Kreglewski_EOSCriticalCurve, SwappedPairStartsAtCarbonDioxide)
{
  const CurveRun c = traceCurve("CH4", "CO2", "sw");
  ASSERT_EQ(c.errorflag, 0) << c.err;
  ASSERT_GT(c.rows.size(), 3u);
  EXPECT_NEAR(c.rows[0][kCritT], 304.221, 1e-4 * 304.221);
  EXPECT_EQ(c.rows[0][kCritX1], 1.0);
  EXPECT_LT(c.rows[2][kCritT], c.rows[1][kCritT]);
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
    const CurveRun c = traceCurve(k.first, k.second, k.suffix);
    EXPECT_EQ(c.errorflag, 1) << k.first << " " << k.second << " " << k.suffix;
    EXPECT_FALSE(c.written) << k.suffix;
    EXPECT_FALSE(c.err.empty());
  }
}

// One component: refused with a message and the flag, nothing written, and the caller goes on
// (before, the program ended with exit status 1).
TEST(Kreglewski_EOSCriticalCurve, NeedsTwoComponents)
{
  TempDir dir(true);
  auto phase = std::make_unique<Kreglewski_EOS>(kLiquid);
  phase->number_of_components(1);
  phase->add_component("CO2");
  testing::internal::CaptureStderr();
  phase->calculateTheCriticalCurve("x");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the critical curve needs two components"),
            std::string::npos);
  EXPECT_EQ(phase->errorflag, 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
