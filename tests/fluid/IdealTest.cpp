/*
 * Checks the plotting output of an ideal-gas term against closed formulas for a constant and a
 * linear heat capacity. Each plot test first creates a TempDir and writes a small coefficient file
 * there, then sizes a Standard term and calls plot_cp_data. The call leaves a table,
 * standard.note, and a gnuplot script, g10.gp for one term or g11.gp for several species. The
 * helpers read both back, the table as numbers and the script as text.
 */
#include "kaldux/fluid/Ideal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "kaldux/fluid/Standard.h"

using namespace kaldux;

namespace {

constexpr double kCal = 4.1855;

// Gives one inner vector per line, so an empty line counts as an empty row, and parsing of a line
// stops at the first token that is not a number. A file that cannot be opened gives no rows, which
// the size assertions of the callers then catch.
std::vector<std::vector<double>> rows(const std::string& path)
{
  std::vector<std::vector<double>> r;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::vector<double> v;
    double d;
    while (s >> d)
      v.push_back(d);
    r.push_back(v);
  }
  return r;
}

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Argon: Cp = 4.97 cal/(mol K) at every temperature; nitrogen: Cp = 6.50 + 0.10e-2 T.
void writeStandardFile()
{
  // Both paths are relative, so the caller's TempDir has to exist first. The stream is a temporary
  // that closes at the end of its statement, so the text is on disk before a term reads it.
  std::filesystem::create_directories("compo");
  std::ofstream("compo/standard.txt") << "Argon 4.97 0 0 36.98 Ar\n"
                                         "Nitrogen 6.50 0.10 0 45.77 N2\n";
}

}  // namespace

TEST(Ideal, BaseTermHasNoEnergiesOfItsOwn)
{
  Ideal term;
  term.read_component_data("H2O");
  EXPECT_EQ(term.components_read, 0);
  EXPECT_EQ(term.A, 0.0);
  EXPECT_EQ(term.Cp, 0.0);
}

// One term: 50 rows when n < 1, from Tmin by (Tmax - Tmin)/50; T, A and H in kJ/mol, S, Cp.
TEST(Ideal, PlotOfOneTerm)
{
  TempDir dir(true);
  writeStandardFile();
  Standard term;
  term.number_of_components(1);
  term.read_component_data("Ar");
  testing::internal::CaptureStderr();  // gnuplot is not started in tests
  term.plot_cp_data(300, 800, 0);
  testing::internal::GetCapturedStderr();
  const auto r = rows("standard.note");
  // Fatal on a mismatch, because rows 0 and 49 are indexed next.
  ASSERT_EQ(r.size(), 50u);
  EXPECT_EQ(r[0][0], 300);
  // The step is (800 - 300)/50 = 10 K, so the last row stands at 790 K and Tmax itself has no row.
  EXPECT_NEAR(r[49][0], 300 + 49 * 10.0, 1e-6);
  for (const auto& row : r) {
    ASSERT_EQ(row.size(), 5u);
    EXPECT_NEAR(row[4], kCal * 4.97, 1e-5) << "constant Cp";
    // H = H0 + Cp (T - T0) with H0 = 0
    EXPECT_NEAR(row[3], 0.001 * kCal * 4.97 * (row[0] - 298.15), 1e-6);
  }
  // The panels do not follow the column order: H is drawn second from column 4, and S third from
  // column 3.
  EXPECT_EQ(readFile("g10.gp"),
            "reset\nset timestamp\nset multiplot\n"
            "set origin 0,0\nset size 0.5,0.5\nset title \"A\"\nset xlabel \"T (K)\"\n"
            "set ylabel \"A (kJ/mol)\"\n"
            "plot \"standard.note\" using 1:2 with lines title 'A(T)'\n"
            "set origin 0.5,0\nset size 0.5,0.5\nset title \"H\"\nset xlabel \"T (K)\"\n"
            "set ylabel \"H (kJ/mol)\"\n"
            "plot \"standard.note\" using 1:4 with lines title 'H(T)'\n"
            "set origin 0.0,0.5\nset size 0.5,0.5\nset title \"S\"\nset xlabel \"T (K)\"\n"
            "set ylabel \"S (J/mol/K)\"\n"
            "plot \"standard.note\" using 1:3 with lines title 'S(T)'\n"
            "set origin 0.5,0.5\nset size 0.5,0.5\nset title \"Cp\"\nset xlabel \"T (K)\"\n"
            "set ylabel \"Cp (J/mol/K)\"\n"
            "plot \"standard.note\" using 1:5 with lines title 'Cp(T)'\n"
            "unset multiplot\n");
}

// Several species on a one-component term: species c in columns 4c + 2 (A) to 4c + 5 (Cp).
TEST(Ideal, PlotOfSeveralSpecies)
{
  TempDir dir(true);
  writeStandardFile();
  Standard term;
  term.number_of_components(1);
  const char* names[] = {"Ar", "N2"};
  testing::internal::CaptureStderr();
  // Four steps over 200 K are 50 K each, which gives rows at 300, 350, 400 and 450 K.
  term.plot_cp_data(names, 2, 300, 500, 4);
  testing::internal::GetCapturedStderr();
  const auto r = rows("standard.note");
  ASSERT_EQ(r.size(), 4u);
  for (const auto& row : r) {
    // One temperature column and four columns for each of the two species: 1 + 2 * 4 = 9.
    ASSERT_EQ(row.size(), 9u);
    EXPECT_NEAR(row[4], kCal * 4.97, 1e-4);
    // The indices here count from 0, so row[8] is file column 9. At 300 K nitrogen has 6.50 + 0.30
    // = 6.80 cal/(mol K), or 28.46 J/(mol K).
    EXPECT_NEAR(row[8], kCal * (6.50 + 0.001 * row[0]), 1e-4);
  }
  EXPECT_EQ(r[3][0], 450);
  const std::string g11 = readFile("g11.gp");
  EXPECT_EQ(g11.substr(0, 39), "reset\nset key below spacing 0.45\nset mu");
  EXPECT_NE(g11.find("plot \"standard.note\" using 1:2 with lines title 'Ar' , \"standard.note\" "
                     "using 1:6 with lines title 'N2' \nunset timestamp\nunset key\n"),
            std::string::npos)
      << g11;
  EXPECT_NE(g11.find("plot \"standard.note\" using 1:5 with lines title 'Ar' , \"standard.note\" "
                     "using 1:9 with lines title 'N2' \nunset multiplot\n"),
            std::string::npos)
      << g11;

  // a name that would end the quotes of a title is refused before anything is written
  std::filesystem::remove("standard.note");
  // The successful plot above left both files behind; without their removal the checks that
  // nothing was written could not pass.
  std::filesystem::remove("g11.gp");
  // The first name is acceptable, so this also shows that a single bad name stops the whole plot
  // and not just its own curve.
  const char* bad[] = {"Ar", "N2' ; ! touch pwned ; '"};
  testing::internal::CaptureStderr();
  term.plot_cp_data(bad, 2, 300, 500, 4);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("standard.note"));
  EXPECT_FALSE(std::filesystem::exists("g11.gp"));
}
