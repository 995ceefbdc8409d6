#pragma once
// The document architecture as the plot components see it. A top-level window whose contents
// belong to a document says which (DocumentHolder: the part its window controller played); a
// document that shows a plot of its own offers it (PlotOffering). The axis-range panel
// attaches to the plot offered by the main window's document, and a plot view finds its
// window's document. A class takes part only by inheriting these interfaces.
class QObject;
class QWidget;

namespace tavol {

class CPlotView;

class DocumentHolder {
public:
  virtual ~DocumentHolder() = default;
  virtual QObject* document() const = 0;
};

class PlotOffering {
public:
  virtual ~PlotOffering() = default;
  // The document's plot, or null while it has none.
  virtual CPlotView* plotView() const = 0;
};

// The document of a window that holds one, else null.
QObject* documentOf(const QWidget* window);
// The plot offered by a window's document, else null.
CPlotView* plotOfferedBy(const QWidget* window);

}  // namespace tavol
