#include "kaldux/eos/anderko/Dispersion0.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/TermFixture.h"
#include "kaldux/eos/anderko/AnderkoDispersion.h"
#include "kaldux/eos/anderko/H2ODisp.h"
#include "kaldux/expression/Function.h"
#include "TermCheck.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

// Per-component data of a test mixture: a (J m3/mol2), c, d, e, b (m3/mol). The c and e of
// two components are negative, so that odd roots of negative products occur.
struct TestComponent {
  double a, c, d, e, b;
};
const TestComponent kTestComponents[] = {{0.52, -2.9, 8.6, -9.0, 2.85e-05},
                                         {1.9, 1.4, 8.1, -6.0, 6.0e-05},
                                         {0.40, 0.8, 1.6, 2.5, 4.95e-05}};

// A distinct factor for each sorted tuple (first index largest).
double tupleFactor(const std::vector<int>& t)
{
  double f = 1.0;
  for (size_t p = 0; p < t.size(); ++p)
    f += 0.013 * (p + 1) * t[p] + 0.002 * t.size();
  return f;
}

// A Dispersion0 over constant per-component data and factors, for n = 1 to 3 components; a
// factor or a function can be left out. Its nodes are the term's own (makeNode).
class ConstantDispersion : public AnderkoDispersion {
public:
  struct Omit {
    std::vector<int> tuple;  // the factor of this tuple is left out
    int aOf;                 // the function a of this component is left out (-1: none)
  };

  explicit ConstantDispersion(int n) : ConstantDispersion(n, Omit{{}, -1}) {}
  ConstantDispersion(int n, Omit omit)
  {
    setModelName("Dispersion test");
    preAllocateComponentsNumber(n);
    for (int i = 0; i < n; ++i) {
      const TestComponent& c = kTestComponents[i];
      b[i] = c.b;
      if (omit.aOf != i)
        *ai(i) = constantNode("a", c.a);
      *ci(i) = constantNode("c", c.c);
      *di(i) = constantNode("d", c.d);
      *ei(i) = constantNode("e", c.e);
    }
    forEachUnlikeTuple(n, [&](const std::vector<int>& t) {
      if (t == omit.tuple)
        return;
      KVar* f = constantNode("bp", tupleFactor(t));
      switch (t.size()) {
      case 2: *bpa(t[0], t[1]) = f; break;
      case 3: *bpc(t[0], t[1], t[2]) = f; break;
      case 4: *bpd(t[0], t[1], t[2], t[3]) = f; break;
      default: *bpe(t[0], t[1], t[2], t[3], t[4]) = f; break;
      }
    });
  }

  // Calls f with every sorted tuple of 2 to 5 indices below n whose indices are not all equal.
  template <class F>
  static void forEachUnlikeTuple(int n, F&& f)
  {
    std::vector<int> t;
    auto walk = [&](auto&& self, int depth, int below) -> void {
      if (depth >= 2 && t.front() != t.back())
        f(t);
      if (depth == 5)
        return;
      for (int i = 0; i < below; ++i) {
        t.push_back(i);
        self(self, depth + 1, i + 1);
        t.pop_back();
      }
    };
    walk(walk, 0, n);
  }

  // A node the term supplies (the per-component ac_i of a test).
  void supplyAc(int i, double value) { *aci(i) = constantNode("acSupplied", value); }

private:
  KVar* constantNode(const char* name, double value)
  {
    KVar* k = makeNode<KVar>(name);
    k->set_scalars1(value);
    return k;
  }
};

// A/(RT) of the test mixture summed over every ordered index tuple (no multiplicity weights):
// the symmetric definition of the mixing rules.
double bruteForceA(int n, const std::vector<double>& x, double T, double V, int supplied = -1,
                   double suppliedAc = 0)
{
  std::vector<double> a(n), ac(n), ad(n), ae(n), cb(n);
  for (int i = 0; i < n; ++i) {
    const TestComponent& c = kTestComponents[i];
    a[i] = c.a;
    ac[i] = i == supplied ? suppliedAc : c.a * c.c;
    ad[i] = c.a * c.d;
    ae[i] = c.a * c.e;
    cb[i] = std::cbrt(c.b);
  }
  double sums[4] = {0, 0, 0, 0};
  // ordered tuples of order k = 2..5
  std::vector<int> t;
  auto walk = [&](auto&& self, int k) -> void {
    if (static_cast<int>(t.size()) == k) {
      std::vector<int> s = t;
      std::sort(s.rbegin(), s.rend());
      double weight = 1, root = 1, c = 0;
      for (int i : s) {
        weight *= x[i];
        c += cb[i];
      }
      const double bk = std::pow(c / k, 3);
      const bool like = s.front() == s.back();
      double term = 0;
      switch (k) {
      case 2:
        term = like ? a[s[0]] : tupleFactor(s) * std::sqrt(a[s[0]] * a[s[1]]);
        break;
      case 3:
        root = like ? ac[s[0]] : std::cbrt(ac[s[0]] * ac[s[1]] * ac[s[2]]) * tupleFactor(s);
        term = bk * root;
        break;
      case 4:
        root = like ? ad[s[0]]
                    : std::pow(ad[s[0]] * ad[s[1]] * ad[s[2]] * ad[s[3]], 0.25) * tupleFactor(s);
        term = bk * bk * root;
        break;
      default: {
        const double p = ae[s[0]] * ae[s[1]] * ae[s[2]] * ae[s[3]] * ae[s[4]];
        root = like ? ae[s[0]] : std::copysign(std::pow(std::fabs(p), 0.2), p) * tupleFactor(s);
        term = bk * bk * bk * root;
      }
      }
      sums[k - 2] += weight * term;
      return;
    }
    for (int i = 0; i < n; ++i) {
      t.push_back(i);
      self(self, k);
      t.pop_back();
    }
  };
  for (int k = 2; k <= 5; ++k)
    walk(walk, k);
  return -(sums[0] / V + sums[1] / (4 * V * V) + sums[2] / (16 * V * V * V) +
           sums[3] / (64 * V * V * V * V)) /
         (R * T);
}

void evaluate(Interaction& term, double T, double V, const std::vector<double>& x)
{
  for (int i = 0; i < term.n; ++i)
    term.x[i] = x[i];
  term.temperature(T);
  term.volume(V);
  term.calculate();
}

double nodeValue(Interaction& term, const char* name)
{
  Expression* e = term.root->findByName(name);
  EXPECT_NE(e, nullptr) << name;
  return e ? *e->dv() : NAN;
}

// --- The mixing rules -------------------------------------------------------------------------

// The graph against the sum over every ordered tuple, for one, two and three components: the
// multiplicity weights, the covolume combinations, the tuple of each factor and the signs of
// the roots.
TEST(Dispersion0, MixingRulesEqualTheSumOverOrderedTuples)
{
  const std::vector<std::vector<double>> compositions = {{1.0}, {0.3, 0.7}, {0.5, 0.2, 0.3}};
  for (int n = 1; n <= 3; ++n) {
    ConstantDispersion term(n);
    term.number_of_components(n);
    ASSERT_TRUE(term.isBuilt()) << n;
    for (double V : {3e-5, 1e-3}) {
      evaluate(term, 650, V, compositions[n - 1]);
      EXPECT_EQ(term.failed, 0);
      const double A = bruteForceA(n, compositions[n - 1], 650, V);
      EXPECT_NEAR(*term.root->dv(), A, 1e-13 * std::fabs(A)) << n << " components, V " << V;
    }
  }
}

// a = x0^2 a_0 + 2 x0 x1 bpa_10 (a_0 a_1)^(1/2) + x1^2 a_1 of a binary; the pair nodes carry
// the larger index first.
TEST(Dispersion0, TwoComponentAttractionAndPairNames)
{
  ConstantDispersion term(2);
  term.number_of_components(2);
  evaluate(term, 500, 1e-4, {0.35, 0.65});
  const double a0 = kTestComponents[0].a, a1 = kTestComponents[1].a;
  const double expected =
      0.35 * 0.35 * a0 + 2 * 0.35 * 0.65 * tupleFactor({1, 0}) * std::sqrt(a0 * a1) +
      0.65 * 0.65 * a1;
  EXPECT_NEAR(nodeValue(term, "a"), expected, 1e-15);
  EXPECT_NEAR(nodeValue(term, "aijr (1,0)"), std::sqrt(a0 * a1), 1e-15);
  EXPECT_NEAR(nodeValue(term, "aijp (1,0)"), a0 * a1, 1e-15);
  EXPECT_NEAR(nodeValue(term, "aij  (1,0)"), tupleFactor({1, 0}) * std::sqrt(a0 * a1), 1e-15);
  for (const char* absent : {"aij  (0,1)", "aijr (0,1)", "aij (1,0)"})
    EXPECT_EQ(term.root->findByName(absent), nullptr) << absent;
}

// A supplied ac_i is used as it is (c_i is not read); a made one is named "aci<i>".
TEST(Dispersion0, SuppliedProductIsUsedUnchanged)
{
  ConstantDispersion term(2);
  term.supplyAc(1, 0.777);
  term.number_of_components(2);
  evaluate(term, 500, 5e-5, {0.4, 0.6});
  EXPECT_NE(term.root->findByName("aci0"), nullptr);
  EXPECT_EQ(term.root->findByName("aci1"), nullptr);
  const double b111 = kTestComponents[1].b;
  EXPECT_NEAR(nodeValue(term, "acq (1,1,1)"), b111 * 0.777, 1e-13 * b111);
  const double A = bruteForceA(2, {0.4, 0.6}, 500, 5e-5, 1, 0.777);
  EXPECT_NEAR(*term.root->dv(), A, 1e-13 * std::fabs(A));
}

// The cube and fifth roots of negative products are the negative real roots; a negative
// product under the square or fourth root has no real value and fails the evaluation.
TEST(Dispersion0, RootsOfNegativeProducts)
{
  ConstantDispersion term(2);
  term.number_of_components(2);
  evaluate(term, 500, 5e-5, {0.4, 0.6});
  ASSERT_EQ(term.failed, 0);
  // the signed root of the product of the factors of a sorted tuple
  auto signedRoot = [](const std::vector<int>& t, double (*f)(const TestComponent&)) {
    double p = 1;
    for (int i : t)
      p *= f(kTestComponents[i]);
    return std::copysign(std::pow(std::fabs(p), 1.0 / t.size()), p);
  };
  auto ac = [](const TestComponent& c) { return c.a * c.c; };
  auto ae = [](const TestComponent& c) { return c.a * c.e; };
  int negative3 = 0, negative5 = 0;
  ConstantDispersion::forEachUnlikeTuple(2, [&](const std::vector<int>& t) {
    std::string name = t.size() == 3 ? "acr (" : "aer (";
    for (size_t p = 0; p < t.size(); ++p)
      name += std::to_string(t[p]) + (p + 1 < t.size() ? "," : ")");
    if (t.size() == 3) {
      const double r = signedRoot(t, ac);
      negative3 += r < 0;
      EXPECT_NEAR(nodeValue(term, name.c_str()), r, 1e-14) << name;
    } else if (t.size() == 5) {
      const double r = signedRoot(t, ae);
      negative5 += r < 0;
      EXPECT_NEAR(nodeValue(term, name.c_str()), r, 1e-13) << name;
    }
  });
  EXPECT_GT(negative3, 0);
  EXPECT_GT(negative5, 0);

  // ad_0 = a_0 d_0 < 0 makes ad_1 ad_0^3 negative under the fourth root
  struct NegativeD : ConstantDispersion {
    NegativeD() : ConstantDispersion(2) { supplyAd(0, -1.0); }
    void supplyAd(int i, double value)
    {
      KVar* k = makeNode<KVar>("adNegative");
      k->set_scalars1(value);
      *adi(i) = k;
    }
  } negative;
  negative.number_of_components(2);
  evaluate(negative, 500, 5e-5, {0.4, 0.6});
  EXPECT_EQ(negative.failed, 1);
}

// One component: A = -(1/(RT)) (a/V + b ac/(4V^2) + b^2 ad/(16V^3) + b^3 ae/(64V^4)), the
// water term of the pure-fluid family, value and every T and V derivative. The entries are
// compared scaled by T and V, to 1e-12 of the largest of their order: in the dense liquid the
// four powers of 1/V cancel to 1e-4 of their size in A_VV, and the two terms reduce T and the
// covolume combinations in different roundings.
TEST(Dispersion0, OneComponentEqualsTheWaterTerm)
{
  AnderkoDispersion mixture;
  mixture.setSystemCode(1);
  mixture.number_of_components(1);
  H2ODisp water;
  water.number_of_components(1);
  water.set_covolume(AnderkoDispersion::kCovolumeH2O);
  for (double T : {300.0, 600.0, 1200.0})
    for (double V : {2e-5, 1e-3}) {
      evaluate(mixture, T, V, {1.0});
      evaluate(water, T, V, {1.0});
      if (T == 600 && V == 2e-5) {
        EXPECT_NEAR(*mixture.root->dv(), -3.3716602, 5e-8);
      }
      const std::vector<double> scale = {T, V};
      for (int order = 0; order <= 4; ++order) {
        // the mixture term depends on x0, the water term does not: T and V entries only
        const auto entries = graphcheck::tuples(2, order);
        double largest = 0;
        for (const auto& t : entries)
          largest = std::max(largest, std::fabs(graphcheck::entry(*water.root, t) *
                                                watertest::scaleOf(t, scale)));
        for (const auto& t : entries) {
          const double f = watertest::scaleOf(t, scale);
          const double m = graphcheck::entry(*mixture.root, t) * f;
          const double w = graphcheck::entry(*water.root, t) * f;
          EXPECT_NEAR(m, w, 1e-12 * largest) << T << " K, " << V << ", "
                                             << graphcheck::describe(t);
        }
      }
    }
}

// K = -1/(RT) and d4 = 1/(64 V^4) as the hooks write them.
TEST(Dispersion0, LeavesOfTemperatureAndVolume)
{
  ConstantDispersion term(1);
  term.number_of_components(1);
  evaluate(term, 300, 1e-4, {1.0});
  EXPECT_NEAR(nodeValue(term, "K"), -1 / (R * 300), 1e-18);
  EXPECT_NEAR(nodeValue(term, "d4"), 1 / (64 * 1e-16), 1e-14 / (64 * 1e-16));
  EXPECT_NEAR(*term.root->findByName("K")->dv(0, 0, 0, 0), -24 / (R * std::pow(300, 5)), 1e-25);
  EXPECT_NEAR(*term.root->findByName("d4")->dv(1, 1, 1, 1), 840 / (64 * std::pow(1e-4, 8)),
              1e-6 * 840 / (64 * std::pow(1e-4, 8)));
}

// --- Set-up faults ----------------------------------------------------------------------------

// A factor or a function left out: one message naming the term and what is missing, nothing
// linked to it, and every kind of evaluation fails without a word.
TEST(Dispersion0, MissingFactorIsNamedAndTheTermFails)
{
  struct Case {
    ConstantDispersion::Omit omit;
    const char* message;
  };
  const Case cases[] = {
      {{{2, 1, 0}, -1}, "Dispersion test: no factor for tuple (2,1,0)\n"},
      {{{1, 0}, -1}, "Dispersion test: no factor for tuple (1,0)\n"},
      {{{2, 2, 1, 1, 0}, -1}, "Dispersion test: no factor for tuple (2,2,1,1,0)\n"},
      {{{}, 1}, "Dispersion test: no function a for component 1\n"},
  };
  for (const Case& c : cases) {
    ConstantDispersion term(3, c.omit);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    term.number_of_components(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_FALSE(term.isBuilt());
    term.x[0] = 0.5;
    term.x[1] = 0.3;
    term.x[2] = 0.2;
    term.temperature(600);
    term.volume(5e-5);
    testing::internal::CaptureStderr();
    term.calculate_Z();
    EXPECT_EQ(term.failed, 1) << c.message;
    term.calculate();
    EXPECT_EQ(term.failed, 1) << c.message;
    term.calculate_fugacities();
    EXPECT_EQ(term.failed, 1) << c.message;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
}

// Built for another count, built unprepared, prepared twice: a message each, and the term
// fails; the first preparation stands.
TEST(Dispersion0, PreparationMisuseIsRefused)
{
  {
    ConstantDispersion term(2);
    testing::internal::CaptureStderr();
    term.number_of_components(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Dispersion test: prepared for 2 components, not 3; the term cannot be built\n");
    term.temperature(500);
    term.volume(1e-4);
    term.calculate_Z();
    EXPECT_EQ(term.failed, 1);
    testing::internal::CaptureStderr();
    term.preAllocateComponentsNumber(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Dispersion test: already prepared for 2 components; not prepared again\n");
    EXPECT_EQ(term.preparedComponents(), 2);
  }
  AnderkoDispersion unprepared;
  testing::internal::CaptureStderr();
  unprepared.number_of_components(2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Dispersion Anderko: no system prepared; the term cannot be built for 2 components\n");
  unprepared.temperature(500);
  unprepared.volume(1e-4);
  unprepared.calculate();
  EXPECT_EQ(unprepared.failed, 1);
}

// Terms destroyed at every stage of their set-up and after evaluations (for the sanitizers).
TEST(Dispersion0, LifetimeAtEveryStage)
{
  { AnderkoDispersion constructed; }
  {
    AnderkoDispersion prepared;
    prepared.setSystemCode(21);
  }
  {
    ConstantDispersion missing(3, {{2, 1, 0}, -1});
    testing::internal::CaptureStderr();
    missing.number_of_components(3);
    testing::internal::GetCapturedStderr();
  }
  for (int k = 0; k < 3; ++k) {
    AnderkoDispersion term;
    term.setSystemCode(20);
    term.number_of_components(3);
    for (int j = 0; j < k; ++j) {
      evaluate(term, 600 + 200 * j, 5e-5, {0.6, 0.1, 0.3});
      term.calculate_fugacities();
    }
  }
}

}  // namespace
