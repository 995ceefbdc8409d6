#pragma once
// The stepper beside a numeric field: two small arrow buttons that move a stepper value of
// the document's fields by its increment, within its limits, and report the step.
#include <QWidget>
#include <functional>

class QToolButton;

namespace tavol {

struct Stepper;

class StepperWidget : public QWidget {
  Q_OBJECT

public:
  // `stepper` returns the document's stepper (it lives as long as the document).
  StepperWidget(std::function<Stepper*()> stepper, QWidget* parent = nullptr);

  void stepUp() { step(+1); }
  void stepDown() { step(-1); }
  // Enabled state from the document's stepper.
  void refresh();

signals:
  void stepped();

private:
  void step(int direction);
  std::function<Stepper*()> mStepper;
  QToolButton* mUp;
  QToolButton* mDown;
};

}  // namespace tavol
