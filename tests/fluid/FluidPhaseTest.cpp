/*
 * Checks a phase as the owner and distributor of its interaction terms. Sizing, temperature,
 * volume and composition set on the phase must arrive in the terms and in the separate ideal-gas
 * term, and the phase deletes them in the end. A counting term makes sizing calls and destructions
 * visible. Other tests pin the values after construction, the refusal of wrong indices and the
 * state after a purge.
 */
#include "kaldux/fluid/FluidPhase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fluid/TestFluids.h"

using namespace kaldux;

namespace {

// A term without a graph that counts its sizing calls and reports its destruction.
class CountingTerm : public Interaction {
public:
  // The counter is optional, for terms whose destruction no test watches. When given, it must
  // outlive the term, which writes to it in the destructor.
  explicit CountingTerm(int* destroyed = nullptr) : destroyed_(destroyed) {}
  ~CountingTerm() override
  {
    if (destroyed_)
      ++*destroyed_;
  }
  // The base call has to stay, since it gives the term the n and x that the tests read.
  void number_of_components(int count) override
  {
    ++sizings;
    Interaction::number_of_components(count);
  }
  int sizings = 0;

private:
  int* destroyed_;
};

std::string onStderr(const std::function<void()>& f)
{
  testing::internal::CaptureStderr();
  f();
  return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(FluidPhase, Construction)
{
  for (int kind : {0, 1, 2, 5}) {
    FluidPhase phase(3, kind, 0);
    EXPECT_EQ(phase.phaseKind, kind);
    EXPECT_EQ(phase.nInteractions, 3);
    EXPECT_EQ(phase.errorflag, 0);
    EXPECT_EQ(phase.Vc, -1);
    EXPECT_EQ(phase.Tmin, 80);
    EXPECT_EQ(phase.cpspMode, 1);
    EXPECT_EQ(phase.systemCode, 0);
    EXPECT_EQ(phase.calculated, 0);
    EXPECT_EQ(phase.idealInteraction, nullptr);
    EXPECT_EQ(phase.Vl0, 0.0);
    EXPECT_EQ(phase.dVdP, 0.0);
    EXPECT_EQ(phase.bipWeight, 0.0);
    ASSERT_NE(phase.volumeSolver, nullptr);
    EXPECT_EQ(phase.volumeSolver->maximum, 100);
    EXPECT_EQ(phase.volumeSolver->epsilon, 1e-15);
    EXPECT_EQ(phase.volumeSolver->lowerBound, 1e-7);
    EXPECT_EQ(phase.volumeSolver->upperBound, 1e6);
    EXPECT_EQ(phase.volumeSolver->oscillationFlag, 0);
    ASSERT_NE(phase.systemSolver, nullptr);
    EXPECT_EQ(phase.systemSolver->n, 2);
  }
  // the solvers reach the phase through its Equation base, which is not at its start
  FluidPhase phase(1, 0, 0);
  // The base sits at an offset inside the phase, so a phase address passed as void* and read back
  // as Equation* would be wrong. The cast to Equation* has to come first.
  EXPECT_NE(static_cast<void*>(static_cast<Equation*>(&phase)), static_cast<void*>(&phase));
}

TEST(FluidPhase, SizingReachesEveryTermOnce)
{
  int destroyed = 0;
  {
    // The inner scope ends the phase before destructions are counted. The third argument 1 makes
    // the constructor add a term of its own after the two requested slots, which is
    // interactions[2] below; it is no CountingTerm, so the count ends at 3, not 4.
    FluidPhase phase(2, kLiquid, 1);
    auto* t0 = new CountingTerm(&destroyed);
    auto* t1 = new CountingTerm(&destroyed);
    auto* ideal = new CountingTerm(&destroyed);
    phase.set_interaction(0, t0);
    phase.set_interaction(1, t1);
    phase.idealInteraction = ideal;
    phase.number_of_components(1);
    EXPECT_EQ(phase.n, 1);
    EXPECT_EQ(phase.x[0], 1.0);
    for (Interaction* t : {phase.interactions[0], phase.interactions[1], phase.interactions[2],
                           phase.idealInteraction}) {
      EXPECT_EQ(t->n, 1);
      EXPECT_EQ(t->x[0], 1.0);
    }
    EXPECT_EQ(t0->sizings, 1);
    // The pointers are kept to show that later calls neither reallocate nor move the arrays.
    double* rcp = phase.rcp;
    double* x = t0->x;
    phase.number_of_components(1);  // same count: nothing at all
    phase.number_of_components(3);  // another count: the first size stays
    EXPECT_EQ(phase.n, 1);
    EXPECT_EQ(phase.rcp, rcp);
    EXPECT_EQ(t0->x, x);
    EXPECT_EQ(t0->n, 1);
    EXPECT_EQ(ideal->n, 1);
  }
  EXPECT_EQ(destroyed, 3) << "the phase deletes its terms and its ideal-gas term";

  // a term placed in a phase that is already sized is sized with it
  FluidPhase sized(1, 0, 0);
  sized.number_of_components(2);
  auto* late = new CountingTerm;
  sized.set_interaction(0, late);
  EXPECT_EQ(late->n, 2);
}

TEST(FluidPhase, FalseInteractionIndex)
{
  FluidPhase phase(3, 0, 1);
  // A term on the stack works here only because the phase refuses it; an accepted term would be
  // deleted by the phase.
  CountingTerm term;
  // Three slots plus the added term make indices 0 to 3 valid, so 4 is the first one past the end.
  for (int index : {4, -1}) {
    std::string err = onStderr([&] { phase.set_interaction(index, &term); });
    EXPECT_EQ(err, "You have specified a false interaction index (" + std::to_string(index) +
                       ")...\n");
  }
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(phase.interactions[k], nullptr);
}

TEST(FluidPhase, StateSettersReachEveryTerm)
{
  testfluids::VanDerWaalsBinary phase;
  // The flag is set by hand so that the setter can be seen to clear it.
  phase.calculated = 1;
  phase.temperature(500.0);
  EXPECT_EQ(phase.calculated, 0);
  EXPECT_EQ(phase.T, 500.0);
  EXPECT_EQ(phase.interactions[0]->T, 500.0);
  EXPECT_EQ(phase.idealInteraction->T, 500.0);

  phase.calculated = 1;
  phase.volume(3e-4);
  EXPECT_EQ(phase.calculated, 0);
  EXPECT_EQ(phase.interactions[0]->V, 3e-4);
  EXPECT_EQ(phase.idealInteraction->V, 3e-4);

  phase.calculated = 1;
  phase.total_number_of_moles(2);
  phase.composition_of_component(1, 0.4);
  // Unlike temperature and volume, these two setters leave the flag alone. The moles follow from
  // the total: 0.4 * 2 = 0.8.
  EXPECT_EQ(phase.calculated, 1);
  EXPECT_EQ(phase.x[1], 0.4);
  EXPECT_EQ(phase.moles[1], 0.8);
  EXPECT_EQ(phase.interactions[0]->x[1], 0.4);
  EXPECT_EQ(phase.idealInteraction->x[1], 0.4);

  // the normalisation of the phase reaches the terms through the virtual setter
  phase.composition({1.0, 1.0});
  // The amounts (1, 1) are divided by their sum 2, and M becomes the mean of the two molar masses,
  // 0.031012634.
  EXPECT_EQ(phase.interactions[0]->x[0], 0.5);
  EXPECT_NEAR(phase.M, 0.5 * (0.018015268 + 0.04401), 1e-15);

  phase.set_the_phase_as(kLiquid);
  // The phase kind decides where the start volume goes: Vl0 for a liquid, Vv0 for the other kinds
  // tried below. The kind must therefore be set first.
  phase.set_initial_volume(2e-5);
  EXPECT_EQ(phase.Vl0, 2e-5);
  for (int kind : {0, 1, 5}) {
    phase.set_the_phase_as(kind);
    phase.set_initial_volume(kind + 1.0);
    EXPECT_EQ(phase.Vv0, kind + 1.0);
  }
}

// A wrong index is refused (before, the program ended): a message, errorflag 1, the composition
// as it was.
TEST(FluidPhase, WrongComponentIndexIsRefused)
{
  for (int index : {2, -1}) {
    SCOPED_TRACE(index);
    testfluids::VanDerWaalsBinary phase;
    phase.composition({0.4, 0.6});
    // Cleared so that the 1 found below can only come from the refused call.
    phase.errorflag = 0;
    testing::internal::CaptureStderr();
    phase.composition_of_component(index, 0.5);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("index " + std::to_string(index)),
              std::string::npos);
    EXPECT_EQ(phase.errorflag, 1);
    EXPECT_EQ(phase.x[0], 0.4);
    EXPECT_EQ(phase.x[1], 0.6);
  }
}

TEST(FluidPhase, PurgeLeavesAPhaseThatCanBeDestroyed)
{
  int destroyed = 0;
  FluidPhase phase(1, 0, 1);
  phase.set_interaction(0, new CountingTerm(&destroyed));
  phase.number_of_components(2);
  phase.purge();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(phase.interactions, nullptr);
  EXPECT_EQ(phase.volumeSolver, nullptr);
  EXPECT_EQ(phase.rcp, nullptr);
  // The count stays at 2 although the array is gone, so code that walks the terms cannot rely on
  // the count alone. The temperature call below exercises this, and the end of the test destroys
  // the purged phase.
  EXPECT_EQ(phase.nInteractions, 2);
  phase.temperature(300);  // nothing left to hand it to
}
