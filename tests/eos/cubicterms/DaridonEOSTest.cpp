// The water-hydrocarbon cubic phase: water from its file against IAPWS-95, the water pairs of
// its table, its component files, the derivatives of a whole state, its volume from the cubic
// in Z, and the curves of the water-methane binary (isotherm, high-pressure isotherm, critical
// curve from water's critical point).
#include "kaldux/eos/cubicterms/DaridonEOS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TermCheck.h"
#include "eos/CriticalCurveRows.h"
#include "eos/CurveRun.h"
#include "eos/ModelCheck.h"
#include "eos/cubicterms/ZCubicChecks.h"

using kaldux::DaridonEOS;

namespace {

constexpr double R = 8.31434;  // J/(mol K)
constexpr const char* kWater = "Tc 647.096 Pc 22064000 omega 0.344 mw 0.018015268\n";
constexpr const char* kMethane = "Tc 190.564 Pc 4599200 omega 0.01142 mw 0.016043\n";
constexpr const char* kButane = "Tc 425.12 Pc 3796000 omega 0.2 mw 0.05812\n";

// The component files of the tests in the working directory "compo".
void writeComponentFiles()
{
  std::filesystem::create_directories("compo");
  auto write = [](const char* name, const char* text) {
    std::ofstream(std::filesystem::path("compo") / name) << text;
  };
  write("H2O", kWater);
  for (const char* name : {"CH4", "C1"})
    write(name, kMethane);
  for (const char* name : {"nC4", "iC4", "nC12", "Cn1", "nC15", "nC16", "Cn2", "Ar"})
    write(name, kButane);
  write("W40", "Tc 500 Pc 5000000 omega 0.4 mw 0.1\n");
  write("W399", "Tc 500 Pc 5000000 omega 0.399 mw 0.1\n");
  write("VC", "name water Vc 5.6e-5 Tc 647.096 Pc 22064000 omega 0.344 mw 0.018015268\n");
  write("NOPC", "Tc 500 omega 0.1 mw 0.1\n");
}

// A phase of the named components; what it says on the standard error stream in *said unless
// the caller captures the stream already (capture set).
std::unique_ptr<DaridonEOS> daridon(int kind, std::initializer_list<const char*> names,
                                    std::string* said = nullptr, bool captured = false)
{
  return eostest::withComponents(std::make_unique<DaridonEOS>(kind), names, said, captured);
}

// The tangent-plane distance D(w) = sum_i w_i [ln f_i(w) - ln f_i(x)] of a phase of methane
// fraction w from the phase of fraction x, both at T (K) and P (bar), each from its root of the
// volume (the lower D of the liquid and the vapour root for w); NaN where x has no root.
double tangentPlaneDistance(DaridonEOS& p, double T, double Pbar, double x, double w)
{
  auto lnf = [&](int kind, double c, double out[2]) {
    p.set_the_phase_as(kind);
    p.composition({1 - c, c});
    p.temperature(T);
    p.pressure(Pbar);
    p.errorflag = 0;
    p.calculate_molar_volume();
    if (p.errorflag)
      return false;
    p.calculate_fugacities();
    for (int i = 0; i < 2; ++i)
      out[i] = std::log(p.fugacity[i]);
    return p.errorflag == 0;
  };
  double z[2], f[2];
  if (!lnf(kaldux::kLiquid, x, z))
    return std::nan("");
  double lowest = std::numeric_limits<double>::infinity();
  for (int kind : {kaldux::kLiquid, kaldux::kVapour})
    if (lnf(kind, w, f)) {
      // a component absent from the trial phase adds nothing
      const double D = (w < 1 ? (1 - w) * (f[0] - z[0]) : 0) + (w > 0 ? w * (f[1] - z[1]) : 0);
      lowest = std::min(lowest, D);
    }
  return lowest;
}

// k_iw of component 1 with water at T and x = (1 - x1, x1), from the attraction term.
double waterPairAt(DaridonEOS& p, double T, double x1)
{
  kaldux::DaridonInt& t = p.attraction();
  t.temperature(T);
  t.volume(1e-4);
  for (int i = 0; i < t.n; ++i)
    t.composition_of_component(i, i == 0 ? 1 - x1 : i == 1 ? x1 : 0);
  t.calculate();
  return 1 - *(*t.mkij(1, 0))->dv();
}

class DaridonEOSFiles : public testing::Test {
protected:
  DaridonEOSFiles() { writeComponentFiles(); }
  TempDir dir{true};
};

}  // namespace

// Water at 500 K and 3e-5 m3/mol, a liquid under tension (Z = -0.4395): the fugacity is finite
// and positive, that of the Peng-Robinson closed form with the term's a and b,
//   ln f = ln(R T/V) - ln(1 - b/V) - a/(2^(3/2) b R T) ln((V + (1 + 2^(1/2)) b)/(V + (1 - 2^(1/2)) b))
//          + Z - 1,
// and the flag stays clear; at 2.5e-5 m3/mol, inside the covolume of water with 0.3 n-butane
// (3.5e-5 m3/mol), there is no state, and the flag is set (Z 0, P 0 and fugacities 0 came with
// a clear flag).
TEST_F(DaridonEOSFiles, FugacitiesUnderTensionAndInsideTheCovolume)
{
  auto p = daridon(kaldux::kLiquid, {"H2O"});
  const double T = 500, V = 3e-5;
  p->temperature(T);
  p->volume(V);
  p->calculate_fugacities();
  EXPECT_EQ(p->errorflag, 0);
  EXPECT_NEAR(p->Z, -0.439528, 1e-6);
  kaldux::DaridonInt& t = p->attraction();
  ASSERT_TRUE(t.evaluateMixtureParameters());
  const double a = *t.a->dv(), b = *t.b->dv(), s = std::sqrt(2.0);
  const double lnf = std::log(R * T / V) - std::log(1 - b / V) -
                     a / (2 * s * b * R * T) * std::log((V + (1 + s) * b) / (V + (1 - s) * b)) +
                     p->Z - 1;
  EXPECT_NEAR(std::log(p->fugacity[0]), lnf, 1e-10);

  auto butane = daridon(kaldux::kLiquid, {"H2O", "nC4"});
  butane->temperature(T);
  butane->composition({0.7, 0.3});
  butane->volume(2.5e-5);
  butane->calculate_fugacities();
  EXPECT_NEAR(butane->getVolumeMinimum(), 3.50e-5, 1e-7);
  EXPECT_EQ(butane->errorflag, 1);
  EXPECT_EQ(butane->P, 0.0);
}

// Water alone: m = 0.8928851 (omega 0.344), the Peng-Robinson ac and b, and its saturation by
// the landed solve (computed from the model) within 2.5 % of IAPWS-95 (Wagner and Pruss 2002,
// Table 8, and 373.15 K).
TEST_F(DaridonEOSFiles, Water)
{
  auto p = daridon(kaldux::kLiquid, {"H2O"});
  const double ac = 0.45724 * R * R * 647.096 * 647.096 / 22064000;
  const double b = 0.0778 * R * 647.096 / 22064000;
  EXPECT_DOUBLE_EQ(p->repulsion().covolume[0], b);
  kaldux::DaridonInt& t = p->attraction();
  t.temperature(647.096);
  t.volume(1e-4);
  t.calculate();
  EXPECT_NEAR(*(*t.ai(0))->dv(), ac, 1e-15 * ac);
  EXPECT_NEAR(-*(*t.ai(0))->dv(0) * 647.096 / ac, 0.8928851, 5e-8);
  EXPECT_NEAR(*t.b->dv(), b, 1e-15 * b);
  EXPECT_EQ(p->molarMass[0], 0.018015268);

  struct Case {
    double T, Vl0;
    double Psat, reference;  // bar: computed, IAPWS-95
  } cases[] = {{300, 2.2e-5, 0.03495325, 0.0353681},
               {373.15, 2.4e-5, 0.9924039, 1.01418},
               {500, 2.9e-5, 26.36833, 26.3918},
               {600, 4.0e-5, 124.6159, 123.445}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    const double P = eostest::saturationPressure(*p, c.T, c.Vl0, c.reference, 1e-8);
    EXPECT_NEAR(P, c.Psat, 1e-5 * c.Psat);
    EXPECT_LT(std::fabs(P / c.reference - 1), 0.025);
  }
}

// The water pairs of the table: methane's row (also as "C1"), the names sharing a row, an
// unknown name with its message and the row (0, 1, 0, 0, 1).
TEST_F(DaridonEOSFiles, WaterPairs)
{
  const double T = 0.5 * 647.096;
  auto methane = daridon(kaldux::kLiquid, {"H2O", "CH4"});
  const double beta = -1.7885 + 2.616 * 0.5 - 1.0792 * 0.25;
  EXPECT_NEAR(waterPairAt(*methane, T, 0.5), 0.5 + beta * std::exp(-0.625), 1e-15);
  EXPECT_NEAR(waterPairAt(*methane, T, 0.3),
              0.5 + beta * std::exp(-10 * std::pow(0.3, 4)), 1e-15);
  EXPECT_EQ(waterPairAt(*daridon(kaldux::kLiquid, {"H2O", "C1"}), T, 0.3),
            waterPairAt(*methane, T, 0.3));

  for (std::vector<const char*> row : {std::vector<const char*>{"nC4", "iC4"},
                                       std::vector<const char*>{"nC12", "Cn1"},
                                       std::vector<const char*>{"nC15", "nC16", "Cn2"}}) {
    const double first = waterPairAt(*daridon(kaldux::kLiquid, {"H2O", row[0]}), 400, 0.2);
    for (size_t k = 1; k < row.size(); ++k)
      EXPECT_EQ(waterPairAt(*daridon(kaldux::kLiquid, {"H2O", row[k]}), 400, 0.2), first)
          << row[k];
  }
  EXPECT_NE(waterPairAt(*daridon(kaldux::kLiquid, {"H2O", "nC4"}), 400, 0.2),
            waterPairAt(*daridon(kaldux::kLiquid, {"H2O", "nC12"}), 400, 0.2));

  std::string said;
  auto unknown = daridon(kaldux::kLiquid, {"H2O", "Ar"}, &said);
  EXPECT_EQ(said, "Component Ar not caracterized for the Daridon EOS\n");
  EXPECT_NEAR(waterPairAt(*unknown, 400, 0.2), std::exp(-10 * std::pow(0.2, 4)), 1e-15);
}

// The slope m switches formula at omega 0.4; other keywords and their values are skipped; water
// not first is said and read all the same; a missing file, or Pc missing, leaves the phase
// unable to compute, and a missing last file reads no pairs.
TEST_F(DaridonEOSFiles, ComponentFiles)
{
  auto slope = [](DaridonEOS& p, int i) {
    kaldux::DaridonInt& t = p.attraction();
    t.temperature(500);
    t.volume(1e-3);
    t.calculate();
    return -*(*t.ai(i))->dv(0) * 500 / *(*t.ai(i))->dv();
  };
  auto at40 = daridon(kaldux::kLiquid, {"H2O", "W40"});
  EXPECT_NEAR(slope(*at40, 1), 0.212 + 2.2 * 0.4 - 0.831 * 0.16, 1e-14);
  auto at399 = daridon(kaldux::kLiquid, {"H2O", "W399"});
  EXPECT_NEAR(slope(*at399, 1), 0.418 + 1.58 * 0.399 - 0.58 * 0.399 * 0.399, 1e-14);

  std::string said;
  auto vc = daridon(kaldux::kLiquid, {"VC"}, &said);
  EXPECT_EQ(vc->molarMass[0], 0.018015268);
  EXPECT_DOUBLE_EQ(vc->repulsion().covolume[0], 0.0778 * R * 647.096 / 22064000);

  auto methaneFirst = daridon(kaldux::kLiquid, {"CH4", "H2O"}, &said);
  EXPECT_NE(said.find("H2O must be the first component. Here the first component is CH4."),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("H2O must be the first component. Here H2O is the 1th component."),
            std::string::npos)
      << said;
  EXPECT_EQ(methaneFirst->molarMass[0], 0.016043);
  EXPECT_DOUBLE_EQ(methaneFirst->repulsion().covolume[0], 0.0778 * R * 190.564 / 4599200);

  for (const char* bad : {"XX", "NOPC"}) {
    SCOPED_TRACE(bad);
    auto p = daridon(kaldux::kLiquid, {"H2O", "CH4", bad}, &said);
    if (std::string(bad) == "XX") {
      EXPECT_EQ(said.rfind("File compo/XX not found\n", 0), 0u) << said;
      // no pairs read: methane's pair node keeps the scalars it was built with (1 - k = kiw,
      // and kiw = 0 before its kw has a rate)
      EXPECT_EQ(waterPairAt(*p, 400, 0.2), 1.0);
    }
    EXPECT_NE(said.find(std::string("no data for component ") + bad), std::string::npos);
    p->composition({0.8, 0.1, 0.1});
    EXPECT_EQ(zcubic::solveAt(*p, 400, 100, {}), 1);
  }
}

// A whole state of water and methane: every derivative of both terms to fourth order against
// differences, and the volume from the cubic in Z (the exact root of the terms' pressure: both
// terms use one covolume) with its derivatives.
TEST_F(DaridonEOSFiles, WholeState)
{
  auto p = daridon(kaldux::kLiquid, {"H2O", "CH4"});
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(testing::Message() << "term " << k);
    kaldux::Interaction& term = *p->interactions[k];
    const std::vector<double> x = {480, 4e-5, 0.9, 0.1};
    watertest::expectDerivativesMatchDifferences(term, x, {480, 4e-5, 1, 1}, 1e-4, 1e-6);
  }
  struct Case {
    int kind;
    std::vector<double> x;
    double T, P;
  } cases[] = {{kaldux::kLiquid, {0.995, 0.005}, 450, 200},
               {kaldux::kVapour, {0.2, 0.8}, 500, 100}};
  for (const Case& c : cases) {
    p->set_the_phase_as(c.kind);
    eostest::setState(*p, c.T, c.P, {});
    p->composition({c.x[0], c.x[1]});
    p->calculate_molar_volume();
    ASSERT_EQ(p->errorflag, 0);
    zcubic::expectTermSums(*p, true, 1e-10);
    zcubic::expectVolumeSlopes(*p, c.T, c.P, c.x, 1e-6);
  }
}

TEST(DaridonEOS, NewPhase)
{
  DaridonEOS p(kaldux::kLiquid);
  EXPECT_STREQ(p.getModelName(), "Daridon EOS");
  EXPECT_EQ(p.Vl0, 4e-5);
  EXPECT_EQ(p.Vv0, 0.04);
  EXPECT_EQ(p.nInteractions, 2);
  ASSERT_NE(p.idealInteraction, nullptr);
  EXPECT_EQ(p.cubicAttraction().u, 2.0);
  EXPECT_EQ(p.cubicAttraction().w, -1.0);
  testing::internal::CaptureStderr();
  double tuned[2] = {0.1, 0.1};
  p.tune(tuned);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Not implemented"), std::string::npos);
}

// The water-methane curves, each in a fresh working directory with the component files.
class DaridonEOSCurves : public testing::Test {
protected:
  enum { kP = zcubic::kIsoP, kX1 = zcubic::kIsoX1, kRow = zcubic::kIsoRow };

  // Sampled rows are flashes of a fresh phase (the compositions to 1e-4: next to pure water
  // the six digits of P move y1 by that much).
  static void expectEquilibriumRows(const std::vector<std::vector<double>>& rows, size_t every)
  {
    TempDir dir(true);
    writeComponentFiles();
    auto fresh = daridon(kaldux::kLiquid, {"H2O", "CH4"});
    zcubic::expectFlashRows(*fresh, rows, every, 1e-4);
  }
};

// The isotherm at 500 K from water's saturation up to 10 kbar, pressures rising.
TEST_F(DaridonEOSCurves, IsothermAt500K)
{
  const eostest::CurveRun c = eostest::runCurveDriver("isotwm", [] {
    writeComponentFiles();
    auto p = daridon(kaldux::kLiquid, {"H2O", "CH4"}, nullptr, true);
    p->calculateTheIsotherm(500, "wm");
    return p->errorflag;
  });
  ASSERT_GT(c.rows.size(), 1000u) << c.err;
  EXPECT_NEAR(c.rows[0][kP], 26.3683, 5e-5);
  EXPECT_EQ(c.rows[0][kX1], 0.0);
  EXPECT_GE(c.rows.back()[kP], 10000.0);
  for (size_t k = 1; k < c.rows.size(); ++k)
    EXPECT_GT(c.rows[k][kP], c.rows[k - 1][kP]) << k;
  expectEquilibriumRows(c.rows, 499);
}

// The high-pressure isotherm at 500 K: from a flash at 5000 bar down in pressure towards
// water's saturation (where the last rows, pure water to six digits, keep one pressure).
TEST_F(DaridonEOSCurves, UpperIsothermFrom5000Bar)
{
  const eostest::CurveRun c = eostest::runCurveDriver("isotup", [] {
    writeComponentFiles();
    auto p = daridon(kaldux::kLiquid, {"H2O", "CH4"}, nullptr, true);
    p->calculateTheUpperIsotherm(500, "up");
    return p->errorflag;
  });
  ASSERT_GT(c.rows.size(), 1000u) << c.err;
  EXPECT_EQ(c.rows[0][kP], 5000.0);
  EXPECT_EQ(c.rows[0][kRow], 0.0);
  for (size_t k = 1; k < c.rows.size(); ++k)
    EXPECT_LE(c.rows[k][kP], c.rows[k - 1][kP]) << k;
  EXPECT_NEAR(c.rows.back()[kP], 26.3683, 0.01);  // down to water's saturation
  expectEquilibriumRows(c.rows, 401);
}

// The critical curve from water's critical point, searched from the estimates of the system
// code 12 (H2O-CH4): it starts at the model's critical point of water (Tc and Pc of the file
// to 1e-4, the constants 0.45724 and 0.0778 being rounded), and every mixture row is a critical
// point of a fresh phase to the six digits of the file. Near 620 K and 2 kbar the model's
// curve passes a critical endpoint: a methane-rich phase (x1 about 0.8) undercuts its critical
// phase, whose Gibbs energy it lies below the tangent plane of. The walk ends there, with its
// message, and does not write that point; before, it ran on through such critical phases to
// the bound of 1e5 bar (this test asked for that run). The end checked on a fresh phase.
TEST_F(DaridonEOSCurves, CriticalCurveFromWater)
{
  const eostest::CurveRun c = eostest::runCurveDriver("critwm", [] {
    writeComponentFiles();
    DaridonEOS p(kaldux::kLiquid);
    p.setSystemCode(12);
    p.calculateTheCriticalCurve("wm");
    return p.errorflag;
  });
  ASSERT_GT(c.rows.size(), 40u) << c.err;
  using namespace eostest;
  const auto& first = c.rows.front();
  EXPECT_EQ(first[kCritX1], 0.0);
  EXPECT_NEAR(first[kCritT], 647.096, 1e-4 * 647.096);
  EXPECT_NEAR(first[kCritP], 220.64, 1e-4 * 220.64);
  TempDir dir(true);
  writeComponentFiles();
  auto fresh = daridon(kaldux::kLiquid, {"H2O", "CH4"});
  size_t checked = 0;
  for (size_t k = 2; k < c.rows.size() && c.rows[k][kCritP] < 1e4; ++k, ++checked) {
    const auto& r = c.rows[k];
    SCOPED_TRACE(k);
    EXPECT_GT(r[kCritStab], 0.0);
    const CriticalDistance d = fromCriticalPoint(*fresh, r);
    EXPECT_LT(std::fabs(d.dT), 1e-5 * r[kCritT]);
    EXPECT_LT(std::fabs(d.dV), 1e-5 * r[kCritV] * 1e-6);
  }
  EXPECT_GT(checked, 40u);
  EXPECT_EQ(c.errorflag, 0);
  // the point refused, as the message gives it: a phase of methane fraction 0.8 lies below the
  // tangent plane of its critical phase, none below that of the last row
  const size_t at = c.err.find("the critical phase at x1 = ");
  ASSERT_NE(at, std::string::npos) << c.err;
  EXPECT_NE(c.err.find("critical endpoint"), std::string::npos);
  double x1 = 0, T = 0, P = 0;
  ASSERT_EQ(std::sscanf(c.err.c_str() + at,
                        "the critical phase at x1 = %lf, T = %lf K, P = %lf", &x1, &T, &P),
            3);
  const auto& last = c.rows.back();
  EXPECT_LT(last[kCritP], P);
  EXPECT_GT(last[kCritP], 1000);
  EXPECT_LT(tangentPlaneDistance(*fresh, T, P, x1, 0.8), -1e-3);
  for (int k = 0; k <= 20; ++k)
    EXPECT_GT(tangentPlaneDistance(*fresh, last[kCritT], last[kCritP], last[kCritX1], k / 20.0),
              -1e-8)
        << k;
}

// The isotherm refused at 647.086 K and above, and for a suffix that cannot name a file.
TEST_F(DaridonEOSCurves, RefusedIsotherms)
{
  struct Case {
    double T;
    const char* suffix;
  } cases[] = {{647.086, "x"}, {700, "x"}, {500, "../x"}, {500, "a b"}};
  for (const Case& k : cases) {
    const eostest::CurveRun c = eostest::runCurveDriver("isotx", [&] {
      writeComponentFiles();
      auto p = daridon(kaldux::kLiquid, {"H2O", "CH4"}, nullptr, true);
      std::filesystem::remove_all("compo");
      p->calculateTheIsotherm(k.T, k.suffix);
      return p->errorflag;
    });
    EXPECT_EQ(c.errorflag, 1) << k.T << " " << k.suffix;
    EXPECT_FALSE(c.written) << k.suffix;
    EXPECT_FALSE(c.err.empty());
  }
}

// The bubble line of x1 = 0.005 from 300 K in steps of 10 K (and 1 bar where steep) up to the
// critical region: rows of the IFP isopleth at the bulk composition whose sampled points are
// bubble points of a fresh phase (its pressure and vapour to the six digits of the file); the
// same line from a phase sized by add_component (its vapour twin sized alike) as from the system
// code; a refused suffix and a single component write nothing. (x1 = 0.1 finds no start from
// the driver's 800 bar: the liquid of this model holds 2 % methane at 500 K and 10 kbar.)
TEST_F(DaridonEOSCurves, BubbleLineIsopleth)
{
  enum { kT, kP, kX0, kX1, kY0, kY1, kVl, kVv };
  auto trace = [](bool systemCode, const char* suffix) {
    return eostest::runCurveDriver(std::string("isop") + suffix, [&] {
      writeComponentFiles();
      DaridonEOS p(kaldux::kLiquid);
      if (systemCode) {
        p.setSystemCode(12);
      } else {
        p.number_of_components(2);
        p.add_components({"H2O", "CH4"});
      }
      p.calculateTheIsopleth2(suffix, 300, 0.005, 10);
      return p.errorflag;
    });
  };
  const eostest::CurveRun bySystem = trace(true, "s");
  const eostest::CurveRun byNames = trace(false, "a");
  ASSERT_EQ(bySystem.errorflag, 0) << bySystem.err;
  ASSERT_GT(bySystem.rows.size(), 500u);
  EXPECT_EQ(byNames.rows, bySystem.rows);
  const auto& rows = bySystem.rows;
  EXPECT_EQ(rows[0][kT], 300.0);
  EXPECT_GT(rows.back()[kT], 640.0);

  TempDir dir(true);
  writeComponentFiles();
  auto fresh = daridon(kaldux::kLiquid, {"H2O", "CH4"});
  for (size_t k = 0; k < rows.size(); k += 50) {
    const auto& r = rows[k];
    EXPECT_EQ(r[kX1], 0.005);
    if (r[kY1] - r[kX1] < 0.05)
      continue;  // the critical end, where a bubble point is no longer well set
    SCOPED_TRACE(k);
    fresh->calculate_bubble_point(r[kT], r[kVl] * 1e-6, r[kVv] * 1e-6, 0.005, r[kY1]);
    ASSERT_EQ(fresh->errorflag, 0);
    EXPECT_NEAR(fresh->P / 1e5, r[kP], 2e-5 * r[kP]);
    EXPECT_NEAR(fresh->xv[1], r[kY1], 1e-5);
  }

  struct Refused {
    const char* suffix;
    bool binary;
  } refused[] = {{"../x", true}, {"a b", true}, {"x", false}};
  for (const Refused& k : refused) {
    const eostest::CurveRun c = eostest::runCurveDriver("isopx", [&] {
      writeComponentFiles();
      auto p = daridon(kaldux::kLiquid, {"H2O", "CH4"}, nullptr, true);
      if (!k.binary)
        p = daridon(kaldux::kLiquid, {"H2O"}, nullptr, true);
      std::filesystem::remove_all("compo");
      p->calculateTheIsopleth2(k.suffix, 300, 0.005, 10);
      return p->errorflag;
    });
    EXPECT_EQ(c.errorflag, 1) << k.suffix;
    EXPECT_FALSE(c.written) << k.suffix;
    EXPECT_FALSE(c.err.empty());
  }
}
