// VLE: the calculation frame (initialize, calculate, accept), the state handed to the models,
// and the start states from the pseudo-critical point and from a table of equilibrium rows.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <locale>

#include "kaldux/platform/Console.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/VLE.h"

namespace kaldux {

namespace {

// Problem codes whose digits fix the temperature.
bool fixesTemperature(short code)
{
  switch (code) {
  case 12: case 21: case 13: case 31: case 14: case 41: case 15: case 51:
    return true;
  default:
    return false;
  }
}

// A word of a start table that opens a row: it begins with a digit or a point.
bool opensRow(const std::string& word)
{
  return !word.empty() &&
         (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '.');
}

}  // namespace

void VLE::calculate_with_fixed_P_and_T() {}

void VLE::calculate_with_fixed_T_and_Fv() {}

void VLE::calculate_with_fixed_P_and_Fv() {}

void VLE::calculateVLE()
{
  initialize();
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
  default:
    msgerror(kVLEUnknownProblem, "Type of problem not defined\n");
    return;
  }
  estimate_next_state();
}

void VLE::initialize()
{
  // the phase amounts of a problem that fixes the vapour moles
  auto fixAmounts = [this] {
    nV = nV_spec;
    nL = nL_spec = n_total - nV_spec;
    if (liquid)
      liquid->total_number_of_moles(nL);
    if (vapour)
      vapour->total_number_of_moles(nV);
  };
  switch (type_of_problem) {
  case 12: case 21:
    T_start = T_spec;
    P_start = P_spec;
    break;
  case 13: case 31:
    T_start = T_spec;
    fixAmounts();
    break;
  case 23: case 32:
    P_start = P_spec;
    fixAmounts();
    break;
  case 14: case 15: case 41: case 51:
    T_start = T_spec;
    break;
  case 24: case 25: case 42: case 52:
    P_start = P_spec;
    break;
  default:
    return;
  }
  switch (initialization_flag) {
  case 0: case 2:
    T = T_start;
    P = P_start;
    x = x_start;
    y = y_start;
    break;
  case 3:
    initialize_from_the_pseudo_critical_point();
    break;
  case 5:
    initializeFromFile();
    break;
  default:
    break;
  }
}

void VLE::estimate_next_state()
{
  T_start = T_last = T;
  P_start = P_last = P;
  x_start = x_last = x;
  y_start = y_last = y;
  Vl_last = Vl_start;
  Vv_last = Vv_start;
  if (!history_flag)
    return;
  CNumericLocale c;
  std::fprintf(history_file, "T %lg P %lg ", printable(T), printable(P * 1e-5));
  std::fprintf(history_file, "x ");
  for (double v : x)
    std::fprintf(history_file, "%lg ", printable(v));
  std::fprintf(history_file, "y ");
  for (double v : y)
    std::fprintf(history_file, "%lg ", printable(v));
  std::fprintf(history_file, "\n");
}

void VLE::apply_conditions()
{
  if (!hasModels())
    return;
  for (FluidPhase* model : {liquid, vapour}) {
    model->temperature(T);
    model->pressure(P * 1e-5);
  }
  liquid->total_number_of_moles(nL);
  vapour->total_number_of_moles(nV);
  for (int i = 0; i < n_components; ++i) {
    liquid->composition_of_component(i, x[static_cast<size_t>(i)]);
    vapour->composition_of_component(i, y[static_cast<size_t>(i)]);
  }
}

void VLE::initialize_from_the_pseudo_critical_point()
{
  if (!hasModels()) {
    std::fprintf(stderr, "No models: no start from the pseudo-critical point\n");
    return;
  }
  for (int i = 0; i < n_components; ++i) {
    const auto k = static_cast<size_t>(i);
    z[k] = x[k] = y[k] = bulk_moles[k] / n_total;
    vapour->composition_of_component(i, y[k]);
    liquid->composition_of_component(i, x[k]);
  }
  double Tpc = 0, Ppc = 0, Vpc = 0;
  vapour->calculate_the_pseudo_critical_point(Tpc, Ppc, Vpc);
  if (history_flag) {
    CNumericLocale c;
    std::fprintf(history_file, "\tTpc %lg Ppc %lg  Vpc %lg \n", printable(Tpc),
                 printable(Ppc * 1e-5), printable(Vpc * 1e6));
  }
  // a model without a pseudo-critical point answers zeros: no state one kelvin below it
  if (!(std::isfinite(Tpc) && Tpc > 1 && std::isfinite(Vpc) && Vpc > 0)) {
    CNumericLocale c;
    std::fprintf(stderr,
                 "The model gives no pseudo-critical point (T %lg K, V %lg m3/mol): the "
                 "state is left as it was\n",
                 printable(Tpc), printable(Vpc));
    error_flag = kVLENoConvergence;
    return;
  }
  T = Tpc - 1;
  vapour->temperature(T);
  liquid->temperature(T);
  vapour->volume(Vpc);
  liquid->volume(Vpc);
  vapour->calculate_pressure();
  P = vapour->P;
  // the phase amounts: the vapour moles the problem fixes, else the object's own split, or
  // half of each where it holds none
  const bool fixesVapourMoles = type_of_problem / 10 == 3 || type_of_problem % 10 == 3;
  if (fixesVapourMoles)
    vaporization_ratio(nV_spec / n_total);
  else if (!(nL >= 0 && nV >= 0 && std::fabs(nL + nV - n_total) <= 1e-9 * n_total))
    vaporization_ratio(0.5);
  // x = y is the trivial solution the equilibrium solve refuses: the phases are split
  const std::vector<double> K = pseudoCriticalRatios(T);
  if (K.empty()) {
    for (int i = 0; i < n_components; ++i)
      vapour->composition_of_component(i, z[static_cast<size_t>(i)]);
    error_flag = kVLENoConvergence;
    return;
  }
  splitByRatios(K);
  for (int i = 0; i < n_components; ++i) {
    vapour->composition_of_component(i, y[static_cast<size_t>(i)]);
    liquid->composition_of_component(i, x[static_cast<size_t>(i)]);
  }
}

std::vector<double> VLE::pseudoCriticalRatios(double t)
{
  // each component's critical point from the vapour model at its pure composition, then
  // Raoult's law with Wilson's vapour pressure ln(Psat/Pc) = 5.373 (1 - Tc/T) (no acentric
  // factor): K_i = Psat_i / P at the bulk's bubble pressure P = sum z_i Psat_i
  const auto n = static_cast<size_t>(n_components);
  std::vector<double> Psat(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j)
      vapour->composition_of_component(static_cast<int>(j), i == j ? 1 : 0);
    double Tc = 0, Pc = 0, Vc = 0;
    vapour->calculate_the_pseudo_critical_point(Tc, Pc, Vc);
    if (!(std::isfinite(Tc) && Tc > 0 && std::isfinite(Pc) && Pc > 0)) {
      CNumericLocale c;
      std::fprintf(stderr, "The model gives no critical point of %s alone: no start from the "
                   "pseudo-critical point\n", component_names[i].c_str());
      return {};
    }
    Psat[i] = Pc * std::exp(5.373 * (1 - Tc / t));
  }
  double Pbubble = 0;
  for (size_t i = 0; i < n; ++i)
    Pbubble += z[i] * Psat[i];
  std::vector<double> K(n);
  for (size_t i = 0; i < n; ++i)
    K[i] = Psat[i] / Pbubble;
  return K;
}

void VLE::splitByRatios(const std::vector<double>& K)
{
  // the bulk as the liquid and its incipient vapour, or as the vapour and its incipient liquid
  // where the vapour is the larger phase
  const auto n = static_cast<size_t>(n_components);
  const bool dew = nV > 0.5 * n_total;
  double sum = 0;
  for (size_t i = 0; i < n; ++i)
    sum += dew ? z[i] / K[i] : z[i] * K[i];
  for (size_t i = 0; i < n; ++i) {
    const double split = (dew ? z[i] / K[i] : z[i] * K[i]) / sum;
    x[i] = dew ? split : z[i];
    y[i] = dew ? z[i] : split;
  }
}

bool VLE::readTableRow(std::istream& in, double& P_bar, std::vector<double>& xs,
                       std::vector<double>& ys) const
{
  auto next = [&in](double& v) {
    std::string word;
    return static_cast<bool>(in >> word) && parseLeadingDouble(word, v);
  };
  if (!next(P_bar))
    return false;
  for (double& v : xs)
    if (!next(v))
      return false;
  for (double& v : ys)
    if (!next(v))
      return false;
  double unused = 0;
  for (int k = 0; k < 3; ++k)
    if (!next(unused))
      return false;
  return true;
}

void VLE::initializeFromFile()
{
  std::printf("Input file name : ");
  std::fflush(stdout);
  std::string name;
  if (!readConsoleToken(name)) {
    std::printf("\nNo file name given: no start from a table\n");
    return;
  }
  std::ifstream in(name);
  if (!in) {
    std::printf("%s file not found !\n", name.c_str());
    return;
  }
  in.imbue(std::locale::classic());
  const auto n = static_cast<size_t>(n_components);
  std::vector<double> xs(n), ys(n);
  double rowP = 0;

  // the first row: skip header words up to the first number
  std::string word;
  while (in >> word && !opensRow(word)) {
  }
  double T1 = 0;
  if (!opensRow(word) || !parseLeadingDouble(word, T1) || !readTableRow(in, rowP, xs, ys))
    return;
  for (;;) {
    if (!(in >> word) || !opensRow(word))
      return;
    const double T0 = T1;
    if (!parseLeadingDouble(word, T1) || !readTableRow(in, rowP, xs, ys))
      return;
    if (fixesTemperature(type_of_problem) &&
        ((T0 <= T_spec && T_spec < T1) || (T1 <= T_spec && T_spec < T0)))
      break;
  }
  for (int i = 0; i < n_components; ++i) {
    xcomposition(i, xs[static_cast<size_t>(i)]);
    ycomposition(i, ys[static_cast<size_t>(i)]);
  }
  P = rowP * 1e5;
  nL = nL_spec;
  nV = nV_spec;
}

}  // namespace kaldux
