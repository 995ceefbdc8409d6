/*
 * Brings the curve window to the front: show() alone changes nothing for one already open behind
 * others, hence raise() and activateWindow().
 */
#include "gui/app/CurveWindowUi.h"

#include <QWidget>

namespace tavol {

namespace {

class ApplicationCurveWindowUi : public CurveWindowUi {
public:
  void show(QWidget& window) override
  {
    window.show();
    window.raise();
    window.activateWindow();
  }
  void hide(QWidget& window) override { window.hide(); }
};

}  // namespace

CurveWindowUi& applicationCurveWindowUi()
{
  static ApplicationCurveWindowUi ui;
  return ui;
}

}  // namespace tavol
