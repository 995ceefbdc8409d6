// The document window's metastable curve list: the table of the curves with its add and
// delete buttons, and the curve window with the curve types, the value and the biphasic box.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/app/DocumentWindow.h"
#include "gui/app/MetastableCurveList.h"
#include "gui/plot/CPlotView.h"

namespace tavol {

namespace {

// The columns of the curve table and the record entries they show.
const char* const kCurveColumns[] = {"label", "valueLabel"};

// A busy cursor while a curve is computed on the GUI thread.
struct BusyCursor {
  // Qt keeps override cursors on a stack, so this push has to be matched by exactly one pop;
  // leaving the scope does it, even through an exception.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  // A copy would restore the cursor a second time for a single push, hence no copies.
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

// Returns only the box with the table and its buttons. The curve window is created along the way,
// so its message label and type group exist before Add Curve can be clicked.
QWidget* DocumentWindow::buildCurveListBox()
{
  auto* box = new QGroupBox(QStringLiteral("Curves of diagram 2"));
  auto* column = new QVBoxLayout(box);
  mCurveTable = new QTableWidget(0, 2);
  mCurveTable->setObjectName(QStringLiteral("mMetaCurvesView"));
  mCurveTable->setHorizontalHeaderLabels({QStringLiteral("Curve"), QStringLiteral("Value")});
  // Each header item carries the record entry its column shows. The labels above and kCurveColumns
  // must stay in the same order, because reloadCurveTable fills the cells by that array.
  for (int c = 0; c < 2; ++c)
    mCurveTable->horizontalHeaderItem(c)->setData(Qt::UserRole, QString::fromLatin1(kCurveColumns[c]));
  mCurveTable->horizontalHeader()->setStretchLastSection(true);
  mCurveTable->verticalHeader()->hide();
  mCurveTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  mCurveTable->setSelectionMode(QAbstractItemView::SingleSelection);
  mCurveTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mCurveTable->setMinimumHeight(110);
  // Carries the table's selection into the document's fields, with -1 for no row. Code that
  // selects rows under a signal blocker bypasses this, and the stored row then stays as it was.
  connect(mCurveTable, &QTableWidget::itemSelectionChanged, this, [this] {
    // Whole rows and single selection mean that all selected items share one row, so the first one
    // is enough.
    const QList<QTableWidgetItem*> selected = mCurveTable->selectedItems();
    mCore->fields().setSelectedRow("mMetaCurvesView",
                                   selected.isEmpty() ? -1 : selected.first()->row());
  });
  column->addWidget(mCurveTable);

  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("Add Curve..."));
  add->setObjectName(QStringLiteral("addMetaCurve"));
  connect(add, &QPushButton::clicked, this, [this] { onAddMetaCurve(); });
  auto* remove = new QPushButton(QStringLiteral("Delete"));
  remove->setObjectName(QStringLiteral("deleteMetaCurve"));
  connect(remove, &QPushButton::clicked, this, [this] { onDeleteMetaCurve(); });
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  column->addLayout(buttons);
  buildCurveWindow();
  return box;
}

void DocumentWindow::buildCurveWindow()
{
  // The parent makes this window die with the document window, while Qt::Tool keeps it a separate
  // top-level window instead of a child drawn inside it.
  mCurveWindow = new QWidget(this, Qt::Tool);
  mCurveWindow->setObjectName(QStringLiteral("mMetaWindow"));
  mCurveWindow->setWindowTitle(QStringLiteral("New Curve"));
  auto* column = new QVBoxLayout(mCurveWindow);

  // the curve types, two a row: the unit of the value beside each kind
  const ChoiceControl* types = nullptr;
  // The table must hold an entry of this name: types is dereferenced right after the loop.
  for (const ChoiceControl& c : choiceControlTable())
    if (std::string(c.name) == "mMetaCurveType")
      types = &c;
  auto* typeBox = new QGroupBox(QString::fromUtf8(types->title));
  auto* grid = new QGridLayout(typeBox);
  auto* group = new QButtonGroup(typeBox);
  group->setObjectName(QStringLiteral("mMetaCurveType"));
  for (const ChoiceCell& cell : types->cells) {
    auto* b = new QRadioButton(QString::fromUtf8(cell.title));
    group->addButton(b, cell.tag);
    // The tag alone decides the place: tag 5 lands in row 2, column 1. Two cells with one tag
    // would overlap.
    grid->addWidget(b, cell.tag / 2, cell.tag % 2);
  }
  // idClicked comes from user clicks, not from setChecked, so checking a button from code does not
  // report a new choice.
  connect(group, &QButtonGroup::idClicked, this,
          [this](int tag) { choiceChanged(QStringLiteral("mMetaCurveType"), tag); });
  mChoiceGroups.insert(QStringLiteral("mMetaCurveType"), group);
  column->addWidget(typeBox);

  auto* valueGrid = new QGridLayout;
  addFieldRow(valueGrid, 0, "mMetaCurveValue");
  column->addLayout(valueGrid);
  for (const ChoiceControl& c : choiceControlTable())
    if (std::string(c.name) == "mMetaCalcBiphasic")
      column->addWidget(makeChoice(c));
  mCurveMessage = new QLabel;
  mCurveMessage->setObjectName(QStringLiteral("mMetaCurveMessage"));
  mCurveMessage->setWordWrap(true);
  column->addWidget(mCurveMessage);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("cancelMetaCurve"));
  connect(cancel, &QPushButton::clicked, this, [this] { onCancelMetaCurve(); });
  auto* ok = new QPushButton(QStringLiteral("Add"));
  ok->setObjectName(QStringLiteral("validateMetaCurve"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { onValidateMetaCurve(); });
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);
}

// Asks for each type's state from the current fields, so it has to run again whenever the window
// is about to be shown.
void DocumentWindow::refreshCurveTypeCells()
{
  if (QButtonGroup* group = choiceGroup(QStringLiteral("mMetaCurveType")))
    for (QAbstractButton* b : group->buttons())
      b->setEnabled(isMetaCurveTypeEnabled(mCore->fields(), group->id(b)));
}

// The old message is cleared and the types are refreshed before showing, so that the window never
// opens with the result of an earlier attempt.
void DocumentWindow::onAddMetaCurve()
{
  mCurveMessage->clear();
  refreshCurveTypeCells();
  (mCurveWindowUi ? *mCurveWindowUi : applicationCurveWindowUi()).show(*mCurveWindow);
}

void DocumentWindow::onCancelMetaCurve()
{
  (mCurveWindowUi ? *mCurveWindowUi : applicationCurveWindowUi()).hide(*mCurveWindow);
}

// Hiding the window and adding a curve are separate results: the window can close without a new
// curve, and the table and diagram are rebuilt only when one was added.
void DocumentWindow::onValidateMetaCurve()
{
  MetaCurveValidation v;
  {
    // The inner scope ends the busy cursor before the messages are shown and the diagram is
    // rebuilt.
    const BusyCursor busy;
    v = validateMetaCurve(*mCore);
  }
  mCurveMessage->setText(QString::fromStdString(v.message));
  showPanelMessage(v.message);
  if (v.hideWindow)
    onCancelMetaCurve();
  if (!v.added)
    return;  // a refused value stays in the window as typed
  reloadCurveTable();
  // Relies on a new curve being the last record: with three curves it scrolls to row 2.
  mCurveTable->scrollToItem(mCurveTable->item(mCurveTable->rowCount() - 1, 0));
  rebuildGraphView2KeepingRange();
}

void DocumentWindow::onDeleteMetaCurve()
{
  if (!deleteMetaCurve(*mCore))
    return;
  reloadCurveTable();
  rebuildGraphView2KeepingRange();
}

void DocumentWindow::reloadCurveTable()
{
  // Without the blocker, clearing the selection below would run the selection handler and
  // overwrite the stored row with -1.
  const QSignalBlocker quiet(mCurveTable);
  const int rows = metaTableRowCount(*mCore, "mMetaCurvesView");
  mCurveTable->clearContents();
  mCurveTable->setRowCount(rows);
  // A missing text still gets an item with an empty string, since selectedItems reports only cells
  // that have one. The table owns the items, and clearContents deletes the previous ones.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 2; ++c)
      mCurveTable->setItem(r, c, new QTableWidgetItem(QString::fromStdString(
                                     metaTableText(*mCore, "mMetaCurvesView",
                                                   kCurveColumns[c], r)
                                         .value_or(std::string()))));
  // The stored row may be -1 or lie past the end after a deletion; with two rows left, a stored 2
  // selects nothing.
  const int selected = mCore->fields().selectedRow("mMetaCurvesView");
  mCurveTable->clearSelection();
  if (selected >= 0 && selected < rows)
    mCurveTable->selectRow(selected);
}

// Reads the displayed range before the rebuild and sets it again afterwards, so a zoom survives
// adding or deleting a curve. The view pointer is used on both sides, so buildGraphView2 must
// refill this view and not replace it.
void DocumentWindow::rebuildGraphView2KeepingRange()
{
  CPlotView* view = plotView(QStringLiteral("mGraphView2"));
  if (!view)
    return;
  float minX, maxX, minY, maxY;
  view->getXYRange(minX, maxX, minY, maxY);
  buildGraphView2();
  view->setXYRange(minX, maxX, minY, maxY);
  view->requestRedraw();
}

}  // namespace tavol
