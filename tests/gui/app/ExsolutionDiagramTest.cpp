// The exsolution diagram as plain data: the saturation curve and the six iso-work curves with
// their names, colours and single-precision coordinates, and the named colours they use.
#include "gui/app/ExsolutionDiagram.h"

#include <gtest/gtest.h>

#include "gui/app/ExsolutionJob.h"

using namespace tavol;

TEST(ExsolutionDiagram, SaturationCurveFromTheWholeRowsOfTheTable)
{
  SharedTables t;
  t.satProperties.assign(2 * 28 + 5, 0.0);  // two rows and the start of a third
  t.satProperties[0] = 220.64;
  t.satProperties[3] = 647.096;
  t.satProperties[28] = 1.01418;
  t.satProperties[28 + 3] = 373.15;
  const DiagramObject c = exsolutionSaturationCurve(t);
  EXPECT_EQ(c.kind, DiagramObject::Kind::Curve);
  EXPECT_EQ(c.name, "Sat.");
  EXPECT_TRUE(c.inLegend);
  EXPECT_EQ(c.color, DiagramColor::Default);
  ASSERT_EQ(c.points.size(), 2u);
  EXPECT_FLOAT_EQ(c.points[0].y, 220.64f);
  // the temperature read in single precision, 273.15 taken off in double precision
  EXPECT_EQ(c.points[1].x, static_cast<float>(static_cast<double>(373.15f) - 273.15));
  EXPECT_NE(c.points[1].x, 100.0f);
  EXPECT_TRUE(exsolutionSaturationCurve(SharedTables()).points.empty());
}

TEST(ExsolutionDiagram, IsoWorkCurvesNamedAndColouredByTheirWork)
{
  const kaldux::IsoWorkCurve pairs = {{373.15, 1}, {1073.15, 100}};
  const struct {
    const char* name;
    DiagramColor color;
  } expected[] = {
      {"200.0 J/g", DiagramColor::Blue},   {"300.0 J/g", DiagramColor::Green},
      {"400.0 J/g", DiagramColor::Orange}, {"500.0 J/g", DiagramColor::Yellow},
      {"600.0 J/g", DiagramColor::Magenta}, {"700.0 J/g", DiagramColor::Brown},
  };
  ASSERT_EQ(std::size(expected), kIsoWorks.size());
  for (std::size_t i = 0; i < kIsoWorks.size(); ++i) {
    const DiagramObject c = isoWorkCurveObject(i, pairs);
    EXPECT_EQ(c.name, expected[i].name);
    EXPECT_EQ(c.color, expected[i].color) << c.name;
    EXPECT_TRUE(c.inLegend);
    ASSERT_EQ(c.points.size(), 2u);
    // T - 273.15 in single precision
    EXPECT_EQ(c.points[0].x, 100.0f);
    EXPECT_EQ(c.points[1].x, 1073.15f - 273.15f);
    EXPECT_EQ(c.points[1].y, 100.0f);
  }
  // a curve that ended before its first point is still a named curve
  const DiagramObject none = isoWorkCurveObject(3, {});
  EXPECT_TRUE(none.points.empty());
  EXPECT_EQ(none.name, "500.0 J/g");
}

TEST(ExsolutionDiagram, NamedColoursAsRedGreenBlue)
{
  const struct {
    DiagramColor color;
    float r, g, b;
  } cases[] = {
      {DiagramColor::Blue, 0, 0, 1},      {DiagramColor::Black, 0, 0, 0},
      {DiagramColor::Red, 1, 0, 0},       {DiagramColor::Magenta, 1, 0, 1},
      {DiagramColor::Green, 0, 1, 0},     {DiagramColor::Orange, 1, 0.5f, 0},
      {DiagramColor::Yellow, 1, 1, 0},    {DiagramColor::Brown, 0.6f, 0.4f, 0.2f},
      {DiagramColor::Purple, 0.5f, 0, 0.5f},
      {DiagramColor::DarkGray, 1 / 3.0f, 1 / 3.0f, 1 / 3.0f},
      {DiagramColor::LightGray, 2 / 3.0f, 2 / 3.0f, 2 / 3.0f},
  };
  for (const auto& c : cases) {
    const std::optional<DiagramRgb> rgb = rgbOf(c.color);
    ASSERT_TRUE(rgb.has_value()) << static_cast<int>(c.color);
    EXPECT_EQ(rgb->red, c.r) << static_cast<int>(c.color);
    EXPECT_EQ(rgb->green, c.g) << static_cast<int>(c.color);
    EXPECT_EQ(rgb->blue, c.b) << static_cast<int>(c.color);
  }
  EXPECT_FALSE(rgbOf(DiagramColor::Default).has_value());
}

TEST(ExsolutionDiagram, NoCurveWithoutAModel)
{
  EXPECT_TRUE(exsolutionIsoWorkCurve(nullptr, 400, 1.2e-5, 500).empty());
}
