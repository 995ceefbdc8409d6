/*
 * Edits the thickness and color of one curve in a modal dialog, applying each change to the curve
 * at once. setGraphCurve must come before startModalSession, because it records the values that
 * cancelling puts back. The curve is held weakly, so each use locks it first and skips the change
 * if it is gone.
 */
#include "gui/plot/CCurveSettingsWindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "gui/plot/CPlotView.h"
#include "gui/plot/SharedPanels.h"

namespace tavol {

namespace {

const char kFrameKey[] = "CurvesSettingsPanel";

}  // namespace

CCurveSettingsWindow* CCurveSettingsWindow::sharedCurvesSettingsCtroller()
{
  // Created on the first call and never deleted, so callers must not delete it.
  static CCurveSettingsWindow* const shared = new CCurveSettingsWindow;
  return shared;
}

CCurveSettingsWindow::CCurveSettingsWindow()
    : mThicknessMenu(new QComboBox(this)), mForeColorWell(new ColorSwatch(this))
{
  setWindowTitle(QStringLiteral("Curve settings"));
  mThicknessMenu->addItems({QStringLiteral("Normal thickness"), QStringLiteral("Double thickness"),
                            QStringLiteral("Triple thickness")});
  // activated fires only on a user's choice, so the setCurrentIndex calls in setGraphCurve do not
  // write back to the curve.
  connect(mThicknessMenu, &QComboBox::activated, this, &CCurveSettingsWindow::onChangeThickness);
  connect(mForeColorWell, &QToolButton::clicked, this, [this] {
    SharedColorPanel::show(mForeColorWell->color(), this,
                           [this](const QColor& c) { onChangeColor(c); }, this);
  });
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Thickness"), mThicknessMenu);
  form->addRow(QStringLiteral("Color"), mForeColorWell);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CCurveSettingsWindow::onOKButton);
  connect(buttons, &QDialogButtonBox::rejected, this, &CCurveSettingsWindow::onCancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  const QByteArray saved = QSettings().value(kFrameKey).toByteArray();
  if (!saved.isEmpty())
    restoreGeometry(saved);
}

void CCurveSettingsWindow::setGraphCurve(const GraphObjectPtr& curve)
{
  mGraphCurve = curve;
  if (!curve)
    return;
  mOldToolSizeFactor = curve->getToolSizeFactor();
  mOldForeColor = curve->color();
  if (mOldToolSizeFactor == 1.0f)
    mThicknessMenu->setCurrentIndex(0);
  else if (mOldToolSizeFactor == 2.0f)
    mThicknessMenu->setCurrentIndex(1);
  else if (mOldToolSizeFactor == 3.0f)
    mThicknessMenu->setCurrentIndex(2);
  // Black is only for display when the curve has no color of its own; the curve itself is not
  // changed here.
  mForeColorWell->setColor(mOldForeColor.value_or(QColor(Qt::black)));
}

void CCurveSettingsWindow::startModalSession()
{
  exec();
}

void CCurveSettingsWindow::redraw()
{
  if (mPlotView)
    mPlotView->requestRedraw();
}

void CCurveSettingsWindow::onChangeColor(const QColor& color)
{
  mForeColorWell->setColor(color);
  if (auto curve = mGraphCurve.lock())
    curve->setColor(color);
  redraw();
}

void CCurveSettingsWindow::onChangeThickness(int index)
{
  auto curve = mGraphCurve.lock();
  // Entry order sets the factor: index 2, triple thickness, gives 3.0. Reordering the menu entries
  // would break this and setGraphCurve.
  if (curve && index >= 0 && index <= 2)
    curve->setToolSizeFactor(static_cast<float>(index + 1));
  redraw();
}

void CCurveSettingsWindow::onOKButton()
{
  accept();
}

void CCurveSettingsWindow::onCancelButton()
{
  reject();
}

// Escape also arrives here, not just the Cancel button, so the old values are restored in this
// override and not in onCancelButton.
void CCurveSettingsWindow::reject()
{
  if (auto curve = mGraphCurve.lock()) {
    curve->setToolSizeFactor(mOldToolSizeFactor);
    if (mOldForeColor)
      curve->setColor(*mOldForeColor);
  }
  redraw();
  QDialog::reject();
}

// Both accept and reject end here, so the color panel is closed and the frame stored either way.
void CCurveSettingsWindow::done(int result)
{
  SharedColorPanel::close();
  QSettings().setValue(kFrameKey, saveGeometry());
  QDialog::done(result);
}

}  // namespace tavol
