// Critical conditions of binary mixtures on the water-like and CO2-like van der Waals binary
// (k01 = 0.1): the second- and third-order fills against the closed form, the G-functions and
// their residuals, the critical point along the spinodal and the printed check of the block.
// The critical points were computed for these tests from the closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "vle/MixtureFluids.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;

void setState(FluidPhase& f, double T, double V, double x1)
{
  f.composition_of_component(0, 1 - x1);
  f.composition_of_component(1, x1);
  f.temperature(T);
  f.volume(V);
}

// A = R T (-ln(V - b) + x0 ln x0 + x1 ln x1) - a/V of the term list (no ideal-gas f(T)), and
// its T derivative.
double termA(const testfluids::BinaryClosedForm& c, double T, double V, double x)
{
  const double mix = (1 - x) * std::log(1 - x) + x * std::log(x);
  return R * T * (-std::log(V - c.b(x)) + mix) - c.a(x) / V;
}
double termA_T(const testfluids::BinaryClosedForm& c, double T, double V, double x)
{
  return termA(c, T, V, x) / T + c.a(x) / (V * T);
}

// The entries of a fill of that order: total order in V, x and T up to it, at most one T.
std::vector<testfluids::BlockCell> cellsOfOrder(int order)
{
  std::vector<testfluids::BlockCell> cells;
  for (const testfluids::BlockCell& c : testfluids::criticalBlockCells())
    if (c.t <= 1 && c.v + c.x + c.t <= order)
      cells.push_back(c);
  return cells;
}

// The critical point of the equimolar mixture and the unstable one below it.
constexpr double kTc = 434.2878, kVc = 79.5697e-6, kPc = 158.546e5;
constexpr double kTu = 386.195, kVu = 64.344e-6;

}  // namespace

// The fills of the term list to second and third order, with the ideal mixing but without the
// ideal-gas term, against the closed form; the entries a fill does not compute stay.
TEST(FluidPhaseCriticalConditions, SecondAndThirdOrderFills)
{
  auto f = mixturefluids::waterCO2();
  const testfluids::BinaryClosedForm c;
  struct State {
    double T, V, x;
  } states[] = {{300, 4e-5, 0.1}, {kTc, kVc, 0.5}, {600, 5e-4, 0.8}};
  for (const State& s : states) {
    SCOPED_TRACE(s.T);
    auto check = [&](const testfluids::BlockCell& cell) {
      const double e = c.derivative(cell.v, cell.x, cell.t, s.T, s.V, s.x);
      EXPECT_NEAR((*f).*cell.member, e, 1e-10 * std::fabs(e)) << cell.name;
    };
    setState(*f, s.T, s.V, s.x);
    f->calculate_third_order_critical_parameters();
    EXPECT_EQ(f->errorflag, 0);
    const std::vector<testfluids::BlockCell> cells = cellsOfOrder(3);
    ASSERT_EQ(cells.size(), 14u);
    for (const testfluids::BlockCell& cell : cells)
      check(cell);
    EXPECT_NEAR(f->A, termA(c, s.T, s.V, s.x), 1e-10 * std::fabs(f->A));
    EXPECT_NEAR(f->A_T, termA_T(c, s.T, s.V, s.x), 1e-10 * std::fabs(f->A_T));

    // a second-order fill at another state: its own entries move, the third-order ones stay
    const double kept = f->A_xxx, keptT = f->A_xxT;
    f->A_xxxx = 123;
    setState(*f, s.T + 10, s.V * 1.1, s.x);
    f->calculate_second_order_critical_parameters();
    EXPECT_EQ(f->A_xxx, kept);
    EXPECT_EQ(f->A_xxT, keptT);
    EXPECT_EQ(f->A_xxxx, 123);
    const double e = c.derivative(2, 0, 0, s.T + 10, s.V * 1.1, s.x);
    EXPECT_NEAR(f->A_VV, e, 1e-10 * e);
  }
}

// The ideal mixing of the fills: at x = 0.5 it adds R T ln 1 = 0 to A_x, 4 R T to A_xx and 0 to
// A_xxx; the residual fill has neither it nor the ideal-gas term.
TEST(FluidPhaseCriticalConditions, IdealMixingAndResidualFill)
{
  auto f = mixturefluids::waterCO2();
  setState(*f, 450, 1e-4, 0.5);
  f->errorflag = 7;
  f->calculate_residual_critical_parameters();
  EXPECT_EQ(f->errorflag, 7);  // not looked at
  const double Ax = f->A_x, Axx = f->A_xx, Axxx = f->A_xxx, Axxxx = f->A_xxxx, A = f->A;
  f->calculate_third_order_critical_parameters();
  EXPECT_NEAR(f->A_x - Ax, 0, 1e-9 * std::fabs(Ax));
  EXPECT_NEAR(f->A_xx - Axx, 4 * R * 450, 1e-9 * std::fabs(Axx));
  EXPECT_NEAR(f->A_xxx - Axxx, 0, 1e-9 * std::fabs(Axxx));
  EXPECT_NEAR(f->A - A, R * 450 * std::log(0.5), 1e-9 * std::fabs(A));
  // the residual fill against the closed form without the mixing, to fourth order
  const testfluids::BinaryClosedForm c;
  const double mixing4 = 2 * (0.25 - 0.25 + 0.25) / std::pow(0.25, 3);
  EXPECT_NEAR(Axxxx, c.derivative(0, 4, 0, 450, 1e-4, 0.5) - R * 450 * mixing4,
              1e-9 * std::fabs(Axxxx));
}

// G2x and its temperature derivative (the spinodal residual) against the closed form and
// central differences.
TEST(FluidPhaseCriticalConditions, SpinodalResidual)
{
  auto f = mixturefluids::waterCO2();
  const testfluids::BinaryClosedForm c;
  for (double T : {380.0, kTc, 520.0}) {
    setState(*f, 0, 9e-5, 0.4);
    double g = 0, dg = 0, gp = 0, gm = 0, unused = 0;
    f->equationForCalculating_Spinodal(T, g, dg);
    EXPECT_EQ(f->T, T);
    const double D2 = c.D2(T, 9e-5, 0.4), AVV = c.derivative(2, 0, 0, T, 9e-5, 0.4);
    EXPECT_NEAR(g, D2 / AVV, 1e-9 * std::fabs(c.derivative(0, 2, 0, T, 9e-5, 0.4)));
    EXPECT_NEAR(G2x(*f), g, 0);
    const double h = 1e-3;
    f->equationForCalculating_Spinodal(T + h, gp, unused);
    f->equationForCalculating_Spinodal(T - h, gm, unused);
    EXPECT_NEAR(dg, (gp - gm) / (2 * h), 1e-6 * std::fabs(dg));
  }
}

// The G-function residuals: over the model parameter k01 (index 0), over T with the parameter
// solved on the spinodal, over V with T solved on the spinodal; invalid trials set both flags.
TEST(FluidPhaseCriticalConditions, GFunctionResiduals)
{
  auto f = mixturefluids::waterCO2();
  setState(*f, 430, 8e-5, 0.5);
  f->search_a_critical_point(kCriticalPointTV);
  ASSERT_EQ(f->errorflag, 0);
  const double Tc = f->T, Vc = f->V;
  // scales: the sums of the magnitudes of the terms of G2x and G3x
  const double b = f->A_xV / f->A_VV;
  const double scale2 = f->A_xx + std::fabs(f->A_xV * b);
  const double scale3 = std::fabs(f->A_xxx) + 3 * std::fabs(f->A_xxV * b) +
                        3 * std::fabs(f->A_xVV * b * b) + std::fabs(f->A_VVV * b * b * b);

  // at the critical point of k01 = 0.1, G2x vanishes
  f->parIndex1 = 0;
  EXPECT_NEAR(f->equationForG2x(0.1, nullptr), 0, 1e-6 * scale2);
  EXPECT_EQ(f->k01(), 0.1);
  const double g2 = f->equationForG2x(0.05, nullptr);
  EXPECT_EQ(f->k01(), 0.05);
  EXPECT_EQ(f->evaluationError, 0);
  EXPECT_GT(std::fabs(g2), 1e-3 * scale2);
  EXPECT_EQ(g2, G2x(*f));
  EXPECT_EQ(f->equationForG2x(1.5, nullptr), 0);  // refused by the model
  EXPECT_EQ(f->errorflag, 1);
  EXPECT_EQ(f->evaluationError, 1);

  // over T: k01 solved from 0.12 back to 0.1 at the critical point, where G3x is 0 too
  f->par1Previous = 0.12;
  const double g3 = f->equationForG3x(Tc, nullptr);
  EXPECT_EQ(f->evaluationError, 0);
  EXPECT_NEAR(f->par1, 0.1, 1e-6);
  EXPECT_EQ(g3, G3x(*f));
  EXPECT_NEAR(g3, 0, 1e-5 * scale3);
  EXPECT_EQ(f->equationForG3x(-1, nullptr), 0);
  EXPECT_EQ(f->errorflag, 1);
  EXPECT_EQ(f->evaluationError, 1);

  // over V: T solved on the spinodal from refT
  f->set_model_parameter(0, 0.1);
  f->refT = 440;
  const double g3v = f->equationForG3xFromV(Vc, nullptr);
  EXPECT_EQ(f->evaluationError, 0);
  EXPECT_NEAR(f->T, Tc, 1e-6 * Tc);
  EXPECT_NEAR(g3v, 0, 1e-5 * scale3);
  // a volume below 1e-8 m3/mol: both flags, 0, the volume kept
  f->evaluationError = 0;
  f->errorflag = 0;
  EXPECT_EQ(f->equationForG3xFromV(5e-9, nullptr), 0);
  EXPECT_EQ(f->errorflag, 1);
  EXPECT_EQ(f->evaluationError, 1);
  EXPECT_EQ(f->V, Vc);
}

// The critical point of the equimolar mixture, by the two-unknown search and along the spinodal;
// the unstable critical point below it has G4x < 0.
TEST(FluidPhaseCriticalConditions, CriticalPointAtFixedComposition)
{
  struct Case {
    const char* what;
    double T0, V0;
    double Tc, Vc;
    bool stable;
  } cases[] = {
      {"stable", 430, 8e-5, kTc, kVc, true},
      {"unstable", 390, 6.3e-5, kTu, kVu, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = mixturefluids::waterCO2();
    setState(*a, c.T0, c.V0, 0.5);
    a->search_a_critical_point(kCriticalPointTV);
    ASSERT_EQ(a->errorflag, 0);
    EXPECT_NEAR(a->T, c.Tc, 1e-6 * c.Tc);
    EXPECT_NEAR(a->V, c.Vc, 1e-5 * c.Vc);
    EXPECT_EQ(a->criticality4 > 0, c.stable);

    auto b = mixturefluids::waterCO2();
    setState(*b, c.T0, c.V0, 0.5);
    b->refT = c.T0;
    b->refV = c.V0;
    b->search_a_critical_point1();
    ASSERT_EQ(b->errorflag, 0);
    EXPECT_NEAR(b->T, a->T, 1e-6 * c.Tc);
    EXPECT_NEAR(b->V, a->V, 1e-6 * c.Vc);
    EXPECT_NEAR(b->P, a->P, 1e-6 * a->P);
    EXPECT_NEAR(b->criticality4, a->criticality4, 1e-5 * std::fabs(a->criticality4));
    if (c.stable) {
      EXPECT_NEAR(b->P, kPc, 1e-6 * kPc);
    }
  }
  // no critical point along the spinodal from a volume below 1e-8: the search fails
  auto f = mixturefluids::waterCO2();
  setState(*f, 430, 8e-5, 0.5);
  f->refT = 430;
  f->refV = 5e-9;
  f->search_a_critical_point1();
  EXPECT_EQ(f->errorflag, 1);
}

// The printed check: every numeric derivative beside its analytic value, "ATvvv " twice.
TEST(FluidPhaseCriticalConditions, CheckOfTheBlock)
{
  auto f = mixturefluids::waterCO2();
  setState(*f, 450, 1e-4, 0.3);
  testing::internal::CaptureStdout();
  f->check_critical_parameters();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(f->T, 450);
  EXPECT_EQ(f->V, 1e-4);
  EXPECT_EQ(f->x[1], 0.3);

  std::istringstream in(out);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line.rfind("A          ", 0), 0u);
  std::vector<std::string> labels;
  while (std::getline(in, line) && !line.empty()) {
    const size_t num = line.find("num. ");
    ASSERT_EQ(num, 6u) << line;
    labels.push_back(line.substr(0, 6));
    const double numeric = std::stod(line.substr(num + 5));
    ASSERT_TRUE(std::getline(in, line));
    ASSERT_EQ(line.rfind("      ana. ", 0), 0u) << line;
    const double analytic = std::stod(line.substr(11));
    EXPECT_NEAR(numeric, analytic, 2e-4 * std::fabs(analytic) + 1e-3) << labels.back();
  }
  const std::vector<std::string> expected = {
      "AT    ", "Av    ", "Ax    ", "Avv   ", "Avx   ", "ATv   ", "ATvv  ", "ATvvv ", "Axx   ",
      "ATx   ", "Avvv  ", "Avvx  ", "Avxx  ", "Axxx  ", "ATxx  ", "ATvx  ", "Avvvv ", "Avvvx ",
      "Avvxx ", "Avxxx ", "Axxxx ", "ATxxx ", "ATvxx ", "ATvvx ", "ATvvv "};
  EXPECT_EQ(labels, expected);

  mixturefluids::VanDerWaalsMixture one({mixturefluids::kCO2Like});
  testing::internal::CaptureStdout();
  one.check_critical_parameters();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Works only for binary fluids\n");
}
