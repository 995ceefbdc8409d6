/*
 * Holds the working arrays of a non-linear system and evaluates its residuals and Jacobian through
 * a bound member function. Binding comes first: it sizes the arrays and resets the solve settings,
 * after which start values, step limits and tolerances can be set. A derived solver then calls
 * evaluate, which fills G and J at U either from the member itself or by central differences. The
 * remaining methods are diagnostics that print the arrays, compare the two Jacobians or tabulate
 * residuals over a grid.
 */
#include "kaldux/numeric/NLESolver.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "kaldux/numeric/Allocate.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

NLESolver::~NLESolver()
{
  NLESolver::purge();
}

void NLESolver::purge()
{
  delete[] storage_;
  storage_ = nullptr;
  G = U = U0 = dU = dUmax = h = nullptr;
  // neq must still be the row count J was allocated with, so bindSystem calls purge before it
  // stores new sizes.
  dispose(J, neq);
  J = nullptr;
  additionalInfo = nullptr;
}

void NLESolver::_setSysEquationToSolve(Equation* obj, SystemMember m, int size)
{
  bindSystem(obj, m, size, size);
}

void NLESolver::bindSystem(Equation* obj, SystemMember m, int equations, int unknowns)
{
  if (m == member && obj == object)
    return;
  if (equations < 0)
    equations = 0;
  if (unknowns < 0)
    unknowns = 0;
  // The virtual call lets a derived solver drop its own arrays of the old size too. It also clears
  // additionalInfo, which a rebinding at the same size keeps; printing and numericalJacobian are
  // kept in both cases.
  if ((unknowns != n || equations != neq) && n > 0)
    purge();
  object = obj;
  member = m;
  count = 0;
  maximum = 25;
  status = 0;
  epsilon = 1e-11;
  modG = modG0 = 1e15;

  // new zero vectors, also when arrays of the same size exist
  delete[] storage_;
  dispose(J, neq);
  n = unknowns;
  neq = equations;
  J = allocate2(neq, n);
  // One block serves all vectors, so storage_ is the sole pointer to free. With neq = n = 2 it has
  // 12 elements: G at 0, U at 2, U0 at 4, dU at 6, dUmax at 8 and h at 10.
  storage_ = allocate(neq + 5 * n);
  G = storage_;
  U = G + neq;
  U0 = U + n;
  dU = U0 + n;
  dUmax = dU + n;
  h = dUmax + n;
  for (int i = 0; i < n; ++i) {
    dUmax[i] = 10000;
    h[i] = 1e-9;
  }
}

void NLESolver::set_initial_values(double* values)
{
  for (int i = 0; i < n; ++i)
    U0[i] = U[i] = values[i];
}

void NLESolver::set_maximum_iteration(int m)
{
  maximum = m;
}

void NLESolver::set_epsilon(double e)
{
  epsilon = e;
}

void NLESolver::set_printing_flag(short flag)
{
  printing = flag;
}

void NLESolver::setAdditionalInfo(void* info)
{
  additionalInfo = info;
}

void NLESolver::set_dUmax(double* limits)
{
  for (int i = 0; i < n; ++i)
    dUmax[i] = limits[i];
}

void NLESolver::calculate(double* u, double* g, double** jac, int& err, int request)
{
  err = 0;
  // Without a request jac is neither cleared nor required, so callers that need residuals alone
  // may pass null.
  if (request == 1 && jac)
    for (int i = 0; i < neq; ++i)
      std::memset(jac[i], 0, sizeof(double) * static_cast<size_t>(n));
  (object->*member)(u, g, jac, err, request, additionalInfo);
}

// Takes one residual evaluation at u and two more per unknown, at u[i] + h[i] and u[i] - h[i],
// none of them asking the member for a Jacobian. When the evaluation at u itself fails, jac is
// left as it was.
void NLESolver::calculate_numerical(double* u, double* g, double** jac, int& err)
{
  // a failure at any point makes the Jacobian unusable: the first error code is kept
  int failure = 0;
  err = 0;
  (object->*member)(u, g, nullptr, err, 0, additionalInfo);
  failure = err;
  if (!failure) {
    std::vector<double> scratch(static_cast<size_t>(neq));
    for (int i = 0; i < n && !failure; ++i) {
      const double ui = u[i];
      u[i] = ui + h[i];
      err = 0;
      (object->*member)(u, scratch.data(), nullptr, err, 0, additionalInfo);
      failure = err;
      // Column i holds the residuals of the upper point until the lower ones are subtracted below.
      // For a residual u*u at u = 3 with h = 0.5 it holds 12.25, then becomes (12.25 - 6.25)/1 =
      // 6.
      for (int k = 0; k < neq; ++k)
        jac[k][i] = scratch[k];
      u[i] = ui - h[i];
      err = 0;
      (object->*member)(u, scratch.data(), nullptr, err, 0, additionalInfo);
      if (!failure)
        failure = err;
      for (int k = 0; k < neq; ++k)
        jac[k][i] = (jac[k][i] - scratch[k]) / (2 * h[i]);
      // Restored from the saved value, not by adding h back, so no rounding error builds up; this
      // also happens when a point failed, before the loop ends.
      u[i] = ui;
    }
  }
  err = failure;
}

void NLESolver::evaluate(int& err)
{
  if (numericalJacobian)
    calculate_numerical(U, G, J, err);
  else
    calculate(U, G, J, err, 1);
}

// Both matrices are local, so the solver's own G and J stay as they are. Each u[i] is shifted for
// two evaluations and then put back, and hh[i] must not be 0 because it is divided by.
void NLESolver::check_derivatives(std::FILE* file, double* u, double* hh)
{
  if (!file || n <= 0)
    return;
  const size_t N = static_cast<size_t>(n);
  std::vector<double> g(static_cast<size_t>(neq)), plus(static_cast<size_t>(neq)),
      minus(static_cast<size_t>(neq));
  double** analytic = allocate2(neq, n);
  double** numeric = allocate2(neq, n);
  int err = 0;
  calculate(u, g.data(), analytic, err, 1);
  for (size_t i = 0; i < N; ++i) {
    const double ui = u[i];
    u[i] = ui + hh[i];
    calculate(u, plus.data(), nullptr, err, 0);
    u[i] = ui - hh[i];
    calculate(u, minus.data(), nullptr, err, 0);
    u[i] = ui;
    for (int k = 0; k < neq; ++k)
      numeric[k][i] = (plus[k] - minus[k]) / (2 * hh[i]);
  }
  CNumericLocale c;
  auto write = [&](double** m) {
    for (int k = 0; k < neq; ++k) {
      for (int i = 0; i < n; ++i)
        std::fprintf(file, "% 08le  ", printable(m[k][i]));
      std::fprintf(file, "\n");
    }
  };
  std::fprintf(file, "Analytical \n\n");
  write(analytic);
  std::fprintf(file, "\n");
  std::fprintf(file, "Numerical \n\n");
  write(numeric);
  dispose(analytic, neq);
  dispose(numeric, neq);
}

void NLESolver::map(int i0, int i1, double a0, double b0, double a1, double b1, int m0, int m1,
                    char format, char const* suffix)
{
  // The step widths below divide by m0 - 1 and m1 - 1, so a single grid point per axis is refused.
  if (m0 <= 1 || m1 <= 1)
    return;
  if (i0 < 0 || i0 >= n || i1 < 0 || i1 >= n) {
    std::fprintf(stderr, "map: unknown index out of range\n");
    return;
  }
  if (m0 % 2 == 0)
    ++m0;
  const double d0 = (b0 - a0) / (m0 - 1);
  const double d1 = (b1 - a1) / (m1 - 1);
  const char* sfx = suffix ? suffix : "";
  auto name = fileNameWithSuffix("mapcrit", sfx);
  if (!name)
    return;
  std::FILE* f = openWrittenFile(*name);
  if (!f)
    return;
  CNumericLocale c;
  if (format == 1)
    std::fprintf(f, "IGOR\nWAVES x0%s x1%s res%s f%s\nBEGIN\n", sfx, sfx, sfx, sfx);

  // Works on the solver's own U and G: unknowns other than i0 and i1 stay at their current values,
  // and the last grid point remains in U after the table. res is the magnitude of the signed sum,
  // so G = (3, -1) gives 2, not 4.
  auto evaluateAt = [&](double& res, double& g0) {
    int err = 0;
    calculate(U, G, J, err, 0);
    double sum = 0;
    for (int k = 0; k < neq; ++k)
      sum += G[k];
    res = std::fabs(sum);
    g0 = G[0];
  };
  std::vector<double> res(static_cast<size_t>(m1)), g0(static_cast<size_t>(m1));
  U[i0] = a0;
  for (int pair = 0; pair < m0; pair += 2) {
    for (int j = 0; j < m1; ++j) {
      U[i1] = a1 + j * d1;
      double r = 0, g = 0;
      evaluateAt(r, g);
      std::fprintf(f, "%lf\t%lf\t%lf\t%lf\n", U[i0], U[i1], printable(r), printable(g));
    }
    std::fprintf(f, "\n");
    U[i0] += d0;
    // backward: evaluated from b1 down, written in ascending order
    for (int j = 0; j < m1; ++j) {
      U[i1] = b1 - j * d1;
      evaluateAt(res[j], g0[j]);
    }
    // Index m1 - 1 belongs to the lowest abscissa, so reading the buffers backwards gives rising
    // values. With a1 = 0, b1 = 2 and m1 = 3, j = 2 writes the row for 0.
    for (int j = m1 - 1; j >= 0; --j)
      std::fprintf(f, "%lf\t%lf\t%lf\t%lf\n", U[i0], b1 - j * d1, printable(res[j]),
                   printable(g0[j]));
    std::fprintf(f, "\n");
    U[i0] += d0;
  }
  if (format == 1)
    std::fprintf(f, "END\n");
  // The table has to be closed before gnuplot reads it through the script written next.
  if (!closeWrittenFile(f, *name))
    return;

  // format is compared with the numbers 1 and 2, not with the characters '1' and '2'.
  if (format == 2) {
    std::FILE* gp = openWrittenFile("g60.gp");
    if (!gp)
      return;
    std::fprintf(gp,
                 "reset\nset timestamp\nset multiplot\nset origin 0,0\nset size 0.5,1\n"
                 "set xlabel %d\nset ylabel %d\nset contour\nset cntrparam levels 9\n"
                 "set style data lines \nset view 180,0,1,1\nset yrange [*:*] reverse\n"
                 "unset surface\nset pm3d\nsplot \"%s\" \nset origin 0.5,0\nset size 0.5,1\n"
                 "splot \"%s\" using 1:2:4\n",
                 i0, i1, name->c_str(), name->c_str());
    if (closeWrittenFile(gp, "g60.gp"))
      runGnuplot("g60.gp");
  }
}

void NLESolver::display_the_vector()
{
  CNumericLocale c;
  std::printf("%3d\t\tmodG %12lg\t\t", count, printable(modG));
  for (int i = 0; i < n; ++i)
    std::printf("U%1d %12lg\t\t\t", i, printable(U[i]));
  std::printf("\n");
}

// G follows on a line of its own after the neq rows of J.
void NLESolver::display_the_Jacobian_matrix()
{
  CNumericLocale c;
  for (int k = 0; k < neq; ++k) {
    for (int i = 0; i < n; ++i)
      std::printf("%lg  ", printable(J[k][i]));
    std::printf("\n");
  }
  for (int k = 0; k < neq; ++k)
    std::printf("%lg  ", printable(G[k]));
  std::printf("\n");
}

}  // namespace kaldux
