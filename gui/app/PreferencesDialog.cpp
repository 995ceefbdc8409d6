/*
 * Builds the panel's widgets in the constructor and then only shows and hides them, so their
 * contents outlive a closing. showWithStoredChoices must therefore be the way to open it: it
 * reloads the widgets from the controller and wipes out choices left by a cancelled visit. Until
 * OK hands the checked model and both colours to the controller, changes live in the widgets
 * alone.
 */
#include "gui/app/PreferencesDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/app/AppController.h"
#include "gui/app/WaterModels.h"
#include "gui/plot/ColorSwatch.h"

namespace tavol {

namespace {

// The colour dialog returns an invalid colour when the user cancels it, and the swatch then keeps
// its colour. Only the swatch changes here; nothing is stored.
void pickColor(ColorSwatch* swatch, QWidget* parent)
{
  const QColor c = QColorDialog::getColor(swatch->color(), parent);
  if (c.isValid())
    swatch->setColor(c);
}

}  // namespace

// The swatches and group boxes are created without a parent; adding them to the layouts gives them
// one, and that parent deletes them.
PreferencesDialog::PreferencesDialog(AppController* controller, QWidget* parent)
    : QDialog(parent),
      mController(controller),
      mEquationOfStateChoice(new QButtonGroup(this)),
      mBackColorPlotArea(new ColorSwatch),
      mBackColorMarginArea(new ColorSwatch)
{
  setWindowTitle(QStringLiteral("Preferences"));
  auto* layout = new QVBoxLayout(this);

  auto* models = new QGroupBox(QStringLiteral("Equation of state of water"));
  auto* modelLayout = new QVBoxLayout(models);
  for (const WaterModelInfo& m : waterModels()) {
    // "&" would mark a shortcut key: the label shows it as it is written
    auto* button = new QRadioButton(QString::fromUtf8(m.label).replace(QLatin1Char('&'),
                                                                       QLatin1String("&&")));
    button->setEnabled(isWaterModelAvailable(m.number));
    if (!button->isEnabled())
      button->setToolTip(QStringLiteral("Not available in this version"));
    // The model number serves as the button's id, so checkedId and button(number) translate
    // between choice and model without a separate table, whatever the order of the list.
    mEquationOfStateChoice->addButton(button, m.number);
    modelLayout->addWidget(button);
  }
  // a document keeps the model it was created with
  auto* scope = new QLabel(QStringLiteral(
      "The water model applies to documents created afterwards (new ones, and opened files "
      "that do not name their model); a document keeps the model it was created with, also "
      "in its file."));
  scope->setObjectName(QStringLiteral("modelScope"));
  scope->setWordWrap(true);
  modelLayout->addWidget(scope);
  layout->addWidget(models);

  auto* colours = new QGroupBox(QStringLiteral("Plot colours"));
  auto* colourLayout = new QFormLayout(colours);
  colourLayout->addRow(QStringLiteral("Plot area"), mBackColorPlotArea);
  colourLayout->addRow(QStringLiteral("Margin area"), mBackColorMarginArea);
  connect(mBackColorPlotArea, &QToolButton::clicked, this,
          [this] { pickColor(mBackColorPlotArea, this); });
  connect(mBackColorMarginArea, &QToolButton::clicked, this,
          [this] { pickColor(mBackColorMarginArea, this); });
  layout->addWidget(colours);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::onValidatePreferences);
  connect(buttons, &QDialogButtonBox::rejected, this, &PreferencesDialog::onCancelPreferences);
  layout->addWidget(buttons);
}

void PreferencesDialog::showWithStoredChoices()
{
  // A number without a button gives null and leaves the previous selection as it was. A disabled
  // button can still be checked from code, so a stored model that is unavailable shows as
  // selected.
  if (QAbstractButton* b = mEquationOfStateChoice->button(mController->getEquationNumber()))
    b->setChecked(true);
  mBackColorPlotArea->setColor(mController->preferences().color(Preferences::kPlotAreaKey));
  mBackColorMarginArea->setColor(mController->preferences().color(Preferences::kMarginAreaKey));
  show();
  raise();
  activateWindow();
}

void PreferencesDialog::onValidatePreferences()
{
  // checkedId is -1 when no button is checked, so that value can reach the controller.
  mController->validatePreferences(mEquationOfStateChoice->checkedId(),
                                   mBackColorPlotArea->color(), mBackColorMarginArea->color());
  hide();
}

void PreferencesDialog::onCancelPreferences()
{
  // The abandoned choices stay in the widgets until the next showWithStoredChoices overwrites
  // them.
  hide();
}

}  // namespace tavol
