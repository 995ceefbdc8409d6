/*
 * Covers the curve from its empty state through drawing, hit test, interpolation, copying and
 * export. Points carry an optional break flag, which lifts the pen in the drawn path but still
 * leaves a segment that can be hit and interpolated. Positions in the view depend on a drawing
 * having been made, so those tests render before they measure. Exports take a file chooser as a
 * parameter, which lets a fake one supply the path or cancel.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/FileChooser.h"

using namespace tavol;

namespace {

// Answers with a fixed path, or cancels; remembers what it was asked.
class FakeChooser : public SaveFileChooser {
public:
  // An empty optional plays the part of a user who cancels the dialog.
  explicit FakeChooser(std::optional<QString> answer) : mAnswer(std::move(answer)) {}
  std::optional<QString> chooseSaveFile(const QString& proposed, const QString& suffix) override
  {
    proposedName = proposed;
    allowedSuffix = suffix;
    return mAnswer;
  }
  QString proposedName;
  QString allowedSuffix;

private:
  std::optional<QString> mAnswer;
};

// A file that cannot be opened gives an empty string, so a missing export shows up as a failed
// comparison and not as an exception.
std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A drawn 400 x 300 view on 0..100 x 0..100 holding one curve.
struct CurveInView {
  CPlotView view;
  std::shared_ptr<CGraphCurve> curve = std::make_shared<CGraphCurve>();
  CurveInView()
  {
    view.setDefaultXYRange(0, 100, 0, 100);
    view.addGraphObject(curve);
  }
  // Gives usable positions only after view.renderToImage(), which sets the mapping it relies on.
  QPointF at(float x, float y) const { return QPointF(view.getXValue(x), view.getYValue(y)); }
};

}  // namespace

TEST(CGraphCurve, NewCurve)
{
  CGraphCurve c;
  EXPECT_TRUE(c.isSelectable());
  EXPECT_FLOAT_EQ(c.size(), 1);
  EXPECT_FLOAT_EQ(c.getToolSizeFactor(), 1);
  EXPECT_EQ(c.dash(), 0);
  EXPECT_EQ(c.kind(), CGraphObject::Kind::Curve);
  // Preset to values other than 0, so that a call on the empty curve that wrote zeros into its
  // arguments would be noticed.
  float x = 7;
  float y = 8;
  EXPECT_FALSE(c.getLastPointCoord(x, y));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(c.getPointAtIndex(3), QPointF(0, 0));
  EXPECT_EQ(c.getYFromX(1), 0);
  EXPECT_FALSE(c.isHit(QPointF(0, 0)));
}

TEST(CGraphCurve, DrawingLiftsThePenAtBreaks)
{
  CurveInView v;
  // (0,0), (10,10) with a break, (20,0), (30,10)
  v.curve->addPoint(0, 0);
  v.curve->addPoint(10, 10, true);
  v.curve->addPoint(20, 0);
  v.curve->addPoint(30, 10);
  v.view.renderToImage();
  ASSERT_TRUE(v.curve->path().has_value());
  const QPainterPath& p = *v.curve->path();
  // the lone first point is a piece of its own that shows nothing; the pen is lifted and the
  // drawn piece runs from (20, 0) to (30, 10)
  ASSERT_EQ(p.elementCount(), 2);
  EXPECT_TRUE(p.elementAt(0).isMoveTo());
  EXPECT_EQ(QPointF(p.elementAt(0)), v.at(20, 0));
  EXPECT_TRUE(p.elementAt(1).isLineTo());
  EXPECT_EQ(QPointF(p.elementAt(1)), v.at(30, 10));
  // the break point starts an undrawn segment for the hit test and the interpolation
  EXPECT_TRUE(v.curve->isHit((v.at(10, 10) + v.at(20, 0)) / 2));
  // From (10, 10) to (20, 0) the value falls by 1 per unit of x, so x = 15 gives 10 - 5 = 5
  // although nothing is drawn there.
  EXPECT_FLOAT_EQ(v.curve->getYFromX(15), 5);
}

TEST(CGraphCurve, ListStartingWithABreak)
{
  CurveInView v;
  v.curve->addPoint(5, 5, true);
  v.curve->addPoint(10, 10);
  v.curve->addPoint(20, 20);
  v.view.renderToImage();
  const QPainterPath& p = *v.curve->path();
  // Three points give two elements: the break at the head of the list adds none, and the piece
  // begins with the point after it.
  ASSERT_EQ(p.elementCount(), 2);
  EXPECT_TRUE(p.elementAt(0).isMoveTo());
  EXPECT_TRUE(p.elementAt(1).isLineTo());
}

TEST(CGraphCurve, HitTestThroughTheView)
{
  CurveInView v;
  v.curve->addPoint(10, 50);
  v.curve->addPoint(90, 50);
  v.view.renderToImage();
  const QPointF mid = v.at(50, 50);
  // The curve is horizontal, so the vertical offset is the distance to it. The limit of 5 itself
  // still counts as a hit; 5.02 is beyond it.
  EXPECT_TRUE(v.curve->isHit(mid + QPointF(0, 5)));
  EXPECT_FALSE(v.curve->isHit(mid + QPointF(0, 5.02)));
  v.curve->setHidden(true);
  EXPECT_FALSE(v.curve->isHit(mid));
  // Shown again before the selectable flag is cleared, so that each of the two conditions is seen
  // to prevent a hit by itself.
  v.curve->setHidden(false);
  v.curve->setSelectable(false);
  EXPECT_FALSE(v.curve->isHit(mid));
}

TEST(CGraphCurve, LineWidthAndDashes)
{
  CGraphCurve c;
  c.setToolSizeFactor(2);
  c.setHilited(true);
  EXPECT_FLOAT_EQ(c.lineWidth(), 3);
  EXPECT_TRUE(CGraphCurve::dashPattern(0).empty());
  EXPECT_EQ(CGraphCurve::dashPattern(2), (std::vector<double>{4, 4}));
  EXPECT_EQ(CGraphCurve::dashPattern(3), (std::vector<double>{4, 2, 2, 2}));
  // Codes without a pattern of their own, negative ones included, share one fallback.
  for (int other : {1, 4, -1})
    EXPECT_EQ(CGraphCurve::dashPattern(other), (std::vector<double>{6, 3})) << other;
}

TEST(CGraphCurve, StretchBetweenNearestPoints)
{
  CGraphCurve c;
  c.setName("Sat.");
  c.setColor(QColor(Qt::red));
  for (int i = 0; i < 4; ++i)
    c.addPoint(static_cast<float>(i), static_cast<float>(i));
  // Each pair is a reference position, x then y. (2.9, 3) is nearest to point 3 and (0.9, 1) to
  // point 1; given in either order, the result holds points 1 to 3 in the order of the source
  // curve.
  for (auto refs : {std::array<double, 4>{2.9, 3, 0.9, 1}, std::array<double, 4>{0.9, 1, 2.9, 3}}) {
    const auto s = c.makeCurveFrom(refs[0], refs[1], refs[2], refs[3]);
    EXPECT_EQ(s->points(), (std::vector<CurvePoint>{{1, 1, false}, {2, 2, false}, {3, 3, false}}));
    // The stretch takes over points alone: the name and the colour set above stay behind.
    EXPECT_TRUE(s->name().isNull());
    EXPECT_FALSE(s->color().has_value());
  }
}

TEST(CGraphCurve, CopyHasItsOwnPoints)
{
  CGraphCurve c;
  c.addPoint(1, 2);
  c.setLabel("W = 0", 3, 4);
  c.setLineDash(3);
  c.setToolSizeFactor(3);
  auto copy = std::static_pointer_cast<CGraphCurve>(c.copy());
  // Added after copying: if the two curves shared one list, the copy would report two points.
  c.addPoint(5, 6);
  EXPECT_EQ(copy->pointCount(), 1u);
  EXPECT_EQ(copy->label(), "W = 0");
  EXPECT_EQ(copy->labelAnchor(), QPointF(3, 4));
  EXPECT_EQ(copy->dash(), 3);
  // The copy starts with the factor of a new curve, not with the 3 set above, while the label and
  // the dash code are carried over.
  EXPECT_FLOAT_EQ(copy->getToolSizeFactor(), 1);
  EXPECT_TRUE(copy->isSelectable());
}

TEST(CGraphCurve, ExportsAskForAFile)
{
  TempDir dir;
  CGraphCurve c;
  c.setName("Sat.");
  c.addPoint(100, 1);
  c.addPoint(374, 220);

  FakeChooser cancel(std::nullopt);
  EXPECT_FALSE(c.exportToIgor(cancel));
  // The proposed name is fixed and does not use the curve's name.
  EXPECT_EQ(cancel.proposedName, "data.itx");
  EXPECT_EQ(cancel.allowedSuffix, "itx");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "cancel writes nothing";

  FakeChooser igor(QString::fromStdString(dir.file("sat.itx")));
  EXPECT_TRUE(c.exportToIgor(igor));
  EXPECT_EQ(readFile(dir.file("sat.itx")), c.igorText());
  // The two header lines are 5 and 24 characters long with their line ends, 29 together. The wave
  // names are the curve's name followed by x0 and y0.
  EXPECT_EQ(c.igorText().substr(0, 29), "IGOR\nWAVES 'Sat.x0' 'Sat.y0'\n");

  FakeChooser text(QString::fromStdString(dir.file("sat.txt")));
  EXPECT_TRUE(c.exportCurveData(text));
  EXPECT_EQ(text.proposedName, "data.txt");
  EXPECT_EQ(text.allowedSuffix, "txt");
  // a curve outside a view: its columns are x and y
  EXPECT_EQ(readFile(dir.file("sat.txt")),
            "# Sat.\n# x\ty\n"
            "      1.000000e+02\t      1.000000e+00\n      3.740000e+02\t      2.200000e+02\n");
}

// The ASCII file of a curve in a diagram names its columns by the diagram's axes, with units.
TEST(CGraphCurve, AsciiExportNamesTheColumnsOfItsDiagram)
{
  CurveInView v;
  // The curve reads these labels through the view that holds it, so it must have been added to the
  // view before the text is asked for. The degree sign goes through fromUtf8 because it takes more
  // than one byte in UTF-8.
  v.view.setLabels(QString::fromUtf8("T (\u00b0C)"), QStringLiteral("P (bar)"));
  v.curve->setName("Sat.");
  v.curve->addPoint(100, 1);
  EXPECT_EQ(v.curve->curveDataText(),
            "# Sat.\n# T (\u00b0C)\tP (bar)\n      1.000000e+02\t      1.000000e+00\n");
  // the IGOR file is unchanged
  EXPECT_EQ(v.curve->igorText(),
            "IGOR\nWAVES 'Sat.x0' 'Sat.y0'\nBEGIN\n      1.000000e+02\t      1.000000e+00\nEND\n");
}
