// IFP: the equilibrium problem by the equations of state of the two models: the problem code,
// the starts, the residual with its analytic Jacobian, and the Newton solve.
#include "kaldux/vle/IFP.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Quantities a digit of the problem code fixes, in the order of the coefficients.
enum Spec { kSpecT = 0, kSpecP = 1, kSpecNV = 2, kSpecV = 3, kSpecFvol = 4 };

// The solve's tests: row-scaled residuals and the next step over the step limits.
constexpr double kSolveResidual = 1e-8, kSolveStep = 0.001;

bool isVapourKind(int kind)
{
  return kind == kVapour || kind == kVapourFromStart;
}

}  // namespace

IFP::IFP()
{
  newton = std::make_unique<Newton>();
}

IFP::IFP(FluidPhase& a, FluidPhase& b) : IdealMixture(a, b)
{
  newton = std::make_unique<Newton>();
}

IFP::~IFP() = default;

void IFP::reset_to_zero()
{
  IdealMixture::reset_to_zero();
  n_equations = 0;
  for (int k = 0; k < 5; ++k)
    spec1[k] = spec2[k] = 0;
  initial_vector.clear();
  dUmax.clear();
  dU.clear();
  slope = dPdx = 0;
  newton = std::make_unique<Newton>();
  one_phase_met = false;
}

void IFP::number_of_components(int n)
{
  IdealMixture::number_of_components(n);
  if (n <= 0)
    return;
  n_equations = 2 * n + 4;
  const auto m = static_cast<size_t>(n_equations);
  initial_vector.assign(m, 0.0);
  dUmax.assign(m, 0.0);
  dU.assign(m, 0.0);
  // a binding of the same member keeps its size: a new size needs a new solver
  newton = std::make_unique<Newton>();
  bindEquilibrium();
}

void IFP::bindEquilibrium()
{
  const SystemMember member = equationMember(&IFP::calculate_vector_function);
  if (newton->member == member && newton->object == this && newton->n == n_equations)
    return;
  newton->_setSysEquationToSolve(this, member, n_equations);
  newton->set_maximum_residue(kSolveStep);
  newton->set_epsilon(kSolveResidual);
  newton->set_relaxation_limit(0.001);
  newton->set_maximum_iteration(50);
}

void IFP::set_type_of_problem(short code)
{
  VLE::set_type_of_problem(code);
  for (int k = 0; k < 5; ++k)
    spec1[k] = spec2[k] = 0;
  const int tens = code / 10, units = code % 10;
  if (tens >= 1 && tens <= 5)
    spec1[tens - 1] = 1;
  else
    msgerror(kVLEUnknownProblem, "Type of problem not defined !\n");
  if (units >= 1 && units <= 5)
    spec2[units - 1] = 1;
  else
    msgerror(kVLEUnknownProblem, "Type of problem not defined !\n");
}

// --- The calculation ---------------------------------------------------------------------------

void IFP::calculateVLE()
{
  CNumericLocale c;
  if (history_flag) {
    std::fprintf(history_file, "Calculate VLE Problem %d Bulk composition", type_of_problem);
    for (double zi : z)
      std::fprintf(history_file, "%lg ", printable(zi));
    std::fprintf(history_file, "\n");
    switch (type_of_problem) {
    case 13:
      std::fprintf(history_file, "\tT %lg Fv %lg\n", printable(T_spec), printable(nV_spec));
      break;
    case 23:
      std::fprintf(history_file, "\tP %lg Fv %lg\n", printable(P_spec * 1e-5),
                   printable(nV_spec));
      break;
    case 12:
      std::fprintf(history_file, "\tT %lg P %lg\n", printable(T_spec), printable(P_spec * 1e-5));
      break;
    default:
      std::fprintf(history_file, "Not defined\n");
    }
  }
  calculateVLE(initialization_flag);
  if (history_flag)
    std::fprintf(history_file, "\n");
}

bool IFP::solveStartingPoint(const char* failure)
{
  estimate_count = 0;
  set_initialization_flag(first_initialization);
  calculateVLE();
  if (error_flag == 0)
    return true;
  msgerror(kVLENoStartingPoint, saysNoStartingPoint ? failure : nullptr);
  return false;
}

void IFP::calculateVLE(short mode)
{
  set_initialization_flag(mode);
  initialize();
  if (error_flag != 0) {
    msgerror(kVLEInitializationError, "Initialization error\n");
    return;
  }
  solveEquilibrium();
  estimate_next_state();
}

void IFP::solveEquilibrium()
{
  bindEquilibrium();
  newton->solve();
  bool converged = newton->good();
  if (converged && phasesAreClose() && !refineNearTheCriticalPoint()) {
    // phases that cannot be told apart at the solve's resolution
    error_flag = kVLENoConvergence;
    one_phase_met = true;
    return;
  }
  converged = converged && fugacitiesAgree();
  error_flag = converged ? kVLEOk : kVLENoConvergence;
  if (converged && (phases_are_one() || phases_exchanged())) {
    error_flag = kVLENoConvergence;
    one_phase_met = true;
  } else if (converged) {
    one_phase_met = false;
  }
}

bool IFP::phasesAreClose() const
{
  constexpr double kClose = 0.01;
  if (!hasModels())
    return false;
  double distance = 0;
  for (size_t i = 0; i < static_cast<size_t>(n_components); ++i)
    distance += std::fabs(x[i] - y[i]);
  const double Vl = liquid->V, Vv = vapour->V;
  return !(std::fabs(Vl - Vv) >= kClose * std::fabs(Vl)) ||
         (n_components > 1 && !(distance >= kClose));
}

bool IFP::refineNearTheCriticalPoint()
{
  // The solve stops once its row-scaled residuals are below 1e-8 and its next step below 0.001
  // of the step limits: up to 5000 Pa and 3e-4 in a fraction. Near a critical point tie lines
  // are narrower than that, and states beside the trivial solution pass those tests with
  // either phase off by as much: the state is solved on with tests a thousand times finer (a
  // next step of at most 5 Pa and 3e-7 in a fraction), or it fails.
  constexpr double kFineResidual = 1e-11, kFineStep = 1e-6;
  std::vector<double> start(newton->U, newton->U + n_equations);
  newton->set_initial_values(start.data());
  newton->set_epsilon(kFineResidual);
  newton->set_maximum_residue(kFineStep);
  newton->solve();
  const bool converged = newton->good();
  newton->set_epsilon(kSolveResidual);
  newton->set_maximum_residue(kSolveStep);
  return converged;
}

// The solve's row-scaled test reads a fugacity row against its largest Jacobian entry: a
// component at a fraction of 1e-7 has fugacities of some 1e-2 Pa, and rows left at 1e-3 of them
// passed it (H2O-NaCl-CH4 at 673.34 K and 278.2 bar, CH4 x 6.5e-8: ln fL - ln fV 1.3e-3).
bool IFP::fugacitiesAgree()
{
  constexpr double kAgree = 1e-8;
  constexpr int kMostSteps = 8;
  const int m = n_equations;
  const auto M = static_cast<size_t>(m);
  const auto n = static_cast<size_t>(n_components);
  std::vector<double> U(newton->U, newton->U + m), G(M), step(M), best(U);
  std::vector<std::vector<double>> rows(M, std::vector<double>(M));
  std::vector<double*> J(M);
  for (size_t r = 0; r < M; ++r)
    J[r] = rows[r].data();
  // the largest |ln fV - ln fL| at U, infinite where the state is refused
  auto difference = [&] {
    int err = 0;
    newton->calculate(U.data(), G.data(), J.data(), err, 1);
    if (err)
      return HUGE_VAL;
    double largest = 0;
    for (size_t i = 0; i < n; ++i)
      if (x[i] > 0 && y[i] > 0)
        largest = std::max(largest, std::fabs(G[n + i]) / std::fabs(vapour->fugacity[i]));
    return std::isnan(largest) ? HUGE_VAL : largest;
  };
  double least = difference();
  for (int k = 0; k < kMostSteps && least > kAgree && std::isfinite(least); ++k) {
    // rows in mol and Pa: each scaled to its largest entry for the pivoting
    for (size_t r = 0; r < M; ++r) {
      double scale = 0;
      for (size_t c = 0; c < M; ++c)
        scale = std::max(scale, std::fabs(rows[r][c]));
      if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
      for (size_t c = 0; c < M; ++c)
        rows[r][c] /= scale;
      G[r] = -G[r] / scale;
    }
    int status = 0;
    solve_the_linear_system(J.data(), G.data(), step.data(), m, status);
    if (status != 0)
      break;
    for (size_t i = 0; i < M; ++i)
      U[i] = best[i] + step[i];
    const double after = difference();
    if (!(after < least))
      break;
    least = after;
    best = U;
  }
  // the state of the better point
  U = best;
  std::copy(best.begin(), best.end(), newton->U);
  return difference() <= kAgree;
}

bool IFP::phases_exchanged() const
{
  return hasModels() && phase_arrangement == 0 && liquid->V > vapour->V;
}

bool IFP::phases_are_one() const
{
  if (!hasModels())
    return false;
  const double Vl = liquid->V, Vv = vapour->V;
  if (!(std::fabs(Vl - Vv) >= 1e-4 * std::fabs(Vl)))
    return true;
  // compositions alike are one phase only with volumes alike too: next to a pure component
  // (water with traces of the others) a liquid and its vapour differ by less than 1e-5
  if (n_components <= 1 || std::fabs(Vl - Vv) >= 1e-2 * std::fabs(Vl))
    return false;
  double distance = 0;
  for (size_t i = 0; i < static_cast<size_t>(n_components); ++i)
    distance += std::fabs(x[i] - y[i]);
  return !(distance >= 1e-5);
}

void IFP::reportCriticalEnd(const char* line) const
{
  if (!one_phase_met)
    return;
  CNumericLocale c;
  std::fprintf(stderr, "%s: the phases become one past T = %g K, P = %g bar; the line ends at "
               "the critical point\n", line, printable(T_last), printable(P_last * 1e-5));
}

void IFP::initialize()
{
  error_flag = 0;
  if (!hasModels() || n_components <= 0 || n_equations != 2 * n_components + 4) {
    msgerror(kVLENoConvergence, "No models or no components: no equilibrium to solve\n");
    return;
  }
  static const char* const kModeText[] = {
      "from the later calculated equilibrium state", nullptr, "from Raoult's law",
      "from the pseudo-critical coordinates of the mixture"};
  if (history_flag) {
    std::fprintf(history_file, "Initialization ");
    if (initialization_flag >= 0 && initialization_flag <= 3 && kModeText[initialization_flag])
      std::fprintf(history_file, "%s", kModeText[initialization_flag]);
  }
  switch (initialization_flag) {
  case 0:
    switch (type_of_problem) {
    case 12: case 21:
      T = T_start = T_spec;
      P = P_start = P_spec;
      break;
    case 13: case 31:
      T = T_start = T_spec;
      vaporization_ratio(nV_spec / n_total);
      P = P_start;
      break;
    case 14: case 15: case 41: case 51:
      T = T_start = T_spec;
      P = P_start;
      break;
    case 23: case 32:
      T = T_start;
      P = P_start = P_spec;
      vaporization_ratio(nV_spec / n_total);
      break;
    case 24: case 25: case 42: case 52:
      T = T_start;
      P = P_start = P_spec;
      break;
    default:
      T = T_start;
      P = P_start;
    }
    x = x_start;
    y = y_start;
    break;
  case 2:
    IdealMixture::calculateVLE();
    break;
  case 3:
    initialize_from_the_pseudo_critical_point();
    break;
  case 5:
    initializeFromFile();
    break;
  default:
    msgerror(kVLENoConvergence, "Type of initialization not defined !\n");
  }
  // a start that failed is not evaluated
  if (error_flag != 0)
    return;

  CNumericLocale c;
  if (history_flag) {
    std::fprintf(history_file, "T %lg P %lg ", printable(T), printable(P * 1e-5));
    for (double v : x)
      std::fprintf(history_file, "%lg ", printable(v));
    for (double v : y)
      std::fprintf(history_file, "%lg ", printable(v));
    std::fprintf(history_file, "\n");
  }
  describeModels();  // a model that fails here makes the first evaluation fail

  const auto n = static_cast<size_t>(n_components);
  initial_vector[0] = T;
  initial_vector[1] = P;
  initial_vector[2] = nL;
  initial_vector[3] = nV;
  dUmax[0] = 50;
  dUmax[1] = 5e6;
  dUmax[2] = dUmax[3] = n_total / 2;
  for (size_t i = 0; i < n; ++i) {
    initial_vector[4 + i] = x[i];
    initial_vector[4 + n + i] = y[i];
    dUmax[4 + i] = dUmax[4 + n + i] = 0.3;
  }
  bindEquilibrium();
  newton->set_initial_values(initial_vector.data());
  newton->set_dUmax(dUmax.data());
}

void IFP::estimate_next_state()
{
  if (error_flag != 0)
    return;
  // the tracers' modes need the number of components they were made for
  if (estimate_mode == 1 && n_components == 2)
    estimate_next_state1();
  else if (estimate_mode == 2 && n_components == 3)
    estimate_next_state2();
  else if (estimate_mode == 3 && n_components == 3)
    estimate_next_state3();
  else
    VLE::estimate_next_state();
}

// --- The residual ------------------------------------------------------------------------------

bool IFP::is_it_the_trivial_solution() const
{
  if (n_components <= 1)
    return false;
  double distance = 0;
  for (size_t i = 0; i < static_cast<size_t>(n_components); ++i)
    distance += std::fabs(x[i] - y[i]);
  return distance < 1e-7;
}

bool IFP::the_calculated_vector_is_not_good()
{
  auto inside = [](double c) { return c > -1e-5 && c < 1.00001; };
  auto clamp = [](double& c) {
    if (c <= -1e-5)
      c = 1e-10;
    else if (c >= 1.00001)
      c = 0.999999999;
  };
  for (size_t i = 0; i < static_cast<size_t>(n_components); ++i) {
    if (inside(x[i]) && inside(y[i]))
      continue;
    // a NaN is neither inside nor within the limits
    if (!(std::fabs(x[i]) <= 1.5) || !(std::fabs(y[i]) <= 1.5))
      return true;
    clamp(x[i]);
    clamp(y[i]);
  }
  if (!(T > 0) || !(P > 0) || !std::isfinite(T) || !std::isfinite(P))
    return true;
  for (double amount : {nV, nL})
    if (!(amount >= -1e-6 && amount <= 1.000001 * n_total))
      return true;

  if (phase_arrangement == 0) {
    const bool vapourWrong = !isVapourKind(vapour->phaseKind);
    const bool liquidWrong = liquid->phaseKind != kLiquid;
    if (vapourWrong || liquidWrong) {
      vapour->set_the_phase_as(kVapour);
      liquid->set_the_phase_as(kLiquid);
      return true;
    }
  } else if (liquid->phaseKind != kLiquid || vapour->phaseKind != kLiquid) {
    liquid->set_the_phase_as(kLiquid);
    vapour->set_the_phase_as(kLiquid);
    return true;
  }
  return is_it_the_trivial_solution();
}

void IFP::calculate_vector_function(double* U, double* G, double** J, int& err, int jacobian,
                                    void*)
{
  err = 0;
  if (!hasModels() || n_equations != 2 * n_components + 4) {
    err = 1;
    return;
  }
  const auto n = static_cast<size_t>(n_components);
  T = U[0];
  P = U[1];
  nL = U[2];
  nV = U[3];
  for (size_t i = 0; i < n; ++i) {
    x[i] = U[4 + i];
    y[i] = U[4 + n + i];
  }
  if (the_calculated_vector_is_not_good()) {
    err = 1;
    return;
  }
  if (!describeModels()) {
    err = 1;
    return;
  }
  const double Vl = liquid->V, Vv = vapour->V;
  V_total = nV * Vv + nL * Vl;
  G[2 * n] = 0;
  for (size_t i = 0; i < n; ++i) {
    G[i] = nL * liquid->x[i] + nV * vapour->x[i] - bulk_moles[i];
    G[n + i] = vapour->fugacity[i] - liquid->fugacity[i];
    G[2 * n] += liquid->x[i] - vapour->x[i];
  }
  Fvol = nV * Vv / (nV * Vv + nL * Vl);
  G[2 * n + 1] = nV + nL - n_total;
  auto fixedQuantity = [this](const double* s) {
    return s[kSpecT] * (T - T_spec) + s[kSpecP] * (P - P_spec) + s[kSpecNV] * (nV - nV_spec) +
           n_total * s[kSpecV] * (V_total - V_spec) + s[kSpecFvol] * (Fvol - Fvol_spec);
  };
  G[2 * n + 2] = fixedQuantity(spec1);
  G[2 * n + 3] = fixedQuantity(spec2);
  if (jacobian && J)
    fill_in_the_Jacobian_matrix(J);
}

bool IFP::describeModels()
{
  apply_conditions();
  vapour->describe();
  liquid->describe();
  return vapour->errorflag == 0 && liquid->errorflag == 0;
}

double IFP::compressibility(const FluidPhase& model)
{
  if (model.dVdP != 0)
    return model.dVdP;
  return model.dPdV != 0 ? 1 / model.dPdV : 0;
}

void IFP::fill_in_the_Jacobian_matrix(double** J)
{
  const auto n = static_cast<size_t>(n_components);
  const auto m = static_cast<size_t>(n_equations);
  for (size_t r = 0; r < m; ++r)
    for (size_t c = 0; c < m; ++c)
      J[r][c] = 0;
  const FluidPhase &L = *liquid, &V = *vapour;
  for (size_t i = 0; i < n; ++i) {
    // component balance
    J[i][2] = L.x[i];
    J[i][3] = V.x[i];
    J[i][4 + i] = L.ntot;
    J[i][4 + n + i] = V.ntot;
    // equal fugacities
    double* row = J[n + i];
    row[0] = V.dfugacitydT[i] - L.dfugacitydT[i];
    row[1] = V.dfugacitydP[i] - L.dfugacitydP[i];
    for (size_t j = 0; j < n; ++j) {
      row[4 + j] = -L.dfugacitydx[i][j];
      row[4 + n + j] = V.dfugacitydx[i][j];
    }
    J[2 * n][4 + i] = 1;
    J[2 * n][4 + n + i] = -1;
  }
  J[2 * n + 1][2] = J[2 * n + 1][3] = 1;

  // fixed-quantity rows: the derivatives of the quantities held fixed
  const double Vl = L.V, Vv = V.V;
  const double dVl[2] = {L.dVdT, compressibility(L)}, dVv[2] = {V.dVdT, compressibility(V)};
  const double C = nL * Vl + nV * Vv, C2 = C * C;
  for (const auto& [row, s] : {std::pair{J[2 * n + 2], spec1}, std::pair{J[2 * n + 3], spec2}}) {
    row[0] = s[kSpecT];
    row[1] = s[kSpecP];
    row[3] = s[kSpecNV];
    if (s[kSpecV] != 0) {
      const double k = n_total * s[kSpecV];
      for (int c = 0; c < 2; ++c)
        row[c] += k * (nL * dVl[c] + nV * dVv[c]);
      row[2] += k * Vl;
      row[3] += k * Vv;
      for (size_t i = 0; i < n; ++i) {
        row[4 + i] += k * nL * L.dVdx[i];
        row[4 + n + i] += k * nV * V.dVdx[i];
      }
    }
    if (s[kSpecFvol] != 0) {
      const double k = s[kSpecFvol];
      for (int c = 0; c < 2; ++c)
        row[c] += k * (nV * dVv[c] * C - nV * Vv * (nL * dVl[c] + nV * dVv[c])) / C2;
      row[2] += k * (-nV * Vv * Vl) / C2;
      row[3] += k * (Vv * C - nV * Vv * Vv) / C2;
      for (size_t i = 0; i < n; ++i) {
        row[4 + i] += k * (-nV * Vv * nL * L.dVdx[i]) / C2;
        row[4 + n + i] += k * (nV * V.dVdx[i] * C - nV * nV * Vv * V.dVdx[i]) / C2;
      }
    }
  }
}

}  // namespace kaldux
