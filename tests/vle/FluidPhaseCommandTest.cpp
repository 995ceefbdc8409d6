// The fluid command interpreter: word lists on van der Waals fluids of one to four components
// with an injected console and captured output, in a temporary directory, with the flag each
// list leaves; the failures reported; and the commands against the closed forms of the
// one-component fluid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/platform/Console.h"
#include "kaldux/platform/NumberFormat.h"
#include "vle/CapturedOutput.h"
#include "vle/MixtureFluids.h"

using namespace kaldux;

namespace {

constexpr double a = testfluids::kWaterA, b = testfluids::kWaterB;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(a, b);

// The one-component fluid with the critical estimates and lowest curve temperature the curve
// commands start from, and a command of its own: "mine" takes one number.
class OwnWordFluid : public testfluids::VanDerWaals {
public:
  explicit OwnWordFluid(int kind = kVapour, double covolume = b) : VanDerWaals(kind, a, covolume)
  {
    TcEstimate = 0.98 * kCritical.Tc;
    VcEstimate = 1.05 * kCritical.Vc;
    Tmin = 600;
  }
  int doCommandEx(int argc, char* const* argv) override
  {
    if (argc < 2 || std::string(argv[0]) != "mine")
      return 0;
    mine = std::atof(argv[1]);
    return 2;
  }
  double mine = 0;
};

using capturedoutput::Output;

// The words run on the fluid with the console answers; the time line masked.
Output run(FluidPhase& f, std::vector<std::string> words, const std::string& console = "")
{
  std::istringstream in(console);
  setConsoleInput(&in);
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  Output r = capturedoutput::captured(
      [&] { f.doCommand(static_cast<int>(argv.size()), argv.data()); });
  setConsoleInput(nullptr);
  r.out = std::regex_replace(r.out, std::regex("\nTime [0-9]+\\.[0-9]{3} s \n$"), "\nTime # \n");
  return r;
}

std::vector<std::string> split(const std::string& text)
{
  return curvefiles::words(text);
}

std::unique_ptr<FluidPhase> mixture(int components)
{
  return std::make_unique<mixturefluids::VanDerWaalsMixture>(
      mixturefluids::firstComponents(components));
}

size_t filesIn(const TempDir& dir)
{
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                           std::filesystem::directory_iterator()));
}

}  // namespace

// Word lists, each on a fresh fluid: what it prints (in order, the time line masked), what it
// reports on the standard error stream, and what it leaves in the phase and the directory.
TEST(FluidPhaseCommand, WordLists)
{
  struct Case {
    const char* name;
    std::function<std::unique_ptr<FluidPhase>()> fluid;
    std::string words, console;
    std::vector<std::string> out;  // in this order
    std::vector<std::string> err;
    short flag;  // of the list: set when a command failed, was refused or not recognised
    std::function<void(FluidPhase&, const TempDir&)> check;
  };
  auto one = [] { return std::make_unique<OwnWordFluid>(); };
  auto small = [] { return std::make_unique<OwnWordFluid>(kVapour, 1.5e-5); };
  const std::string long300(300, 'q');
  const Case cases[] = {
      // a liquid under tension, dP/dV < 0 (at 20 cm3/mol it lies between the spinodals)
      {"state at 300 K and 17 cm3/mol (covolume 15 cm3/mol)", small, "T 300 V 17 TV 300 17", "",
       {"** T    300.00 K", "-> V        1.7e-05 m3/mol             17 cm3/mol", "\nTime # \n"},
       {}, 0,
       [](FluidPhase& f, const TempDir&) {
         EXPECT_EQ(f.T, 300);
         EXPECT_DOUBLE_EQ(f.V, 1.7e-5);
         EXPECT_NEAR(f.P, testfluids::R * 300 / (1.7e-5 - 1.5e-5) - a / (1.7e-5 * 1.7e-5), 1e-6);
         EXPECT_LT(f.dPdV, 0);
       }},
      {"x on a binary", [] { return mixture(2); }, "x 0.25", "", {"\nTime # \n"}, {}, 0,
       [](FluidPhase& f, const TempDir&) {
         EXPECT_EQ(f.x[0], 0.75);
         EXPECT_EQ(f.x[1], 0.25);
       }},
      {"x on a ternary asks for component 2", [] { return mixture(3); }, "x 0.25", "0.15",
       {"Expected mole fraction (2,CH4) for x command.\n", "\nTime # \n"},
       {}, 0,
       [](FluidPhase& f, const TempDir&) {
         EXPECT_EQ(f.x[1], 0.25);
         EXPECT_EQ(f.x[2], 0.15);
         EXPECT_DOUBLE_EQ(f.x[0], 0.6);
       }},
      {"crit as the last word asks for its suffix", one, "crit", "s",
       {"Expected suffix for crit command.\n", "cm3/mol"}, {}, 0,
       [](FluidPhase&, const TempDir& d) {
         EXPECT_TRUE(std::filesystem::exists(d.file("crits")));
       }},
      {"isop takes no values on four components", [] { return mixture(4); }, "isop 500 0.2 1 s",
       "", {"\nTime # \n"},
       {"An isopleth is one of a mixture of two or three components (N = 4)\n",
        "Command 500 not recognized\nCommand 0.2 not recognized\nCommand 1 not recognized\n"
        "Command s not recognized\n"},
       1, nullptr},
      {"an unknown word is skipped", one, "foo T 310", "", {"\nTime # \n"},
       {"Command foo not recognized\n"}, 1,
       [](FluidPhase& f, const TempDir&) { EXPECT_EQ(f.T, 310); }},
      {"a word that is no number refuses its command", one, "T 310 V abc", "", {},
       {"\"abc\" is not a number (V (cm3/mol)): the V command is not carried out\n"}, 1,
       [](FluidPhase& f, const TempDir&) {
         EXPECT_EQ(f.T, 310);
         EXPECT_EQ(f.V, 0);
       }},
      // a number to its last character, as water-magma reads it: atof read 305.5 here, and
      // 1 bar from "1,5"
      {"a number with a tail refuses its command", one, "T 305.5K", "", {},
       {"\"305.5K\" is not a number (T (K)): the T command is not carried out\n"}, 1,
       [](FluidPhase& f, const TempDir&) { EXPECT_EQ(f.T, 0); }},
      {"end of input at a prompt drops the command", one, "T 310 TP 300", "",
       {"Expected P (bar) for TP command.\n", "\nTime # \n"},
       {"End of input"}, 1,
       [](FluidPhase& f, const TempDir&) { EXPECT_EQ(f.T, 310); }},
      {"a 300-character suffix is refused", one, "crit " + long300, "", {"cm3/mol"},
       {"nothing written"}, 1, [](FluidPhase&, const TempDir& d) { EXPECT_EQ(filesIn(d), 0u); }},
      {"a suffix a/b is refused", one, "isotherm 650 40 1000 a/b", "", {}, {"refused"}, 1,
       [](FluidPhase&, const TempDir& d) { EXPECT_EQ(filesIn(d), 0u); }},
      {"spinox on one component: a message, the next word runs", one,
       "spinox 300 50 0.5 l g T 320", "", {"\nTime # \n"}, {"Not a binary mixture. N = 1\n"}, 1,
       [](FluidPhase& f, const TempDir& d) {
         EXPECT_EQ(f.T, 320);
         EXPECT_EQ(filesIn(d), 0u);
       }},
      // it printed "Done" before it started, also when it failed
      {"spinox on a binary writes both branches", [] { return mixture(2); },
       "spinox 500 80 0.3 l g", "", {}, {}, 0,
       [](FluidPhase&, const TempDir& d) {
         EXPECT_TRUE(std::filesystem::exists(d.file("spinotl")));
         EXPECT_TRUE(std::filesystem::exists(d.file("spinotg")));
       }},
      {"bino and binop on one component: a message each, nothing written", one,
       "bino 400 b binop 400 10 b", "", {"\nTime # \n"},
       {"Binary isotherm: not a binary mixture (N = 1)\n"}, 1,
       [](FluidPhase& f, const TempDir& d) {
         EXPECT_EQ(f.errorflag, 1);
         EXPECT_EQ(filesIn(d), 0u);
       }},
      {"a model's own word", one, "mine 42 T 330", "", {"\nTime # \n"}, {}, 0,
       [](FluidPhase& f, const TempDir&) {
         EXPECT_EQ(static_cast<OwnWordFluid&>(f).mine, 42);
         EXPECT_EQ(f.T, 330);
       }},
      {"model operations a model does not have fail, each said", [] { return mixture(3); },
       "crit2 c ter 300 10 t isop 300 0.1 0.2 1 i ll3 300 0.1 0.2 1 l", "", {"\nTime # \n"},
       {"This model has no critical curve of a mixture: nothing is written\ncrit2: the command "
        "failed\n",
        "This model has no ternary diagram: nothing is written\nter: the command failed\n",
        "This model has no isopleth of three components: nothing is written\nisop: the command "
        "failed\n",
        "This model has no liquid-liquid isopleth: nothing is written\nll3: the command failed\n"},
       1, [](FluidPhase&, const TempDir& d) { EXPECT_EQ(filesIn(d), 0u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir(true);
    std::unique_ptr<FluidPhase> f = c.fluid();
    const Output r = run(*f, split(c.words), c.console);
    size_t at = 0;
    for (const std::string& text : c.out) {
      const size_t found = r.out.find(text, at);
      EXPECT_NE(found, std::string::npos) << "\"" << text << "\" in\n" << r.out;
      if (found != std::string::npos)
        at = found + text.size();
    }
    for (const std::string& text : c.err)
      EXPECT_NE(r.err.find(text), std::string::npos) << "\"" << text << "\" in\n" << r.err;
    EXPECT_EQ(r.out.find("Done"), std::string::npos) << r.out;
    if (c.err.empty()) {
      EXPECT_EQ(r.err.find("not a number"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("End of input"), std::string::npos) << r.err;
    }
    EXPECT_EQ(f->errorflag, c.flag);
    // a prompt only where the case expects one
    bool prompts = false;
    for (const std::string& text : c.out)
      prompts = prompts || text.rfind("Expected", 0) == 0;
    EXPECT_EQ(r.out.find("Expected") != std::string::npos, prompts) << r.out;
    if (c.check)
      c.check(*f, dir);
  }
}

// Commands that cannot be carried out say so on the standard error stream and set the list's
// flag, also when a later command works; a state not computed or no phase gets no state
// report, and an
// earlier isochor's file stays as it was. psat prints the saturation state it found: the
// Maxwell pressure of the closed form.
TEST(FluidPhaseCommand, FailuresAreReported)
{
  const struct {
    const char* words;
    const char* message;  // on the standard error stream; none for a list that works
    short flag;
  } cases[] = {
      {"TV 300 0", "\"0\" is not above 0 (V (cm3/mol)): the TV command is not carried out\n",
       1},
      {"TV 300 -18", "\"-18\" is not above 0 (V (cm3/mol)): the TV command is not carried out\n",
       1},
      // inside the closed form's excluded volume, b = 30.49 cm3/mol
      {"TV 300 20", "TV: the state at T = 300 K and V = 20 cm3/mol is no state: it lies within "
                    "the model's excluded volume (30.49 cm3/mol)", 1},
      // at the critical volume below Tc: between the spinodals, dP/dV > 0
      {"TV 500 91.47", "TV: the state at T = 500 K and V = 91.47 cm3/mol is no phase (dP/dV >= 0",
       1},
      {"isoc 0 300 400 z", "\"0\" is not above 0 (V (cm3/mol)): the isoc command is not", 1},
      {"isoc -5 300 400 z", "\"-5\" is not above 0 (V (cm3/mol)): the isoc command is not", 1},
      {"isoc 50 400 300 z", "isoc: no isochor at V = 50 cm3/mol from 400 to 300 K\n", 1},
      {"psat 0", "\"0\" is not above 0 (T (K)): the psat command is not carried out\n", 1},
      {"psat 700", "psat: no saturation pressure at T = 700 K\n", 1},
      {"TV 300 0 T 310", "the TV command is not carried out", 1},
      {"T 310 TV 300 35", nullptr, 0},
      // 50 cm3/mol at 300 K lies between the spinodals of this fluid
      {"T 310 TV 300 50", "is no phase (dP/dV >= 0", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    TempDir dir(true);
    curvefiles::writeFile("isocz", "an earlier isochor\n");
    OwnWordFluid f;  // covolume 30.49 cm3/mol, Tc 647 K
    const Output r = run(f, split(c.words));
    if (c.message)
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    else
      EXPECT_EQ(r.err, "");
    EXPECT_EQ(f.errorflag, c.flag);
    EXPECT_EQ(r.out.find("** T") != std::string::npos, c.flag == 0) << r.out;
    EXPECT_EQ(curvefiles::readFile("isocz"), "an earlier isochor\n");
  }

  // the fluid has no density fits: the solve starts from volumes near the closed form's
  const testfluids::Saturation maxwell = testfluids::vanDerWaalsSaturation(a, b, 500);
  OwnWordFluid f;
  f.Vl0 = 1.1 * maxwell.Vl;
  f.Vv0 = 0.9 * maxwell.Vv;
  const Output r = run(f, {"psat", "500"});
  EXPECT_EQ(f.errorflag, 0) << r.err;
  const size_t at = r.out.find("Psat(500 K) = ");
  ASSERT_NE(at, std::string::npos) << r.out;
  const double P = std::strtod(r.out.c_str() + at + 14, nullptr);
  EXPECT_NEAR(P, maxwell.P * 1e-5, 1e-8 * maxwell.P * 1e-5);
}

// A suffix that would leave the working directory is refused before the command runs: the
// reason alone, no result printed beside it and no file written.
TEST(FluidPhaseCommand, RefusedSuffixPrintsNothingButTheReason)
{
  const char* const lists[] = {
      "crit ../x",           "sat ../x",           "spino ../x y", "spino x ../y",
      "isoc 50 600 700 ../x", "isotherm 700 40 400 ../x",
  };
  for (const char* words : lists) {
    SCOPED_TRACE(words);
    TempDir dir(true);
    OwnWordFluid f;
    const Output r = run(f, split(words));
    EXPECT_NE(r.err.find("Suffix refused"), std::string::npos) << r.err;
    EXPECT_EQ(f.errorflag, 1);
    // only the time line of the list
    EXPECT_EQ(r.out, "\nTime # \n");
    EXPECT_EQ(filesIn(dir), 0u);
  }
}

// A model speaks for the substance it stands for through its own virtuals, whatever other
// models exist: the TV command refuses a state the model gives sound that is none of its
// substance (whyNoPhaseOfSubstance, here every state denser than 0.98 Vl of the closed form's
// Maxwell saturation at 500 K: Vl = 45.87, Vv = 448.87 cm3/mol, 71.888 bar), and notes as
// metastable a sound one inside the substance's saturation curve (liesInsideTheSaturationCurve,
// here Vl < V < Vv of that saturation).
TEST(FluidPhaseCommand, TheModelJudgesTheStatesOfItsSubstance)
{
  static const testfluids::Saturation maxwell = testfluids::vanDerWaalsSaturation(a, b, 500);
  class Substance : public OwnWordFluid {
  public:
    std::string whyNoPhaseOfSubstance(double, double, double V) const override
    {
      return V < 0.98 * maxwell.Vl ? "too dense for the substance" : "";
    }
    bool liesInsideTheSaturationCurve(double T, double V) override
    {
      return T == 500 && V > maxwell.Vl && V < maxwell.Vv;
    }
  };
  const double vl = 1e6 * maxwell.Vl, vv = 1e6 * maxwell.Vv;  // cm3/mol
  const struct {
    const char* what;
    double V;             // cm3/mol, at 500 K
    const char* refusal;  // on the standard error stream, none for a state computed
    bool inside;
  } cases[] = {
      {"a compressed liquid the substance has not", 0.9 * vl,
       "is refused: too dense for the substance", false},
      {"a compressed liquid just past the substance's", 0.97 * vl, "is refused: too dense", false},
      // at 21.9 bar, past the saturated liquid but short of the spinodal (56.54 cm3/mol)
      {"a liquid inside the saturation curve", 1.02 * vl, nullptr, true},
      // at 77.4 bar, short of the vapour spinodal (186.28 cm3/mol)
      {"a supersaturated vapour inside the saturation curve", 0.9 * vv, nullptr, true},
      {"a vapour beyond the saturated one", 1.5 * vv, nullptr, false},
  };
  constexpr char kNote[] = "This state is metastable: it lies inside the saturation curve";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    Substance f;
    const Output r = run(f, {"TV", "500", formatC("%.10g", c.V)});
    EXPECT_EQ(f.errorflag, c.refusal ? 1 : 0) << r.err;
    if (c.refusal)
      EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err;
    else
      EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.find(kNote) != std::string::npos, c.inside) << r.out;
    EXPECT_EQ(r.out.find("** T") != std::string::npos, !c.refusal) << r.out;
  }
}

// The model operations reach a model's own versions with the values in their order: crit2
// (suffix), ter (T, P, suffix), isop on two and three components (suffix, T, x1, [x2,] dT), ll3
// (suffix, T, x1, x2, dT).
TEST(FluidPhaseCommand, ModelOperations)
{
  class Recording : public mixturefluids::VanDerWaalsMixture {
  public:
    explicit Recording(int components)
        : VanDerWaalsMixture(mixturefluids::firstComponents(components))
    {
    }
    void calculateTheCriticalCurve(const char* suffix) override { log("crit2", suffix, {}); }
    void calculateTheTernaryDiagram(double T, double P, const char* suffix) override
    {
      log("ter", suffix, {T, P});
    }
    void calculateTheIsopleth2(const char* suffix, double T, double x1, double dT) override
    {
      log("isop2", suffix, {T, x1, dT});
    }
    void calculateTheIsopleth3(const char* suffix, double T, double x1, double x2,
                               double dT) override
    {
      log("isop3", suffix, {T, x1, x2, dT});
    }
    void calculateTheLiquidLiquidIsopleth3(const char* suffix, double T, double x1, double x2,
                                           double dT) override
    {
      log("ll3", suffix, {T, x1, x2, dT});
    }
    std::string calls;

  private:
    void log(const char* name, const char* suffix, std::vector<double> values)
    {
      calls += std::string(name) + " " + suffix;
      for (double v : values)
        calls += " " + formatC("%g", v);
      calls += ";";
    }
  };
  TempDir dir(true);
  Recording binary(2), ternary(3);
  run(binary, split("crit2 c ter 300 10 t isop 300 0.1 2 i ll3 310 0.2 0.3 4 l"));
  EXPECT_EQ(binary.calls, "crit2 c;ter t 300 10;isop2 i 300 0.1 2;ll3 l 310 0.2 0.3 4;");
  run(ternary, split("isop 300 0.1 0.2 3 j"));
  EXPECT_EQ(ternary.calls, "isop3 j 300 0.1 0.2 3;");
}

// An empty list prints nothing, not even the time line.
TEST(FluidPhaseCommand, EmptyListPrintsNothing)
{
  OwnWordFluid f;
  const Output r = run(f, {});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

// On the one-component fluid against its closed forms: "TP" at the cubic's root of the phase
// kind, "crit" with Tc = 8a/27Rb, "sat" from that critical point down, every row a Maxwell
// coexistence.
TEST(FluidPhaseCommand, CommandsAgainstTheClosedForms)
{
  TempDir dir(true);
  {
    SCOPED_TRACE("TP: the stable root, of the lower Gibbs energy, whatever the phase kind");
    // R T V^3 ... : the roots of P V^3 - (P b + R T) V^2 + a V - a b = 0 at 500 K and 10 bar,
    // the liquid one between b and the liquid spinodal, the gas one beyond the gas spinodal;
    // at one T their Gibbs energies differ by -R T ln(V - b) - a/V + P V
    const double T = 500, P = 10e5;
    auto cubic = [&](long double V) {
      return P * V * V * V - (P * b + testfluids::R * T) * V * V + a * V - a * b;
    };
    const double Vl = static_cast<double>(testfluids::detail::bisect(
        cubic, b * (1 + 1e-12), testfluids::vanDerWaalsSpinodalVolume(a, b, T, 0)));
    const double Vg = static_cast<double>(testfluids::detail::bisect(
        cubic, testfluids::vanDerWaalsSpinodalVolume(a, b, T, 1), 1.0));
    auto g = [&](double V) { return -testfluids::R * T * std::log(V - b) - a / V + P * V; };
    const double root = g(Vl) < g(Vg) ? Vl : Vg;
    for (int kind : {kLiquid, kVapour}) {
      OwnWordFluid f(kind);
      const Output r = run(f, {"TP", "500", "10"});
      EXPECT_NEAR(f.V, root, 1e-9 * root) << kind;
      EXPECT_NE(r.out.find("** T    500.00 K"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("** P     10.00 bar"), std::string::npos) << r.out;
    }
  }
  {
    SCOPED_TRACE("crit s");
    OwnWordFluid f;
    run(f, {"crit", "s"});
    const auto rows = curvefiles::textRows("crits");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0][0], 8 * a / (27 * testfluids::R * b), 1e-6);
    EXPECT_NEAR(rows[0][1], 3 * b * 1e6, 1e-6);
  }
  {
    SCOPED_TRACE("sat s");
    OwnWordFluid f;
    run(f, {"sat", "s"});
    const auto rows = curvefiles::textRows("satus");
    ASSERT_GT(rows.size(), 40u);
    EXPECT_NEAR(rows[0][3], kCritical.Tc, 1e-5 * kCritical.Tc);
    EXPECT_NEAR(rows[0][0] * 1e5, kCritical.Pc, 1e-5 * kCritical.Pc);
    for (size_t k : {size_t(5), rows.size() / 2, rows.size() - 1}) {
      const double T = rows[k][3];
      const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(a, b, T);
      EXPECT_NEAR(rows[k][0] * 1e5, s.P, 1e-5 * s.P) << T;
      EXPECT_NEAR(rows[k][1] * 1e-6, s.Vl, 1e-5 * s.Vl) << T;
    }
    EXPECT_GE(rows.back()[3], f.Tmin);
  }
}
