#pragma once
// A view saved as a one-page PDF of its own size in points.
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <functional>

namespace tavol {

// Writes the page that `draw` paints in view coordinates (points, y upwards) to path, through
// a temporary file that replaces the target only when everything was written; false when the
// file cannot be written (nothing is left at path then).
bool writeViewPdf(const QString& path, const QSizeF& size,
                  const std::function<void(QPainter&)>& draw, QString* reason = nullptr);

}  // namespace tavol
