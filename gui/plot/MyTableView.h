#pragma once
// A table view with list keys (TableKeys.h): arrows wrap around, Home and End jump to the
// ends, keypad Enter edits the selected row, and its delegate, when it adopts
// MyTableViewDelegate, moves the selected row on Shift- or Control-arrows and deletes it on
// the delete keys (when the view is deletable). Columns can be made read-only all at once.
#include <QPointer>
#include <QTableView>
#include <set>

namespace tavol {

class MyTableView;

// What a delegate of a MyTableView adopts, by inheriting it, to move and delete rows from
// the keyboard; a delegate that only has such functions is not asked.
class MyTableViewDelegate {
public:
  virtual ~MyTableViewDelegate() = default;
  virtual void tableViewShiftDownSelectedRow(MyTableView* view) = 0;
  virtual void tableViewShiftUpSelectedRow(MyTableView* view) = 0;
  virtual void tableViewDeleteSelectedRow(MyTableView* view) = 0;
};

class MyTableView : public QTableView {
  Q_OBJECT

public:
  explicit MyTableView(QWidget* parent = nullptr);
  using QTableView::edit;

  // Whether the delete keys are offered to the delegate (off at first).
  void setDeletable(bool deletable) { mIsDeletable = deletable; }
  bool isDeletable() const { return mIsDeletable; }
  // Makes every column the model has now editable or read-only; later columns are editable.
  void setEditable(bool editable);
  bool isColumnEditable(int column) const;

  // The object that handles row moves and deletions; not owned.
  void setDelegate(QObject* delegate) { mDelegate = delegate; }
  QObject* delegate() const { return mDelegate; }

  // The selected row (-1: none) and the number of rows.
  int selectedRow() const;
  int numberOfRows() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
  MyTableViewDelegate* adoptingDelegate() const;

  bool mIsDeletable = false;
  QPointer<QObject> mDelegate;
  std::set<int> mReadOnlyColumns;
};

}  // namespace tavol
