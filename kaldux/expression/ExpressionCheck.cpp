// Finite-difference derivative checker of an expression graph: every analytic derivative of
// order k is printed beside the central difference (f(x + h e_i) - f(x - h e_i)) / 2h of the
// analytic derivative of order k - 1. The leaves are recomputed at every point through the
// debug link. The checker judges nothing: the reader compares the columns.

#include <algorithm>
#include <memory>

#include "kaldux/expression/Expression.h"
#include "kaldux/numeric/Allocate.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Number of sorted tuples of `order` indices whose first index is below i
// (order 0: the single empty tuple).
int tuplesBelow(int order, int i)
{
  // For order 2 and i = 3 the result is 6: (0,0), (1,0), (1,1), (2,0), (2,1), (2,2). The same
  // number is the offset of tuple (3,0) within its order.
  switch (order) {
  case 0:
    return 1;
  case 1:
    return i;
  case 2:
    return triangular2(i);
  case 3:
    return triangular3(i);
  default:
    return triangular4(i);
  }
}

std::unique_ptr<double[]> zeros(int count)
{
  return std::unique_ptr<double[]>(allocate(count));
}

}  // namespace

// Builds the numeric derivatives row by row. The tuples of this order that start with i are i
// followed by each lower-order tuple with indices up to i, and those form a prefix of the lower
// block. For order 2 and i = 2, the differences of d1[0] to d1[2] fill entries 3 to 5, which are
// (2,0), (2,1) and (2,2).
void Expression::checkWithDifferences(FILE* out, int order, double* x, double* h)
{
  CNumericLocale c;
  std::unique_ptr<double[]> y = zeros(n);
  // The steps are applied to this copy, so the caller's x stays unchanged.
  std::copy(x, x + n, y.get());
  std::unique_ptr<double[]> numeric = zeros(tuplesBelow(order, n));

  // Marks must be cleared first, because a node still marked as calculated would keep its result
  // from the previous point. Leaves and variables must both hold the new point before calculate
  // reads them.
  auto evaluate = [&](int k) {
    initialize_the_graph();
    set_variables_for_leaves(y.get());
    set_variable_values(y.get());
    calculate(k);
  };
  // The entries of order - 1, in their storage order.
  auto lower = [&]() -> const double* {
    // The pointer leads into the node's live storage, which the next evaluation overwrites.
    switch (order) {
    case 1:
      return &value;
    case 2:
      return d1;
    case 3:
      return d2;
    default:
      return d3;
    }
  };

  for (int i = 0; i < n; ++i) {
    double* target = numeric.get() + tuplesBelow(order, i);
    int count = tuplesBelow(order - 1, i + 1);
    y[i] = x[i] + h[i];
    evaluate(order - 1);
    const double* plus = lower();
    // The upper values are saved in target before the second evaluation replaces them.
    for (int r = 0; r < count; ++r)
      target[r] = plus[r];
    y[i] = x[i] - h[i];
    evaluate(order - 1);
    const double* minus = lower();
    for (int r = 0; r < count; ++r)
      target[r] -= minus[r];
    // Assigning x[i] restores the coordinate exactly, where undoing the step by arithmetic could
    // leave a rounding error.
    y[i] = x[i];
    // Each step h[i] has to be nonzero, since it is the divisor.
    for (int r = 0; r < count; ++r)
      target[r] /= 2.0 * h[i];
  }
  // The loop leaves results of a shifted point in the node, so the analytic columns need this
  // evaluation at x itself.
  evaluate(order);

  // r counts through numeric in storage order, which the nested loops below follow with the last
  // index running fastest.
  int r = 0;
  switch (order) {
  case 1:
    std::fprintf(out, "Value    %lg\n\n", printable(value));
    for (int i = 0; i < n; ++i, ++r) {
      std::fprintf(out, "der. ana. ( %d )   %22lg\n", i, printable(*dv(i)));
      std::fprintf(out, "     num.         %22lg\n", printable(numeric[r]));
    }
    break;
  case 2:
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j, ++r) {
        std::fprintf(out, "d2 ana. ( %d , %d ) %22lg\n", i, j, printable(*dv(i, j)));
        std::fprintf(out, "   num.           %22lg\n", printable(numeric[r]));
      }
    break;
  case 3:
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j)
        for (int l = 0; l <= j; ++l, ++r) {
          std::fprintf(out, "d3 ana. ( %d , %d , %d )  %17lg\n", i, j, l,
                       printable(*dv(i, j, l)));
          std::fprintf(out, "   num.                %17lg\n", printable(numeric[r]));
        }
    break;
  default:
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j)
        for (int l = 0; l <= j; ++l)
          for (int p = 0; p <= l; ++p, ++r) {
            std::fprintf(out, "d4 ana. ( %d , %d , %d , %d)   %13lg\n", i, j, l, p,
                         printable(*dv(i, j, l, p)));
            std::fprintf(out, "   num.                    %13lg\n", printable(numeric[r]));
          }
    break;
  }
  std::fprintf(out, "\n\n");
}

void Expression::check1(FILE* out, double* x, double* h)
{
  checkWithDifferences(out, 1, x, h);
}

void Expression::check2(FILE* out, double* x, double* h)
{
  checkWithDifferences(out, 2, x, h);
}

void Expression::check3(FILE* out, double* x, double* h)
{
  checkWithDifferences(out, 3, x, h);
}

void Expression::check4(FILE* out, double* x, double* h)
{
  checkWithDifferences(out, 4, x, h);
}

void Expression::printValuesAndFormulasAt(FILE* out, double* x)
{
  initialize_the_graph();
  set_variable_values(x);
  set_variables_for_leaves(x);
  calculate(0);
  // calculate leaves nodes marked, and printValues skips marked nodes, so without this reset the
  // values would not appear.
  reset();
  printValues(out);
  reset();
  printFormulas(out);
}

// Each of the four checks makes 2n + 1 evaluations, 8n + 4 in total, so the cost grows quickly
// with large graphs.
void Expression::checkall(FILE* out, double* x, double* h)
{
  check_dependencies(out);
  check1(out, x, h);
  check2(out, x, h);
  check3(out, x, h);
  check4(out, x, h);
}

// Compares just the pure derivative in one variable, using the calculate overload for a single
// index. An index out of range prints nothing. For a graph computing the cube of its variable at 2
// with h = 0.1, order 1 gives (9.261 - 6.859) / 0.2 = 12.01 beside the analytic 12.
void Expression::checkOneVariable(FILE* out, int order, int index, double* x, double h)
{
  if (index < 0 || index >= n)
    return;
  CNumericLocale c;
  std::unique_ptr<double[]> y = zeros(n);
  std::copy(x, x + n, y.get());

  auto evaluate = [&](int k) {
    initialize_the_graph();
    set_variables_for_leaves(y.get());
    set_variable_values(y.get());
    calculate(k, index);
  };
  // For n = 3, k = 2 and index 1 the offset is 3 + 1 + 1 = 5, the place of (1,1) after the three
  // first derivatives, (0,0) and (1,0).
  auto pure = [&](int k) { return k == 0 ? value : derivatives()[pureOffset(k, index)]; };

  y[index] = x[index] + h;
  evaluate(order - 1);
  // Copied as a number, because the evaluation at the lower point overwrites the entry.
  double a = pure(order - 1);
  y[index] = x[index] - h;
  evaluate(order - 1);
  double b = pure(order - 1);
  y[index] = x[index];
  evaluate(order);
  double numeric = (a - b) / (2.0 * h);
  // Has to follow the evaluation at the unshifted point, which is the one that computes this
  // order.
  double analytic = pure(order);

  switch (order) {
  case 1:
    std::fprintf(out, "Value    %lg\n\n", printable(value));
    std::fprintf(out, "d1. ana. %lg\n", printable(analytic));
    std::fprintf(out, "    num. %lg\n", printable(numeric));
    break;
  case 2:
    std::fprintf(out, "d2 ana. %lg\n", printable(analytic));
    std::fprintf(out, "   num. %lg\n", printable(numeric));
    break;
  case 3:
    std::fprintf(out, "d3 ana. %lg\n", printable(analytic));
    std::fprintf(out, "   num. %lg\n", printable(numeric));
    break;
  default:
    std::fprintf(out, "d4 ana. %lg\n", printable(analytic));
    std::fprintf(out, "   num. %lg\n", printable(numeric));
    break;
  }
  std::fprintf(out, "\n\n");
}

void Expression::check1(FILE* out, int index, double* x, double h)
{
  checkOneVariable(out, 1, index, x, h);
}

void Expression::check2(FILE* out, int index, double* x, double h)
{
  checkOneVariable(out, 2, index, x, h);
}

void Expression::check3(FILE* out, int index, double* x, double h)
{
  checkOneVariable(out, 3, index, x, h);
}

void Expression::check4(FILE* out, int index, double* x, double h)
{
  checkOneVariable(out, 4, index, x, h);
}

}  // namespace kaldux
