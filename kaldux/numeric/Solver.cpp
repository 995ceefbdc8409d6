#include "kaldux/numeric/Solver.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <utility>

#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/ExternalProgram.h"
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

// A small secant step ends the solve unless the secant through the two latest points lands
// far from them: a step made small by a huge previous residual (next to a pole) leaves a
// latest point that is no root. Over a step this small the slope of a model solved to its
// own tolerance is noise, so only a far landing refuses (and equal residuals, a step that
// rounded to nothing or a zero residual confirm).
bool secantConfirms(const Solver& s, double f0, double f1)
{
  if (f1 == 0 || s.x1 == s.x0 || f1 == f0)
    return true;
  const double next = f1 * (s.x1 - s.x0) / (f1 - f0);
  return std::fabs(next) < 1e-3 * std::fmax(1.0, std::fabs(s.x1));
}

// The convergence test of the secant steps, f0 and f1 the residuals at x0 and x1: true when
// the solve stops. A small step ends it only on a solve that once stepped farther than the
// tolerance (`approached`), or at residual 0: from start points a few doubles beside a pole
// every step is a double or two long, whatever the function, and the point is no root. A
// small step not confirmed counts as an iteration and the steps go on.
bool secantConverged(Solver& s, double f0, double f1, bool& approached)
{
  if (!(std::fabs(s.x1 - s.x0) < s.epsilon * std::fmax(1.0, std::fabs(s.x0))))
    approached = true;
  if (!s.convergence())
    return false;
  if (s.status != 0 || f1 == 0 || (approached && secantConfirms(s, f0, f1)))
    return true;
  if (++s.count > s.maximum) {
    s.status = 1;
    return true;
  }
  return false;
}

// Bisection of the bracket x0..x1 whose residuals f0 and f1 differ in sign.
// A bracket closed on a pole or a jump has a sign change but no root: its residual grows
// (or stays) as the bracket shrinks, where a root's falls below those of the first ends.
bool residualFell(double f, double firstLargest)
{
  return f == 0 || std::fabs(f) < firstLargest;
}

template <class Kind>
double bisect(Kind& s)
{
  const double firstLargest = std::fmax(std::fabs(s.f0), std::fabs(s.f1));
  double xm = (s.x0 + s.x1) / 2;
  double fm = s.calcFunction(xm);
  // A failed first midpoint ends the solve; its residual says nothing about the root.
  if (s.status == 0) {
    for (;;) {
      if (s.printing)
        s.display_iteration();
      if (s.f0 * fm <= 0) {
        s.x1 = xm;
        s.f1 = fm;
      } else {
        s.x0 = xm;
        s.f0 = fm;
      }
      xm = (s.x0 + s.x1) / 2;
      fm = s.calcFunction(xm);
      if (s.convergence())
        break;
    }
  }
  if (s.status == 0 && !residualFell(fm, firstLargest))
    s.status = 1;  // no root in the bracket
  if (s.printing)
    s.display_iteration();
  return xm;
}

// Muller's iteration in the bracket x0..x1 with residuals fa and fb of opposite signs:
// each step bisects the bracket and interpolates x(f) through the three equally spaced
// points x0, xm, x1 (inverse quadratic interpolation). A residual that is exactly zero
// closes the bracket on its point: the bracket logic needs residuals of strict sign.
template <class Kind>
double mullerIterate(Kind& s, double fa, double fb)
{
  const double firstLargest = std::fmax(std::fabs(fa), std::fabs(fb));
  double xm = 0, fm = 0, xn = 0, fn = 0;
  bool closed = false;
  auto close = [&](double x) {
    closed = true;
    xn = s.x0 = s.x1 = x;
    fn = 0;
  };
  auto step = [&] {
    xm = (s.x0 + s.x1) / 2;
    fm = s.calcFunction(xm);
    xn = xm;
    fn = fm;
    if (s.status != 0)
      return;  // a failed midpoint ends the solve with its status
    if (fm == 0) {
      close(xm);
      return;
    }
    if (fm * fb < 0) {  // keep the root between x0 and xm
      std::swap(s.x0, s.x1);
      std::swap(fa, fb);
    }
    double D = (fb - fa) * fb - 2 * fm * (fm - fa);
    if (D > 0) {
      double x = s.x0 + (s.x1 - s.x0) * fa * D / (2 * (fm - fa) * (fa - fb) * (fb - fm));
      if (std::isfinite(x)) {  // equal residuals leave the midpoint
        xn = x;
        fn = s.calcFunction(xn);
        if (s.status == 0 && fn == 0)
          close(xn);
      }
    }
  };

  if (fa == 0)
    close(s.x0);
  else if (fb == 0)
    close(s.x1);
  else
    step();
  for (;;) {
    if (s.printing)
      s.display_iteration();
    if (!closed && s.status == 0) {
      if (fa * fn <= 0) {
        s.x1 = xn;
        fb = fn;
      } else {
        s.x0 = xn;
        fa = fn;
        s.x1 = xm;
        fb = fm;
      }
      step();
    }
    if (s.convergence())
      break;
  }
  if (s.status == 0 && !residualFell(fn, firstLargest))
    s.status = 4;  // no root in the bracket
  if (s.printing)
    s.display_iteration();
  return xn;
}

// Secant steps of SecDic and SecMul until residuals of both signs are known. Returns true
// with the bracket in x0, x1, f0, f1; false when the solve ended here, its result in 'result'.
// SecDic keeps the best point of each sign found by the steps, SecMul the first one, but
// SecMul takes a better second start point.
template <class Kind>
bool searchSignChange(Kind& s, bool secDic, short noSignChangeStatus, double& result)
{
  s.count = 0;
  bool approached = false;  // a step farther than the tolerance was taken
  s.xpos = s.xneg = s.fpos = s.fneg = 0;
  bool havePos = false, haveNeg = false;
  auto record = [&](double x, double f, bool keepBest) {
    if (f > 0) {
      if (!havePos || (keepBest && f < s.fpos)) {
        havePos = true;
        s.xpos = x;
        s.fpos = f;
      }
    } else if (f < 0) {
      if (!haveNeg || (keepBest && f > s.fneg)) {
        haveNeg = true;
        s.xneg = x;
        s.fneg = f;
      }
    }
  };

  result = 0;
  s.f0 = s.calcFunction(s.x0);
  if (s.status != 0)
    return false;
  // a start point on the root is the root (two equal start points give no secant step)
  if (s.f0 == 0) {
    result = s.x0;
    return false;
  }
  if (s.f0 > 0) {
    havePos = true;
    s.xpos = s.x0;
    s.fpos = s.f0;
  } else {
    haveNeg = true;
    s.xneg = s.x0;
    s.fneg = s.f0;
  }
  s.f1 = s.calcFunction(s.x1);
  if (s.status != 0)
    return false;
  if (s.f1 == 0) {
    result = s.x1;
    return false;
  }
  record(s.x1, s.f1, !secDic);

  while (!(havePos && haveNeg)) {
    if (s.printing)
      s.display_iteration();
    double g = s.relaxationFactor;
    double x = s.x1, h = 0;
    short failedTrial = 0;
    do {
      x = s.x1 - g * s.f1 * (s.x1 - s.x0) / (s.f1 - s.f0);
      // a relaxed trial that rounds back to the latest point after one that could not be
      // evaluated makes no step (beside a pole whose own double failed): that failure stands
      if (failedTrial != 0 && failedTrial != 5 && x == s.x1) {
        s.status = failedTrial;
        result = s.x1;
        return false;
      }
      h = s.calcFunction(x);
      g /= 2;
      if (s.oscillationFlag && s.count > 1 && std::fabs(h) > std::fabs(s.f1) && s.f1 * h > 0) {
        if (s.printing)
          say("Increase of the module of the function %lg > %lg\n", printable(h),
              printable(s.f1));
        s.status = 5;
      }
      failedTrial = s.status;
    } while (g > s.relaxationLimit && s.status != 0);
    if (!std::isfinite(x)) {
      // Equal residuals at both points: no secant step exists (status 4 from calcFunction).
      ++s.count;
      result = s.x1;
      return false;
    }
    record(x, h, secDic);
    if (havePos && haveNeg)
      break;
    s.x0 = s.x1;
    s.f0 = s.f1;
    s.x1 = x;
    s.f1 = h;
    if (secantConverged(s, s.f0, s.f1, approached)) {
      result = x;
      return false;
    }
  }

  s.x0 = s.xpos;
  s.f0 = s.fpos;
  s.x1 = s.xneg;
  s.f1 = s.fneg;
  s.status = 0;
  if (!(s.f0 * s.f1 <= 0)) {
    if (s.printing)
      say("Initialization error\n");
    s.status = noSignChangeStatus;
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Solver

void Solver::_setEquationToSolve(Equation* object_, Member member_, void* datum_)
{
  object = object_;
  member = member_;
  datum = datum_;
}

void Solver::set_epsilon(double epsilon_)
{
  epsilon = epsilon_;
}

void Solver::set_maximum_number_of_iterations(int maximum_)
{
  maximum = maximum_;
}

void Solver::set_printing_flag(short printing_)
{
  printing = tracePrinting(printing_);
}

void Solver::set_bounds(double lower, double upper)
{
  lowerBound = lower;
  upperBound = upper;
  boundFlag = 1;
}

void Solver::set_variations_limit(double limit)
{
  stepLimit = limit;
  stepLimitFlag = 1;
}

double Solver::calcFunction(double x)
{
  status = 0;
  if (boundFlag) {
    if (x < lowerBound) {
      status = 2;
      return 0;
    }
    if (x > upperBound) {
      status = 3;
      return 0;
    }
  }
  if (!std::isfinite(x) || !object || !member) {
    status = 4;
    return 0;
  }
  // a flag left set before this call (a failed solve before this one sets it) is not this
  // point's error
  object->evaluationError = 0;
  double f = (object->*member)(x, datum);
  if (object->evaluationError != 0 || !std::isfinite(f)) {
    object->evaluationError = 0;
    status = 4;
    return 0;
  }
  return f;
}

bool Solver::convergence()
{
  // A small step or bracket ends the solve. Its last point is a root only where the member
  // evaluated it (not 2, 3 or 4); a residual that grew there (5) lies at the rounding.
  if (std::fabs(x1 - x0) < epsilon * std::fmax(1.0, std::fabs(x0))) {
    if (status == 5)
      status = 0;
    return true;
  }
  ++count;
  if (status != 0)
    return true;
  if (count > maximum) {
    status = 1;
    return true;
  }
  return false;
}

void Solver::plot(double xa, double xb, int n, char logarithmic)
{
  std::FILE* data = openWrittenFile("solver.txt");
  if (!data)
    return;
  {
    CNumericLocale c;
    double d = 0;
    if (n > 0)
      d = logarithmic ? std::pow(xb / xa, 1.0 / n) : (xb - xa) / n;
    double x = xa;
    for (int i = 0; i <= n; ++i) {
      double y = std::numeric_limits<double>::quiet_NaN();
      if (std::isfinite(x) && object && member) {
        y = (object->*member)(x, datum);
        object->evaluationError = 0;  // a diagnostic leaves no stale flag for the next solve
      }
      std::fprintf(data, "%12lg\t%12lg\n", printable(x), printable(y));
      x = logarithmic ? x * d : x + d;
    }
  }
  if (!closeWrittenFile(data, "solver.txt"))
    return;

  std::FILE* script = openWrittenFile("solver.gp");
  if (!script)
    return;
  const char* lines[] = {
      "reset",
      gnuplotDefaultTerminalLine(),
      "set timestamp",
      "set title \"Solver - Curve check\"",
      "set xlabel \"x\"",
      "set ylabel \"f(x)\"",
      "set style data lines",
      "set xzeroaxis lt 2 lw 0.5",
      "plot 'solver.txt'",
  };
  for (const char* line : lines)
    std::fprintf(script, "%s\n", line);
  if (closeWrittenFile(script, "solver.gp"))
    runGnuplot("solver.gp");
}

// ---------------------------------------------------------------------------------------------
// Secant

void Secant::set_initial_values(double x0_, double x1_)
{
  x0 = x0_;
  x1 = x1_;
}

void Secant::set_initial_value(double x)
{
  x0 = x;
  x1 = x + 0.0001;
}

void Secant::set_relaxation_limit(double limit)
{
  relaxationLimit = limit;
}

void Secant::set_oscillationflag(short flag)
{
  oscillationFlag = flag;
}

void Secant::display_iteration() const
{
  say("%4d\t%12lg\t%12lg\t%12lg\n", count, printable(x0), printable(x1), printable(f1));
}

double Secant::solve()
{
  const SolveInProgress solving;  // its trial points say nothing of their own
  count = 0;
  bool approached = false;  // a step farther than the tolerance was taken
  double f0 = calcFunction(x0);
  if (status != 0)
    return 0;
  // a start point on the root is the root (two equal start points give no secant step); a
  // small residual is no root on its own: its scale is the function's
  if (f0 == 0)
    return x0;
  f1 = calcFunction(x1);
  if (status != 0)
    return 0;

  double x = x1;
  for (;;) {
    if (printing)
      display_iteration();
    double g = relaxationFactor;
    double h = 0;
    short failedTrial = 0;
    do {
      // x1 - g f1 (x1 - x0) / (f1 - f0)
      x = (g * f1 * x0 - (f0 - (1 - g) * f1) * x1) / (f1 - f0);
      if (stepLimitFlag && std::fabs(x - x1) > stepLimit)
        x = x1 > x ? x1 - stepLimit : x1 + stepLimit;
      // a relaxed trial that rounds back to the latest point after one that could not be
      // evaluated makes no step (beside a pole whose own double failed): that failure stands
      if (failedTrial != 0 && failedTrial != 5 && x == x1) {
        status = failedTrial;
        break;
      }
      h = calcFunction(x);
      g /= 2;
      if (status == 0 && oscillationFlag && std::fabs(h) > std::fabs(f1)) {
        if (printing)
          say("Increase of the module of the function %lg > %lg for x = %lg \n", printable(h),
              printable(f1), printable(x));
        status = 5;
      }
      failedTrial = status;
    } while (g > relaxationLimit && status != 0);
    if (failedTrial != 0 && failedTrial != 5 && x == x1 && status == failedTrial) {
      ++count;
      break;
    }
    if (!std::isfinite(x)) {
      // Equal residuals at both points: no secant step exists (status 4 from calcFunction).
      // The solve ends on the latest point the member evaluated.
      ++count;
      x = x1;
      break;
    }
    // the last trial is taken whatever its status; the convergence test decides
    x0 = x1;
    f0 = f1;
    x1 = x;
    f1 = h;
    if (secantConverged(*this, f0, f1, approached))
      break;
  }
  if (printing)
    display_iteration();
  return x;
}

// ---------------------------------------------------------------------------------------------
// Muller

void Muller::set_initial_values(double x0_, double x1_)
{
  x0 = x0_;
  x1 = x1_;
}

void Muller::display_iteration() const
{
  say("%d\t%lg\t%lg\n", count, printable(x0), printable(x1));
}

double Muller::solve()
{
  const SolveInProgress solving;  // its trial points say nothing of their own
  count = 0;
  double fa = calcFunction(x0);
  if (status != 0)
    return 0;
  double fb = calcFunction(x1);
  if (status != 0)
    return 0;
  if (!(fa * fb <= 0)) {
    if (printing)
      say("Initialization error\n");
    status = 4;
    return 0;
  }
  return mullerIterate(*this, fa, fb);
}

// ---------------------------------------------------------------------------------------------
// Bolzano

void Bolzano::set_initial_values(double x0_, double x1_)
{
  x0 = x0_;
  x1 = x1_;
}

void Bolzano::display_iteration() const
{
  say("%d\t%lg\t%lg\n", count, printable(x0), printable(x1));
}

double Bolzano::solve()
{
  const SolveInProgress solving;  // its trial points say nothing of their own
  count = 0;
  status = 0;
  f0 = calcFunction(x0);
  if (status != 0)
    return 0;
  f1 = calcFunction(x1);
  if (status != 0)
    return 0;
  if (!(f0 * f1 <= 0)) {
    if (printing)
      say("Initialization error\n");
    status = 1;
    return 0;
  }
  return bisect(*this);
}

// ---------------------------------------------------------------------------------------------
// SecDic

void SecDic::set_initial_values(double x0_, double x1_)
{
  x0 = x0_;
  x1 = x1_;
}

void SecDic::display_iteration() const
{
  say("%d\t%lg\t%lg\t%lg\n", count, printable(x0), printable(x1), printable(f1));
}

double SecDic::solve()
{
  const SolveInProgress solving;  // its trial points say nothing of their own
  double result = 0;
  if (!searchSignChange(*this, true, 1, result))
    return result;
  return bisect(*this);
}

// ---------------------------------------------------------------------------------------------
// SecMul

void SecMul::set_initial_values(double x0_, double x1_)
{
  x0 = x0_;
  x1 = x1_;
}

void SecMul::display_iteration() const
{
  say("%d\t%lg\t%lg\t%lg\n", count, printable(x0), printable(x1), printable(f1));
}

double SecMul::solve()
{
  const SolveInProgress solving;  // its trial points say nothing of their own
  double result = 0;
  if (!searchSignChange(*this, false, 4, result))
    return result;
  return mullerIterate(*this, f0, f1);
}

}  // namespace kaldux
