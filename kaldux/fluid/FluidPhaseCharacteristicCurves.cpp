// FluidPhase: characteristic curves, the states where a real-gas property takes its ideal-gas
// value. At a given temperature a secant solve in the molar volume finds the zero of
//   Joule-Thomson inversion   mu_JT = (dT/dP)_H                     (K/Pa)
//   Boyle                     (dZ/dV)_T = -(phi_V + V phi_VV)
//   ideal                     Z - 1
//   Joule inversion           (dZ/dT)_V = -V phi_TV, zero where (dU/dV)_T = 0
// (phi = A/(RT), V in m3/mol); a curve repeats the solve in temperature steps, each from the
// volume of the previous point.
//
// Curve row, 3 values: T (K), V (cm3/mol), P (bar).
#include <cmath>
#include <cstdio>

#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

using Residual = double (FluidPhase::*)(double, void*);
using PointFunction = void (FluidPhase::*)(double, double);

// Step fraction below which a failed point ends the curve: halvings 1/2, 1/4 ... 1/128.
constexpr double kSmallestStepFraction = 0.01;

// Largest molar volume of a point (m3/mol). The curves end at zero pressure, where the volume
// grows without bound; beyond that end the quantities tend to their ideal-gas limits by
// cancellation, and the secant settles on volumes of 1e7 m3/mol and more that are no roots.
constexpr double kLargestPointVolume = 10;

// The quantity at the trial volume. A volume inside the excluded volume of the model (or not
// positive) and a state the model cannot evaluate flag the point, so that the secant shortens
// its step instead of settling on a root that no fluid has.
double characteristicResidual(FluidPhase& phase, double v, double FluidPhase::*quantity,
                              double offset)
{
  phase.volume(v);
  if (!(v > 0) || v <= phase.getVolumeMinimum()) {
    phase.evaluationError = 1;
    return 0;
  }
  phase.calculate_state_functions();
  const double f = phase.*quantity - offset;
  if (!std::isfinite(f))
    phase.evaluationError = 1;
  return f;
}

// The point at temperature t from the start volume V0; errorflag 1 when the solve fails.
void solveCharacteristicPoint(FluidPhase& phase, Residual residual, double t, double V0)
{
  phase.temperature(t);
  Secant solver;
  solver._setEquationToSolve(&phase, equationMember(residual), nullptr);
  phase.errorflag = 0;
  solver.set_initial_values(V0, 1.00001 * V0);
  solver.set_printing_flag(0);
  // the last evaluation of the residual has left the phase at the root
  solver.solve();
  if (!solver.good())
    phase.errorflag = 1;
  // past the zero-pressure end of the curve
  if (!(phase.V <= kLargestPointVolume) || !std::isfinite(phase.P))
    phase.errorflag = 1;
}

void traceCharacteristicCurve(FluidPhase& phase, PointFunction point, const char* path,
                              double T0, double V0, double dT, double tMin, double tMax,
                              char format, const char* suffix)
{
  if (!path || !*path) {
    std::fprintf(stderr, "Characteristic curve: no file name\n");
    phase.errorflag = 1;
    return;
  }
  // the suffix goes into the wave names of the file
  if (suffix && !acceptSuffix(suffix, path)) {
    phase.errorflag = 1;
    return;
  }
  std::FILE* file = openWrittenFile(path);
  if (!file) {
    phase.errorflag = 1;
    return;
  }
  CNumericLocale c;
  std::fputs(format == 1 ? "IGOR\nWAVES " : "# ", file);
  if (suffix)
    std::fprintf(file, " %11s%s %13s%s %13s%s \n", "T", suffix, "V", suffix, "P", suffix);
  else
    std::fprintf(file, " %11s %13s %13s\n", "T(1)", "V(2)", "P(3)");
  if (format == 1)
    std::fputs("BEGIN\n", file);

  (phase.*point)(T0, V0);
  for (long rows = 0; phase.errorflag == 0;) {
    std::fprintf(file, "%12f %12f %12f\n", printable(phase.T), printable(1e6 * phase.V),
                 printable(1e-5 * phase.P));
    if (++rows >= kMaximumCurvePoints) {
      std::fprintf(stderr, "Characteristic curve: stopped after %ld points\n", rows);
      phase.errorflag = 1;
      break;
    }
    const double last = phase.T, Vlast = phase.V;
    const double next = last + dT;
    if (next < tMin || next > tMax)
      break;
    // a step that does not move the temperature would repeat this point
    if (!std::isfinite(next) || next == last) {
      std::fprintf(stderr, "Characteristic curve: the step no longer moves T = %g K\n",
                   printable(last));
      phase.errorflag = 1;
      break;
    }
    (phase.*point)(next, Vlast);
    // a failed point is retried closer to the last one before the curve ends
    for (double fraction = 1; phase.errorflag != 0 && fraction > kSmallestStepFraction;) {
      fraction /= 2;
      (phase.*point)(last + fraction * dT, Vlast);
    }
  }

  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, path);
}

}  // namespace

// ---- Residuals -------------------------------------------------------------------------------

double FluidPhase::equationForJouleThomsonInversionTemperature(double v, void*)
{
  return characteristicResidual(*this, v, &FluidPhase::JT, 0);
}

double FluidPhase::equationForBoylePoint(double v, void*)
{
  return characteristicResidual(*this, v, &FluidPhase::dZdV, 0);
}

double FluidPhase::equationForIdealPoint(double v, void*)
{
  return characteristicResidual(*this, v, &FluidPhase::Z, 1);
}

double FluidPhase::equationForJoulePoint(double v, void*)
{
  return characteristicResidual(*this, v, &FluidPhase::dZdT, 0);
}

// ---- Points ----------------------------------------------------------------------------------

void FluidPhase::calculateJouleThomsonInversionTemperature(double t, double V0)
{
  solveCharacteristicPoint(*this, &FluidPhase::equationForJouleThomsonInversionTemperature, t,
                           V0);
  // below the critical point the inversion curve ends at the liquid spinodal; beyond it the
  // secant finds zeros of mu_JT on states that no phase has
  if (errorflag == 0 && (!(dPdV < 0) || liesInsideTheSpinodals()))
    errorflag = 1;
}

void FluidPhase::calculateBoylePoint(double t, double V0)
{
  solveCharacteristicPoint(*this, &FluidPhase::equationForBoylePoint, t, V0);
}

void FluidPhase::calculateIdealPoint(double t, double V0)
{
  solveCharacteristicPoint(*this, &FluidPhase::equationForIdealPoint, t, V0);
}

void FluidPhase::calculateJoulePoint(double t, double V0)
{
  solveCharacteristicPoint(*this, &FluidPhase::equationForJoulePoint, t, V0);
}

// ---- Curves ----------------------------------------------------------------------------------

void FluidPhase::calculateJouleThomsonInversionCurve(const char* path, double T0, double V0,
                                                     double dT, double tMin, double tMax,
                                                     char format, const char* suffix)
{
  traceCharacteristicCurve(*this, &FluidPhase::calculateJouleThomsonInversionTemperature, path,
                           T0, V0, dT, tMin, tMax, format, suffix);
}

void FluidPhase::calculateBoyleCurve(const char* path, double T0, double V0, double dT,
                                     double tMin, double tMax, char format, const char* suffix)
{
  traceCharacteristicCurve(*this, &FluidPhase::calculateBoylePoint, path, T0, V0, dT, tMin, tMax,
                           format, suffix);
}

void FluidPhase::calculateIdealCurve(const char* path, double T0, double V0, double dT,
                                     double tMin, double tMax, char format, const char* suffix)
{
  traceCharacteristicCurve(*this, &FluidPhase::calculateIdealPoint, path, T0, V0, dT, tMin, tMax,
                           format, suffix);
}

void FluidPhase::calculateJouleCurve(const char* path, double T0, double V0, double dT,
                                     double tMin, double tMax, char format, const char* suffix)
{
  traceCharacteristicCurve(*this, &FluidPhase::calculateJoulePoint, path, T0, V0, dT, tMin, tMax,
                           format, suffix);
}

}  // namespace kaldux
