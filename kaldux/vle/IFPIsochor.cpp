// IFP: two-phase lines of fixed bulk composition that keep the total volume of their starting
// point (isochors, codes 14 and 24) or a volumetric vapour fraction (codes 15 and 25), stepped
// in temperature while flat and in pressure where steep (|dP/dT| >= 1e5 Pa/K).
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/IFP.h"

namespace kaldux {

namespace {

constexpr double kSteepSlope = 1e5;  // Pa/K
constexpr int kMostRows = 100000;

// The signed steps (K, Pa) of each prediction, shared by the objects of a thread.
thread_local double isochorStepT = 0, isochorStepP = 0;
thread_local double volumetricStepT = 0, volumetricStepP = 0;

// A line that holds the quantity `held` (4 total volume, 5 volumetric fraction) in temperature
// steps (code 1held) or pressure steps (2held), with its thread's step values.
struct LinePrediction {
  short temperatureCode, pressureCode;
  int held;
  double& stepT;
  double& stepP;
};

// The prediction shared by the two lines: the derivatives at the models' state, the switch at
// 1e5 Pa/K with steps of +-1 K and +-1e5 Pa after it, the start state of the next solve. The
// checks of the prediction differ and stay with the callers.
void predictAlongLine(IFP& e, const LinePrediction& p, double lambda, double dT)
{
  const auto n = static_cast<size_t>(e.n_components);
  if (e.type_of_problem == p.temperatureCode) {
    e.calculate_derivatives(e.dU.data(), 1, p.held);
    e.slope = e.dU[1];
  } else if (e.type_of_problem == p.pressureCode) {
    e.calculate_derivatives(e.dU.data(), 2, p.held);
    e.slope = 1 / e.dU[0];
  }
  if (e.estimate_count == 0) {
    p.stepT = dT;
    p.stepP = p.stepT * e.slope;
  }
  ++e.estimate_count;
  double step = 0;
  if (std::fabs(e.slope) < kSteepSlope) {
    if (e.type_of_problem == p.pressureCode) {
      e.set_type_of_problem(p.temperatureCode);
      e.calculate_derivatives(e.dU.data(), 1, p.held);
      p.stepT = e.slope * p.stepP > 0 ? 1.0 : -1.0;
    }
    step = lambda * p.stepT;
    e.T_spec = e.T_last + step;
    e.P_start = e.P_last + e.slope * step;
  } else {
    if (e.type_of_problem == p.temperatureCode) {
      e.set_type_of_problem(p.pressureCode);
      e.calculate_derivatives(e.dU.data(), 2, p.held);
      p.stepP = e.slope * p.stepT > 0 ? 1e5 : -1e5;
    }
    step = lambda * p.stepP;
    e.set_the_pressure((e.P_last + step) * 1e-5);
    e.P_start = e.P_spec;
    e.T_start = e.T_last + e.dU[0] * step;
  }
  for (size_t i = 0; i < n; ++i) {
    e.x_start[i] = e.x_last[i] + e.dU[4 + i] * step;
    e.y_start[i] = e.y_last[i] + e.dU[4 + n + i] * step;
  }
}

// The frame of the two tracers.
struct LineTrace {
  const char* name;
  short startCode;            // of the starting point: 13 (molar fraction) or 15 (volumetric)
  double smallestStepFactor;  // the line ends once the step factor is not above it
};

// The starting point, then predictions and solves from the last accepted point, the step factor
// halved after a failure. prepare turns the accepted starting point into the line's problem;
// writeRow writes an accepted point.
void traceLine(IFP& e, const LineTrace& line, double t, double fraction, double Tmin,
               double Tmax, double dT, void (IFP::*predict)(double, double),
               const std::function<void()>& prepare, const std::function<void()>& writeRow)
{
  e.step_factor = 1;
  e.set_type_of_problem(line.startCode);
  e.set_the_temperature(t);
  if (line.startCode == 13)
    e.set_the_vaporization_ratio(fraction);
  else
    e.set_the_vaporization_ratio1(fraction);
  if (!e.solveStartingPoint("Can't find a starting point for the isopleth\n"))
    return;
  double Vl0 = 0, Vv0 = 0;
  auto accept = [&] {
    e.x_last = e.x;
    e.y_last = e.y;
    e.P_last = e.P;
    e.T_last = e.T;
    Vl0 = e.liquid->V;
    Vv0 = e.vapour->V;
  };
  accept();
  prepare();
  writeRow();
  e.set_initialization_flag(0);
  CNumericLocale c;
  for (int rows = 1; e.error_flag == 0;) {
    (e.*predict)(e.step_factor, dT);
    e.liquid->set_initial_volume(Vl0);
    e.vapour->set_initial_volume(Vv0);
    const double T0 = e.T_last, P0 = e.P_last;
    e.calculateVLE();
    if (e.error_flag != 0) {
      e.step_factor /= 2;
      if (e.step_factor > line.smallestStepFactor)
        e.error_flag = 0;
      else
        e.reportCriticalEnd(line.name);
      continue;
    }
    const bool moved = e.T != T0 || e.P != P0;
    accept();
    if (e.T < Tmin || e.T > Tmax)
      e.error_flag = kVLENoConvergence;
    std::printf("%lg %lg\n", printable(e.T), printable(e.P * 1e-5));
    writeRow();
    if (++rows >= kMostRows || !moved) {
      std::fprintf(stderr, "%s: the line %s, it ends here\n", line.name,
                   moved ? "has too many rows" : "does not move");
      e.error_flag = kVLENoConvergence;
    }
  }
}

// The names of a line's IGOR file, or none, with a message and error 1, when the line cannot be
// traced.
std::optional<VLE::IgorNames> lineNames(IFP& e, const char* tracer, std::FILE* file, double T,
                                        double dT, const char* suffix)
{
  if (e.liquid && e.vapour && e.n_components > 0 && file && stepMoves(dT, T))
    return e.igorNames(suffix);
  std::fprintf(stderr, "%s: %s, nothing traced\n", tracer,
               !file ? "no output file"
                     : "no models, components or temperature step that moves the point");
  e.error_flag = kVLENoConvergence;
  return std::nullopt;
}

// T, P (bar) and the liquid and vapour fractions of a row, each followed by a tab.
void writeState(std::FILE* file, const IFP& e)
{
  std::fprintf(file, "%lg\t%lg\t", printable(e.T), printable(e.P * 1e-5));
  for (const std::vector<double>* v : {&e.x, &e.y})
    for (double c : *v)
      std::fprintf(file, "%lg\t", printable(c));
}

}  // namespace

void IFP::estimate_next_state4(double lambda, double dT)
{
  const LinePrediction p{14, 24, 4, isochorStepT, isochorStepP};
  for (;;) {
    predictAlongLine(*this, p, lambda, dT);
    if (P_start < 0) {
      lambda /= 2;
      if (lambda < 1e-5) {
        std::printf("Pnc out of range\n");
        return;
      }
      continue;
    }
    int outside = -1;
    for (int i = 0; i < n_components && outside < 0; ++i) {
      const double xs = x_start[static_cast<size_t>(i)], ys = y_start[static_cast<size_t>(i)];
      if (xs > 1.0000000001 || xs < -1e-10 || ys > 1.0000000001 || ys < -1e-10)
        outside = i;
    }
    if (outside < 0)
      return;
    lambda /= 2;
    if (lambda < 1e-4) {
      std::printf("xnc or ync (%d) out of range\n", outside);
      return;
    }
  }
}

void IFP::estimate_next_state0a(double lambda, double dT)
{
  const LinePrediction p{15, 25, 5, volumetricStepT, volumetricStepP};
  // a negative pressure halves the step with no lower limit: the halvings end where lambda
  // reaches 0 (the last pressure is positive)
  for (int halvings = 0; halvings < 1100; ++halvings) {
    predictAlongLine(*this, p, lambda, dT);
    if (P_start < 0) {
      lambda /= 2;
      continue;
    }
    auto outside = [this](size_t i) {
      return x_start[i] > 1.0000000001 || x_start[i] < -1e-20 || y_start[i] > 1.0000000001 ||
             y_start[i] < -1e-20;
    };
    bool any = false;
    for (size_t i = 0; i < static_cast<size_t>(n_components); ++i)
      any = any || outside(i);
    if (!any)
      return;
    if (lambda >= 1e-5) {
      lambda /= 2;
      continue;
    }
    for (size_t i = 0; i < static_cast<size_t>(n_components); ++i)
      if (outside(i)) {
        std::printf("Estimate_next_state : xnc or ync (%d) out of range \n", static_cast<int>(i));
        lambda /= 2;
      }
    return;
  }
}

void IFP::calculate_an_isochor(double t, double fv, std::FILE* file, const char* suffix,
                               double Tmin, double Tmax, double dT)
{
  const auto igor = lineNames(*this, "calculate_an_isochor", file, t, dT, suffix);
  if (!igor)
    return;
  CNumericLocale c;
  std::fprintf(file, "IGOR\nWAVES Tr Pr %s %s Vl Vv dPdT fv mwl rol mwv rov \nBEGIN\n",
               igor->x.c_str(), igor->y.c_str());
  auto writeRow = [&] {
    writeState(file, *this);
    // the phases' molar masses and densities at their compositions
    liquid->calculateBulkMolarWeight();
    vapour->calculateBulkMolarWeight();
    std::fprintf(file, "%lg\t%lg\t%lg\t%lg\t%lg\t%lg\t%lg\t%lg\n", printable(liquid->V * 1e6),
                 printable(vapour->V * 1e6), printable(slope / 1e7), printable(Fvol),
                 printable(liquid->M), printable(liquid->rho), printable(vapour->M),
                 printable(vapour->rho));
  };
  slope = 0;  // the first row's dP/dT
  traceLine(*this, {"calculate_an_isochor", 13, 1e-6}, t, fv, Tmin, Tmax, dT,
            &IFP::estimate_next_state4,
            [this] {
              set_the_volume(nL * liquid->V + nV * vapour->V);
              set_type_of_problem(14);
            },
            writeRow);
  if (error_flag == kVLENoStartingPoint)
    return;
  std::fprintf(file, "END\n");
  const char* s = igor->suffix.c_str();
  std::fprintf(file, "x rename Tr, T_%s\nx T_%s -= 273.15\nx rename Pr, Pr_%s\n", s, s, s);
  std::fprintf(file, "x rename dPdT, dPdT_%s\nx rename Vl, Vl_%s\nx rename Vv, Vv_%s\n", s, s, s);
  for (const std::string& name : igor->components) {
    std::fprintf(file, "x rename x%s, x%s_%s\n", name.c_str(), name.c_str(), s);
    std::fprintf(file, "x rename y%s, y%s_%s\n", name.c_str(), name.c_str(), s);
  }
  std::fprintf(file, "x rename Fv, Fv_%s\nx Fv_%s *= 100.0\nx rename mwl, mwl_%s\n", s, s, s);
  std::fprintf(file, "x rename rol, rol_%s\nx rename mwv, mwv_%s\nx rename rov, rov_%s\n", s, s,
               s);
}

void IFP::calculate_an_isopleth1(double t, double fvol, std::FILE* file, const char* suffix,
                                 double Tmin, double Tmax, double dT)
{
  const auto igor = lineNames(*this, "calculate_an_isopleth1", file, t, dT, suffix);
  if (!igor)
    return;
  CNumericLocale c;
  std::fprintf(file, "IGOR\nWAVES Tr Pr %s %s Vl Vv dPdT\nBEGIN\n", igor->x.c_str(),
               igor->y.c_str());
  auto writeRow = [&] {
    writeState(file, *this);
    std::fprintf(file, "%lg\t%lg\t%lg\n", printable(liquid->V * 1e6), printable(vapour->V * 1e6),
                 printable(slope / 1e7));
  };
  traceLine(*this, {"calculate_an_isopleth1", 15, 0.001}, t, fvol, Tmin, Tmax, dT,
            &IFP::estimate_next_state0a, [this] { slope = 0; }, writeRow);
  if (error_flag == kVLENoStartingPoint)
    return;
  std::fprintf(file, "END\n");
  writeRenameLines(file, {{"Tr", "T"}, {"Pr", "Pr"}, {"dPdT", "dPdT"}, {"Vl", "Vl"}, {"Vv", "Vv"}},
                   *igor, true);
}

}  // namespace kaldux
