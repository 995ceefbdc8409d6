// ClassicalCubic: building blocks of the component models' hooks - pure and pair parameters,
// the quadratic mixing rule and the print of the parameters.
#include <cmath>
#include <cstdio>

#include "kaldux/eos/cubic/ClassicalCubic.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Element e of the pair arrays: a with its T derivatives, b, a/b and (da/dT)/b.
void storePair(ClassicalCubic& phase, int e, double a, double da, double d2a, double b)
{
  phase.aij[e] = a;
  phase.daij_dT[e] = da;
  phase.d2aij_dT2[e] = d2a;
  phase.bij[e] = b;
  phase.aob_ij[e] = a / b;
  phase.daobij_dT[e] = da / b;
}

}  // namespace

void ClassicalCubic::setPureParameters(int i, double aii, double daii, double d2aii, double bii)
{
  storePair(*this, ij(i, i), aii, daii, d2aii, bii);
  ci[i] = c0[i] + c1[i] * T;
}

// With r = a'/a of the pure components: a_ij' = a_ij (r_i + r_j)/2 and
// a_ij'' = a_ij ((a_i''/a_i - r_i^2) + (a_j''/a_j - r_j^2))/2 + a_ij' (r_i + r_j)/2.
void ClassicalCubic::combinePairs(const std::vector<double>& ka, const std::vector<double>& kb)
{
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const int di = ij(i, i), dj = ij(j, j);
      const double Ai = aij[di], Aj = aij[dj];
      const double ri = daij_dT[di] / Ai, rj = daij_dT[dj] / Aj;
      const double aPair = std::sqrt(Ai * Aj) * (1 - ka[ij(i, j)]);
      const double daPair = aPair * (ri + rj) / 2;
      const double d2aPair =
          aPair * ((d2aij_dT2[di] / Ai - ri * ri) + (d2aij_dT2[dj] / Aj - rj * rj)) / 2 +
          daPair * (ri + rj) / 2;
      const double bPair = (bij[di] + bij[dj]) * (1 - kb[ij(i, j)]) / 2;
      for (int e : {ij(i, j), ij(j, i)})
        storePair(*this, e, aPair, daPair, d2aPair, bPair);
    }
}

// a = sum_ij x_i x_j a_ij and b likewise, with
//   d(a/b)/dx_i = (da/dx_i - (a/b) db/dx_i)/b,
//   d2(a/b)/dx_i dx_j = (2 a db_i db_j/b^2 + a_ij'' - (b_ij'' a + a_i' b_j' + b_i' a_j')/b)/b.
void ClassicalCubic::mixQuadratically()
{
  a = b = c = dc_dT = da_dT = d2a_dT2 = 0;
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    da_dx[s] = db_dx[s] = d2a_dTdx[s] = 0;
  }
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    const double xi = x[i];
    c += xi * ci[s];
    dc_dT += xi * c1[s];
    for (int j = 0; j < n; ++j) {
      const size_t e = static_cast<size_t>(ij(i, j));
      const double xj = x[j];
      b += xi * xj * bij[e];
      d2b_dx2[e] = 2 * bij[e];
      db_dx[s] += 2 * xj * bij[e];
      a += xi * xj * aij[e];
      da_dx[s] += 2 * xj * aij[e];
      d2a_dx2[e] = 2 * aij[e];
      d2a_dTdx[s] += 2 * xj * daij_dT[e];
      da_dT += xi * xj * daij_dT[e];
      d2a_dT2 += xi * xj * d2aij_dT2[e];
    }
  }
  a_over_b = a / b;
  daob_dT = da_dT / b;
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    daob_dx[s] = (da_dx[s] - db_dx[s] * a / b) / b;
    d2aob_dTdx[s] = (d2a_dTdx[s] - db_dx[s] * da_dT / b) / b;
    for (int j = 0; j < n; ++j) {
      const size_t t = static_cast<size_t>(j);
      const size_t e = static_cast<size_t>(ij(i, j));
      d2aob_dx2[e] = (2 * a * db_dx[s] * db_dx[t] / (b * b) + d2a_dx2[e] -
                      (d2b_dx2[e] * a + da_dx[s] * db_dx[t] + db_dx[s] * da_dx[t]) / b) /
                     b;
    }
  }
}


void ClassicalCubic::printPairParameters(std::FILE* file, const std::vector<double>& ka,
                                         const std::vector<double>& kb)
{
  if (!file)
    return;
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  CNumericLocale locale;
  for (int i = 0; i < n; ++i) {
    std::fprintf(file, "(i=%d) bi %lg ai %lg\n", i, printable(bij[static_cast<size_t>(ij(i, i))]),
                 printable(aij[static_cast<size_t>(ij(i, i))]));
    for (int j = 0; j <= i; ++j) {
      const size_t e = static_cast<size_t>(ij(i, j));
      std::fprintf(file, "(i=%d,j=%d) aij %lg  bpa %lg  bij %lg bpb %lg\n", i, j,
                   printable(aij[e]), printable(ka[e]), printable(bij[e]), printable(kb[e]));
    }
  }
  std::fprintf(file, "a %lg  b %lg\n\n", printable(a), printable(b));
}

}  // namespace kaldux
