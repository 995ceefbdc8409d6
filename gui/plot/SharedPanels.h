#pragma once
// The one colour dialog and the one font dialog of the application. Each works for an
// explicit target: whoever showed it last receives the colours or fonts the user picks, as
// long as that target lives.
#include <QColor>
#include <QColorDialog>
#include <QFont>
#include <QFontDialog>
#include <QPointer>
#include <functional>

namespace tavol {

class SharedColorPanel {
public:
  // Shows the dialog with a colour; picked colours go to onColor while owner lives. A modal
  // owner (a settings panel) keeps the dialog usable above it.
  static void show(const QColor& color, QObject* target, std::function<void(const QColor&)> onColor,
                   QWidget* modalOwner = nullptr);
  // Sets the dialog's colour without sending it to the target.
  static void setColor(const QColor& color);
  static bool isVisible();
  static void close();
  // The dialog, created on first use and kept for the run.
  static QColorDialog* dialog();
};

class SharedFontPanel {
public:
  // Shows the dialog with a font (view points shown as points); picked fonts go to onFont
  // while target lives.
  static void show(const QFont& font, QObject* target, std::function<void(const QFont&)> onFont);
  static bool isVisible();
  static void close();
  static QFontDialog* dialog();
};

}  // namespace tavol
