#include "gui/common/FontFallback.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

namespace tavol {

namespace {

QFont::StyleHint hintFor(const QString& family)
{
  const QString f = family.toLower();
  if (f.startsWith("courier") || f.contains("mono") || f == "monaco" || f == "menlo")
    return QFont::TypeWriter;
  if (f.startsWith("times") || (f.contains("serif") && !f.contains("sans")))
    return QFont::Serif;
  return QFont::SansSerif;
}

}  // namespace

QString resolveFontFamily(const QString& family)
{
  if (!QGuiApplication::instance())
    return family;  // the font database needs the application
  if (!family.isEmpty() && QFontDatabase::hasFamily(family))
    return family;
  QFont font(family);
  const QFont::StyleHint hint = hintFor(family);
  font.setStyleHint(hint);
  if (hint == QFont::TypeWriter)
    font.setFixedPitch(true);
  QString resolved = QFontInfo(font).family();
  if (hint == QFont::TypeWriter && !QFontInfo(font).fixedPitch())
    resolved = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  return resolved.isEmpty() ? family : resolved;
}

QFont fontFromPostScriptName(const QString& name, double pointSize)
{
  const qsizetype dash = name.indexOf('-');
  const QString family = dash < 0 ? name : name.left(dash);
  const QString style = dash < 0 ? QString() : name.mid(dash + 1).toLower();
  QFont font(resolveFontFamily(family));
  if (pointSize > 0)
    font.setPointSizeF(pointSize);
  font.setBold(style.contains("bold"));
  font.setItalic(style.contains("oblique") || style.contains("italic"));
  return font;
}

QString defaultSansFamily()
{
  return resolveFontFamily("Helvetica");
}

}  // namespace tavol
