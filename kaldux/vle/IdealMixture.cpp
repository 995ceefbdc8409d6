/*
 * Solves vapour-liquid splits by Raoult's law, turning each specification into a one-variable root
 * search. calculateVLE picks a solver from type_of_problem; the solver checks that the
 * correlations exist, chooses starting values and hands Muller one of the equation members. Each
 * residual call overwrites the shared x and y, and the pressure and temperature residuals
 * overwrite K as well, so these members change throughout a solve. The component count has to be
 * set before component names are read, because it sizes the correlation table. Failures are
 * reported through error_flag.
 */
#include "kaldux/vle/IdealMixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace kaldux {

namespace {

// Vapour-pressure correlations by component name, searched in order.
// Clapeyron: Tc (K), Pc (Pa), Tb (K), Pb (Pa); Antoine: A, B, C (mmHg, degrees Celsius).
// The H2S constants give about 31 bar at 300 K against the measured 20.6 bar: they only seed
// equilibrium starts.
struct CorrelationEntry {
  const char* name;
  const char* alias;  // null for none
  bool clapeyron;
  double c[4];
};

constexpr CorrelationEntry kCorrelations[] = {
    {"CO2", nullptr, true, {304.21, 7382500, 185.0, 101325}},
    {"CH4", "C1", true, {190.55, 4595500, 116.65, 101325}},
    {"N2", nullptr, true, {126.2, 3390000, 75.0, 101325}},
    {"H2S", nullptr, false, {7.63353, 921.83, 255.46, 0}},
    {"C2H6", "C2", false, {6.80266, 656.4, 256.0, 0}},
    {"C3H8", "C3", false, {6.84343, 818.54, 248.677, 0}},
    {"iC4H10", "iC4", false, {7.5162, 1324.67, 297.693, 0}},
    {"nC4H10", "nC4", false, {6.80896, 935.86, 238.73, 0}},
};

// Matches either the name or the alias, so "C1" yields the CH4 entry's Clapeyron line. An
// unmatched name yields null, which callers must test for.
std::unique_ptr<PsatCorr> correlationFor(const char* name)
{
  for (const CorrelationEntry& e : kCorrelations) {
    // strcmp may not be given a null pointer, so the alias is tested first.
    if (std::strcmp(name, e.name) != 0 && !(e.alias && std::strcmp(name, e.alias) == 0))
      continue;
    if (e.clapeyron) {
      auto c = std::make_unique<Clapeyron>();
      c->set_constants(e.c[0], e.c[1], e.c[2], e.c[3]);
      return c;
    }
    auto a = std::make_unique<Antoine>();
    a->set_constants(e.c[0], e.c[1], e.c[2]);
    return a;
  }
  return nullptr;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

IdealMixture::IdealMixture()
{
  reset_to_zero();
}

IdealMixture::IdealMixture(FluidPhase& a, FluidPhase& b) : VLE(a, b)
{
  // the base constructor reset only its own members
  psat_correlations.clear();
  K.clear();
  muller = std::make_unique<Muller>();
}

IdealMixture::~IdealMixture() = default;

void IdealMixture::reset_to_zero()
{
  VLE::reset_to_zero();
  psat_correlations.clear();
  K.clear();
  muller = std::make_unique<Muller>();
}

void IdealMixture::number_of_components(int n)
{
  VLE::number_of_components(n);
  // A count of zero or less leaves the correlations and K as they were.
  if (n <= 0)
    return;
  // Clearing before resizing drops the old correlations; resize alone would keep those in the
  // surviving slots.
  psat_correlations.clear();
  psat_correlations.resize(static_cast<size_t>(n));
  K.assign(static_cast<size_t>(n), 0.0);
}

void IdealMixture::read_component_data(int i, const char* name)
{
  if (i < 0 || i >= static_cast<int>(psat_correlations.size()) || !name)
    return;
  // An unknown name stores null here, replacing any earlier correlation of this component.
  psat_correlations[static_cast<size_t>(i)] = correlationFor(name);
}

double IdealMixture::Psat(int i, double t)
{
  if (i < 0 || i >= static_cast<int>(psat_correlations.size()) ||
      !psat_correlations[static_cast<size_t>(i)])
    return kNaN;
  return psat_correlations[static_cast<size_t>(i)]->Psat(t);
}

double IdealMixture::Tsat(int i, double p)
{
  if (i < 0 || i >= static_cast<int>(psat_correlations.size()) ||
      !psat_correlations[static_cast<size_t>(i)])
    return kNaN;
  return psat_correlations[static_cast<size_t>(i)]->Tsat(p);
}

bool IdealMixture::correlationsPresent()
{
  if (n_components <= 0) {
    std::fprintf(stderr, "No components: no Raoult solution\n");
    error_flag = kVLENoConvergence;
    return false;
  }
  for (int i = 0; i < n_components; ++i)
    if (!psat_correlations[static_cast<size_t>(i)]) {
      std::fprintf(stderr, "No vapour-pressure correlation for the component %s: no Raoult "
                           "solution\n",
                   component_names[static_cast<size_t>(i)].c_str());
      error_flag = kVLENoConvergence;
      return false;
    }
  return true;
}

// --- Rachford-Rice residuals -------------------------------------------------------------------

double IdealMixture::rachfordRice(double F)
{
  double sum = 0;
  for (size_t i = 0; i < static_cast<size_t>(n_components); ++i) {
    x[i] = z[i] / (K[i] * F + 1 - F);
    y[i] = K[i] * x[i];
    sum += x[i] - y[i];
  }
  return sum;
}

double IdealMixture::equation1(double F, void*)
{
  return rachfordRice(F);
}

double IdealMixture::equation2(double p, void*)
{
  // The pressure is the unknown, so K has to be rebuilt for each trial value.
  for (int i = 0; i < n_components; ++i)
    K[static_cast<size_t>(i)] = Psat(i, T_spec) / p;
  return rachfordRice(nV_spec);
}

double IdealMixture::equation3(double t, void*)
{
  for (int i = 0; i < n_components; ++i)
    K[static_cast<size_t>(i)] = Psat(i, t) / P_spec;
  return rachfordRice(nV_spec);
}

// --- The three problems ------------------------------------------------------------------------

void IdealMixture::calculate_with_fixed_P_and_T()
{
  error_flag = 0;
  if (!correlationsPresent())
    return;
  // T and P are both fixed, so K is set once here and equation1 only reads it.
  for (int i = 0; i < n_components; ++i)
    K[static_cast<size_t>(i)] = Psat(i, T_spec) / P_spec;
  muller->_setEquationToSolve(this, equationMember(&IdealMixture::equation1), nullptr);
  muller->set_epsilon(0.001);
  muller->set_maximum_number_of_iterations(50);
  muller->set_initial_values(0, 1);
  Fv = muller->solve();
  if (!muller->good()) {
    // The second try starts nearer the all-liquid end; only its failure sets the error flag.
    muller->set_initial_values(0, 0.1);
    Fv = muller->solve();
    if (!muller->good())
      error_flag = kVLENoConvergence;
  }
  nV = Fv * n_total;
  nL = n_total - nV;
  Fv = nV / n_total;
}

// Start values of 100 and 200 become 90 and 220, then 81 and 242. A single component gives two
// equal start values, which the first widening separates.
double IdealMixture::solveWidening(double (IdealMixture::*residual)(double, void*),
                                   double epsilon, double lo, double hi)
{
  muller->_setEquationToSolve(this, equationMember(residual), nullptr);
  muller->set_epsilon(epsilon);
  muller->set_maximum_number_of_iterations(50);
  double root = 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    // Cleared on each attempt so that a late success erases the earlier failures.
    error_flag = 0;
    muller->set_initial_values(lo, hi);
    root = muller->solve();
    lo *= 0.9;
    hi *= 1.1;
    if (muller->good())
      break;
    error_flag = kVLENoConvergence;
  }
  return root;
}

void IdealMixture::calculate_with_fixed_T_and_Fv()
{
  error_flag = 0;
  if (!correlationsPresent())
    return;
  // The bubble and dew pressures lie between the smallest and largest vapour pressures, which
  // therefore serve as start values. For 2 and 8 bar in equal parts they are 5 and 3.2 bar.
  double Pmin = 1e10, Pmax = 0;
  for (int i = 0; i < n_components; ++i) {
    const double p = Psat(i, T_spec);
    // Keeps a vanishing vapour pressure from pulling the lower start value to zero; a NaN fails
    // both comparisons.
    if (p > 1e-50 && p < Pmin)
      Pmin = p;
    if (p > Pmax)
      Pmax = p;
  }
  P = solveWidening(&IdealMixture::equation2, 1e-6, Pmin, Pmax);
}

void IdealMixture::calculate_with_fixed_P_and_Fv()
{
  error_flag = 0;
  if (!correlationsPresent())
    return;
  // Same idea in temperature: the components' saturation temperatures at P_spec enclose the
  // mixture's.
  double Tmin = 1e10, Tmax = 0;
  for (int i = 0; i < n_components; ++i) {
    const double t = Tsat(i, P_spec);
    if (t < Tmin)
      Tmin = t;
    if (t > Tmax)
      Tmax = t;
  }
  T = solveWidening(&IdealMixture::equation3, 0.001, Tmin, Tmax);
}

void IdealMixture::calculateVLE()
{
  VLE::initialize();
  // the vapour taken as 10 times the liquid's molar volume
  auto molarFraction = [](double Fvol) { return Fvol / (Fvol + 10 * (1 - Fvol)); };
  switch (type_of_problem) {
  case 12: case 21:
    calculate_with_fixed_P_and_T();
    break;
  case 13: case 31:
    calculate_with_fixed_T_and_Fv();
    break;
  case 23: case 32:
    calculate_with_fixed_P_and_Fv();
    break;
  case 15: case 51:
    // A volume fraction of 0.5 becomes 0.5 / 5.5, about 0.091 in moles. It must be stored before
    // the solve, since the residual reads nV_spec.
    nV_spec = molarFraction(Fvol_spec);
    calculate_with_fixed_T_and_Fv();
    break;
  case 25: case 52:
    nV_spec = molarFraction(Fvol_spec);
    calculate_with_fixed_P_and_Fv();
    break;
  case 14: case 24: case 41: case 42:
    break;
  default:
    // Returns early, so an unknown code does not reach estimate_next_state.
    msgerror(kVLEUnknownProblem, "Type of problem not defined\n");
    return;
  }
  VLE::estimate_next_state();
}

}  // namespace kaldux
