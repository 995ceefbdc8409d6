#pragma once
// A ternary (triangle) diagram of three components A, B and C in percent: an equilateral
// triangle with graduated edges, a dashed grid, the components' names at the corners, curves
// of compositions and point markers with optional guide lines. A click inside the triangle
// (full ranges only) selects a composition and is posted as ternaryPlotSelection.
//
// The view keeps its own points and curves (not the x-y plot's graph objects). Curves are
// drawn in blue; markers and their guide lines are stroked in blue and filled in black.
// Every redraw writes "drawRect" to the platform log.
#include <QPainterPath>
#include <QWidget>
#include <vector>

#include "gui/plot/TernaryGeometry.h"
#include "gui/plot/TextAttributes.h"

namespace tavol {

class CTernaryPlotView : public QWidget {
  Q_OBJECT

public:
  // A marker at a composition: the type of the graph objects' markers, guide lines from the
  // corners through it (bit 0 from c, bit 1 from a, bit 2 from b) and, when line1 is not 0,
  // lines parallel to the edges from it to each edge.
  struct PointRecord {
    double a = 0;  // A, percent
    double b = 0;  // B, percent
    int type = 0;
    int line = 0;
    int line1 = 0;
  };
  // A curve: A1, B1, A2, B2, ... (percent).
  using Curve = std::vector<double>;

  explicit CTernaryPlotView(const QRect& frame = QRect(0, 0, 400, 300),
                            QWidget* parent = nullptr);

  void setMargin(float m);
  const TernaryMargins& margins() const { return mMargins; }
  // The displayed ranges from the lower ends of A and B and one width (TernaryRanges).
  void setRanges(float aMin, float bMin, float width);
  const TernaryRanges& ranges() const { return mRanges; }
  bool isTruncated() const { return mRanges.truncated; }
  bool showsGrid() const { return mShowGrid; }
  // The names of A, B and C, drawn at corners a, b and c.
  void setLabels(const QString& a, const QString& b, const QString& c);
  const CTextAttributes& labelsAttributes() const { return mLabelsAttributes; }
  const CTextAttributes& ticksAttributes() const { return mTicksAttributes; }

  void plotPoint(double a, double b, int type, int line, int line1);
  // One curve of the pairs (row[indexA], row[indexB]) of the rows of `stride` numbers (the
  // remainder dropped); nothing with a stride below 1 or an index outside a row.
  void plotCurve(const std::vector<double>& values, int stride, int indexA, int indexB);
  // Empties the points and the curves.
  void purge();
  const std::vector<PointRecord>& points() const { return mPoints; }
  const std::vector<Curve>& curves() const { return mCurves; }

  // The composition of the last accepted click, percent; -1 when there is none.
  double mSela() const { return mSela_; }
  double mSelb() const { return mSelb_; }
  double mSelc() const { return mSelc_; }
  void setMSela(double v) { mSela_ = v; }
  void setMSelb(double v) { mSelb_ = v; }
  void setMSelc(double v) { mSelc_ = v; }

  // The corners of the last drawing (all 0 before the first).
  const TernaryCorners& corners() const { return mCorners; }
  // A left-button press at a view point (y up): clears the selection, then selects the
  // composition under it when there is one and posts ternaryPlotSelection.
  void mouseDownAt(const QPointF& p);

  // The marker shape of a type centred on (x, y), view coordinates, half sizes dx and dy.
  static QPainterPath constructPoint(int type, float dx, float dy, float x, float y);

  // Paints the whole view with a painter prepared for view coordinates.
  void drawRect(QPainter& painter);
  void renderCurves(QPainter& painter);
  void renderPoints(QPainter& painter);
  // Renders the view into an image of its size.
  QImage renderToImage();

signals:
  void ternaryPlotSelection(tavol::CTernaryPlotView* view);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void drawEdges(QPainter& painter);
  void drawLabels(QPainter& painter);
  void drawGrid(QPainter& painter);
  QPointF viewPoint(double a, double b) const;

  TernaryMargins mMargins;
  TernaryRanges mRanges;
  double mSela_ = -1, mSelb_ = -1, mSelc_ = -1;
  bool mShowGrid = true;
  QString mLabel0, mLabel1, mLabel2;
  CTextAttributes mLabelsAttributes = systemFontAttributes();
  CTextAttributes mTicksAttributes = labelFontAttributes();
  std::vector<PointRecord> mPoints;
  std::vector<Curve> mCurves;
  TernaryCorners mCorners;
};

}  // namespace tavol
