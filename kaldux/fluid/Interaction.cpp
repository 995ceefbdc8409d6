/*
 * Evaluates one term of a = A/(RT), held as an expression graph over the variables T, V, x_0 to
 * x_(n-1), and turns its derivatives into pressure, Z, fugacity terms and critical-point cells.
 * The term is sized first, then given its temperature, volume and composition, then evaluated. An
 * evaluation goes through prepare, which copies the state into the graph and runs the parameter
 * hooks of the kind, then calculates the root to the order needed and reads its derivatives.
 * Results stay in members shared by the evaluations, and trouble is reported through the failed
 * flag.
 */
#include "kaldux/fluid/Interaction.h"

#include <cfloat>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "kaldux/expression/Operator.h"
#include "kaldux/numeric/Allocate.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;

}  // namespace

Interaction::Interaction() = default;

Interaction::~Interaction()
{
  // the derivative checker may still point to this term
  Expression::clearDebugLink(this);
  // The graph is not deleted here: a kind that allocates root deletes it, as IdealLeaf does.
  releaseArrays();
  delete[] model_name;
}

void Interaction::releaseArrays()
{
  delete[] x;
  delete[] rcp;
  delete[] drcpdT;
  delete[] drcpdP;
  delete[] drcpdV;
  // The two-dimensional arrays are freed by row count, so n must still be the count they were
  // allocated with.
  dispose(drcpdx, n);
  delete[] dadx;
  delete[] dZdx;
  delete[] d2adVdx;
  delete[] d2adTdx;
  delete[] variables;
  dispose_sym2(d2adx2, n);
  x = rcp = drcpdT = drcpdP = drcpdV = dadx = dZdx = d2adVdx = d2adTdx = variables = nullptr;
  drcpdx = d2adx2 = nullptr;
}

// --- Virtual operations ---------------------------------------------------------------------

void Interaction::number_of_components(int count)
{
  // Asking for the present count again keeps the arrays and the composition in them; a new count
  // discards both.
  if (count <= 0 || (count == n && variables))
    return;
  // Has to come before n changes, since the release relies on the old count.
  releaseArrays();
  n = count;
  x = allocate(n);
  rcp = allocate(n);
  drcpdT = allocate(n);
  drcpdP = allocate(n);
  drcpdV = allocate(n);
  dadx = allocate(n);
  dZdx = allocate(n);
  drcpdx = allocate2(n, n);
  d2adTdx = allocate(n);
  d2adVdx = allocate(n);
  d2adx2 = sym2alloc(n);
  variables = allocate(n + 2);
  if (n == 1)
    x[0] = 1.0;
}

void Interaction::sizeTemperatureVolumeGraph(int count, std::initializer_list<Operator*> onT,
                                             std::initializer_list<Operator*> onV)
{
  if (count <= 0 || !root)
    return;
  // Qualified on purpose: a kind such as IdealLeaf calls this function from its own
  // number_of_components, and a virtual call would come straight back here without end.
  Interaction::number_of_components(count);
  root->number_of_variables(count + 2);
  // A leaf starts out unrestricted and is cut off from the variables it does not use. For two
  // components the indices run from 0 to 3: a T leaf drops 1, 2 and 3, a V leaf drops 0, 2 and 3.
  // The analysis of the root comes last because it works from these marks.
  for (int i = 0; i < count + 2; ++i) {
    for (Operator* leaf : onT)
      if (i != 0)
        leaf->specify_variable_dependency(i, 0);
    for (Operator* leaf : onV)
      if (i != 1)
        leaf->specify_variable_dependency(i, 0);
  }
  root->analyze_dependencies();
}

void Interaction::calculate_fixed_parameters() {}

void Interaction::calculate_volume_dependent_parameters() {}

void Interaction::calculate_high_order_parameters() {}

// Takes the whole state as one array of n + 2 values, in the order of the graph variables, and
// refreshes the parameters without evaluating the root. IdealLeaf hands it to the derivative
// checker as its equation.
void Interaction::calculate_the_leaves(double* v)
{
  T = v[0];
  V = v[1];
  for (int i = 0; i < n; ++i)
    x[i] = v[2 + i];
  calculate_fixed_parameters();
  calculate_volume_dependent_parameters();
  calculate_high_order_parameters();
}

double Interaction::getVolumeMinimum()
{
  return 0.0;
}

void Interaction::print_parameters(std::FILE*) {}

// --- State ---------------------------------------------------------------------------------

void Interaction::temperature(double t)
{
  T = t;
}

void Interaction::volume(double v)
{
  V = v;
}

// Also fails before sizing, when x is still null. The flag set here lasts until the next
// evaluation that clears it, so a caller should look at the result at once.
bool Interaction::checkComponentIndex(int i, const char* operation)
{
  if (i >= 0 && i < n && x)
    return true;
  std::fprintf(stderr,
               "Interaction %s: %s: component index %d out of range (the term has %d components)\n",
               getModelName(), operation, i, n);
  failed = 1;
  return false;
}

bool Interaction::takesComponentCount(int count, int required, const char* message)
{
  if (count == required)
    return true;
  const size_t length = std::strlen(message);
  // The message is printed as an argument, not as a format, and gets a line end only if it lacks
  // one; the length test keeps an empty message from being indexed at -1.
  std::fprintf(stderr, "%s%s", message, length > 0 && message[length - 1] == '\n' ? "" : "\n");
  failed = 1;
  return false;
}

bool Interaction::takesComponentCount(int count, int required)
{
  if (count == required)
    return true;
  char message[160];
  std::snprintf(message, sizeof message, "%s: a term for %d component%s cannot take %d",
                getModelName(), required, required == 1 ? "" : "s", count);
  return takesComponentCount(count, required, message);
}

// Leaves i >= j, the lower triangle in which symmetric pairs are stored: (0, 1) becomes (1, 0).
// After a bad index the pair is left as it was.
bool Interaction::orderComponentPair(int& i, int& j, const char* operation)
{
  if (!checkComponentIndex(i, operation) || !checkComponentIndex(j, operation))
    return false;
  if (i < j)
    std::swap(i, j);
  return true;
}

void Interaction::composition_of_component(int i, double xi)
{
  if (checkComponentIndex(i, "composition_of_component"))
    x[i] = xi;
}

// Reads n - 1 further arguments as double, so the caller must pass that many and write 1.0 rather
// than 1.
void Interaction::composition(double x1, ...)
{
  if (n <= 0)
    return;
  x[0] = x1;
  va_list args;
  va_start(args, x1);
  for (int i = 1; i < n; ++i)
    x[i] = va_arg(args, double);
  va_end(args);
}

void Interaction::composition(std::initializer_list<double> values)
{
  // All or nothing: a list of the wrong length leaves the old composition in place.
  if (static_cast<int>(values.size()) != n || !x) {
    std::fprintf(stderr, "Interaction %s: %d fractions given for %d components; nothing stored\n",
                 getModelName(), static_cast<int>(values.size()), n);
    failed = 1;
    return;
  }
  int i = 0;
  for (double xi : values)
    x[i++] = xi;
}

// The term owns a copy of the name; null drops it, and getModelName then answers "noname".
void Interaction::setModelName(const char* s)
{
  delete[] model_name;
  model_name = nullptr;
  if (!s)
    return;
  size_t len = std::strlen(s);
  model_name = new char[len + 1];
  std::memcpy(model_name, s, len + 1);
}

const char* Interaction::getModelName() const
{
  return model_name ? model_name : "noname";
}

// --- Evaluations -----------------------------------------------------------------------------

bool Interaction::ready() const
{
  return root && variables && root->getNumberOfVariables() >= n + 2;
}

void Interaction::assignVariables()
{
  if (!ready())
    return;
  variables[0] = T;
  variables[1] = V;
  for (int i = 0; i < n; ++i)
    variables[2 + i] = x[i];
  root->initialize_the_graph();
  root->set_variable_values(variables);
  // Cleared before the parameters and the root are calculated, so that a later hasFailed speaks of
  // this evaluation alone.
  Expression::resetErrorFlag();
}

// The hooks run after the variables are set, in the order fixed, volume-dependent, high order, and
// a caller skips those it does not need. False means that nothing can be evaluated. A temperature
// out of range only raises the flag and still returns true, so results are computed there too.
bool Interaction::prepare(bool keepFlag, bool fixed, bool volumeDependent, bool highOrder)
{
  if (!keepFlag)
    failed = 0;
  if (!ready()) {
    // a term without a sized graph cannot be evaluated
    failed = 1;
    return false;
  }
  assignVariables();
  if (fixed)
    calculate_fixed_parameters();
  if (volumeDependent)
    calculate_volume_dependent_parameters();
  if (highOrder)
    calculate_high_order_parameters();
  // a temperature its publication does not cover (its bounds, within a few ulps, it does)
  constexpr double kUlps = 8 * DBL_EPSILON;
  // A bound of 0 or less means there is none.
  if ((validTmin > 0 && T < validTmin * (1 - kUlps)) ||
      (validTmax > 0 && T > validTmax * (1 + kUlps)))
    failed = 1;
  return true;
}

void Interaction::calculate_Z()
{
  if (!prepare(false, true, true, false))
    return;
  root->calculate(2, 1);
  if (Expression::hasFailed()) {
    failed = 1;
    return;
  }
  Expression& g = *root;
  derivatives[kA] = *g.dv();
  dadV = *g.dv(1);
  d2adV2 = *g.dv(1, 1);
  // From P = -RT a_V. For a = -ln V, a_V is -1/V and a_VV is 1/V^2, which gives Z = 1, dZdV = 1/V
  // - 1/V = 0 and P = RT/V.
  Z = -V * dadV;
  dZdV = -dadV - V * d2adV2;
  P = Z * R * T / V;
}

void Interaction::calculate_fugacities()
{
  // The mode has to cover both the hooks and the root calculation, and is put back to 0 before the
  // early return so that a failed call does not leave it on.
  fugacity_mode = 1;
  const bool ok = prepare(false, true, true, false);
  if (ok)
    root->calculate(2);
  fugacity_mode = 0;
  if (!ok)
    return;

  Expression& g = *root;
  const double a = *g.dv();
  const double aT = *g.dv(0), aV = *g.dv(1);
  const double aTT = *g.dv(0, 0), aVT = *g.dv(1, 0), aVV = *g.dv(1, 1);
  derivatives[kA] = a;
  derivatives[kA_T] = aT;
  derivatives[kA_V] = aV;
  derivatives[kA_TT] = aTT;
  derivatives[kA_VT] = aVT;
  derivatives[kA_VV] = aVV;
  dadT = aT;
  dadV = aV;
  d2adV2 = aVV;
  d2adTdV = aVT;

  dZdV = -aV - V * aVV;
  dZdT = -V * aVT;
  Z = -V * aV;
  P = Z * R * T / V;

  double sum = 0, sumT = 0, sumV = 0;
  for (int i = 0; i < n; ++i) {
    const int k = 2 + i;
    dadx[i] = *g.dv(k);
    d2adVdx[i] = *g.dv(k, 1);
    d2adTdx[i] = *g.dv(k, 0);
    // Only j <= i is stored; the sums below swap the indices to read the other half.
    for (int j = 0; j <= i; ++j)
      d2adx2[i][j] = *g.dv(k, 2 + j);
    sum += x[i] * dadx[i];
    sumT += x[i] * d2adTdx[i];
    sumV += x[i] * d2adVdx[i];
  }
  // The V derivative of P = ZRT/V at constant T and composition; dividing by it turns a V
  // derivative into a P derivative.
  const double dPdV = R * T * dZdV / V - P / V;
  for (int i = 0; i < n; ++i) {
    // The derivative of N a(T, V_total/N, x) in the amount of component i at constant T and total
    // volume: the change of V gives Z, the change of the fractions gives dadx[i] less the weighted
    // sum. For a single component with x = 1 those two cancel and Z + a remains.
    rcp[i] = Z + a + dadx[i] - sum;
    drcpdT[i] = dZdT + aT + d2adTdx[i] - sumT;
    drcpdV[i] = dZdV + aV + d2adVdx[i] - sumV;
    drcpdP[i] = drcpdV[i] / dPdV;
  }
  for (int j = 0; j < n; ++j)
    dZdx[j] = -V * d2adVdx[j];
  for (int j = 0; j < n; ++j) {
    // sum_k x_k a_jk, the same for every row i
    double s = 0;
    for (int k = 0; k < n; ++k)
      s += x[k] * (j >= k ? d2adx2[j][k] : d2adx2[k][j]);
    // Differentiating the weighted sum in x_j gives a_j plus the sum s, and that a_j cancels the
    // one from a itself, so no first derivative appears here. T and V are held constant.
    for (int i = 0; i < n; ++i)
      drcpdx[i][j] = dZdx[j] + (i >= j ? d2adx2[i][j] : d2adx2[j][i]) - s;
  }
}

void Interaction::calculate_state_functions()
{
  if (!prepare(false, true, true, false))
    return;
  root->calculate(3);
  writePureCells(3);
  // The pure cells do not include a_TT and a_VTT, so they are read separately.
  derivatives[kA_TT] = *root->dv(0, 0);
  derivatives[kA_VTT] = *root->dv(1, 0, 0);
  P = -R * T * derivatives[kA_V];
  Z = -V * derivatives[kA_V];
}

void Interaction::calculate()
{
  if (!prepare(false, true, true, true))
    return;
  root->calculate(4);
  writePureCells(3);
  derivatives[kA_TT] = *root->dv(0, 0);
  derivatives[kA_VTT] = *root->dv(1, 0, 0);
  P = -R * T * derivatives[kA_V];
}

void Interaction::calculate_second_derivatives()
{
  if (!prepare(false, true, true, false))
    return;
  root->calculate(2);
  // Checked before anything is stored, so after a failure the cells keep their earlier values.
  if (Expression::hasFailed()) {
    failed = 1;
    return;
  }
  Expression& g = *root;
  derivatives[kA] = *g.dv();
  derivatives[kA_T] = *g.dv(0);
  derivatives[kA_V] = *g.dv(1);
  derivatives[kA_TT] = *g.dv(0, 0);
  derivatives[kA_VT] = *g.dv(1, 0);
  derivatives[kA_VV] = *g.dv(1, 1);
}

void Interaction::calculate_expansivity_derivative()
{
  // Runs the high-order hook only: the fixed and volume-dependent parameters are used as the last
  // evaluation left them, so one at the same state has to come first.
  if (!prepare(false, false, false, true))
    return;
  root->calculate(3);
  Expression& g = *root;
  const double aV = *g.dv(1), aVV = *g.dv(1, 1), aVT = *g.dv(1, 0);
  const double aVVV = *g.dv(1, 1, 1), aVTT = *g.dv(1, 0, 0), aVVT = *g.dv(1, 1, 0);
  Z = -V * aV;
  P = Z * R * T / V;
  dZdV = -aV - V * aVV;
  dZdT = -V * aVT;
  d2ZdV2 = -2 * aVV - V * aVVV;
  d2ZdT2 = -V * aVTT;
  d2ZdTdV = -aVT - V * aVVT;
}

// --- Critical-derivative sets ----------------------------------------------------------------

// Cells without composition derivatives of the sets: order 2 gives a, a_V, a_VV, a_T, a_VT;
// order 3 adds a_VVV and a_VVT; order 4 adds a_VVVV and a_VVVT.
void Interaction::writePureCells(int order)
{
  // The root must already be calculated to at least this order. Indices are passed to dv from the
  // largest down, with 0 for T and 1 for V.
  Expression& g = *root;
  double* c = derivatives;
  c[kA] = *g.dv();
  c[kA_V] = *g.dv(1);
  c[kA_T] = *g.dv(0);
  c[kA_VV] = *g.dv(1, 1);
  c[kA_VT] = *g.dv(1, 0);
  if (order >= 3) {
    c[kA_VVV] = *g.dv(1, 1, 1);
    c[kA_VVT] = *g.dv(1, 1, 0);
  }
  if (order >= 4) {
    c[kA_VVVV] = *g.dv(1, 1, 1, 1);
    c[kA_VVVT] = *g.dv(1, 1, 1, 0);
  }
}

// d/dx = d/dx_1 - d/dx_0 (graph variables 3 and 2) applied to the stored derivatives. A term
// with a single mole fraction has no such direction: its composition cells are 0.
void Interaction::writeBinaryCells(int order)
{
  double* c = derivatives;
  // These lists must match the cells assigned below for the same order, or a one-component term
  // would keep stale values in those left out.
  static constexpr int kSecond[] = {kA_x, kA_xx, kA_xV, kA_xT};
  static constexpr int kThird[] = {kA_xxx, kA_xxV, kA_xVV, kA_xVT, kA_xxT};
  static constexpr int kFourth[] = {kA_xxxx, kA_xxxV, kA_xxVV, kA_xVVV, kA_xVVT,
                                    kA_xxVT, kA_xxxT, kA_xVTT, kA_xxTT};
  if (n < 2) {
    for (int k : kSecond)
      c[k] = 0;
    if (order >= 3)
      for (int k : kThird)
        c[k] = 0;
    if (order >= 4)
      for (int k : kFourth)
        c[k] = 0;
    return;
  }
  Expression& g = *root;
  auto g1 = [&](int i) { return *g.dv(i); };
  auto g2 = [&](int i, int j) { return *g.dv(i, j); };
  auto g3 = [&](int i, int j, int k) { return *g.dv(i, j, k); };
  auto g4 = [&](int i, int j, int k, int l) { return *g.dv(i, j, k, l); };

  c[kA_x] = g1(3) - g1(2);
  // Powers of the difference expand with binomial weights: 1, -2, 1 here, then 1, -3, 3, -1 and 1,
  // -4, 6, -4, 1. For a = x_0 x_1 only the mixed derivative is nonzero, equal to 1, and the result
  // is -2, as for x(1 - x).
  c[kA_xx] = g2(2, 2) + g2(3, 3) - 2 * g2(3, 2);
  c[kA_xV] = g2(3, 1) - g2(2, 1);
  c[kA_xT] = g2(3, 0) - g2(2, 0);
  if (order < 3)
    return;
  c[kA_xxx] = g3(3, 3, 3) - 3 * g3(3, 3, 2) + 3 * g3(3, 2, 2) - g3(2, 2, 2);
  c[kA_xxV] = g3(2, 2, 1) + g3(3, 3, 1) - 2 * g3(3, 2, 1);
  c[kA_xVV] = g3(3, 1, 1) - g3(2, 1, 1);
  c[kA_xVT] = g3(3, 1, 0) - g3(2, 1, 0);
  c[kA_xxT] = g3(2, 2, 0) + g3(3, 3, 0) - 2 * g3(3, 2, 0);
  if (order < 4)
    return;
  c[kA_xxxx] = g4(2, 2, 2, 2) + g4(3, 3, 3, 3) - 4 * (g4(3, 3, 3, 2) + g4(3, 2, 2, 2)) +
               6 * g4(3, 3, 2, 2);
  c[kA_xxxV] = g4(3, 3, 3, 1) - 3 * g4(3, 3, 2, 1) + 3 * g4(3, 2, 2, 1) - g4(2, 2, 2, 1);
  c[kA_xxVV] = g4(2, 2, 1, 1) + g4(3, 3, 1, 1) - 2 * g4(3, 2, 1, 1);
  c[kA_xVVV] = g4(3, 1, 1, 1) - g4(2, 1, 1, 1);
  c[kA_xVVT] = g4(3, 1, 1, 0) - g4(2, 1, 1, 0);
  c[kA_xxVT] = g4(2, 2, 1, 0) + g4(3, 3, 1, 0) - 2 * g4(3, 2, 1, 0);
  c[kA_xxxT] = g4(3, 3, 3, 0) - 3 * g4(3, 3, 2, 0) + 3 * g4(3, 2, 2, 0) - g4(2, 2, 2, 0);
  c[kA_xVTT] = g4(3, 1, 0, 0) - g4(2, 1, 0, 0);
  c[kA_xxTT] = g4(2, 2, 0, 0) + g4(3, 3, 0, 0) - 2 * g4(3, 2, 0, 0);
}

void Interaction::calculate_critical_parameters()
{
  if (!prepare(false, true, true, true))
    return;
  root->calculate(4);
  writePureCells(4);
  derivatives[kA_VTT] = *root->dv(1, 0, 0);
  derivatives[kA_VVTT] = *root->dv(1, 1, 0, 0);
  writeBinaryCells(4);
}

void Interaction::calculate_third_order_critical_parameters()
{
  if (!prepare(false, true, true, true))
    return;
  root->calculate(3);
  writePureCells(3);
  writeBinaryCells(3);
}

// Cells of third and fourth order are not touched and may belong to an earlier state.
void Interaction::calculate_second_order_critical_parameters()
{
  if (!prepare(false, true, true, true))
    return;
  root->calculate(2);
  writePureCells(2);
  writeBinaryCells(2);
}

// Unlike the other evaluations, keeps a failed flag raised before the call, and writes no
// composition cells.
void Interaction::calculate_critical_parameters_of_pure_fluid()
{
  if (!prepare(true, true, true, true))
    return;
  root->calculate(4);
  writePureCells(4);
}

// --- Kinds ---------------------------------------------------------------------------------

Attraction::~Attraction() = default;

Repulsion::~Repulsion() = default;

MultiParInteraction::~MultiParInteraction() = default;

}  // namespace kaldux
