// Critical endpoints of the water-like and CO2-like van der Waals binary (k01 = 0.1): the
// Jacobian with its temperature column along the critical curve, the upper critical endpoint
// against values computed for these tests from the closed form, its two slopes against
// differences of the critical curve and of the three-phase line, and the parameter scan.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "vle/CapturedOutput.h"
#include "vle/MixtureFluids.h"
#include "vle/ResidualJacobian.h"

using namespace kaldux;

namespace {

// Guesses of the upper critical endpoint: T, critical volume, vapour volume, xc, y1.
struct Guess {
  double T, Vl, Vv, x1, y1;
};
constexpr Guess kGuess{383, 56e-6, 131e-6, 0.40, 0.71};

// The endpoint (computed for these tests from the closed form).
constexpr double kTcep = 383.1396, kPcep = 116.5307, kXc = 0.405378, kVc = 55.8331,
                 kY1 = 0.715328, kVv = 130.7405;  // K, bar, cm3/mol

using capturedoutput::captured;
using capturedoutput::Output;

void solve(FluidPhase& f, const Guess& g = kGuess)
{
  f.calculate_critical_endpoint1(g.T, g.Vl, g.Vv, g.x1, g.y1);
}


double printed(const std::string& text, const std::string& label)
{
  for (const auto& [name, value] : capturedoutput::labelledValues(text))
    if (name == label)
      return value;
  return NAN;
}

// The pressure (Pa) of the critical point of the binary at T, searched in (x1, V) near the
// endpoint.
double criticalPressure(double T)
{
  auto f = mixturefluids::waterCO2();
  f->temperature(T);
  f->composition_of_component(0, 1 - kXc);
  f->composition_of_component(1, kXc);
  f->volume(kVc * 1e-6);
  f->search_a_critical_point(kCriticalPointXV);
  EXPECT_EQ(f->errorflag, 0);
  return f->P;
}

// A water-CO2 fluid whose parameter 0 (k01) falls to 0, where the liquids mix at every
// composition, below 0.099985: the endpoint vanishes between two steps of the scan.
class VanishingEndpoint : public mixturefluids::VanDerWaalsMixture {
public:
  VanishingEndpoint()
      : VanDerWaalsMixture({mixturefluids::kWaterLike, mixturefluids::kCO2Like})
  {
  }
  void set_model_parameter(int index, double value) override
  {
    last = value;
    VanDerWaalsMixture::set_model_parameter(index, value > 0.099985 ? value : 0);
  }
  double last = NAN;
};

}  // namespace

// The residual's Jacobian against differences of the residual, whose critical phase moves along
// the critical curve with the trial temperature (steps of 2.5e-4 relative, 0.1 K in T: the
// critical searches meet their tolerance to about 1e-3 Pa).
TEST(FluidPhaseCriticalEndpoint, JacobianAgainstDifferences)
{
  auto f = mixturefluids::waterCO2();
  f->composition_of_component(0, 1 - kXc);
  f->composition_of_component(1, kXc);
  f->xl[0] = 1 - kXc;
  f->xl[1] = kXc;
  f->Vl0 = kVc * 1e-6;
  residualjacobian::expectMemberMatchesDifferences(*f, &FluidPhase::equationForEndPoint,
                                                   {128e-6, 0.72, 382}, nullptr, 2e-5, 2.5e-4);
  // the critical phase of the last evaluation is stored for the next one
  EXPECT_EQ(f->refT, 382 * (1 - 2.5e-4));
  EXPECT_NE(f->xl[1], kXc);
}

// The endpoint: its values, the critical phase stable (G4x > 0), the nine printed lines, and each
// slope against differences of its own line: the critical curve's dP/dT from critical points at
// T -+ 0.01 K, the three-phase line's from the chord to the line's last point (from 380 K). The
// critical curve crosses the three-phase line there: the two slopes differ.
TEST(FluidPhaseCriticalEndpoint, UpperCriticalEndpointAndItsSlopes)
{
  auto f = mixturefluids::waterCO2();
  const Output o = captured([&] { solve(*f); });
  ASSERT_EQ(f->errorflag, 0) << o.out;
  EXPECT_NEAR(f->refT, kTcep, 1e-5 * kTcep);
  EXPECT_NEAR(f->xl[1], kXc, 1e-5 * kXc);
  EXPECT_NEAR(f->Vl0 * 1e6, kVc, 1e-5 * kVc);
  EXPECT_NEAR(f->xv[1], kY1, 1e-5 * kY1);
  EXPECT_NEAR(f->Vv0 * 1e6, kVv, 1e-5 * kVv);
  EXPECT_NEAR(f->P * 1e-5, kPcep, 1e-5 * kPcep);
  EXPECT_GT(f->criticality4, 0);
  // the vapour and the critical phase in equilibrium in the closed form
  const testfluids::BinaryClosedForm c;
  const double T = f->refT;
  EXPECT_NEAR(c.P(T, f->Vl0, f->xl[1]), c.P(T, f->Vv0, f->xv[1]), 1e-6 * f->P);
  for (int i = 0; i < 2; ++i) {
    const double fv = c.fugacity(i, T, f->Vv0, f->xv[1]);
    EXPECT_NEAR(c.fugacity(i, T, f->Vl0, f->xl[1]), fv, 1e-6 * fv) << i;
  }

  const auto lines = capturedoutput::labelledValues(o.out);
  const std::vector<std::string> labels = {"err", "T",  "P",      "Vl",    "Vv",
                                           "xl",  "xv", "slopec", "slopea"};
  ASSERT_EQ(lines.size(), labels.size()) << o.out;
  for (size_t i = 0; i < labels.size(); ++i)
    EXPECT_EQ(lines[i].first, labels[i]);
  EXPECT_EQ(lines[0].second, 0);
  EXPECT_NEAR(lines[1].second, kTcep, 1e-5 * kTcep);
  EXPECT_NEAR(lines[2].second, kPcep, 1e-5 * kPcep);
  EXPECT_NEAR(lines[3].second, kVc, 1e-5 * kVc);
  EXPECT_NEAR(lines[6].second, kY1, 1e-5 * kY1);

  const double slopec = printed(o.out, "slopec"), slopea = printed(o.out, "slopea");
  const double critical = (criticalPressure(T + 0.01) - criticalPressure(T - 0.01)) / 0.02;
  EXPECT_NEAR(slopec, critical, 1e-3 * std::fabs(critical));

  TempDir dir;
  const std::string path = dir.file("llg");
  auto g = mixturefluids::waterCO2();
  captured([&] {
    g->calculate_the_LLG_curve(path.c_str(), 1, 380, 60.18e-6, 51.57e-6, 133.5e-6, 0.4724, 0.338,
                               0.7241);
  });
  const std::vector<double> last = curvefiles::textRows(path).back();
  ASSERT_GT(last[0], T - 0.05);
  const double threePhase = (f->P - last[1] * 1e5) / (T - last[0]);
  EXPECT_NEAR(slopea, threePhase, 1e-3 * threePhase);
  EXPECT_GT(std::fabs(slopea - slopec), 0.5 * slopea);
}

// Guesses that reach no endpoint: the status flag, and the nine lines all the same.
TEST(FluidPhaseCriticalEndpoint, NoEndpoint)
{
  auto f = mixturefluids::waterCO2(kVapour, 0.0);  // fully miscible liquids
  const Output o = captured([&] { solve(*f); });
  EXPECT_EQ(f->errorflag, 1);
  const auto lines = capturedoutput::labelledValues(o.out);
  ASSERT_EQ(lines.size(), 9u) << o.out;
  EXPECT_EQ(lines[0].first, "err");
  EXPECT_EQ(lines[0].second, 1);
}

// The scan of the parameter: one "PARAMETER" line and block per value, the values falling by
// 1e-5 from the same guesses, until the first value without an endpoint, the cap, or a value the
// model refuses.
TEST(FluidPhaseCriticalEndpoint, DoubleEndpointScan)
{
  auto blocks = [](const std::string& out) {
    std::vector<double> parameters;
    for (size_t at = out.find("\nPARAMETER "); at != std::string::npos;
         at = out.find("\nPARAMETER ", at + 1))
      parameters.push_back(std::strtod(out.c_str() + at + 11, nullptr));
    return parameters;
  };
  const Guess g = kGuess;
  {
    SCOPED_TRACE("the endpoint vanishes at the third value");
    VanishingEndpoint f;
    const Output o = captured(
        [&] { f.search_a_double_critical_endpoint(0, 0.1, g.T, g.Vl, g.Vv, g.x1, g.y1); });
    const std::vector<double> p = blocks(o.out);
    ASSERT_EQ(p.size(), 3u) << o.out;
    EXPECT_DOUBLE_EQ(p[1], 0.09999);
    EXPECT_DOUBLE_EQ(p[2], 0.09998);
    EXPECT_EQ(o.out.find("\nPARAMETER 0.1000000000\terr  0\n"), 0u) << o.out;
    EXPECT_NE(o.out.find("\nPARAMETER 0.09998000000\terr  1\n"), std::string::npos);
    EXPECT_EQ(f.errorflag, 0);
    EXPECT_DOUBLE_EQ(f.last, 0.09998);  // the phase keeps the first value without an endpoint
  }
  {
    SCOPED_TRACE("no endpoint at the start value");
    VanishingEndpoint f;
    const Output o = captured(
        [&] { f.search_a_double_critical_endpoint(0, 0.09998, g.T, g.Vl, g.Vv, g.x1, g.y1); });
    EXPECT_EQ(blocks(o.out).size(), 1u);
    EXPECT_EQ(f.errorflag, 1);
  }
  {
    SCOPED_TRACE("the cap");
    auto f = mixturefluids::waterCO2();
    const Output o = captured(
        [&] { f->search_a_double_critical_endpoint(0, 0.1, g.T, g.Vl, g.Vv, g.x1, g.y1, 2); });
    const std::vector<double> p = blocks(o.out);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(o.out.find("err  1"), std::string::npos);
    EXPECT_NE(o.err.find("after 2 parameter values"), std::string::npos) << o.err;
    EXPECT_EQ(f->errorflag, 1);
  }
  {
    SCOPED_TRACE("a value the model refuses");
    auto f = mixturefluids::waterCO2();
    const Output o = captured(
        [&] { f->search_a_double_critical_endpoint(0, 1.0, g.T, g.Vl, g.Vv, g.x1, g.y1); });
    EXPECT_TRUE(blocks(o.out).empty());
    EXPECT_NE(o.err.find("refuses"), std::string::npos) << o.err;
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_DOUBLE_EQ(f->k01(), 0.1);
  }
}
