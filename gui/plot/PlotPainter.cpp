/*
 * Draws shapes and text in a system whose y axis runs upwards. beginViewCoordinates has to prepare
 * the painter first; path strokes and fills then take their colour from its pen, while rectangles
 * and text are given theirs. Text is flipped back locally to read upright, and the changes made
 * for a stroke or a string are undone by save and restore.
 */
#include "gui/plot/PlotPainter.h"

#include <QFontMetricsF>
#include <QPen>
#include <QTransform>
#include <cmath>

namespace tavol {

void beginViewCoordinates(QPainter& painter, double viewHeight)
{
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // Sends y to viewHeight - y: with a height of 100, y = 0 lands at 100 and y = 100 at 0. The
  // final true combines this with the transform already set instead of replacing it.
  painter.setTransform(QTransform(1, 0, 0, -1, 0, viewHeight), true);
  setCurrentColor(painter, Qt::black);
}

QImage renderViewImage(const QSize& size, const std::function<void(QPainter&)>& draw)
{
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  beginViewCoordinates(painter, size.height());
  draw(painter);
  painter.end();
  return image;
}

QPointF viewPointFromWidget(const QPointF& widgetPoint, double viewHeight)
{
  return QPointF(widgetPoint.x(), viewHeight - widgetPoint.y());
}

QSizeF measureText(const QString& text, const QFont& font)
{
  if (text.isEmpty())
    return QSizeF(0, 0);
  QFontMetricsF metrics(font);
  return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

void drawTextAt(QPainter& painter, const QPointF& lowerLeft, const QString& text,
                const QFont& font, const QColor& color)
{
  if (text.isEmpty() || !std::isfinite(lowerLeft.x()) || !std::isfinite(lowerLeft.y()))
    return;
  QFontMetricsF metrics(font);
  painter.save();
  painter.translate(lowerLeft);
  painter.scale(1, -1);  // text upright again; the line box's lower-left corner at (0, 0)
  painter.setFont(font);
  painter.setPen(color);
  // drawText expects the baseline. Negative y points up after the flip, so with a descent of 3 the
  // baseline sits 3 above the given point and the line box starts at it.
  painter.drawText(QPointF(0, -metrics.descent()), text);
  painter.restore();
}

void drawTextTurnedUp(QPainter& painter, const QPointF& turned, const QString& text,
                      const QFont& font, const QColor& color)
{
  painter.save();
  painter.rotate(90);  // counter-clockwise in view coordinates: (a, b) lands at (-b, a)
  drawTextAt(painter, turned, text, font, color);
  painter.restore();
}

void setCurrentColor(QPainter& painter, const QColor& color)
{
  QPen pen = painter.pen();
  pen.setColor(color);
  painter.setPen(pen);
  painter.setBrush(color);
}

QColor currentColor(const QPainter& painter)
{
  return painter.pen().color();
}

void strokePath(QPainter& painter, const QPainterPath& path, double lineWidth,
                const std::vector<double>& dashes)
{
  // Negative, infinite and NaN widths become 0, which Qt draws as a line one pixel wide under any
  // transform.
  const double width = std::isfinite(lineWidth) && lineWidth > 0 ? lineWidth : 0.0;
  QPen pen(currentColor(painter));
  pen.setWidthF(width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  if (!dashes.empty()) {
    // Qt measures dashes in line widths, the plot in points
    const double unit = width > 0 ? width : 1.0;
    // With a width of 2, dashes of 6 and 4 points become 3 and 2. Qt expects an even number of
    // entries.
    QList<qreal> pattern;
    for (double d : dashes)
      pattern << d / unit;
    pen.setDashPattern(pattern);
  }
  painter.save();
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
}

void fillPath(QPainter& painter, const QPainterPath& path)
{
  // Works on a copy because the caller's path is const. The default odd-even rule would leave
  // holes where parts of a path overlap.
  QPainterPath winding = path;
  winding.setFillRule(Qt::WindingFill);
  painter.fillPath(winding, currentColor(painter));
}

void fillRect(QPainter& painter, const QRectF& rect, const QColor& color)
{
  painter.fillRect(rect.normalized(), color);
}

void frameRectInside(QPainter& painter, const QRectF& rect, const QColor& color)
{
  const QRectF r = rect.normalized();
  if (r.width() <= 0 || r.height() <= 0)
    return;
  // Limits the strips to the rectangle's own size, so one that is 0.5 wide gets strips of 0.5 and
  // nothing is painted outside it.
  const double t = std::min({1.0, r.width(), r.height()});
  painter.fillRect(QRectF(r.left(), r.top(), r.width(), t), color);
  painter.fillRect(QRectF(r.left(), r.bottom() - t, r.width(), t), color);
  painter.fillRect(QRectF(r.left(), r.top(), t, r.height()), color);
  painter.fillRect(QRectF(r.right() - t, r.top(), t, r.height()), color);
}

}  // namespace tavol
