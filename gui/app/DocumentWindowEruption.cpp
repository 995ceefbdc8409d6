// The eruption-energy panel of the document window: its form (the work, the water-rock
// mixture, the kinetic and gravitational shares, the erupted mass and its energy, every field
// with its stepper) and its actions.
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "gui/app/DocumentWindow.h"
#include "gui/app/EruptionEnergyPanel.h"

namespace tavol {

QWidget* DocumentWindow::buildEruptionPanel()
{
  struct Group {
    const char* title;
    std::initializer_list<const char*> fields;
    int row, column;  // place in the form
  };
  const Group groups[] = {
      {"Work of the water", {"mCalWork", "mCalDzeta", "mCalAvailableWork"}, 0, 0},
      {"Water-rock mixture",
       {"mCalSolidDensity", "mCalGravity", "mCalRockDrivenMass", "mCalWaterMassPercent",
        "mCalWaterVolumePercent", "mCalZmax", "mCalVmax"},
       1, 0},
      {"Kinetic and gravitational energy",
       {"mCalKineticPercent", "mCalGravitationalPercent", "mCalZ", "mCalV"}, 0, 1},
      {"Erupted magma and its energy",
       {"mCalMagmaMass", "mCalEnergyGJ", "mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"}, 1, 1},
  };
  auto* form = new QWidget;
  auto* columns = new QGridLayout(form);
  for (const Group& g : groups) {
    auto* box = new QGroupBox(QString::fromUtf8(g.title));
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const char* name : g.fields)
      addFieldRow(grid, row++, name);
    if (std::string(g.fields.begin()[0]) == "mCalMagmaMass") {
      // the unit of the magma mass beside it
      for (const ChoiceControl& c : choiceControlTable())
        if (std::string(c.name) == "mCalMagmaMassUnit")
          grid->addWidget(makeChoice(c), row, 0, 1, 4);
    }
    columns->addWidget(box, g.row, g.column, Qt::AlignTop);
  }
  columns->setRowStretch(2, 1);

  return makePanelPage(form, Panel::EruptionEnergy);
}

void DocumentWindow::onCalculateEnergyParameters()
{
  const std::string message = calculateEnergyParameters(mCore->fields());
  refreshFields();
  showPanelMessage(message);
}

void DocumentWindow::eruptionFieldEdited(const QString& name)
{
  std::string message;
  applyEruptionFieldEdit(mCore->fields(), name.toStdString(), message);
  refreshFields();
  showPanelMessage(message);
}

}  // namespace tavol
