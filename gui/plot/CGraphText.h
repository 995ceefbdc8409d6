#pragma once
// A line of attributed text anchored (lower-left corner) at a plot position, drawn at its
// natural size and not clipped. Not selectable; it builds no path, so it is never hit.
#include "gui/plot/CGraphObject.h"
#include "gui/plot/TextAttributes.h"

namespace tavol {

class CGraphText : public CGraphObject {
public:
  CGraphText() = default;

  Kind kind() const override { return Kind::Text; }
  std::shared_ptr<CGraphObject> copy() const override;

  // A plain string takes the attributes of the text it replaces (none when that was empty);
  // an attributed string keeps its own.
  void setText(const QString& text);
  void setText(const CAttributedText& text) { mContents = text; }
  const CAttributedText& text() const { return mContents; }
  void setPosition(float x, float y);
  void getPosition(float& x, float& y) const;
  void setDimension(float width, float height);
  float width() const { return mWidth; }
  float height() const { return mHeight; }

  void render(QPainter& painter) override;

protected:
  void copyTextInto(CGraphText& copy) const;

  CAttributedText mContents;
  float mX = 0;
  float mY = 0;
  float mWidth = 0;
  float mHeight = 0;
};

}  // namespace tavol
