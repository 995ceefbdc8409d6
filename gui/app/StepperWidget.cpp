/*
 * Both arrows end in step(), which fetches the stepper afresh through its callback, stores the new
 * value there and only then emits stepped(), so directly connected listeners read the updated
 * value.
 */
#include "gui/app/StepperWidget.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/app/PanelFields.h"

namespace tavol {

StepperWidget::StepperWidget(std::function<Stepper*()> stepper,
                             std::function<std::optional<double>()> shown, QWidget* parent)
    : QWidget(parent),
      mStepper(std::move(stepper)),
      mShown(std::move(shown)),
      mUp(new QToolButton),
      mDown(new QToolButton)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  mUp->setArrowType(Qt::UpArrow);
  mDown->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {mUp, mDown}) {
    b->setFixedSize(16, 11);
    // Holding an arrow down repeats clicked(), so each repeat is a full step.
    b->setAutoRepeat(true);
    layout->addWidget(b);
  }
  connect(mUp, &QToolButton::clicked, this, &StepperWidget::stepUp);
  connect(mDown, &QToolButton::clicked, this, &StepperWidget::stepDown);
}

void StepperWidget::refresh()
{
  const Stepper* s = mStepper();
  setEnabled(s && s->enabled);
}

void StepperWidget::step(int direction)
{
  Stepper* s = mStepper();
  if (!s || !s->enabled)
    return;
  double from = s->value;
  // An absent, NaN or infinite reading leaves the stored value as the start.
  if (mShown)
    if (const std::optional<double> v = mShown(); v && std::isfinite(*v))
      from = *v;
  // std::clamp is undefined for reversed limits, hence the raised upper one. With limits 0 to 10
  // and increment 4, up from 9 gives 10.
  const double next = std::clamp(from + direction * s->increment, s->minimum,
                                 std::max(s->minimum, s->maximum));
  // an up arrow that would lower the value (typed beyond the limit) does nothing
  if (!(direction * (next - from) > 0))
    return;
  s->value = next;
  emit stepped();
}

}  // namespace tavol
