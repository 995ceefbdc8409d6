#pragma once
// Surroundings of the list views in key tests: a delegate that adopts both delegate
// interfaces, one that only has look-alike functions, and a parent window that records the
// keys its child views passed on and the item views ignored.
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QWidget>
#include <string>
#include <vector>

#include "gui/plot/MyOutlineView.h"
#include "gui/plot/MyTableView.h"

namespace tavol::testing {

class AdoptingDelegate : public QObject, public MyTableViewDelegate, public MyOutlineViewDelegate {
public:
  void tableViewShiftDownSelectedRow(MyTableView*) override { calls += "down "; }
  void tableViewShiftUpSelectedRow(MyTableView*) override { calls += "up "; }
  void tableViewDeleteSelectedRow(MyTableView*) override { calls += "delete "; }
  void tableViewDeleteSelectedRow(MyOutlineView*) override { calls += "delete "; }
  std::string calls;
};

// Has the functions but does not declare the interfaces.
class LookalikeDelegate : public QObject {
public:
  void tableViewShiftDownSelectedRow(MyTableView*) { calls += "down "; }
  void tableViewDeleteSelectedRow(MyTableView*) { calls += "delete "; }
  std::string calls;
};

// Records the keys that reach it, except the modifier keys that QTest presses first.
class KeyRecorder : public QWidget {
public:
  std::vector<int> keys;

protected:
  void keyPressEvent(QKeyEvent* event) override
  {
    const int k = event->key();
    if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
      keys.push_back(k);
  }
};

enum class Delegate { None, Adopting, Lookalike };

// A list view inside a parent that records the keys passed on, a model, and both kinds of
// delegate at hand.
template <class View>
struct ListViewFixture {
  KeyRecorder window;
  View* view = new View(&window);
  QStandardItemModel model;
  AdoptingDelegate adopting;
  LookalikeDelegate lookalike;

  void useDelegate(Delegate delegate)
  {
    if (delegate == Delegate::Adopting)
      view->setDelegate(&adopting);
    else if (delegate == Delegate::Lookalike)
      view->setDelegate(&lookalike);
  }
  std::string delegateCalls() const { return adopting.calls + lookalike.calls; }
  bool passedOn() const { return !window.keys.empty(); }
};

// A model of rows "r0", "r1", ... in `columns` columns ("r3 c1" in column 1).
inline void fillRows(QStandardItemModel& model, int rows, int columns)
{
  model.clear();
  model.setColumnCount(columns);
  for (int r = 0; r < rows; ++r) {
    QList<QStandardItem*> items;
    for (int c = 0; c < columns; ++c)
      items << new QStandardItem(c == 0 ? QStringLiteral("r%1").arg(r)
                                        : QStringLiteral("r%1 c%2").arg(r).arg(c));
    model.appendRow(items);
  }
}

}  // namespace tavol::testing
