// PengRobinsonTermPhase: the curve drivers of binary mixtures.
#include <cmath>
#include <cstdio>

#include "kaldux/eos/cubicterms/PengRobinsonTermPhase.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/platform/FileName.h"

namespace kaldux {

namespace {

// Where the liquid start volume of water at T is defined (its logarithm of Tc - T).
constexpr double kWaterStartLimit = 647.086;  // K

}  // namespace

// Tests the count before the components, so a phase that is no binary gets the message about its
// count and componentsReady is never asked. The curve drivers come here through curveFileName,
// before they change the state of the phase.
bool PengRobinsonTermPhase::readyForBinaryCurve(const char* driver)
{
  if (n != 2) {
    std::fprintf(stderr, "%s::%s: a curve of a binary mixture, the phase has %d component%s; "
                 "nothing written\n", getModelName(), driver, n, n == 1 ? "" : "s");
    errorflag = 1;
    return false;
  }
  return componentsReady();
}

std::optional<std::string> PengRobinsonTermPhase::curveFileName(const char* driver,
                                                                const char* prefix,
                                                                const char* suffix)
{
  if (!readyForBinaryCurve(driver))
    return std::nullopt;
  // A null suffix counts as an empty one. A refused suffix yields no name, and errorflag is set
  // here so that the driver's plain return still reports the failure.
  std::optional<std::string> name = fileNameWithSuffix(prefix, suffix ? suffix : "");
  if (!name)
    errorflag = 1;
  return name;
}

void PengRobinsonTermPhase::calculateTheCriticalCurve(const char* suffix)
{
  errorflag = 0;
  // The estimates are tested for a binary only; with any other count the test is skipped and
  // curveFileName reports the count instead. The negated form also refuses a NaN estimate.
  if (n == 2 && !(TcEstimate > 0 && VcEstimate > 0)) {
    std::fprintf(stderr, "%s::calculateTheCriticalCurve: no critical-search estimates "
                 "(Tc %g K, Vc %g m3/mol); nothing written\n", getModelName(), TcEstimate,
                 VcEstimate);
    errorflag = 1;
    return;
  }
  const std::optional<std::string> path = curveFileName("calculateTheCriticalCurve", "crit",
                                                        suffix);
  if (!path)
    return;
  // The estimates become the phase's state only after every refusal has been passed, so a refused
  // call leaves T and V alone.
  temperature(TcEstimate);
  volume(VcEstimate);
  calculate_the_critical_curve(path->c_str(), kCriticalCurveFromComponent0, 1, -1.0, 0.005, 1e-6,
                               -1.0, kIgorText, suffix, nullptr);
}

// Start volumes of water's saturation at T, m3/mol, with L1 = ln(647.086 - T), L = ln T:
//   Vl = 1e-6 (76.033 - exp(2.176 + 1.97/(1 + exp((L1 - 2.17)/-1.5)))),
//   Vv = 1e-6 exp(1526.5 - 701.94 L + 109.45 L^2 - 5.7664 L^3).
void PengRobinsonTermPhase::calculateTheIsotherm(double t, const char* suffix)
{
  errorflag = 0;
  // Written as a negation so that NaN is refused too. Below the limit the argument of ln(647.086 -
  // t) stays positive.
  if (!(t > 0 && t < kWaterStartLimit)) {
    std::fprintf(stderr, "%s::calculateTheIsotherm: T = %g K is outside (0, %g) K, where the "
                 "start volumes of water are defined; nothing written\n", getModelName(), t,
                 kWaterStartLimit);
    errorflag = 1;
    return;
  }
  const std::optional<std::string> path = curveFileName("calculateTheIsotherm", "isot", suffix);
  if (!path)
    return;
  // At t = 373.15 K, L1 is about 5.613 and L about 5.922, which gives start volumes of about
  // 2.3e-5 m3/mol for the liquid and 0.034 m3/mol for the vapour.
  const double L1 = std::log(kWaterStartLimit - t), L = std::log(t);
  const double liquid = 1e-6 * (76.033 - std::exp(2.176 + 1.97 / (1 + std::exp((L1 - 2.17) / -1.5))));
  const double vapour = 1e-6 * std::exp(1526.5 - 701.94 * L + 109.45 * L * L - 5.7664 * L * L * L);
  calculate_an_isotherm_of_the_binary_system(path->c_str(), 1, 0.005, 1.0, 10000.0, t, liquid, vapour,
                                             0.0, 1e-6, kIgorText, suffix);
}

// The start volumes are constants here, so water's 647.086 K limit plays no part. The prefix is
// that of calculateTheIsotherm: the same suffix gives both branches the same file name.
void PengRobinsonTermPhase::calculateTheUpperIsotherm(double t, const char* suffix)
{
  errorflag = 0;
  const std::optional<std::string> path =
      curveFileName("calculateTheUpperIsotherm", "isot", suffix);
  if (!path)
    return;
  // The start pressure is not among the driver's arguments, so it has to be set on the phase
  // before the call.
  pressure(5000.0);
  calculate_an_isotherm_of_the_binary_system(path->c_str(), 0, 0.005, -1.0, 100000.0, t, 2.5e-05,
                                             3.5e-05, 0.08, 0.88, kIgorText, suffix);
}

}  // namespace kaldux
