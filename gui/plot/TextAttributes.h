#pragma once
// Text with its attributes, as the plot measures and draws it. Sizes are in view points,
// which are drawing units (pixels at scale 1), so plot fonts carry pixel sizes.
#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <optional>

namespace tavol {

// An attribute set holding one font.
struct CTextAttributes {
  QFont font;

  // A font of a family (resolved to an installed one) at a size in points.
  static CTextAttributes withFont(const QString& family, double points, bool bold = false,
                                  bool italic = false);
  double pointSize() const;
};

// A string with its attributes; a missing font or colour means the default (black text in
// the default font).
struct CAttributedText {
  QString text;
  std::optional<QFont> font;
  std::optional<QColor> color;

  CAttributedText() = default;
  CAttributedText(const QString& s, const CTextAttributes& attributes)
      : text(s), font(attributes.font)
  {
  }

  QFont effectiveFont() const;
  QColor effectiveColor() const { return color.value_or(QColor(Qt::black)); }
  QSizeF size() const;
  bool isEmpty() const { return text.isEmpty(); }
};

// The fonts of the Mac originals: the system font at its size (13) for axis labels, the
// label font at its size (10) for tick labels, legends and texts; and Helvetica 12, the
// default of text without a font.
CTextAttributes systemFontAttributes();
CTextAttributes labelFontAttributes();
QFont defaultTextFont();

}  // namespace tavol
