#pragma once
// The two file forms of a curve export: an IGOR text wave file (.itx) and a plain two-column
// text file (.txt). Rows are "%18e\t%18e" in the "C" locale; a break point becomes an empty
// line. The IGOR file names its two waves after the curve: "<name>x0" and "<name>y0", written
// as quoted liberal names so that names such as "Sat.", "G(L)" or "200.0 J/g" load.
// Also the IGOR file of a bar plot: its values and category labels as two waves.
#include <QString>
#include <QStringList>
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
// The two-column text file: a header of "# " lines naming the curve (when it has a name) and
// its two columns with their units (the axis labels, "x" and "y" without them), then the
// rows.
std::string asciiCurveText(const std::vector<CurvePoint>& points, const QString& curveName,
                           const QString& xColumn, const QString& yColumn);

// A label as the inside of a quoted IGOR text-wave entry (UTF-8): backslash, double quote,
// tab, CR and LF escaped as \\, \", \t, \r and \n, so that no label ends the entry or starts
// a command line.
std::string igorQuotedText(const QString& text);
// The bar plot export number k: the numeric wave "v<k>" of the values ("\t%18e" rows) and
// the text wave "s<k>" of the labels.
std::string barPlotIgorText(const std::vector<double>& values, const QStringList& labels,
                            int exportNumber);

// Writes text to a file, replacing it as a whole; false, with why in reason when given, when the
// file cannot be written.
bool writeTextFile(const QString& path, const std::string& text, QString* reason = nullptr);

// Asks the chooser for a file (the proposed name, the one allowed extension without its dot)
// and writes the text there whole: cancelled, saved, or failed with nothing written.
SaveResult saveTextAs(SaveFileChooser& chooser, const QString& proposedName,
                      const QString& suffix, const std::string& text);

}  // namespace tavol
