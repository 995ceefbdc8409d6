#include "kaldux/expression/Monomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "GraphCheck.h"
#include "kaldux/expression/VarX2.h"
#include "kaldux/expression/VarX3.h"
#include "kaldux/expression/VarX4.h"
#include "kaldux/expression/VarX5.h"

using namespace kaldux;
using namespace graphcheck;

namespace {

constexpr int kBlock = 5;  // x0 .. x4 at variables 2 .. 6
constexpr int kStart = 2;
constexpr int kN = kBlock + kStart;

// The derivative of x_t0 x_t1 ... (t a list of block components) in the variables vars,
// each derivative index given its own factor in every possible way.
double productDerivative(const std::vector<int>& t, unsigned used, const std::vector<int>& vars,
                         size_t next, const double* x)
{
  if (next == vars.size()) {
    double p = 1;
    for (size_t q = 0; q < t.size(); ++q)
      if (!(used & (1u << q)))
        p *= x[t[q]];
    return p;
  }
  double sum = 0;
  for (size_t q = 0; q < t.size(); ++q)
    if (!(used & (1u << q)) && t[q] + kStart == vars[next])
      sum += productDerivative(t, used | (1u << q), vars, next + 1, x);
  return sum;
}

// A non-increasing tuple of degree K with the coincidence code `code`, its distinct
// components drawn from the block.
std::vector<int> tupleOfCode(int K, int code, std::mt19937& rng)
{
  int groups = 1;
  for (int p = 0; p + 1 < K; ++p)
    if (code & (1 << (K - 2 - p)))
      ++groups;
  std::vector<int> pool = {0, 1, 2, 3, 4};
  std::shuffle(pool.begin(), pool.end(), rng);
  pool.resize(static_cast<size_t>(groups));
  std::sort(pool.begin(), pool.end(), std::greater<int>());
  std::vector<int> t;
  int g = 0;
  t.push_back(pool[0]);
  for (int p = 0; p + 1 < K; ++p) {
    if (code & (1 << (K - 2 - p)))
      ++g;
    t.push_back(pool[static_cast<size_t>(g)]);
  }
  return t;
}

template <class Mono>
struct Degree;
template <>
struct Degree<VarX2> {
  static constexpr int K = 2;
};
template <>
struct Degree<VarX3> {
  static constexpr int K = 3;
};

template <>
struct Degree<VarX4> {
  static constexpr int K = 4;
};
template <>
struct Degree<VarX5> {
  static constexpr int K = 5;
};

template <class Mono>
class MonomialOfDegree : public testing::Test {};

using MonomialKinds = testing::Types<VarX2, VarX3, VarX4, VarX5>;
TYPED_TEST_SUITE(MonomialOfDegree, MonomialKinds);

}  // namespace

// Every code, visited in a shuffled order by one node (each tuple must leave nothing of the
// one before), at every order: the value and the entries of the written-out product rule,
// zero everywhere else.
TYPED_TEST(MonomialOfDegree, EveryCodeAgreesWithTheProductRule)
{
  constexpr int K = Degree<TypeParam>::K;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.1, 0.9);
  double x[kBlock];
  for (double& v : x)
    v = u(rng);
  TypeParam mono;
  mono.number_of_terms(kBlock);
  mono.starting_index(kStart);
  mono.number_of_variables(kN);
  mono.set_xvariables(x);
  std::vector<int> codes;
  for (int c = 0; c < (1 << (K - 1)); ++c)
    for (int order = -1; order <= 5; ++order)
      codes.push_back(c * 10 + order + 1);
  std::shuffle(codes.begin(), codes.end(), rng);
  for (int item : codes) {
    const int code = item / 10, order = item % 10 - 1;
    const std::vector<int> t = tupleOfCode(K, code, rng);
    SCOPED_TRACE("code " + std::to_string(code) + ", tuple " + describe(t) + ", order " +
                 std::to_string(order));
    mono.setTuple(t.data(), static_cast<short>(code));
    mono.calculate(order);
    const int written = order >= 0 && order <= 3 ? order : 4;
    for (int k = 0; k <= 4; ++k)
      for (const auto& vars : tuples(kN, k)) {
        const double expected = k <= written ? productDerivative(t, 0u, vars, 0, x) : 0.0;
        EXPECT_NEAR(entry(mono, vars), expected, 1e-15 * (1 + std::fabs(expected)))
            << "entry " << describe(vars);
      }
    for (int v = 0; v < kN; ++v)
      EXPECT_EQ(mono.isDependent(v),
                std::find(t.begin(), t.end(), v - kStart) != t.end() ? 1 : 0)
          << "variable " << v;
  }
}

TYPED_TEST(MonomialOfDegree, ACodeOutsideTheTableIsCodeZero)
{
  constexpr int K = Degree<TypeParam>::K;
  const double x[kBlock] = {0.2, 0.3, 0.5, 0.7, 0.11};
  TypeParam outside, zero;
  for (TypeParam* mono : {&outside, &zero}) {
    mono->number_of_terms(kBlock);
    mono->starting_index(kStart);
    mono->number_of_variables(kN);
    mono->set_xvariables(const_cast<double*>(x));
  }
  std::vector<int> t(K, 3);
  t[K - 1] = 1;  // the tuple does not matter beyond its first component
  outside.setTuple(t.data(), static_cast<short>(1 << (K - 1)));
  outside.calculate(4);
  zero.setTuple(t.data(), 0);
  zero.calculate(4);
  for (int k = 0; k <= 4; ++k)
    for (const auto& vars : tuples(kN, k))
      EXPECT_EQ(entry(outside, vars), entry(zero, vars)) << "entry " << describe(vars);
  EXPECT_DOUBLE_EQ(*zero.dv(), std::pow(0.7, K));
}

TEST(Monomial, TheBlockIsReadFromTheVariablesAndTestedApartFromTheTuple)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double v[6] = {nan, nan, 0.25, 0.5, 0.125, nan};  // block of three at 2 .. 4
  VarX2 mono;
  mono.number_of_terms(3);
  mono.starting_index(2);
  mono.number_of_variables(6);
  mono.set_variable_values(v);
  EXPECT_EQ(mono.xvalue(0), 0.25);
  EXPECT_EQ(mono.xvalue(2), 0.125);
  mono.components(2, 0, 1);
  mono.calculate(2);
  EXPECT_EQ(*mono.dv(), 0.25 * 0.125);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(mono.inBlock(i), i >= 2 && i <= 4) << i;
    EXPECT_EQ(mono.VarF::isDependent(i), i >= 2 && i <= 4 ? 1 : 0) << i;
    EXPECT_EQ(mono.isDependent(i), i == 2 || i == 4 ? 1 : 0) << i;
  }
  EXPECT_STREQ(mono.getType(), "VarX2");
  EXPECT_STREQ(VarX3().getType(), "VarX3");
  EXPECT_STREQ(VarX4().getType(), "VarX4");
  EXPECT_STREQ(VarX5().getType(), "VarX5");

  // a second number_of_terms resizes the block
  mono.number_of_terms(5);
  mono.set_variable_values(v);  // 2 + 5 > 6 variables: nothing is read
  EXPECT_EQ(mono.getNumberOfXVariables(), 5);
  EXPECT_EQ(mono.xvalue(3), 0.0);
}
