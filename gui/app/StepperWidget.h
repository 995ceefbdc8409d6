#pragma once
// The stepper beside a numeric field: two small arrow buttons that move a stepper value of
// the document's fields by its increment, within its limits, and report the step. A step
// starts from the number the field shows (a value typed and refused included), else from the
// stepper's value, and never moves against its arrow: at or beyond a limit it does nothing.
#include <QWidget>
#include <functional>
#include <optional>

class QToolButton;

namespace tavol {

struct Stepper;

class StepperWidget : public QWidget {
  Q_OBJECT

public:
  // `stepper` returns the document's stepper (it lives as long as the document), `shown` the
  // number its field shows, if any.
  StepperWidget(std::function<Stepper*()> stepper,
                std::function<std::optional<double>()> shown = nullptr,
                QWidget* parent = nullptr);

  void stepUp() { step(+1); }
  void stepDown() { step(-1); }
  // Enabled state from the document's stepper.
  void refresh();

signals:
  void stepped();

private:
  void step(int direction);
  std::function<Stepper*()> mStepper;
  std::function<std::optional<double>()> mShown;
  QToolButton* mUp;
  QToolButton* mDown;
};

}  // namespace tavol
