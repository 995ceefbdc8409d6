#include "kaldux/numeric/NewtonRaphson.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/Trace.h"

namespace kaldux {

namespace {

// Traces and messages on the standard output, numbers in the "C" locale.
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...)
{
  CNumericLocale c;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
}

}  // namespace

void NewtonRaphson::initialize()
{
  object = nullptr;
  member = nullptr;
  x0 = x1 = f0 = f1 = d0 = d1 = 0;
  xpos = fpos = xneg = fneg = 0;
  count = 0;
  maximum = 15;
  status = 0;
  epsilon = 1e-9;
  printing = 0;
  boundFlag = 0;
  lowerBound = -1e15;
  upperBound = 1e15;
  relaxationFactor = 1.0;
  oscillationFlag = 0;
}

void NewtonRaphson::_setEquationToSolve(Equation* object_, Member member_)
{
  object = object_;
  member = member_;
}

void NewtonRaphson::set_initial_value(double x)
{
  x0 = x;
}

void NewtonRaphson::set_maximum_number_of_iterations(int maximum_)
{
  maximum = maximum_;
}

void NewtonRaphson::set_epsilon(double epsilon_)
{
  epsilon = epsilon_;
}

void NewtonRaphson::set_printing_flag(short printing_)
{
  printing = tracePrinting(printing_);
}

void NewtonRaphson::set_oscillationflag(short flag)
{
  oscillationFlag = flag;
}

void NewtonRaphson::set_relaxation_factor(double factor)
{
  relaxationFactor = factor;
}

void NewtonRaphson::set_bounds(double lower, double upper)
{
  lowerBound = lower;
  upperBound = upper;
  boundFlag = 1;
}

void NewtonRaphson::calculate0()
{
  if (!object || !member) {
    f1 = d1 = 0;
    return;
  }
  (object->*member)(x1, f1, d1);
}

void NewtonRaphson::calculate()
{
  status = 0;
  if (boundFlag) {
    if (x1 < lowerBound) {
      if (printing)
        say("Too low value: x1 %lf < xmax %lf \n", printable(x1), lowerBound);
      status = 2;
      f1 = d1 = 0;
      return;
    }
    if (x1 > upperBound) {
      if (printing)
        say("Too high value: x1 : %lf > xmax : %lf \n", printable(x1), upperBound);
      status = 3;
      f1 = d1 = 0;
      return;
    }
  }
  if (std::isfinite(x1) && object && member) {
    // a flag left set before this call (a failed solve before this one sets it) is not this
    // point's error
    object->evaluationError = 0;
    (object->*member)(x1, f1, d1);
    if (object->evaluationError != 0) {
      if (printing)
        say("Function evaluation error: x1 : %lf  fx1 : %lg \n", printable(x1), printable(f1));
      status = 4;
      object->evaluationError = 0;
    }
  } else {
    // a step that is not a finite number (zero derivative) is never handed to the model
    f1 = d1 = 0;
    if (printing)
      say("Function evaluation error: x1 : %lf  fx1 : %lg \n", printable(x1), f1);
    status = 4;
  }
  if (oscillationFlag && count > 0) {
    if (std::fabs(f1) > std::fabs(f0)) {
      if (printing)
        say("Increase of the module of the function: |fx1| %lg   |fx0| %lg\n",
            printable(std::fabs(f1)), printable(std::fabs(f0)));
      status = 5;
    }
    if (d0 * d1 < 0) {
      if (printing)
        say("Change of the convexity\n");
      status = 6;
    }
  }
}

bool NewtonRaphson::convergence()
{
  ++count;
  // signed x0: for negative x0 the test stays absolute
  if (std::fabs(x1 - x0) < epsilon * std::fmax(1.0, x0)) {
    status = 0;
    return true;
  }
  if (status != 0) {
    if (printing)
      say("Calculation failure %d. x1 : %lf \n", status, printable(x1));
    return true;
  }
  if (count > maximum) {
    if (printing)
      say("The iteration has gone on too long.\n");
    status = 1;
    return true;
  }
  return false;
}

double NewtonRaphson::solve()
{
  const SolveInProgress solving;  // its trial points say nothing of their own
  count = 0;
  x1 = x0;
  calculate();
  count = 1;
  if (status != 0)
    return std::numeric_limits<double>::quiet_NaN();

  fpos = 1e100;
  fneg = -1e100;
  xpos = xneg = 0;
  if (f1 > 0) {
    xpos = x1;
    fpos = f1;
  } else {
    xneg = x1;
    fneg = f1;
  }

  for (;;) {
    x0 = x1;
    f0 = f1;
    d0 = d1;
    double r = relaxationFactor;
    do {
      x1 = x0 - r * f0 / d0;
      calculate();
      if (printing)
        say("i %2d\tx0 %12lg\tx1 %12lg\t fx1 %12lg\t r %5g\n", count, printable(x0),
            printable(x1), printable(f1), r);
      r /= 2;
    } while (r > 0.001 && status != 0);
    if (status == 0) {
      if (f1 > 0 && f1 < fpos) {
        xpos = x1;
        fpos = f1;
      } else if (f1 <= 0 && f1 > fneg) {
        xneg = x1;
        fneg = f1;
      }
    }
    if (convergence())
      break;
  }

  if (status == 0)
    return x1;
  // 0 marks a sign for which no point was accepted
  if (xpos == 0 || xneg == 0)
    return x1;
  bisection();
  return x1;
}

// Bisection between the best positive and the best non-positive point. It stops when the
// bracket is narrower than the tolerance of the Newton steps (status 0), on a failed
// evaluation (its status, the bracket unchanged) or after the iteration limit (status 1).
void NewtonRaphson::bisection()
{
  status = 0;
  count = 0;
  for (;;) {
    x1 = (xpos + xneg) / 2;
    calculate();
    if (status == 0) {
      if (f1 > 0)
        xpos = x1;
      else
        xneg = x1;
    }
    if (printing)
      say("i %2d x1 %12lg\t xpos %12lg\t \t xneg %12lg fx1 %12lg\n", count, printable(x1),
          printable(xpos), printable(xneg), printable(f1));
    ++count;
    if (std::fabs(xpos - xneg) < epsilon * std::fmax(1.0, x1)) {
      status = 0;
      return;
    }
    if (status != 0) {
      if (printing)
        say("Calculation failure %d. x1 : %lf \n", status, printable(x1));
      return;
    }
    if (count > maximum) {
      if (printing)
        say("The iteration has gone on too long.\n");
      status = 1;
      return;
    }
  }
}

void NewtonRaphson::plot(double xa, double xb, int n)
{
  std::FILE* file = openWrittenFile("nr");
  if (!file)
    return;
  {
    CNumericLocale c;
    for (int i = 0; i <= n; ++i) {
      x1 = n > 0 ? xa + i * ((xb - xa) / n) : xa;
      if (std::isfinite(x1)) {
        calculate0();
        if (object)
          object->evaluationError = 0;  // a diagnostic leaves no stale flag for the next solve
      } else {
        f1 = std::numeric_limits<double>::quiet_NaN();
      }
      std::fprintf(file, "%lg %lg\n", printable(x1), printable(f1));
    }
  }
  closeWrittenFile(file, "nr");
}

void NewtonRaphson::check_derivatives(double x, double h)
{
  x1 = x;
  calculate0();
  double analytic = d1;
  x1 = x - h;
  calculate0();
  double below = f1;
  x1 = x + h;
  calculate0();
  double above = f1;
  if (object)
    object->evaluationError = 0;
  say("Check derivatives at %lf\n\tAnal. : %lg  Num. : %lg\n", printable(x), printable(analytic),
      printable((above - below) / (2 * h)));
}

}  // namespace kaldux
