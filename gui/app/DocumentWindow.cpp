/*
 * Runs the window of one document: it builds tabs of fields, steppers, choices and diagrams from
 * the panel tables, and passes what the user does to the calculations on the document core. An
 * edit goes into the core's fields first, the panel's calculation then works on the core, and
 * refreshFields copies the results back into the widgets. The constructor makes only the widgets;
 * loadWindow must follow to create the plot views, restore the inputs of a file and run the first
 * calculation. Until then a change of tab calculates nothing. Loading clears the modified mark,
 * showing a tab keeps it as it was, and a successful save clears it again.
 */
#include "gui/app/DocumentWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QRadioButton>
#include <QTableWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/app/AppController.h"
#include "gui/app/EruptionEnergyPanel.h"
#include "gui/app/SaturationDiagrams.h"
#include "gui/app/StepperWidget.h"
#include "gui/log/CLogWindow.h"
#include "gui/plot/CDrawPlotView.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CGraphStringPoint.h"
#include "gui/plot/CPlotView.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/ResultsLog.h"

namespace tavol {

namespace {

// A colour without RGB values gives an invalid QColor. addDiagramContents does not ask for the
// default colour, so an object with that one keeps the colour of its class.
QColor qColorOf(DiagramColor color)
{
  const std::optional<DiagramRgb> rgb = rgbOf(color);
  return rgb ? QColor::fromRgbF(rgb->red, rgb->green, rgb->blue) : QColor();
}

QString labelOf(const PanelField& f)
{
  return QString::fromUtf8(f.label);
}

// A field that cannot be typed into looks so: the window's background instead of the white of
// an entry field.
void showEditable(QLineEdit* edit, bool editable)
{
  edit->setReadOnly(!editable);
  // The standard colours come from the application's palette, not from the field's own, which an
  // earlier call may already have changed.
  const QPalette standard = QApplication::palette(edit);
  QPalette p = edit->palette();
  const QColor base = standard.color(editable ? QPalette::Base : QPalette::Window);
  // refreshFields comes here for every field after each calculation, so the palette is set only
  // when the colour really changes; each setPalette costs a change event and a repaint.
  if (p.color(QPalette::Base) != base) {
    p.setColor(QPalette::Base, base);
    edit->setPalette(p);
  }
}

// Rows of the saturation panel's state table: liquid, steam and mixture fields of a quantity.
struct StateRow {
  // One row of a result table. The liquid field also gives the row its label and unit in
  // addResultColumns, so it must be a known panel field, or the whole row is left out.
  const char* liquid;
  const char* steam;
  const char* mixture;  // "" for none
};
// The order here is the order of the rows on the panel. The first rows have no mixture value and
// leave that column empty.
const StateRow kStateRows[] = {
    {"mLiqVsat", "mGasVsat", ""},     {"mLiqVsats", "mGasVsats", ""},
    {"mLiqRhosat", "mGasRhosat", ""}, {"mLiqSound", "mGasSound", ""},
    {"mUliq", "mUgas", ""},           {"mHliq", "mHgas", ""},
    {"mAliq", "mAgas", ""},           {"mGliq", "mGgas", ""},
    {"mSliq", "mSgas", ""},           {"mCvliq", "mCvgas", ""},
    {"mCpliq", "mCpgas", ""},         {"mUliqs", "mUgass", "mUss"},
    {"mHliqs", "mHgass", "mHss"},     {"mAliqs", "mAgass", "mAss"},
    {"mGliqs", "mGgass", "mGss"},     {"mSliqs", "mSgass", "mSss"},
    {"mCvliqs", "mCvgass", "mCvs"},   {"mCpliqs", "mCpgass", "mCps"},
};
const StateRow kDecompressionRows[] = {
    {"mFrevliq", "mFrevgas", "mFrev0"}, {"mFirrliq", "mFirrgas", "mFirr0"},
    {"mWrevliq", "mWrevgas", "mWrev0"}, {"mWirrliq", "mWirrgas", "mWirr0"},
    {"mVrevliq", "mVrevgas", "mVrev0"}, {"mVirrliq", "mVirrgas", "mVirr0"},
};

}  // namespace

// Widens the view's default range until the visible points, the selection point and, with
// `curves`, the curves fit into it. Hidden objects and curves marked as references do not count. A
// view whose contents fit already is left untouched, so this can be called after every
// calculation.
void holdDiagramContents(CPlotView* view, bool curves)
{
  if (!view)
    return;
  const float inf = std::numeric_limits<float>::infinity();
  // The range starts inside out, so the first point sets both ends: (3, 5) gives 3 to 3 and 5 to
  // 5. If no point is included, minX stays above maxX, and the test below the loop returns.
  PlotRange data{inf, -inf, inf, -inf};
  const auto include = [&data](float x, float y) {
    // A point with one coordinate that is not finite is dropped whole; an infinite one would
    // otherwise stretch the range without end.
    if (!std::isfinite(x) || !std::isfinite(y))
      return;
    data = {std::min(data.minX, x), std::max(data.maxX, x), std::min(data.minY, y),
            std::max(data.maxY, y)};
  };
  for (const GraphObjectPtr& o : view->graphObjects()) {
    if (o->isHidden())
      continue;
    // A labelled point is a CGraphPoint too and counts by its position, not by the extent of its
    // label. For curves, any_cast on a pointer gives null unless the object holds a
    // ReferenceCurve, so no exception arises for curves with another reference or none.
    if (const auto* p = dynamic_cast<const CGraphPoint*>(o.get()))
      include(p->getX(), p->getY());
    else if (const auto* c = dynamic_cast<const CGraphCurve*>(o.get());
             c && curves && !std::any_cast<ReferenceCurve>(&c->referenceObject()))
      for (const CurvePoint& q : c->points())
        include(q.x, q.y);
  }
  if (view->isSelectingPointVisible())
    include(view->selectedPointX(), view->selectedPointY());
  if (!(data.minX <= data.maxX))
    return;  // nothing to hold
  PlotRange defaults, shown, maximum;
  view->getDefaultXYRange(defaults.minX, defaults.maxX, defaults.minY, defaults.maxY);
  view->getXYRange(shown.minX, shown.maxX, shown.minY, shown.maxY);
  view->getMaxXYRange(maximum.minX, maximum.maxX, maximum.minY, maximum.maxY);
  const PlotRange widened = rangeHolding(defaults, data);
  if (widened == defaults)
    return;
  // The maximum range is widened around the new default range and set before it, so that the
  // default lies within the maximum when it is set.
  const PlotRange bound = rangeHolding(maximum, widened);
  view->setMaxXYRange(bound.minX, bound.maxX, bound.minY, bound.maxY);
  view->setDefaultXYRange(widened.minX, widened.maxX, widened.minY, widened.maxY);
  // A view that showed the old default range was not zoomed and is left to the new one. Any other
  // range is the user's choice and is set again after the limits have changed.
  if (!(shown == defaults))
    view->setXYRange(shown.minX, shown.maxX, shown.minY, shown.maxY);  // the user's zoom
  view->requestRedraw();
}

// Turns the described objects into graph objects and adds them in the order of the description.
// That order matters: applyOutcome finds the markers of the work diagram again by their position
// in the view's list.
void addDiagramContents(CPlotView* view, const DiagramContents& contents)
{
  if (!view)
    return;
  for (const DiagramObject& o : contents.objects) {
    GraphObjectPtr object;
    if (o.kind == DiagramObject::Kind::Curve) {
      auto c = std::make_shared<CGraphCurve>();
      for (const DiagramPoint& p : o.points)
        c->addPoint(p.x, p.y, p.isBreak);
      object = c;
    } else {
      std::shared_ptr<CGraphPoint> p;
      if (o.kind == DiagramObject::Kind::LabelledPoint) {
        auto s = std::make_shared<CGraphStringPoint>();
        s->setShowLabel(true);
        s->setLabel(QString::fromStdString(o.label));
        s->setOffsetX(o.labelOffsetX);
        s->setOffsetY(o.labelOffsetY);
        p = s;
      } else {
        p = std::make_shared<CGraphPoint>();
      }
      // A point object uses only the first of its points; with an empty list it stays where its
      // constructor put it.
      if (!o.points.empty())
        p->setPoint(o.points.front().x, o.points.front().y);
      p->setSelector(o.selector);
      p->setSize(o.size);
      object = p;
    }
    if (!o.name.empty())
      object->setName(QString::fromStdString(o.name));
    if (o.color != DiagramColor::Default)
      object->setColor(qColorOf(o.color));
    object->setHidden(o.hidden);
    if (o.reference.has_value())
      object->setReferenceObject(o.reference);
    view->addGraphObject(object);
    if (o.inLegend)
      view->includesIntoLegend(object);
  }
}

DocumentWindow::DocumentWindow(AppController* controller, std::unique_ptr<DocumentCore> core,
                               QWidget* parent)
    : QMainWindow(parent), mController(controller), mCore(std::move(core))
{
  // The window deletes itself once a close is accepted, so it must live on the heap, and a pointer
  // to it is no longer valid after that.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  mEOSName = new QLabel;
  mEOSName->setObjectName(QStringLiteral("mEOSName"));
  layout->addWidget(mEOSName);
  mTabView = new QTabWidget;
  // The pages are added in the order of documentTabs, because updatePanel uses the current tab's
  // index to look up its entry in that table. The panel's menu index must agree with this order
  // too.
  for (const DocumentTab& tab : documentTabs()) {
    QWidget* page = buildPanel(tab.panel);
    page->setObjectName(QString::fromLatin1(tab.identifier));
    mTabView->addTab(page, QString::fromLatin1(tab.title));
  }
  layout->addWidget(mTabView, 1);
  setCentralWidget(central);
  buildMenus();
  // Connected only after the tabs are added, since adding the first one already changes the
  // current index. Before loadWindow has run there are no plot views to draw into, so mLoaded
  // holds the calculation back while the check marks still follow.
  connect(mTabView, &QTabWidget::currentChanged, this, [this] {
    updateCheckMarks();
    if (mLoaded)
      showSelectedPanel();
  });
  setFilePath(QString());
  resize(1280, 860);
}

// The maps hold plain pointers to widgets that belong to their Qt parents. They are still alive in
// this body, because the base class deletes the children only afterwards.
DocumentWindow::~DocumentWindow()
{
  // the exsolution job ends (after the curve in progress) before the diagram it draws into
  mCore->exsolutionJob().close();
  // The base class closes the window after the document is gone, and a field that loses the
  // focus then would still send its calculation: cut the fields off first.
  for (QLineEdit* edit : std::as_const(mFields))
    disconnect(edit, nullptr, this, nullptr);
  for (StepperWidget* s : std::as_const(mSteppers))
    disconnect(s, nullptr, this, nullptr);
  for (QListWidget* l : std::as_const(mLists))
    disconnect(l, nullptr, this, nullptr);
  if (mCurveTable)
    disconnect(mCurveTable, nullptr, this, nullptr);
}

// Gives null for an unknown container name, so callers test the result before they draw.
CPlotView* DocumentWindow::plotView(const QString& name) const
{
  CDrawPlotView* c = container(name);
  return c ? c->plotView() : nullptr;
}

// ---- construction ---------------------------------------------------------------------------

void DocumentWindow::addFieldRow(QGridLayout* grid, int row, const char* name, int column)
{
  // A name missing from the field table adds nothing; its row in the grid simply stays empty.
  const PanelField* f = findPanelField(name);
  if (!f)
    return;
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumWidth(90);
  edit->setAlignment(Qt::AlignRight);
  const QString fieldName = QString::fromLatin1(name);
  // editingFinished comes with Return or when the field is left, not with each keystroke and not
  // from setText. So refreshFields can write results into the fields without starting another
  // calculation.
  if (f->input)
    connect(edit, &QLineEdit::editingFinished, this, [this, fieldName] { fieldEdited(fieldName); });
  else
    edit->setReadOnly(true);
  mFields.insert(fieldName, edit);
  // A row takes four columns: label, field, stepper and unit. The unit keeps its place when there
  // is no stepper, so that the units line up below each other.
  grid->addWidget(new QLabel(labelOf(*f)), row, column);
  grid->addWidget(edit, row, column + 1);
  // An empty stepper name means that the field has none.
  if (*f->stepper) {
    const std::string stepperName = f->stepper;
    const std::string fieldName = name;
    // The stepper asks the core for its limits and the field's value whenever it needs them,
    // rather than keeping copies that could go stale. The names are captured as strings of their
    // own because the callbacks outlive this call.
    auto* s = new StepperWidget([this, stepperName] { return mCore->fields().stepper(stepperName); },
                                [this, fieldName] { return mCore->fields().value(fieldName); });
    s->setObjectName(QString::fromLatin1(f->stepper));
    const QString qName = QString::fromLatin1(f->stepper);
    connect(s, &StepperWidget::stepped, this, [this, qName] { stepperUsed(qName); });
    mSteppers.insert(qName, s);
    grid->addWidget(s, row, column + 2);
  }
  grid->addWidget(new QLabel(QString::fromUtf8(f->unit)), row, column + 3);
}

void DocumentWindow::addResultColumns(QGridLayout* grid, int row,
                                      std::initializer_list<const char*> names, int column)
{
  // The first name stands for the whole row: its label and unit are shown once. With no names, or
  // a first name that is unknown, nothing is added.
  const PanelField* f = names.size() ? findPanelField(*names.begin()) : nullptr;
  if (!f)
    return;
  grid->addWidget(new QLabel(labelOf(*f)), row, column++);
  for (const char* name : names) {
    // An empty name puts no field into its cell, but the column still advances. Starting at column
    // 0, {"mLiqVsat", "mGasVsat", ""} gives the label in 0, fields in 1 and 2, a gap in 3 and the
    // unit in 4, the same column as in a row with a mixture.
    if (*name) {
      auto* edit = new QLineEdit;
      edit->setObjectName(QString::fromLatin1(name));
      edit->setReadOnly(true);
      edit->setAlignment(Qt::AlignRight);
      edit->setMinimumWidth(90);
      mFields.insert(QString::fromLatin1(name), edit);
      grid->addWidget(edit, row, column);
    }
    ++column;
  }
  grid->addWidget(new QLabel(QString::fromUtf8(f->unit)), row, column);
}

// A control without cells becomes a check box with the values 0 and 1; one with cells becomes a
// group of radio buttons whose value is the tag of the selected one. Both report to choiceChanged
// and are kept by name, so that refreshFields can set them.
QWidget* DocumentWindow::makeChoice(const ChoiceControl& control)
{
  const QString name = QString::fromLatin1(control.name);
  if (control.cells.empty()) {
    auto* box = new QCheckBox(QString::fromUtf8(control.title));
    box->setObjectName(name);
    // clicked comes only from the user, unlike toggled, which setChecked would send as well.
    // refreshFields can therefore set the box without starting a calculation.
    connect(box, &QCheckBox::clicked, this,
            [this, name](bool on) { choiceChanged(name, on ? 1 : 0); });
    mCheckBoxes.insert(name, box);
    return box;
  }
  auto* group = new QGroupBox(QString::fromUtf8(control.title));
  auto* row = new QHBoxLayout(group);
  auto* buttons = new QButtonGroup(group);
  buttons->setObjectName(name);
  for (const ChoiceCell& cell : control.cells) {
    auto* b = new QRadioButton(QString::fromUtf8(cell.title));
    // The tag becomes the button's id, by which refreshFields finds it again. A tag of -1 would
    // not work here, since Qt then picks an id of its own.
    buttons->addButton(b, cell.tag);
    row->addWidget(b);
  }
  connect(buttons, &QButtonGroup::idClicked, this,
          [this, name](int tag) { choiceChanged(name, tag); });
  mChoiceGroups.insert(name, buttons);
  return group;
}

// Makes the empty frame of a diagram and files it under its name; loadWindow later puts the plot
// view into it.
CDrawPlotView* DocumentWindow::makeContainer(const char* name)
{
  auto* c = new CDrawPlotView(QRect(0, 0, 420, 320));
  c->setObjectName(QString::fromLatin1(name));
  c->setMinimumSize(380, 290);
  mContainers.insert(QString::fromLatin1(name), c);
  return c;
}

QWidget* DocumentWindow::buildSaturationPanel()
{
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);

  for (const ChoiceControl& c : choiceControlTable())
    if (std::string(c.name) == "mFixTsat")
      column->addWidget(makeChoice(c));

  column->addWidget(
      makeFieldGroup("Saturation state", {"mTsat", "mTsatK", "mPsat", "mDepth", "mGravity", "mRho"}));

  auto* decompression = new QGroupBox(QStringLiteral("Decompression"));
  auto* decompressionGrid = new QGridLayout(decompression);
  int row = 0;
  for (const char* name : {"mPex", "mGasWt", "mFv0"})
    addFieldRow(decompressionGrid, row++, name);
  // `row` carries on from the loop above: the three fields take rows 0 to 2, and the check box
  // goes into row 3 across all four columns.
  for (const ChoiceControl& c : choiceControlTable())
    if (std::string(c.name) == "mUseEnthalpy")
      decompressionGrid->addWidget(makeChoice(c), row, 0, 1, 4);
  column->addWidget(decompression);

  // Saturated liquid, steam and the mixture (per gram) side by side
  auto* properties = new QGroupBox(QStringLiteral("Saturated liquid and steam"));
  auto* grid = new QGridLayout(properties);
  grid->addWidget(new QLabel(QStringLiteral("Liquid")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Steam")), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Mixture")), 0, 3);
  // Row 0 holds the column headings, so the values start at row 1.
  row = 1;
  auto addTableRow = [this](QGridLayout* g, int r, const StateRow& s) {
    addResultColumns(g, r, {s.liquid, s.steam, s.mixture});
  };
  for (const StateRow& s : kStateRows)
    addTableRow(grid, row++, s);
  column->addWidget(properties);

  auto* works = new QGroupBox(QStringLiteral("Decompression to the external pressure"));
  auto* worksGrid = new QGridLayout(works);
  worksGrid->addWidget(new QLabel(QStringLiteral("Liquid")), 0, 1);
  worksGrid->addWidget(new QLabel(QStringLiteral("Steam")), 0, 2);
  worksGrid->addWidget(new QLabel(QStringLiteral("Mixture")), 0, 3);
  row = 1;
  for (const StateRow& s : kDecompressionRows)
    addTableRow(worksGrid, row++, s);
  column->addWidget(works);
  column->addStretch(1);
  return makePanelPage(form, Panel::Saturation);
}

QGroupBox* DocumentWindow::makeFieldGroup(const char* title, const std::vector<const char*>& fields)
{
  auto* box = new QGroupBox(QString::fromUtf8(title));
  auto* grid = new QGridLayout(box);
  int row = 0;
  for (const char* name : fields)
    addFieldRow(grid, row++, name);
  return box;
}

// Lays out one tab: the form in a scroll area on the left, the panel's diagrams stacked on the
// right. The form must be complete when it comes here, because its size hint sets the width of the
// scroll area.
QWidget* DocumentWindow::makePanelPage(QWidget* form, Panel panel)
{
  auto* scroll = new QScrollArea;
  scroll->setWidget(form);
  scroll->setWidgetResizable(true);
  // wide enough for the form: only its height scrolls
  scroll->setMinimumWidth(form->sizeHint().width() +
                          scroll->verticalScrollBar()->sizeHint().width() +
                          2 * scroll->frameWidth());
  // With this bar off, a form wider than the scroll area would be cut off with no way to reach the
  // rest. The minimum width above prevents that by adding the vertical bar and both frame edges to
  // the form's width.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(scroll, 0);
  QVBoxLayout* diagrams = nullptr;
  for (const PlotSetup& s : plotSetups()) {
    if (s.panel == panel) {
      // The diagram column is made with the first matching setup, so a null pointer after the loop
      // means a panel without diagrams. The stretch then takes the spare width and keeps the form
      // at the left.
      if (!diagrams) {
        diagrams = new QVBoxLayout;
        layout->addLayout(diagrams, 1);
      }
      diagrams->addWidget(makeContainer(s.container), 1);
    }
  }
  if (!diagrams)
    layout->addStretch(1);
  return page;
}

QWidget* DocumentWindow::buildPanel(Panel panel)
{
  if (panel == Panel::Saturation)
    return buildSaturationPanel();
  if (panel == Panel::Exsolution)
    return buildExsolutionPanel();
  if (panel == Panel::Heating)
    return buildHeatingPanel();
  if (panel == Panel::Expansion)
    return buildExpansionPanel();
  if (panel == Panel::EruptionEnergy)
    return buildEruptionPanel();
  if (panel == Panel::Metastability)
    return buildMetastabilityPanel();
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  auto* inputs = new QGroupBox(QStringLiteral("Inputs"));
  auto* grid = new QGridLayout(inputs);
  int row = 0;
  for (const PanelField& f : panelFieldTable())
    if (f.panel == panel)
      addFieldRow(grid, row++, f.name);
  column->addWidget(inputs);
  for (const ChoiceControl& c : choiceControlTable())
    if (c.panel == panel)
      column->addWidget(makeChoice(c));
  column->addStretch(1);
  return makePanelPage(form, panel);
}

// Without a controller, the items that need one do nothing, except Quit, which then closes all
// windows itself.
void DocumentWindow::buildMenus()
{
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&New"), QKeySequence::New, this, [this] {
    if (mController)
      mController->onNewDocument();
  });
  file->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this, [this] {
    if (mController)
      mController->onOpenDocument(this);
  });
  file->addSeparator();
  file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, [this] { onSave(); });
  file->addAction(QStringLiteral("Save &As..."), QKeySequence::SaveAs, this,
                  [this] { onSaveAs(); });
  file->addAction(QStringLiteral("&Close"), QKeySequence::Close, this, [this] { close(); });
  file->addSeparator();
  file->addAction(QStringLiteral("&Preferences..."), QKeySequence::Preferences, this, [this] {
    if (mController)
      mController->showPreferencesPanel();
  });
  file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, this, [this] {
    if (mController)
      mController->onQuit();
    else
      QApplication::closeAllWindows();
  });

  QMenu* panels = menuBar()->addMenu(QStringLiteral("&Panels"));
  auto* group = new QActionGroup(this);
  for (const DocumentTab& tab : documentTabs()) {
    QAction* a = panels->addAction(QString::fromLatin1(tab.menuTitle));
    a->setCheckable(true);
    // Index 0 gets Ctrl+1, index 1 Ctrl+2 and so on. The sum gives digit keys only up to index 8,
    // which is Ctrl+9.
    a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + tab.index)));
    // An action group is exclusive by default, so one panel at a time carries the check mark.
    group->addAction(a);
    const int index = tab.index;
    connect(a, &QAction::triggered, this, [this, index] { selectTab(index); });
    mGoToActions.insert(index, a);
  }
  QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
  window->addAction(QStringLiteral("Results &Log"), QKeySequence(Qt::CTRL | Qt::Key_L), this,
                    [this] { onShowLogWindow(); });
  updateCheckMarks();
}

// Finishes the window after construction; a second call returns at once. The order counts: plot
// views first, then the defaults, then the inputs of the file over them, then the first
// calculations, and the modified mark last.
void DocumentWindow::loadWindow()
{
  if (mLoaded)
    return;
  for (const PlotSetup& s : plotSetups()) {
    CDrawPlotView* c = container(QString::fromLatin1(s.container));
    if (!c)
      continue;
    auto* view = new CPlotView(QRect(QPoint(0, 0), c->size()));
    c->setPlotView(view);
    if (s.hasRanges) {
      view->setMaxXYRange(s.maximumRange[0], s.maximumRange[1], s.maximumRange[2],
                          s.maximumRange[3]);
      view->setDefaultXYRange(s.defaultRange[0], s.defaultRange[1], s.defaultRange[2],
                              s.defaultRange[3]);
      view->setLabels(QString::fromUtf8(s.xLabel), QString::fromUtf8(s.yLabel));
    }
    view->setTicksNumber(kPlotTicks, kPlotTicks);
    view->setTicksDigits(kPlotTickDigits, kPlotTickDigits);
    if (s.hasLegend)
      view->setLegendPosition(s.legendX, s.legendY);
    if (s.showSelectionPoint)
      view->showSelectionPoint(true);
    view->setMarkShowsState(true);  // only the panel's calculations move it
    c->installButtons();
  }
  // The state of a file is restored over these defaults, and an entry that is missing or does not
  // fit keeps the value set here. Setting them later would wipe out what was restored.
  mCore->setDefaultValues();
  mCore->setMetastabilityDefaults();
  // a document read from a file: the inputs it kept, before the first calculations; its
  // curves with their progress shown and a way to stop
  {
    CurveListProgressUi& progress =
        mCurveListProgressUi ? *mCurveListProgressUi : applicationCurveListProgressUi();
    // The destructor ends the progress display when the block is left, also by an exception, so
    // that it cannot stay open over the window.
    const struct Finish {
      CurveListProgressUi& ui;
      ~Finish() { ui.finish(); }
    } finish{progress};
    mOpeningMessage = QString::fromStdString(
        mCore->restorePanelState([&progress](std::size_t done, std::size_t total) {
          return progress.advance(done, total);
        }));
  }
  // When a save would lose entries of the file, Save asks for a new name as Save As does, and the
  // file that was read keeps them. The first successful save lifts this.
  mSaveNeedsNewName = mCore->losesEntriesOnSave();
  // The eruption-energy tab calculates nothing when it is shown, so its results are worked out
  // here once from the defaults or the restored inputs.
  showPanelMessage(calculateEnergyParameters(mCore->fields()));
  refreshFields();
  reloadCurveTable();
  mLoaded = true;
  updatePanel();
  connectDiagramClicks();  // from now on a click in a diagram reaches its panel
  mEOSName->setText(QStringLiteral("Water model: %1").arg(QString::fromUtf8(mCore->modelLabel())));
  const QString availability = QString::fromStdString(mCore->availabilityMessage());
  if (!availability.isEmpty()) {
    auto* note = new QLabel(availability);
    note->setObjectName(QStringLiteral("availability"));
    // Widgets added this way are covered while showPanelMessage shows a message and come back when
    // it is cleared, so the two notes are not lost to a refusal.
    statusBar()->addWidget(note, 1);
  }
  if (!mOpeningMessage.isEmpty()) {
    auto* note = new QLabel(mOpeningMessage);
    note->setObjectName(QStringLiteral("openingMessage"));
    note->setWordWrap(true);
    statusBar()->addWidget(note, 1);
  }
  // The defaults, the restored inputs and the first calculations all write into the core. The mark
  // is cleared after them, so that a document just opened does not ask to be saved.
  mCore->markUnmodified();
}

// Showing a tab calculates its panel again, which can mark the document as modified though the
// user changed nothing. The mark is taken back only if it was not set before, so real changes
// still count.
void DocumentWindow::showSelectedPanel()
{
  const bool unmodified = !mCore->isModified();
  updatePanel();
  if (unmodified)
    mCore->markUnmodified();
}

// ---- panels ---------------------------------------------------------------------------------

void DocumentWindow::selectTab(int index)
{
  if (index >= 0 && index < mTabView->count())
    mTabView->setCurrentIndex(index);
}

void DocumentWindow::updateCheckMarks()
{
  const int current = mTabView ? mTabView->currentIndex() : -1;
  for (auto it = mGoToActions.begin(); it != mGoToActions.end(); ++it)
    it.value()->setChecked(it.key() == current);
}

// Brings the selected tab up to date: diagrams that are still empty are built first, so that the
// calculation finds the objects it moves.
void DocumentWindow::updatePanel()
{
  const int index = mTabView->currentIndex();
  if (index < 0)
    return;
  const std::string identifier = documentTabs()[static_cast<std::size_t>(index)].identifier;
  if (identifier == "saturation") {
    buildPTView();
    buildWorkSatView();
    onCalculateSaturationProperties(SaturationSender::None);
  } else if (identifier == "exsolution") {
    buildExsolView();
    onCalculateExsolProperties(ExsolutionSender::None);
  } else if (identifier == "heating") {
    onCalculateHeatingWork(HeatingSender::None);
  } else if (identifier == "expansion") {
    buildExpaPTView();
    buildExpaPSView();
    onCalculateExpansionWork(ExpansionSender::None);
  } else if (identifier == "metastability") {
    // the first rows of the lists whose diagram is empty, then the calculation
    const CPlotView* view1 = plotView(QStringLiteral("mGraphView1"));
    const CPlotView* view2 = plotView(QStringLiteral("mGraphView2"));
    // (or the rows a document read from a file kept)
    const PanelFields& f = mCore->fields();
    // A negative row means that none is selected yet, and the given first row is used instead: 0
    // for the state pair and the X variable, 1 for the Y variable. A row kept from a file wins
    // over both.
    auto rowOr = [&f](const char* list, int first) {
      const int row = f.selectedRow(list);
      return row >= 0 ? row : first;
    };
    // Only an empty diagram selects rows here; coming back to the tab later leaves the user's
    // selection and its diagram as they are.
    if (view1 && view1->graphObjects().empty())
      selectListRow(QStringLiteral("mChoiceView"), rowOr("mChoiceView", 0));
    if (view2 && view2->graphObjects().empty()) {
      selectListRow(QStringLiteral("mMetaVarXView"), rowOr("mMetaVarXView", 0));
      selectListRow(QStringLiteral("mMetaVarYView"), rowOr("mMetaVarYView", 1));
    }
    onCalculateMetaProperties(MetaSender::None);
  }
  // the eruption-energy tab calculates nothing when it is shown
}

void DocumentWindow::buildPTView()
{
  CPlotView* view = plotView(QStringLiteral("mPTView"));
  if (!view || !view->graphObjects().empty())
    return;
  addDiagramContents(view, buildPTDiagram(mCore->tables()));
  holdDiagramContents(view, true);
  view->requestRedraw();
}

// Builds the work diagram only while the view is empty. To build it again with other inputs the
// view must be purged first, as onChangePex does.
void DocumentWindow::buildWorkSatView()
{
  CPlotView* view = plotView(QStringLiteral("mSatWorkView"));
  const bool flowMode = mCore->fields().choice("mUseEnthalpy") == 1;
  if (!view || !view->graphObjects().empty())
    return;
  std::string note;
  addDiagramContents(view, buildWorkDiagram(*mCore, note));
  // a diagram without curves says why in the log
  if (kaldux::ResultsLog* log = kaldux::resultsLog(); log && !note.empty())
    log->appendString1("Work diagram: " + note);
  // Remembers the mode the objects in the view were built with, which is not always the current
  // state of the check box. applyOutcome needs it to find the markers, whose positions depend on
  // the mode.
  mWorkViewFlowMode = flowMode;
  holdDiagramContents(view, true);
  view->requestRedraw();
}

// The work diagram depends on the external pressure and the flow mode, so a change of either
// discards it. Without the purge, buildWorkSatView would see a filled view and keep the old
// curves.
void DocumentWindow::onChangePex()
{
  if (CPlotView* view = plotView(QStringLiteral("mSatWorkView"))) {
    view->purge();
    view->requestRedraw();
  }
  buildWorkSatView();
  onCalculateSaturationProperties(SaturationSender::Document);
}

void DocumentWindow::onCalculateSaturationProperties(SaturationSender sender)
{
  applyOutcome(calculateSaturationProperties(*mCore, sender));
}

// Shows the result of a saturation calculation: selection points and markers first, then the
// fields, the focus and the message.
void DocumentWindow::applyOutcome(const SaturationOutcome& outcome)
{
  if (CPlotView* pt = plotView(QStringLiteral("mPTView"))) {
    // the marker of a state not calculated goes
    pt->showSelectionPoint(outcome.ptSelection.has_value());
    if (outcome.ptSelection)
      pt->setSelectedPoint(outcome.ptSelection->x, outcome.ptSelection->y);
    holdDiagramContents(pt, true);
  }
  if (CPlotView* work = plotView(QStringLiteral("mSatWorkView"))) {
    // The positions of the markers count the objects in the order addDiagramContents added them.
    // All markers are hidden first, and only those with a new place are shown again, so none is
    // left at an earlier state. A position past the end, as in a diagram without curves, is
    // skipped.
    const std::vector<GraphObjectPtr> objects = work->graphObjects();
    // a marker whose work is not shown (none calculated, or works refused) goes
    for (std::size_t position : workDiagramMarkerPositions(mWorkViewFlowMode))
      if (position < objects.size())
        objects[position]->setHidden(true);
    for (const MarkerMove& m : outcome.workMarkers) {
      if (m.position >= objects.size())
        continue;
      if (auto* p = dynamic_cast<CGraphPoint*>(objects[m.position].get())) {
        p->setPoint(m.x, m.y);
        p->setHidden(false);
      }
    }
    if (outcome.workSelectionX)
      work->setSelectedPointX(*outcome.workSelectionX);
    // Done after the markers have moved, so that one outside the default range widens it and stays
    // in sight.
    holdDiagramContents(work, true);
    work->requestRedraw();
  }
  refreshFields();
  // the leading input's field takes the focus unless the user is in a field already
  if (!outcome.firstResponder.empty() && !focusWidget()) {
    // focusWidget() asked of the window also names a field that holds its focus while another
    // window is active, so the user's place is kept in that case as well.
    if (QLineEdit* edit = field(QString::fromStdString(outcome.firstResponder)))
      edit->setFocus();
  }
  showPanelMessage(outcome.message);
}

QLabel* DocumentWindow::makeFluidLabel(const char* name)
{
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  mFluidLabels.insert(QString::fromLatin1(name), label);
  return label;
}

void DocumentWindow::showFluid(const char* label, const std::string& fluid)
{
  if (QLabel* l = fluidLabel(QString::fromLatin1(label)))
    l->setText(fluid.empty() ? QString()
                             : QStringLiteral("Fluid: %1").arg(QString::fromStdString(fluid)));
}

void DocumentWindow::showPanelMessage(const std::string& message)
{
  // a refusal stays in sight until the next calculation, which clears it
  if (message.empty())
    statusBar()->clearMessage();
  else
    statusBar()->showMessage(QString::fromStdString(message));
}

void DocumentWindow::onShowLogWindow()
{
  CLogWindow* log = CLogWindow::sharedLogWindowCtroller();
  // Read before showWindow, which would make it true in any case. A log that was already open
  // needs nothing more; for one just opened, the current panel calculates again so that its report
  // appears there.
  const bool wasVisible = log->isVisible();
  log->showWindow();
  if (wasVisible)
    return;
  // The numbers are tab positions and must follow the order of documentTabs; 4 is the
  // eruption-energy tab.
  if (mTabView->currentIndex() == 0)
    onCalculateSaturationProperties(SaturationSender::None);
  else if (mTabView->currentIndex() == 1)
    onCalculateExsolProperties(ExsolutionSender::None);
  else if (mTabView->currentIndex() == 2)
    onCalculateHeatingWork(HeatingSender::None);
  else if (mTabView->currentIndex() == 3)
    onCalculateExpansionWork(ExpansionSender::None);
  else if (mTabView->currentIndex() == 5)
    onCalculateMetaProperties(MetaSender::None);
  // the eruption-energy panel writes no report
}

// ---- user input -----------------------------------------------------------------------------

void DocumentWindow::fieldEdited(const QString& name)
{
  QLineEdit* edit = field(name);
  if (!edit)
    return;
  // The typed text goes into the core before any handler runs, because the calculations read the
  // core's fields and not the widgets. The exsolution and metastability handlers return true when
  // the field was theirs, which ends the search.
  mCore->fields().setText(name.toStdString(), edit->text().toStdString());
  if (exsolutionFieldEdited(name) || metastabilityFieldEdited(name))
    return;
  const PanelField* f = findPanelField(name.toStdString());
  if (f && f->panel == Panel::Heating)
    return heatingFieldEdited(name);
  if (f && f->panel == Panel::EruptionEnergy)
    return eruptionFieldEdited(name);
  if (f && f->panel == Panel::Expansion)
    return expansionFieldEdited(name);
  if (!f || f->panel != Panel::Saturation)
    return;
  // The external pressure rebuilds the work diagram as well. For the two temperature fields the
  // sender tells the calculation which one was typed into; every other saturation field calculates
  // without a sender.
  if (name == QLatin1String("mPex"))
    onChangePex();
  else if (name == QLatin1String("mTsat"))
    onCalculateSaturationProperties(SaturationSender::CelsiusField);
  else if (name == QLatin1String("mTsatK"))
    onCalculateSaturationProperties(SaturationSender::KelvinField);
  else
    onCalculateSaturationProperties(SaturationSender::None);
}

// Offers the stepper to one panel after another. The first that knows the name handles it and ends
// the call, so a stepper's name must belong to one panel only.
void DocumentWindow::stepperUsed(const QString& name)
{
  const std::string stepperName = name.toStdString();
  switch (applySaturationStepper(*mCore, stepperName)) {
    case SaturationStepAction::ChangePex:
      onChangePex();
      return;
    case SaturationStepAction::Calculate:
      onCalculateSaturationProperties(SaturationSender::None);
      if (stepperName == "mSpinFv0") {
        // The outcome sets only the X of the work diagram's selection point. For this stepper its
        // Y is moved here to the new work, after the calculation has produced it; without a value
        // the point stays at its height.
        const std::optional<double> w = mCore->fields().exactValue("mWrev0");
        CPlotView* work = plotView(QStringLiteral("mSatWorkView"));
        if (w && work)
          work->setSelectedPointY(static_cast<float>(*w));
      }
      return;
    case SaturationStepAction::None:
      break;
  }
  if (exsolutionStepperUsed(stepperName) || metastabilityStepperUsed(stepperName))
    return;
  if (applyHeatingStepper(*mCore, stepperName)) {
    onCalculateHeatingWork(HeatingSender::Document);  // the Celsius fields lead
    return;
  }
  if (expansionStepperUsed(stepperName))
    return;
  std::string message;
  if (applyEruptionStepper(mCore->fields(), stepperName, message)) {
    refreshFields();
    showPanelMessage(message);
    return;
  }
  // a stepper of another panel writes its value into its field
  for (const PanelField& f : panelFieldTable()) {
    if (stepperName == f.stepper) {
      if (const Stepper* s = mCore->fields().stepper(stepperName))
        mCore->fields().setValue(f.name, s->value);
    }
  }
  refreshFields();
}

void DocumentWindow::choiceChanged(const QString& name, int value)
{
  // Stored before any calculation reads it. A choice that no branch below names, and that is not
  // the metastability panel's, is only stored.
  mCore->fields().setChoice(name.toStdString(), value);
  if (metastabilityChoiceChanged(name))
    return;
  if (name == QLatin1String("mFixTsat")) {
    onCalculateSaturationProperties(SaturationSender::None);
  } else if (name == QLatin1String("mUseEnthalpy")) {
    // the work diagram's markers depend on the mode it was built in: rebuild it
    onChangePex();
  } else if (name == QLatin1String("mCalMagmaMassUnit")) {
    onCalculateEnergyParameters();
  } else if (name == QLatin1String("mExpaPhase3")) {
    onCalculateExpansionWork(ExpansionSender::None);
  }
}

// Copies the core's state into the widgets: texts, whether fields can be edited, steppers and
// choices. None of this comes back as user input, since the edit and click signals are not sent by
// these setters.
void DocumentWindow::refreshFields()
{
  const PanelFields& f = mCore->fields();
  for (auto it = mFields.begin(); it != mFields.end(); ++it) {
    const std::string name = it.key().toStdString();
    const QString text = QString::fromStdString(f.text(name));
    // Setting the same text again would still move the cursor and drop the selection in the field
    // the user is working in.
    if (it.value()->text() != text)
      it.value()->setText(text);
    const PanelField* pf = findPanelField(name);
    // A result field is never editable; an input field only while the core allows it, for instance
    // not while another input leads.
    showEditable(it.value(), pf && pf->input && f.isEditable(name));
    it.value()->setEnabled(f.isEnabled(name));
  }
  for (StepperWidget* s : mSteppers)
    s->refresh();
  for (auto it = mChoiceGroups.begin(); it != mChoiceGroups.end(); ++it) {
    const int tag = f.choice(it.key().toStdString());
    QButtonGroup* group = it.value();
    if (QAbstractButton* b = group->button(tag)) {
      b->setChecked(true);
    } else if (QAbstractButton* checked = group->checkedButton()) {
      // The stored tag belongs to no button, so none may look selected. An exclusive group refuses
      // to uncheck its selected button, so it is made non-exclusive for this one step.
      group->setExclusive(false);
      checked->setChecked(false);
      group->setExclusive(true);
    }
  }
  for (auto it = mCheckBoxes.begin(); it != mCheckBoxes.end(); ++it)
    it.value()->setChecked(f.choice(it.key().toStdString()) == 1);
}

// ---- file -----------------------------------------------------------------------------------

void DocumentWindow::setFilePath(const QString& path)
{
  mFilePath = path;
  setWindowTitle(QStringLiteral("%1 - Tavol").arg(displayName()));
}

QString DocumentWindow::displayName() const
{
  if (!mFilePath.isEmpty())
    return QFileInfo(mFilePath).fileName();
  // The first new document is plain "Untitled"; the number appears from 2 on, as in "Untitled 2".
  return mUntitledNumber > 1 ? QStringLiteral("Untitled %1").arg(mUntitledNumber)
                             : QStringLiteral("Untitled");
}

void DocumentWindow::setUntitledNumber(int number)
{
  mUntitledNumber = number;
  // The path stays the same; this call only rebuilds the window title with the new number.
  setFilePath(mFilePath);
}

// Writes the document and, only once the file is complete, takes over the path and clears the
// modified mark. After a failure the window keeps its old path and still counts as modified, and
// `error`, which may be null, gets the text for the user.
bool DocumentWindow::saveToFile(const QString& path, QString* error)
{
  // bytes that would not open again are not written: the file keeps what it held
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!mCore->fileData(bytes, why)) {
    if (error)
      *error = QStringLiteral("The document could not be saved as \"%1\": %2.")
                   .arg(QFileInfo(path).fileName(), QString::fromStdString(why));
    return false;
  }
  // written whole through a temporary file; a device or a FIFO is refused, never replaced
  if (!kaldux::AtomicFile::writeWhole(QFile::encodeName(path).toStdString(), bytes.data(),
                                      bytes.size(), &why)) {
    if (error)
      *error = QStringLiteral("The document could not be saved as \"%1\": %2.")
                   .arg(QFileInfo(path).fileName(), QString::fromStdString(why));
    return false;
  }
  setFilePath(path);
  // The document now stands in a file it wrote itself, so the next Save can go straight to this
  // path.
  mSaveNeedsNewName = false;
  mCore->markUnmodified();
  return true;
}

// Returns true only when the file was written; closeEvent relies on this when the user chooses to
// save before closing.
bool DocumentWindow::onSave()
{
  if (mFilePath.isEmpty() || mSaveNeedsNewName)
    return onSaveAs();
  QString error;
  if (!saveToFile(mFilePath, &error)) {
    QMessageBox::warning(this, QStringLiteral("Tavol"), error);
    return false;
  }
  return true;
}

bool DocumentWindow::onSaveAs()
{
  QFileDialog dialog(this, QStringLiteral("Save As"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets this one: "run" is saved as "run.tavol".
  dialog.setDefaultSuffix(QStringLiteral("tavol"));
  dialog.setNameFilters({QStringLiteral("Tavol documents (*.tavol)"),
                         QStringLiteral("All files (*)")});
  // A cancelled dialog counts as not saved and shows no warning, unlike a failed write.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  QString error;
  if (!saveToFile(dialog.selectedFiles().constFirst(), &error)) {
    QMessageBox::warning(this, QStringLiteral("Tavol"), error);
    return false;
  }
  return true;
}

CloseAnswer DocumentWindow::askToSave()
{
  // A function set in mCloseQuestion answers in place of the message box.
  if (mCloseQuestion)
    return mCloseQuestion();
  const QString name = displayName();
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Tavol"),
                  QStringLiteral("Do you want to save the changes made to the document \"%1\"?")
                      .arg(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setInformativeText(QStringLiteral("Your changes will be lost if you don't save them."));
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return CloseAnswer::Save;
    case QMessageBox::Discard:
      return CloseAnswer::Discard;
    // Cancel, Escape and closing the box all end here.
    default:
      return CloseAnswer::Cancel;
  }
}

void DocumentWindow::closeEvent(QCloseEvent* event)
{
  // a field being edited sends its calculation first, so that its value counts
  if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
    focus->clearFocus();
  // The modified mark is read only after the field above has given up the focus, since its
  // calculation may just have set it. A window that was never loaded holds no input of the user
  // and counts as unmodified. Ignoring the event keeps the window open; accepting it also deletes
  // the window.
  if (mayCloseDocument(mLoaded && isModified(), [this] { return askToSave(); },
                       [this] { return onSave(); }))
    event->accept();
  else
    event->ignore();
}

}  // namespace tavol
