#pragma once
// A document that offers a plot (or none) and a main window that holds a document, as the
// program's document windows would (none of them offers a plot yet).
#include <QObject>
#include <QWidget>

#include "gui/plot/PlotDocument.h"

namespace tavol::testing {

class FixtureDocument : public QObject, public PlotOffering {
public:
  explicit FixtureDocument(CPlotView* plot) : mPlot(plot) {}
  CPlotView* plotView() const override { return mPlot; }

private:
  CPlotView* mPlot;
};

// At (100, 120), 500 x 400, unless moved.
class FixtureWindow : public QWidget, public DocumentHolder {
public:
  explicit FixtureWindow(QObject* document) : mDocument(document)
  {
    setGeometry(100, 120, 500, 400);
  }
  QObject* document() const override { return mDocument; }

private:
  QObject* mDocument;
};

}  // namespace tavol::testing
