/*
 * Draws a triangular diagram of three-part compositions and turns presses on it into A, B and C
 * values. Points and curves are stored as A and B values until purge, and are converted to
 * positions on each drawing through weights and the triangle's corners. drawRect works out
 * mCorners from the widget's size and margins; the other drawing methods, viewPoint and the hit
 * test use the result, so they depend on a drawing having taken place. The setters and plot
 * methods only store and request no repaint. Coordinates have y upwards.
 */
#include "gui/plot/CTernaryPlotView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <cmath>

#include "gui/plot/MarkerShape.h"
#include "gui/plot/PlotPainter.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/PlatformLog.h"

namespace tavol {

namespace {

constexpr float kTick = 5;                                  // tick length
// With 0.866, the height of an equilateral triangle of side 1, this is 4.33. Together with a y
// part of kTick / 2 = 2.5 the slanted tick is again 5 long and stands at right angles to its edge.
constexpr float kTickSlant = kTick * kTernaryHeightPerSide;  // q: x part of a slanted tick

// Guards the painter paths against compositions whose position comes out as NaN or infinite.
bool finite(const QPointF& p)
{
  return std::isfinite(p.x()) && std::isfinite(p.y());
}

QString tickText(float value)
{
  return QString::fromStdString(kaldux::formatC("%.0f", kaldux::printable(value)));
}

}  // namespace

CTernaryPlotView::CTernaryPlotView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
  setGeometry(frame);
  mPoints.reserve(10);
  mCurves.reserve(10);
}

void CTernaryPlotView::setMargin(float m)
{
  mMargins = {m, m, m, m};
}

void CTernaryPlotView::setRanges(float aMin, float bMin, float width)
{
  mRanges = TernaryRanges::fromWidth(aMin, bMin, width);
}

void CTernaryPlotView::setLabels(const QString& a, const QString& b, const QString& c)
{
  mLabel0 = a;
  mLabel1 = b;
  mLabel2 = c;
}

// line is a set of bits: 1 draws a line from corner C through the point, 2 from A, 4 from B, so 5
// draws those from C and B. line1 is a plain switch for the three parallels to the edges.
void CTernaryPlotView::plotPoint(double a, double b, int type, int line, int line1)
{
  mPoints.push_back({a, b, type, line, line1});
}

// Reads a flat table of rows with stride values each and keeps two columns as A, B pairs. With 7
// values, stride 3 and the indices 0 and 2 there are two rows, giving values 0, 2, 3 and 5; the
// incomplete last row is dropped.
void CTernaryPlotView::plotCurve(const std::vector<double>& values, int stride, int indexA,
                                 int indexB)
{
  // Keeps the division below from dividing by zero and each index inside its row. A bad call adds
  // no curve.
  if (stride < 1 || indexA < 0 || indexA >= stride || indexB < 0 || indexB >= stride)
    return;
  const auto width = static_cast<std::size_t>(stride);
  const std::size_t rows = values.size() / width;
  Curve curve;
  curve.reserve(2 * rows);
  for (std::size_t r = 0; r < rows; ++r) {
    curve.push_back(values[r * width + static_cast<std::size_t>(indexA)]);
    curve.push_back(values[r * width + static_cast<std::size_t>(indexB)]);
  }
  mCurves.push_back(std::move(curve));
}

void CTernaryPlotView::purge()
{
  mPoints.clear();
  mCurves.clear();
}

QPainterPath CTernaryPlotView::constructPoint(int type, float dx, float dy, float x, float y)
{
  return markerPath(type, dx, dy, x, y);
}

// Uses the corners of the last drawing, so the result fits the widget as it was last painted.
QPointF CTernaryPlotView::viewPoint(double a, double b) const
{
  return ternaryPoint(ternaryWeights(a, b, mRanges), mCorners);
}

void CTernaryPlotView::mouseDownAt(const QPointF& p)
{
  // Cleared first: a press that yields no composition leaves -1 in all three and emits no signal.
  mSela_ = mSelb_ = mSelc_ = -1;
  const auto k = ternaryClick(p, static_cast<float>(width()), static_cast<float>(height()),
                              mMargins, mRanges, mCorners);
  if (!k)
    return;
  mSela_ = k->a;
  mSelb_ = k->b;
  mSelc_ = k->c;
  // Emitted once all three values are in place, since the receiver gets only the view and has to
  // read them from it.
  emit ternaryPlotSelection(this);
}

void CTernaryPlotView::mousePressEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton)
    return;
  mouseDownAt(viewPointFromWidget(event->position(), height()));
}

void CTernaryPlotView::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  // drawRect expects y to point upwards, whereas Qt widgets count it downwards; this call must
  // come first.
  beginViewCoordinates(painter, height());
  drawRect(painter);
}

QImage CTernaryPlotView::renderToImage()
{
  return renderViewImage(size(), [this](QPainter& painter) { drawRect(painter); });
}

// Later steps paint over earlier ones: the background comes first, the grid lies beneath the
// curves, and the point markers end up on top.
void CTernaryPlotView::drawRect(QPainter& painter)
{
  kaldux::platformLog("drawRect");
  painter.save();
  fillRect(painter, QRectF(0, 0, width(), height()), Qt::white);
  // Worked out anew each time, so a resize or a new margin takes effect here. It must precede
  // every step below that reads mCorners.
  mCorners = ternaryCorners(0, 0, static_cast<float>(width()), static_cast<float>(height()),
                            mMargins);
  setCurrentColor(painter, Qt::black);
  QPainterPath outline;
  outline.moveTo(mCorners.a());
  outline.lineTo(mCorners.b());
  outline.lineTo(mCorners.c());
  outline.closeSubpath();
  strokePath(painter, outline, 1.0);
  drawEdges(painter);
  drawLabels(painter);
  if (mShowGrid)
    drawGrid(painter);
  renderCurves(painter);
  renderPoints(painter);
  painter.restore();
}

void CTernaryPlotView::drawEdges(QPainter& painter)
{
  // outward ticks at the inner divisions, and their values
  QPainterPath ticks;
  const QFont& font = mTicksAttributes.font;
  // One box, that of a three-digit number, serves for placing all values, so they are not measured
  // one by one.
  const QSizeF box = measureText(QStringLiteral("900"), font);
  const double W = box.width();
  const double H = box.height();
  // Divisions 0 and 10 would be the corners themselves, which get no tick.
  for (int i = 1; i <= 9; ++i) {
    const TernaryDivision d = ternaryDivision(i, mCorners, mRanges);
    ticks.moveTo(d.ab);
    // Ticks point away from the triangle: straight down on ab, up to the right on bc, up to the
    // left on ca.
    ticks.lineTo(d.ab + QPointF(0, -kTick));
    ticks.moveTo(d.bc);
    ticks.lineTo(d.bc + QPointF(kTickSlant, kTick / 2));
    ticks.moveTo(d.ca);
    ticks.lineTo(d.ca + QPointF(-kTickSlant, kTick / 2));
    // Text is placed by its lower left corner, hence the subtraction of H: the value's top ends 5
    // below the tick, with the box centred on it.
    drawTextAt(painter, QPointF(d.ab.x() - W / 2, d.ab.y() - kTick - H - 5), tickText(d.bValue),
               font);
    drawTextAt(painter, QPointF(d.bc.x() + kTickSlant + 5, d.bc.y() + kTick / 2 + 1),
               tickText(d.cValue), font);
    drawTextAt(painter, QPointF(d.ca.x() - kTickSlant - 1 - W, d.ca.y() + kTick / 2 + 1),
               tickText(d.aValue), font);
  }
  setCurrentColor(painter, Qt::black);
  strokePath(painter, ticks, 1.0);
}

void CTernaryPlotView::drawLabels(QPainter& painter)
{
  // each name measured in its own size; no name, no label
  const QFont& font = mLabelsAttributes.font;
  const QSizeF s0 = measureText(mLabel0, font);
  const QSizeF s1 = measureText(mLabel1, font);
  const QSizeF s2 = measureText(mLabel2, font);
  const TernaryCorners& c = mCorners;
  // A hangs to the lower left of its corner and B to the lower right, while C is centred above the
  // top corner.
  drawTextAt(painter, QPointF(c.ax - 5 - s0.width(), c.ay - 5 - s0.height()), mLabel0, font);
  drawTextAt(painter, QPointF(c.bx + 5, c.by - 5 - s1.height()), mLabel1, font);
  drawTextAt(painter, QPointF(c.cx - s2.width() / 2, c.cy + 5), mLabel2, font);
}

void CTernaryPlotView::drawGrid(QPainter& painter)
{
  // lines of constant B (ab to bc), constant A (ab to ca) and constant C (bc to ca)
  QPainterPath grid;
  for (int i = 1; i <= 9; ++i) {
    const TernaryDivision di = ternaryDivision(i, mCorners, mRanges);
    // A line of constant share joins division i on one edge to division 10 - i on the next. For i
    // = 3, B is 3/10 on ab, and on bc it is 3/10 where C has reached 7/10, at division 7.
    const TernaryDivision dj = ternaryDivision(10 - i, mCorners, mRanges);
    grid.moveTo(di.ab);
    grid.lineTo(dj.bc);
    grid.moveTo(di.ab);
    grid.lineTo(dj.ca);
    grid.moveTo(di.bc);
    grid.lineTo(dj.ca);
  }
  setCurrentColor(painter, Qt::black);
  strokePath(painter, grid, 0.5, {4, 2, 2, 2});
}

void CTernaryPlotView::renderCurves(QPainter& painter)
{
  setCurrentColor(painter, Qt::blue);
  for (const Curve& curve : mCurves) {
    QPainterPath path;
    bool started = false;
    for (std::size_t k = 0; k + 1 < curve.size(); k += 2) {
      const QPointF p = viewPoint(curve[k], curve[k + 1]);
      // A point without a finite position is left out, and the line runs directly from the one
      // before it to the one after.
      if (!finite(p))
        continue;
      if (started) {
        path.lineTo(p);
      } else {
        path.moveTo(p);
        started = true;
      }
    }
    strokePath(painter, path, 1.0);
  }
}

void CTernaryPlotView::renderPoints(QPainter& painter)
{
  const TernaryCorners& c = mCorners;
  // the point where the line from a corner through the composition meets the opposite edge
  auto onEdge = [](const QPointF& corner, double f1, const QPointF& p1, double f2,
                   const QPointF& p2) {
    const double sum = f1 + f2;
    // Divides the edge in the ratio of the two weights. For A 0.2 and B 0.6 the line from C meets
    // ab at a quarter A and three quarters B. A sum of 0 means the composition is the corner
    // itself; returning that avoids a division by zero.
    return sum > 0 ? (f1 * p1 + f2 * p2) / sum : corner;
  };
  for (const PointRecord& r : mPoints) {
    const TernaryWeights w = ternaryWeights(r.a, r.b, mRanges);
    const QPointF p = ternaryPoint(w, c);
    if (!finite(p))
      continue;
    const QPainterPath marker =
        constructPoint(r.type, 5, 5, static_cast<float>(p.x()), static_cast<float>(p.y()));
    if (markerIsFilled(r.type)) {
      setCurrentColor(painter, Qt::black);
      fillPath(painter, marker);
    } else {
      setCurrentColor(painter, Qt::blue);
      strokePath(painter, marker, 1.0);
    }
    // A filled marker has left the colour black, but the helper lines are blue for both sorts of
    // marker.
    setCurrentColor(painter, Qt::blue);
    if (r.line != 0) {
      QPainterPath lines;
      if (r.line & 1) {
        lines.moveTo(c.c());
        lines.lineTo(onEdge(c.c(), w.fa, c.a(), w.fb, c.b()));
      }
      if (r.line & 2) {
        lines.moveTo(c.a());
        lines.lineTo(onEdge(c.a(), w.fb, c.b(), w.fc, c.c()));
      }
      if (r.line & 4) {
        lines.moveTo(c.b());
        lines.lineTo(onEdge(c.b(), w.fa, c.a(), w.fc, c.c()));
      }
      strokePath(painter, lines, 1.0);
    }
    if (r.line1 != 0) {
      // to the edges at the same A (on ca), the same B (on ab) and the same C (on bc)
      QPainterPath parallels;
      parallels.moveTo(p);
      // On ca the share of A grows from 0 at C to 1 at A, so with fa = 0.2 the end lies a fifth of
      // the way from C. A is the same at both ends, which makes the line parallel to bc. The other
      // two follow by rotation.
      parallels.lineTo(c.c() + w.fa * (c.a() - c.c()));
      parallels.moveTo(p);
      parallels.lineTo(c.a() + w.fb * (c.b() - c.a()));
      parallels.moveTo(p);
      parallels.lineTo(c.b() + w.fc * (c.c() - c.b()));
      strokePath(painter, parallels, 1.0);
    }
  }
}

}  // namespace tavol
