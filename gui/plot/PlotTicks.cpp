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

// Doubles step until neighbouring labels are at least extent + 10 points apart; NaN when the
// distance cannot grow (a zero or non-finite scale).
double thinnedStep(double step, float scale, float extent)
{
  const double need = static_cast<double>(extent) + 10.0;
  for (int i = 0; i < 2100; ++i) {
    const double distance = std::fabs(static_cast<double>(scale) * step);
    if (!std::isfinite(distance) || !positiveFinite(step))
      return NAN;
    if (distance >= need)
      return step;
    step *= 2;
  }
  return NAN;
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

  const float raw = (in.hi - in.lo) / static_cast<float>(in.count - 1);
  if (!in.isY) {
    const double chosen = chooseLinearStep(raw);
    if (!positiveFinite(chosen))
      return out;
    double first = std::floor(lo / chosen) * chosen;
    if (first < lo)
      first += chosen;
    out.ticks = ticksUpward(first, chosen, hi);
    const double labelStep = thinnedStep(chosen, in.scale, in.labelExtent);
    if (std::isfinite(labelStep))
      out.labels = ticksUpward(first, labelStep, hi);
    return out;
  }

  const double chosen = chooseLinearStep(std::fabs(raw));
  if (!positiveFinite(chosen))
    return out;
  double first = std::floor(lo / chosen) * chosen;
  if (first < lo)
    first += chosen;
  if (in.lo < in.hi) {
    // upward y: the chosen step places the first tick, the raw step spaces them
    out.ticks = ticksUpward(first, raw, hi);
    const double labelStep = thinnedStep(raw, in.scale, in.labelExtent);
    if (std::isfinite(labelStep))
      out.labels = ticksUpward(first, labelStep, hi);
  } else {
    // downward y: the largest multiple of the chosen step not above lo, every tick labelled
    if (first > lo)
      first -= chosen;
    out.ticks = ticksDownward(first, chosen, hi);
    out.labels = out.ticks;
  }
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
