/*
 * Tests the evaluation of Interaction terms, whose reduced energy a(T, V, x) is an expression
 * graph reached through root. Small terms with known derivatives and a van der Waals term are
 * sized with number_of_components, given a state, evaluated by one of the calculate methods and
 * compared with closed formulas. The results stay in fields of the term, so tests that compare two
 * evaluations copy the earlier values first. Other tests cover refused input, the failed flag and
 * which cells of the derivatives array each critical set writes. The last test checks that array
 * against itself, taking each cell as a numerical derivative of a cell one order lower.
 */
#include "kaldux/fluid/Interaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "fluid/TestFluids.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Linear.h"
#include "kaldux/expression/Product.h"

using namespace kaldux;
using testfluids::R;
using testfluids::VanDerWaalsTerm;

namespace {

// a = (sum_i c_i x_i) g(T, V): with g = T/100 a term linear in the mole fractions with
// temperature-dependent coefficients, with g = T/V one that depends on the volume as well.
class LinearInX : public Interaction {
public:
  // Builds the graph from nodes that are members of this object, each retained before it is tied
  // to another. Only the nodes of the chosen form are tied: lin_ times t_/v_ with the volume, lin_
  // times t_ without it.
  LinearInX(double c0, double c1, bool withVolume) : withVolume_(withVolume), c0_(c0), c1_(c1)
  {
    for (Expression* e : {static_cast<Expression*>(&t_), static_cast<Expression*>(&v_),
                          static_cast<Expression*>(&lin_), static_cast<Expression*>(&g_),
                          static_cast<Expression*>(&a_)})
      e->retain();
    // The index is the position in the variable vector: T is 0, V is 1 and the mole fractions
    // follow from 2, which is why the linear form starts at 2.
    t_.setVariableIndex(0);
    v_.setVariableIndex(1);
    if (withVolume) {
      g_.tie2(t_, v_);
      a_.tie2(lin_, g_);
    } else {
      // Makes the node 0.01 T + 0, the T/100 of the form without volume; at 450 K it is 4.5.
      t_.set_scalars2(0.01, 0);
      a_.tie2(lin_, t_);
    }
    root = &a_;
  }
  // The members are destroyed before the base destructor runs, so root is cleared here to leave
  // the base no pointer to a node that is gone.
  ~LinearInX() override { root = nullptr; }
  void number_of_components(int count) override
  {
    // The base is sized first, then the graph. The product gets count + 2 variables, so a binary
    // has four: T, V, x_0 and x_1.
    Interaction::number_of_components(count);
    lin_.defineXVariables(2, count);
    lin_.set_scalars_(c0_, c1_);
    a_.number_of_variables(count + 2);
  }
  double g(double T_, double V_) const { return withVolume_ ? T_ / V_ : T_ / 100; }

private:
  bool withVolume_;
  double c0_, c1_;
  FVar t_, v_;
  LineaX lin_;
  Division g_;
  Product a_;
};

// a = k x_0 x_1.
class PairTerm : public Interaction {
public:
  explicit PairTerm(double k) : k_(k)
  {
    form_.retain();
    root = &form_;
  }
  ~PairTerm() override { root = nullptr; }
  void number_of_components(int count) override
  {
    Interaction::number_of_components(count);
    form_.defineXVariables(2, count);
    // With k = 1.7 the stored coefficient is 0.85, and the orders (1,0) and (0,1) together give
    // 1.7 x_0 x_1.
    form_.set_scalar(1, 0, k_ / 2);  // the form counts both orders of the pair
    form_.number_of_variables(count + 2);
  }

private:
  double k_;
  LineaX2 form_;
};

// A van der Waals term that records the fugacity mode its hooks see.
class WatchingTerm : public VanDerWaalsTerm {
public:
  // The two overridden hooks only record the mode and set no parameters, so the numerical results
  // of this term are not meant to be compared.
  WatchingTerm() : VanDerWaalsTerm({testfluids::kWaterA}, {testfluids::kWaterB}) {}
  void calculate_fixed_parameters() override { seenFixed = fugacity_mode; }
  void calculate_volume_dependent_parameters() override { seenVolume = fugacity_mode; }
  // The start value -1 is neither of the modes 0 and 1, so a hook that was not called shows up in
  // the test.
  int seenFixed = -1, seenVolume = -1;
};

// The van der Waals binary term at (T, V, x_0, x_1).
void setState(Interaction& term, double T, double V, double x0, double x1)
{
  term.temperature(T);
  term.volume(V);
  term.composition({x0, x1});
}

// Returning the constructor call directly builds the term in the caller's variable under the C++17
// rules, with no copy or move of a graph whose nodes point at one another. The last list is a
// symmetric 2 by 2 matrix with 0.1 off the diagonal. The caller still has to set the number of
// components.
VanDerWaalsTerm binaryTerm()
{
  return VanDerWaalsTerm({testfluids::kWaterA, testfluids::kCO2A},
                         {testfluids::kWaterB, testfluids::kCO2B}, {0, 0.1, 0.1, 0});
}

}  // namespace

TEST(Interaction, ConstructionSizingAndNames)
{
  Interaction term;
  EXPECT_EQ(term.failed, 0);
  EXPECT_EQ(term.n, 0);
  EXPECT_EQ(term.root, nullptr);
  EXPECT_EQ(term.fugacity_mode, 0);
  EXPECT_STREQ(term.getModelName(), "noname");
  for (double c : term.derivatives)
    EXPECT_EQ(c, 0.0);
  term.setModelName("first");
  term.setModelName("second");
  EXPECT_STREQ(term.getModelName(), "second");
  EXPECT_EQ(term.getVolumeMinimum(), 0.0);

  term.number_of_components(1);
  // A single component starts with the fraction 1, so the pure-fluid tests below set only
  // temperature and volume.
  EXPECT_EQ(term.x[0], 1.0);
  double* x = term.x;
  term.number_of_components(1);  // same count: nothing changes
  // Comparing the pointer shows that the array was kept, not merely refilled with equal values;
  // pointers held by a caller stay valid.
  EXPECT_EQ(term.x, x);
  EXPECT_EQ(term.x[0], 1.0);

  Interaction pair;
  pair.number_of_components(2);
  pair.composition(0.25, 0.75);
  EXPECT_EQ(pair.x[1], 0.75);
  pair.composition_of_component(0, 0.4);
  EXPECT_EQ(pair.x[0], 0.4);

  // a term without a graph cannot be evaluated, and says so
  pair.calculate_Z();
  EXPECT_EQ(pair.failed, 1);

  // the kinds are terms destroyed through the base
  Interaction* kinds[] = {new Attraction, new Repulsion, new MultiParInteraction};
  // Each object is sized before it is deleted through the base pointer, so destruction is
  // exercised on terms that have been given their component arrays.
  for (Interaction* k : kinds) {
    k->number_of_components(3);
    delete k;
  }
}

TEST(Interaction, LeavesFromTheVariableVector)
{
  VanDerWaalsTerm term = binaryTerm();
  term.number_of_components(2);
  // The order is T, V, x_0, x_1, the same as the variable indices of the graphs.
  double v[] = {350.0, 2e-4, 0.2, 0.8};
  term.calculate_the_leaves(v);
  EXPECT_EQ(term.T, 350.0);
  EXPECT_EQ(term.V, 2e-4);
  EXPECT_EQ(term.x[0], 0.2);
  EXPECT_EQ(term.x[1], 0.8);
}

// A wrong index or list length is refused and the caller goes on (before, the program ended):
// a message naming it, the failure flag, the fractions as they were.
TEST(Interaction, WrongComponentIndexIsRefused)
{
  struct Case {
    const char* expected;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*call)(Interaction&);
  };
  const Case cases[] = {
      {"index 2", [](Interaction& t) { t.composition_of_component(2, 0.5); }},
      {"index -1", [](Interaction& t) { t.composition_of_component(-1, 0.5); }},
      {"1 fractions", [](Interaction& t) { t.composition({0.5}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Interaction term;
    term.number_of_components(2);
    term.composition({0.3, 0.7});
    // Cleared by hand so that the 1 expected below can come only from the refused call.
    term.failed = 0;
    testing::internal::CaptureStderr();
    c.call(term);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.expected), std::string::npos);
    EXPECT_EQ(term.failed, 1);
    EXPECT_EQ(term.x[0], 0.3);
    EXPECT_EQ(term.x[1], 0.7);
  }
}

TEST(Interaction, CompressibilityOfTheVanDerWaalsTerm)
{
  const double a = testfluids::kWaterA, b = testfluids::kWaterB;
  VanDerWaalsTerm term({a}, {b});
  term.number_of_components(1);
  // The lower volume limit of the pure term is its covolume b, where b/(V - b) diverges.
  EXPECT_EQ(term.getVolumeMinimum(), b);
  struct Case {
    double T, V;
  } cases[] = {{300, 4e-5}, {500, 1e-4}, {650, 1e-3}};
  for (const Case& c : cases) {
    term.temperature(c.T);
    term.volume(c.V);
    term.calculate_Z();
    ASSERT_EQ(term.failed, 0);
    // Z_term = b/(V - b) - a/(R T V): the van der Waals Z without the ideal 1
    const double Z = b / (c.V - b) - a / (R * c.T * c.V);
    const double dZdV = -b / ((c.V - b) * (c.V - b)) + a / (R * c.T * c.V * c.V);
    // The repulsive and attractive parts have opposite signs and can nearly cancel, so the
    // tolerance has an absolute part besides the relative one.
    EXPECT_NEAR(term.Z, Z, 1e-12 * (1 + std::fabs(Z))) << c.T << " " << c.V;
    EXPECT_NEAR(term.dZdV, dZdV, 1e-10 * std::fabs(dZdV));
    // The pressure is likewise the term's own share, Z R T/V without the ideal R T/V.
    EXPECT_NEAR(term.P, Z * R * c.T / c.V, 1e-9 * std::fabs(term.P));
    // The next calls write to the same fields, so the values are copied to compare the different
    // routes to Z, P and dZ/dV.
    const double Zz = term.Z, Pz = term.P, dZdVz = term.dZdV;

    term.calculate_state_functions();
    EXPECT_NEAR(term.Z, Zz, 1e-14 * (1 + std::fabs(Zz)));
    EXPECT_NEAR(term.P, Pz, 1e-12 * std::fabs(Pz));

    term.calculate_Z();
    term.calculate_expansivity_derivative();
    EXPECT_NEAR(term.dZdV, dZdVz, 1e-12 * std::fabs(dZdVz));
    // dZ/dT = a/(R T^2 V), d2Z/dT2 = -2 a/(R T^3 V)
    EXPECT_NEAR(term.dZdT, a / (R * c.T * c.T * c.V), 1e-10 * term.dZdT);
    EXPECT_NEAR(term.d2ZdT2, -2 * a / (R * c.T * c.T * c.T * c.V), 1e-10 * std::fabs(term.d2ZdT2));
    // Differentiating b/(V - b) twice gives 2b/(V - b)^3, and a/(R T V) twice gives 2a/(R T V^3),
    // which enters with a minus sign.
    const double d2ZdV2 = 2 * b / std::pow(c.V - b, 3) - 2 * a / (R * c.T * std::pow(c.V, 3));
    EXPECT_NEAR(term.d2ZdV2, d2ZdV2, 1e-9 * std::fabs(d2ZdV2));
    EXPECT_NEAR(term.d2ZdTdV, -a / (R * c.T * c.T * c.V * c.V), 1e-10 * std::fabs(term.d2ZdTdV));
  }
}

TEST(Interaction, FailingLogarithmKeepsThePreviousZ)
{
  VanDerWaalsTerm term({testfluids::kWaterA}, {testfluids::kWaterB});
  term.number_of_components(1);
  term.temperature(400);
  term.volume(1e-4);
  term.calculate_Z();
  // These come from a good state at 1e-4. The failed evaluation has to leave all three untouched,
  // so a caller must look at failed to learn that they belong to an earlier volume.
  const double Z = term.Z, dZdV = term.dZdV, P = term.P;
  ASSERT_EQ(term.failed, 0);
  term.volume(2e-5);  // below the covolume: ln(1 - b/V) of a negative argument
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  EXPECT_EQ(term.Z, Z);
  EXPECT_EQ(term.dZdV, dZdV);
  EXPECT_EQ(term.P, P);
  term.volume(1e-3);
  term.calculate_Z();
  // The flag was not cleared by hand: a successful evaluation resets it.
  EXPECT_EQ(term.failed, 0);
  EXPECT_NE(term.Z, Z);
}

TEST(Interaction, HooksSeeTheFugacityMode)
{
  WatchingTerm term;
  term.number_of_components(1);
  term.temperature(400);
  term.volume(1e-3);
  term.calculate_fugacities();
  EXPECT_EQ(term.seenFixed, 1);
  EXPECT_EQ(term.seenVolume, 1);
  EXPECT_EQ(term.fugacity_mode, 0);
  // seenFixed still holds 1 from the fugacity run, so a 0 afterwards proves that the hook ran
  // again, this time outside the fugacity mode.
  term.calculate_Z();
  EXPECT_EQ(term.seenFixed, 0);
}

TEST(Interaction, TermLinearInTheMoleFractions)
{
  // Without the volume the term is a = (3 x_0 - 2 x_1) T/100.
  LinearInX term(3.0, -2.0, false);
  term.number_of_components(2);
  setState(term, 450, 1e-3, 0.3, 0.7);
  term.calculate_fugacities();
  // Z is -V da/dV, and this form does not contain V.
  EXPECT_EQ(term.Z, 0.0);
  // For a form linear in x, a and the sum of x_j da/dx_j cancel, leaving rcp_i = c_i T/100
  // whatever the composition: 13.5 and -9 at 450 K. The temperature derivatives are then c_i/100.
  EXPECT_NEAR(term.rcp[0], 3.0 * 4.5, 1e-12);
  EXPECT_NEAR(term.rcp[1], -2.0 * 4.5, 1e-12);
  EXPECT_NEAR(term.drcpdT[0], 0.03, 1e-14);
  EXPECT_NEAR(term.drcpdT[1], -0.02, 1e-14);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      EXPECT_EQ(term.drcpdx[i][j], 0.0) << i << j;
}

// Composition cells of the binary sets for a = (c0 x_0 + c1 x_1) T/V and a = k x_0 x_1.
TEST(Interaction, CompositionCellsOfSimpleTerms)
{
  const double T = 380, V = 2e-4;
  LinearInX linear(1.5, 4.0, true);
  linear.number_of_components(2);
  setState(linear, T, V, 0.4, 0.6);
  linear.calculate_critical_parameters();
  const double* c = linear.derivatives;
  // The composition direction raises x_1 and lowers x_0 by the same amount, so a_x is the
  // difference of the two partial derivatives: (4.0 - 1.5) * 380/2e-4 = 4.75e6.
  EXPECT_NEAR(c[kA_x], (4.0 - 1.5) * T / V, 1e-9 * T / V);
  EXPECT_NEAR(c[kA_xV], -(4.0 - 1.5) * T / (V * V), 1e-9 * T / (V * V));
  EXPECT_NEAR(c[kA_xT], (4.0 - 1.5) / V, 1e-9 / V);
  // These cells differentiate at least twice along x, which removes a linear form completely, so
  // exact zeros are expected rather than small numbers.
  for (int cell : {kA_xx, kA_xxx, kA_xxV, kA_xxxx, kA_xxxV, kA_xxVV, kA_xxT, kA_xxVT, kA_xxxT,
                   kA_xxTT})
    EXPECT_EQ(c[cell], 0.0) << "cell " << cell;

  const double k = 1.7;
  PairTerm pair(k);
  pair.number_of_components(2);
  for (double x1 : {0.1, 0.5, 0.9}) {
    setState(pair, T, V, 1 - x1, x1);
    pair.calculate_second_order_critical_parameters();
    // Along x_0 = 1 - x_1 the term is k x_1 (1 - x_1), whose second derivative is -2k = -3.4 at
    // every composition. The value itself does vary; at x_1 = 0.5 it is 0.425.
    EXPECT_NEAR(pair.derivatives[kA_xx], -2 * k, 1e-14) << x1;
    EXPECT_NEAR(pair.derivatives[kA], k * x1 * (1 - x1), 1e-14);
  }
}

// Which cells each set writes and which it leaves, and the failure flag.
TEST(Interaction, CriticalSetsWriteOnlyTheirCells)
{
  VanDerWaalsTerm term = binaryTerm();
  term.number_of_components(2);
  setState(term, 400, 1e-4, 0.6, 0.4);
  // This call fills a_TT at 400 K. The state is then changed before the full set runs, so an
  // overwritten cell would show a different value.
  term.calculate_state_functions();
  const double aTT = term.derivatives[kA_TT];
  ASSERT_NE(aTT, 0.0);
  setState(term, 500, 3e-4, 0.5, 0.5);
  term.calculate_critical_parameters();
  EXPECT_EQ(term.derivatives[kA_TT], aTT) << "the full set leaves a_TT";

  // Cells of third and fourth order, filled by the full set at 500 K. The second-order set runs at
  // another state and must leave these old values, so a caller may not read them as belonging to
  // the new state.
  const double before[] = {term.derivatives[kA_VVV], term.derivatives[kA_xxxx],
                           term.derivatives[kA_VVVV], term.derivatives[kA_xVTT]};
  setState(term, 420, 1.5e-4, 0.3, 0.7);
  term.calculate_second_order_critical_parameters();
  EXPECT_EQ(term.derivatives[kA_VVV], before[0]);
  EXPECT_EQ(term.derivatives[kA_xxxx], before[1]);
  EXPECT_EQ(term.derivatives[kA_VVVV], before[2]);
  EXPECT_EQ(term.derivatives[kA_xVTT], before[3]);

  // Raised by hand to tell apart the sets that reset the flag from those that leave it. After the
  // pure-fluid set a 1 may therefore be left over from earlier work, whereas the third-order set
  // clears it.
  term.failed = 1;
  term.calculate_critical_parameters_of_pure_fluid();
  EXPECT_EQ(term.failed, 1) << "the pure-fluid set leaves the flag";
  term.calculate_third_order_critical_parameters();
  EXPECT_EQ(term.failed, 0);

  // a one-component term has no composition direction
  VanDerWaalsTerm pure({testfluids::kWaterA}, {testfluids::kWaterB});
  pure.number_of_components(1);
  pure.temperature(400);
  pure.volume(1e-4);
  pure.calculate_critical_parameters();
  // The x cells are zero for one component while the volume cells are still evaluated.
  EXPECT_EQ(pure.derivatives[kA_x], 0.0);
  EXPECT_EQ(pure.derivatives[kA_xxxx], 0.0);
  EXPECT_NE(pure.derivatives[kA_VVVV], 0.0);
}

// Every cell of the derivative set of the van der Waals binary against a centred difference
// (Richardson-extrapolated) of each cell one order lower, along each of its directions.
TEST(Interaction, DerivativeSetMatchesDifferencesOfTheGraph)
{
  // (x, V, T) derivative counts of each cell
  static const std::array<std::array<int, 3>, kDerivativeCells> counts = {{
      {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {0, 2, 0}, {3, 0, 0}, {2, 1, 0},
      {1, 2, 0}, {0, 3, 0}, {4, 0, 0}, {3, 1, 0}, {2, 2, 0}, {1, 3, 0}, {0, 4, 0}, {0, 0, 1},
      {0, 0, 2}, {0, 1, 1}, {1, 0, 1}, {0, 2, 1}, {1, 1, 1}, {2, 0, 1}, {0, 3, 1}, {1, 2, 1},
      {2, 1, 1}, {3, 0, 1}, {0, 1, 2}, {1, 1, 2}, {0, 2, 2}, {2, 0, 2},
  }};
  // Finds the cell with the given derivative counts, or returns -1 when the set has none. For
  // example {1, 1, 0} is found at position 4, while {1, 0, 2} is not in the table.
  auto cellOf = [](std::array<int, 3> c) {
    for (int k = 0; k < kDerivativeCells; ++k)
      if (counts[static_cast<size_t>(k)] == c)
        return k;
    return -1;
  };

  const double T = 420, V = 1.2e-4, x1 = 0.35;
  VanDerWaalsTerm term = binaryTerm();
  term.number_of_components(2);
  using Cells = std::array<double, kDerivativeCells>;
  // Evaluates the cells at a shifted state. What is added to x_1 is taken from x_0, so the
  // fractions still sum to 1 and the shift follows the composition direction of the x cells. Two
  // evaluations are needed, as the critical set supplies the other cells but not a_TT.
  auto cellsAt = [&](double dx, double dV, double dT) {
    setState(term, T + dT, V + dV, 1 - x1 - dx, x1 + dx);
    term.calculate_state_functions();
    const double aTT = term.derivatives[kA_TT];
    term.calculate_critical_parameters();
    Cells c;
    std::copy(term.derivatives, term.derivatives + kDerivativeCells, c.begin());
    c[kA_TT] = aTT;  // the sets do not write it
    return c;
  };
  const Cells at = cellsAt(0, 0, 0);
  // Counts the directions in which each cell was really compared, so that skipped comparisons
  // cannot pass unnoticed.
  std::array<int, kDerivativeCells> compared{};
  // The V and T steps scale with their variables: 1.2e-7 for V and 0.42 for T. An unscaled step of
  // 1e-3 would exceed the volume of 1.2e-4 itself.
  const double steps[3] = {1e-3, 1e-3 * V, 1e-3 * T};
  for (int dir = 0; dir < 3; ++dir) {
    auto shifted = [&](double s) {
      double d[3] = {0, 0, 0};
      d[dir] = s * steps[dir];
      return cellsAt(d[0], d[1], d[2]);
    };
    // Full and half steps on both sides of the state, the four evaluations that the extrapolation
    // below needs.
    const Cells p1 = shifted(1), m1 = shifted(-1), p2 = shifted(0.5), m2 = shifted(-0.5);
    for (int k = 0; k < kDerivativeCells; ++k) {
      std::array<int, 3> lower = counts[static_cast<size_t>(k)];
      if (lower[static_cast<size_t>(dir)] == 0)
        continue;
      // Takes one derivative away along this direction to find the parent cell. For {1, 1, 0}
      // along V this gives {1, 0, 0}, so a_xV is compared with the difference of a_x over V.
      --lower[static_cast<size_t>(dir)];
      const int parent = cellOf(lower);
      if (parent < 0)
        continue;  // a_xxTT along x: the set holds no a_xTT
      ++compared[static_cast<size_t>(k)];
      const size_t q = static_cast<size_t>(parent);
      const double d1 = (p1[q] - m1[q]) / (2 * steps[dir]);
      // The half-step points lie one whole step apart, hence no factor 2 here as in d1.
      const double d2 = (p2[q] - m2[q]) / steps[dir];
      // The leading error of a centred difference grows with the square of the step, so d2 has a
      // quarter of the error of d1. Four times d2 less d1 cancels it, and dividing by 3 restores
      // the scale.
      const double numeric = (4 * d2 - d1) / 3;
      const double analytic = at[static_cast<size_t>(k)];
      // Subtracting nearly equal parent values loses digits, and dividing by the step enlarges
      // that loss. This allowance matters where the cell is small beside its parent divided by the
      // step.
      const double rounding = 1e-13 * std::fabs(at[q]) / steps[dir];
      EXPECT_NEAR(analytic, numeric, 1e-7 * std::fabs(analytic) + rounding)
          << "cell " << k << " as the derivative of cell " << parent << " along "
          << "xVT"[dir];
    }
  }
  // Starts at 1 because cell 0 is a itself and has no lower cell. A cell with a missing parent in
  // one direction still has to be reached in another: a_xxTT is skipped along x but compared with
  // a_xxT along T.
  for (int k = 1; k < kDerivativeCells; ++k)
    EXPECT_GT(compared[static_cast<size_t>(k)], 0) << "cell " << k;
}
