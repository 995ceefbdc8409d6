#pragma once
// Fonts named after the Mac originals ("Courier New", "Arial", "Courier-Bold"), resolved to
// an installed family of the same kind when the named one is missing.
#include <QFont>
#include <QString>

namespace tavol {

// The family to draw with for a requested family: the family itself when it is installed,
// else the family that the font matcher substitutes for the same style (monospace for the
// Courier families, sans serif for Arial and Helvetica). Before the application exists the
// family is returned unchanged.
QString resolveFontFamily(const QString& family);

// A font from a PostScript-style name ("Courier-Bold", "Arial-BoldOblique"): family before
// the first '-', weight and slant from the suffix; size in points.
QFont fontFromPostScriptName(const QString& name, double pointSize);

// The sans-serif family standing for the Mac system and label fonts.
QString defaultSansFamily();

}  // namespace tavol
