/*
 * Builds each export as one complete string in memory and only then writes it. The plain text and
 * curve wave forms share the same row builder and differ in what they put around the rows. Names
 * and labels are cleaned or escaped as they enter the text, because a stray quote or line break
 * would change the structure of the file.
 */
#include "gui/plot/CurveExport.h"

#include <QFile>

#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/NumberFormat.h"

namespace tavol {

std::string igorWaveBaseName(const QString& curveName)
{
  std::string out;
  for (QChar c : curveName) {
    const char16_t u = c.unicode();
    // The name is later placed between single quotes, so a quote inside it would end it early;
    // "a:b" becomes "ab".
    if (u < 0x20 || u == 0x7f || u == '\'' || u == '"' || u == ':' || u == ';')
      continue;
    if (c.isSurrogate() && c.isLowSurrogate())
      continue;  // the high half already stood for the character
    out.push_back(u < 0x80 ? static_cast<char>(u) : '_');
  }
  // An empty name and one made of spaces alone both end up here.
  if (out.find_first_not_of(' ') == std::string::npos)
    out = "curve";
  return out;
}

std::string curveColumnsText(const std::vector<CurvePoint>& points)
{
  std::string text;
  for (const CurvePoint& p : points) {
    if (p.isBreak)
      text += "\n";
    else
      text += kaldux::formatC("%18e\t%18e\n", kaldux::printable(p.x), kaldux::printable(p.y));
  }
  return text;
}

namespace {

// A text of one header line: its line breaks and tabs become spaces.
std::string headerText(const QString& text)
{
  std::string out = text.toUtf8().toStdString();
  // Replacing single bytes is sound in UTF-8, where multi-byte characters contain no byte below
  // 0x80. A line break left in would put the rest of the name on a line without "# ".
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '\t')
      c = ' ';
  return out;
}

}  // namespace

std::string asciiCurveText(const std::vector<CurvePoint>& points, const QString& curveName,
                           const QString& xColumn, const QString& yColumn)
{
  std::string text;
  if (!curveName.trimmed().isEmpty())
    text += "# " + headerText(curveName.trimmed()) + "\n";
  const auto column = [](const QString& label, const char* fallback) {
    return label.trimmed().isEmpty() ? std::string(fallback) : headerText(label.trimmed());
  };
  text += "# " + column(xColumn, "x") + "\t" + column(yColumn, "y") + "\n";
  return text + curveColumnsText(points);
}

std::string igorWaveText(const std::vector<CurvePoint>& points, const QString& curveName)
{
  const std::string name = igorWaveBaseName(curveName);
  std::string text = "IGOR\nWAVES '" + name + "x0' '" + name + "y0'\nBEGIN\n";
  text += curveColumnsText(points);
  text += "END\n";
  return text;
}

std::string igorQuotedText(const QString& text)
{
  std::string out;
  for (char c : text.toUtf8().toStdString()) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

std::string barPlotIgorText(const std::vector<double>& values, const QStringList& labels,
                            int exportNumber)
{
  // Export number 3 names the waves v3 and s3. The lists are written independently, so their
  // lengths may differ.
  std::string text = kaldux::formatC("IGOR\nWAVES v%d\nBEGIN\n", exportNumber);
  for (double v : values)
    text += kaldux::formatC("\t%18e\n", kaldux::printable(v));
  text += kaldux::formatC("END\nWAVES/T s%d\nBEGIN\n", exportNumber);
  for (const QString& label : labels)
    text += "\t\"" + igorQuotedText(label) + "\"\n";
  text += "END\n";
  return text;
}

bool writeTextFile(const QString& path, const std::string& text, QString* reason)
{
  std::string why;
  const bool written = kaldux::AtomicFile::writeWhole(QFile::encodeName(path).toStdString(),
                                                      text.data(), text.size(), &why);
  // The reason is assigned on success too, replacing whatever the caller's string held.
  if (reason)
    *reason = QString::fromStdString(why);
  return written;
}

SaveResult saveTextAs(SaveFileChooser& chooser, const QString& proposedName,
                      const QString& suffix, const std::string& text)
{
  const std::optional<QString> path = chooser.chooseSaveFile(proposedName, suffix);
  // A default SaveResult means cancelled, with an empty path and reason.
  if (!path)
    return {};
  QString reason;
  const bool written = writeTextFile(*path, text, &reason);
  return {written ? SaveOutcome::Saved : SaveOutcome::Failed, *path, reason};
}

}  // namespace tavol
