#include "gui/app/SharedTables.h"
#include "gui/common/RawDoubleTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "gui/app/WaterModels.h"
#include "kaldux/fluid/CurveWriter.h"

using namespace tavol;

TEST(SharedTables, DecodesLittleEndianDoublesAndIgnoresAStrayTail)
{
  // 1.0 = 0x3FF0000000000000 and -2.5 = 0xC004000000000000, lowest byte first
  const std::vector<std::uint8_t> bytes = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                                           0, 0, 0, 0, 0, 0, 0x04, 0xC0, 1, 2, 3};
  EXPECT_EQ(decodeTableBytes(bytes.data(), bytes.size()), (std::vector<double>{1.0, -2.5}));
  EXPECT_TRUE(decodeTableBytes(bytes.data(), 7).empty());
  EXPECT_TRUE(decodeTableBytes(nullptr, 16).empty());

  // 8 x 28 x k + 5 bytes give 28 k numbers
  std::vector<std::uint8_t> rows(8 * 28 * 3 + 5, 0);
  const std::vector<double> values = decodeTableBytes(rows.data(), rows.size());
  EXPECT_EQ(values.size(), 28u * 3);
  SharedTables t;
  t.satProperties = values;
  EXPECT_EQ(t.saturationRows(), 3u);
}

#include "ReferenceTables.h"

TEST(SharedTables, TracedFromTheCriticalPointDown)
{
  const SharedTables& t = *referenceTables();
  ASSERT_GT(t.saturationRows(), 400u);
  EXPECT_EQ(t.satProperties.size() % SharedTables::kSaturationStride, 0u);
  // critical row: 647.096 K, 220.64 bar, both volumes M / 322 kg/m3
  EXPECT_NEAR(t.saturation(0, 3), 647.096, 0.01);
  EXPECT_NEAR(t.saturation(0, 0), 220.64, 0.02);
  EXPECT_NEAR(t.saturation(0, 1), t.saturation(0, 2), 0.5);
  // downwards in temperature, on the curve of
  // the IAPWS auxiliary vapour-pressure equation (Wagner and Pruss 1993)
  for (std::size_t r = 1; r < t.saturationRows(); ++r) {
    const double T = t.saturation(r, 3);
    ASSERT_LT(T, t.saturation(r - 1, 3)) << r;
    if (T >= 273.16) {  // the auxiliary equation holds from the triple point up
      ASSERT_NEAR(t.saturation(r, 0), 1e-5 * kaldux::WaterEOS::saturationPressureWagnerPruss(T),
                  2e-4 * t.saturation(r, 0))
          << T;
    }
  }
  EXPECT_GE(t.saturation(t.saturationRows() - 1, 3), 230.0);
  EXPECT_GT(t.splProperties.size(), 2 * SharedTables::kSpinodalStride);
  EXPECT_GT(t.spgProperties.size(), 2 * SharedTables::kSpinodalStride);
  EXPECT_EQ(t.splProperties.size() % SharedTables::kSpinodalStride, 0u);
  // the spinodal steps are noted with the tables: 0.5 K, the trace's step
  EXPECT_DOUBLE_EQ(t.splStep, 0.5);
  EXPECT_DOUBLE_EQ(t.spgStep, 0.5);
  EXPECT_EQ(t.splStep, spinodalTableStep(t.splProperties));
  EXPECT_EQ(t.spgStep, spinodalTableStep(t.spgProperties));
}

// The tables of the alternative models, traced with a temporary model object from the model's
// own critical point (Haar-Gallagher-Kell: about 647.123 K and 220.53 bar, the publication
// gives 647.126 K and 22.055 MPa; Hill: about 690.04 K and 361.1 bar, searched from its guesses
// 690 K and 4.74e-5 m3/mol) down in 1 K steps: every row is a saturation state of the model,
// liquid and vapour at one pressure and Gibbs energy. A critical point above water's (647.096
// K), where water has no saturation, is no row: the table starts at the hottest pair the model
// serves, the lower edge of its refused pairs below water's Tc (their liquid lies below the
// liquid spinodal of IAPWS-95), and goes on a kelvin apart from there. Haar-Gallagher-Kell's
// starts at 646.0986155 K and 217.852 bar and ends near 239.07 K, where the model's saturated
// liquid reaches its spinodal. Hill's starts at 530 K, the edge of the band it refuses (its
// critical point lies inside it; IAPWS-95, python3-iapws, boils at 44.569 bar there), and ends
// at 233.5929 K, where IAPWS-95's liquid spinodal meets its saturation pressure. Anderko H2O
// (own critical point 648.619 K) starts at 643.1988162 K and 209.054 bar and ends at 399.28 K,
// Duan (653.756 K) at 635.3327556 K and 182.975 bar and 501.21 K, their lowest saturated
// states: below, their saturated liquid's Cv, with the ideal-gas heat capacity of water, is
// less than the 3R of water's molecules (translation and rotation).
TEST(SharedTables, AlternativeModelsAreTracedFromTheirCriticalPoints)
{
  struct Case {
    int number;
    double Tc, Pc, lastT;  // K, bar, K: the first row's T and P, the last row's T
    std::size_t minimumRows;
    bool critical = true;  // the first row the critical point
    double bandInside = 0;  // K, inside its band of refused pairs below water's Tc, whose lower
                            // edge is the first row; 0: none there
  } cases[] = {{4, 646.0986155, 217.852, 239.07, 400, false, 646.5},
               {2, 530, 44.438, 233.5929, 300, false},
               {1, 643.1988162, 209.054, 399.28, 240, false, 645},
               {6, 635.3327556, 182.975, 501.21, 130, false, 640}};
  // the liquid side holds its pressure to the solve's tolerance in volume (1e-7 bar)
  const double R = 8.31434;
  for (const Case& c : cases) {
    SCOPED_TRACE(waterModelLabel(c.number));
    const SharedTablesPtr t = computeWaterModelTables(c.number);
    ASSERT_GT(t->saturationRows(), c.minimumRows);
    EXPECT_EQ(t->satProperties.size() % SharedTables::kSaturationStride, 0u);
    EXPECT_NEAR(t->saturation(0, 3), c.Tc, 0.002);
    EXPECT_NEAR(t->saturation(0, 0), c.Pc, 0.01);
    if (c.critical) {
      EXPECT_NEAR(t->saturation(0, 1), t->saturation(0, 2), 1e-6);
    }
    const std::size_t last = t->saturationRows() - 1;
    EXPECT_NEAR(t->saturation(last, 3), c.lastT, 0.01);
    // the band of pairs the model refuses as none of water's (its liquid below water's liquid
    // spinodal) is left out: its lower edge is a row, then the 1 K grid goes on
    std::unique_ptr<kaldux::WaterEOS> judge = createWaterModel(c.number);
    const bool banded = c.bandInside > 0;
    const kaldux::FluidPhase::RefusedSaturationBand band =
        banded ? judge->refusedSaturationBandAround(c.bandInside)
               : kaldux::FluidPhase::RefusedSaturationBand{std::nan(""), std::nan("")};
    if (banded) {
      // the table's first row is the band's lower edge; above it no pair is served below
      // water's Tc (a pair served above the band lies at water's Tc or none is: NaN)
      EXPECT_NEAR(band.below, c.Tc, 1e-6);
      EXPECT_FALSE(band.above < kaldux::WaterEOS::kTc - 1e-5) << band.above;
    }
    bool edgeRow = false;
    for (std::size_t r = c.critical ? 1 : 0; r <= last; ++r) {
      const double T = t->saturation(r, 3), P = t->saturation(r, 0);
      if (r > 0) {
        ASSERT_LT(T, t->saturation(r - 1, 3)) << r;
      }
      if (banded) {
        // the edges as bisected to 1e-6 K
        ASSERT_FALSE(T > band.below + 1e-6 && T < band.above - 1e-6) << T;
        edgeRow = edgeRow || std::fabs(T - band.below) <= 1e-6;
      }
      const bool besideBand = banded && T > band.below - 1 && T < band.above + 1;
      if (r >= 2 && T > c.lastT + 10 && !besideBand) {
        ASSERT_NEAR(t->saturation(r - 1, 3) - T, 1.0, 1e-9) << T;
      }
      if (besideBand && T > band.above) {
        // the rows above the band close in on its edge
        EXPECT_LT(T - band.above, 1.0) << T;
      }
      ASSERT_LT(t->saturation(r, 1), t->saturation(r, 2)) << T;
      ASSERT_NEAR(t->saturation(r, 20), P, 1e-6 * P + 1e-7) << T;  // liquid pressure, bar
      ASSERT_NEAR(t->saturation(r, 21), P, 1e-6 * P + 1e-7) << T;  // vapour pressure
      ASSERT_NEAR(t->saturation(r, 10), t->saturation(r, 11), 1e-9 * R * T) << T;  // G
    }
    if (banded) {
      EXPECT_TRUE(edgeRow) << band.below;
    }
    // a fresh model object gives the same pressure on both sides of a row
    const std::unique_ptr<kaldux::WaterEOS> water = createWaterModel(c.number);
    for (std::size_t r : {std::size_t{1}, std::min<std::size_t>(200, last), last}) {
      const double T = t->saturation(r, 3), P = t->saturation(r, 0);
      for (std::size_t side : {std::size_t{1}, std::size_t{2}}) {
        water->temperature(T);
        water->volume(1e-6 * t->saturation(r, side));
        water->calculate_pressure();
        EXPECT_NEAR(1e-5 * water->P, P, 1e-6 * P + 1e-7) << T << " side " << side;
      }
    }
    EXPECT_EQ(t->splProperties.size() % SharedTables::kSpinodalStride, 0u);
    EXPECT_EQ(t->spgProperties.size() % SharedTables::kSpinodalStride, 0u);
    EXPECT_EQ(t->splStep, spinodalTableStep(t->splProperties));
    EXPECT_EQ(t->spgStep, spinodalTableStep(t->spgProperties));
    // Hill's spinodals from its critical point (690 K) lie in the band it refuses: none
    if (c.number == 2)
      continue;
    EXPECT_GT(t->splProperties.size(), 2 * SharedTables::kSpinodalStride);
    EXPECT_GT(t->spgProperties.size(), 2 * SharedTables::kSpinodalStride);
  }
}

// Where a model's curves start, end or skip a state is the shape of its tables, nothing to
// tell the user: tracing them for a document writes nothing on stderr, while a curve asked for
// on its own still says where it ends.
TEST(SharedTables, TracingAModelsTablesWritesNothingOnStderr)
{
  for (int number = 0; number < kWaterModelCount; ++number) {
    SCOPED_TRACE(waterModelLabel(number));
    testing::internal::CaptureStderr();
    const SharedTablesPtr t = computeWaterModelTables(number);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_GT(t->saturationRows(), 0u);
  }
  // Hill's saturation curve from 690 K: its band of no states, said
  const std::unique_ptr<kaldux::WaterEOS> hill = createWaterModel(2);
  kaldux::CurveArray rows;
  testing::internal::CaptureStderr();
  hill->calculate_saturation_curve("", 2, hill->TcEstimate, -1.0, hill->VcEstimate,
                                   hill->VcEstimate, hill->Tmin, kaldux::kArrayOutput, "",
                                   &rows);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Saturation curve: "), std::string::npos);
}
