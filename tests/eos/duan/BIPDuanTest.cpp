#include "kaldux/eos/duan/BIPDuan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expression/GraphCheck.h"
#include "kaldux/eos/duan/Duan1.h"
#include "kaldux/eos/duan/Duan2.h"

using namespace kaldux;

namespace {

// A Duan2 term of the water, methane or carbon dioxide pair of a binary type, evaluated at
// T (K) and 1e-4 m3/mol, x = (0.5, 0.5).
struct Pair {
  explicit Pair(short type)
  {
    const Duan1::ConstantSet* sets[4][2] = {{},
                                           {&Duan1::kWater, &Duan1::kCarbonDioxide},
                                           {&Duan1::kWater, &Duan1::kMethane},
                                           {&Duan1::kCarbonDioxide, &Duan1::kMethane}};
    term.number_of_components(2);
    for (int i = 0; i < 2; ++i)
      term.set_parameters(i, sets[type][i]->Tc, sets[type][i]->Pc, sets[type][i]->a);
    term.set_binary_type(type);
    term.composition({0.5, 0.5});
  }
  void at(double T)
  {
    term.temperature(T);
    term.volume(1e-4);
    term.calculate();
  }
  double k(int which) { return *term.binaryParameter(which).dv(); }
  Duan2 term;
};

// k(T) = c0 + c1 T + c2 T^2 + c3/T + c4 ln T
double kOf(const double c[5], double T)
{
  return c[0] + c[1] * T + c[2] * T * T + c[3] / T + c[4] * std::log(T);
}

// The published parameters at 400 K (water-carbon dioxide) and 350 K (water-methane), six
// decimals. Carbon dioxide-methane at 400 K is refused (k2 there would be -4.45): the term
// fails and keeps k = 1.
TEST(BIPDuan, ParametersOfThePairs)
{
  struct Row {
    short type;
    double T, k1, k2, k3;
  };
  const Row rows[] = {{Duan2::kWaterCarbonDioxide, 400, 0.521236, 0.737006, 0.685060},
                      {Duan2::kWaterMethane, 350, 0.013552, 0.855885, 0.982095},
                      {Duan2::kCarbonDioxideMethane, 400, 1, 1, 1}};
  testing::internal::CaptureStderr();
  for (const Row& r : rows) {
    Pair p(r.type);
    p.at(r.T);
    EXPECT_EQ(p.term.failed, r.type == Duan2::kCarbonDioxideMethane ? 1 : 0) << r.type;
    EXPECT_NEAR(p.k(1), r.k1, 5e-7) << r.type;
    EXPECT_NEAR(p.k(2), r.k2, 5e-7) << r.type;
    EXPECT_NEAR(p.k(3), r.k3, 5e-7) << r.type;
  }
  testing::internal::GetCapturedStderr();
}

// The edges of the ranges: which range holds an edge, the nearest range outside the tables
// (water-carbon dioxide failing there); carbon dioxide-methane refused at and below 498.15 K,
// 1 above.
TEST(BIPDuan, RangeEdges)
{
  const double wcLow[3][5] = {{0.20611, 0.0006, 0, 0, 0},
                              {0.8023278, -0.0022206, 0, 184.76824, 0},
                              {1.80544, -0.0032605, 0, 0, 0}};
  const double wcHigh[3][5] = {{-4.53122, 0.0042113, 0, 1619.7, 0},
                               {-163.4855, 0.190552, -7.228514e-05, 46082.885, 0},
                               {1.7137, -0.00067136, 0, 0, 0}};
  const double wmLow[3][5] = {{-0.108948, 0.00035, 0, 0, 0},
                              {72992.5023, 41.0912234, -0.020488391, -1532639.28, -13739.4496},
                              {16.6726, -0.0215979, 0, -2845.934, 0}};
  const double wmMiddle[3][5] = {{-0.108948, 0.00035, 0, 0, 0},
                                 {-36.3512, 0.08256278, -6.175e-05, 5515.0249, 0},
                                 {0.5038515, 0.00102381, 0, 0, 0}};
  const double wmHigh[3][5] = {{42.1575, -0.05, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}};
  const double one[3][5] = {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}};
  struct Row {
    short type;
    double T;
    const double (*c)[5];
    short failed;
  };
  const Row rows[] = {
      {Duan2::kWaterCarbonDioxide, 373.15, wcLow, 0},
      {Duan2::kWaterCarbonDioxide, 323.15, wcLow, 0},
      {Duan2::kWaterCarbonDioxide, 323.14, wcLow, 1},
      {Duan2::kWaterCarbonDioxide, 1273.15, wcHigh, 0},
      {Duan2::kWaterCarbonDioxide, 1300, wcHigh, 1},
      {Duan2::kWaterMethane, 363.15, wmMiddle, 0},
      {Duan2::kWaterMethane, 363.14, wmLow, 0},
      {Duan2::kWaterMethane, 300, wmLow, 0},
      {Duan2::kWaterMethane, 513.15, wmHigh, 0},
      {Duan2::kWaterMethane, 1500, wmHigh, 0},
      {Duan2::kCarbonDioxideMethane, 498.15, one, 1},
      {Duan2::kCarbonDioxideMethane, 498.16, one, 0},
      {Duan2::kCarbonDioxideMethane, 273.14, one, 1},
  };
  testing::internal::CaptureStderr();
  for (const Row& r : rows) {
    Pair p(r.type);
    p.at(r.T);
    EXPECT_EQ(p.term.failed, r.failed) << r.type << " at " << r.T << " K";
    for (int k = 1; k <= 3; ++k) {
      const double expected = kOf(r.c[k - 1], r.T);
      EXPECT_NEAR(p.k(k), expected, 1e-9 * std::max(1.0, std::fabs(expected)))
          << "k" << k << " of " << r.type << " at " << r.T << " K";
    }
  }
  testing::internal::GetCapturedStderr();
  Pair edge(Duan2::kWaterMethane);
  edge.at(513.15);
  EXPECT_NEAR(edge.k(1), 16.5, 1e-12);
}

// A state evaluated after an in-range and after an out-of-range temperature gives the same
// numbers: the parameters depend on the temperature only.
TEST(BIPDuan, ValuesDoNotDependOnTheStateBefore)
{
  for (short type : {Duan2::kWaterCarbonDioxide, Duan2::kWaterMethane}) {
    for (double T : {300.0, 1400.0}) {
      Pair afterIn(type), afterOut(type);
      afterIn.at(400);
      afterOut.at(T < 600 ? 1400 : 300);
      afterIn.at(T);
      afterOut.at(T);
      for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(afterIn.k(k), afterOut.k(k)) << type << " at " << T << " K, k" << k;
      EXPECT_EQ(*afterIn.term.root->dv(), *afterOut.term.root->dv());
    }
  }
}

// The node alone: its value and T derivatives against the closed forms, nothing in the other
// variables, and only the value when evaluated along another variable.
TEST(BIPDuan, TemperatureDerivativesToFourthOrder)
{
  const double c[5] = {-10084.5042, -4.27134485, 0.00166997474, 256477.783, 1816.78};
  for (double T : {350.0, 450.0, 1000.0}) {
    BIPDuan k;
    k.number_of_variables(4);
    k.set_scalarsx(c[0], c[1], c[2], c[3], c[4]);
    double v[4] = {T, 1e-4, 0.3, 0.7};
    k.set_variable_values(v);
    k.calculate(4);
    const double d[5] = {
        kOf(c, T),
        c[1] + 2 * c[2] * T - c[3] / (T * T) + c[4] / T,
        2 * c[2] + 2 * c[3] / (T * T * T) - c[4] / (T * T),
        -6 * c[3] / std::pow(T, 4) + 2 * c[4] / std::pow(T, 3),
        24 * c[3] / std::pow(T, 5) - 6 * c[4] / std::pow(T, 4),
    };
    EXPECT_NEAR(*k.dv(), d[0], 1e-9) << T;
    EXPECT_NEAR(*k.dv(0), d[1], 1e-12 * std::fabs(d[1]) + 1e-14) << T;
    EXPECT_NEAR(*k.dv(0, 0), d[2], 1e-12 * std::fabs(d[2])) << T;
    EXPECT_NEAR(*k.dv(0, 0, 0), d[3], 1e-12 * std::fabs(d[3])) << T;
    EXPECT_NEAR(*k.dv(0, 0, 0, 0), d[4], 1e-12 * std::fabs(d[4])) << T;
    // the first derivative against a central difference of the value
    const double h = 1e-3;
    auto at = [&](double t) {
      BIPDuan e;
      e.number_of_variables(4);
      e.set_scalarsx(c[0], c[1], c[2], c[3], c[4]);
      double w[4] = {t, 1e-4, 0.3, 0.7};
      e.set_variable_values(w);
      e.calculate(0);
      return *e.dv();
    };
    EXPECT_NEAR((at(T + h) - at(T - h)) / (2 * h), d[1], 1e-6 * std::fabs(d[1])) << T;
    for (int var = 1; var < 4; ++var) {
      EXPECT_EQ(k.isDependent(var), 0);
      graphcheck::expectZerosFor(k, 4, var);
    }
    EXPECT_EQ(k.isDependent(0), 1);

    BIPDuan along;
    along.number_of_variables(4);
    along.set_scalarsx(c[0], c[1], c[2], c[3], c[4]);
    along.set_variable_values(v);
    along.calculate(4, 1);
    EXPECT_EQ(*along.dv(), *k.dv());
    EXPECT_EQ(*along.dv(0), 0.0);
  }
}

}  // namespace
