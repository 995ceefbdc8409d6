// The derivative checker's report: analytic and central-difference columns side by side.

#include <gtest/gtest.h>

#include <cstdlib>

#include "GraphCheck.h"
#include "kaldux/expression/Expression.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/numeric/Equation.h"

using namespace kaldux;
using graphcheck::printed;

namespace {

// An owner whose graph is a Sum2 of two leaves, x0^2 and x0 x1, written with their exact
// derivatives.
class Quadratic : public Equation {
public:
  // Members are destroyed in reverse order, so root goes before the leaves it is tied to.
  Leaf a, b;
  Sum2 root;

  // With link false the graph is the same, but the checker has no way to recompute the leaves.
  explicit Quadratic(bool link)
  {
    a.setName("a"), b.setName("b"), root.setName("s");
    a.retain(), b.retain(), root.retain();
    root.tie2(a, b);
    // Only the root is sized, yet leaves writes through a.dv(0, 0) and b.dv(1, 0), so this call
    // has to reach both operands.
    root.number_of_variables(2);
    root.analyze_dependencies();
    if (link)
      Expression::setDebugLink(this, equationMember(&Quadratic::leaves));
  }
  // The link is static state that outlives this object; left in place, it would call a destroyed
  // owner.
  ~Quadratic() { Expression::clearDebugLink(this); }

  // Entries that are zero for every x, such as a.dv(1), are not written and rely on the storage
  // starting at zero.
  void leaves(double* x)
  {
    *a.dv() = x[0] * x[0];
    *a.dv(0) = 2 * x[0];
    *a.dv(0, 0) = 2;
    *b.dv() = x[0] * x[1];
    *b.dv(0) = x[1];
    *b.dv(1) = x[0];
    *b.dv(1, 0) = 1;
  }
};

}  // namespace

TEST(ExpressionCheck, CentralDifferencesOfPolynomialLeavesAreExact)
{
  // At (1.5, -2) the root is 2.25 - 3 = -0.75, with derivatives 2*1.5 - 2 = 1 and 1.5. A central
  // difference has no truncation error on a quadratic, so the tolerance only covers rounding.
  Quadratic q(true);
  double x[2] = {1.5, -2};
  double h[2] = {1e-3, 1e-3};
  using Check = void (Expression::*)(FILE*, double*, double*);
  // check1 and check2 are overloaded; the cast picks the form that covers all variables.
  for (Check check : {Check(&Expression::check1), Check(&Expression::check2)}) {
    std::string report = printed([&](FILE* f) { (q.root.*check)(f, x, h); });
    auto pairs = graphcheck::checkerColumns(report);
    // Without this, a report with no pairs would pass the loop below.
    ASSERT_FALSE(pairs.empty());
    for (auto [analytic, numeric] : pairs)
      EXPECT_NEAR(analytic, numeric, 1e-8) << report;
  }
  // the graph is left evaluated at x
  EXPECT_DOUBLE_EQ(*q.root.dv(), 1.5 * 1.5 + 1.5 * -2);
  // The checker displaces x to form its differences and has to put it back.
  EXPECT_EQ(x[0], 1.5);
  std::string first = printed([&](FILE* f) { q.root.check1(f, x, h); });
  EXPECT_EQ(first.substr(0, first.find('\n', first.find('\n') + 1) + 1), "Value    -0.75\n\n");
  char expected[128];
  std::snprintf(expected, sizeof expected, "der. ana. ( 0 )   %22s\n     num.         %22s\n", "1",
                "1");
  EXPECT_NE(first.find(expected), std::string::npos) << first;
}

TEST(ExpressionCheck, WithoutADebugLinkTheLeavesDoNotMove)
{
  Quadratic q(false);
  // Drops any link still registered on this thread, which would otherwise move the leaves.
  Expression::setDebugLink(nullptr, nullptr);
  // The leaves are written once by hand, so the analytic column is right while the differences see
  // the same value on both sides and give 0. The temporary array lives until the call returns.
  q.leaves(std::array<double, 2>{1.5, -2}.data());
  double x[2] = {1.5, -2};
  double h[2] = {1e-3, 1e-3};
  auto pairs = graphcheck::checkerColumns(printed([&](FILE* f) { q.root.check1(f, x, h); }));
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, 1.0);
  EXPECT_EQ(pairs[0].second, 0.0);
  EXPECT_EQ(pairs[1].first, 1.5);
  EXPECT_EQ(pairs[1].second, 0.0);
}

TEST(ExpressionCheck, ReportLayout)
{
  Quadratic q(true);
  double x[2] = {1, 1};
  double h[2] = {1e-3, 1e-3};
  // The search resumes one character further on, so overlapping matches count: a run of four
  // newlines holds "\n\n\n" twice.
  auto count = [](const std::string& s, const char* what) {
    size_t c = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
      ++c;
    return c;
  };
  std::string three = printed([&](FILE* f) { q.root.check3(f, x, h); });
  // Two variables give 4 sorted tuples of order 3 and, further down, 5 of order 4.
  EXPECT_EQ(count(three, "d3 ana."), 4u);
  EXPECT_NE(three.find("d3 ana. ( 1 , 1 , 0 )  "), std::string::npos);
  EXPECT_EQ(three.substr(three.size() - 3), "\n\n\n");
  std::string four = printed([&](FILE* f) { q.root.check4(f, x, h); });
  EXPECT_EQ(count(four, "d4 ana."), 5u);
  EXPECT_NE(four.find("d4 ana. ( 1 , 1 , 0 , 0)   "), std::string::npos);

  std::string all = printed([&](FILE* f) { q.root.checkall(f, x, h); });
  // Searching backwards from position 0 tests whether the report starts with this text.
  EXPECT_EQ(all.rfind("Dependencies of s\n\tvar 0 : 1\n\tvar 1 : 1\n\n\nValue    2\n\n", 0), 0u)
      << all;
  size_t d2 = all.find("d2 ana."), d3 = all.find("d3 ana."), d4 = all.find("d4 ana.");
  EXPECT_LT(all.find("der. ana."), d2);
  EXPECT_LT(d2, d3);
  EXPECT_LT(d3, d4);
  EXPECT_EQ(count(all, "\n\n\n"), 5u) << "the dependencies and each table end with a blank pair";
}

TEST(ExpressionCheck, OneVariableChecks)
{
  Quadratic q(true);
  double x[2] = {1.5, -2};
  std::string one = printed([&](FILE* f) { q.root.check1(f, 0, x, 1e-4); });
  EXPECT_EQ(one.rfind("Value    -0.75\n\nd1. ana. 1\n    num. 1\n\n\n", 0), 0u) << one;
  std::string two = printed([&](FILE* f) { q.root.check2(f, 0, x, 1e-4); });
  EXPECT_EQ(two, "d2 ana. 2\n   num. 2\n\n\n");
  std::string fourth = printed([&](FILE* f) { q.root.check4(f, 1, x, 1e-4); });
  EXPECT_EQ(fourth, "d4 ana. 0\n   num. 0\n\n\n");
  // There is no variable 5 in a graph of two, and the checker then prints nothing.
  EXPECT_EQ(printed([&](FILE* f) { q.root.check3(f, 5, x, 1e-4); }), "");
}
