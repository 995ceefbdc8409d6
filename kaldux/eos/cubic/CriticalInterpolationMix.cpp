/*
 * Moves the effective kaij and kbij of each pair between a low and a high limit. read_BIP loads
 * the limits of the built-in pairs and starts from the low ones; correct_BIP gets f from the
 * virtual calculate_interpolation_factor and hands it to calculate_corrected_BIP. That method
 * reads T when called, so T must be set first, and the pure and pair parameters must be calculated
 * afterwards to see the result.
 */
#include "kaldux/eos/cubic/CriticalInterpolationMix.h"

#include <cmath>
#include <cstdio>

#include "kaldux/eos/cubic/CubicComponents.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Limits, centre and width of kaij and kbij of a built-in pair.
struct PairStep {
  double kaLow, kaHigh, kaCenter, kaWidth;
  double kbLow, kbHigh, kbCenter, kbWidth;
};

// By BuiltInPair: methane-CO2, methane-N2, CO2-N2.
constexpr PairStep kPairSteps[] = {
    {0.1, 0, 255.0, 15.0, 0.06, -0.1, 255.5, 5.0},
    {0.03, 0, 150.0, 20.0, 0, 0, 150.5, 20.0},
    {-0.035, 0, 235.0, 15.0, -0.13, -0.08, 235.5, 15.0},
};

double step(double low, double high, double center, double width, double T)
{
  // Methane-CO2 kaij is 0.05 at its centre of 255 K; at 270 K, one width higher, it is 0.05 - 0.05
  // tanh(1) = 0.0119.
  return (low + high) / 2 + (high - low) / 2 * std::tanh((T - center) / width);
}

}  // namespace

void CriticalInterpolationMix::number_of_components(int count)
{
  ClassicalCubic::number_of_components(count);
  if (n <= 0 || static_cast<int>(kaij.size()) == n * n)
    return;
  const size_t size = static_cast<size_t>(n * n);
  for (std::vector<double>* v : {&kaij, &kaij_low, &kaij_high, &kbij, &kbij_low, &kbij_high,
                                 &kaij_center, &kbij_center})
    v->assign(size, 0.0);
  // A width is a divisor in step, hence 1 and not 0; with both limits 0 such a pair yields 0 at
  // any finite temperature.
  kaij_width.assign(size, 1.0);
  kbij_width.assign(size, 1.0);
}

void CriticalInterpolationMix::calculate_mixing_parameters()
{
  mixQuadratically();
}

double CriticalInterpolationMix::calculate_interpolation_factor(double)
{
  return 0;
}

void CriticalInterpolationMix::correct_BIP(double value)
{
  calculate_corrected_BIP(calculate_interpolation_factor(value));
}

void CriticalInterpolationMix::calculate_corrected_BIP(double f)
{
  // A factor or temperature that is not finite would spread into every pair; returning first
  // leaves the previous effective values in use.
  if (!std::isfinite(f) || !std::isfinite(T)) {
    CNumericLocale locale;
    std::fprintf(stderr, "%s: binary parameters not corrected (factor %g at %g K)\n",
                 getModelName(), printable(f), printable(T));
    return;
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      // Limits are read from the upper half only (i < j), so limits set by hand must be in element
      // e; the result goes to both halves.
      const int e = ij(i, j), t = ij(j, i);
      const double ka = step(kaij_low[e], kaij_high[e], kaij_center[e], kaij_width[e], T);
      const double kb = step(kbij_low[e], kbij_high[e], kbij_center[e], kbij_width[e], T);
      // With f = 0.5, ka = 0.0119 and a low limit of 0.1 the effective value is 0.056.
      kaij[e] = kaij[t] = f * ka + (1 - f) * kaij_low[e];
      kbij[e] = kbij[t] = f * kb + (1 - f) * kbij_low[e];
    }
}

void CriticalInterpolationMix::read_BIP()
{
  // Pairs that are not built in keep their limits and effective values, and kNoBuiltInPair never
  // reaches the kPairSteps index.
  forEachBuiltInPair(componentName, n, [this](int i, int j, BuiltInPair pair) {
    const PairStep& p = kPairSteps[pair];
    for (int e : {ij(i, j), ij(j, i)}) {
      kaij_low[e] = p.kaLow;
      kaij_high[e] = p.kaHigh;
      kaij_center[e] = p.kaCenter;
      kaij_width[e] = p.kaWidth;
      kbij_low[e] = p.kbLow;
      kbij_high[e] = p.kbHigh;
      kbij_center[e] = p.kbCenter;
      kbij_width[e] = p.kbWidth;
      kaij[e] = p.kaLow;
      kbij[e] = p.kbLow;
    }
  });
}

void CriticalInterpolationMix::print_parameters(std::FILE* file)
{
  printPairParameters(file, kaij, kbij);
}

}  // namespace kaldux
