#pragma once
// Where the document window shows and hides its small curve window (the new curve of the
// metastable curve list): the application shows it as a non-modal tool window; tests give a
// stand-in that records the requests and shows nothing.
class QWidget;

namespace tavol {

class CurveWindowUi {
public:
  virtual ~CurveWindowUi() = default;
  virtual void show(QWidget& window) = 0;
  virtual void hide(QWidget& window) = 0;
};

// The application's: shows, raises and activates the window; hides it.
CurveWindowUi& applicationCurveWindowUi();

}  // namespace tavol
