/*
 * Adds list keys and read-only columns to a table. A key press gathers the selection, row count,
 * delegate and deletable flag into a state, the shared key rule picks an action, and the view then
 * selects, edits or calls the delegate.
 */
#include "gui/plot/MyTableView.h"

#include <QKeyEvent>

#include "gui/plot/TableKeys.h"

namespace tavol {

MyTableView::MyTableView(QWidget* parent) : QTableView(parent) {}

void MyTableView::setEditable(bool editable)
{
  // Without a model nothing changes. With three columns, setEditable(false) marks 0, 1 and 2, and
  // a column 3 added later stays editable.
  const int columns = model() ? model()->columnCount() : 0;
  for (int c = 0; c < columns; ++c) {
    if (editable)
      mReadOnlyColumns.erase(c);
    else
      mReadOnlyColumns.insert(c);
  }
}

bool MyTableView::isColumnEditable(int column) const
{
  return !mReadOnlyColumns.contains(column);
}

int MyTableView::selectedRow() const
{
  const QModelIndex index = selectedRowIndex(*this);
  return index.isValid() ? index.row() : -1;
}

int MyTableView::numberOfRows() const
{
  return model() ? model()->rowCount() : 0;
}

MyTableViewDelegate* MyTableView::adoptingDelegate() const
{
  // Null when no delegate is set, when it has been destroyed (QPointer clears itself) or when it
  // does not inherit the interface.
  return dynamic_cast<MyTableViewDelegate*>(mDelegate.data());
}

bool MyTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
  // The base class routes its edit triggers through this virtual function, so a refusal here
  // covers double clicks as well as keys.
  if (index.isValid() && !isColumnEditable(index.column()))
    return false;
  return QTableView::edit(index, trigger, event);
}

void MyTableView::keyPressEvent(QKeyEvent* event)
{
  TableKeyState state;
  state.selectedRow = selectedRow();
  state.rowCount = numberOfRows();
  state.delegateAdopts = adoptingDelegate() != nullptr;
  state.deletable = mIsDeletable;
  const TableKeyResponse response =
      tableViewKeyResponse(event->key(), event->modifiers(), state);
  auto rowIndex = [this](int row) { return model()->index(row, 0); };
  switch (response.action) {
    case TableKeyAction::None:
      break;
    case TableKeyAction::SelectFirstRow:
      selectRowAlone(*this, rowIndex(0));
      break;
    case TableKeyAction::SelectLastRow:
      selectRowAlone(*this, rowIndex(state.rowCount - 1));
      break;
    case TableKeyAction::DelegateShiftDown:
      adoptingDelegate()->tableViewShiftDownSelectedRow(this);
      break;
    case TableKeyAction::DelegateShiftUp:
      adoptingDelegate()->tableViewShiftUpSelectedRow(this);
      break;
    case TableKeyAction::DelegateDelete:
      adoptingDelegate()->tableViewDeleteSelectedRow(this);
      break;
    case TableKeyAction::EditSelectedRow:
      // The base's one-argument edit also ends in the override above and prints a warning when
      // refused, hence the check beforehand.
      if (isColumnEditable(0))
        QTableView::edit(rowIndex(state.selectedRow));  // an edited line starts fully selected
      break;
  }
  if (response.passOn)
    QTableView::keyPressEvent(event);
  else
    event->accept();
}

}  // namespace tavol
