#include "gui/plot/ViewPdf.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>

#include "gui/plot/PlotPainter.h"
#include "kaldux/platform/AtomicFile.h"

namespace tavol {

bool writeViewPdf(const QString& path, const QSizeF& size,
                  const std::function<void(QPainter&)>& draw, QString* reason)
{
  // drawn into memory, then written whole by the one writer of files (which writes regular
  // files only)
  QBuffer page;
  page.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&page);
    writer.setResolution(72);  // one unit a point, as the view
    writer.setPageSize(QPageSize(size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Tavol"));
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (reason)
        *reason = QStringLiteral("the page could not be drawn");
      return false;
    }
    beginViewCoordinates(painter, size.height());
    draw(painter);
    painter.end();
  }
  const QByteArray& bytes = page.data();
  std::string why;
  const bool written = kaldux::AtomicFile::writeWhole(
      QFile::encodeName(path).toStdString(), bytes.constData(), static_cast<size_t>(bytes.size()),
      &why);
  if (reason)
    *reason = QString::fromStdString(why);
  return written;
}

}  // namespace tavol
