#include "kaldux/numeric/NewtonRaphson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TraceSwitch.h"

using namespace kaldux;

namespace {

// A residual with its derivative, recording the points it was asked for; a point for which
// 'invalid' holds is reported through the error flag.
class Residual : public Equation {
public:
  using Function = std::function<void(double, double&, double&)>;
  explicit Residual(Function f_, std::function<bool(double)> invalid_ = {})
      : f(std::move(f_)), invalid(std::move(invalid_))
  {
  }

  void value(double x, double& fx, double& dfdx)
  {
    EXPECT_TRUE(std::isfinite(x)) << "the model was handed " << x;
    EXPECT_EQ(evaluationError, 0) << "stale error flag at " << x;
    calls.push_back(x);
    f(x, fx, dfdx);
    if (invalid && invalid(x))
      evaluationError = 1;
  }

  Function f;
  std::function<bool(double)> invalid;
  std::vector<double> calls;
};

Residual::Function square(double c)  // x^2 - c
{
  return [c](double x, double& f, double& d) {
    f = x * x - c;
    d = 2 * x;
  };
}

void bind(NewtonRaphson& nr, Residual& r, double start)
{
  nr._setEquationToSolve(&r, equationMember(&Residual::value));
  nr.set_initial_value(start);
}

// The Newton map of sign(x - r) sqrt|x - r| is x -> 2r - x: Newton jumps between two points
// on either side of the root for ever.
Residual::Function signedSqrt(double root)
{
  return [root](double x, double& f, double& d) {
    double s = std::sqrt(std::fabs(x - root));
    f = x >= root ? s : -s;
    d = 1 / (2 * s);
  };
}

// A quintic with f(1) = -1, f'(1) = 0.5, f(3) = 1, f'(3) = 1, f(2) = 5, f'(2) = -1: Newton from
// 1 visits 3, then 2 (a non-root between the two best points), then 7.
void quintic(double x, double& f, double& d)
{
  double p = -1 + 6 * (x - 1) - 5 * (x - 1) * (x - 2);
  double dp = 6 - 5 * (2 * x - 3);
  double w = (x - 1) * (x - 2) * (x - 3);
  double dw = (x - 2) * (x - 3) + (x - 1) * (x - 3) + (x - 1) * (x - 2);
  double g = -5.25 + 7.25 * (x - 1) - 2.125 * (x - 1) * (x - 2);
  double dg = 7.25 - 2.125 * (2 * x - 3);
  f = p + w * g;
  d = dp + dw * g + w * dg;
}

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(NewtonRaphson, SquareRootOfFourInSixNewtonSteps)
{
  Residual r(square(4));
  NewtonRaphson nr;
  bind(nr, r, 1);
  EXPECT_DOUBLE_EQ(nr.solve(), 2.0);
  EXPECT_EQ(nr.status, 0);
  EXPECT_TRUE(nr.good());
  EXPECT_EQ(nr.count, 7);         // the start evaluation and six steps
  EXPECT_EQ(r.calls.size(), 7u);  // one call per step
  EXPECT_EQ(r.calls[1], 2.5);
  EXPECT_EQ(r.calls[2], 2.05);
}

TEST(NewtonRaphson, ConvergenceToleranceUsesTheSignedBasePoint)
{
  struct Case {
    double x0, step;
    bool stops;
  } cases[] = {
      {5, 3e-9, true},     // relative: 5e-9
      {-5, 3e-9, false},   // absolute for negative x0: 1e-9, not 5e-9
      {-5, 0.9e-9, true},  //
      {0.5, 0.9e-9, true}, {0.5, 1.1e-9, false},
  };
  for (const Case& c : cases) {
    NewtonRaphson nr;
    nr.x0 = c.x0;
    nr.x1 = c.x0 + c.step;
    EXPECT_EQ(nr.convergence(), c.stops) << c.x0 << " " << c.step;
    EXPECT_EQ(nr.status, 0);
    EXPECT_EQ(nr.count, 1);
  }
}

TEST(NewtonRaphson, StartOutsideTheBoundsReturnsNaN)
{
  const TraceSwitch trace(true);  // the traces these checks read
  struct Case {
    double start;
    short status;
    const char* message;
  } cases[] = {{-1, 2, "Too low value: x1 -1.000000 < xmax 0.000000 \n"},
               {11, 3, "Too high value: x1 : 11.000000 > xmax : 10.000000 \n"}};
  for (const Case& c : cases) {
    for (short printing : {0, 1}) {
      Residual r(square(4));
      NewtonRaphson nr;
      bind(nr, r, c.start);
      nr.set_bounds(0, 10);
      nr.set_printing_flag(printing);
      testing::internal::CaptureStdout();
      double x = nr.solve();
      std::string out = testing::internal::GetCapturedStdout();
      EXPECT_TRUE(std::isnan(x));
      EXPECT_EQ(nr.status, c.status);
      EXPECT_TRUE(r.calls.empty());
      EXPECT_EQ(out, printing ? c.message : "");
    }
  }
}

TEST(NewtonRaphson, ZeroDerivativeAtTheStart)
{
  const TraceSwitch trace(true);  // the traces these checks read
  // x^2 - 4 at 0: the step is infinite. With bounds every trial is above them (status 3);
  // without, the trial is no number the model can take (status 4). Either way the model is
  // called at the start only and the infinite trial point is returned.
  for (bool bounds : {true, false}) {
    Residual r(square(4));
    NewtonRaphson nr;
    bind(nr, r, 0);
    if (bounds)
      nr.set_bounds(-10, 10);
    nr.set_printing_flag(1);
    testing::internal::CaptureStdout();
    double x = nr.solve();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nr.status, bounds ? 3 : 4);
    EXPECT_TRUE(std::isinf(x));
    EXPECT_EQ(r.calls.size(), 1u);
    size_t trials = 0;
    for (size_t at = out.find("\t r "); at != std::string::npos; at = out.find("\t r ", at + 1))
      ++trials;
    EXPECT_EQ(trials, 10u);  // r = 1 down to 1/512
    EXPECT_NE(out.find(bounds ? "Too high value" : "Function evaluation error"), std::string::npos);
    EXPECT_NE(out.find("Calculation failure"), std::string::npos);
  }
}

TEST(NewtonRaphson, GrowthAndConvexityChecks)
{
  const TraceSwitch trace(true);  // the traces these checks read
  struct Case {
    const char* name;
    Residual::Function f;
    double start;
    short status;
    const char* message;
  } cases[] = {
      {"derivative of the wrong sign: every step goes uphill",
       [](double x, double& f, double& d) {
         f = x - 2;
         d = -1;
       },
       0, 5, "Increase of the module of the function: |fx1|"},
      {"x^2 + 1 from 0.001: every step crosses the minimum", square(-1), 0.001, 6,
       "Change of the convexity\n"},
  };
  for (const Case& c : cases) {
    Residual r(c.f);
    NewtonRaphson nr;
    bind(nr, r, c.start);
    nr.set_oscillationflag(1);
    nr.set_printing_flag(1);
    testing::internal::CaptureStdout();
    nr.solve();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nr.status, c.status) << c.name;
    EXPECT_EQ(r.calls.size(), 11u) << c.name;  // the start and ten relaxed trials
    EXPECT_NE(out.find(c.message), std::string::npos) << c.name;
  }
}

TEST(NewtonRaphson, OscillationFlagRetriesAGrowingResidualWithHalfTheFactor)
{
  auto atan = [](double x, double& f, double& d) {
    f = std::atan(x);
    d = 1 / (1 + x * x);
  };
  Residual r(atan);
  NewtonRaphson nr;
  bind(nr, r, 1.5);
  nr.set_oscillationflag(1);
  EXPECT_NEAR(nr.solve(), 0, 1e-12);
  EXPECT_EQ(nr.status, 0);
  ASSERT_GE(r.calls.size(), 3u);
  double step = std::atan(1.5) * (1 + 1.5 * 1.5);
  EXPECT_DOUBLE_EQ(r.calls[1], 1.5 - step);        // rejected: |atan| grows
  EXPECT_DOUBLE_EQ(r.calls[2], 1.5 - step / 2);    // accepted

  // without the check the full steps run away from the root
  Residual free(atan);
  NewtonRaphson plain;
  bind(plain, free, 1.5);
  plain.solve();
  EXPECT_FALSE(plain.good());
}

TEST(NewtonRaphson, EvaluationErrorIsStatus4AndTheFlagIsCleared)
{
  auto exp10 = [](double x, double& f, double& d) {
    f = std::exp(x) - 10;
    d = std::exp(x);
  };
  // a start point the model refuses
  Residual refused(exp10, [](double) { return true; });
  NewtonRaphson nr;
  bind(nr, refused, 0);
  EXPECT_TRUE(std::isnan(nr.solve()));
  EXPECT_EQ(nr.status, 4);
  EXPECT_EQ(refused.evaluationError, 0);

  // refused above 3: the first step from 0 lands on 9 and is halved twice
  Residual r(exp10, [](double x) { return x > 3; });
  bind(nr, r, 0);
  EXPECT_NEAR(nr.solve(), std::log(10.0), 1e-12);
  EXPECT_EQ(nr.status, 0);
  EXPECT_EQ(r.evaluationError, 0);
  ASSERT_GE(r.calls.size(), 4u);
  EXPECT_EQ(r.calls[1], 9.0);
  EXPECT_EQ(r.calls[2], 4.5);
  EXPECT_EQ(r.calls[3], 2.25);

  // a flag left set before the solve (by an earlier failed solve) is not the start point's
  Residual fresh(exp10);
  fresh.evaluationError = 1;
  bind(nr, fresh, 0);
  EXPECT_NEAR(nr.solve(), std::log(10.0), 1e-12);
  EXPECT_EQ(nr.status, 0);
}

TEST(NewtonRaphson, BisectionFallbackConvergesToTheRoot)
{
  // Newton oscillates between 3.5 and 1.1 around the root 2.3; the bisection between them
  // stops when its bracket is narrower than the tolerance.
  Residual r(signedSqrt(2.3));
  NewtonRaphson nr;
  bind(nr, r, 3.5);
  nr.set_maximum_number_of_iterations(40);
  double x = nr.solve();
  EXPECT_EQ(nr.status, 0);
  EXPECT_NEAR(x, 2.3, 1e-9 * 2.3);
  EXPECT_LT(std::fabs(nr.xpos - nr.xneg), 1e-9 * 2.3);
  EXPECT_LE(nr.count, 40);

  // the bisection keeps the iteration limit
  Residual limited(signedSqrt(2.3));
  NewtonRaphson few;
  bind(few, limited, 3.5);
  few.solve();
  EXPECT_EQ(few.status, 1);
  EXPECT_EQ(few.count, 16);
}

TEST(NewtonRaphson, BisectionFallbackReportsNoSuccessAwayFromTheRoot)
{
  // Newton from 1 accepts 3 (best positive), 2 and 7, then hits the limit; the last Newton
  // base point 2 is the midpoint of the best points but f(2) = 5. The bisection must not
  // stop there with success.
  Residual r(quintic);
  NewtonRaphson nr;
  bind(nr, r, 1);
  nr.set_maximum_number_of_iterations(3);
  double x = nr.solve();
  ASSERT_GE(r.calls.size(), 5u);
  EXPECT_EQ(r.calls[1], 3.0);
  EXPECT_EQ(r.calls[2], 2.0);
  EXPECT_EQ(r.calls[3], 7.0);
  EXPECT_EQ(r.calls[4], 2.0);  // first midpoint
  double f = 0, d = 0;
  quintic(x, f, d);
  EXPECT_TRUE(!nr.good() || std::fabs(f) < 1e-6) << "success at " << x << " where f = " << f;
  EXPECT_EQ(nr.status, 1);
}

TEST(NewtonRaphson, TracesOnlyWithThePrintingFlag)
{
  const TraceSwitch trace(true);  // the traces these checks read
  for (short printing : {0, 1}) {
    Residual r(square(4));
    NewtonRaphson nr;
    bind(nr, r, 1);
    nr.set_printing_flag(printing);
    testing::internal::CaptureStdout();
    nr.solve();
    std::string out = testing::internal::GetCapturedStdout();
    if (printing) {
      EXPECT_EQ(out.rfind("i  1\tx0            1\tx1          2.5\t fx1         2.25\t r     1\n", 0),
                0u)
          << out;
    } else {
      EXPECT_EQ(out, "");
    }
  }
}

TEST(NewtonRaphson, PlotAndDerivativeCheck)
{
  TempDir dir(true);
  Residual r([](double x, double& f, double& d) {
    f = x * x * x;
    d = 3 * x * x;
  }, [](double x) { return x == 1; });
  NewtonRaphson nr;
  nr._setEquationToSolve(&r, equationMember(&Residual::value));
  nr.plot(0, 2, 4);
  EXPECT_EQ(readFile("nr"), "0 0\n0.5 0.125\n1 1\n1.5 3.375\n2 8\n");
  EXPECT_EQ(r.evaluationError, 0);

  testing::internal::CaptureStdout();
  nr.check_derivatives(2, 1e-3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Check derivatives at 2.000000\n\tAnal. : 12  Num. : 12\n");
  EXPECT_EQ(nr.x1, 2 + 1e-3);
  EXPECT_EQ(r.calls.back(), 2 + 1e-3);
}
