// Enthalpy diagram scripts: their text, the file names of the curve families, and one unit per
// enthalpy axis (J/mol molar, kJ/kg per mass, with the conversion factors of the molar mass).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::VanDerWaals;

namespace {

// Each test lets a van der Waals fluid write a gnuplot script and reads that file back by its bare
// name: g62.gp for T-H, g61.gp for P-H, g63.gp for H-S. Molar scripts are compared as text, while
// the scale factors of the per-mass ones, which depend on the molar mass, are parsed out and
// compared as numbers. A later draw of the same diagram replaces the earlier script, so each read
// has to come between its own draw and the next.
constexpr double kM = 0.018015268;  // kg/mol of the test fluid

// The factor f of "($c*f)" in text, NaN when absent.
double factorOf(const std::string& text, int column)
{
  // For column 5 the key is "($5*", so a plain "using 5:1" does not match. In "($5*1000):2" the
  // parse starts after the star, stops at the parenthesis and gives 1000.
  const std::string key = "($" + std::to_string(column) + "*";
  const size_t at = text.find(key);
  // NaN fails every EXPECT_NEAR, so a script without the factor cannot pass. Only the first match
  // is read.
  return at == std::string::npos ? NAN : std::strtod(text.c_str() + at + key.size(), nullptr);
}

}  // namespace

TEST(FluidPhaseEnthalpyDiagrams, TemperatureEnthalpyScript)
{
  TempDir dir(true);
  VanDerWaals fluid;
  fluid.draw_enthalpic_diagram_HT("satu_w", nullptr, 0, nullptr, 0);
  // The comparison covers the whole file, including the empty line that ends the script.
  EXPECT_EQ(curvefiles::readFile("g62.gp"),
            "set term pop\n"
            "set title \"T-H plot - van der Waals\"\n"
            "set xlabel \"H (J/mol)\"\n"
            "set ylabel \"T (K)\"\n"
            "set yrange [*:*]\n"
            "set key off\n"
            "plot \"satu_w\" using 7:4 w lines lt 1 title \"Sat.\", \"satu_w\" using 8:4 w lines "
            "lt 1 notitle\n"
            "\n");

  // the extra curve (J/mol) and the isobars (kJ/mol) on the J/mol axis
  const double pressures[] = {250, 1.5};
  fluid.draw_enthalpic_diagram_HT("satu_w", "path.txt", 0, pressures, 2);
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("g62.gp"));
  // Seven header and plot lines, one extra curve, two isobars and the closing empty line make 11.
  // A script appended to the first one would be longer.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[7], "rep \"path.txt\" us 5:1 notitle");
  // The number in the file name is the pressure times 100, so 250 gives isob25000 and 1.5 gives
  // isob150, while the title keeps two decimals.
  EXPECT_EQ(lines[8], "rep \"isob25000\" using ($5*1000):2 w lines lt 2 title \"250.00\"");
  EXPECT_EQ(lines[9], "rep \"isob150\" using ($5*1000):2 w lines lt 2 title \"1.50\"");
  EXPECT_EQ(lines[10], "");
}

TEST(FluidPhaseEnthalpyDiagrams, PerMassDiagramsUseKilojoulesPerKilogram)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double pressures[] = {10};
  fluid.draw_enthalpic_diagram_HT("satu", "path.txt", 1, pressures, 1);
  const std::string ht = curvefiles::readFile("g62.gp");
  EXPECT_NE(ht.find("set xlabel \"H (kJ/kg)\"\n"), std::string::npos);
  // Per mass, the saturation enthalpies come from columns 19 and 20 instead of 7 and 8, so they
  // need no factor.
  EXPECT_NE(ht.find("\"satu\" using 19:4 w lines lt 1 title \"Sat.\", \"satu\" using 20:4 "),
            std::string::npos);
  const std::vector<std::string> lines = curvefiles::lines(ht);
  // J/mol / (1000 M) and kJ/mol / M give kJ/kg
  EXPECT_NEAR(factorOf(lines[7], 5), 1 / (1000 * kM), 1e-9 / (1000 * kM));
  // The factor is about 55.508 here and about 0.0555 for the extra curve. The relative tolerance
  // of 1e-9 means that a factor printed with six digits, 55.5085, would fail.
  EXPECT_NEAR(factorOf(lines[8], 5), 1 / kM, 1e-9 / kM);
  EXPECT_NE(lines[8].find("\"isob1000\""), std::string::npos);

  const double temperatures[] = {500};
  fluid.draw_enthalpic_diagram_HP("satu", nullptr, 1, temperatures, 1);
  const std::string hp = curvefiles::readFile("g61.gp");
  EXPECT_NE(hp.find("set xlabel \"H (kJ/kg)\"\n"), std::string::npos);
  EXPECT_NE(hp.find("plot \"satu\" using 19:1 w lines lt 1 title \"Sat\"; rep \"satu\" using 20:1"),
            std::string::npos);
  // Without an extra curve, the first scaled column 4 belongs to the isotherm, whose enthalpy is
  // in J/mol, hence the 1000.
  EXPECT_NEAR(factorOf(hp, 4), 1 / (1000 * kM), 1e-9 / (1000 * kM));
}

TEST(FluidPhaseEnthalpyDiagrams, PressureEnthalpyScript)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double temperatures[] = {373.15, 500, 647.5};
  fluid.draw_enthalpic_diagram_HP("sat.txt", "x", 0, temperatures, 3);
  // Isotherms take column 4 unscaled because it already holds J/mol. They share one line,
  // separated by semicolons.
  EXPECT_EQ(curvefiles::readFile("g61.gp"),
            "reset\n"
            "set timestamp\n"
            "set term pop\n"
            "set style line 1 linetype 1\n"
            "set title \"P-H plot - van der Waals\"\n"
            "set xlabel \"H (J/mol)\"\n"
            "set ylabel \"P (bar)\"\n"
            "set yrange [*:*]\n"
            "set key off\n"
            "plot \"sat.txt\" using 7:1 w lines lt 1 title \"Sat\"; rep \"sat.txt\" using 8:1 w "
            "lines lt 1 notitle\n"
            "rep \"x\" us 5:4 notitle\n"
            "rep \"isot37315\" using 4:2 w lines lt 2 title \"373.15 K\"; "
            "rep \"isot50000\" using 4:2 w lines lt 2 title \"500.00 K\"; "
            "rep \"isot64750\" using 4:2 w lines lt 2 title \"647.50 K\"\n");
}

// The flag has the opposite sense to that of the T-H and P-H diagrams: 1 means molar here and 0
// means per kilogram.
TEST(FluidPhaseEnthalpyDiagrams, EnthalpyEntropyScript)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double temperatures[] = {400};
  const double pressures[] = {20};
  // flag set: molar enthalpies
  fluid.draw_enthalpic_diagram_HS("sat", "c", 1, temperatures, 1, pressures, 1);
  EXPECT_EQ(curvefiles::readFile("g63.gp"),
            "set title \"H-S plot - van der Waals\"\n"
            "set ylabel \"H (J/mol)\"\n"
            "set xlabel \"S (J/(mol K))\"\n"
            "set yrange [*:*]\n"
            "set key off\n"
            "plot \"sat\" using 13:7 w lines lt 1 title \"Sat.\",\\\n"
            "     \"sat\" using 14:8 w lines lt 1 lw 2 notitle,\\\n"
            "     \"c\" using 5:8 notitle,\\\n"
            "     \"isot40000\" using 6:4 w lines lt 3 title \"400.00 K\",\\\n"
            "     \"isob2000\" using 7:($5*1000) w lines lt 2 title \"20.00 bar\"\n");

  // flag clear: per kilogram
  fluid.draw_enthalpic_diagram_HS("sat", nullptr, 0, nullptr, 0, pressures, 1);
  const std::string text = curvefiles::readFile("g63.gp");
  EXPECT_NE(text.find("set ylabel \"H (kJ/kg)\"\n"), std::string::npos);
  // With no extra curve and no isotherms, the isobar must follow the saturation lines directly in
  // the continued plot command. The expected text stops before the factor, which is checked as a
  // number below.
  EXPECT_NE(text.find("plot \"sat\" using 13:19 w lines lt 1 title \"Sat.\",\\\n"
                      "     \"sat\" using 14:20 w lines lt 1 lw 2 notitle,\\\n"
                      "     \"isob2000\" using 7:($5*"),
            std::string::npos);
  EXPECT_NEAR(factorOf(text, 5), 1 / kM, 1e-9 / kM);
}

TEST(FluidPhaseEnthalpyDiagrams, RefusedInputsWriteNoScript)
{
  TempDir dir(true);
  VanDerWaals fluid;
  fluid.draw_enthalpic_diagram_HT(nullptr, nullptr, 0, nullptr, 0);
  // File names end up inside quoted gnuplot strings, where a quote would end the string early.
  fluid.draw_enthalpic_diagram_HT("sat\"; system \"rm", nullptr, 0, nullptr, 0);
  // The saturation file name is acceptable here, so the refusal must come from the extra curve's
  // name.
  fluid.draw_enthalpic_diagram_HP("sat", "<cat x", 0, nullptr, 0);
  fluid.draw_enthalpic_diagram_HS("|sh", nullptr, 1, nullptr, 0, nullptr, 0);
  // per kilogram needs a molar mass
  fluid.M = 0;
  // Flag 1 here and flag 0 in the H-S call below both ask for kJ/kg, which would divide by the
  // zero molar mass.
  fluid.draw_enthalpic_diagram_HT("sat", nullptr, 1, nullptr, 0);
  fluid.draw_enthalpic_diagram_HS("sat", nullptr, 0, nullptr, 0, nullptr, 0);
  // One check covers all six refused calls, so it must stay ahead of the valid draw below.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // molar diagrams do not
  fluid.draw_enthalpic_diagram_HT("sat", nullptr, 0, nullptr, 0);
  // M is still 0 at this point, so the script shows that the molar form does not depend on it.
  EXPECT_TRUE(std::filesystem::exists("g62.gp"));
}
