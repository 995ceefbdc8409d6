// The memory budget of the cubic phases assembled from terms: the estimate of their graphs'
// memory bounds what PRSV and DaridonEOS hold (glibc's count of the heap in use) from above and
// closely, and a count of components beyond the budget is refused before anything is sized
// (PRSV took 4.5 GB for 40 components, 15 GB for 50, with no word).
#include "kaldux/eos/cubicterms/TermGraphBudget.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "kaldux/eos/cubicterms/DaridonEOS.h"
#include "kaldux/eos/cubicterms/PRRuvek.h"
#include "kaldux/eos/cubicterms/PRSV.h"
#include "kaldux/eos/cubicterms/SRK1.h"

using namespace kaldux;

namespace {

// The name of the i-th alkane-like component, "G<i>".
std::string gas(int i)
{
  std::string name = "G";
  name += std::to_string(i);
  return name;
}

double heapInUse()
{
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

}  // namespace

// 34 components fit in 2 GiB, 35 do not; 30 take about 1 GB.
TEST(TermGraphBudget, MostComponents)
{
  EXPECT_EQ(mostTermGraphComponents(), 34);
  EXPECT_LE(termGraphBytes(34), kTermGraphBudget);
  EXPECT_GT(termGraphBytes(35), kTermGraphBudget);
  EXPECT_NEAR(termGraphBytes(30), 1.02e9, 0.01e9);
}

// PRSV (alkane-like components from files) and DaridonEOS (water and such components) with 10
// and 17 components: the heap they hold, sized and given their components, lies within 20 %
// below the estimate.
TEST(TermGraphBudget, EstimateBoundsTheHeldMemory)
{
  if (heapInUse() == 0)
    GTEST_SKIP() << "the allocator keeps no count of the heap (a sanitizer build)";
  TempDir dir(true);
  std::filesystem::create_directory("compo");
  std::ofstream("compo/H2O") << "Tc 647.096 Pc 22064000 omega 0.344 mw 0.018015268\n";
  for (int i = 1; i < 17; ++i)
    std::ofstream(std::filesystem::path("compo") / gas(i))
        << "Tc " << 300 + 10 * i << " Pc " << 4.5e6 - 5e4 * i << " omega " << 0.02 * i
        << " mw 0.1\n";
  for (bool daridon : {false, true})
    for (int n : {10, 17}) {
      SCOPED_TRACE(testing::Message() << (daridon ? "DaridonEOS " : "PRSV ") << n);
      const double before = heapInUse();
      std::unique_ptr<FluidPhase> p;
      if (daridon)
        p = std::make_unique<DaridonEOS>(kVapour);
      else
        p = std::make_unique<PRSV>(kVapour, 0);
      p->number_of_components(n);
      testing::internal::CaptureStderr();
      for (int i = 0; i < n; ++i)
        p->add_component(i == 0 ? "H2O" : gas(i).c_str());
      testing::internal::GetCapturedStderr();
      const double held = heapInUse() - before;
      EXPECT_LE(held, termGraphBytes(n));
      EXPECT_GT(held, 0.8 * termGraphBytes(n));
    }
}

// 40 components: refused with the message, nothing sized, and every calculation of the phase
// fails; the phase is destroyed cleanly.
TEST(TermGraphBudget, CountBeyondTheBudgetIsRefused)
{
  struct Case {
    const char* model;
    std::function<std::unique_ptr<FluidPhase>()> make;
  } cases[] = {
      {"PRSV", [] { return std::make_unique<PRSV>(kLiquid, 0); }},
      {"PRRuvek", [] { return std::make_unique<PRRuvek>(kLiquid, 0, 0); }},
      {"SRK1", [] { return std::make_unique<SRK1>(kLiquid, 0); }},
      {"Daridon EOS", [] { return std::make_unique<DaridonEOS>(kLiquid); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    std::unique_ptr<FluidPhase> p = c.make();
    const double before = heapInUse();
    testing::internal::CaptureStderr();
    p->number_of_components(40);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, std::string(c.model) +
                        ": 40 components need about 4.8 GB for the derivatives of the terms, "
                        "more than the budget of 2.1 GB; at most 34 components\n");
    EXPECT_EQ(p->errorflag, 1);
    EXPECT_EQ(p->n, 0);
    EXPECT_LT(heapInUse() - before, 1e6);
    p->add_component("H2O");
    p->temperature(400);
    p->pressure(10);
    p->errorflag = 0;
    testing::internal::CaptureStderr();
    p->calculate_molar_volume();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(p->errorflag, 1);
  }
}
