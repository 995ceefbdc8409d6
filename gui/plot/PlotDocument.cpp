/*
 * Finds a window's document and the plot it offers by runtime casts; a null or non-adopting object
 * at either step gives null.
 */
#include "gui/plot/PlotDocument.h"

#include <QWidget>

namespace tavol {

QObject* documentOf(const QWidget* window)
{
  const auto* holder = dynamic_cast<const DocumentHolder*>(window);
  return holder ? holder->document() : nullptr;
}

CPlotView* plotOfferedBy(const QWidget* window)
{
  const auto* offering = dynamic_cast<const PlotOffering*>(documentOf(window));
  return offering ? offering->plotView() : nullptr;
}

}  // namespace tavol
