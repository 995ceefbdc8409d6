/*
 * Builds the plot's fonts and measures text with them. The default fonts all go through withFont,
 * so they share its family lookup and pixel sizing, and text without a font is measured in the
 * same default that effectiveFont returns.
 */
#include "gui/plot/TextAttributes.h"

#include <cmath>

#include "gui/common/FontFallback.h"
#include "gui/plot/PlotPainter.h"

namespace tavol {

CTextAttributes CTextAttributes::withFont(const QString& family, double points, bool bold,
                                          bool italic)
{
  CTextAttributes attributes;
  attributes.font = QFont(resolveFontFamily(family));
  // Rounds to whole pixels, 12.4 to 12; NaN or infinity becomes 12, and a result below 1 becomes
  // 1.
  const int pixels = std::isfinite(points) ? static_cast<int>(std::lround(points)) : 12;
  attributes.font.setPixelSize(pixels > 0 ? pixels : 1);
  attributes.font.setBold(bold);
  attributes.font.setItalic(italic);
  return attributes;
}

double CTextAttributes::pointSize() const
{
  // Qt reports a pixel size of -1 for a font that was set in points.
  return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

QFont CAttributedText::effectiveFont() const
{
  return font ? *font : defaultTextFont();
}

QSizeF CAttributedText::size() const
{
  return measureText(text, effectiveFont());
}

CTextAttributes systemFontAttributes()
{
  return CTextAttributes::withFont(defaultSansFamily(), 13);
}

CTextAttributes labelFontAttributes()
{
  return CTextAttributes::withFont(defaultSansFamily(), 10);
}

QFont defaultTextFont()
{
  return CTextAttributes::withFont(defaultSansFamily(), 12).font;
}

}  // namespace tavol
