#include "gui/common/FontFallback.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>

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

// Whether text drawn in the family comes out in fixed-pitch glyphs: what the font matcher
// actually gives for the family, not what its name promises ("monospace" may map to a face
// that Qt reports as proportional).
bool drawsFixedPitch(const QString& family)
{
  return !family.isEmpty() && QFontInfo(QFont(family)).fixedPitch();
}

// A fixed-pitch family of this machine: the usual monospace families first, then the
// toolkit's fixed font, then the first fixed-pitch family of the font database; empty when the
// machine has none.
QString installedFixedPitchFamily()
{
  static const char* const kUsual[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono",
                                       "Noto Sans Mono",   "Nimbus Mono PS",  "FreeMono",
                                       "Cousine",          "Ubuntu Mono",     "Courier New"};
  for (const char* name : kUsual) {
    const QString family = QString::fromLatin1(name);
    if (QFontDatabase::hasFamily(family) && drawsFixedPitch(family))
      return family;
  }
  const QString system = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  if (drawsFixedPitch(system))
    return system;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isFixedPitch(family) && drawsFixedPitch(family))
      return family;
  return {};
}

QString resolveUncached(const QString& family)
{
  const QFont::StyleHint hint = hintFor(family);
  const bool installed = !family.isEmpty() && QFontDatabase::hasFamily(family);
  if (hint != QFont::TypeWriter)
    return installed ? family : QFontInfo([&] {
      QFont font(family);
      font.setStyleHint(hint);
      return font;
    }()).family();
  // a typewriter family: whatever is chosen must draw fixed pitch on this machine
  if (installed && drawsFixedPitch(family))
    return family;
  QFont font(family);
  font.setStyleHint(hint);
  font.setFixedPitch(true);
  const QString matched = QFontInfo(font).family();
  if (drawsFixedPitch(matched))
    return matched;
  const QString fixed = installedFixedPitchFamily();
  if (!fixed.isEmpty())
    return fixed;
  return installed ? family : matched;  // no fixed-pitch font at all: the nearest there is
}

}  // namespace

QString resolveFontFamily(const QString& family)
{
  if (!QGuiApplication::instance())
    return family;  // the font database needs the application
  // the font matcher is slow next to a lookup, and the fonts of a run do not change
  thread_local QHash<QString, QString> resolved;
  auto it = resolved.constFind(family);
  if (it == resolved.constEnd()) {
    QString r = resolveUncached(family);
    it = resolved.insert(family, r.isEmpty() ? family : r);
  }
  return *it;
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
