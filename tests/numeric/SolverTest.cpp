#include "kaldux/numeric/Solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/NumberFormat.h"
#include "TempDir.h"
#include "TraceSwitch.h"

using namespace kaldux;

namespace {

// A residual function with a record of the points it was asked for. A point for which
// 'invalid' holds is reported through the error flag with a large return value.
class Residual : public Equation {
public:
  explicit Residual(std::function<double(double)> f_, std::function<bool(double)> invalid_ = {})
      : f(std::move(f_)), invalid(std::move(invalid_))
  {
  }

  double value(double x, void* datum)
  {
    EXPECT_TRUE(std::isfinite(x)) << "the model was handed " << x;
    EXPECT_EQ(evaluationError, 0) << "stale error flag at " << x;
    calls.push_back(x);
    seenDatum = datum;
    if (invalid && invalid(x)) {
      evaluationError = 1;
      return 1e30;
    }
    return f(x);
  }

  std::function<double(double)> f;
  std::function<bool(double)> invalid;
  std::vector<double> calls;
  void* seenDatum = nullptr;
};

enum class Kind { Secant, Muller, Bolzano, SecDic, SecMul };
const Kind allKinds[] = {Kind::Secant, Kind::Muller, Kind::Bolzano, Kind::SecDic, Kind::SecMul};

const char* kindName(Kind k)
{
  switch (k) {
    case Kind::Secant: return "Secant";
    case Kind::Muller: return "Muller";
    case Kind::Bolzano: return "Bolzano";
    case Kind::SecDic: return "SecDic";
    case Kind::SecMul: return "SecMul";
  }
  return "?";
}

struct Outcome {
  double x;
  short status;
  int count;
};

using Setup = std::function<void(Solver&)>;

template <class S>
Outcome solveWith(Residual& r, double a, double b, const Setup& setup, void* datum)
{
  S s;
  s._setEquationToSolve(&r, equationMember(&Residual::value), datum);
  s.set_initial_values(a, b);
  if (setup)
    setup(s);
  double x = s.solve();
  EXPECT_EQ(s.good(), s.status == 0);
  return {x, s.status, s.count};
}

Outcome solve(Kind k, Residual& r, double a, double b, const Setup& setup = {},
              void* datum = nullptr)
{
  switch (k) {
    case Kind::Secant: return solveWith<Secant>(r, a, b, setup, datum);
    case Kind::Muller: return solveWith<Muller>(r, a, b, setup, datum);
    case Kind::Bolzano: return solveWith<Bolzano>(r, a, b, setup, datum);
    case Kind::SecDic: return solveWith<SecDic>(r, a, b, setup, datum);
    case Kind::SecMul: return solveWith<SecMul>(r, a, b, setup, datum);
  }
  return {0, -1, 0};
}

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// a tolerance of 1e-12 within 200 iterations
void tightSetup(Solver& s)
{
  s.set_epsilon(1e-12);
  s.set_maximum_number_of_iterations(200);
}

}  // namespace

TEST(Solver, EveryKindFindsRootsOfSmoothFunctions)
{
  struct Case {
    const char* name;
    std::function<double(double)> f;
    double a, b, root;
  } cases[] = {
      {"cos x = x", [](double x) { return std::cos(x) - x; }, 0, 1, 0.7390851332151607},
      {"Wallis x^3 - 2x - 5", [](double x) { return x * x * x - 2 * x - 5; }, 2, 3,
       2.0945514815423265},
      {"exp x = 10", [](double x) { return std::exp(x) - 10; }, 2, 3, std::log(10.0)},
      {"x^3 = -8 (negative root)", [](double x) { return x * x * x + 8; }, -3, -1, -2},
  };
  int datum = 7;
  for (const Case& c : cases) {
    for (Kind k : allKinds) {
      Residual r(c.f);
      // bisection needs about 30 halvings for 1e-9
      Outcome o = solve(k, r, c.a, c.b, [](Solver& s) { s.set_maximum_number_of_iterations(100); },
                        &datum);
      SCOPED_TRACE(std::string(kindName(k)) + ": " + c.name);
      EXPECT_EQ(o.status, 0);
      EXPECT_NEAR(o.x, c.root, 1e-9 * std::fmax(1.0, std::fabs(c.root)));
      EXPECT_LE(r.calls.size(), 2u * (o.count + 3));
      EXPECT_EQ(r.seenDatum, &datum);
    }
  }
}

TEST(Secant, LinearResidualLandsOnTheRootExactly)
{
  Residual r([](double x) { return x - 2; });
  Secant s;
  s._setEquationToSolve(&r, equationMember(&Residual::value), nullptr);
  s.set_initial_value(1);
  EXPECT_EQ(s.x1, 1.0001);
  EXPECT_EQ(s.solve(), 2.0);
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(r.calls, (std::vector<double>{1, 1.0001, 2, 2}));
}

// A start point is the root only where its residual is zero: a small residual says nothing
// on its own (a function of scale 1e-20, a flat root). Once the root of x - 1 + offset lay
// within 1e-15 of the start, it was taken after one call.
TEST(Secant, OnlyAZeroStartResidualReturnsTheStartAfterOneCall)
{
  struct Case {
    double offset;
    bool oneCall;
  } cases[] = {{5e-16, false}, {-9e-16, false}, {0, true}, {2e-15, false}};
  for (const Case& c : cases) {
    Residual r([&](double x) { return x - 1 + c.offset; });
    Outcome o = solve(Kind::Secant, r, 1, 1.5);
    EXPECT_EQ(o.status, 0) << c.offset;
    // the root 1 - offset, to the spacing of doubles next to 1
    EXPECT_NEAR(o.x, 1 - c.offset, 2.3e-16) << c.offset;
    EXPECT_EQ(r.calls.size() == 1, c.oneCall) << c.offset;
    if (c.oneCall) {
      EXPECT_EQ(o.x, 1.0);
    }
  }
}

TEST(Solver, StartOutsideTheBoundsFailsWithoutCallingTheMember)
{
  struct Case {
    double start;
    short status;
  } cases[] = {{-1, 2}, {11, 3}};
  for (const Case& c : cases) {
    for (Kind k : allKinds) {
      Residual r([](double x) { return x - 5; });
      Outcome o = solve(k, r, c.start, 5, [](Solver& s) { s.set_bounds(0, 10); });
      EXPECT_EQ(o.status, c.status) << kindName(k) << " from " << c.start;
      EXPECT_EQ(o.x, 0.0) << kindName(k);
      EXPECT_TRUE(r.calls.empty()) << kindName(k);
    }
  }
}

TEST(Solver, EvaluationErrorIsStatus4AndTheFlagIsCleared)
{
  for (Kind k : allKinds) {
    Residual r([](double x) { return x; }, [](double) { return true; });
    Outcome o = solve(k, r, 1, 2);
    EXPECT_EQ(o.status, 4) << kindName(k);
    EXPECT_EQ(o.x, 0.0) << kindName(k);
    EXPECT_EQ(r.evaluationError, 0) << kindName(k);
    EXPECT_EQ(r.calls.size(), 1u) << kindName(k);

    // a flag left set before the solve (by an earlier failed solve) is not the start point's
    Residual fresh([](double x) { return x - 1.5; });
    fresh.evaluationError = 1;
    const Outcome next = solve(k, fresh, 1, 2);
    EXPECT_NE(next.status, 4) << kindName(k);
    EXPECT_NEAR(next.x, 1.5, 1e-4) << kindName(k);
    EXPECT_EQ(fresh.evaluationError, 0) << kindName(k);
  }
}

TEST(Solver, FailedFirstMidpointIsNotTakenForARoot)
{
  // The residual of a failed point is not a root: a bracket that loses its first midpoint
  // ends the solve with status 4 instead of shrinking towards that point.
  for (Kind k : {Kind::Bolzano, Kind::Muller}) {
    Residual r([](double x) { return x - 1.7; }, [](double x) { return std::fabs(x - 1.5) < 0.01; });
    Outcome o = solve(k, r, 1, 2, [](Solver& s) { s.set_maximum_number_of_iterations(100); });
    EXPECT_EQ(o.status, 4) << kindName(k);
    EXPECT_EQ(o.x, 1.5) << kindName(k);
    EXPECT_EQ(r.calls.size(), 3u) << kindName(k);
    EXPECT_EQ(r.evaluationError, 0);
  }
}

// A small bracket is a root only around finite residuals of both signs that fell towards
// zero: a pole, a jump, a residual that is not a number, or a last point the member could not
// evaluate is a failure of every bracketing kind, whatever the size of the bracket.
TEST(Solver, SmallBracketWithoutARootIsNoConvergence)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<double(double)> f;
  } cases[] = {
      {"pole 1/(x - 1.3)", [](double x) { return 1 / (x - 1.3); }},
      {"jump from -1 to 1 at 1.3", [](double x) { return x < 1.3 ? -1.0 : 1.0; }},
      {"NaN within 1e-6 of the root 1.7",
       [nan](double x) { return std::fabs(x - 1.7) < 1e-6 ? nan : x - 1.7; }},
  };
  const ::Setup many = [](Solver& s) { s.set_maximum_number_of_iterations(100); };
  for (Kind k : {Kind::Muller, Kind::Bolzano, Kind::SecDic, Kind::SecMul}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kindName(k)) + ": " + c.name);
      Residual r(c.f);
      const Outcome o = solve(k, r, 1, 2, many);
      EXPECT_NE(o.status, 0) << "returned " << o.x;
    }
    // the same bracket on a true root converges; then its last point fails
    Residual smooth([](double x) { return x - 1.7; });
    const Outcome root = solve(k, smooth, 1, 2, many);
    ASSERT_EQ(root.status, 0) << kindName(k);
    const double last = smooth.calls.back();
    Residual failing([](double x) { return x - 1.7; }, [last](double x) { return x == last; });
    const Outcome o = solve(k, failing, 1, 2, many);
    EXPECT_EQ(o.status, 4) << kindName(k) << " returned " << o.x;
  }
}

// A residual that does not fall below those of the bracket ends is no root (a pole, a jump),
// but a bracket whose ends already lie at the rounding of a root, a root on an end or a start
// point, and a flat root ((x - 1)^3, residuals of 1e-27 near it) are roots for every
// bracketing kind; the pole and the step still fail. Two start points on the root were
// refused by SecDic and SecMul (status 4: equal residuals, no secant step).
TEST(Solver, RootsAtTheRoundingOrOnAnEndAreAccepted)
{
  const double below = std::nextafter(1.0, 0.0), above = std::nextafter(1.0, 2.0);
  const auto line = [](double x) { return x - 1; };
  const auto cube = [](double x) { return (x - 1) * (x - 1) * (x - 1); };
  struct Case {
    const char* name;
    std::function<double(double)> f;
    double a, b;
    bool root;
  } cases[] = {
      {"x - 1 on [1 - 1e-16, 1 + 1e-16]", line, 1 - 1e-16, 1 + 1e-16, true},
      {"x - 1 on the doubles next to 1", line, below, above, true},
      {"x - 1, root on the lower end", line, 1, 2, true},
      {"x - 1, root on the upper end", line, 0, 1, true},
      {"x - 1, root on the lower end, ends one double apart", line, 1, above, true},
      {"x - 1, both start points on the root", line, 1, 1, true},
      {"(x - 1)^3 on [0.5, 2]", cube, 0.5, 2, true},
      {"(x - 1)^3 on [1 - 1e-6, 1 + 2e-6]", cube, 1 - 1e-6, 1 + 2e-6, true},
      {"(x - 1)^3, root on the upper end", cube, 0, 1, true},
      {"pole 1/(x - 1.3) on [1, 2]", [](double x) { return 1 / (x - 1.3); }, 1, 2, false},
      {"step from -1 to 1 at 1.3 on [1, 2]", [](double x) { return x < 1.3 ? -1.0 : 1.0; }, 1,
       2, false},
  };
  const ::Setup many = [](Solver& s) { s.set_maximum_number_of_iterations(200); };
  for (Kind k : {Kind::Muller, Kind::Bolzano, Kind::SecDic, Kind::SecMul}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kindName(k)) + ": " + c.name);
      Residual r(c.f);
      const Outcome o = solve(k, r, c.a, c.b, many);
      if (!c.root) {
        EXPECT_NE(o.status, 0) << "returned " << o.x;
        continue;
      }
      EXPECT_EQ(o.status, 0);
      // the cube's residual is below 1e-27 within 1e-9 of its root
      EXPECT_NEAR(o.x, 1, 1e-9);
    }
  }
}

// Every kind over functions of different scales and flatness, from start pairs on both sides
// of the root, close to it, on it, or on one side only: a solve either fails or returns a
// point within what the function resolves of its root. A small residual or a small step is
// no root by itself: (x - 1)^3 is below 1e-15 within 1e-5 of its root, 1e-20 (x - 1)
// everywhere near it, and next to the pole of 1/(x - 1.3) a huge residual makes a small
// secant step. Closed forms: the root of x - 1, (x - 1)^3 and their scaled forms is 1 and
// exp(x) - e is 0 at 1 (e rounded to a double moves it by less than 1e-16).
TEST(Solver, SolvesReturnTheRootWithinItsResolutionOrFail)
{
  const auto line = [](double x) { return x - 1; };
  const auto cube = [](double x) { return (x - 1) * (x - 1) * (x - 1); };
  // rounding of order 1e-15 near 1: the root is resolved to the cube root of 3e-14
  const auto expanded = [](double x) { return x * x * x - 3 * x * x + 3 * x - 1; };
  const auto tiny = [](double x) { return 1e-20 * (x - 1); };
  const auto huge = [](double x) { return 1e20 * (x - 1); };
  const auto exponential = [](double x) { return std::exp(x) - std::exp(1.0); };
  const auto pole = [](double x) { return 1 / (x - 1.3); };
  const auto step = [](double x) { return x < 1.3 ? -1.0 : 1.0; };
  const double exact = 1e-11;  // ten times the tolerance asked below
  struct Function {
    const char* name;
    std::function<double(double)> f;
    double tolerance;  // distance from 1 the function resolves; 0: no root
  } functions[] = {
      {"x - 1", line, exact},
      {"(x - 1)^3", cube, exact},
      {"x^3 - 3x^2 + 3x - 1", expanded, 3.2e-5},
      {"1e-20 (x - 1)", tiny, exact},
      {"1e20 (x - 1)", huge, exact},
      {"exp(x) - e", exponential, exact},
      {"pole 1/(x - 1.3)", pole, 0},
      {"step from -1 to 1 at 1.3", step, 0},
  };
  struct Starts {
    double a, b;
  } starts[] = {
      {1 - 1e-5, 1 + 1e-5}, {1 - 1e-6, 1 + 2e-6},   {1 - 1e-16, 1 + 1e-16}, {0.5, 2},
      {1, 2},               {0, 1},                 {1.5, 2},               {2, 1.5},
      {0.9, 0.95},          {1.3 + 1e-12, 2},       {2, 1.3 + 1e-12},       {1.3 - 1e-12, 1},
  };
  const ::Setup setup = tightSetup;
  for (const Function& fn : functions) {
    for (const Starts& st : starts) {
      for (Kind k : allKinds) {
        Residual r(fn.f);
        const Outcome o = solve(k, r, st.a, st.b, setup);
        std::ostringstream where;
        where.precision(17);
        where << kindName(k) << ": " << fn.name << " from " << st.a << ", " << st.b;
        SCOPED_TRACE(where.str());
        if (o.status != 0)
          continue;
        EXPECT_GT(fn.tolerance, 0) << "no root, returned " << o.x;
        if (fn.tolerance > 0) {
          EXPECT_NEAR(o.x, 1, fn.tolerance);
        }
      }
    }
  }
  // the secant kinds find the root of the exact forms from both sides of it
  for (const Function& fn : functions) {
    if (fn.tolerance != exact)
      continue;
    for (Kind k : {Kind::Secant, Kind::SecDic, Kind::SecMul}) {
      for (const Starts& st : {Starts{1 - 1e-5, 1 + 1e-5}, Starts{1 - 1e-6, 1 + 2e-6}}) {
        Residual r(fn.f);
        const Outcome o = solve(k, r, st.a, st.b, setup);
        EXPECT_EQ(o.status, 0) << kindName(k) << ": " << fn.name << " from " << st.a;
        EXPECT_NEAR(o.x, 1, exact) << kindName(k) << ": " << fn.name << " from " << st.a;
      }
    }
  }
}

// Start points a few doubles from a pole: the residuals there are some 1e15 and their
// difference as large, so the first secant step is a few doubles long and the solve must not
// take that small step for convergence, nor divide by the nearly equal residuals of points on
// both sides of an even pole. Either a root is found or the solve fails. Closed forms:
// (x - 1)/(x - 1.3) is 0 at 1, tan x at the multiples of pi (pole at pi/2); 1/(x - 1.3) and
// 1/(x - 1.3)^2 have no root.
TEST(Solver, StartsBesideAPoleGiveTheRootOrFail)
{
  const double pole = 1.3, halfPi = std::acos(0.0);
  // the double `steps` doubles from x (below it for a negative count)
  const auto doubles = [](double x, int steps) {
    for (int k = 0; k < std::abs(steps); ++k)
      x = std::nextafter(x, steps > 0 ? 2 * x : 0.0);
    return x;
  };
  struct Function {
    const char* name;
    std::function<double(double)> f;
    double at;      // the pole
    double root;    // NaN: none
    double period;  // of the roots; 0: one root
  } functions[] = {
      {"1/(x - 1.3)", [](double x) { return 1 / (x - 1.3); }, pole, NAN, 0},
      {"1/(x - 1.3)^2", [](double x) { return 1 / ((x - 1.3) * (x - 1.3)); }, pole, NAN, 0},
      {"(x - 1)/(x - 1.3)", [](double x) { return (x - 1) / (x - 1.3); }, pole, 1, 0},
      {"tan x", [](double x) { return std::tan(x); }, halfPi, 0, M_PI},
  };
  struct Starts {
    int a, b;  // doubles from the pole
  } starts[] = {{1, 2}, {2, 4}, {-2, -1}, {-4, -2}, {-1, 1}, {-3, 2}, {1, 8}, {1, 1000}};
  const ::Setup setup = tightSetup;
  for (const Function& fn : functions) {
    for (const Starts& st : starts) {
      for (Kind k : allKinds) {
        Residual r(fn.f);
        const double a = doubles(fn.at, st.a), b = doubles(fn.at, st.b);
        const Outcome o = solve(k, r, a, b, setup);
        std::ostringstream where;
        where.precision(17);
        where << kindName(k) << ": " << fn.name << " from " << a << ", " << b;
        SCOPED_TRACE(where.str());
        if (o.status != 0)
          continue;
        ASSERT_TRUE(std::isfinite(fn.root)) << "no root, returned " << o.x;
        const double root =
            fn.period > 0 ? fn.root + fn.period * std::round((o.x - fn.root) / fn.period) : fn.root;
        EXPECT_NEAR(o.x, root, 1e-11 * std::fmax(1.0, std::fabs(root)));
      }
    }
  }
}

TEST(Secant, FailingTrialIsRetriedWithHalfTheStep)
{
  // exp(x) - 10 cannot be evaluated above 3; the first secant step from 0 lands near 9.
  Residual r([](double x) { return std::exp(x) - 10; }, [](double x) { return x > 3; });
  Outcome o = solve(Kind::Secant, r, 0, 0.0001);
  EXPECT_EQ(o.status, 0);
  EXPECT_NEAR(o.x, std::log(10.0), 1e-12);
  EXPECT_EQ(r.evaluationError, 0);
  int failures = 0;
  double base = r.calls[1];  // latest accepted point
  for (size_t i = 2; i < r.calls.size(); ++i) {
    if (r.calls[i - 1] > 3) {
      ++failures;
      EXPECT_NEAR(r.calls[i] - base, (r.calls[i - 1] - base) / 2, 1e-12) << i;
    }
    if (r.calls[i] <= 3)
      base = r.calls[i];
  }
  EXPECT_GE(failures, 2);
}

TEST(Secant, SevenFailedTrialsEndWithStatus4)
{
  // The root 5 lies in the region the member cannot evaluate.
  Residual r([](double x) { return x - 5; }, [](double x) { return x > 3; });
  Outcome o = solve(Kind::Secant, r, 0, 1);
  EXPECT_EQ(o.status, 4);
  EXPECT_EQ(r.evaluationError, 0);
  // from 1 to 3 at half the step, then seven halvings of the step 3 -> 5
  ASSERT_EQ(r.calls.size(), 2u + 2u + 7u);
  EXPECT_EQ(r.calls[3], 3.0);
  for (int i = 0; i < 7; ++i)
    EXPECT_DOUBLE_EQ(r.calls[4 + i], 3 + 2 / std::pow(2.0, i));
  EXPECT_DOUBLE_EQ(o.x, 3 + 2.0 / 64);  // the last trial is taken whatever its status
}

TEST(Secant, StepLimitBoundsEveryAcceptedStep)
{
  Residual r([](double x) { return x - 10; });
  Secant s;
  s._setEquationToSolve(&r, equationMember(&Residual::value), nullptr);
  s.set_initial_value(0);
  s.set_variations_limit(0.5);
  s.set_maximum_number_of_iterations(100);
  EXPECT_EQ(s.solve(), 10.0);
  EXPECT_EQ(s.status, 0);
  ASSERT_GE(r.calls.size(), 21u);
  for (size_t i = 2; i < r.calls.size(); ++i)
    EXPECT_LE(std::fabs(r.calls[i] - r.calls[i - 1]), 0.5 + 1e-12) << i;
}

TEST(Secant, OscillationFlagRetriesAGrowingResidualWithHalfTheFactor)
{
  const TraceSwitch trace(true);  // the traces these checks read
  // Beyond |x| = 1.39 a full step on atan overshoots to a larger residual.
  for (short printing : {0, 1}) {
    Residual r([](double x) { return std::atan(x); });
    Secant s;
    s._setEquationToSolve(&r, equationMember(&Residual::value), nullptr);
    s.set_initial_value(1.5);
    s.set_oscillationflag(1);
    s.set_printing_flag(printing);
    testing::internal::CaptureStdout();
    double x = s.solve();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.status, 0);
    EXPECT_NEAR(x, 0, 1e-12);
    ASSERT_GE(r.calls.size(), 4u);
    EXPECT_GT(std::fabs(std::atan(r.calls[2])), std::fabs(std::atan(r.calls[1])));
    EXPECT_NEAR(r.calls[3] - r.calls[1], (r.calls[2] - r.calls[1]) / 2, 1e-12);
    EXPECT_EQ(out.find("Increase of the module of the function") != std::string::npos,
              printing != 0);
    if (!printing) {
      EXPECT_EQ(out, "");
    }
  }
}

TEST(Solver, NoSignChangeInTheBracket)
{
  const TraceSwitch trace(true);  // the traces these checks read
  struct Case {
    Kind kind;
    short status;
  } cases[] = {{Kind::Muller, 4}, {Kind::Bolzano, 1}};
  for (const Case& c : cases) {
    for (short printing : {0, 1}) {
      Residual r([](double x) { return x * x + 1; });
      testing::internal::CaptureStdout();
      Outcome o = solve(c.kind, r, -1, 2, [&](Solver& s) { s.set_printing_flag(printing); });
      std::string out = testing::internal::GetCapturedStdout();
      EXPECT_EQ(o.status, c.status) << kindName(c.kind);
      EXPECT_EQ(o.x, 0.0);
      EXPECT_EQ(r.calls.size(), 2u);
      EXPECT_EQ(out, printing ? "Initialization error\n" : "") << kindName(c.kind);
    }
  }
}

TEST(Solver, ConvergenceTestIsAbsoluteBelowOneAndRelativeAbove)
{
  struct Case {
    double x0, step;
    short statusBefore;
    bool stops;
    short status;
    int count;  // iterations counted: none on a small step
  } cases[] = {
      {1e-3, 0.9e-9, 0, true, 0, 0},  {1e-3, 1.1e-9, 0, false, 0, 1},
      {500, 4.9e-7, 0, true, 0, 0},   {500, 5.1e-7, 0, false, 0, 1},
      {-500, 4.9e-7, 0, true, 0, 0},  {-500, 5.1e-7, 0, false, 0, 1},
      // a small step after a failed evaluation stops on that failure: its point is no root
      {2, 1e-12, 4, true, 4, 0},      {2, 1e-3, 4, true, 4, 1},
      // a residual that grew at a small step lies at the rounding: a root
      {2, 1e-12, 5, true, 0, 0},
  };
  for (const Case& c : cases) {
    Secant s;
    s.x0 = c.x0;
    s.x1 = c.x0 + c.step;
    s.status = c.statusBefore;
    EXPECT_EQ(s.convergence(), c.stops) << c.x0 << " " << c.step;
    EXPECT_EQ(s.status, c.status) << c.x0 << " " << c.step;
    EXPECT_EQ(s.count, c.count) << c.x0 << " " << c.step;
  }
}

TEST(Solver, DefaultIterationLimits)
{
  EXPECT_EQ(Muller().maximum, 60);
  EXPECT_EQ(Secant().maximum, 15);
  EXPECT_EQ(Bolzano().maximum, 15);
  EXPECT_EQ(SecDic().maximum, 15);
  EXPECT_EQ(SecMul().maximum, 15);

  auto noRoot = [](double x) { return std::exp(x); };
  auto jump = [](double x) { return x < 1.0 / 3 ? -1.0 : 1.0; };  // a sign change, no root
  struct Case {
    Kind kind;
    std::function<double(double)> f;
    double a, b;
    int maximum;
  } cases[] = {
      {Kind::Secant, noRoot, 0, 0.0001, 15}, {Kind::SecDic, noRoot, 0, 0.0001, 15},
      {Kind::SecMul, noRoot, 0, 0.0001, 15}, {Kind::Bolzano, jump, -1e30, 1e30, 15},
      {Kind::Muller, jump, -1e30, 1e30, 60},
  };
  for (const Case& c : cases) {
    Residual r(c.f);
    Outcome o = solve(c.kind, r, c.a, c.b);
    EXPECT_EQ(o.status, 1) << kindName(c.kind);
    EXPECT_EQ(o.count, c.maximum + 1) << kindName(c.kind);
    EXPECT_LE(r.calls.size(), 2u * (c.maximum + 4)) << kindName(c.kind);
  }
}

TEST(Solver, ExactRootClosesTheMullerBracket)
{
  // The first interpolation of x - 2 through 0, 1.5, 3 gives 2 exactly; the bracket closes on
  // it at once instead of keeping its far end until the iteration limit.
  for (Kind k : {Kind::Muller, Kind::SecMul}) {
    Residual r([](double x) { return x - 2; });
    Outcome o = solve(k, r, 0, 3);
    EXPECT_EQ(o.status, 0) << kindName(k);
    EXPECT_EQ(o.x, 2.0) << kindName(k);
    EXPECT_EQ(o.count, 0) << kindName(k);
    EXPECT_EQ(r.calls.size(), 4u) << kindName(k);
  }
  // a start point that is a root
  Residual r([](double x) { return (x - 2) * (x - 2) * (x - 2); });
  Outcome o = solve(Kind::Muller, r, 1, 2);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.x, 2.0);
}

TEST(Solver, EqualResidualsEndTheSecantStepsWithoutHanging)
{
  // A plateau gives two equal residuals: the secant step has no finite value. The solve ends
  // with status 4 on the latest evaluated point and never hands infinity to the model.
  auto plateau = [](double x) { return x < 5 ? 1.0 : x - 6; };
  struct Case {
    Kind kind;
    double a, b;
  } cases[] = {
      {Kind::Secant, 0, 0.0001}, {Kind::SecDic, 0, 0.0001}, {Kind::SecMul, 0, 0.0001},
      {Kind::Secant, 3, 3},  // equal start points: 0/0
  };
  for (const Case& c : cases) {
    Residual r(plateau);
    Outcome o = solve(c.kind, r, c.a, c.b);
    EXPECT_EQ(o.status, 4) << kindName(c.kind);
    EXPECT_EQ(o.x, c.b) << kindName(c.kind);
    EXPECT_EQ(r.calls.size(), 2u) << kindName(c.kind);
    EXPECT_EQ(o.count, 1) << kindName(c.kind);
  }
  // With a step limit the infinite step is cut to the limit: the solve walks along the
  // plateau with finite points until the iteration limit.
  Residual r(plateau);
  Outcome o = solve(Kind::Secant, r, 0, 0.0001, [](Solver& s) {
    s.set_variations_limit(1);
    s.set_maximum_number_of_iterations(100);
  });
  for (double x : r.calls)
    EXPECT_TRUE(std::isfinite(x));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(r.calls.size(), 2u + 101u);
}

TEST(Solver, TracesOnlyWithThePrintingFlag)
{
  const TraceSwitch trace(true);  // the traces these checks read
  for (Kind k : allKinds) {
    Residual r([](double x) { return std::cos(x) - x; });
    testing::internal::CaptureStdout();
    solve(k, r, 0, 1, [](Solver& s) { s.set_maximum_number_of_iterations(100); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << kindName(k);
    testing::internal::CaptureStdout();
    solve(k, r, 0, 1, [](Solver& s) {
      s.set_maximum_number_of_iterations(100);
      s.set_printing_flag(1);
    });
    EXPECT_NE(testing::internal::GetCapturedStdout(), "") << kindName(k);
  }

  Residual r([](double x) { return x - 2; });
  Secant s;
  s._setEquationToSolve(&r, equationMember(&Residual::value), nullptr);
  s.set_initial_value(1);
  s.set_printing_flag(1);
  testing::internal::CaptureStdout();
  s.solve();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "   0\t           1\t      1.0001\t     -0.9999\n"
            "   1\t      1.0001\t           2\t           0\n"
            "   1\t           2\t           2\t           0\n");
}

TEST(Solver, PlotWritesTheCurveAndTheGnuplotScript)
{
  TempDir dir(true);
  Residual r([](double x) { return x * x - 1; }, [](double x) { return x == 1.5; });
  Secant s;
  s._setEquationToSolve(&r, equationMember(&Residual::value), nullptr);
  s.set_bounds(10, 20);  // the plot ignores the bounds

  testing::internal::CaptureStderr();
  s.plot(0, 2, 4, 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile("solver.txt"),
            "           0\t          -1\n"
            "         0.5\t       -0.75\n"
            "           1\t           0\n"
            "         1.5\t       1e+30\n"
            "           2\t           3\n");
  EXPECT_EQ(r.evaluationError, 0);
  EXPECT_EQ(readFile("solver.gp"), std::string("reset\n") + gnuplotDefaultTerminalLine() +
                                       "\nset timestamp\n"
                                       "set title \"Solver - Curve check\"\n"
                                       "set xlabel \"x\"\n"
                                       "set ylabel \"f(x)\"\n"
                                       "set style data lines\n"
                                       "set xzeroaxis lt 2 lw 0.5\n"
                                       "plot 'solver.txt'\n");

  // geometric steps, and a NaN printed without sign
  r.f = [](double x) { return x < 50 ? x - 1 : -std::numeric_limits<double>::quiet_NaN(); };
  testing::internal::CaptureStderr();
  s.plot(1, 100, 2, 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile("solver.txt"),
            "           1\t           0\n"
            "          10\t           9\n"
            "         100\t         nan\n");
}

TEST(Solver, PlotGivesUpWhenAFileCannotBeWritten)
{
  TempDir dir(true);
  Residual r([](double x) { return x; });
  Secant s;
  s._setEquationToSolve(&r, equationMember(&Residual::value), nullptr);

  std::filesystem::create_directory("solver.txt");
  testing::internal::CaptureStderr();
  s.plot(0, 1, 10, 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("solver.txt"), std::string::npos);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_FALSE(std::filesystem::exists("solver.gp"));

  std::filesystem::remove("solver.txt");
  std::filesystem::create_directory("solver.gp");
  testing::internal::CaptureStderr();
  s.plot(0, 1, 10, 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("solver.gp"), std::string::npos);
  EXPECT_EQ(r.calls.size(), 11u);
}
