// The heat capacity check prints the difference quotient of H/M beside the analytic Cp/M; on
// the van der Waals fluid both must be the closed form.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fluid/TestFluids.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

TEST(FluidPhaseHeatCapacityCheck, PrintsTheDifferenceQuotientBesideTheAnalyticValue)
{
  const VanDerWaalsClosedForm cf;
  // a gas and a liquid state (T in K, P in bar)
  for (auto [T, P, kind] : {std::tuple{700.0, 50.0, kVapour}, std::tuple{450.0, 100.0, kLiquid}}) {
    SCOPED_TRACE(T);
    VanDerWaals fluid(kind);
    testing::internal::CaptureStdout();
    fluid.checkCpAt(T, P);
    const std::string out = testing::internal::GetCapturedStdout();

    double numeric = 0, analytic = 0;
    int consumed = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "Cp (num.) %lf\nCp (ana.) %lf\n%n", &numeric, &analytic,
                          &consumed),
              2)
        << out;
    EXPECT_EQ(static_cast<size_t>(consumed), out.size()) << out;
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_EQ(fluid.T, T) << "left at the given state";
    const double expected = cf.Cp(T, fluid.V) / cf.M;
    EXPECT_NEAR(analytic, expected, 1e-6 * expected);
    // H ~ 1e6 J/kg differenced over 2e-6 K: about 1e-4 J/(kg K) of rounding
    EXPECT_NEAR(numeric, expected, 1e-4 * expected);
  }
}
