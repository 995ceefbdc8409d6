#pragma once
// A stepper: the value it holds, moved by its increment within its bounds (no wrapping), and
// the two small stacked arrow buttons that step it.
#include <QWidget>

namespace tavol {

struct StepperValue {
  float value = 0;
  float increment = 1;
  float minimum = -100000;
  float maximum = 100000;
  void step(int direction);
};

// Two arrow buttons, up over down, that repeat while held; each click reports +1 or -1.
class StepperArrows : public QWidget {
  Q_OBJECT

public:
  explicit StepperArrows(QWidget* parent = nullptr);

signals:
  void stepped(int direction);
};

}  // namespace tavol
