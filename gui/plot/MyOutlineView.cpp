/*
 * Turns key presses in a tree into list actions on the rows on show. A press lists those rows,
 * finds the selected one among them, passes its number, the row count and whether the delegate can
 * delete to the shared key rule, then carries out the action that comes back.
 */
#include "gui/plot/MyOutlineView.h"

#include <QKeyEvent>

#include "gui/plot/TableKeys.h"

namespace tavol {

MyOutlineView::MyOutlineView(QWidget* parent) : QTreeView(parent) {}

std::vector<QModelIndex> MyOutlineView::shownRows() const
{
  std::vector<QModelIndex> rows;
  if (!model())
    return rows;
  // indexBelow skips the children of collapsed items and returns an invalid index after the last
  // row, which ends the loop.
  for (QModelIndex i = model()->index(0, 0); i.isValid(); i = indexBelow(i))
    rows.push_back(i);
  return rows;
}

int MyOutlineView::selectedRow() const
{
  const QModelIndex selected = selectedRowIndex(*this);
  if (!selected.isValid())
    return -1;
  // The list holds first-column indexes, so a selection in another column would never match
  // without this step.
  const QModelIndex first = selected.siblingAtColumn(0);
  const std::vector<QModelIndex> rows = shownRows();
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r] == first)
      return static_cast<int>(r);
  return -1;  // inside a collapsed item
}

void MyOutlineView::keyPressEvent(QKeyEvent* event)
{
  const std::vector<QModelIndex> rows = shownRows();
  TableKeyState state;
  state.selectedRow = selectedRow();
  state.rowCount = static_cast<int>(rows.size());
  auto* adopting = dynamic_cast<MyOutlineViewDelegate*>(mDelegate.data());
  state.delegateAdopts = adopting != nullptr;
  const TableKeyResponse response = outlineViewKeyResponse(event->key(), state);
  switch (response.action) {
    case TableKeyAction::SelectFirstRow:
      selectRowAlone(*this, rows.front());
      break;
    case TableKeyAction::SelectLastRow:
      selectRowAlone(*this, rows.back());
      break;
    case TableKeyAction::DelegateDelete:
      adopting->tableViewDeleteSelectedRow(this);
      break;
    default:
      break;
  }
  if (response.passOn)
    QTreeView::keyPressEvent(event);
  else
    event->accept();
}

}  // namespace tavol
