#pragma once
// A tree (outline) view with list keys (TableKeys.h): the arrows wrap around from the last
// row shown to the first and back, and its delegate, when it adopts MyOutlineViewDelegate,
// deletes the selected row on the delete keys. Rows are the rows currently shown.
#include <QPointer>
#include <QTreeView>
#include <vector>

namespace tavol {

class MyOutlineView;

// What a delegate of a MyOutlineView adopts, by inheriting it, to delete rows from the
// keyboard; a delegate that only has such a function is not asked.
class MyOutlineViewDelegate {
public:
  virtual ~MyOutlineViewDelegate() = default;
  virtual void tableViewDeleteSelectedRow(MyOutlineView* view) = 0;
};

class MyOutlineView : public QTreeView {
  Q_OBJECT

public:
  explicit MyOutlineView(QWidget* parent = nullptr);

  // The object that handles deletions; not owned.
  void setDelegate(QObject* delegate) { mDelegate = delegate; }
  QObject* delegate() const { return mDelegate; }

  // The rows shown, as their first-column indexes from the top; the selected row's number
  // among them (-1: none) and their number.
  std::vector<QModelIndex> shownRows() const;
  int selectedRow() const;
  int numberOfRows() const { return static_cast<int>(shownRows().size()); }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QPointer<QObject> mDelegate;
};

}  // namespace tavol
