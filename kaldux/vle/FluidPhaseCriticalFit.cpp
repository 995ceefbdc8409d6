// FluidPhase: two tools that tie a binary model to measured critical points.
//   The fit of the two tunable parameters (tune) to a measured critical curve: weighted least
//   squares in the critical pressure, each model value the critical point searched in (T, V)
//   at the row's composition from the row's T and volume estimate (Fitting, type 3: the
//   temperatures exact, the pressures weighted by 1/stdP^2 in Pa).
//   The map of the pure-fluid critical residuals (A_VV, A_VVV) over T and V around the
//   critical estimates, to see where a critical-point search can start.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/DataTextFile.h"
#include "kaldux/numeric/Fitting.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The columns of a critical-curve data file and their places in a row.
constexpr const char* kColumns = "T Pr x1 Vest stdP stdx";
enum Column { kT, kPr, kX1, kVest, kStdP, kStdX, kColumnCount };

constexpr double kStdT = 0.5;       // K; the temperatures count as exact
constexpr double kPerturbation = 1e-6;  // of each parameter in the derivatives
constexpr double kVariablePerturbation = 1e-5;

// The rows of the file whose six values are all present.
std::vector<std::vector<double>> completeRows(const std::vector<std::vector<double>>& rows,
                                              const char* path)
{
  std::vector<std::vector<double>> kept;
  for (size_t i = 0; i < rows.size(); ++i) {
    bool complete = true;
    for (double v : rows[i])
      complete = complete && std::isfinite(v);
    if (complete)
      kept.push_back(rows[i]);
    else
      std::fprintf(stderr, "%s: row %zu has a missing value and is left out\n", path, i + 1);
  }
  return kept;
}

std::vector<double> column(const std::vector<std::vector<double>>& rows, int k, double scale = 1)
{
  std::vector<double> c;
  c.reserve(rows.size());
  for (const std::vector<double>& r : rows)
    c.push_back(r[static_cast<size_t>(k)] * scale);
  return c;
}

}  // namespace

void FluidPhase::testModelParametersForCriticalCurve(double* X, double* parameters, double& Pc,
                                                     double& x1, double* extra, int& error)
{
  tune(parameters);
  if (errorflag) {
    error = 1;
    return;
  }
  temperature(X[0]);
  volume(extra[0]);
  setBinaryComposition(*this, extra[1]);
  search_a_critical_point(kCriticalPointTV);
  error = errorflag;
  Pc = P;
  x1 = x[1];
}

void FluidPhase::fit_the_critical_curve(const char* path, double p1, double p2)
{
  if (!isBinary(*this, "fit_the_critical_curve")) {
    errorflag = 1;
    return;
  }
  std::vector<std::vector<double>> read;
  if (!DataTextFile::readColumns(path, kColumns, read)) {
    std::fprintf(stderr, "fit_the_critical_curve: nothing fitted\n");
    errorflag = 1;
    return;
  }
  const std::vector<std::vector<double>> rows = completeRows(read, path);
  if (rows.empty()) {
    std::fprintf(stderr, "fit_the_critical_curve: no complete row in %s, nothing fitted\n", path);
    errorflag = 1;
    return;
  }
  const int n = static_cast<int>(rows.size());
  const std::string base(path);

  Fitting fit;
  fit.number_of_points(n);
  fit.number_of_independent_variables(1);
  fit.number_of_dependent_variables(2);
  fit.number_of_parameters(2);
  fit._setModelToFit(this, equationMember(&FluidPhase::testModelParametersForCriticalCurve));
  fit.number_of_additional_parameters(2);
  fit.allocate_memory();

  std::vector<double> Tm = column(rows, kT), Pm = column(rows, kPr, 1e5), xm = column(rows, kX1);
  std::vector<double> sdT(rows.size(), kStdT), sdP = column(rows, kStdP),
      sdx = column(rows, kStdX);
  fit.read_Xm(0, Tm.data());
  fit.read_Ym(Pm.data());
  fit.read_Zm(xm.data());
  fit.read_sdX(0, sdT.data());
  fit.read_sdY(sdP.data());
  fit.read_sdZ(sdx.data());
  for (int i = 0; i < n; ++i)
    fit.read_additional_parameters(i, rows[static_cast<size_t>(i)][kVest],
                                   rows[static_cast<size_t>(i)][kX1]);
  fit.set_type_of_regression(Fitting::exactXY);
  fit.set_history((base + ".hist").c_str());
  fit.set_epsilon(1e-8);
  double start[2] = {p1, p2};
  double steps[2] = {kPerturbation, kPerturbation};
  double variableStep = kVariablePerturbation;
  fit.set_initial_parameters(start);
  fit.set_parameters_pertubation(steps);
  fit.set_variables_pertubation(&variableStep);
  errorflag = 0;
  fit.regres(errorflag);
  const short outcome = errorflag;

  // the comparison with the parameters found (the last ones accepted if the fit failed)
  tune(fit.P.data());
  const std::string resName = base + ".res";
  std::FILE* res = openWrittenFile(resName);
  if (!res) {
    errorflag = 1;
    return;
  }
  CNumericLocale c;
  for (const std::vector<double>& r : rows) {
    temperature(r[kT]);
    volume(r[kVest]);
    setBinaryComposition(*this, r[kX1]);
    search_a_critical_point(kCriticalPointTV);
    const std::string line =
        formatC("%lg %lg %lg %lg %lg %d\n", printable(T), printable(P * 1e-5),
                printable(r[kPr]), printable(x[1]), printable(r[kX1]), errorflag);
    std::fputs(line.c_str(), res);
    std::fputs(line.c_str(), stdout);
  }
  std::fflush(stdout);
  errorflag = closeWrittenFile(res, resName) ? outcome : 1;
}

void FluidPhase::mapTheCriticalField()
{
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForCalculatingCriticalPoint1), 2);
  systemSolver->map(0, 1, TcEstimate - 200, TcEstimate + 200, VcEstimate - 5e-5,
                    VcEstimate + 1e-4, 100, 100, 1, "0");
}

}  // namespace kaldux
