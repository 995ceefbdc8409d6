/*
 * Drives a StepperWidget over a local Stepper fetched through a callback, checking clamping at
 * both limits, the stepped signal and the disabled state.
 */
#include "gui/app/StepperWidget.h"

#include <gtest/gtest.h>

#include "gui/app/PanelFields.h"

using namespace tavol;

TEST(StepperWidget, StepsWithinTheLimitsAndOnlyWhenEnabled)
{
  Stepper s;
  s.minimum = 0;
  s.maximum = 1;
  s.increment = 0.4;
  s.value = 0.5;
  StepperWidget w([&s] { return &s; });
  int steps = 0;
  QObject::connect(&w, &StepperWidget::stepped, [&steps] { ++steps; });
  w.stepUp();
  EXPECT_DOUBLE_EQ(s.value, 0.9);
  w.stepUp();
  EXPECT_DOUBLE_EQ(s.value, 1.0);
  // From 1.0 the value goes to 0.6, 0.2, then 0 instead of -0.2; the shortened step still emits
  // stepped.
  w.stepDown();
  w.stepDown();
  w.stepDown();
  EXPECT_DOUBLE_EQ(s.value, 0.0);
  EXPECT_EQ(steps, 5);
  s.enabled = false;
  w.refresh();
  EXPECT_FALSE(w.isEnabled());
  w.stepUp();
  EXPECT_EQ(steps, 5);

  StepperWidget none([] { return static_cast<Stepper*>(nullptr); });
  none.stepUp();  // no stepper: nothing happens
  none.refresh();
  EXPECT_FALSE(none.isEnabled());
}
