/*
 * Paints a colour into a small bordered pixmap and shows it as the button's icon.
 */
#include "gui/plot/ColorSwatch.h"

#include <QPainter>
#include <QPixmap>

namespace tavol {

ColorSwatch::ColorSwatch(QWidget* parent) : QToolButton(parent)
{
  setIconSize(QSize(32, 16));
  setColor(mColor);
}

void ColorSwatch::setColor(const QColor& color)
{
  mColor = color;
  QPixmap pixmap(32, 16);
  // An invalid colour is painted black, but color() still returns it as it was given.
  pixmap.fill(color.isValid() ? color : QColor(Qt::black));
  QPainter p(&pixmap);
  p.setPen(Qt::gray);
  p.drawRect(0, 0, 31, 15);
  p.end();
  setIcon(QIcon(pixmap));
}

}  // namespace tavol
