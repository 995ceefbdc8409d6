/*
 * Steps a number within bounds and builds the arrow pair that asks for such steps. The buttons
 * hold no value: a click only emits stepped, whose +1 or -1 has the form StepperValue::step
 * expects.
 */
#include "gui/plot/StepperArrows.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tavol {

void StepperValue::step(int direction)
{
  // With the default bounds and increment, 99999.5 steps up to 100000, not 100000.5. minimum must
  // not exceed maximum, which std::clamp requires.
  value = std::clamp(value + static_cast<float>(direction) * increment, minimum, maximum);
}

StepperArrows::StepperArrows(QWidget* parent) : QWidget(parent)
{
  auto* up = new QToolButton(this);
  auto* down = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  up->setAutoRepeat(true);
  down->setAutoRepeat(true);
  auto* arrows = new QVBoxLayout(this);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(up);
  arrows->addWidget(down);
  connect(up, &QToolButton::clicked, this, [this] { emit stepped(1); });
  connect(down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

}  // namespace tavol
