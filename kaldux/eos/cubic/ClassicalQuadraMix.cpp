#include "kaldux/eos/cubic/ClassicalQuadraMix.h"

#include <cstring>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

void ClassicalQuadraMix::number_of_components(int count)
{
  ClassicalCubic::number_of_components(count);
  if (n > 0 && static_cast<int>(kaij.size()) != n * n) {
    kaij.assign(static_cast<size_t>(n * n), 0.0);
    kbij.assign(static_cast<size_t>(n * n), 0.0);
  }
}

void ClassicalQuadraMix::set_binary_interaction_kaij(int i, int j, double k)
{
  checkComponentIndex(i, "set_binary_interaction_kaij");
  checkComponentIndex(j, "set_binary_interaction_kaij");
  kaij[static_cast<size_t>(ij(i, j))] = kaij[static_cast<size_t>(ij(j, i))] = k;
}

void ClassicalQuadraMix::set_binary_interaction_kbij(int i, int j, double k)
{
  checkComponentIndex(i, "set_binary_interaction_kbij");
  checkComponentIndex(j, "set_binary_interaction_kbij");
  kbij[static_cast<size_t>(ij(i, j))] = kbij[static_cast<size_t>(ij(j, i))] = k;
}

namespace {

bool isMethane(const char* name)
{
  return std::strcmp(name, "CH4") == 0 || std::strcmp(name, "C1") == 0;
}

bool is(const char* name, const char* other)
{
  return std::strcmp(name, other) == 0;
}

// kaij of the pair of names in either order; false for a pair outside the table.
bool builtInKaij(const char* p, const char* q, double& k)
{
  auto pair = [&](auto first, auto second) {
    return (first(p) && second(q)) || (first(q) && second(p));
  };
  auto co2 = [](const char* s) { return is(s, "CO2"); };
  auto n2 = [](const char* s) { return is(s, "N2"); };
  if (pair(isMethane, co2))
    k = 0.1;
  else if (pair(isMethane, n2))
    k = 0.03;
  else if (pair(co2, n2))
    k = -0.035;
  else
    return false;
  return true;
}

}  // namespace

void ClassicalQuadraMix::read_BIP()
{
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const char* p = componentName[i];
      const char* q = componentName[j];
      double k = 0;
      if (p && q && builtInKaij(p, q, k)) {
        set_binary_interaction_kaij(i, j, k);
        set_binary_interaction_kbij(i, j, 0);
      }
    }
}

// a = sum_ij x_i x_j a_ij and b likewise, with
//   d(a/b)/dx_i = (da/dx_i - (a/b) db/dx_i)/b,
//   d2(a/b)/dx_i dx_j = (2 a db_i db_j/b^2 + a_ij'' - (b_ij'' a + a_i' b_j' + b_i' a_j')/b)/b.
void ClassicalQuadraMix::calculate_mixing_parameters()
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

void ClassicalQuadraMix::print_parameters(std::FILE* file)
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
                   printable(aij[e]), printable(kaij[e]), printable(bij[e]), printable(kbij[e]));
    }
  }
  std::fprintf(file, "a %lg  b %lg\n\n", printable(a), printable(b));
}

}  // namespace kaldux
