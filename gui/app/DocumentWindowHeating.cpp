// The heating panel of the document window: its form (pressure and the two temperatures, the
// two states side by side, the work) and its calculation.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/app/DocumentWindow.h"

namespace tavol {

QWidget* DocumentWindow::buildHeatingPanel()
{
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);

  auto* inputs = new QGroupBox(QStringLiteral("Heating at constant pressure"));
  auto* inputGrid = new QGridLayout(inputs);
  addFieldRow(inputGrid, 0, "mHeatingP");
  addFieldRow(inputGrid, 1, "mHeatingT0");
  addFieldRow(inputGrid, 1, "mHeatingTK0", 4);
  addFieldRow(inputGrid, 2, "mHeatingT1");
  addFieldRow(inputGrid, 2, "mHeatingTK1", 4);
  column->addWidget(inputs);

  auto* states = new QGroupBox(QStringLiteral("Initial and final states"));
  auto* grid = new QGridLayout(states);
  grid->addWidget(new QLabel(QStringLiteral("Initial")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Final")), 0, 2);
  int row = 1;
  for (const char* initial : heatingResultFields()) {
    // each quantity of the initial state (suffix 0) beside the same of the final state
    std::string final = initial;
    if (final.back() != '0')
      continue;
    final.back() = '1';
    if (const PanelField* f = findPanelField(final))
      addResultColumns(grid, row++, {initial, f->name});
  }
  column->addWidget(states);

  auto* work = new QGroupBox(QStringLiteral("Work P (V1 - V0)"));
  auto* workGrid = new QGridLayout(work);
  addResultColumns(workGrid, 0, {"mHeatingWork"});
  column->addWidget(work);
  column->addStretch(1);

  return makePanelPage(form, Panel::Heating);
}

void DocumentWindow::onCalculateHeatingWork(HeatingSender sender)
{
  const HeatingOutcome outcome = calculateHeatingWork(*mCore, sender);
  refreshFields();
  showPanelMessage(outcome.message);
}

void DocumentWindow::heatingFieldEdited(const QString& name)
{
  if (name == QLatin1String("mHeatingTK0"))
    onCalculateHeatingWork(HeatingSender::InitialKelvinField);
  else if (name == QLatin1String("mHeatingTK1"))
    onCalculateHeatingWork(HeatingSender::FinalKelvinField);
  else
    onCalculateHeatingWork(HeatingSender::None);
}

}  // namespace tavol
