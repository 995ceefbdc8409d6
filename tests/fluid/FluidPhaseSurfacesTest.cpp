// P-V-T surfaces, isochors, isotherms and their diagrams of the van der Waals fluid: the files
// and gnuplot scripts they write, with the numbers against the closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/NumberFormat.h"

using namespace kaldux;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

// The closed forms take SI units (m^3/mol, K) and give Pa, while the files carry cm^3/mol and bar.
// That is why the checks below multiply volumes by 1e6 or 1e-6 and pressures by 1e-5.
const VanDerWaalsClosedForm cf;

// Directory iteration has no defined order, so the names go into a set and compare equal however
// the file system lists them.
std::set<std::string> filesIn(const std::filesystem::path& dir)
{
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// Blocks of numeric lines separated by empty lines (a trailing empty line closes the last).
std::vector<std::vector<std::vector<double>>> blocks(const std::string& text)
{
  // One open block exists from the start, so the first row has somewhere to go and back() is valid
  // even for an empty text. Two empty lines in a row leave an empty block inside the result, which
  // then shows in its size.
  std::vector<std::vector<std::vector<double>>> out(1);
  for (const std::string& line : curvefiles::lines(text)) {
    if (line.empty())
      out.emplace_back();
    else
      out.back().push_back(curvefiles::numbers(line));
  }
  // Only one empty block is dropped, the one opened by the closing empty line. An empty text
  // therefore gives no blocks at all.
  if (out.back().empty())
    out.pop_back();
  return out;
}

// The tolerance scales with the expected value, so an expected zero demands an exact match. The
// usual 1e-5 leaves room for six printed significant digits, whose rounding error is at most 5e-6
// of the value.
void expectRelative(double printed, double expected, double tolerance, const char* what)
{
  EXPECT_NEAR(printed, expected, tolerance * std::fabs(expected)) << what;
}

}  // namespace

TEST(FluidPhaseSurfaces, PressureSurfaceAndItsScript)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double levels[] = {-50, 100, 250.5};
  // The last two arguments count steps, not nodes: two steps from 600 to 700 K give 600, 650 and
  // 700. Volumes grow by a constant ratio, here (4e-4 / 5e-5)^(1/3) = 2, so a block holds 50, 100,
  // 200 and 400 cm^3/mol.
  fluid.calculate_P_surface(levels, 3, 600, 700, 5e-5, 4e-4, 2, 3);

  const std::string text = curvefiles::readFile("psurf.txt");
  const auto b = blocks(text);
  ASSERT_EQ(b.size(), 3u);
  for (size_t i = 0; i < b.size(); ++i) {
    const double T = 600 + 50.0 * static_cast<double>(i);
    // V1 g^j for j = 0 ... 3, the last one on V2 up to rounding
    ASSERT_GE(b[i].size(), 3u);
    // Rounding may place the fourth volume just inside or just outside V2, so a block of three
    // passes too. The lower bound matters because an empty block would go through the loop below
    // without a single check.
    ASSERT_LE(b[i].size(), 4u);
    for (size_t j = 0; j < b[i].size(); ++j) {
      const auto& node = b[i][j];
      ASSERT_EQ(node.size(), 3u);
      EXPECT_EQ(node[0], T);
      expectRelative(node[1], 50 * std::pow(2.0, static_cast<double>(j)), 1e-5, "V");
      expectRelative(node[2], 1e-5 * cf.P(T, 1e-6 * node[1]), 1e-5, "P");
    }
  }
  // The text itself is compared here, since parsing the numbers would hide a change of separator,
  // precision or the space at the end of the row.
  EXPECT_EQ(curvefiles::lines(text)[0], "600 50 " + formatC("%lg", 1e-5 * cf.P(600, 5e-5)) + " ");

  // The whole script is pinned, so any change of wording or order fails. The last line puts column
  // 2 (V) on x and column 1 (T) on y and contours column 3 (P); levels are printed with six
  // decimals.
  EXPECT_EQ(curvefiles::readFile("g8.gp"),
            "reset\n"
            "set title \"P(V,T) - van der Waals -\"\n"
            "set timestamp\n"
            "set xlabel \"V (cm^3/mol)\"\n"
            "set ylabel \"T (K)\"\n"
            "set contour\n"
            "set cntrparam levels discr -50.000000, 100.000000, 250.500000\n"
            "set style data lines \n"
            "set view 180,0,1,1\n"
            "set yrange [*:*] reverse\n"
            "unset surface\n"
            "splot \"psurf.txt\" using 2:1:3\n");
}

TEST(FluidPhaseSurfaces, GridEdges)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double level = 10;
  // The number of temperatures is nT + 1 in each case. The nodes depend on the volumes: 1e-4 to
  // 4e-4 in two steps has ratio 2 and gives 100, 200 and 400 cm^3/mol, while equal volumes have
  // ratio 1 and must not repeat the same node nV + 1 times.
  struct Case {
    const char* name;
    double V1, V2;
    int nT, nV;
    size_t temperatures, nodes;  // blocks, each ended by an empty line, and nodes a block
  } cases[] = {
      {"nT = 0 gives one block at T1", 1e-4, 4e-4, 0, 2, 1, 3},
      {"nV = 0 gives one node a block", 1e-4, 4e-4, 2, 0, 3, 1},
      {"V2 below V1 gives empty blocks", 4e-4, 1e-4, 2, 2, 3, 0},
      {"equal volumes stop after one node", 1e-4, 1e-4, 1, 5, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fluid.calculate_P_surface(&level, 1, 600, 700, c.V1, c.V2, c.nT, c.nV);
    const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("psurf.txt"));
    // In the first case this is 1 * (3 + 1) = 4 lines, in the third 3 * (0 + 1) = 3 lines, all of
    // them empty.
    ASSERT_EQ(lines.size(), c.temperatures * (c.nodes + 1));
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].empty(), (i + 1) % (c.nodes + 1) == 0) << i;
    // Without nodes the first line is empty and has no number to index.
    if (c.nodes > 0) {
      EXPECT_EQ(curvefiles::numbers(lines[0])[0], 600);
    }
  }
  // a single level, and no level at all is refused
  EXPECT_NE(curvefiles::readFile("g8.gp").find("set cntrparam levels discr 10.000000\n"),
            std::string::npos);
  // The loop above left this file behind; unless it is removed, the check for its absence would
  // fail even when both calls are refused.
  std::filesystem::remove("psurf.txt");
  fluid.calculate_P_surface(nullptr, 3, 600, 700, 1e-4, 4e-4, 1, 1);
  fluid.calculate_P_surface(&level, 0, 600, 700, 1e-4, 4e-4, 1, 1);
  EXPECT_FALSE(std::filesystem::exists("psurf.txt"));
}

TEST(FluidPhaseSurfaces, PropertySurface)
{
  TempDir dir(true);
  VanDerWaals fluid;
  // Null levels are allowed here, unlike in calculate_P_surface: the count 7 then goes into the
  // script as a number of levels for gnuplot to choose itself.
  fluid.calculate_iso_surface(nullptr, 7, 650, 750, 1e-4, 4e-4, 1, 2, kThermoH);
  const auto b = blocks(curvefiles::readFile("parsurf.txt"));
  ASSERT_EQ(b.size(), 2u);
  for (const auto& block : b) {
    ASSERT_EQ(block.size(), 3u);
    for (const auto& node : block) {
      ASSERT_EQ(node.size(), 10u);
      const double T = node[0], V = 1e-6 * node[1];
      expectRelative(node[2], 1e-5 * cf.P(T, V), 1e-5, "P");
      expectRelative(node[3], cf.A(T, V), 1e-5, "A");
      expectRelative(node[4], cf.H(T, V), 1e-5, "H");
      expectRelative(node[5], cf.U(T, V), 1e-5, "U");
      expectRelative(node[6], cf.S(T, V), 1e-5, "S");
      expectRelative(node[7], cf.G(T, V), 1e-5, "G");
      expectRelative(node[8], cf.Cv(), 1e-5, "Cv");
      expectRelative(node[9], cf.Cp(T, V), 1e-5, "Cp");
    }
  }
  const std::string script = curvefiles::readFile("g52.gp");
  EXPECT_NE(script.find("set contour\nset cntrparam levels 7\nset style data lines \n"),
            std::string::npos);
  // The property picks the plotted column: H is the fifth of the ten columns checked above, and
  // Cp, asked for below, is the tenth.
  EXPECT_EQ(curvefiles::lines(script).back(), "splot \"parsurf.txt\" using 2:1:5");

  // given levels; a property that does not exist is refused
  const double levels[] = {-40000, -30000};
  fluid.calculate_iso_surface(levels, 2, 650, 750, 1e-4, 4e-4, 1, 2, kThermoCp);
  EXPECT_NE(curvefiles::readFile("g52.gp").find(
                "set cntrparam levels discr -40000.000000, -30000.000000\n"),
            std::string::npos);
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile("g52.gp")).back(),
            "splot \"parsurf.txt\" using 2:1:10");
  // As with the pressure surface, the old file has to go first so that its absence proves the
  // refusal of the property value 9.
  std::filesystem::remove("parsurf.txt");
  fluid.calculate_iso_surface(nullptr, 5, 650, 750, 1e-4, 4e-4, 1, 2, ThermoCalcFlag(9));
  EXPECT_FALSE(std::filesystem::exists("parsurf.txt"));
}

TEST(FluidPhaseSurfaces, IsochorFile)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double V = 1e-4;
  // ratio 2: 100, 200, 400 and 800 K, T2 included
  fluid.calculate_PT_isochor(V, 100, 800, 3, 1, "_q");
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("pt_q"));
  // Three header lines, four rows and END make eight, and the rows therefore start at index 3.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "WAVES            T_q           P_q           V_q");
  EXPECT_EQ(lines[2], "BEGIN");
  EXPECT_EQ(lines[7], "END");
  const double temperatures[] = {100, 200, 400, 800};
  for (int k = 0; k < 4; ++k) {
    const auto row = curvefiles::numbers(lines[static_cast<size_t>(k + 3)]);
    EXPECT_EQ(row[0], temperatures[k]);
    expectRelative(row[1], 1e-5 * cf.P(temperatures[k], V), 1e-5, "P");
    EXPECT_EQ(row[2], 100);
  }
  // any other format: bare rows
  fluid.calculate_PT_isochor(V, 100, 800, 3, 2, "_r");
  // Both counts being four shows that each line is a numeric row, with no header or END around
  // them.
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile("pt_r")).size(), 4u);
  EXPECT_EQ(curvefiles::textRows("pt_r").size(), 4u);
}

TEST(FluidPhaseSurfaces, IsothermFile)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double T = 700;
  // ratio 2: 1e-4, 2e-4 and 4e-4, V2 excluded
  fluid.calculate_PV_isotherm(T, 1e-4, 8e-4, 3, 1, "s");
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("pvts.txt"));
  // Three header lines, three rows and END. Unlike the isochor, which includes its end
  // temperature, the isotherm stops before V2, so three steps give three rows.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "WAVES     Vs           Ps           Ts           As          das           Zs"
                      "         phis           Hs           Us         Ss ");
  EXPECT_EQ(lines[6], "END");
  const auto rows = curvefiles::textRows("pvts.txt");
  ASSERT_EQ(rows.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const auto& r = rows[k];
    ASSERT_EQ(r.size(), 10u);
    const double V = 1e-4 * std::pow(2.0, static_cast<double>(k));
    expectRelative(r[0], 1e6 * V, 1e-6, "V");
    expectRelative(r[1], 1e-5 * cf.P(T, V), 1e-5, "P");
    EXPECT_EQ(r[2], T);
    expectRelative(r[3], cf.A(T, V), 1e-5, "A");
    // Adding ln V (V in m^3/mol) to A/(RT) cancels the -ln V of the ideal gas, which leaves its
    // temperature part and the departure from ideality.
    expectRelative(r[4], cf.A(T, V) / (R * T) + std::log(V), 1e-5, "da");
    expectRelative(r[5], cf.Z(T, V), 1e-5, "Z");
    expectRelative(r[6], std::exp(cf.lnPhi(T, V)), 1e-5, "phi");
    expectRelative(r[7], cf.H(T, V), 1e-5, "H");
    expectRelative(r[8], cf.U(T, V), 1e-5, "U");
    expectRelative(r[9], cf.S(T, V), 1e-5, "S");
  }
}

TEST(FluidPhaseSurfaces, IsothermDiagramNamesItsFilesBySuffixAndNumber)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double temperatures[] = {600, 650.5, 700};
  // The file number starts at 1 and is appended to the suffix without padding. The zero in
  // pvt01.txt is the suffix "0" itself, so a tenth curve would be pvt010.txt.
  fluid.build_PV_isotherm_diagram(temperatures, 3, 5e-5, 5e-4, 50, 2, "0");
  for (const char* name : {"pvt01.txt", "pvt02.txt", "pvt03.txt"}) {
    SCOPED_TRACE(name);
    const std::string text = curvefiles::readFile(name);
    EXPECT_EQ(text.find("IGOR"), std::string::npos);
    EXPECT_EQ(curvefiles::textRows(name).size(), 50u);
  }
  // Every curve but the last ends in a comma and a backslash, gnuplot's line continuation, and the
  // text ends without a newline.
  EXPECT_EQ(curvefiles::readFile("g5.gp"),
            "reset\n"
            "set timestamp\n"
            "set title \"P-V isotherm - van der Waals\"\n"
            "set xlabel \"V (cm^3/mol)\"\n"
            "set ylabel \"P (bar)\"\n"
            "set yrange [-100:*]\n"
            "plot \"pvt01.txt\" using 1:2 w lines title \"600.00 K\",\\\n"
            "\"pvt02.txt\" using 1:2 w lines title \"650.50 K\",\\\n"
            "\"pvt03.txt\" using 1:2 w lines title \"700.00 K\"");
  // Comparing the full listing also catches a stray extra file, which checks by name would miss.
  EXPECT_EQ(filesIn(dir.path()),
            (std::set<std::string>{"g5.gp", "pvt01.txt", "pvt02.txt", "pvt03.txt"}));
}

TEST(FluidPhaseSurfaces, IsochorDiagram)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double volumes[] = {6e-5, 1.2345e-4};
  fluid.build_PT_isochor_diagram(volumes, 2, 300, 900, 10, 2, "v");
  EXPECT_EQ(curvefiles::readFile("g6.gp"),
            "reset\n"
            "set timestamp\n"
            "set title \"P-T isochor - van der Waals\"\n"
            "set xlabel \"T (K)\"\n"
            "set ylabel \"P (bar)\"\n"
            "set yrange [-100:*]\n"
            "plot \"ptv1\" using 1:2 w lines title \"60.00 cm^3/mol\",\\\n"
            "\"ptv2\" using 1:2 w lines title \"123.45 cm^3/mol\"");
  const auto rows = curvefiles::textRows("ptv2");
  // Ten steps with T2 included make eleven rows, but rounding can cost the last one, so ten are
  // enough.
  ASSERT_GE(rows.size(), 10u);
  expectRelative(rows[0][1], 1e-5 * cf.P(300, 1.2345e-4), 1e-5, "P");

  // format 1: IGOR files named suffix + number, no script; more curves than letters
  std::vector<double> many(30, 1e-4);
  // All thirty volumes are equal because only the names matter here: past 26 curves a number still
  // tells them apart where a single letter could not.
  fluid.build_PT_isochor_diagram(many.data(), 30, 300, 900, 4, 1, "a");
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("pta30"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "WAVES            Ta30           Pa30           Va30");
  EXPECT_TRUE(std::filesystem::exists("pta1"));
  EXPECT_FALSE(std::filesystem::exists("pta31"));
}

TEST(FluidPhaseSurfaces, DiagramsRefuseBadSuffixesAndOtherFormats)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double temperatures[] = {600, 700};
  // Null, empty, eight characters (one more than the longest accepted below) and a path separator,
  // which would point into another directory.
  for (const char* suffix : {static_cast<const char*>(nullptr), "", "12345678", "a/b"}) {
    fluid.build_PV_isotherm_diagram(temperatures, 2, 5e-5, 5e-4, 10, 2, suffix);
    fluid.build_PT_isochor_diagram(temperatures, 2, 300, 900, 10, 1, suffix);
  }
  // The suffix is valid here, so only the format 3 can be the cause of the refusal.
  fluid.build_PV_isotherm_diagram(temperatures, 2, 5e-5, 5e-4, 10, 3, "x");
  EXPECT_TRUE(filesIn(dir.path()).empty());
  // seven characters are fine
  fluid.build_PV_isotherm_diagram(temperatures, 1, 5e-5, 5e-4, 10, 1, "1234567");
  // The exact listing also shows that format 1 writes the curve without a g5.gp script.
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"pvt12345671.txt"}));
}
