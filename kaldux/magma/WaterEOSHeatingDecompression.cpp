// Water that expands while it stays in contact with hot magma fragments: the path in small
// steps, each an isentropic expansion of the water followed by the exchange of heat at constant
// volume until water and magma share one temperature, with the work and heat summed on the way,
// the saturation crossing and the end state at the external pressure; and the simpler path of
// two-phase water along the saturation curve taking up the entropy of the cooling magma.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/PathCurve.h"
#include "kaldux/magma/LowestTrialTemperature.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

constexpr int kRowValues = 13;
// A path that never met the saturation curve but ends this close to it (Pa) ends on it.
constexpr double kNearSaturation = 400000;
// Slope of the isentrope (Pa/K) above which the path steps in pressure.
constexpr double kSteepIsentrope = 1e6;
// Greatest number of steps of one path: a path whose water takes the magma's heat almost
// entirely can creep; it ends there as at any other end.
constexpr int kMaximumSteps = 200000;
// The common temperature of one heat exchange: the tolerance of its secant (relative) and the
// iterations it may take, enough for a latent heat concentrated on a narrow interval.
constexpr double kExchangeTolerance = 1e-12;
constexpr int kExchangeIterations = 60;

// The five summed values of a crossing or an end state.
struct PathPoint {
  double* work;
  double* heat;
  double* temperature;
  double* pressure;
  double* volume;
};

void take(const PathPoint& p, double W, double Q, double T, double P, double V)
{
  *p.work = W;
  *p.heat = Q;
  *p.temperature = T;
  *p.pressure = P;
  *p.volume = V;
}

// x times the current values plus (1 - x) times the stored ones.
void interpolate(const PathPoint& p, double x, double W, double Q, double T, double P, double V)
{
  auto mix = [x](double* stored, double now) { *stored = x * now + (1 - x) * *stored; };
  mix(p.pressure, P);
  mix(p.temperature, T);
  mix(p.volume, V);
  mix(p.heat, Q);
  mix(p.work, W);
}

// Step sizes for the next step from the state as it stands: dT (K), dP (bar).
double temperatureStep(double T)
{
  return T > 2000 ? -5 : T > 1000 ? -2 : T > 650 ? -1 : -0.1;
}
double pressureStep(double P)
{
  return P > 1e9 ? -10 : P > 1e8 ? -5 : P > 2e7 ? -2 : P > 1e7 ? -1 : -0.5;
}

// The writer of the path rows: the file "isoh" + suffix (formats 1 and 2), the array (6), or
// nothing; a file that cannot be opened leaves the path without output.
std::unique_ptr<CurveWriter> openHeatingPath(char format, const char* suffix, CurveArray* array)
{
  const char* sfx = suffix ? suffix : "";
  if (format == kIgorText || format == kTextTable) {
    if (const auto name = fileNameWithSuffix("isoh", sfx)) {
      auto out = std::make_unique<CurveWriter>(format, name->c_str(), nullptr, kRowValues);
      if (out->isOpen()) {
        const std::vector<std::string> names = {"T",  "V",  "P",  "A",  "H",  "U", "S",
                                                "G",  "Cv", "Cp", "Tm", "W2", "Q"};
        out->header(names, sfx, "%5s%s", "\t%12s%s", "# %12s", "\t%12s");
        return out;
      }
    }
    std::fprintf(stderr, "The heating-decompression path runs without its file\n");
    format = kNoOutput;
  }
  if (format != kArrayOutput)
    format = kNoOutput;
  return std::make_unique<CurveWriter>(format, "", array, kRowValues);
}

// A latent heat released at one melting point (solidus = liquidus) leaves the exchange without
// a root when the magma's sensible heat falls short of the water's gain above that point and
// exceeds it below with the latent heat: the common temperature is then the melting point, with
// the magma frozen, and the step's water takes up to L less than the magma gives. Bisection
// between the water's temperature T and the magma's; false when they bracket no change of sign.
bool exchangeAtAMeltingPoint(WaterEOS& w, double* data, double T, double& Te)
{
  const auto f = [&](double t) {
    w.evaluationError = 0;
    const double value = w.equationForHeatingDecompressionEquilibriumTemperature(t, data);
    return w.evaluationError ? std::nan("") : value;
  };
  double lo = T, hi = data[0];
  if (!(f(lo) < 0 && f(hi) > 0))
    return false;
  for (int k = 0; k < 200 && hi - lo > 1e-12 * hi; ++k) {
    const double mid = 0.5 * (lo + hi);
    const double value = f(mid);
    if (std::isnan(value))
      return false;
    (value < 0 ? lo : hi) = mid;
  }
  Te = lo;
  return true;
}

// The saturated state where water and magma, expanding together at one temperature (the path
// in the limit of small steps) from water of entropy S0 (J/(mol K)) and magma at T0 (K), meet
// the saturation curve: the water's entropy there is S0 raised by the entropy the magma gives
// up cooling from T0 to it. The search runs over the entropy s of the saturated water, from S0
// (where the water alone would meet the curve) up while the residual, s less S0 less the
// magma's entropy down to the saturation temperature of s, is negative, or down while it is
// positive (a last state that lay just past the curve). Leaves the model at that state; false
// when none is found.
bool crossWithTheMagma(WaterEOS& w, double S0, double T0)
{
  const double perMole = w.M / w.magmaMassRatio, C = w.magmaHeatCapacity * perMole;
  const auto residual = [&](double s) {
    w.errorflag = 0;
    if (!w.calculateSaturationCrossingFromS(s) || w.errorflag || !(w.T > 0))
      return std::nan("");
    return s - S0 - C * std::log(T0 / w.T) + w.calculateLatentHeatEntropicTerm(T0, w.T) * perMole;
  };
  const double atS0 = residual(S0);
  if (std::isnan(atS0))
    return false;
  // a bracket with S0 at one end, widened step by step within the entropies of water
  const double direction = atS0 < 0 ? 1 : -1;
  double near = S0, far = S0, value = atS0;
  for (double step = 0.05; value * direction < 0 && far > 0 && far < 200; step *= 2) {
    near = far;
    far += direction * step;
    value = residual(far);
    if (std::isnan(value))
      return false;
  }
  if (!(value * direction >= 0))
    return false;
  for (int k = 0; k < 100 && std::fabs(far - near) > 1e-10; ++k) {
    const double mid = 0.5 * (near + far);
    const double r = residual(mid);
    if (std::isnan(r))
      return false;
    (r * direction < 0 ? near : far) = mid;
  }
  if (std::isnan(residual(far)))
    return false;
  w.calculate_pressure();
  w.calculate_state_functions();
  if (w.errorflag == 0 && std::fabs(w.S - far) > 1e-6) {
    // the critical point stood for a saturated state closer to Tc than the saturation solve
    // resolves: the crossing is the water of the path's entropy on that isotherm
    w.calculate_isentropic_point_at_fixed_T(w.T, far, w.V);
    if (w.errorflag)
      return false;
    w.calculate_pressure();
    w.calculate_state_functions();
  }
  return w.errorflag == 0 && w.P > 0 && std::isfinite(w.U);
}

const char* const kRowFormats[kRowValues] = {
    "%12.4lf",   "\t%12.4lf", "\t%12.4lf", "\t%12.6lf", "\t%12.6lf", "\t%12.6lf", "\t%12.6lf",
    "\t%12.6lf", "\t%12.6lf", "\t%12.6lf", "\t%12.2f",  "\t%12.4lf", "\t%12.4lf"};

}  // namespace

void WaterEOS::calculateHeatingDecompression(double V0, double T0, double Tmin, double Tmax,
                                             double Pex, char format, const char* suffix,
                                             CurveArray* array)
{
  Secant solver;
  std::unique_ptr<CurveWriter> out = openHeatingPath(format, suffix, array);
  const PathPoint crossing{&crossingWork, &crossingHeat, &crossingTemperature,
                           &crossingPressure, &crossingVolume};
  const PathPoint end{&endWork, &endHeat, &endTemperature, &endPressure, &endVolume};
  crossingFlag = endFlag = -1;

  double dT = -1, dP = -1;  // K, bar
  bool pressureSteps = false;
  double W = 0, Q = 0;      // J/mol
  temperature(T0);
  volume(V0);
  calculate_pressure();
  calculate_state_functions();
  double Sstar = S;
  set_entropy(Sstar);
  double U0 = U;
  double lastT = T0, lastV = V0;
  double Tmag = T0;  // the magma's temperature
  const double m = magmaMassRatio, cm = magmaHeatCapacity;

  // the common temperature and the pressure after the last exchange, which fall step by step
  double previousTe = HUGE_VAL, previousP = HUGE_VAL;
  // A path that ends on a failed step next to the saturation curve meets it from its last
  // state, water and magma going on together at one temperature: the magma's heat down to the
  // crossing is added, the rest of the water's energy change is work. The state the failed
  // solve left is no state of the path (a crossing taken there, in the unstable region next to
  // the critical point, missed the first law by 3e-4 of the heat). Leaves the status flag set.
  bool failed = false;
  auto crossWithTheMagmaFromTheLastState = [&] {
    const bool crossed = crossWithTheMagma(*this, Sstar, Tmag);
    errorflag = 1;
    if (crossed) {
      const double heat = magmaHeatPerMoleOfWater(Tmag, T);
      take(crossing, W + (U - U0) - heat, Q + heat, T, P, V);
      crossingFlag = 1;
    }
  };
  for (int steps = 0; Tmin < T && T < Tmax && steps < kMaximumSteps; ++steps) {
    // the isentropic expansion of the water
    if (pressureSteps)
      calculate_isentropic_point_at_fixed_P(P * 1e-5, Sstar, lastT, lastV);
    else
      calculate_isentropic_point_at_fixed_T(T, Sstar, V);
    if (errorflag) {
      failed = true;
      // just off the outer side of the saturation curve the isentrope runs into the unstable
      // region: the path meets the saturation curve before this step
      if (dPdV > 0 && T < criticalTemperature && crossingFlag == 0 && V != Vc)
        crossWithTheMagmaFromTheLastState();
      break;
    }
    lastT = T;
    lastV = V;
    calculate_state_functions();
    const double U1 = U;
    const double dW = U1 - U0;
    pressureSteps = isentropeStepsInPressure(*this, kSteepIsentrope);

    // the heat exchange with the magma at constant volume, to the common temperature at which
    // the water's gain U(Te, V) - U1 is the magma's heat; started from the estimate of a
    // constant heat capacity Cv
    const double Cw = Cv * m / M;  // the water's heat capacity per kg of magma, J/K
    double Te = T;
    if (Tmag > T) {
      // only a hotter magma gives heat; at the path's start both are at T0, where a solve sees
      // nothing but rounding noise between start points a double apart and may fail on it
      Te = (Cw * T + cm * Tmag) / (cm + Cw);
      double data[2] = {Tmag, U1};
      solver._setEquationToSolve(
          this, equationMember(&WaterEOS::equationForHeatingDecompressionEquilibriumTemperature),
          data);
      solver.set_epsilon(kExchangeTolerance);
      solver.set_maximum_number_of_iterations(kExchangeIterations);
      solver.set_initial_values(Te, Te == T ? Te + 1e-4 : T);
      Te = solver.solve();
      if ((!solver.good() || !std::isfinite(Te)) &&
          !exchangeAtAMeltingPoint(*this, data, T, Te)) {
        errorflag = 1;
        failed = true;
        break;
      }
    }
    temperature(Te);
    calculate_state_functions();
    Sstar = S;
    set_entropy(Sstar);
    Tmag = Te;
    const double U2 = U;
    W += dW;
    Q += U2 - U1;

    const double row[kRowValues] = {T,         V * 1e6,  P * 1e-5, A * 1e-3, H * 1e-3,
                                    U * 1e-3,  S,        G * 1e-3, Cv,       Cp,
                                    Tmag,      W,        Q};
    out->rowEach(row, kRowFormats);

    // the end state at Pex, interpolated between the last states on either side
    if (P > Pex) {
      endFlag = 0;
      take(end, W, Q, T, P, V);
    } else if (Pex > P && endFlag == 0) {
      interpolate(end, (Pex - endPressure) / (P - endPressure), W, Q, T, P, V);
      endFlag = 1;
    }

    // the crossing of the saturation curve, from the liquid or the vapour side (the model's
    // own critical entropy parts them)
    if (T < criticalTemperature) {
      const double ps = saturationPressureAboutTheCriticalPoint(T);
      if (S < Sc) {
        if (P > ps) {
          crossingFlag = 0;
          take(crossing, W, Q, T, P, V);
        } else if (ps > P && crossingFlag == 0) {
          interpolate(crossing, (ps - crossingPressure) / (P - crossingPressure), W, Q, T, P, V);
          crossingFlag = 1;
          break;
        }
      } else {
        if (ps > P) {
          crossingFlag = 0;
          take(crossing, W, Q, T, P, V);
        } else if (P > ps && crossingFlag == 0) {
          const double ps0 = saturationPressureAboutTheCriticalPoint(crossingTemperature);
          const double y = std::fabs((ps - P) / (ps0 - crossingPressure));
          interpolate(crossing, 1 / (1 + y), W, Q, T, P, V);
          crossingFlag = 1;
          break;
        }
      }
    }
    if (Pex > P)
      break;
    if (!(Tmag < previousTe || P < previousP))
      break;  // no progress: no water to take the heat, or a state that is no number
    previousTe = Tmag;
    previousP = P;

    // the next step, and the sizes of the one after from the state as it now stands
    if (pressureSteps)
      pressure(P * 1e-5 + dP);
    else
      temperature(T + dT);
    dT = temperatureStep(T);
    dP = pressureStep(P);
    U0 = U2;
  }

  // a path that ends next to the saturation curve ends on it
  if (crossingFlag == -1 && T < criticalTemperature &&
      std::fabs(P - saturationPressureAboutTheCriticalPoint(T)) < kNearSaturation) {
    if (failed) {
      crossWithTheMagmaFromTheLastState();
    } else {
      take(crossing, W, Q, T, P, V);
      crossingFlag = 1;
    }
  }
  out->finish();
}

void WaterEOS::calculateHeatingDecompressionPath1(const char*, double T, double V, double m)
{
  magmaMassRatio = m;
  magmaTemperature = T;
  calculateHeatingDecompression(V, T, lowestTrialTemperature(*this), 1573.15, 1e5, kIgorText, "3",
                                nullptr);
}

void WaterEOS::calculateHeatingDecompressionPath2(const char* path, double T1, double S0,
                                                  double T2, WaterMagmaCalculationResult& r)
{
  const double C = M * magmaHeatCapacity / magmaMassRatio;  // J/(mol K)
  // the saturated liquid and vapour at T: their volumes and state functions
  struct Side {
    double V, S, H, U;
  };
  Side liquid{}, vapour{};
  auto saturate = [&](double t) {
    calculateTheSaturationPressure(t);
    const double Vls = Vl, Vvs = Vv;
    volume(Vls);
    calculate_state_functions();
    liquid = {Vls, S, H, U};
    volume(Vvs);
    calculate_state_functions();
    vapour = {Vvs, S, H, U};
  };
  temperature(T1);
  saturate(T1);
  double x = (S0 - vapour.S) / (liquid.S - vapour.S);
  double Vm = x * liquid.V + (1 - x) * vapour.V;
  double Vp = vapour.V;
  double s = S0;
  double w = 0, q = 0;  // J/mol

  std::FILE* file = path ? openWrittenFile(path) : nullptr;
  CNumericLocale c;
  if (file)
    std::fprintf(file,
                 "# %12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\t%12s\n",
                 "T(1)", "V(2)", "P(3)", "A(4)", "H(5)", "U(6)", "S(7)", "G(8)", "Cv(9)", "Cp(10)",
                 "W(11)", "Q(12)", "fl(13)");
  double t = T1;
  // one step a kelvin; a start that is no temperature makes none
  for (int steps = 0; std::isfinite(t) && t >= T2 && steps < kMaximumSteps; ++steps) {
    temperature(t);
    saturate(t);
    s += C * std::log(1 + 1 / t);
    if (s > vapour.S) {
      // superheated vapour
      calculate_isentropic_point_at_fixed_T(t, s, vapour.V);
      x = 0;
      w += -P * (V - Vp);
      Vp = V;
    } else {
      x = (s - vapour.S) / (liquid.S - vapour.S);
      V = x * liquid.V + (1 - x) * vapour.V;
      H = x * liquid.H + (1 - x) * vapour.H;
      U = x * liquid.U + (1 - x) * vapour.U;
      S = s;
      w += -P * (V - Vm);
      Vm = V;
      Vp = vapour.V;
    }
    q += C;  // the magma cools by 1 K
    if (file)
      std::fprintf(file,
                   "%12.2f\t%12.3lf\t%12.2f\t%12.6lf\t%12.6lf\t%12.6lf\t%12.6lf\t%12.6lf\t%12.6lf"
                   "\t%12.6lf\t%12.2f\t%12.4lf\t%12.4lf\n",
                   printable(t), printable(V * 1e6), printable(P * 1e-5), printable(A * 1e-3),
                   printable(H * 1e-3), printable(U * 1e-3), printable(S), printable(G * 1e-3),
                   printable(Cv), printable(Cp), printable(w), printable(q), printable(x));
    t -= 1;
  }
  if (file)
    closeWrittenFile(file, path);
  r.wbip = w * 0.001 / M;
  r.qbip = q * 0.001 / M;
}

}  // namespace kaldux
