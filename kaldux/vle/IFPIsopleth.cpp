// IFP: lines of fixed bulk composition and fixed molar vapour fraction in the P-T plane (the
// bubble line for 0, the dew line for 1), the sensitivity solve the line tracers share, and the
// bubble-point residual in P and y.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/numeric/Allocate.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/Trace.h"
#include "kaldux/vle/IFP.h"
#include "kaldux/vle/PhaseStability.h"

namespace kaldux {

namespace {

constexpr double kSteepSlope = 1e5;  // Pa/K: pressure steps beyond
constexpr double kHighestPressure = 1e9;  // Pa
// Rows of one line at most: every loop driven by the caller's steps ends.
constexpr int kMostRows = 100000;
// A row's temperature and pressure are printed with these digits: a model piecewise in T may
// differ between the solved and a rounder printed state, and short steps stay distinct.
constexpr const char* kRowTP = "%12.9lg ";
// Largest fugacity difference of a written row at its printed T and P: relative to the
// component's fugacity, with a floor relative to P for trace components, whose fugacities the
// solve converges only to its absolute tolerance.
constexpr double kRowFugacityTolerance = 1e-4;
constexpr double kRowTraceTolerance = 1e-6;

// The value as a row prints it.
double asPrinted(const char* format, double v)
{
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return atofC(text);
}

// The signed steps of the prediction (K, Pa), shared by the objects of a thread.
thread_local double stepT = 0;
thread_local double stepP = 0;

}  // namespace

// --- Sensitivities ---------------------------------------------------------------------------

void IFP::set_constraint(double** J, int code, int first)
{
  if (code < 1 || code > 5)
    return;
  const auto n = static_cast<size_t>(n_components);
  double* row = J[first == 1 ? 2 * n + 2 : 2 * n + 3];
  for (size_t c = 0; c < static_cast<size_t>(n_equations); ++c)
    row[c] = 0;
  const FluidPhase &L = *liquid, &V = *vapour;
  const double Vl = L.V, Vv = V.V, W = nL * Vl + nV * Vv, W2 = W * W;
  const double dVl[2] = {L.dVdT, compressibility(L)}, dVv[2] = {V.dVdT, compressibility(V)};
  switch (code) {
  case 1: case 2: case 3:
    row[code == 3 ? 3 : code - 1] = 1;
    break;
  case 4:
    for (int c = 0; c < 2; ++c)
      row[c] = nL * dVl[c] + nV * dVv[c];
    row[2] = Vl;
    row[3] = Vv;
    for (size_t i = 0; i < n; ++i) {
      row[4 + i] = nL * L.dVdx[i];
      row[4 + n + i] = nV * V.dVdx[i];
    }
    break;
  case 5:
    for (int c = 0; c < 2; ++c)
      row[c] = (nV * dVv[c] * W - nV * Vv * (nL * dVl[c] + nV * dVv[c])) / W2;
    row[2] = -nV * Vv * Vl / W2;
    row[3] = (Vv * W - nV * Vv * Vv) / W2;
    for (size_t i = 0; i < n; ++i) {
      row[4 + i] = -nV * Vv * nL * L.dVdx[i] / W2;
      row[4 + n + i] = (nV * V.dVdx[i] * W - nV * Vv * nV * V.dVdx[i]) / W2;
    }
    break;
  }
}

void IFP::calculate_derivatives(double* out, int a, int b)
{
  if (!hasModels() || n_equations != 2 * n_components + 4)
    return;
  const int m = n_equations;
  double** A = allocate2(m, m);
  std::vector<double> rhs(static_cast<size_t>(m), 0.0);
  rhs[static_cast<size_t>(2 * n_components + 2)] = 1;
  fill_in_the_Jacobian_matrix(A);
  set_constraint(A, a, 1);
  set_constraint(A, b, 0);
  int status = 0;
  // a singular system writes nothing: out keeps its last derivatives
  solve_the_linear_system(A, rhs.data(), out, m, status);
  dispose(A, m);
}

// --- Prediction ------------------------------------------------------------------------------

void IFP::estimate_next_state0(double lambda, double dT, double dP)
{
  const auto n = static_cast<size_t>(n_components);
  for (;;) {
    if (type_of_problem == 13) {
      calculate_derivatives(dU.data(), 1, 3);
      slope = dU[1];
    } else if (type_of_problem == 23) {
      calculate_derivatives(dU.data(), 2, 3);
      slope = 1 / dU[0];
    }
    if (estimate_count == 0) {
      stepT = dT;
      stepP = stepT * slope;
    }
    ++estimate_count;
    double step = 0;
    if (std::fabs(slope) < kSteepSlope) {
      if (type_of_problem == 23) {
        // back to temperature steps in the direction the pressure steps went: past a
        // temperature extremum the caller's sign would turn the line back over itself
        set_type_of_problem(13);
        calculate_derivatives(dU.data(), 1, 3);
        stepT = slope * stepP > 0 ? std::fabs(dT) : -std::fabs(dT);
      }
      step = lambda * stepT;
      T_spec = T_start = T_last + step;
      P_start = P_last + slope * step;
    } else {
      if (type_of_problem == 13) {
        set_type_of_problem(23);
        calculate_derivatives(dU.data(), 2, 3);
        stepP = slope * stepT > 0 ? dP : -dP;
      }
      step = lambda * stepP;
      set_the_pressure((P_last + step) * 1e-5);
      P_start = P_spec;
      T_start = T_last + dU[0] * step;
    }
    bool inside = P_start >= 0;
    for (size_t i = 0; i < n; ++i) {
      x_start[i] = x_last[i] + dU[4 + i] * step;
      y_start[i] = y_last[i] + dU[4 + n + i] * step;
      inside = inside && x_start[i] >= 0 && x_start[i] <= 1 && y_start[i] >= 0 && y_start[i] <= 1;
    }
    if (inside)
      return;
    lambda /= 2;
    if (lambda < 0.01)
      return;
  }
}

// --- Tracing ---------------------------------------------------------------------------------

void IFP::acceptLinePoint()
{
  x_last = x;
  y_last = y;
  P_last = P;
  T_last = T;
}

void IFP::calculate_an_isopleth(double t, double fv, std::FILE* file, const char* suffix,
                                double Tmin, double Tmax, double dT, double dP, char startFlag,
                                char format, CurveArray* array)
{
  step_factor = 1;
  const bool text = format == 1 || format == 2;
  if (!hasModels() || n_components <= 0 || (text && !file) || (format == 6 && !array)) {
    std::fprintf(stderr, "calculate_an_isopleth: %s, nothing traced\n",
                 !hasModels() || n_components <= 0 ? "no models or no components"
                                                   : "no output given");
    error_flag = kVLENoConvergence;
    return;
  }
  if (!stepMoves(dT, t) || !std::isfinite(dP)) {
    std::fprintf(stderr, "calculate_an_isopleth: the temperature step must be a number that "
                         "moves the point and the pressure step a number, nothing traced\n");
    error_flag = kVLENoConvergence;
    return;
  }
  // a step wider than the range of T leaves it from any point in one step: the line would be
  // its first row alone
  if (Tmin < Tmax && std::isfinite(Tmax - Tmin) && !(std::fabs(dT) <= Tmax - Tmin)) {
    CNumericLocale c;
    std::fprintf(stderr, "calculate_an_isopleth: the temperature step (%g K) must be a number "
                         "that moves the point within the range of T, %g to %g K, not out of it "
                         "in one step; nothing traced\n",
                 printable(dT), printable(Tmin), printable(Tmax));
    error_flag = kVLENoConvergence;
    return;
  }
  const int n = n_components;
  CNumericLocale c;
  const std::string tag = igorSafeName(suffix ? suffix : "", "the suffix");
  if (format == 1) {
    std::fprintf(file, "IGOR\nWAVES %5s%s %11s%s ", "T", tag.c_str(), "P", tag.c_str());
    for (const char* phase : {"x", "y"})
      for (int i = 0; i < n; ++i)
        std::fprintf(file, "%10s%1d%s ", phase, i, tag.c_str());
    std::fprintf(file, "%11s%s %11s%s %11s%s %11s%s %11s%s\nBEGIN\n", "Vl", tag.c_str(), "Vv",
                 tag.c_str(), "dPdT", tag.c_str(), "Mwl", tag.c_str(), "Mwv", tag.c_str());
  } else if (format == 2) {
    std::fprintf(file, "# ");
    std::fprintf(file, " %12s\t%12s\t", "T(1)", "P(2)");
    for (int i = 0; i < n; ++i)
      std::fprintf(file, "%12s(%d)\t", "x", i + 3);
    for (int i = 0; i < n; ++i)
      std::fprintf(file, "%12s(%d)\t", "y", n + i + 3);
    std::fprintf(file, "Vl(%d)\tVv(%d)\tdPdT(%d)\tMwl(%d)\tMwv(%d)\n", 2 * n + 3, 2 * n + 4,
                 2 * n + 5, 2 * n + 6, 2 * n + 7);
  }

  if (startFlag == 0) {
    set_type_of_problem(13);
    set_the_temperature(t);
    set_the_vaporization_ratio(fv);
  } else {
    vapour->set_the_phase_as(kVapourFromStart);
    set_type_of_problem(23);
    set_the_temperature(t);
    P_spec = P_start;
  }
  if (!solveStartingPoint("Can't find a starting point for the isopleth\n"))
    return;

  // A row is written only as an equilibrium at its printed T and P: the models are described
  // there, and the row takes that state. Otherwise T and P are left as solved.
  auto equilibriumAsPrinted = [&] {
    const double solvedT = T, solvedP = P;
    T = asPrinted(kRowTP, T);
    P = asPrinted(kRowTP, P * 1e-5) * 1e5;
    bool equal = std::isfinite(T) && std::isfinite(P) && describeModels();
    for (int i = 0; equal && i < n; ++i) {
      const double fl = liquid->fugacity[i], fv = vapour->fugacity[i];
      const double f = std::max(std::fabs(fv), std::fabs(fl));
      equal = std::fabs(fv - fl) <= kRowFugacityTolerance * f + kRowTraceTolerance * P;
    }
    if (!equal) {
      T = solvedT;
      P = solvedP;
      describeModels();
    }
    return equal;
  };

  auto writeRow = [&] {
    double Mwl = 0, Mwv = 0;
    std::vector<double> row = {T, P * 1e-5};
    for (int i = 0; i < n; ++i)
      row.push_back(writtenFraction(x[static_cast<size_t>(i)]));
    for (int i = 0; i < n; ++i)
      row.push_back(writtenFraction(y[static_cast<size_t>(i)]));
    for (int i = 0; i < n; ++i) {
      Mwl += x[static_cast<size_t>(i)] * liquid->molarMass[i];
      Mwv += y[static_cast<size_t>(i)] * vapour->molarMass[i];
    }
    for (double v : {liquid->V * 1e6, vapour->V * 1e6, slope * 1e-5, Mwl, Mwv})
      row.push_back(v);
    if (format == 6) {
      array->insert(array->end(), row.begin(), row.end());
      return;
    }
    if (!text)
      return;
    std::fprintf(file, kRowTP, printable(row[0]));
    std::fprintf(file, kRowTP, printable(row[1]));
    for (size_t k = 2; k < row.size() - 5; ++k)
      std::fprintf(file, "%12lg ", printable(row[k]));
    const double* tail = &row[row.size() - 5];
    std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg\n", printable(tail[0]), printable(tail[1]),
                 printable(tail[2]), printable(tail[3]), printable(tail[4]));
  };

  if (!equilibriumAsPrinted()) {
    std::fprintf(stderr, "calculate_an_isopleth: the starting point is no equilibrium at its "
                         "printed T and P, nothing traced\n");
    error_flag = kVLENoStartingPoint;
    return;
  }
  // A phase of the solved point that is none of the substance the model stands for (water
  // alone, at most a trace of the others, past water's spinodals or liquid-like where water
  // is gas-like): its side and why.
  auto refusedSide = [&] {
    return firstRefusedSide([&](bool isLiquid) {
      const FluidPhase& phase = isLiquid ? *liquid : *vapour;
      return phase.whyNoPhaseOfSubstance(T, 1e-5 * P, phase.V);
    });
  };
  if (const RefusedSide refused = refusedSide(); refused.side) {
    std::fprintf(stderr, "Can't find a starting point for the isopleth: the %s of its start at "
                         "T = %.9g K, P = %g bar is refused: %s\n",
                 refused.side, printable(T), printable(P * 1e-5), refused.why.c_str());
    error_flag = kVLENoConvergence;
    return;
  }
  // start volumes of the volume solves, their reference values and their slopes in P
  acceptLinePoint();
  double Vl0 = liquid->V, Vv0 = vapour->V, refVl = Vl0, refVv = Vv0;
  double Kl = 0, Kv = 0;  // no slope before a step has given one
  auto extrapolateVolumes = [&] {
    if (type_of_problem != 23)
      return;
    Vl0 = (P_start - P_last) * Kl + refVl;
    Vv0 = (P_start - P_last) * Kv + refVv;
  };
  estimate_next_state0(1.0, dT, dP);
  writeRow();

  set_initialization_flag(0);
  const bool trace = traceWanted();
  int retried = 0;  // steps that failed and were taken again shorter
  bool ended = false;  // past the asked range: the line ends as it should, with that row
  bool offPrinted = false;  // the last failed step solved a point its row would not hold
  for (int rows = 1; error_flag == 0 && !ended;) {
    liquid->set_initial_volume(Vl0);
    vapour->set_initial_volume(Vv0);
    initialize();
    if (error_flag == 0)
      solveEquilibrium();
    offPrinted = error_flag == 0 && !equilibriumAsPrinted();
    if (offPrinted)
      error_flag = kVLENoConvergence;
    // a point whose phase is none of the substance's ends the line at the one before
    if (error_flag == 0) {
      if (const RefusedSide refused = refusedSide(); refused.side) {
        std::fprintf(stderr, "calculate_an_isopleth: the line ends at T = %.9g K, P = %g bar: "
                             "at the next point, T = %.9g K, P = %g bar, its %s is refused: "
                             "%s\n",
                     printable(T_last), printable(P_last * 1e-5), printable(T),
                     printable(P * 1e-5), refused.side, refused.why.c_str());
        break;
      }
    }
    if (error_flag == 0) {
      refVl = Vl0;
      refVv = Vv0;
      if (P != P_last) {
        const double kl = (liquid->V - refVl) / (P - P_last);
        const double kv = (vapour->V - refVv) / (P - P_last);
        if (std::isfinite(kl) && std::isfinite(kv)) {
          Kl = kl;
          Kv = kv;
        }
      }
      const bool moved = T != T_last || P != P_last;
      acceptLinePoint();
      ended = T < Tmin || T > Tmax || P > kHighestPressure;
      estimate_next_state0(step_factor, dT, dP);
      extrapolateVolumes();
      if (trace)
        std::printf("%12lg %12lg %5d %12lg %12lg\n", printable(T), printable(P * 1e-5),
                    type_of_problem, printable(T_spec), printable(P_spec * 1e-5));
      writeRow();
      if (++rows >= kMostRows || !moved) {
        std::fprintf(stderr, "calculate_an_isopleth: the line %s, it ends here\n",
                     moved ? "has too many rows" : "does not move");
        error_flag = kVLENoConvergence;
      }
      continue;
    }
    step_factor /= 2;
    if (step_factor <= 0.001) {
      if (one_phase_met) {
        // the phases became one: the line ends at the critical point, as it should
        reportCriticalEnd("calculate_an_isopleth");
        error_flag = 0;
      } else if (offPrinted) {
        // the models change abruptly in T there: no row holds at its printed digits
        CNumericLocale c;
        std::fprintf(stderr, "calculate_an_isopleth: past T = %.9g K, P = %g bar the solved "
                             "points are no equilibrium at their printed T and P, the models "
                             "change abruptly there; the line stops\n",
                     T_last, P_last * 1e-5);
      } else {
        std::fprintf(stderr, "calculate_an_isopleth: no next point is found; the line stops\n");
      }
      break;
    }
    ++retried;
    x = x_last;
    y = y_last;
    P = P_last;
    T = T_last;
    Vl0 = refVl;
    Vv0 = refVv;
    liquid->set_initial_volume(Vl0);
    vapour->set_initial_volume(Vv0);
    describeModels();
    estimate_next_state0(step_factor, dT, dP);
    extrapolateVolumes();
    error_flag = 0;
  }
  if (retried > 0)
    std::fprintf(stderr, "calculate_an_isopleth: %d step%s did not converge and %s taken again "
                         "shorter\n",
                 retried, retried == 1 ? "" : "s", retried == 1 ? "was" : "were");
  if (format == 1)
    std::fprintf(file, "END\n");
}

// --- Bubble point in P and y -----------------------------------------------------------------

void IFP::calculate_vector_function1(double* U, double* G, double** J, int& err, int jacobian,
                                     void*)
{
  err = 0;
  if (!hasModels() || n_components <= 0) {
    err = 1;
    return;
  }
  const auto n = static_cast<size_t>(n_components);
  if (!(U[0] > 0)) {
    err = 1;
    return;
  }
  P = U[0];
  for (size_t i = 0; i < n; ++i) {
    if (!(U[1 + i] >= 0 && U[1 + i] <= 1)) {
      err = 1;
      return;
    }
    y[i] = U[1 + i];
  }
  double distance = 0;
  for (size_t i = 0; i < n; ++i)
    distance += std::fabs(x[i] - y[i]);
  if (distance < 0.1) {
    err = 1;
    return;
  }
  if (!describeModels()) {
    err = 1;
    return;
  }
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    G[i] = vapour->fugacity[i] - liquid->fugacity[i];
    sum += y[i];
  }
  G[n] = sum - 1;
  if (!jacobian || !J)
    return;
  for (size_t r = 0; r <= n; ++r)
    for (size_t c = 0; c <= n; ++c)
      J[r][c] = 0;
  for (size_t i = 0; i < n; ++i) {
    J[i][0] = vapour->dfugacitydP[i] - liquid->dfugacitydP[i];
    for (size_t k = 0; k < n; ++k)
      J[i][1 + k] = vapour->dfugacitydx[i][k];
    J[n][1 + i] = 1;
  }
}

}  // namespace kaldux
