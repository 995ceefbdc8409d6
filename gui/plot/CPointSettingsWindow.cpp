/*
 * Edits a marker directly on the plot through one shared modal dialog. setGraphObject loads the
 * controls and remembers the object's present type, size and colour; each control's handler then
 * writes to the object at once and asks the plot to redraw. Accepting therefore has nothing left
 * to apply, while reject writes the remembered values back. Set the plot view and the object
 * before startModalSession, which blocks until the dialog ends.
 */
#include "gui/plot/CPointSettingsWindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "gui/plot/CPlotView.h"
#include "gui/plot/MarkerShape.h"
#include "gui/plot/SharedPanels.h"

namespace tavol {

namespace {

// A picture of a marker type for the menu.
QIcon markerIcon(int type)
{
  QPixmap pixmap(16, 16);
  // A new pixmap has undefined content, so it must be filled before painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path = markerPath(type, 5, 5, 8, 8);
  // Together the two calls map y to 16 - y: the marker's centre (8, 8) stays in place, while a tip
  // at y = 13 lands at y = 3, near the top of the icon.
  p.translate(0, 16);
  p.scale(1, -1);  // marker shapes point up in view coordinates
  if (markerIsFilled(type))
    p.fillPath(path, Qt::black);
  else
    p.strokePath(path, QPen(Qt::black, 1.2));
  return QIcon(pixmap);
}

}  // namespace

CPointSettingsWindow* CPointSettingsWindow::sharedPointsSettingsCtroller()
{
  // Created on the first call, which needs a running QApplication as for any widget, and never
  // deleted.
  static CPointSettingsWindow* const shared = new CPointSettingsWindow;
  return shared;
}

CPointSettingsWindow::CPointSettingsWindow()
    : mMarkerTypeMenu(new QComboBox(this)),
      mSizeMenu(new QComboBox(this)),
      mForeColorWell(new ColorSwatch(this))
{
  setWindowTitle(QStringLiteral("Point settings"));
  // The order is fixed: the entry at index i stands for marker type i + 1, both for the icon here
  // and in onChangeMarkerType.
  static const char* const kTypes[] = {
      "Filled circle",        "Open circle",           "Filled square",     "Open square",
      "Plus",                 "Cross",                 "Filled triangle up", "Filled triangle down",
      "Open triangle up",     "Open triangle down",    "Filled diamond",    "Open diamond"};
  for (int i = 0; i < 12; ++i)
    mMarkerTypeMenu->addItem(markerIcon(i + 1), QString::fromLatin1(kTypes[i]));
  for (int i = 1; i <= 10; ++i)
    mSizeMenu->addItem(QString::number(i));
  // activated is emitted for a choice by the user only. The setCurrentIndex calls in
  // setGraphObject thus do not write back to the object.
  connect(mMarkerTypeMenu, &QComboBox::activated, this, &CPointSettingsWindow::onChangeMarkerType);
  connect(mSizeMenu, &QComboBox::activated, this, &CPointSettingsWindow::onChangeMarkerSize);
  connect(mForeColorWell, &QToolButton::clicked, this, [this] {
    SharedColorPanel::show(mForeColorWell->color(), this,
                           [this](const QColor& c) { onChangeColor(c); }, this);
  });
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Marker"), mMarkerTypeMenu);
  form->addRow(QStringLiteral("Size"), mSizeMenu);
  form->addRow(QStringLiteral("Color"), mForeColorWell);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPointSettingsWindow::onOKButton);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPointSettingsWindow::onCancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void CPointSettingsWindow::setGraphObject(const GraphObjectPtr& object)
{
  // Held weakly: if the object is deleted while the panel is open, the handlers and reject skip
  // it.
  mGraphObject = object;
  if (!object)
    return;
  mOldMarkerType = object->selector();
  mOldToolSizeFactor = object->getToolSizeFactor();
  mOldForeColor = object->color();
  const float f = mOldToolSizeFactor;
  // The menu lists whole sizes only: factor 3 selects index 2, while 2.5 has no entry.
  if (f >= 1 && f <= 10 && f == std::floor(f))
    mSizeMenu->setCurrentIndex(static_cast<int>(f) - 1);
  // -1 shows an empty choice for a type outside 1 to 12.
  mMarkerTypeMenu->setCurrentIndex(mOldMarkerType >= 1 && mOldMarkerType <= 12 ? mOldMarkerType - 1
                                                                                : -1);
  mForeColorWell->setColor(mOldForeColor.value_or(QColor(Qt::black)));
}

void CPointSettingsWindow::startModalSession()
{
  exec();
}

void CPointSettingsWindow::redraw()
{
  if (mPlotView)
    mPlotView->requestRedraw();
}

void CPointSettingsWindow::onChangeColor(const QColor& color)
{
  mForeColorWell->setColor(color);
  if (auto o = mGraphObject.lock())
    o->setColor(color);
  redraw();
}

void CPointSettingsWindow::onChangeMarkerType(int index)
{
  if (auto o = mGraphObject.lock())
    o->setSelector(index + 1);
  redraw();
}

void CPointSettingsWindow::onChangeMarkerSize(int index)
{
  // Index 4 gives a factor of 5.
  if (auto o = mGraphObject.lock())
    o->setToolSizeFactor(index >= 0 && index <= 9 ? static_cast<float>(index + 1) : 1.0f);
  redraw();
}

void CPointSettingsWindow::onOKButton()
{
  accept();
}

void CPointSettingsWindow::onCancelButton()
{
  // Runs the override below, which Escape and the window's close button reach as well.
  reject();
}

// The old values are put back and the redraw requested before the base class ends the modal
// session.
void CPointSettingsWindow::reject()
{
  if (auto o = mGraphObject.lock()) {
    o->setToolSizeFactor(mOldToolSizeFactor);
    if (mOldForeColor)
      o->setColor(*mOldForeColor);
    o->setSelector(mOldMarkerType);
  }
  redraw();
  QDialog::reject();
}

// Accepting and rejecting both pass through here, so the colour panel, whose callback leads to
// this dialog, closes either way.
void CPointSettingsWindow::done(int result)
{
  SharedColorPanel::close();
  QDialog::done(result);
}

}  // namespace tavol
