#include "kaldux/water/PotterBrown.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The two nodes around value on an axis and the weight of the upper one: both the first node
// (weight 0) at or below it, both the last node (weight 0) above it, else the interval with
// node[i] < value <= node[i + 1].
struct Bracket {
  int lower, upper;
  double weight;
};

template <int N>
Bracket bracket(const double (&node)[N], double value)
{
  if (value <= node[0])
    return {0, 0, 0};
  if (value > node[N - 1])
    return {N - 1, N - 1, 0};
  int i = 0;
  while (!(value <= node[i + 1]))
    ++i;
  return {i, i + 1, (value - node[i]) / (node[i + 1] - node[i])};
}

// A hole takes the value of the other side: first the lower from the upper, then the upper
// from the (possibly filled) lower.
void fillHoles(double& lower, double& upper)
{
  if (lower == 0)
    lower = upper;
  if (upper == 0)
    upper = lower;
}

double interpolate(double lower, double upper, double weight)
{
  return (1 - weight) * lower + weight * upper;
}

}  // namespace

PotterBrown::PotterBrown() = default;

PotterBrown::PotterBrown(Table densities)
{
  if (densities.size() == static_cast<size_t>(kNodes))
    table_ = std::move(densities);
  else
    std::fprintf(stderr, "PotterBrown: a table of %zu densities, not %d: no table\n",
                 densities.size(), kNodes);
}

PotterBrown::~PotterBrown() = default;

double PotterBrown::calculate_Potter_Brown_density(double t, double p, double m)
{
  const double celsius = t - 273.15;
  if (table_.empty() || std::isnan(celsius) || std::isnan(p) || std::isnan(m)) {
    errorflag = 1;
    return 0;
  }
  const Bracket bm = bracket(mmTab, m);
  const Bracket bt = bracket(tcTab, celsius);
  const Bracket bp = bracket(pbTab, p);
  auto node = [&](int i, int j, int k) { return table_[i * 300 + j * 15 + k]; };

  // d[a][b][c]: a the lower (0) or upper (1) molality, b the temperature, c the pressure
  const int im[2] = {bm.lower, bm.upper}, it[2] = {bt.lower, bt.upper},
            ip[2] = {bp.lower, bp.upper};
  double d[2][2][2];
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b)
      for (int c = 0; c < 2; ++c)
        d[a][b][c] = node(im[a], it[b], ip[c]);

  // across molality, then temperature, then pressure
  double e[2][2];
  for (int b = 0; b < 2; ++b)
    for (int c = 0; c < 2; ++c) {
      fillHoles(d[0][b][c], d[1][b][c]);
      e[b][c] = interpolate(d[0][b][c], d[1][b][c], bm.weight);
    }
  double g[2];
  for (int c = 0; c < 2; ++c) {
    fillHoles(e[0][c], e[1][c]);
    g[c] = interpolate(e[0][c], e[1][c], bt.weight);
  }
  fillHoles(g[0], g[1]);
  const double rho = interpolate(g[0], g[1], bp.weight);
  errorflag = rho == 0 ? 1 : 0;
  return rho;
}

double PotterBrown::calculate_density()
{
  return storeDensity(1000 * calculate_Potter_Brown_density(T, P * 1e-5, molal));
}

void PotterBrown::calculate_molar_volume()
{
  calculate_density();
}

double PotterBrown::equation_for_pressure(double p, void* target)
{
  P = p;
  calculate_molar_volume();
  if (!std::isfinite(V))
    evaluationError = 1;
  return V - *static_cast<const double*>(target);
}

void PotterBrown::calculate_pressure(double v)
{
  Secant solver;
  solver._setEquationToSolve(this, equationMember(&PotterBrown::equation_for_pressure), &v);
  errorflag = 0;
  solver.set_initial_values(P, 1.0001 * P);
  solver.solve();
  // a converged solve that misses the volume (a hole, a flat stretch) fails as well
  if (solver.good() && !errorflag && std::fabs(V - v) <= 1e-6 * std::fabs(v))
    return;
  std::fprintf(stderr, "PotterBrown: failed to calculate pressure for T=%lf K and V=%lf cm3/mol\n",
               printable(T), printable(V * 1e6));
  errorflag = 1;
}

}  // namespace kaldux
