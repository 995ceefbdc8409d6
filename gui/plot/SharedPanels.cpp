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
  // lives to the end of the run, like the other shared panels
  static QColorDialog* const d = [] {
    auto* dialog = new QColorDialog;
    dialog->setOption(QColorDialog::NoButtons);
    dialog->setModal(false);
    QObject::connect(dialog, &QColorDialog::currentColorChanged, [](const QColor& c) {
      const ColorTarget& t = colorTarget();
      if (t.target && t.onColor)
        t.onColor(c);
    });
    return dialog;
  }();
  return d;
}

void SharedColorPanel::show(const QColor& color, QObject* target,
                            std::function<void(const QColor&)> onColor, QWidget* modalOwner)
{
  QColorDialog* d = dialog();
  colorTarget() = ColorTarget{target, std::move(onColor)};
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
  dialog()->hide();
}

QFontDialog* SharedFontPanel::dialog()
{
  static QFontDialog* const d = [] {
    auto* dialog = new QFontDialog;
    dialog->setOption(QFontDialog::NoButtons);
    dialog->setModal(false);
    QObject::connect(dialog, &QFontDialog::currentFontChanged, [](const QFont& f) {
      const FontTarget& t = fontTarget();
      if (t.target && t.onFont)
        t.onFont(f);
    });
    return dialog;
  }();
  return d;
}

void SharedFontPanel::show(const QFont& font, QObject* target,
                           std::function<void(const QFont&)> onFont)
{
  QFontDialog* d = dialog();
  fontTarget() = FontTarget{nullptr, nullptr};  // setting the font must not reach anyone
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
