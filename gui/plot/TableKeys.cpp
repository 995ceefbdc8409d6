/*
 * Decides what a key press means for a list view and provides the selection helpers that go with
 * it. The two response functions touch no view: from the key and a TableKeyState they return an
 * action and whether the item view should handle the key as well. Both use wrapAround for plain
 * arrows and pass the key on when it has no answer. selectedRowIndex and selectRowAlone work on a
 * real view through its selection model.
 */
#include "gui/plot/TableKeys.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <optional>

namespace tavol {

namespace {

constexpr TableKeyResponse consumed(TableKeyAction action)
{
  return {action, false};
}

constexpr TableKeyResponse passedOn(TableKeyAction action = TableKeyAction::None)
{
  return {action, true};
}

bool isDeleteKey(int key)
{
  return key == Qt::Key_Delete || key == Qt::Key_Backspace;
}

// The arrows' wrap-around, shared by both views: down on the last row selects the first, up
// on the first row selects the last; other rows go to the item view. An empty view's
// selected row (-1) is its "last row": the key is consumed and nothing happens.
std::optional<TableKeyResponse> wrapAround(int key, const TableKeyState& s)
{
  // With 3 rows, row 2 wraps to the first; a selected row of -1 does not equal 2, so the key is
  // left to the item view.
  if (key == Qt::Key_Down && s.selectedRow == s.rowCount - 1)
    return consumed(s.rowCount > 0 ? TableKeyAction::SelectFirstRow : TableKeyAction::None);
  if (key == Qt::Key_Up && s.selectedRow == 0)
    return consumed(TableKeyAction::SelectLastRow);
  return std::nullopt;
}

}  // namespace

TableKeyResponse tableViewKeyResponse(int key, Qt::KeyboardModifiers modifiers,
                                      const TableKeyState& s)
{
  const bool empty = s.rowCount <= 0;
  const bool shiftOrControl = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
  switch (key) {
    case Qt::Key_Home:
      return consumed(empty ? TableKeyAction::None : TableKeyAction::SelectFirstRow);
    case Qt::Key_End:
      return consumed(empty ? TableKeyAction::None : TableKeyAction::SelectLastRow);
    case Qt::Key_Down:
    case Qt::Key_Up:
      // Tested before the wrap-around, so Shift-down on the last row goes to the delegate instead
      // of jumping to the first row.
      if (shiftOrControl) {
        if (!s.delegateAdopts)
          return passedOn();
        return consumed(key == Qt::Key_Down ? TableKeyAction::DelegateShiftDown
                                            : TableKeyAction::DelegateShiftUp);
      }
      return wrapAround(key, s).value_or(passedOn());
    // Qt reports the main Return key as Key_Return, which therefore takes the default branch and
    // is passed on.
    case Qt::Key_Enter:
      if (!(modifiers & Qt::KeypadModifier))
        return passedOn();
      return consumed(!empty && s.selectedRow >= 0 && s.selectedRow < s.rowCount
                          ? TableKeyAction::EditSelectedRow
                          : TableKeyAction::None);
    default:
      // Unlike the other actions, a delete is returned with passOn set, so the item view receives
      // the key too.
      if (isDeleteKey(key) && s.deletable && s.delegateAdopts)
        return passedOn(TableKeyAction::DelegateDelete);
      return passedOn();
  }
}

// Home, End and Enter have no rule here and go to the item view unchanged.
TableKeyResponse outlineViewKeyResponse(int key, const TableKeyState& s)
{
  if (key == Qt::Key_Down || key == Qt::Key_Up)
    return wrapAround(key, s).value_or(passedOn());
  if (isDeleteKey(key) && s.delegateAdopts)
    return passedOn(TableKeyAction::DelegateDelete);
  return passedOn();
}

QModelIndex selectedRowIndex(const QAbstractItemView& view)
{
  const QItemSelectionModel* selection = view.selectionModel();
  if (!selection)
    return {};
  // The current index can be unselected, so it counts only if the selection contains it. The
  // result may lie in any column; only its row is meaningful as the selected row.
  const QModelIndex current = view.currentIndex();
  if (current.isValid() && selection->isSelected(current))
    return current;
  const QModelIndexList selected = selection->selectedIndexes();
  return selected.isEmpty() ? QModelIndex() : selected.constLast();
}

void selectRowAlone(QAbstractItemView& view, const QModelIndex& index)
{
  if (!index.isValid() || !view.selectionModel())
    return;
  // The Rows flag extends the selection to the whole row, whichever column the index is in.
  view.selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view.scrollTo(index);
}

}  // namespace tavol
