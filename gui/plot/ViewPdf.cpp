#include "gui/plot/ViewPdf.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include "gui/plot/PlotPainter.h"

namespace tavol {

bool writeViewPdf(const QString& path, const QSizeF& size,
                  const std::function<void(QPainter&)>& draw)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  {
    QPdfWriter writer(&file);
    writer.setResolution(72);  // one unit a point, as the view
    writer.setPageSize(QPageSize(size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Tavol"));
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      return false;
    }
    beginViewCoordinates(painter, size.height());
    draw(painter);
    painter.end();
  }
  return file.commit();
}

}  // namespace tavol
