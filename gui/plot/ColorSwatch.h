#pragma once
// A small button showing a colour, in place of a colour well.
#include <QColor>
#include <QToolButton>

namespace tavol {

class ColorSwatch : public QToolButton {
public:
  explicit ColorSwatch(QWidget* parent = nullptr);
  void setColor(const QColor& color);
  const QColor& color() const { return mColor; }

private:
  QColor mColor = Qt::black;
};

}  // namespace tavol
