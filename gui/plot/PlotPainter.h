#pragma once
// Drawing in view coordinates (points, origin at the bottom-left corner, y upwards) with a
// QPainter, whose own coordinates run downwards. The flip is set up here and only here: a
// painter prepared with beginViewCoordinates draws every path in view coordinates, and text
// goes through drawTextAt, which places the lower-left corner of the text's line box.
//
// The "current colour" of the drawing context is the painter's pen colour; filling and
// stroking use it unless an object sets its own.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

namespace tavol {

// Prepares a painter on a device of the given height for view coordinates.
void beginViewCoordinates(QPainter& painter, double viewHeight);
// An image of a view's size on a white ground, painted by `draw` in view coordinates.
QImage renderViewImage(const QSize& size, const std::function<void(QPainter&)>& draw);
// A point of a widget (y down) in view coordinates.
QPointF viewPointFromWidget(const QPointF& widgetPoint, double viewHeight);

// Width and height of a line of text (height = ascent + descent).
QSizeF measureText(const QString& text, const QFont& font);
// Draws text with the lower-left corner of its line box at the point; black unless a colour
// is given (text colour comes from the text's attributes, not from the current colour).
void drawTextAt(QPainter& painter, const QPointF& lowerLeft, const QString& text,
                const QFont& font, const QColor& color = Qt::black);

// Draws text turned by 90 degrees counter-clockwise (reading upwards) with the lower-left
// corner of its line box at a point of the turned system: the text starts at view height
// turned.x() and its line box spans view x from -turned.y() - height to -turned.y().
void drawTextTurnedUp(QPainter& painter, const QPointF& turned, const QString& text,
                      const QFont& font, const QColor& color = Qt::black);

void setCurrentColor(QPainter& painter, const QColor& color);
QColor currentColor(const QPainter& painter);

// Strokes a path in the current colour with a line width in points (0: the thinnest line) and
// an optional dash pattern of painted and unpainted lengths in points, phase 0.
void strokePath(QPainter& painter, const QPainterPath& path, double lineWidth,
                const std::vector<double>& dashes = {});
// Fills a path (non-zero winding) in the current colour.
void fillPath(QPainter& painter, const QPainterPath& path);
// Fills a rectangle in a colour.
void fillRect(QPainter& painter, const QRectF& rect, const QColor& color);
// A one-point frame along the inside of a rectangle.
void frameRectInside(QPainter& painter, const QRectF& rect, const QColor& color);

}  // namespace tavol
