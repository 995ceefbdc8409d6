#include "gui/plot/PlotTicks.h"

#include <cmath>

#include "kaldux/platform/NumberFormat.h"

namespace tavol {

namespace {

bool positiveFinite(double x)
{
  return std::isfinite(x) && x > 0;
}

// Removes the residue of first + k * step at a tick that should be exactly zero, so that it
// is not labelled "-0.000".
double snapZero(double t, double step)
{
  return std::fabs(t) < std::fabs(step) * 1e-9 ? 0.0 : t;
}

// A tick that rounding pushed just past the end is kept: within 0.1 % of the end, and (so
// that a narrow range at large values gets no tick outside it) within 0.1 % of a step.
bool closeAfterEnd(double t, double hi, double step)
{
  return std::fabs((t - hi) / hi) < 0.001 && std::fabs(t - hi) < 0.001 * step;
}

// Whether a step is 1, 2, 2.5, 4, 5 or 8 times a power of ten.
bool isRoundStep(double step)
{
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
  for (const double m : {1.0, 2.0, 2.5, 4.0, 5.0, 8.0, 10.0})
    if (std::fabs(mantissa - m) < 1e-9 * m)
      return true;
  return false;
}

// The label step: the tick step times the first of 1, 2, 5, 10, 20, 50 ... that is a round step
// and puts neighbouring labels at least extent + 10 points apart, so that labels stay on ticks
// and on round values; NaN when the distance cannot grow (a zero or non-finite scale).
double thinnedStep(double step, float scale, float extent)
{
  const double need = static_cast<double>(extent) + 10.0;
  static const double kMultiples[] = {1, 2, 5};
  double decade = 1;
  for (int i = 0; i < 700; ++i, decade *= 10) {
    for (const double k : kMultiples) {
      const double labelStep = step * k * decade;
      const double distance = std::fabs(static_cast<double>(scale) * labelStep);
      if (!std::isfinite(distance) || !positiveFinite(labelStep))
        return NAN;
      if (distance >= need && (k == 1 || isRoundStep(labelStep)))
        return labelStep;
    }
  }
  return NAN;
}

// The first multiple of step not below lo.
double firstMultipleFrom(double lo, double step)
{
  double first = std::floor(lo / step) * step;
  if (first < lo)
    first += step;
  return first;
}

}  // namespace

double chooseLinearStep(float raw)
{
  if (!std::isfinite(raw) || !(raw > 0))
    return NAN;
  // the choice in single precision, the step itself as the exact decimal it stands for
  const float exponent = std::floor(std::log10(raw));
  const float mag = std::pow(10.0f, exponent);
  const double magExact = std::pow(10.0, static_cast<double>(exponent));
  static const float kFactors[] = {10, 8, 5, 4, 2, 1};
  for (float f : kFactors)
    if (f * mag <= raw)
      return f * magExact;
  return 0.1 * magExact;
}

std::vector<double> ticksUpward(double first, double step, double hi)
{
  std::vector<double> out;
  if (!positiveFinite(step) || !std::isfinite(first) || !std::isfinite(hi))
    return out;
  for (int k = 0; k < kMaxTicks; ++k) {
    const double t = snapZero(first + k * step, step);
    if (!(t <= hi)) {
      if (closeAfterEnd(t, hi, step))
        out.push_back(t);
      break;
    }
    out.push_back(t);
  }
  return out;
}

std::vector<double> ticksDownward(double first, double step, double hi)
{
  std::vector<double> out;
  if (!positiveFinite(step) || !std::isfinite(first) || !std::isfinite(hi))
    return out;
  for (int k = 0; k < kMaxTicks; ++k) {
    const double t = snapZero(first - k * step, step);
    if (!(t >= hi)) {
      if (closeAfterEnd(t, hi, step))
        out.push_back(t);
      break;
    }
    out.push_back(t);
  }
  return out;
}

AxisTicks computeAxisTicks(const AxisTickInput& in)
{
  AxisTicks out;
  if (in.plotRectEmpty || !std::isfinite(in.scale) || in.scale == 0)
    return out;
  const double lo = in.lo;
  const double hi = in.hi;

  if (in.log) {
    // whole decades; a step of 1 or less becomes 1
    float step = (in.hi - in.lo) / static_cast<float>(in.count - 1);
    const bool downward = in.lo > in.hi;
    if (downward)
      step = -step;
    if (!(step > 1))
      step = std::isnan(step) ? step : 1.0f;
    if (!positiveFinite(step))
      return out;
    const double first = std::floor(lo / step) * step;
    const double labelStep = thinnedStep(step, in.scale, in.labelExtent);
    if (downward) {
      out.ticks = ticksDownward(first, step, hi);
      if (std::isfinite(labelStep))
        out.labels = ticksDownward(first, labelStep, hi);
    } else {
      out.ticks = ticksUpward(first, step, hi);
      if (std::isfinite(labelStep))
        out.labels = ticksUpward(first, labelStep, hi);
    }
    return out;
  }

  // ticks on multiples of the chosen step, labels on multiples of the label step
  const float raw = (in.hi - in.lo) / static_cast<float>(in.count - 1);
  const double chosen = chooseLinearStep(std::fabs(raw));
  if (!positiveFinite(chosen))
    return out;
  if (!in.isY || in.lo < in.hi) {
    if (!(in.lo < in.hi))
      return out;
    out.ticks = ticksUpward(firstMultipleFrom(lo, chosen), chosen, hi);
    const double labelStep = thinnedStep(chosen, in.scale, in.labelExtent);
    if (std::isfinite(labelStep))
      out.labels = ticksUpward(firstMultipleFrom(lo, labelStep), labelStep, hi);
    return out;
  }
  // downward y: the largest multiple of the chosen step not above lo, every tick labelled
  double first = std::floor(lo / chosen) * chosen;
  if (first > lo)
    first -= chosen;
  out.ticks = ticksDownward(first, chosen, hi);
  out.labels = out.ticks;
  return out;
}

double sampleTickValue(float lo, float hi)
{
  const double alo = std::fabs(static_cast<double>(lo));
  const double ahi = std::fabs(static_cast<double>(hi));
  double m = alo >= ahi ? alo : ahi;
  if (lo <= 0 || hi <= 0)
    m = -m;
  return m;
}

std::string tickLabelText(double tick, bool log, int digits)
{
  if (log)
    return kaldux::formatC("%g", kaldux::printable(std::pow(10.0, tick)));
  return kaldux::formatC("%.*f", digits, kaldux::printable(tick));
}

}  // namespace tavol
