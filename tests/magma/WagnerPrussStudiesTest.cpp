// Studies on the reference model (IAPWS-95): the conductivity fit against IAPWS values, the volume
// fraction, the Henley quantities with their capped rows, the superheat diagram with a missing
// spinodal, the constant-heat-capacity comparison, the energy grid's columns by case, nucleation
// rows whose phases have one Gibbs energy, and the reduction of fluid-inclusion files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "magma/StudyRun.h"
#include "fluid/CurveFiles.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;

using curvefiles::readFile;

// The lines of a file that hold only numbers ("nan" and "inf" included), as words.
std::vector<std::vector<std::string>> rowsOf(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  std::vector<std::vector<std::string>> rows;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> row;
    bool numbers = true;
    for (std::string w; words >> w;) {
      char* end = nullptr;
      std::strtod(w.c_str(), &end);
      numbers = numbers && end != w.c_str() && !*end;
      row.push_back(w);
    }
    if (numbers && !row.empty())
      rows.push_back(row);
  }
  return rows;
}

double number(const std::string& word)
{
  return std::strtod(word.c_str(), nullptr);
}

}  // namespace

TEST(WagnerPrussStudies, ConductivityFitBesideIapwsValues)
{
  // IAPWS 2011 thermal conductivity of liquid water at 0.1 MPa (300, 350 K) and of the
  // saturated liquid (400, 500 K), W/(m K)
  struct Case {
    double T, k;
  } cases[] = {{300, 0.6103}, {350, 0.6677}, {400, 0.6838}, {500, 0.6421}};
  for (const Case& c : cases)
    EXPECT_NEAR(WagnerPruss::calculateWaterConductivity(c.T), c.k, 0.015 * c.k) << c.T;
}

TEST(WagnerPrussStudies, DecompressionEndsMeetTheirBalances)
{
  // IAPWS-95 (python3-iapws): the irreversible end against 1 bar keeps H = U0 + Pex V0, the
  // lever-rule mixture at 1 bar where that lies between the saturated enthalpies; the reversible
  // end keeps S0. At 650 K and 300 bar the one-phase solve printed T 328.37 K and H 231.25 kJ/kg,
  // 1524 kJ/kg off the balance, as a result.
  struct Case {
    double T, P;          // K, bar
    double T5, V5, H, S;  // irreversible end: K, cm3/mol, kJ/kg, J/(kg K)
    double Trev, Hrev;    // reversible end: K, kJ/kg
  } cases[] = {
      {650, 300, 372.7559, 18074.3856, 1753.9783, 4888.1454, 372.7559, 1406.7903},
      {1200, 300, 926.3085, 76989.0727, 3823.6673, 9231.0970, 372.7559, 2589.6268},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    w.compareReversibleIrreversibleWorks(c.T, c.P * 1e5);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.errorflag, 0) << c.T << ": " << err;
    EXPECT_EQ(err, "") << c.T;
    double P5, Smol, S5, T5, V5, Hmol, H5;
    const size_t at = out.find("Irreversible Decompression point");
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + out.find("P : ", at),
                          "P : %lf S : %lf J/mol/K %lf J/kg/K T : %lf V : %lf H : %lf kJ/mol %lf",
                          &P5, &Smol, &S5, &T5, &V5, &Hmol, &H5),
              7)
        << out;
    EXPECT_EQ(P5, 1);
    EXPECT_NEAR(T5, c.T5, 0.01) << c.T;
    EXPECT_NEAR(V5, c.V5, 1e-4 * c.V5) << c.T;
    // (printed to 0.01; R = 8.31434 beside IAPWS-95's 8.314371 moves them by 4e-6)
    EXPECT_NEAR(H5, c.H, 0.03) << c.T;
    EXPECT_NEAR(S5, c.S, 0.05) << c.T;
    // the reversible end left in the model
    EXPECT_NEAR(w.T, c.Trev, 0.01) << c.T;
    EXPECT_NEAR(w.H * 1e-3 / kM, c.Hrev, 0.03) << c.T;
  }
}

TEST(WagnerPrussStudies, VolumeFractionOfWaterInItsStablePhase)
{
  // IAPWS-95 (python3-iapws) of the stable phase at (T, P): v = w / rho, fraction
  // v / ((1 - w)/2500 + v). The liquid's root gave 0.0852851728 at 500 K and 5 bar (a liquid
  // superheated by 75 K) and no number at 620 K and 50 bar (beyond the liquid's spinodal).
  struct Case {
    const char* what;
    double T, P, w, fraction;
  } cases[] = {
      {"steam below its boiling point's pressure", 500, 5, 0.03, 0.97216831},
      {"steam at 100 bar", 600, 100, 0.1, 0.84804602},
      {"steam beyond the liquid's spinodal", 620, 50, 0.1, 0.93475912},
      {"compressed liquid", 300, 100, 0.1, 0.21722894},
      {"supercritical water", 1000, 500, 0.05, 0.51587505},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStdout();
    const double f = w.calculateWaterVolumeFractionMagma(c.T, c.P, c.w);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(w.errorflag, 0) << c.what;
    EXPECT_NEAR(f, c.fraction, 1e-5 * c.fraction) << c.what;
  }
}

TEST(WagnerPrussStudies, HenleyCurvesAndTheirCappedRows)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  w.doTestHenleyHughesModel();
  // the quantities of the model from the saturated states at 523 and 423 K
  WagnerPruss sat(kLiquid);
  auto saturated = [&](double T, double& P, double& Hl, double& Hv, double& rhol, double& rhov) {
    sat.calculateTheSaturationPressure(T);
    P = sat.P * 1e-5;
    const double Vl = sat.Vl, Vv = sat.Vv;
    sat.calculateFromTV(T, Vl, 0);
    Hl = sat.H;
    sat.calculateFromTV(T, Vv, 0);
    Hv = sat.H;
    rhol = kM / Vl;
    rhov = kM / Vv;
  };
  double P0, Hl0, Hv0, rl0, rv0, P1, Hl1, Hv1, rhol, rhov;
  saturated(523, P0, Hl0, Hv0, rl0, rv0);
  saturated(423, P1, Hl1, Hv1, rhol, rhov);
  const double y0 = (Hl0 - Hl1) / (Hv1 - Hl1);
  const double L = (Hv1 - Hl1) / kM;
  const double a = (rhol - rhov) / rhov;
  const double kappa = 2 / (2200.0 * 800.0);
  const double K = 0.5325626743274765 * (a / rhol) * (1 - 0.05) / (0.05 * L) * 100 * 2 / kappa;
  const double p5[] = {50, 5, 0.5};
  bool capped = false;
  for (int i = 0; i < 3; ++i) {
    const auto rows = rowsOf(dir.file("henley" + std::to_string(i)));
    ASSERT_EQ(rows.size(), 201u) << i;
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 9u);
      EXPECT_NEAR(number(row[2]), P0, 1e-5);
      EXPECT_NEAR(number(row[3]), P1, 1e-5);
      EXPECT_NEAR(number(row[6]), y0, 1e-6);
      const double t = number(row[4]);
      // (x is printed with six decimals)
      EXPECT_NEAR(t, number(row[5]) * rhov * 0.05 / 0.002, 5e-7 * rhov * 25 + 1e-6);
      const double E1 = std::exp(-0.75 * M_PI * M_PI * kappa * t / (p5[i] * p5[i]));
      double yf = ((1 + y0 * a) * std::exp((1 - E1) * K) - 1) / a;
      if (yf >= 1) {
        capped = true;
        EXPECT_EQ(row[7], "1.000000");
        EXPECT_EQ(row[8], "nan");
      } else {
        EXPECT_NEAR(number(row[7]), yf, 2e-6);
        EXPECT_NEAR(number(row[8]), (1 - y0) / (1 - yf), 1e-5 * (1 - y0) / (1 - yf));
      }
    }
  }
  EXPECT_TRUE(capped);
  EXPECT_EQ(readFile(dir.file("henley2")).rfind("IGOR\nWAVES     T02          T12 ", 0), 0u);
}

TEST(WagnerPrussStudies, SuperheatDiagramAndItsMissingSpinodal)
{
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  w.drawSuperheatDiagram(10, 100);
  const std::string out = testing::internal::GetCapturedStdout();
  // water at 11 bar and 293.45 K superheated to 393.45 K boils on its isentrope below 1 bar? no:
  // at 393 K its boiling point lies near 1.98 bar
  const size_t at = out.find("P3 : ");
  ASSERT_NE(at, std::string::npos);
  double P3, T3, P4, T4;
  ASSERT_EQ(std::sscanf(out.c_str() + at, "P3 : %lf\nT3 : %lf\nP4 : %lf\nT4 : %lf", &P3, &T3, &P4,
                        &T4),
            4);
  EXPECT_EQ(P3, 11);
  EXPECT_NEAR(T3, 393.45, 1e-6);
  EXPECT_NEAR(P4, WaterEOS::saturationPressureWagnerPruss(T4) * 1e-5, 1e-3 * P4);
  // the liquid fraction of the 1 bar mixture of the entropy of state 3, (s - sv)/(sl - sv) with
  // the entropies of IAPWS-95 (python3-iapws)
  double fl;
  ASSERT_EQ(std::sscanf(out.c_str() + out.find("fl : "), "fl : %lf", &fl), 1);
  EXPECT_NEAR(fl, 0.9624235, 5e-6);

  // at 51 bar and 324.65 K the water boils at 0.13 bar: it reaches 1 bar as a liquid, whose
  // liquid fraction of the 1 bar mixture (1.096101) is no fraction
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w.drawSuperheatDiagram(50, 30);
  const std::string liquid = testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "Superheat diagram: the water at 324.65 K and 51.00 bar boils at 0.131797 bar, "
                "below the 1 bar it is decompressed to"),
            std::string::npos);
  EXPECT_EQ(liquid.find("fl : "), std::string::npos);
  EXPECT_EQ(w.errorflag, 1);

  // no liquid spinodal at 220.9 bar: the headers of the states only
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w.drawSuperheatDiagram(219.9, 10);
  const std::string cut = testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no liquid spinodal at 220.90 bar"),
            std::string::npos);
  EXPECT_NE(cut.find("State 2\n----------"), std::string::npos);
  EXPECT_EQ(cut.find("P3 : "), std::string::npos);
  EXPECT_EQ(w.errorflag, 1);
}

TEST(WagnerPrussStudies, ConstantHeatCapacityComparisonAndItsScript)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  w.compareWohletzTemperature();
  testing::internal::GetCapturedStdout();
  const auto rows = rowsOf(dir.file("tempo"));
  ASSERT_EQ(rows.size(), 1177u);  // 296.15 to 1472.15 K
  EXPECT_EQ(rows[0][0], "296.15");
  EXPECT_EQ(rows[0][1], "inf");
  EXPECT_EQ(rows[0][2], "inf");
  // the estimate of a constant heat capacity: -cm (T3 - Tm) / ((T3 - T2) cw)
  EXPECT_NEAR(number(rows[100][1]), 1200 * (1473.15 - 396.15) / (100 * 4200), 1e-5);
  EXPECT_EQ(readFile(dir.file("tokill")),
            "reset\nset term x11\nplot \"tempo\" us 2:1 w l\nrep \"tempo\" us 3:1 w l\n"
            "set xlabel \"Water:Magma Ratio\"\nset ylabel \"T3\"\nset xr [0:2]; rep\n");
}

TEST(WagnerPrussStudies, EnergyGridColumnsByCase)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  WagnerPruss::EnergyGrid grid;
  grid.Tmin = 350;
  grid.Tmax = 1600;
  grid.dT = 1250;
  grid.Pmin = 1;
  grid.Pmax = 10;
  grid.dPlow = 9;
  testing::internal::CaptureStdout();
  w.calculateEnergyFormula(grid);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "each state in the file only";
  const std::string text = readFile(dir.file("formu6"));
  EXPECT_EQ(text.substr(text.size() - 5), "\nEND\n");
  const auto rows = rowsOf(dir.file("formu6"));
  ASSERT_EQ(rows.size(), 4u);  // (350 K, 1 and 10 bar), (1600 K, 1 and 10 bar)
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 13u);
    const double T3 = number(row[0]), P3 = number(row[1]);
    WagnerPruss water(kLiquid);
    water.calculateFromTP(T3, P3, 0);
    EXPECT_NEAR(number(row[4]), water.S, 1e-5);
    EXPECT_NEAR(number(row[12]), (water.V - 1.2e-5) * P3 * 1e5, 1e-5);
    if (T3 == 350) {
      // a liquid that boils below 1 bar stays liquid down to it: its work is single phase
      // (printed as nan before). IAPWS-95 (python3-iapws, the library's gas constant):
      // u(350 K, 10 bar) - u(1 bar, s3) = 0.000215 J/g; none from 1 bar. It has no two-phase
      // part, written nan as for the steam below (it was 0 here, nan there)
      EXPECT_EQ(row[2], "nan") << P3;  // no crossing reached
      EXPECT_EQ(row[3], "nan") << P3;
      EXPECT_NEAR(number(row[9]), P3 == 1 ? 0 : 0.000215, 2e-6) << P3;
      EXPECT_EQ(row[9], row[10]) << P3;
      EXPECT_EQ(row[11], "nan") << P3;
      // the end of the irreversible expansion, a liquid at 1 bar, with its volume to 6 digits
      // (printed 0.000018 before)
      water.calculateFromTP(number(row[5]), 1, 0);
      EXPECT_NEAR(number(row[6]), water.V, 1e-5 * water.V) << P3;
    } else {
      // superheated steam: the end at 1 bar on its isentrope, no crossing
      EXPECT_EQ(row[2], "nan");
      EXPECT_EQ(row[11], "nan");
      if (P3 == 1) {
        EXPECT_NEAR(number(row[9]), 0, 1e-5);  // already at 1 bar
      } else {
        EXPECT_GT(number(row[9]), 100);
      }
      EXPECT_EQ(row[7], "nan");  // the irreversible end is no mixture
      // the irreversible end keeps U + Pex V (its volume is printed to 1e-6 m3/mol)
      WagnerPruss end(kVapour);
      end.calculateFromTV(number(row[5]), number(row[6]), 0);
      EXPECT_NEAR(end.U + 1e5 * end.V, water.U + 1e5 * water.V, 0.5);
      EXPECT_NEAR(number(row[8]), 1e5 * (end.V - water.V) / (1000 * kM), 0.01);
    }
  }

}

TEST(WagnerPrussStudies, EnergyTableExpandsTheStableStateThroughTheSaturationCurve)
{
  // one state a table: the stable water at (T3, P3) and its reversible work to 1 bar, single
  // phase to the saturation curve (wr1) and two-phase on the lever there (wr2), against
  // IAPWS-95 (python iapws: u(T3, P3) - u(1 bar, s3), J/g); the irreversible expansion against
  // 1 bar gives less (the second law)
  struct Case {
    const char* what;
    double T3, P3;
    double S3;  // J/(mol K), IAPWS-95
    double wr;  // J/g, IAPWS-95
    bool crossing;
  } cases[] = {
      {"steam is stable at 400 K and 1 bar: no work", 400, 1, 135.1600, 0, false},
      {"liquid that boils above 1 bar", 450, 20, 37.96220, 52.68888, true},
      {"compressed liquid whose irreversible work beat the one-phase part", 600, 2010, 55.35942,
       217.85949, true},
      {"steam that condenses above 1 bar", 600, 100, 104.04964, 659.39095, true},
      // its steam condenses 0.0001 K below Tc (mpmath IAPWS-95: 647.0958992 K, 220.63973
      // bar), where the solve from the fitted start fails; the row had no crossing
      {"an isentrope that condenses next to the critical point", 700, 440, 79.47184, 553.91257,
       true},
      {"steam that stays steam to 1 bar, far from its condensation point", 1410, 70, 148.92487,
       1490.07936, false},
      // its isentrope condenses below 1 bar (IAPWS-95 with the library's gas constant, python3-
      // iapws: steam at 454.17 K at 1 bar); the row had that crossing's P4 with a T4 of nan
      {"steam whose condensation point lies below 1 bar", 500, 1.5, 139.70268, 67.66250, false},
      // python3-iapws: s(300 K, 50 bar) = 7.056595 J/(mol K), u - u(1 bar, s) = 0.005525 J/g
      {"liquid that boils below 1 bar and stays liquid to it", 300, 50, 7.05660, 0.00552, false},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    WagnerPruss::EnergyGrid grid;
    grid.Tmin = grid.Tmax = c.T3;
    grid.Pmin = grid.Pmax = c.P3;
    testing::internal::CaptureStdout();
    w.calculateEnergyFormula(grid);
    testing::internal::GetCapturedStdout();
    const auto rows = rowsOf(dir.file("formu6"));
    ASSERT_EQ(rows.size(), 1u) << c.what;
    const auto& row = rows[0];
    EXPECT_NEAR(number(row[4]), c.S3, 1e-3) << c.what;  // R = 8.31434 against 8.314371
    const double wr = number(row[9]), wr1 = number(row[10]), wi = number(row[8]);
    EXPECT_NEAR(wr, c.wr, 0.02) << c.what;
    EXPECT_LE(wi, wr + 1e-6) << c.what;
    if (c.crossing) {
      EXPECT_GE(number(row[3]), 1) << c.what;
      EXPECT_NEAR(wr, wr1 + number(row[11]), 1e-5) << c.what;
      EXPECT_GT(number(row[11]), 10) << c.what;  // the two-phase part
    } else {
      // no state 4 on the way to 1 bar: neither its temperature nor its pressure, nor a
      // two-phase part of the work, whichever side the state lies on
      EXPECT_EQ(row[2], "nan") << c.what;
      EXPECT_EQ(row[3], "nan") << c.what;
      EXPECT_EQ(row[11], "nan") << c.what;
    }
  }
}

TEST(WagnerPrussStudies, EnergyTableEndsOnTheModelsSaturatedWaterAt1bar)
{
  // the irreversible expansion against 1 bar keeps U + Pex V: on the lever of the saturated
  // water at 1 bar (372.7559 K), else one phase at 1 bar; its end as found, not the solve's
  // start values (325 K and 1.8e-5 m3/mol were printed for every two-phase row). IAPWS-95 with
  // python3-iapws: the end's liquid fraction, temperature, molar volume and the work
  // Pex (V - V3) (J/g). The saturated vapour of 0.0297719 m3/mol "at 373.15 K" made wi 77.34
  // for 79.26 J/g at 600 K and 150 bar
  struct Case {
    double T3, P3;  // K, bar
    double firr;    // NaN: one phase
    double tirr;    // K
    double virr;    // m3/mol
    double wi;      // J/g
  } cases[] = {
      {600, 150, 0.5315255, 372.75593, 0.014306220, 79.25999},
      {450, 20, 0.8537821, 372.75593, 0.004478111, 24.74508},
      {600, 100, 0.0238713, 372.75593, 0.029788538, 163.34248},
      {500, 300, 0.7648072, 372.75593, 0.007191647, 39.80270},
      {1000, 100, std::nan(""), 773.89654, 0.064296239, 352.40233},
      {350, 100, std::nan(""), 349.48174, 0.000018495, 0.00042},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    WagnerPruss::EnergyGrid grid;
    grid.Tmin = grid.Tmax = c.T3;
    grid.Pmin = grid.Pmax = c.P3;
    testing::internal::CaptureStdout();
    w.calculateEnergyFormula(grid);
    testing::internal::GetCapturedStdout();
    const auto rows = rowsOf(dir.file("formu6"));
    ASSERT_EQ(rows.size(), 1u) << c.T3 << " K " << c.P3 << " bar";
    const auto& row = rows[0];
    SCOPED_TRACE(testing::Message() << c.T3 << " K " << c.P3 << " bar");
    if (std::isnan(c.firr)) {
      EXPECT_EQ(row[7], "nan");
      EXPECT_NEAR(number(row[5]), c.tirr, 0.002);
    } else {
      // the model's gas constant (8.31434 for 8.314371 J/(mol K)) boils 1e-4 K higher
      EXPECT_NEAR(number(row[7]), c.firr, 2e-6);
      EXPECT_NEAR(number(row[5]), c.tirr, 2e-4);
    }
    EXPECT_NEAR(number(row[6]), c.virr, 1.5e-6);  // printed to 1e-6 m3/mol
    EXPECT_NEAR(number(row[8]), c.wi, 0.005);
    // no more than the reversible work, where there is one
    if (row[9] != "nan") {
      EXPECT_LE(number(row[8]), number(row[9]) + 1e-6);
    }
  }
}

TEST(WagnerPrussStudies, NucleationRowsHaveOneGibbsEnergy)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  w.calculateHeatingNucleationRate(150, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string text = readFile(dir.file("nuclea1500"));
  EXPECT_EQ(text.rfind("# P (bar)                               :          150\n", 0), 0u);
  const auto rows = rowsOf(dir.file("nuclea1500"));
  // from 1 K above the boiling point at 615.31 K (where the nucleus is the saturated vapour
  // itself, of no radius: no row) until the liquid is gone near 626 K
  ASSERT_GE(rows.size(), 9u);
  ASSERT_LE(rows.size(), 11u);
  EXPECT_EQ(rows[0][0], "616.31");
  EXPECT_NE(out.find("¬¨—í¬¨¬µ "), std::string::npos);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    ASSERT_EQ(row.size(), 10u);
    const double T = number(row[0]);
    WagnerPruss liquid(kLiquid), vapour(kVapour);
    liquid.calculateFromTV(T, 1e-6 * number(row[1]), 0);
    vapour.calculateFromTV(T, 1e-6 * number(row[2]), 0);
    EXPECT_NEAR(liquid.G, vapour.G, 0.5) << T;  // volumes to 1e-4 cm3/mol
    EXPECT_LT(number(row[1]), 56) << T;
    EXPECT_NEAR(liquid.P * 1e-5, number(row[3]), 1e-3 + 1e-3 * std::fabs(number(row[3])));
    // the liquid at the heating pressure, the nucleus above it, of a radius and a waiting time
    EXPECT_NEAR(number(row[3]), 150, 0.01) << T;
    EXPECT_GT(number(row[4]), number(row[3]) + 1) << T;
    EXPECT_GT(number(row[5]), 0) << T;
    EXPECT_LT(number(row[5]), 100) << T;
    EXPECT_GT(number(row[8]), 0) << T;
  }
}

TEST(WagnerPrussStudies, NucleationIsothermEndsWhereItsRateDoes)
{
  // The liquid stretched from its saturation: the stretching ends at the liquid's spinodal
  // (IAPWS-95, python3-iapws: the minimum of P along the liquid branch, 33.96926 cm3/mol at
  // 620 K), or earlier where the liquid falls below -2 Pv and the rate's kinetic factor
  // 1 - (1 - Pl/Pv)/3 is no longer positive (at 550 K). It went on past the spinodal with
  // negative radii and rates up to 4.5e17, and printed the saturated liquid with a radius of
  // 1e14 nm.
  struct Case {
    double T;
    double Vsat;       // saturated liquid (cm3/mol)
    double Vspinodal;  // cm3/mol
    const char* end;
  } cases[] = {
      {550, 23.8358, 27.674887, "the rate's kinetic factor is not positive"},
      {620, 30.6968, 33.969262, "the liquid reaches its spinodal"},
  };
  for (const Case& c : cases) {
    const StudyRun r = runStudy([&](WagnerPruss& w) { w.calculateNucleationRate(c.T, 1); });
    EXPECT_EQ(r.flag, 0) << c.T;
    EXPECT_NE(r.err.find("no nucleus at " + std::to_string(c.Vsat).substr(0, 7)),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(c.end), std::string::npos) << r.err;
    std::istringstream lines(r.out);
    int rows = 0;
    double Vl = 0, Vv, Pl = 0, Pv = 0, radius, J;
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find(" Vl ");
      if (at == std::string::npos)
        continue;
      ASSERT_EQ(std::sscanf(line.c_str() + at, " Vl %lf Vv %lf Pl %lf Pv %lf r %lf J %lf", &Vl,
                            &Vv, &Pl, &Pv, &radius, &J),
                6)
          << line;
      ++rows;
      EXPECT_GT(Vl, c.Vsat) << line;
      EXPECT_LT(Vl, c.Vspinodal) << line;
      EXPECT_GT(Pv, Pl) << line;
      EXPECT_GT(Pl, -2 * Pv) << line;
      EXPECT_GT(radius, 0) << line;
      EXPECT_LT(radius, 1000) << line;
      EXPECT_TRUE(std::isfinite(J) && J >= 0) << line;
    }
    EXPECT_GT(rows, 50) << c.T;
    if (c.T == 620) {
      // the last row is the last step of 1e-8 m3/mol before the spinodal
      EXPECT_GT(Vl + 0.01, c.Vspinodal);
    } else {
      // the next step would fall below -2 Pv
      EXPECT_LT(Pl, -1.9 * Pv);
    }
  }
}

TEST(WagnerPrussStudies, InclusionDataFiles)
{
  const std::string header = [] {
    std::string h;
    for (int i = 0; i < 36; ++i)
      h += "header line " + std::to_string(i) + "\n";
    return h;
  }();
  const std::string longWord(100, 'w');
  const std::string longLine = "# " + std::string(1000, 'x') + "\n";
  struct Case {
    const char* what;
    std::string data;
    size_t rows;
    size_t breaks;  // empty lines
    std::vector<std::string> words;  // type and code words written
  } cases[] = {
      {"fewer than 36 lines: the header only", "a\nb\n", 0, 0, {}},
      {"one block, one code", header + "20 1 150 120 L A\n25 1 200 150 L A\n", 2, 0, {"L", "A"}},
      {"a code change and a new block", header + "20 1 150 120 L A\n20 1 160 130 L B\n" + longLine +
           "20 1 170 140 " + longWord + " B\n",
       3, 3, {"B", longWord}},
      {"an over-long header line counts as one line", longLine + header.substr(header.find('\n') + 1) +
           "20 1 150 120 L A\n",
       1, 0, {"L"}},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    {
      std::ofstream data(dir.file("inclusions"));
      data << c.data;
    }
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStdout();
    w.workInclusionData(dir.file("inclusions").c_str());
    testing::internal::GetCapturedStdout();
    const std::string res = readFile(dir.file("inclusions.res"));
    EXPECT_EQ(res.rfind("#        Tt(1)\t       Pt(2)\t", 0), 0u) << c.what;
    size_t rows = 0, breaks = 0;
    std::istringstream lines(res);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty())
        ++breaks;
      else if (line[0] != '#')
        ++rows;
    }
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(breaks, c.breaks) << c.what;
    for (const std::string& word : c.words)
      EXPECT_NE(res.find(word), std::string::npos) << c.what << ": " << word;
  }

  // the density and the pressure at Th of one inclusion
  TempDir dir(true);
  {
    std::ofstream data(dir.file("one"));
    data << header << "20 1 150 120 L A\n";
  }
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  w.workInclusionData(dir.file("one").c_str());
  testing::internal::GetCapturedStdout();
  const auto rows = rowsOf(dir.file("one.res"));
  ASSERT_TRUE(rows.empty());  // its last two columns are words
  std::ifstream res(dir.file("one.res"));
  std::string line;
  std::getline(res, line);
  std::getline(res, line);
  double Tt, Pt, V, rho, Th, Ph;
  ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf", &Tt, &Pt, &V, &rho, &Th, &Ph), 6);
  WagnerPruss sat(kLiquid);
  sat.calculateTheSaturationPressure(423.15);
  EXPECT_NEAR(V, 1e6 * sat.Vl, 0.006);
  EXPECT_NEAR(rho, kM / sat.Vl, 0.006);
  EXPECT_NEAR(Ph, sat.P * 1e-5, 0.006);

  // a result file that cannot be written
  testing::internal::CaptureStderr();
  const std::filesystem::path locked = dir.path() / "locked";
  std::filesystem::create_directories(locked / "data.res");  // a directory in its place
  {
    std::ofstream data(locked / "data");
    data << header << "20 1 150 120 L A\n";
  }
  w.workInclusionData((locked / "data").string().c_str());
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "Cannot write " + (locked / "data.res").string() + ": it is a folder"),
            std::string::npos);
}

// A row whose saturation, isochor state or spinodal cannot be solved writes nan in the columns
// that depend on it, with a message, and never the previous row's values. Th 50 C lies below
// the fitted vapour start's range (IAPWS-95: 988.00 kg/m3, 0.1235 bar), Th 500 C above Tc,
// Th -50 C below the triple point.
TEST(WagnerPrussStudies, InclusionDataOfFailedSolvesAreNan)
{
  std::string data;
  for (int i = 0; i < 36; ++i)
    data += "header\n";
  data += "20 1 150 120 L A\n20 1 -50 -60 L A\n20 1 500 450 L A\n20 1 50 40 L A\n";
  TempDir dir(true);
  {
    std::ofstream(dir.file("inc")) << data;
  }
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w.workInclusionData(dir.file("inc").c_str());
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Th = -50.00 C"), std::string::npos) << err;
  EXPECT_NE(err.find("Th = 500.00 C"), std::string::npos) << err;
  EXPECT_EQ(err.find("saturated liquid at Th = 50.00 C"), std::string::npos) << err;
  EXPECT_EQ(err.find("Th = 150.00 C"), std::string::npos) << err;

  // columns Tt Pt V rho Th Ph Tn Pn Tsp Psp, then the words
  std::vector<std::vector<double>> rows;
  std::istringstream lines(readFile(dir.file("inc.res")));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream words(line);
    std::vector<double> row;
    for (std::string word; row.size() < 10 && words >> word;)
      row.push_back(number(word));
    rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 4u);
  for (const auto& row : {rows[1], rows[2]}) {
    SCOPED_TRACE(row[4]);
    for (int column : {2, 3, 5, 7, 8, 9})
      EXPECT_TRUE(std::isnan(row[column])) << column;
  }
  for (const auto& row : {rows[0], rows[3]}) {
    SCOPED_TRACE(row[4]);
    for (int column = 0; column < 8; ++column)
      EXPECT_TRUE(std::isfinite(row[column])) << column;
    // on our IAPWS-95: the saturated liquid at Th, the isochor at Tn
    WagnerPruss sat(kLiquid);
    sat.calculateTheSaturationPressure(row[4] + 273.15);
    ASSERT_EQ(sat.errorflag, 0);
    EXPECT_NEAR(row[3], kM / sat.Vl, 0.006);
    EXPECT_NEAR(row[5], 1e-5 * sat.P, 0.006);
    WagnerPruss isochor(kLiquid);
    isochor.calculateFromTV(row[6] + 273.15, sat.Vl, 0);
    EXPECT_NEAR(row[7], 1e-5 * isochor.P, 0.006 + 1e-6 * std::fabs(1e-5 * isochor.P));
    // a spinodal written is one: (dP/dV)_T vanishes there beside its value at Th
    if (std::isfinite(row[8]) || std::isfinite(row[9])) {
      const double atTh = isochor.dPdV;
      isochor.calculateFromTV(row[8] + 273.15, sat.Vl, 0);
      EXPECT_LT(std::fabs(isochor.dPdV), 0.01 * std::fabs(atTh));
      EXPECT_NEAR(row[9], 1e-5 * isochor.P, 0.5);
    }
  }
  EXPECT_TRUE(std::isfinite(rows[0][8]));  // Th 150 C: spinodal near 220 C, -1100 bar
  EXPECT_NEAR(rows[3][3], 988.00, 0.006);  // python-iapws 987.9962
  EXPECT_NEAR(rows[3][5], 0.12, 0.006);    // 0.1235 bar
}

TEST(WagnerPrussStudies, EveryStudyOnSmallRangesWithItsHeaders)
{
  TempDir dir(true);
  testing::internal::CaptureStdout();
  {
    WagnerPruss w(kLiquid);
    w.calculateWaterVolumeFractionDiagram(0.1, 5, 300, 100, 100);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "each state in the file only";
  testing::internal::CaptureStdout();
  {
    WagnerPruss w(kLiquid);
    w.drawEquilibriumPotentials(500, 100, 500, 500.1, 2e-5, 1e-4, 1);
  }
  {
    WagnerPruss w(kLiquid);
    w.calculateShockWaveIsobar(300, 500, 501, 1, 1, "L");
  }
  {
    WagnerPruss w(kLiquid);
    w.calculateInterfaceTemperatureCurve("itc", 450, 0, 10, 0.5, 2, nullptr);
  }
  {
    WagnerPruss w(kLiquid);
    w.compareReversibleIrreversibleWorks(800, 100e5);
    w.calculateNucleationRate(550, 1);
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Irreversible Decompression point\n====================================\n"),
            std::string::npos);
  EXPECT_NE(out.find("¬¨—í¬¨¬µ "), std::string::npos);

  struct Case {
    const char* file;
    const char* start;  // the file's first bytes
    size_t rows;
  } cases[] = {
      {"wat",
       "        5.00\t      100.00\t         nan\n\n"
       "       10.00\t      100.00\t         nan\n\n",
       60},
      {"film", "      500.00     0.000020 ", 0},
      {"shockp300",
       "IGOR\nWAVES    PmL         TmL         psL         u4L          yL          uL          ML"
       "         UsL        rhoL       TatmL        TfmL        VfmL         ViL          sL\n"
       "BEGIN\n",
       2},
      {"itc",
       "# #      dT(1)        Tl(2)        Tv(3)        Pl(4)        Pv(5)        Vl(6)        "
       "Vv(7)       Cpl(8)       Cpv(9)       Sl(10)       Sv(11)       cl(12)       cv(13)      "
       " Ul(14)       Uv(15)       Hl(16)       Hv(17) \n",
       0},
  };
  for (const Case& c : cases) {
    const std::string text = readFile(dir.file(c.file));
    EXPECT_EQ(text.substr(0, std::strlen(c.start)), c.start) << c.file;
    if (c.rows) {
      EXPECT_EQ(rowsOf(dir.file(c.file)).size(), c.rows) << c.file;
    }
  }
  // two isotherms of about a hundred volumes in a geometric progression up to 1e-4 m3/mol
  const size_t film = rowsOf(dir.file("film")).size();
  EXPECT_GE(film, 200u);
  EXPECT_LE(film, 202u);
  // the liquid hotter by 10 K a row, the vapour at 450 K
  const auto itc = rowsOf(dir.file("itc"));
  ASSERT_GE(itc.size(), 2u);
  EXPECT_EQ(itc[1][1], "460.00");
  EXPECT_EQ(itc[1][2], "450.00");
}

TEST(WagnerPrussStudies, SweepsThatCannotEndOrLeaveTheModelAreRefused)
{
  // each refused at once with its message and the flag, and nothing written: no file, and an
  // earlier one of the same name left as it was
  struct Case {
    const char* what;
    void (*study)(WagnerPruss& w);
    const char* file;
    const char* said;
  } cases[] = {
      {"an energy table with a temperature step of 0",
       [](WagnerPruss& w) {
         WagnerPruss::EnergyGrid g;
         g.dT = 0;
         w.calculateEnergyFormula(g);
       },
       "formu6", "Energy table: the grid needs steps above 0"},
      {"an energy table with a pressure step that does not move",
       [](WagnerPruss& w) {
         WagnerPruss::EnergyGrid g;
         g.dPhigh = 1e-300;
         w.calculateEnergyFormula(g);
       },
       "formu6", "Energy table"},
      {"an energy table to 1e6 K",
       [](WagnerPruss& w) {
         WagnerPruss::EnergyGrid g;
         g.Tmax = 1e6;
         g.dT = 1000;
         w.calculateEnergyFormula(g);
       },
       "formu6", "lie outside the water model's range"},
      {"a volume-fraction grid to 3e5 K",
       [](WagnerPruss& w) { w.calculateWaterVolumeFractionDiagram(0.1, 300, 3e5, 1, 3e5); },
       "wat", "Volume fraction diagram: temperatures of 300 to 300000 K"},
      {"a volume-fraction grid of no temperature",
       [](WagnerPruss& w) { w.calculateWaterVolumeFractionDiagram(0.1, NAN, 300, 1, 10); },
       "wat", "Volume fraction diagram"},
      {"heating nucleation at 0 bar", [](WagnerPruss& w) { w.calculateHeatingNucleationRate(0, 1); },
       "nuclea0", "Heating nucleation: the pressure must lie above 0.00611657 bar"},
      {"heating nucleation at a pressure that is no number",
       [](WagnerPruss& w) { w.calculateHeatingNucleationRate(NAN, 1); }, "nucleanan",
       "Heating nucleation"},
      {"heating nucleation above the critical pressure",
       [](WagnerPruss& w) { w.calculateHeatingNucleationRate(300, 1); }, "nuclea3000",
       "Heating nucleation"},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    {
      std::ofstream earlier(dir.file(c.file));
      earlier << "an earlier run\n";
    }
    const StudyRun r = runStudy(c.study);
    EXPECT_EQ(r.flag, 1) << c.what;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(readFile(dir.file(c.file)), "an earlier run\n") << c.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              1)
        << c.what;
  }

  // a study that writes its rows succeeds
  TempDir dir(true);
  EXPECT_EQ(runStudy([](WagnerPruss& w) { w.calculateHeatingNucleationRate(150, 1); }).flag, 0);
}
