#pragma once
// A document window of a new document, loaded as the program loads it and driven as a user
// would: typing into a field ends its edit, fields are read as shown, reports go to a
// recording log.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <memory>

#include "RecordingResultsLog.h"
#include "gui/app/DocumentWindow.h"
#include "gui/plot/CPlotView.h"

// A click at a point of the plot (in the diagram's units) through press and release events at
// the point's fractional position, as a high-resolution pointer gives it, so that the point
// selected is the one asked for to single precision.
inline void clickExactlyAt(tavol::CPlotView* view, float x, float y)
{
  view->renderToImage();
  const QPointF p(view->getXValue(x), view->height() - view->getYValue(y));
  const QPointF global = view->mapToGlobal(p);
  QMouseEvent press(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(view, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(view, &release);
}

struct WindowDriver {
  // a document of the water model of that number (the reference model by default)
  explicit WindowDriver(tavol::SharedTablesPtr tables = nullptr, int modelNumber = 0)
      : window(nullptr, std::make_unique<tavol::DocumentCore>(modelNumber, std::move(tables)))
  {
    window.setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
    window.loadWindow();
  }
  void type(const char* field, const char* text)
  {
    window.field(field)->setText(QString::fromUtf8(text));
    emit window.field(field)->editingFinished();
  }
  QString shown(const char* field) const { return window.field(field)->text(); }
  // As a user's document is before the step checked: every panel shown and a state of its own
  // computed on each, the metastability panel's on other pairs than its first.
  void useEveryPanel()
  {
    for (int tab = 0; tab < 6; ++tab)
      window.selectTab(tab);
    window.selectTab(0);
    type("mTsat", "150");
    window.selectTab(1);
    type("mExsolT", "700");
    type("mExsolP", "200");
    window.selectTab(2);
    type("mHeatingT1", "400");
    window.selectTab(3);
    type("mExpaT3", "502");
    type("mExpaP3", "300");
    window.selectTab(5);
    window.selectionList("mChoiceView")->setCurrentRow(4);
    type("mMetaV", "21");
    window.selectionList("mChoiceView")->setCurrentRow(3);
    type("mMetaS", "40");
    window.selectionList("mChoiceView")->setCurrentRow(0);
    type("mMetaT", "350");
  }

  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
  tavol::DocumentWindow window;
};
