#pragma once
// The keyboard rules of the list views (MyTableView, MyOutlineView): arrow keys wrap around
// from the last row to the first and back, Home and End jump to the ends, keypad Enter edits
// the selected row, and delete keys and Shift- or Control-arrows are handed to the view's
// delegate when it adopts the view's delegate interface. Plain rules, applied by the views.
#include <QModelIndex>
#include <Qt>

class QAbstractItemView;

namespace tavol {

enum class TableKeyAction {
  None,
  SelectFirstRow,
  SelectLastRow,
  DelegateShiftDown,  // the delegate moves the selected row down
  DelegateShiftUp,
  DelegateDelete,     // the delegate deletes the selected row
  EditSelectedRow,    // column 0 of the selected row, its text selected
};

struct TableKeyResponse {
  TableKeyAction action = TableKeyAction::None;
  bool passOn = true;  // the key then goes to the item view's own handling
  bool operator==(const TableKeyResponse&) const = default;
};

struct TableKeyState {
  int selectedRow = -1;  // -1: none
  int rowCount = 0;
  bool delegateAdopts = false;  // the delegate inherits the view's delegate interface
  bool deletable = false;       // MyTableView only
};

// MyTableView: Home, End, the arrows (Shift or Control: the delegate's moves), Delete and
// Backspace (with the deletable flag), keypad Enter. Shift- or Control-up with a delegate that
// does not adopt the interface passes the key on, as the down arrow does. On an empty view
// the wrap-around, Home, End and keypad Enter do nothing (the key is consumed).
TableKeyResponse tableViewKeyResponse(int key, Qt::KeyboardModifiers modifiers,
                                      const TableKeyState& state);

// MyOutlineView: the arrows' wrap-around over the rows shown and the delegate's delete; no
// modifier keys and no deletable flag.
TableKeyResponse outlineViewKeyResponse(int key, const TableKeyState& state);

// The index of the row a view counts as selected: the current index when it is selected,
// else the last index selected, else an invalid index (no row selected).
QModelIndex selectedRowIndex(const QAbstractItemView& view);
// Selects the row of an index alone (no extension of the selection), makes it current and
// scrolls it into view.
void selectRowAlone(QAbstractItemView& view, const QModelIndex& index);

}  // namespace tavol
