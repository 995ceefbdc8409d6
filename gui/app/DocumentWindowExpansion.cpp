// The expansion panel of the document window: its form (state 3 by temperature and pressure or
// depth, its properties per mole and per gram, the decompression to the external pressure),
// its pressure-temperature and pressure-entropy diagrams with the isentrope of state 3, and its
// actions.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/app/DocumentWindow.h"
#include "gui/plot/CDrawPlotView.h"
#include "gui/plot/CPlotView.h"

namespace tavol {

// Builds the expansion form and brings the results of its calculations into the fields, the fluid
// label and the two diagrams. Edited fields and steppers are first mapped to an action, which
// starts one of two calculations. Both hand their outcome to applyExpansionOutcome, which updates
// the display in one place. The diagrams get their fixed curves once, while they are still empty.
// The isentrope of state 3 is the object that follows those curves, found by counting, so the base
// counts must match what the diagram builders add.
QWidget* DocumentWindow::buildExpansionPanel()
{
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  auto choice = [this](const char* name, bool shownOnly) {
    for (const ChoiceControl& c : choiceControlTable()) {
      if (std::string(c.name) != name)
        continue;
      QWidget* box = makeChoice(c);
      if (shownOnly) {
        // a result: shown, never clicked
        for (QAbstractButton* b : choiceGroup(QString::fromLatin1(name))->buttons()) {
          // Without the mouse and without focus the buttons cannot be changed by the user, yet
          // they are not greyed as disabled ones would be.
          b->setAttribute(Qt::WA_TransparentForMouseEvents);
          b->setFocusPolicy(Qt::NoFocus);
        }
      }
      return box;
    }
    // The cast gives both returns the type QWidget*; a bare nullptr would make the deduced return
    // types differ and the lambda would not compile.
    return static_cast<QWidget*>(nullptr);
  };

  auto* state = new QGroupBox(QStringLiteral("State 3"));
  auto* stateGrid = new QGridLayout(state);
  stateGrid->addWidget(choice("mExpaPhase3", false), 0, 0, 1, 8);
  addFieldRow(stateGrid, 1, "mExpaT3");
  addFieldRow(stateGrid, 1, "mExpaTK3", 4);
  addFieldRow(stateGrid, 2, "mExpaP3");
  addFieldRow(stateGrid, 3, "mExpaDepth");
  addFieldRow(stateGrid, 4, "mExpaRho");
  addFieldRow(stateGrid, 5, "mExpaGravity");
  addFieldRow(stateGrid, 6, "mExpaP5");
  stateGrid->addWidget(makeFluidLabel("mExpaFluid3"), 7, 0, 1, 8);
  column->addWidget(state);

  auto* properties = new QGroupBox(QStringLiteral("Properties of state 3"));
  auto* grid = new QGridLayout(properties);
  // Each pair is one row: the molar quantity, then the same per gram. An empty second name marks a
  // quantity with a single form, such as mExpaRho3.
  const std::pair<const char*, const char*> rows[] = {
      {"mExpaV3", "mExpaVs3"}, {"mExpaRho3", ""},       {"mExpaU3", "mExpaUs3"},
      {"mExpaH3", "mExpaHs3"}, {"mExpaA3", "mExpaAs3"}, {"mExpaG3", "mExpaGs3"},
      {"mExpaS3", "mExpaSs3"}, {"mExpaCv3", "mExpaCvs3"}, {"mExpaCp3", "mExpaCps3"},
  };
  int row = 0;
  for (const auto& [molar, perGram] : rows) {
    addResultColumns(grid, row, {molar});
    // Tests the first character, so an empty name adds nothing on the right; the row still
    // advances and the next pair stays aligned.
    if (*perGram)
      addResultColumns(grid, row, {perGram}, 3);
    ++row;
  }
  column->addWidget(properties);

  auto* expansion = new QGroupBox(QStringLiteral("Decompression to the external pressure"));
  auto* expansionGrid = new QGridLayout(expansion);
  row = 0;
  expansionGrid->addWidget(choice("mExpaFluidDemixing", true), row++, 0, 1, 6);
  const std::pair<const char*, const char*> results[] = {
      {"mExpaT4", "mExpaP4"},           {"mExpaW4", "mExpaW5"},
      {"mExpaWrev", "mExpaWirr"},       {"mExpaExergy", ""},
      {"mExpaT5rev", "mExpaT5irr"},     {"mExpafmassrev5", "mExpafmassirr5"},
      {"mExpafvolrev5", "mExpafvolirr5"}, {"mExpaPspi", "mExpaTspi"},
  };
  for (const auto& [left, right] : results) {
    addResultColumns(expansionGrid, row, {left});
    if (*right)
      addResultColumns(expansionGrid, row, {right}, 3);
    ++row;
  }
  // The choice above took row 0 and the eight pairs rows 1 to 8, so this one lands in row 9.
  expansionGrid->addWidget(choice("mExpaSpi", true), row, 0, 1, 6);
  column->addWidget(expansion);
  column->addStretch(1);

  return makePanelPage(form, Panel::Expansion);
}

void DocumentWindow::buildExpaPTView()
{
  CPlotView* view = plotView(QStringLiteral("mExpaPTView"));
  // A view that already has objects is left alone, so a repeated call neither doubles the base
  // curves nor disturbs an isentrope added since.
  if (!view || !view->graphObjects().empty())
    return;
  addDiagramContents(view, buildExpansionPTDiagram(mCore->tables()));
  view->setLegendPosition(kExpansionPTLegend.x, kExpansionPTLegend.y);
  holdDiagramContents(view, true);
  view->requestRedraw();
}

void DocumentWindow::buildExpaPSView()
{
  CPlotView* view = plotView(QStringLiteral("mExpaPSView"));
  if (!view || !view->graphObjects().empty())
    return;
  addDiagramContents(view, buildExpansionPSDiagram(mCore->tables()));
  view->setLegendPosition(kExpansionPSLegend.x, kExpansionPSLegend.y);
  holdDiagramContents(view, true);
  view->requestRedraw();
}

void DocumentWindow::onCalculateExpansionWork(ExpansionSender sender)
{
  applyExpansionOutcome(calculateExpansionWork(*mCore, sender));
}

void DocumentWindow::onChangePressureParameters()
{
  applyExpansionOutcome(changePressureParameters(*mCore));
}

// Treats a missing part of the outcome as something to remove: no point hides the marker, and no
// isentrope takes the old curve away.
void DocumentWindow::applyExpansionOutcome(const ExpansionOutcome& outcome)
{
  refreshFields();
  showPanelMessage(outcome.message);
  showFluid("mExpaFluid3", outcome.fluid);
  CPlotView* pt = plotView(QStringLiteral("mExpaPTView"));
  CPlotView* ps = plotView(QStringLiteral("mExpaPSView"));
  // the markers of a state not calculated go, with its isentrope
  const auto mark = [](CPlotView* view, const std::optional<DiagramPoint>& p) {
    if (!view)
      return;
    view->showSelectionPoint(p.has_value());
    if (p)
      view->setSelectedPoint(p->x, p->y);
  };
  mark(pt, outcome.ptSelection);
  mark(ps, outcome.psSelection);

  // the isentrope replaces the one before; none is drawn without a point of it
  auto replace = [](CPlotView* view, std::size_t base, const DiagramObject* curve) {
    std::vector<GraphObjectPtr> objects = view->graphObjects();
    // One object more than the base means an isentrope is present, and being added last it sits at
    // index base: with a base of 3, four objects put it at index 3. Removing it brings the count
    // back to base before the new one is added.
    if (objects.size() == base + 1)
      view->removeGraphObject(objects[base]);
    if (curve)
      addDiagramContents(view, DiagramContents{{*curve}});
    view->requestRedraw();
  };
  const IsentropeCurves* curves = outcome.isentrope ? &*outcome.isentrope : nullptr;
  if (pt) {
    const std::size_t n = pt->graphObjects().size();
    // A view not yet built is skipped. A curve added to an empty view would make buildExpaPTView
    // return early, and the base curves would not be drawn.
    if (n == kExpansionPTBaseObjects || n == kExpansionPTBaseObjects + 1)
      replace(pt, kExpansionPTBaseObjects, curves ? &curves->pressureTemperature : nullptr);
  }
  if (ps)
    replace(ps, kExpansionPSBaseObjects, curves ? &curves->pressureEntropy : nullptr);
  holdDiagramContents(pt, true);
  holdDiagramContents(ps, true);
}

void DocumentWindow::expansionFieldEdited(const QString& name)
{
  switch (expansionFieldAction(name.toStdString())) {
    case ExpansionFieldAction::Calculate:
      onCalculateExpansionWork(ExpansionSender::None);
      break;
    case ExpansionFieldAction::CalculateFromKelvin:
      // The sender tells the calculation that the temperature was typed in kelvin, so that it can
      // start from that field and not from mExpaT3.
      onCalculateExpansionWork(ExpansionSender::KelvinField);
      break;
    case ExpansionFieldAction::ChangePressure:
      onChangePressureParameters();
      break;
    case ExpansionFieldAction::None:
      break;
  }
}

bool DocumentWindow::expansionStepperUsed(const std::string& stepper)
{
  // The stepper is applied to the core first, and only then does the calculation run on the
  // changed values. True means that a calculation was started, even if it ended in a message.
  switch (applyExpansionStepper(*mCore, stepper)) {
    case ExpansionStepAction::Calculate:
      onCalculateExpansionWork(ExpansionSender::None);
      return true;
    case ExpansionStepAction::ChangePressure:
      onChangePressureParameters();
      return true;
    case ExpansionStepAction::None:
      break;
  }
  return false;
}

}  // namespace tavol
