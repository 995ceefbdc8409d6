/*
 * Keeps one colour dialog and one font dialog, each paired with a static record of the current
 * target and its callback. Showing a dialog overwrites the record, so the signal handler,
 * connected when the dialog is created, reaches the latest receiver. Values set by code are kept
 * from the receiver: the colour by blocking signals, the font by emptying the record first.
 */
#include "gui/plot/SharedPanels.h"

namespace tavol {

namespace {

struct ColorTarget {
  QPointer<QObject> target;
  std::function<void(const QColor&)> onColor;
};

struct FontTarget {
  QPointer<QObject> target;
  std::function<void(const QFont&)> onFont;
};

ColorTarget& colorTarget()
{
  static ColorTarget t;
  return t;
}

FontTarget& fontTarget()
{
  static FontTarget t;
  return t;
}

}  // namespace

QColorDialog* SharedColorPanel::dialog()
{
  // lives to the end of the run, like the other shared panels; made again should a modal
  // owner it was lent to have taken it along
  static QPointer<QColorDialog> d;
  if (!d) {
    d = new QColorDialog;
    d->setOption(QColorDialog::NoButtons);
    d->setModal(false);
    // The record is read at each signal rather than captured, so show() can change the receiver
    // without reconnecting.
    QObject::connect(d, &QColorDialog::currentColorChanged, [](const QColor& c) {
      const ColorTarget& t = colorTarget();
      if (t.target && t.onColor)
        t.onColor(c);
    });
  }
  return d;
}

void SharedColorPanel::show(const QColor& color, QObject* target,
                            std::function<void(const QColor&)> onColor, QWidget* modalOwner)
{
  QColorDialog* d = dialog();
  colorTarget() = ColorTarget{target, std::move(onColor)};
  // Reparenting hides a widget, so it is done only for a new owner and before show(); Qt::Dialog
  // keeps the dialog a window instead of embedding it in the owner.
  if (d->parentWidget() != modalOwner)
    d->setParent(modalOwner, Qt::Dialog);
  setColor(color);
  d->show();
  d->raise();
  d->activateWindow();
}

void SharedColorPanel::setColor(const QColor& color)
{
  QColorDialog* d = dialog();
  // The earlier blocking state is restored, not simply cleared, so a caller that already blocks
  // signals keeps them blocked.
  const bool blocked = d->blockSignals(true);
  d->setCurrentColor(color);
  d->blockSignals(blocked);
}

bool SharedColorPanel::isVisible()
{
  return dialog()->isVisible();
}

void SharedColorPanel::close()
{
  QColorDialog* d = dialog();
  d->hide();
  // A Qt parent deletes its children, so letting go of the owner here lets the dialog outlive it.
  if (d->parentWidget())
    d->setParent(nullptr, Qt::Dialog);  // back from the modal panel it served
}

QFontDialog* SharedFontPanel::dialog()
{
  static QPointer<QFontDialog> d;
  if (!d) {
    d = new QFontDialog;
    d->setOption(QFontDialog::NoButtons);
    d->setModal(false);
    QObject::connect(d, &QFontDialog::currentFontChanged, [](const QFont& f) {
      const FontTarget& t = fontTarget();
      if (t.target && t.onFont)
        t.onFont(f);
    });
  }
  return d;
}

void SharedFontPanel::show(const QFont& font, QObject* target,
                           std::function<void(const QFont&)> onFont)
{
  QFontDialog* d = dialog();
  fontTarget() = FontTarget{nullptr, nullptr};  // setting the font must not reach anyone
  // A font sized at 12 pixels is shown as 12 points; one sized in points reports a pixel size of
  // -1 and stays as it is.
  QFont shown = font;
  if (shown.pixelSize() > 0)
    shown.setPointSizeF(shown.pixelSize());
  d->setCurrentFont(shown);
  fontTarget() = FontTarget{target, std::move(onFont)};
  d->show();
  d->raise();
  d->activateWindow();
}

bool SharedFontPanel::isVisible()
{
  return dialog()->isVisible();
}

void SharedFontPanel::close()
{
  dialog()->hide();
}

}  // namespace tavol
