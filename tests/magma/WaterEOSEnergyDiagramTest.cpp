// The energy-versus-mass diagram on the reference model (IAPWS-95):
// the mass ratios of the console's range, the 31 numbers of a point against the chain computed
// on its own, the file's header and row layouts, and the file written back from the array.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "magma/CycleInputs.h"
#include "fluid/CurveFiles.h"
#include "kaldux/magma/EnergyDiagramFile.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr size_t kStride = 31;

using curvefiles::readFile;

// A row of half a kilogram of water per kilogram of magma with round numbers.
WaterMagmaCalculationResult fixtureRow()
{
  WaterMagmaCalculationResult r{};
  r.waterMass = 0.5;
  r.q = 2000;
  r.t3 = 873.15;
  r.t4 = 573.15;
  r.biphasicDecompression = 1;
  r.w = -500;
  r.wirr = -100;
  r.wisot = -520;
  r.wir1 = -110;
  r.qisot = 2100;
  r.wrevrec = -1200;
  r.wirrrec = -300;
  r.qrec = 5000;
  r.nrec = 3;
  return r;
}

}  // namespace

TEST(WaterEOSEnergyDiagram, ConsoleRangeOfMassRatiosInTheArrayForm)
{
  // isobaric heating: every point of the range but m = 0.97, whose liquid reaches its spinodal
  // while the magma is hotter and then flashes to a temperature above the magma's: the point
  // is left out with that reason and the window of such mass ratios
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(1);
  CurveArray a;
  testing::internal::CaptureStderr();
  w.drawWaterMagmaDiagram(I, kScriptResultsLog, 1, &a, 0.001, 7.0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the cycle at m = 0.97 failed (no peak state: the magma brings the liquid "
                     "to its spinodal (595.50 K at 10.81 bar) while still hotter than it"),
            std::string::npos)
      << err;
  // the window named by its first and last ratios of four digits, which fail, and the nearest
  // ones outside it, 0.9604 and 0.9715, which run
  EXPECT_NE(err.find("water and magma share no temperature for mass ratios from 0.9605 to "
                     "0.9714 with these inputs (at and below 0.9604, the water boils at the "
                     "flash point; at and above 0.9715, it stays liquid)"),
            std::string::npos)
      << err;
  // and every ratio of those digits between them fails, also one whose peak would lie within
  // the solve's tolerance of the spinodal (0.97136 to 0.97141)
  const struct {
    double m;
    int runs;
  } ends[] = {{0.9604, 1}, {0.9605, 0}, {0.9713, 0}, {0.97138, 0}, {0.9714, 0}, {0.9715, 1}};
  for (const auto& end : ends) {
    WaterMagmaCalculationResult r{};
    CurveArray one;
    testing::internal::CaptureStderr();
    EXPECT_EQ(w.calculateEnergyDiagramPoint(end.m, I, r, &one), end.runs) << end.m;
    testing::internal::GetCapturedStderr();
  }
  ASSERT_EQ(a.size() % kStride, 0u);
  ASSERT_EQ(a.size() / kStride, 10u + 198u + 100u);
  // 0.001 to 0.010 by 0.001, 0.02 to 2.00 by 0.01 without 0.97, 2.05 to 7.00 by 0.05
  auto m = [&](size_t point) { return a[point * kStride]; };
  for (size_t i = 0; i < 10; ++i)
    EXPECT_NEAR(m(i), 0.001 * (i + 1), 1e-9) << i;
  for (size_t i = 0; i < 198; ++i)
    EXPECT_NEAR(m(10 + i), 0.02 + 0.01 * (i < 95 ? i : i + 1), 1e-9) << i;
  for (size_t i = 0; i < 100; ++i)
    EXPECT_NEAR(m(208 + i), 2.05 + 0.05 * i, 1e-9) << i;
  // every point's heat is what the magma gives cooling from Tm to T3 (to the printed 0.01 J/g)
  for (size_t i = 0; i < a.size() / kStride; ++i) {
    const double* p = a.data() + i * kStride;
    const double magma = (I.cp * (I.Tm - p[2]) - w.calculateLatentHeatTerm(I.Tm, p[2])) / p[0];
    EXPECT_NEAR(p[1], 0.001 * magma, 0.005) << "m = " << p[0];
  }

  // one point against its cycle computed on its own (a single cycle leaves the chain's sums 0)
  const size_t point = 10 + 48;  // m = 0.5
  const double* p = a.data() + point * kStride;
  WagnerPruss check(kLiquid);
  WaterMagmaCalculationInfo J = storedDefaults(1);
  J.m = 0.5;
  WaterMagmaCalculationResult r{};
  check.calculateWaterMagmaCycle(J, r, 0, 0);
  ASSERT_EQ(check.errorflag, 0);
  const double want[kStride] = {0.5,         r.q,          r.t3,        -r.w * 0.5,  -r.w,
                                -r.wirr * 0.5, -r.wirr,    -r.wisot * 0.5, -r.wisot, -r.wir1 * 0.5,
                                -r.wir1,     r.fgrock,     r.fvogrock,  r.firgrock,  r.firgvrock,
                                r.fgrock1,   r.fvogrock1,  r.firgrock1, r.firgvrock1, r.qisot,
                                r.t5,        r.tirr,       r.t51,       r.tir1,      0,
                                0,           0,            0,           r.t4,        r.t41,
                                (r.t3 - r.Tm) / (r.Tex - r.Tm)};
  for (size_t k = 0; k < kStride; ++k)
    EXPECT_NEAR(p[k], want[k], 1e-9 * (1 + std::fabs(want[k]))) << k;
  // the inputs get the last mass ratio, their magma temperature back
  EXPECT_EQ(I.Tm, 1473.15);
}

TEST(WaterEOSEnergyDiagram, LimitsOfTheRange)
{
  struct Case {
    const char* what;
    double mMin, mMax;
    std::vector<double> ratios;
  } cases[] = {
      {"from 0.005 to 0.03", 0.005, 0.03, {0.005, 0.006, 0.007, 0.008, 0.009, 0.010, 0.02, 0.03}},
      {"a lower bound beyond the first segment: one point", 0.5, 7.0, {0.5}},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1);
    CurveArray a;
    w.drawWaterMagmaDiagram(I, kScriptResultsLog, 0, &a, c.mMin, c.mMax);
    ASSERT_EQ(a.size(), c.ratios.size() * kStride) << c.what;
    for (size_t i = 0; i < c.ratios.size(); ++i)
      EXPECT_NEAR(a[i * kStride], c.ratios[i], 1e-9) << c.what << " " << i;
  }
}

TEST(WaterEOSEnergyDiagram, HeaderAndRowLayoutsByTheInputs)
{
  struct Case {
    const char* what;
    char pyroclast, recharge, fractionation;
    const char* row;
  } cases[] = {
      {"neither: eight waves", 0, 0, 0,
       "    0.500000  2000.000000   873.150000   573.150000   250.000000   500.000000    "
       "50.000000   100.000000 \n"},
      {"pyroclast-heated case first", 1, 1, 1,
       "    0.500000  2000.000000   873.150000   573.150000   250.000000   500.000000    "
       "50.000000   100.000000   260.000000   520.000000    55.000000   110.000000  2100.000000 "
       "\n"},
      {"recharge before fractionation", 0, 1, 1,
       "    0.500000  2000.000000   873.150000   573.150000   250.000000   500.000000    "
       "50.000000   100.000000   600.000000  1200.000000   150.000000   300.000000  5000.000000 "
       "\n"},
      {"fractionation: per batch, then the chain", 0, 0, 1,
       "    0.500000  2000.000000   873.150000   573.150000   150.000000   400.000000    "
       "37.500000   100.000000   600.000000  1200.000000   150.000000   300.000000  5000.000000 "
       "\n"},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    WaterMagmaCalculationInfo I = storedDefaults(0);
    I.pyroclast = c.pyroclast;
    I.recharge = c.recharge;
    I.fractionation = c.fractionation;
    I.frac = 4;
    std::FILE* file = produceHeaderIgorFileForWaterMagmaDiagram(I);
    ASSERT_NE(file, nullptr);
    WaterMagmaCalculationResult r = fixtureRow();
    writeDataIgorFileForWaterMagmaDiagram(file, I, r);
    std::fclose(file);
    const bool thirteen = c.pyroclast || c.recharge || c.fractionation;
    const std::string header =
        thirteen ? "IGOR\nWAVES     m0           q0          T30          T40         ema0         "
                   "ewa0         emb0         ewb0         emc0         ewc0         emd0         "
                   "ewd0          qc0\nBEGIN\n"
                 : "IGOR\nWAVES     m0           q0          T30          T40         ema0         "
                   "ewa0         emb0         ewb0\nBEGIN\n";
    EXPECT_EQ(readFile(dir.file("wm0")), header + c.row) << c.what;
  }

  // a point whose expansion stays single phase down to Pex has no state 4: NaN, not the state
  // 4 of an earlier point
  TempDir dir(true);
  WaterMagmaCalculationInfo I = storedDefaults(0);
  std::FILE* file = produceHeaderIgorFileForWaterMagmaDiagram(I);
  ASSERT_NE(file, nullptr);
  WaterMagmaCalculationResult r = fixtureRow();
  r.biphasicDecompression = 0;
  writeDataIgorFileForWaterMagmaDiagram(file, I, r);
  std::fclose(file);
  EXPECT_NE(readFile(dir.file("wm0")).find("   873.150000          nan   250.000000"),
            std::string::npos);
}

TEST(WaterEOSEnergyDiagram, FileWrittenBackFromTheArray)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(1);
  I.recharge = 1;
  I.max = 3;
  I.suffix[0] = 'B';
  // the file written point by point, and the array of the same points
  testing::internal::CaptureStderr();
  w.drawWaterMagmaDiagram(I, kScriptIgor, 0, nullptr, 0.001, 0.03);
  testing::internal::GetCapturedStderr();
  const std::string direct = readFile(dir.file("wmB"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("igor1.itx")));
  CurveArray a;
  w.drawWaterMagmaDiagram(I, kScriptResultsLog, 0, &a, 0.001, 0.03);
  ASSERT_EQ(a.size(), 12 * kStride);
  std::filesystem::remove(dir.file("wmB"));
  // an incomplete last point is left out
  a.insert(a.end(), {1, 2, 3, 4, 5});
  w.produceIgorFileFromArray(I, a);
  const std::string back = readFile(dir.file("wmB"));
  EXPECT_EQ(back, direct);
  size_t rows = 0;
  for (char ch : back)
    rows += ch == '\n';
  EXPECT_EQ(rows, 3 + 12 + 1u);  // header, points, END
  EXPECT_EQ(back.substr(back.size() - 4), "END\n");
}

TEST(WaterEOSEnergyDiagram, PointsThatFailAreLeftOut)
{
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(0);
  WaterMagmaCalculationResult r{};
  r.graphic = kScriptResultsLog;
  CurveArray a;
  EXPECT_EQ(w.calculateEnergyDiagramPoint(0.5, I, r, &a), 1);
  EXPECT_EQ(a.size(), kStride);
  EXPECT_EQ(a[0], 0.5);
  I.porosity = 0;  // refused: the sediment has no pore water
  testing::internal::CaptureStderr();
  EXPECT_EQ(w.calculateEnergyDiagramPoint(0.6, I, r, &a), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(a.size(), kStride);
  // heated at constant pressure by a magma past the spinodal but too cold at the flash point
  WaterMagmaCalculationInfo J = storedDefaults(1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(w.calculateEnergyDiagramPoint(0.965, J, r, &a), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(w.cycleFailure.rfind("no peak state: ", 0), 0u) << w.cycleFailure;
  EXPECT_EQ(a.size(), kStride);
}

TEST(WaterEOSEnergyDiagram, EveryPointOfTheDefaultDiagramsIsProduced)
{
  // at m = 0.35 (constant volume) and m = 0.56 (Wohletz artifice) the isentrope of state 3
  // meets the saturation curve within a kelvin of the critical point: those points are kept.
  // The Wohletz artifice stands from m = 0.43 to 2.85: below it the water's energy gain misses
  // the magma's heat by more than 5 % (IAPWS-95, tests/magma/reference/cycles.py, with the
  // artifice's T3 and s3: 5.03 % at m = 0.42, 4.91 % at 0.43); above it the heat missed
  // exceeds 20 % of the small reversible work of the cool peak (6.29 J/g of 32.37 at m = 2.85,
  // 6.16 of 30.69 at 2.9, 2.35 of 0.03 at 7). Those 134 points are left out with the reason
  struct Case {
    char mode;
    size_t points;
    double first, last;  // the lowest and highest mass ratios kept
  } cases[] = {{0, 309, 0.001, 7}, {2, 175, 0.43, 2.85}};
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(c.mode);
    CurveArray a;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(w.drawWaterMagmaDiagram(I, kScriptResultsLog, 0, &a, 0.001, 7.0));
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(a.size() / kStride, c.points) << int(c.mode);
    EXPECT_NEAR(a[0], c.first, 1e-9) << int(c.mode);
    EXPECT_NEAR(a[a.size() - kStride], c.last, 1e-9) << int(c.mode);
    bool hasTheCriticalCrossing = false;
    for (size_t k = 0; k < a.size(); k += kStride)
      hasTheCriticalCrossing |= std::fabs(a[k] - (c.mode == 0 ? 0.35 : 0.56)) < 1e-9;
    EXPECT_TRUE(hasTheCriticalCrossing) << int(c.mode);
    if (c.mode == 0) {
      EXPECT_EQ(err, "");
      continue;
    }
    EXPECT_NE(err.find("the cycle at m = 0.42 failed (the Wohletz artifice gives the water "
                       "2366.95 J/g where the magma gives it 2492.34 J/g (5.03 % apart; it is "
                       "allowed 5 %)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("the cycle at m = 2.9 failed (the Wohletz artifice gives the water "
                       "546.81 J/g where the magma gives it 552.97 J/g: the 6.16 J/g it misses "
                       "exceed 20 % of the reversible work it reports (30.69 J/g at 1.00 bar)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("Energy diagram: 134 of 309 points left out."), std::string::npos) << err;
  }
}

// A recharge chain stopped by a failed later cycle is a point of the diagram, the sums of the
// cycles before it, as the console's chain keeps them; a chain whose first cycle fails is left
// out. ew recharge max 5 with the default inputs wrote nothing: 134 chains fail at their first
// cycle (the Wohletz artifice, as in the diagram without recharge), 151 at their second and 24
// at their third.
TEST(WaterEOSEnergyDiagram, AChainStoppedByALaterCycleIsThePointOfItsCycles)
{
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(2);
  I.recharge = 1;
  I.max = 5;
  CurveArray a;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(w.drawWaterMagmaDiagram(I, kScriptResultsLog, 0, &a, 0.001, 7.0));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(w.errorflag, 0);
  ASSERT_EQ(a.size() / kStride, 175u);
  int ofOne = 0, ofTwo = 0;
  for (size_t k = 0; k < a.size(); k += kStride) {
    const double nrec = a[k + 27];
    ofOne += nrec == 1;
    ofTwo += nrec == 2;
    EXPECT_TRUE(std::isfinite(a[k + 24]) && std::isfinite(a[k + 25])) << a[k];
    if (nrec == 1) {
      // the sums are the first cycle's works
      EXPECT_EQ(a[k + 24], a[k + 4]) << a[k];
      EXPECT_EQ(a[k + 25], a[k + 6]) << a[k];
    }
  }
  EXPECT_EQ(ofOne, 151);
  EXPECT_EQ(ofTwo, 24);
  EXPECT_NE(err.find("Energy diagram: 134 of 309 points left out."), std::string::npos) << err;
  EXPECT_NE(err.find("Energy diagram: 175 of 309 points sum a chain stopped early."),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("stopped after 1 cycle (cycle 2 of the chain failed: "), std::string::npos)
      << err;
  EXPECT_NE(err.find("stopped after 2 cycles (cycle 3 of the chain failed: "), std::string::npos)
      << err;
}

TEST(WaterEOSEnergyDiagram, SteamExpandedToALowSurfacePressureEndsOnItsIsentropeAtEveryPoint)
{
  // ev Psurf 0.15 T1 150 d 5: steam heated at its volume and expanded to 0.15 bar, where every
  // end is steam. Its 309 points were kept with ends whose entropy fell (the search started
  // from a fit made at 1 bar missed them: 306.22 C and 105.16 J/(mol K) for 168.88 at m 0.3 Tm
  // 1000). Each end is the stable steam of the peak's entropy at 0.15 bar, and the water's
  // energy gain is the heat plus the work
  constexpr double kM = 0.018015268;
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(0);
  I.Psurf = 0.15;
  I.T1 = 423.15;
  I.depth = 5;
  CurveArray a;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(w.drawWaterMagmaDiagram(I, kScriptResultsLog, 0, &a, 0.001, 7.0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(a.size() / kStride, 309u);
  WagnerPruss water(kLiquid);
  water.calculateStableStateFromTP(423.15 + 0.15, 0.15 + 0.01 * 5 * 9.81, 0);
  const double U2 = water.U, V2 = water.V;
  for (size_t k = 0; k < a.size(); k += kStride) {
    const double m = a[k], q = a[k + 1], T3 = a[k + 2], wrev = a[k + 4], T5 = a[k + 20];
    SCOPED_TRACE(testing::Message() << "m = " << m);
    WagnerPruss three(kLiquid);
    three.calculateFromTV(T3, V2, 0);
    EXPECT_NEAR(q, (three.U - U2) * 0.001 / kM, 1e-6);
    WagnerPruss end(kLiquid);
    end.calculateStableStateFromTP(T5, 0.15, 0);
    EXPECT_NEAR(end.S, three.S, 1e-6);
    EXPECT_GT(end.V, 0.1);  // steam, m3/mol
    EXPECT_NEAR(wrev, q - (end.U - U2) * 0.001 / kM, 1e-6);
  }
}
