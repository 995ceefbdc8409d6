/*
 * Drives the outline view with real key events and checks three results: the selected item, the
 * calls its delegate received and whether the key went on to the parent. Rows are counted over the
 * items shown, from top to bottom through the expanded children, so the same number means another
 * item once the tree is collapsed.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "TableViewTestSupport.h"

using namespace tavol;
using namespace tavol::testing;

namespace {

// Items a, b (with children b1, b2, expanded), c, d: six rows shown.
struct OutlineFixture : ListViewFixture<MyOutlineView> {
  // The items must exist before expandAll, which opens only what the model already holds.
  explicit OutlineFixture(Delegate delegate = Delegate::None)
  {
    for (const char* name : {"a", "b", "c", "d"})
      model.appendRow(new QStandardItem(QString::fromLatin1(name)));
    model.item(1)->appendRow(new QStandardItem(QStringLiteral("b1")));
    model.item(1)->appendRow(new QStandardItem(QStringLiteral("b2")));
    view->setModel(&model);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->expandAll();
    window.resize(200, 200);
    window.show();
    useDelegate(delegate);
  }
  // The row indexes the rows shown, 0 to 5 for a, b, b1, b2, c, d, and must be smaller than their
  // number; a negative row leaves nothing selected.
  void select(int row)
  {
    view->selectionModel()->clear();
    if (row >= 0)
      view->selectionModel()->setCurrentIndex(view->shownRows()[static_cast<std::size_t>(row)],
                                              QItemSelectionModel::ClearAndSelect);
  }
  QString selectedText() const
  {
    const int row = view->selectedRow();
    return row < 0 ? QStringLiteral("-")
                   : view->shownRows()[static_cast<std::size_t>(row)].data().toString();
  }
};

}  // namespace

TEST(MyOutlineView, RowsAreTheRowsShown)
{
  OutlineFixture f;
  EXPECT_EQ(f.view->numberOfRows(), 6);
  f.view->collapseAll();
  EXPECT_EQ(f.view->numberOfRows(), 4);
}

TEST(MyOutlineView, KeyScenarios)
{
  // Unlike in the table view, Shift-down still wraps and does not ask the delegate, and deleting
  // needs no flag to be set first. An adopting delegate is told of the deletion, but the key then
  // travels on to the parent as well.
  struct Case {
    const char* what;
    bool collapsed;
    int selected;
    int key;
    Qt::KeyboardModifiers modifiers;
    Delegate delegate;
    QString selectedAfter;
    std::string calls;
    bool passedOn;
  } cases[] = {
      {"down on the last row shown wraps to the first", false, 5, Qt::Key_Down, {}, Delegate::None, "a", "", false},
      {"up on the first row wraps to the last", false, 0, Qt::Key_Up, {}, Delegate::None, "d", "", false},
      {"modifiers do not matter", false, 5, Qt::Key_Down, Qt::ShiftModifier, Delegate::Adopting, "a", "", false},
      {"down inside the tree: the item view moves", false, 2, Qt::Key_Down, {}, Delegate::None, "b2", "", false},
      {"collapsed: the last row shown is d", true, 3, Qt::Key_Down, {}, Delegate::None, "a", "", false},
      {"collapsed: up on the first row", true, 0, Qt::Key_Up, {}, Delegate::None, "d", "", false},
      {"delete with an adopting delegate, then passed on", false, 2, Qt::Key_Delete, {}, Delegate::Adopting, "b1", "delete ", true},
      {"backspace with an adopting delegate", false, 2, Qt::Key_Backspace, {}, Delegate::Adopting, "b1", "delete ", true},
      {"delete with a look-alike delegate", false, 2, Qt::Key_Delete, {}, Delegate::Lookalike, "b1", "", true},
      {"Home goes to the item view", false, 3, Qt::Key_Home, {}, Delegate::None, "a", "", false},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps recorded calls and keys from leaking into the next one.
    OutlineFixture f(c.delegate);
    // Collapsing comes before selecting because it renumbers the rows: row 3 is b2 while expanded
    // and d afterwards.
    if (c.collapsed)
      f.view->collapseAll();
    f.select(c.selected);
    QTest::keyClick(f.view, static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_EQ(f.selectedText(), c.selectedAfter) << c.what;
    EXPECT_EQ(f.delegateCalls(), c.calls) << c.what;
    EXPECT_EQ(f.passedOn(), c.passedOn) << c.what;
  }
}
