/*
 * Drives the table view with real key events to pin which keys it handles itself, which go to its
 * delegate and which fall through to the item view and then the parent. Each test builds its own
 * fixture, selects a row, clicks a key and looks at the selection, the recorded delegate calls and
 * the passed-on keys. Further tests cover editing from the keypad, columns made read-only and a
 * delegate that dies before the view.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "TableViewTestSupport.h"

using namespace tavol;
using namespace tavol::testing;

namespace {

// A table of `rows` rows and three columns inside a parent that records passed-on keys.
struct TableFixture : ListViewFixture<MyTableView> {
  explicit TableFixture(int rows, Delegate delegate = Delegate::None)
  {
    fillRows(model, rows, 3);
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->resize(300, 120);  // a few rows shown: selecting scrolls
    window.resize(320, 140);
    window.show();
    useDelegate(delegate);
  }
  void select(int row)
  {
    // Clearing the selection model also resets the current index, so the next key starts from no
    // row at all rather than from the last one used.
    if (row < 0) {
      view->selectionModel()->clear();
      return;
    }
    view->selectionModel()->setCurrentIndex(
        model.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // The line editor open on a cell, or null.
  QLineEdit* editor(int row, int column = 0) const
  {
    return qobject_cast<QLineEdit*>(view->indexWidget(model.index(row, column)));
  }
  bool rowVisible(int row) const
  {
    // Touching the viewport is enough; a row that is partly cut off counts as visible.
    return view->viewport()->rect().intersects(view->visualRect(model.index(row, 0)));
  }
};

}  // namespace

TEST(MyTableView, KeyScenarios)
{
  // Plain Up and Down wrap at the ends and use up the key. With Shift or Control an adopting
  // delegate takes the key and the selection stays; without one the item view handles it, and at
  // the end of the table it reaches the parent. Deleting needs both the flag and an adopting
  // delegate, and the key is passed on even after the delegate was called. In an empty table Down
  // and Home are used up while Up is passed on.
  struct Case {
    const char* what;
    int rows;
    int selected;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool deletable;
    Delegate delegate;
    int selectedAfter;
    std::string calls;
    bool passedOn;  // the key reached the item view and, unused there, the parent
  } cases[] = {
      {"down on the last row wraps to the first", 10, 9, Qt::Key_Down, {}, false, Delegate::None, 0, "", false},
      {"up on the first row wraps to the last", 10, 0, Qt::Key_Up, {}, false, Delegate::None, 9, "", false},
      {"down on another row: the item view moves", 10, 4, Qt::Key_Down, {}, false, Delegate::None, 5, "", false},
      {"up on another row: the item view moves", 10, 4, Qt::Key_Up, {}, false, Delegate::None, 3, "", false},
      {"no row selected: the item view starts at the top", 10, -1, Qt::Key_Down, {}, false, Delegate::None, 0, "", false},
      {"Home", 10, 5, Qt::Key_Home, {}, false, Delegate::None, 0, "", false},
      {"End", 10, 5, Qt::Key_End, {}, false, Delegate::None, 9, "", false},
      {"Home without a selection", 10, -1, Qt::Key_Home, {}, false, Delegate::None, 0, "", false},
      {"End in a table of one row", 1, -1, Qt::Key_End, {}, false, Delegate::None, 0, "", false},
      {"delete while not deletable", 10, 3, Qt::Key_Delete, {}, false, Delegate::Adopting, 3, "", true},
      {"delete with a look-alike delegate", 10, 3, Qt::Key_Delete, {}, true, Delegate::Lookalike, 3, "", true},
      {"delete with an adopting delegate, then passed on", 10, 3, Qt::Key_Delete, {}, true, Delegate::Adopting, 3, "delete ", true},
      {"backspace with an adopting delegate", 10, 3, Qt::Key_Backspace, {}, true, Delegate::Adopting, 3, "delete ", true},
      {"Shift-down: only the delegate", 10, 4, Qt::Key_Down, Qt::ShiftModifier, false, Delegate::Adopting, 4, "down ", false},
      {"Shift-down on the last row: only the delegate", 10, 9, Qt::Key_Down, Qt::ShiftModifier, false, Delegate::Adopting, 9, "down ", false},
      {"Control-up: only the delegate", 10, 4, Qt::Key_Up, Qt::ControlModifier, false, Delegate::Adopting, 4, "up ", false},
      {"Shift-down, look-alike delegate: the item view moves", 10, 4, Qt::Key_Down, Qt::ShiftModifier, false, Delegate::Lookalike, 5, "", false},
      {"Shift-up on the first row without delegate: passed on, no wrap", 10, 0, Qt::Key_Up, Qt::ShiftModifier, false, Delegate::None, 0, "", true},
      {"down on the last row without wrap would reach the parent", 10, 9, Qt::Key_Down, Qt::ShiftModifier, false, Delegate::None, 9, "", true},
      {"empty table: down does nothing", 0, -1, Qt::Key_Down, {}, false, Delegate::None, -1, "", false},
      {"empty table: Home does nothing", 0, -1, Qt::Key_Home, {}, false, Delegate::None, -1, "", false},
      {"empty table: up goes to the item view", 0, -1, Qt::Key_Up, {}, false, Delegate::None, -1, "", true},
      {"another key goes to the item view", 10, 3, Qt::Key_F5, {}, false, Delegate::None, 3, "", true},
  };
  for (const Case& c : cases) {
    TableFixture f(c.rows, c.delegate);
    // The flag is off by default, so it is set in each case before the key is sent.
    f.view->setDeletable(c.deletable);
    f.select(c.selected);
    QTest::keyClick(f.view, static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_EQ(f.view->selectedRow(), c.selectedAfter) << c.what;
    EXPECT_EQ(f.delegateCalls(), c.calls) << c.what;
    EXPECT_EQ(f.passedOn(), c.passedOn) << c.what;
    // Where no row is selected, -1 has no cell whose position could be checked.
    if (c.selectedAfter >= 0) {
      EXPECT_TRUE(f.rowVisible(c.selectedAfter)) << c.what << ": scrolled into view";
    }
  }
}

TEST(MyTableView, KeypadEnterEditsTheFirstColumnOfTheSelectedRow)
{
  TableFixture f(10);
  f.select(2);
  // Row 2 is edited in column 0, whose text is r2. Finding it selected means that typing would
  // replace the whole text.
  QTest::keyClick(f.view, Qt::Key_Enter, Qt::KeypadModifier);
  QLineEdit* editor = f.editor(2);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->selectedText(), "r2") << "the text is selected";
  EXPECT_TRUE(f.window.keys.empty());

  TableFixture none(10);
  none.select(-1);
  QTest::keyClick(none.view, Qt::Key_Enter, Qt::KeypadModifier);
  // Searches all descendants of the view, so an editor opened on any cell would be found, not just
  // one in a particular row.
  EXPECT_EQ(none.view->findChild<QLineEdit*>(), nullptr) << "no row selected";
  EXPECT_TRUE(none.window.keys.empty());
}

TEST(MyTableView, SetEditableActsOnTheColumnsThereAre)
{
  // Editability is kept per column: switching it off changes the three existing columns, and Enter
  // then opens no editor.
  TableFixture f(3);
  EXPECT_FALSE(f.view->isDeletable());
  f.view->setEditable(false);
  for (int c = 0; c < 3; ++c)
    EXPECT_FALSE(f.view->isColumnEditable(c)) << c;
  f.select(1);
  QTest::keyClick(f.view, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(f.editor(1), nullptr) << "read-only columns";
  f.view->setEditable(true);
  EXPECT_TRUE(f.view->isColumnEditable(2));

  MyTableView bare;
  // The call is not remembered for later. The two columns that arrive with the model are editable
  // despite the earlier false.
  bare.setEditable(false);  // no columns: nothing changes
  QStandardItemModel model;
  fillRows(model, 2, 2);
  bare.setModel(&model);
  EXPECT_TRUE(bare.isColumnEditable(0));
  EXPECT_TRUE(bare.isColumnEditable(1));
}

TEST(MyTableView, ADestroyedDelegateIsNotCalled)
{
  TableFixture f(5);
  f.view->setDeletable(true);
  {
    // The inner scope destroys the delegate while the view still refers to it. Its destruction
    // must reset the view's pointer to null, since the two keys below are ones an adopting
    // delegate would receive.
    AdoptingDelegate gone;
    f.view->setDelegate(&gone);
  }
  f.select(2);
  QTest::keyClick(f.view, Qt::Key_Delete);
  QTest::keyClick(f.view, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(f.view->delegate(), nullptr);
  // With no delegate left, the item view itself moves the selection from row 2 to row 3.
  EXPECT_EQ(f.view->selectedRow(), 3) << "Shift-down passed on";
}
