#pragma once
// The two file forms of a curve export: an IGOR text wave file (.itx) and a plain two-column
// text file (.txt). Rows are "%18e\t%18e" in the "C" locale; a break point becomes an empty
// line. The IGOR file names its two waves after the curve: "<name>x0" and "<name>y0", written
// as quoted liberal names so that names such as "Sat.", "G(L)" or "200.0 J/g" load.
#include <QString>
#include <string>
#include <vector>

#include "gui/plot/CurveGeometry.h"
#include "gui/plot/FileChooser.h"

namespace tavol {

// The curve name as IGOR accepts it inside a quoted liberal name: control characters, quotes,
// colons and semicolons removed, other non-ASCII characters replaced by '_'; "curve" for a
// curve without a usable name.
std::string igorWaveBaseName(const QString& curveName);

// The whole IGOR text wave file: "IGOR", "WAVES 'nx0' 'ny0'", "BEGIN", the rows, "END".
std::string igorWaveText(const std::vector<CurvePoint>& points, const QString& curveName);
// Only the rows (and the empty lines of breaks).
std::string curveColumnsText(const std::vector<CurvePoint>& points);

// Writes text to a file, replacing it as a whole; false when the file cannot be written.
bool writeTextFile(const QString& path, const std::string& text);

// Asks the chooser for a file (the proposed name, the one allowed extension without its dot)
// and writes the text there whole: cancelled, saved, or failed with nothing written.
SaveResult saveTextAs(SaveFileChooser& chooser, const QString& proposedName,
                      const QString& suffix, const std::string& text);

}  // namespace tavol
