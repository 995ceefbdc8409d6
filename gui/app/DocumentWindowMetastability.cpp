// The document window's metastability panel: its form with the state-pair and variable
// lists, its calculation and its two diagrams.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include "gui/app/DocumentWindow.h"
#include "gui/app/MetastabilityDiagrams.h"
#include "gui/app/MetastableCurveList.h"
#include "gui/app/StepperWidget.h"
#include "gui/plot/CPlotView.h"

namespace tavol {

namespace {

// The fields of the state pairs' inputs that a pair switches, with their senders.
struct MetaInputField {
  const char* name;
  MetaSender sender;
};
// Only inputs are listed. The two entropies have senders of their own because they state one
// quantity in two units, and the calculation must know which was typed. A result such as mMetaU is
// absent, so editing it calculates nothing.
constexpr MetaInputField kMetaInputFields[] = {
    {"mMetaT", MetaSender::None},          {"mMetaTk", MetaSender::KelvinField},
    {"mMetaP", MetaSender::None},          {"mMetaV", MetaSender::None},
    {"mMetaRho", MetaSender::None},        {"mMetaS", MetaSender::EntropyField},
    {"mMetaSs", MetaSender::SpecificEntropyField},
};

// Keeps the order of the titles, so a row number of the list is also the index of its title.
QStringList rowsOf(const auto& titles)
{
  QStringList rows;
  for (const char* t : titles)
    rows << QString::fromUtf8(t);
  return rows;
}

// Labels, ranges and legend of a diagram, then its objects (the view emptied first).
void drawFramedDiagram(CPlotView* view, const FramedDiagram& d)
{
  const DiagramFrame& f = d.frame;
  view->setLabels(QString::fromUtf8(f.xLabel.c_str()), QString::fromUtf8(f.yLabel.c_str()));
  view->setMaxXYRange(f.maximumRange[0], f.maximumRange[1], f.maximumRange[2],
                      f.maximumRange[3]);
  view->setDefaultXYRange(f.defaultRange[0], f.defaultRange[1], f.defaultRange[2],
                          f.defaultRange[3]);
  // The old objects must go before the new ones are added, or each redraw would pile its curves on
  // those of the last.
  view->purge();
  view->setTicksNumber(kPlotTicks, kPlotTicks);
  view->setTicksDigits(kPlotTickDigits, kPlotTickDigits);
  // The legend position is optional; a frame without one sets none here.
  if (f.legend)
    view->setLegendPosition(f.legend->x, f.legend->y);
  addDiagramContents(view, d.contents);
  view->requestRedraw();
}

}  // namespace

// Makes a list whose selection is stored in the panel fields under the list's name, and registers
// it in mLists, where selectListRow finds it.
QListWidget* DocumentWindow::makeSelectionList(const char* name, const QStringList& rows,
                                               int visibleRows)
{
  auto* list = new QListWidget;
  const QString listName = QString::fromLatin1(name);
  list->setObjectName(listName);
  list->addItems(rows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // The height shows exactly visibleRows rows: with rows of 18 pixels, 6 of them and a frame of 1,
  // it is 110 pixels. The rows must be in the list by now, since the size hint of a missing row is
  // -1.
  list->setFixedHeight(list->sizeHintForRow(0) * visibleRows + 2 * list->frameWidth());
  // Connected after the rows are added, so filling the list cannot run the slot.
  connect(list, &QListWidget::currentRowChanged, this, [this, listName](int row) {
    // The row is stored first because listSelectionChanged reads it from the fields, not from the
    // widget.
    mCore->fields().setSelectedRow(listName.toStdString(), row);
    listSelectionChanged(listName);
    // a pair chosen while no state is shown (the last one was refused) is calculated from its
    // own inputs: the state, or why not
    if (listName == QLatin1String("mChoiceView") && mCore->fields().text("mMetaU").empty())
      onCalculateMetaProperties(MetaSender::None);
  });
  mLists.insert(listName, list);
  return list;
}

QWidget* DocumentWindow::buildMetastabilityPanel()
{
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);

  auto* pairs = new QGroupBox(QStringLiteral("Given"));
  auto* pairsColumn = new QVBoxLayout(pairs);
  // All the state pairs are visible at once, since the height is given as their full count.
  pairsColumn->addWidget(makeSelectionList("mChoiceView", rowsOf(statePairTitles()),
                                                  kStatePairCount));
  for (const ChoiceControl& c : choiceControlTable())
    if (std::string(c.name) == "mMetaPhase")
      pairsColumn->addWidget(makeChoice(c));
  column->addWidget(pairs);

  QGroupBox* state = makeFieldGroup("State", {"mMetaT", "mMetaTk", "mMetaP", "mMetaV",
                                              "mMetaRho", "mMetaS", "mMetaSs", "mMetaSound"});
  // The label goes below the last row of the group and spans its columns; if the group's layout
  // were not a grid, the cast would give null and the label would be left out.
  if (auto* grid = qobject_cast<QGridLayout*>(state->layout()))
    grid->addWidget(makeFluidLabel("mMetaFluid"), grid->rowCount(), 0, 1, grid->columnCount());
  column->addWidget(state);
  auto* energies = new QHBoxLayout;
  energies->addWidget(makeFieldGroup(
      "Per mole", {"mMetaU", "mMetaH", "mMetaA", "mMetaG", "mMetaCv", "mMetaCp"}));
  // Lists the quantities in the same order as the molar group, so that each stands beside its
  // counterpart.
  energies->addWidget(makeFieldGroup(
      "Per gram", {"mMetaUs", "mMetaHs", "mMetaAs", "mMetaGs", "mMetaCvs", "mMetaCps"}));
  column->addLayout(energies);

  auto* diagrams = new QGroupBox(QStringLiteral("Diagrams"));
  auto* grid = new QGridLayout(diagrams);
  grid->addWidget(new QLabel(QStringLiteral("x")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("y")), 0, 1);
  // Both axes list the same names, so a row number means the same variable in either list.
  grid->addWidget(makeSelectionList("mMetaVarXView", rowsOf(metaVariableNames()), 6), 1, 0);
  grid->addWidget(makeSelectionList("mMetaVarYView", rowsOf(metaVariableNames()), 6), 1, 1);
  // Rows 0 and 1 hold the labels and the lists, so the choices start at row 2, in the order of the
  // control table.
  int row = 2;
  for (const ChoiceControl& c : choiceControlTable())
    if (std::string(c.name) == "mMetaUseMolar" || std::string(c.name) == "mMetaNegativePressure")
      grid->addWidget(makeChoice(c), row++, 0, 1, 2);
  column->addWidget(diagrams);
  column->addWidget(buildCurveListBox());
  column->addStretch(1);
  return makePanelPage(form, Panel::Metastability);
}

// Selects a row from the program: the fields, the widget and the diagrams follow as after a click,
// but the slot's own calculation for a pair without a shown state is not run.
void DocumentWindow::selectListRow(const QString& name, int row)
{
  mCore->fields().setSelectedRow(name.toStdString(), row);
  if (QListWidget* list = mLists.value(name)) {
    // Without the blocker the widget's signal would run listSelectionChanged a second time. The
    // explicit call below is also needed when the row is unchanged, as the widget then sends no
    // signal.
    const QSignalBlocker quiet(list);
    // Takes the row back from the fields, so the widget shows what they hold and not merely what
    // was asked for.
    list->setCurrentRow(mCore->fields().selectedRow(name.toStdString()));
  }
  listSelectionChanged(name);
}

void DocumentWindow::listSelectionChanged(const QString& list)
{
  if (list == QLatin1String("mChoiceView")) {
    const int row = mCore->fields().selectedRow("mChoiceView");
    // The diagram is drawn for the new pair before its marker is placed, because the marker's
    // coordinates depend on the pair too. The inputs are switched last, and refreshFields then
    // shows them.
    buildGraphView1(row);
    updateSelectionGraphView1();
    setStatePairInputs(mCore->fields(), row);
    refreshFields();
  } else if (list == QLatin1String("mMetaVarXView") || list == QLatin1String("mMetaVarYView")) {
    buildGraphView2();
    updateSelectionGraphView2();
  }
}

void DocumentWindow::onCalculateMetaProperties(MetaSender sender)
{
  const MetaOutcome outcome = calculateMetaProperties(*mCore, sender);
  // A calculation that gave neither a state nor a message leaves the markers as they were; only a
  // refusal with a message hides them.
  if (!outcome.calculated && !outcome.message.empty()) {
    // the markers of a state not calculated go
    for (const QString& name : {QStringLiteral("mGraphView1"), QStringLiteral("mGraphView2")})
      if (CPlotView* view = plotView(name))
        view->showSelectionPoint(false);
  }
  if (outcome.marker1) {
    if (CPlotView* view = plotView(QStringLiteral("mGraphView1"))) {
      view->showSelectionPoint(true);
      view->setSelectedPoint(outcome.marker1->x, outcome.marker1->y);
      holdDiagramContents(view, false);
      view->updateStatusMessage();
    }
  }
  // Only the presence of marker2 counts here. The position is worked out again from the stored
  // state and the variables now chosen, so it fits the axes on display.
  if (outcome.marker2) {
    if (CPlotView* view = plotView(QStringLiteral("mGraphView2")))
      view->showSelectionPoint(true);
    updateSelectionGraphView2();
  }
  refreshFields();
  showPanelMessage(outcome.message);
  showFluid("mMetaFluid", outcome.fluid);
}

void DocumentWindow::buildGraphView1(int row)
{
  if (CPlotView* view = plotView(QStringLiteral("mGraphView1")))
    drawFramedDiagram(view, buildMetaDiagram1(mCore->tables(), row,
                                              mCore->fields().choice("mMetaNegativePressure") == 1));
}

// Moves the marker to the point that the fields give for the selected pair. If they give none, the
// marker stays where it was; showing or hiding it is left to onCalculateMetaProperties.
void DocumentWindow::updateSelectionGraphView1()
{
  CPlotView* view = plotView(QStringLiteral("mGraphView1"));
  const std::optional<DiagramPoint> p =
      metaDiagram1Marker(mCore->fields(), mCore->fields().selectedRow("mChoiceView"));
  if (view && p) {
    view->setSelectedPoint(p->x, p->y);
    view->updateStatusMessage();
  }
}

void DocumentWindow::buildGraphView2()
{
  CPlotView* view = plotView(QStringLiteral("mGraphView2"));
  if (!view)
    return;
  const PanelFields& f = mCore->fields();
  // With no fluid model loaded, the molar mass comes from the constant of WaterEOS.
  const double M = mCore->fluid() ? mCore->fluid()->M : kaldux::WaterEOS::kMolarMass;
  const std::optional<FramedDiagram> d = buildMetaDiagram2(
      mCore->tables(), mCore->metastability().curves, f.selectedRow("mMetaVarXView"),
      f.selectedRow("mMetaVarYView"), f.choice("mMetaUseMolar") != 0,
      f.choice("mMetaNegativePressure") == 1, M,
      modelCriticalPoint(mCore->fluid(), mCore->tables()));
  // If no diagram can be built for the chosen variables, the view keeps the one it has.
  if (d)
    drawFramedDiagram(view, *d);
}

// Reads the same variable rows and molar choice as buildGraphView2, so it must run again whenever
// one of them changes. Before a state has been calculated it does nothing.
void DocumentWindow::updateSelectionGraphView2()
{
  CPlotView* view = plotView(QStringLiteral("mGraphView2"));
  const std::optional<MetaState>& state = mCore->metastability().state;
  if (!view || !state)
    return;
  const PanelFields& f = mCore->fields();
  const DiagramPoint p = metaDiagram2Marker(*state, f.selectedRow("mMetaVarXView"),
                                            f.selectedRow("mMetaVarYView"),
                                            f.choice("mMetaUseMolar") != 0);
  view->setSelectedPointX(p.x);
  view->setSelectedPointY(p.y);
  holdDiagramContents(view, false);
  view->updateStatusMessage();
  view->requestRedraw();
}

bool DocumentWindow::metastabilityFieldEdited(const QString& name)
{
  for (const MetaInputField& input : kMetaInputFields) {
    if (name == QLatin1String(input.name)) {
      // A field that the current pair does not take as input is still recognised, but its edit
      // starts no calculation: it holds a result, not a given value.
      if (mCore->fields().isEditable(input.name))
        onCalculateMetaProperties(input.sender);
      return true;
    }
  }
  // The panel's other fields are reported as handled without any calculation; false tells the
  // caller that the field belongs elsewhere.
  const PanelField* f = findPanelField(name.toStdString());
  return f && f->panel == Panel::Metastability;
}

bool DocumentWindow::metastabilityStepperUsed(const std::string& stepper)
{
  // This stepper serves the curve list, not the state, so the fields are refreshed and no state is
  // calculated.
  if (stepper == "mMetaValueSpin") {
    applyMetaCurveStepper(mCore->fields());
    refreshFields();
    return true;
  }
  if (applyMetaStepper(*mCore, stepper) != MetaStepAction::Calculate)
    return false;
  onCalculateMetaProperties(MetaSender::None);
  return true;
}

// Redoes only what the choice affects, and returns false for a name that is not one of these
// choices.
bool DocumentWindow::metastabilityChoiceChanged(const QString& name)
{
  if (name == QLatin1String("mMetaUseMolar")) {
    // The molar choice enters the second diagram only. Its marker follows the redraw, since the
    // same state has other coordinates in the other unit.
    buildGraphView2();
    updateSelectionGraphView2();
  } else if (name == QLatin1String("mMetaNegativePressure")) {
    // The negative pressure choice is an argument of both diagrams, so both are drawn again.
    buildGraphView1(mCore->fields().selectedRow("mChoiceView"));
    buildGraphView2();
  } else if (name == QLatin1String("mMetaPhase")) {
    onCalculateMetaProperties(MetaSender::None);
  } else if (name == QLatin1String("mMetaCurveType")) {
    selectMetaCurveType(mCore->fields(), mCore->fields().choice("mMetaCurveType"),
                        mCore->tables());
    refreshFields();
  } else if (name == QLatin1String("mMetaCalcBiphasic")) {
    // The stepper is limited before the refresh, so that the fields show the value it was limited
    // to.
    limitMetaCurveStepper(mCore->fields(), mCore->tables());
    refreshCurveTypeCells();
    refreshFields();
  } else {
    return false;
  }
  return true;
}

}  // namespace tavol
