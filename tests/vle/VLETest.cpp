// The two-phase equilibrium problem: construction, the model pair, components and targets, the
// calculation frame, the printed state and trace, and the start states from the pseudo-critical
// point and from a table named on the console.
#include "kaldux/vle/VLE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ConsoleFeed.h"
#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsBinaryClosedForm.h"

using namespace kaldux;
using testfluids::VanDerWaalsBinary;

namespace {

// What a call writes into a FILE*.
template <class F>
std::string printed(F&& write)
{
  std::FILE* f = std::tmpfile();
  write(f);
  std::fflush(f);
  std::rewind(f);
  std::string out;
  for (int c; (c = std::fgetc(f)) != EOF;)
    out.push_back(static_cast<char>(c));
  std::fclose(f);
  return out;
}

// A binary van der Waals liquid and vapour with distinct start volumes, and a problem over them.
struct Pair {
  VanDerWaalsBinary liquid{kLiquid};
  VanDerWaalsBinary vapour{kVapour};
  VLE vle;
  Pair()
  {
    liquid.Vl0 = 5e-5;
    vapour.Vv0 = 2e-3;
    vle.set_thermodynamic_models(liquid, vapour);
    vle.number_of_components(2);
    vle.add_components("CO2", "CH4");
    vle.bulk_composition(0.4, 0.6);
  }
};

// Kay's rule over the van der Waals constants of the binary: Tc = 8a/(27Rb), Pc = a/(27b^2),
// Vc = 3b of the mixture a and b at the phase's composition.
class PseudoCriticalBinary : public VanDerWaalsBinary {
public:
  using VanDerWaalsBinary::VanDerWaalsBinary;
  void calculate_the_pseudo_critical_point(double& Tc, double& Pc, double& Vc_) override
  {
    const testfluids::BinaryClosedForm f;
    const double a = f.a(x[1]), b = f.b(x[1]);
    Tc = 8 * a / (27 * testfluids::R * b);
    Pc = a / (27 * b * b);
    Vc_ = 3 * b;
  }
};

}  // namespace

// A new object: the initial values of every member, no models.
TEST(VLE, NewObject)
{
  VLE v;
  EXPECT_EQ(v.n_total, 1);
  EXPECT_EQ(v.step_factor, 1);
  EXPECT_EQ(v.first_initialization, 2);
  EXPECT_EQ(v.liquid, nullptr);
  EXPECT_EQ(v.vapour, nullptr);
  EXPECT_EQ(v.history_file, nullptr);
  EXPECT_TRUE(v.component_names.empty());
  const double zeros[] = {v.T_spec, v.P_spec, v.nV_spec, v.nL_spec, v.V_spec, v.Fvol_spec,
                          v.T, v.P, v.V_total, v.nV, v.nL, v.Fv, v.T_start, v.P_start,
                          v.Vl_start, v.Vv_start, v.T_last, v.P_last, v.Vl_last, v.Vv_last,
                          v.dT_last, v.dP_last};
  for (double d : zeros)
    EXPECT_EQ(d, 0);
  const int ints[] = {v.n_components, v.n_added, v.phase_arrangement, v.type_of_problem,
                      v.initialization_flag, v.error_flag, v.printing_flag, v.history_flag,
                      v.estimate_count, v.estimate_mode};
  for (int i : ints)
    EXPECT_EQ(i, 0);
}

// Phase kinds sort the pair; a pair that is not (liquid, vapour) or two liquids is error 6 and
// changes nothing. The start volumes come from the models.
TEST(VLE, ModelPairs)
{
  struct Case {
    const char* what;
    int kindA, kindB;
    bool valid;
    bool aIsLiquid;
    short arrangement;
  } cases[] = {
      {"liquid, vapour", kLiquid, kVapour, true, true, 0},
      {"vapour, liquid", kVapour, kLiquid, true, false, 0},
      {"two liquids", kLiquid, kLiquid, true, true, 1},
      {"two vapours", kVapour, kVapour, false, false, 0},
      {"a vapour from its start volume", kVapourFromStart, kLiquid, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VanDerWaalsBinary a(c.kindA), b(c.kindB);
    a.Vl0 = 5e-5;
    a.Vv0 = 3e-3;
    b.Vl0 = 6e-5;
    b.Vv0 = 4e-3;
    testing::internal::CaptureStderr();
    VLE v(a, b);
    const std::string err = testing::internal::GetCapturedStderr();
    if (!c.valid) {
      EXPECT_EQ(v.error_flag, 6);
      EXPECT_EQ(err, "The definition of the phases is not correct.\n");
      EXPECT_EQ(v.liquid, nullptr);
      EXPECT_EQ(v.vapour, nullptr);
      EXPECT_EQ(v.Vl_start, 0);
      continue;
    }
    EXPECT_EQ(v.error_flag, 0);
    EXPECT_EQ(err, "");
    FluidPhase* liquid = c.aIsLiquid ? static_cast<FluidPhase*>(&a) : &b;
    FluidPhase* other = c.aIsLiquid ? static_cast<FluidPhase*>(&b) : &a;
    EXPECT_EQ(v.liquid, liquid);
    EXPECT_EQ(v.vapour, other);
    EXPECT_EQ(v.phase_arrangement, c.arrangement);
    EXPECT_EQ(v.Vl_start, liquid->Vl0);
    EXPECT_EQ(v.Vl_last, liquid->Vl0);
    EXPECT_EQ(v.Vv_start, other->Vv0);
    EXPECT_EQ(v.Vv_last, other->Vv0);
  }
  // a valid pair stays when a wrong one is offered later
  Pair p;
  VanDerWaalsBinary v1(kVapour), v2(kVapour);
  testing::internal::CaptureStderr();
  p.vle.set_thermodynamic_models(&v1, &v2);
  p.vle.set_thermodynamic_models(nullptr, &v2);
  p.vle.set_thermodynamic_models(p.liquid, p.liquid);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(p.vle.error_flag, 6);
  EXPECT_EQ(p.vle.liquid, &p.liquid);
  EXPECT_EQ(p.vle.vapour, &p.vapour);
}

// Components are named here and in both models, in order; one name too many, a wrong count of
// names or fractions and a false index are refused with a message and change nothing.
TEST(VLE, ComponentsAndComposition)
{
  Pair p;
  EXPECT_EQ(p.vle.n_added, 2);
  EXPECT_EQ(p.vle.component_names, (std::vector<std::string>{"CO2", "CH4"}));
  for (FluidPhase* m : {static_cast<FluidPhase*>(&p.liquid), static_cast<FluidPhase*>(&p.vapour)}) {
    EXPECT_STREQ(m->componentName[0], "CO2");
    EXPECT_STREQ(m->componentName[1], "CH4");
  }
  EXPECT_EQ(p.vle.z, (std::vector<double>{0.4, 0.6}));
  EXPECT_EQ(p.vle.bulk_moles, (std::vector<double>{0.4, 0.6}));

  testing::internal::CaptureStderr();
  p.vle.add_component("N2");
  p.vle.add_components({"N2"});
  p.vle.bulk_composition({0.1, 0.2, 0.7});
  p.vle.composition(2, 0.5);
  p.vle.composition(-1, 0.5);
  p.vle.xcomposition(2, 0.5);
  p.vle.ycomposition(5, 0.5, 0.5, 0.5, 0, 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("add_component: N2 refused"), std::string::npos) << err;
  EXPECT_NE(err.find("1 names given for 2 components"), std::string::npos) << err;
  EXPECT_NE(err.find("3 fractions given for 2 components"), std::string::npos) << err;
  EXPECT_NE(err.find("xcomposition: no component 2"), std::string::npos) << err;
  EXPECT_EQ(p.vle.component_names, (std::vector<std::string>{"CO2", "CH4"}));
  EXPECT_EQ(p.vle.z, (std::vector<double>{0.4, 0.6}));

  // the checked forms, one at a time, and the three arrays of a liquid or vapour fraction
  VLE v;
  v.number_of_components(2);
  v.add_component("H2O");
  v.add_component("CO2");
  EXPECT_EQ(v.header("x", "     "), "xH2O     xCO2     ");
  v.bulk_composition({0.25, 0.75});
  EXPECT_EQ(v.z[1], 0.75);
  v.xcomposition(1, 0.3);
  v.ycomposition(0, 0.1, 0.2, 0.3, 9, 9);
  EXPECT_EQ(v.x[1], 0.3);
  EXPECT_EQ(v.x_start[1], 0.3);
  EXPECT_EQ(v.x_last[1], 0.3);
  EXPECT_EQ(v.y[0], 0.1);
  EXPECT_EQ(v.y_start[0], 0.2);
  EXPECT_EQ(v.y_last[0], 0.3);

  VLE one;
  one.number_of_components(1);
  EXPECT_EQ(one.x, (std::vector<double>{1}));
  EXPECT_EQ(one.y, (std::vector<double>{1}));
}

TEST(VLE, Header)
{
  VLE v;
  v.number_of_components(2);
  v.add_components({"CO2", "CH4"});
  EXPECT_EQ(v.header("x", "     "), "xCO2     xCH4     ");
  EXPECT_EQ(v.header("", ""), "CO2CH4");
  EXPECT_EQ(v.header("y_", "\t"), "y_CO2\ty_CH4\t");
}

// Targets, volumetric fractions (the vapour 100 times the liquid's molar volume) and the
// setters of the current state that reach the models.
TEST(VLE, TargetsAndStateSetters)
{
  Pair p;
  VLE& v = p.vle;
  v.set_the_temperature(300);
  v.set_the_pressure(40);
  v.set_the_vaporization_ratio(0.25);
  v.set_the_volume(1e-4);
  EXPECT_EQ(v.T_spec, 300);
  EXPECT_EQ(v.P_spec, 40e5);
  EXPECT_EQ(v.nV_spec, 0.25);
  EXPECT_EQ(v.nL_spec, 0.75);
  EXPECT_EQ(v.V_spec, 1e-4);

  v.set_the_vaporization_ratio1(0.5);
  EXPECT_EQ(v.Fvol_spec, 0.5);
  EXPECT_EQ(v.Fvol, 0.5);
  EXPECT_DOUBLE_EQ(v.Fv, 0.5 / 50.5);
  EXPECT_DOUBLE_EQ(v.nV, 0.5 / 50.5);
  EXPECT_DOUBLE_EQ(v.nL, 1 - 0.5 / 50.5);
  EXPECT_EQ(p.vapour.ntot, 0);  // the models are not told

  v.vaporization_ratio1(0.9);
  const double Fv = 0.9 / (0.9 + 100 * 0.1);
  EXPECT_DOUBLE_EQ(v.Fv, Fv);
  EXPECT_DOUBLE_EQ(p.vapour.ntot, Fv);
  EXPECT_DOUBLE_EQ(p.liquid.ntot, 1 - Fv);

  v.temperature(280);
  v.pressure(35);
  for (double t : {v.T, v.T_start, v.T_last, p.liquid.T, p.vapour.T})
    EXPECT_EQ(t, 280);
  for (double pa : {v.P, v.P_start, v.P_last, p.liquid.P, p.vapour.P})
    EXPECT_DOUBLE_EQ(pa, 35e5);

  // the current state into both models
  v.T = 260;
  v.P = 20e5;
  v.nL = 0.3;
  v.nV = 0.7;
  v.x = {0.8, 0.2};
  v.y = {0.1, 0.9};
  v.apply_conditions();
  EXPECT_EQ(p.liquid.T, 260);
  EXPECT_EQ(p.vapour.T, 260);
  EXPECT_DOUBLE_EQ(p.liquid.P, 20e5);
  EXPECT_DOUBLE_EQ(p.vapour.P, 20e5);
  EXPECT_EQ(p.liquid.ntot, 0.3);
  EXPECT_EQ(p.vapour.ntot, 0.7);
  EXPECT_EQ(p.liquid.x[0], 0.8);
  EXPECT_EQ(p.vapour.x[1], 0.9);
  EXPECT_EQ(p.liquid.interactions[0]->x[1], 0.2);  // the terms follow
}

// The base frame: an unknown code is error 2 with its text and no acceptance; a known one copies
// the targets into the state and accepts it with one trace line.
TEST(VLE, CalculateFrame)
{
  TempDir dir;
  Pair p;
  VLE& v = p.vle;
  const std::string trace = dir.file("trace");
  v.set_history(trace.c_str());
  ASSERT_EQ(v.history_flag, 1);
  v.set_the_temperature(300);
  v.set_the_pressure(40);
  v.x_start = {0.9, 0.1};
  v.y_start = {0.2, 0.8};
  v.T_last = 1;

  v.set_type_of_problem(14);
  testing::internal::CaptureStderr();
  v.calculateVLE();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Type of problem not defined\n");
  EXPECT_EQ(v.error_flag, 2);
  EXPECT_EQ(v.T_last, 1);
  std::fflush(v.history_file);
  EXPECT_EQ(curvefiles::readFile(trace), "");

  v.set_type_of_problem(12);
  v.calculateVLE();
  EXPECT_EQ(v.error_flag, 2);  // never cleared by the base
  EXPECT_EQ(v.T, 300);
  EXPECT_EQ(v.P, 40e5);
  EXPECT_EQ(v.T_last, 300);
  EXPECT_EQ(v.P_start, 40e5);
  EXPECT_EQ(v.x, (std::vector<double>{0.9, 0.1}));
  EXPECT_EQ(v.x_last, (std::vector<double>{0.9, 0.1}));
  EXPECT_EQ(v.y_last, (std::vector<double>{0.2, 0.8}));
  EXPECT_EQ(v.Vl_last, 5e-5);
  EXPECT_EQ(v.Vv_last, 2e-3);

  // codes of a fixed vapour fraction set the phase amounts, here and in the models
  v.set_the_vaporization_ratio(0.25);
  v.set_type_of_problem(31);
  v.calculateVLE();
  EXPECT_EQ(v.nV, 0.25);
  EXPECT_EQ(v.nL, 0.75);
  EXPECT_EQ(p.vapour.ntot, 0.25);
  EXPECT_EQ(p.liquid.ntot, 0.75);

  std::fflush(v.history_file);
  EXPECT_EQ(curvefiles::readFile(trace), "T 300 P 40 x 0.9 0.1 y 0.2 0.8 \n"
                                         "T 300 P 40 x 0.9 0.1 y 0.2 0.8 \n");
}

// A problem code outside the table leaves everything as it was, whatever the mode: no prompt,
// no start state.
TEST(VLE, InitializeWithUnknownCodeDoesNothing)
{
  for (short mode : {0, 2, 3, 5}) {
    Pair p;
    VLE& v = p.vle;
    v.set_the_temperature(300);
    v.set_the_pressure(40);
    v.T = 123;
    v.set_type_of_problem(34);
    v.set_initialization_flag(mode);
    ConsoleFeed feed("table\n");
    testing::internal::CaptureStdout();
    v.initialize();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << mode;
    EXPECT_EQ(v.T, 123);
    EXPECT_EQ(v.T_start, 0);
    EXPECT_EQ(v.P_start, 0);
    EXPECT_EQ(v.x, (std::vector<double>{0, 0}));
  }
}

TEST(VLE, PrintedState)
{
  Pair p;
  p.liquid.volume(4.5e-5);
  p.vapour.volume(1.25e-3);
  p.vle.T = 300;
  p.vle.P = 40e5;
  p.vle.x = {0.75, 0.25};
  p.vle.y = {0.125, 0.875};
  p.vle.error_flag = 1;
  EXPECT_EQ(printed([&](std::FILE* f) { p.vle.print(f); }),
            "Errorflag 1\n"
            "\tT 300.000000 K 26.850000 \xC2\xB0" "C\n"
            "\tP 40.000000\n"
            "\tVl 45.000000\n"
            "\tVv 1250.000000\n"
            "\t x[0] : 0.750000\n"
            "\t x[1] : 0.250000\n"
            "\t y[0] : 0.125000\n"
            "\t y[1] : 0.875000\n"
            "\n");
}

// A trace file that cannot be opened: a message, no trace flag, and accepting a state writes
// nothing anywhere.
TEST(VLE, HistoryThatCannotBeOpened)
{
  TempDir dir;
  Pair p;
  const std::string bad = dir.file("missing/trace");
  testing::internal::CaptureStderr();
  p.vle.set_history(bad.c_str());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no trace is written"), std::string::npos);
  EXPECT_EQ(p.vle.history_flag, 0);
  p.vle.set_type_of_problem(12);
  p.vle.calculateVLE();
  EXPECT_EQ(p.vle.error_flag, 0);
}

// Mode 3: T one kelvin below the pseudo-critical temperature, both models at the
// pseudo-critical volume, P the vapour's pressure there at the bulk composition; the phases
// split (x = y is the trivial solution): the bulk as the liquid, its vapour by Raoult's law.
TEST(VLE, StartFromThePseudoCriticalPoint)
{
  TempDir dir;
  PseudoCriticalBinary liquid(kLiquid), vapour(kVapour);
  VLE v(liquid, vapour);
  v.number_of_components(2);
  v.add_components("H2O", "CO2");
  v.bulk_composition(0.7, 0.3);
  const std::string trace = dir.file("trace");
  v.set_history(trace.c_str());
  v.set_the_temperature(500);
  v.set_type_of_problem(13);
  v.set_initialization_flag(3);
  v.initialize();

  const testfluids::BinaryClosedForm f;
  const double a = f.a(0.3), b = f.b(0.3);
  const double Tpc = 8 * a / (27 * testfluids::R * b), Vpc = 3 * b;
  EXPECT_NEAR(v.T, Tpc - 1, 1e-12 * Tpc);
  // the bulk as the liquid (no vapour moles fixed) and its vapour by Raoult's law, each
  // component's vapour pressure from its own critical point by Wilson's form
  auto Psat = [&](double ai, double bi) {
    const double Tc = 8 * ai / (27 * testfluids::R * bi), Pc = ai / (27 * bi * bi);
    return Pc * std::exp(5.373 * (1 - Tc / v.T));
  };
  const double p0 = Psat(f.a0, f.b0), p1 = Psat(f.a1, f.b1);
  const double y1 = 0.3 * p1 / (0.7 * p0 + 0.3 * p1);
  EXPECT_GT(y1, 0.8);  // the CO2-like component by far the lighter one
  EXPECT_EQ(v.x, (std::vector<double>{0.7, 0.3}));
  EXPECT_NEAR(v.y[1], y1, 1e-12);
  EXPECT_NEAR(v.y[0], 1 - y1, 1e-12);
  for (FluidPhase* m : {static_cast<FluidPhase*>(&liquid), static_cast<FluidPhase*>(&vapour)}) {
    EXPECT_EQ(m->T, v.T);
    EXPECT_EQ(m->V, Vpc);
    EXPECT_NEAR(m->x[1], m == &liquid ? 0.3 : y1, 1e-12);
  }
  const double P = testfluids::R * v.T / (Vpc - b) - a / (Vpc * Vpc);
  EXPECT_NEAR(v.P, P, 1e-10 * P);
  EXPECT_EQ(v.T_start, 500);  // the start members keep the target

  std::fflush(v.history_file);
  char line[128];
  std::snprintf(line, sizeof line, "\tTpc %g Ppc %g  Vpc %g \n", Tpc, a / (27 * b * b) * 1e-5,
                Vpc * 1e6);
  EXPECT_EQ(curvefiles::readFile(trace), line);

  // a model without a pseudo-critical point (the base answers zeros): a message, error 1, no
  // state
  VanDerWaalsBinary l2(kLiquid), v2(kVapour);
  VLE w(l2, v2);
  w.number_of_components(2);
  w.bulk_composition(0.5, 0.5);
  w.T = 123;
  w.P = 4e5;
  testing::internal::CaptureStderr();
  w.initialize_from_the_pseudo_critical_point();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no pseudo-critical point"),
            std::string::npos);
  EXPECT_EQ(w.error_flag, 1);
  EXPECT_EQ(w.T, 123);
  EXPECT_EQ(w.P, 4e5);
}

// Mode 5: a table of equilibrium rows (T, P in bar, x, y and three more numbers) named on the
// console; the row after the first bracketing pair of temperatures is taken.
TEST(VLE, StartFromATable)
{
  TempDir dir;
  const std::string table = dir.file("start.itx");
  std::ofstream(table) << "IGOR\nWAVES T P x0 x1 y0 y1 a b c\nBEGIN\n"
                          "290 10 0.9 0.1 0.5 0.5 0 0 0\n"
                          "300 20 0.8 0.2 0.4 0.6 0 0 0\n"
                          "310 30 0.7 0.3 0.3 0.7 0 0 0\n"
                          "END\n";
  const std::string descending = dir.file("descending.txt");
  std::ofstream(descending) << "T P x0 x1 y0 y1 a b c\n"
                               "310 30 0.7 0.3 0.3 0.7 0 0 0\n"
                               "300 20 0.8 0.2 0.4 0.6 0 0 0\n"
                               "290 10 0.9 0.1 0.5 0.5 0 0 0\n";
  const std::string shortRow = dir.file("short.txt");
  std::ofstream(shortRow) << "T P x0 x1 y0 y1\n290 10 0.9 0.1 0.5 0.5 0 0 0\n300 20 0.8\n";
  struct Case {
    const char* what;
    std::string input;
    short code;
    double Tspec;
    bool taken;
    double P_bar;  // of the taken row
  } cases[] = {
      {"between the second and the third row", table + "\n", 13, 305, true, 30},
      {"on the second row", table + "\n", 12, 300, true, 30},
      {"a code with the temperature second", table + "\n", 41, 295, true, 20},
      {"descending rows", descending + "\n", 13, 305, true, 20},
      {"descending rows, on the first", descending + "\n", 13, 310, false, 0},
      {"above the table", table + "\n", 13, 320, false, 0},
      {"below the table", table + "\n", 13, 280, false, 0},
      {"a code that fixes no temperature", table + "\n", 23, 305, false, 0},
      {"a short row", shortRow + "\n", 13, 295, false, 0},
      {"no such file", dir.file("none") + "\n", 13, 305, false, 0},
      {"end of input", "", 13, 305, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pair p;
    VLE& v = p.vle;
    v.set_the_temperature(c.Tspec);
    v.set_the_pressure(50);
    v.set_the_vaporization_ratio(0.25);
    v.set_type_of_problem(c.code);
    v.set_initialization_flag(5);
    v.P = 1;
    v.nV = v.nL = -1;
    ConsoleFeed feed(c.input);
    testing::internal::CaptureStdout();
    v.initialize();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Input file name : ", 0), 0u) << out;
    if (!c.taken) {
      EXPECT_EQ(v.P, 1);
      EXPECT_EQ(v.x, (std::vector<double>{0, 0}));
      // problems of a fixed vapour fraction take their amounts from the targets
      EXPECT_EQ(v.nV, c.code == 13 || c.code == 23 ? 0.25 : -1);
      continue;
    }
    EXPECT_DOUBLE_EQ(v.P, c.P_bar * 1e5);
    const double x1 = c.P_bar / 100;  // the rows have x1 = P/100 and y1 = 0.4 + x1
    EXPECT_DOUBLE_EQ(v.x[1], x1);
    EXPECT_DOUBLE_EQ(v.x_start[1], x1);
    EXPECT_DOUBLE_EQ(v.y_last[1], 0.4 + x1);
    EXPECT_EQ(v.nV, 0.25);
    EXPECT_EQ(v.nL, 0.75);
    EXPECT_EQ(v.T, 0);  // the table sets no temperature
  }
  // the two messages
  {
    Pair p;
    p.vle.set_type_of_problem(13);
    p.vle.set_initialization_flag(5);
    ConsoleFeed feed(dir.file("none") + "\n");
    testing::internal::CaptureStdout();
    p.vle.initialize();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Input file name : " + dir.file("none") + " file not found !\n");
  }
}

// reset_to_zero makes the object a new one: models, names, arrays and trace file go.
TEST(VLE, ResetToZero)
{
  TempDir dir;
  Pair p;
  const std::string trace = dir.file("trace");
  p.vle.set_history(trace.c_str());
  p.vle.set_type_of_problem(12);
  p.vle.step_factor = 0.25;
  p.vle.reset_to_zero();
  EXPECT_EQ(p.vle.liquid, nullptr);
  EXPECT_EQ(p.vle.n_components, 0);
  EXPECT_TRUE(p.vle.x.empty());
  EXPECT_EQ(p.vle.history_flag, 0);
  EXPECT_EQ(p.vle.history_file, nullptr);
  EXPECT_EQ(p.vle.step_factor, 1);
  EXPECT_EQ(p.vle.type_of_problem, 0);
  // without models the frame still runs
  p.vle.number_of_components(2);
  p.vle.set_type_of_problem(12);
  p.vle.set_the_temperature(250);
  p.vle.calculateVLE();
  EXPECT_EQ(p.vle.T_last, 250);
}
