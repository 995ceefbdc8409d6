/*
 * Evaluates linear, quadratic and cubic forms over a block of variables, with analytic derivatives
 * written into the node's slots for that block. defineXVariables fixes the block and allocates the
 * coefficients, the setters fill them, and one of the two value setters loads x before calculate
 * runs. The symmetric forms store a coefficient once for sorted indices and make up for the other
 * orderings with factors of 2, 3 or 6. The full calculate fills all derivatives of the block,
 * while the one with a variable t fills only the pure ones in t. When the block does not fit the
 * sized vector, only the value is computed.
 */
#include "kaldux/expression/Linear.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "kaldux/numeric/Allocate.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

// --- Linear -----------------------------------------------------------------------------

Linear::~Linear()
{
  if (ref_count > 0)
    --ref_count;
}

const char* Linear::getType()
{
  return "Linear";
}

// With first = 2 and L = 3 the answer is 1 for variables 2, 3 and 4. An undefined block has first
// = -1 and depends on nothing.
int Linear::isDependent(int i)
{
  return first >= 0 && i >= first && i < first + L ? 1 : 0;
}

// Expects the whole variable vector and picks the block out of it. The calculated mark stays as it
// is, so the graph has to be cleared separately before the new values take effect.
void Linear::set_variable_values(double* values)
{
  if (first < 0 || !x)
    return;
  for (int i = 0; i < L; ++i)
    x[i] = values[first + i];
}

void Linear::defineXVariables(int first_, int length)
{
  // A negative length becomes an empty block. The trailing parentheses in the allocation zero the
  // values, so a form evaluated before any values are set gives 0.
  L = std::max(0, length);
  x.reset(new double[static_cast<size_t>(L)]());
  first = first_;
}

// Expects a pointer to the first block value, not to the whole vector: values[0] goes to x[0]
// whatever first is.
void Linear::set_xvariables(double* values)
{
  if (x)
    std::copy(values, values + L, x.get());
  calculated = 0;
}

// --- LineaX: sum_i c_i x_i --------------------------------------------------------------

LineaX::~LineaX() = default;

void LineaX::defineXVariables(int first_, int length)
{
  // The base call must come first, since it sets L, from which the number of coefficients is
  // taken.
  Linear::defineXVariables(first_, length);
  numberOfCoefficients = L;
  coefficients.reset(allocate(numberOfCoefficients));
}

// An index outside the block is ignored. The calculated mark is not cleared here, so a form
// already evaluated keeps its value until its mark is cleared.
void LineaX::set_scalar(int i, double c)
{
  if (i >= 0 && i < numberOfCoefficients)
    coefficients[i] = c;
}

void LineaX::setScalarList(const double* values, int count)
{
  for (int i = 0; i < std::min(count, numberOfCoefficients); ++i)
    coefficients[i] = values[i];
  calculated = 0;
}

// The order is ignored: the first derivatives are the constant coefficients, cost nothing extra
// and are stored whenever the block fits. They are assigned rather than added, so no clearing is
// needed beforehand.
void LineaX::calculate(int)
{
  if (calculated)
    return;
  value = 0.0;
  const bool fits = blockFits();
  for (int i = 0; i < L; ++i) {
    value += coefficients[i] * x[i];
    if (fits)
      d1[first + i] = coefficients[i];
  }
  calculated = 1;
}

double LineaX::formValue() const
{
  double sum = 0.0;
  for (int i = 0; i < L; ++i)
    sum += coefficients[i] * x[i];
  return sum;
}

void LineaX::calculate(int, int t)
{
  if (calculated)
    return;
  value = formValue();
  // The slope in t is the coefficient at its place in the block: with first = 2, variable 4 takes
  // coefficients[2]. The slots of the other variables are left untouched.
  if (isDependent(t) && blockFits())
    d1[t] = coefficients[t - first];
  calculated = 1;
}

// Prints variables by their index in the vector and leaves out a factor of 1. Coefficients 1 and
// -2 with first = 2 give "var (2) - 2 var (3)".
void LineaX::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  for (int i = 0; i < L; ++i) {
    const double c = coefficients[i];
    const int I = first + i;
    if (i == 0) {
      if (c == -1)
        std::fprintf(out, "- var (%d) ", I);
      else if (c == 1)
        std::fprintf(out, "var (%d) ", I);
      else
        std::fprintf(out, "%lg var (%d) ", printable(c), I);
    } else if (c >= 0) {
      if (c == 1)
        std::fprintf(out, "+ var (%d) ", I);
      else
        std::fprintf(out, "+ %lg var (%d) ", c, I);
    } else {
      if (c == -1)
        std::fprintf(out, "- var (%d) ", I);
      else
        std::fprintf(out, "- %lg var (%d) ", printable(-c), I);
    }
  }
  std::fprintf(out, "\n");
}

// --- LineaX2: sum over ordered pairs C_ij x_i x_j ---------------------------------------

LineaX2::~LineaX2() = default;

void LineaX2::defineXVariables(int first_, int length)
{
  Linear::defineXVariables(first_, length);
  // One slot for each pair i >= j, so L = 3 needs 6. The row of i starts after all shorter rows,
  // which puts the pair (2,1) at position 3 + 1 = 4.
  numberOfCoefficients = triangular2(L);
  coefficients.reset(allocate(numberOfCoefficients));
}

void LineaX2::set_scalar(int i, int j, double c)
{
  // Only i >= j is stored, so the swap makes (0,1) and (1,0) address the same coefficient. After
  // it, j is the smaller index and i the larger, and one test on each covers the range.
  if (i < j)
    std::swap(i, j);
  if (j >= 0 && i < L)
    coefficients[idx(i, j)] = c;
}

// Zeroes the value and the entries of the block only, leaving the rest of the derivative storage
// alone. The second-order entries are addressed with the larger index first.
void LineaX2::clear(int order)
{
  value = 0.0;
  for (int i = 0; i < L; ++i) {
    const int I = first + i;
    d1[I] = 0.0;
    if (order >= 2)
      for (int j = 0; j <= i; ++j)
        *dv(I, first + j) = 0.0;
  }
}

// Visits each stored pair once. With C_00 = 1, C_10 = 3, C_11 = 2 and x = (1, 2), the value is 1 +
// 12 + 8 = 21 and both first derivatives are 14.
void LineaX2::calculate(int order)
{
  if (calculated)
    return;
  const bool fits = blockFits();
  // The first derivatives below are collected with +=, because a variable occurs in several pairs,
  // so they have to start from zero.
  if (fits)
    clear(order);
  value = 0.0;
  for (int i = 0; i < L; ++i) {
    const int I = first + i;
    for (int j = 0; j <= i; ++j) {
      const int J = first + j;
      const double c = coefficients[idx(i, j)];
      if (i == j) {
        value += c * x[i] * x[i];
        if (!fits)
          continue;
        d1[I] += 2 * c * x[i];
        if (order >= 2)
          *dv(I, I) = 2 * c;
      } else {
        // A stored off-diagonal coefficient stands for both (i,j) and (j,i), hence the factor 2 in
        // the value and in both slopes.
        value += 2 * c * x[i] * x[j];
        if (!fits)
          continue;
        d1[I] += 2 * c * x[j];
        d1[J] += 2 * c * x[i];
        // Plain assignment is enough, since the second derivative is constant and just one stored
        // pair contributes to it.
        if (order >= 2)
          *dv(I, J) = 2 * c;
      }
    }
  }
  calculated = 1;
}

double LineaX2::formValue() const
{
  double sum = 0.0;
  for (int i = 0; i < L; ++i)
    for (int j = 0; j <= i; ++j)
      sum += (i == j ? 1 : 2) * coefficients[idx(i, j)] * x[i] * x[j];
  return sum;
}

// Fills only the pure derivatives in t. The other entries of the block are zero afterwards, up to
// second order, as far as the order asks for them. An order outside 1 to 4 gives the value alone.
void LineaX2::calculate(int order, int t)
{
  if (calculated)
    return;
  if (isDependent(t) && order >= 1 && order <= 4 && blockFits()) {
    clear(order);
    const int tau = t - first;
    // By symmetry the slope is twice the product of row tau with x. For C_00 = 1, C_10 = 3, C_11 =
    // 2, x = (1, 2) and tau = 1, Ft is 3 + 4 = 7 and the slope 14, as in the full calculation.
    double Ft = 0.0;
    for (int i = 0; i < L; ++i)
      Ft += C(i, tau) * x[i];
    d1[t] = 2 * Ft;
    if (order >= 2)
      *dv(t, t) = 2 * C(tau, tau);
  }
  value = formValue();
  calculated = 1;
}

void LineaX2::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  for (int i = 0; i < L; ++i)
    for (int j = 0; j <= i; ++j) {
      const double c = coefficients[idx(i, j)];
      const int I = first + i, J = first + j;
      // The first term is printed even when its coefficient is 0 and carries no leading plus.
      // Later terms with a zero coefficient are left out.
      if (i == 0) {
        if (c == 1)
          std::fprintf(out, "var%d var%d ", I, J);
        else if (c == -1)
          std::fprintf(out, "- var%d var%d ", I, J);
        else
          std::fprintf(out, "%lg * var%d var%d ", printable(c), I, J);
      } else if (i == j) {
        if (c > 0) {
          if (c == 1)
            std::fprintf(out, "+ var%d var%d ", I, J);
          else
            std::fprintf(out, "+ %lg var%d var%d ", c, I, J);
        } else if (c < 0) {
          if (c == -1)
            std::fprintf(out, "- var%d var%d ", I, J);
          else
            std::fprintf(out, "- %lg var%d var%d ", -c, I, J);
        }
      } else {
        if (c > 0) {
          if (c == 1)
            std::fprintf(out, "+ %s * var%d var%d ", "2", I, J);
          else
            std::fprintf(out, "+ %s * %lg var%d var%d ", "2", c, I, J);
        } else if (c < 0) {
          if (c == -1)
            std::fprintf(out, "- %s * var%d var%d ", "2", I, J);
          else
            std::fprintf(out, "- %s * %lg var%d var%d ", "2", -c, I, J);
        }
      }
    }
  std::fprintf(out, "\n");
}

// --- LineaX3: sum over ordered triples C_ijk x_i x_j x_k --------------------------------

LineaX3::~LineaX3() = default;

void LineaX3::defineXVariables(int first_, int length)
{
  Linear::defineXVariables(first_, length);
  // the triples i >= j >= k, counted by enumerating them
  int count = 0;
  for (int i = 0; i < L; ++i)
    for (int j = 0; j <= i; ++j)
      for (int k = 0; k <= j; ++k)
        ++count;
  // For L = 3 the enumeration gives 10 sorted triples in place of 27 ordered ones.
  numberOfCoefficients = count;
  coefficients.reset(allocate(numberOfCoefficients));
}

void LineaX3::set_scalar(int i, int j, int k, double c)
{
  int t[3] = {i, j, k};
  // Sorting in descending order brings any permutation to the one stored. It also leaves the
  // largest index in t[0] and the smallest in t[2], so two comparisons check all three.
  std::sort(t, t + 3, std::greater<int>());
  if (t[2] >= 0 && t[0] < L)
    coefficients[idx(t[0], t[1], t[2])] = c;
}

double LineaX3::C(int i, int j, int k) const
{
  int t[3] = {i, j, k};
  std::sort(t, t + 3, std::greater<int>());
  return coefficient(idx(t[0], t[1], t[2]));
}

void LineaX3::clear(int order)
{
  value = 0.0;
  for (int i = 0; i < L; ++i) {
    const int I = first + i;
    d1[I] = 0.0;
    if (order < 2)
      continue;
    for (int j = 0; j <= i; ++j) {
      const int J = first + j;
      *dv(I, J) = 0.0;
      if (order < 3)
        continue;
      for (int k = 0; k <= j; ++k)
        *dv(I, J, first + k) = 0.0;
    }
  }
}

// Handles each stored triple according to which of its indices coincide: the triple stands for 1,
// 3 or 6 orderings. With C_000 = 1, C_100 = 2, the others 0 and x = (1, 3), the value is 1 + 18 =
// 19 and the slopes are 39 and 6.
void LineaX3::calculate(int order)
{
  if (calculated)
    return;
  const bool fits = blockFits();
  if (fits)
    clear(order);
  value = 0.0;
  for (int i = 0; i < L; ++i) {
    const int I = first + i;
    const double xi = x[i];
    for (int j = 0; j <= i; ++j) {
      const int J = first + j;
      const double xj = x[j];
      for (int k = 0; k <= j; ++k) {
        const int K = first + k;
        const double xk = x[k];
        const double c = coefficients[idx(i, j, k)];
        if (i == j && j == k) {
          value += c * xi * xi * xi;
          if (!fits)
            continue;
          // First and second derivatives gather contributions from several triples and are added
          // up. A third derivative belongs to exactly one triple, is 6 c in each of the four
          // cases, and is therefore assigned.
          d1[I] += 3 * c * xi * xi;
          if (order >= 2)
            *dv(I, I) += 6 * c * xi;
          if (order >= 3)
            *dv(I, I, I) = 6 * c;
        } else if (i == j) {  // C_iik, i > k
          value += 3 * c * xi * xi * xk;
          if (!fits)
            continue;
          d1[I] += 6 * c * xi * xk;
          d1[K] += 3 * c * xi * xi;
          if (order >= 2) {
            *dv(I, I) += 6 * c * xk;
            *dv(I, K) += 6 * c * xi;
          }
          if (order >= 3)
            *dv(I, I, K) = 6 * c;
        } else if (j == k) {  // C_ijj, i > j
          value += 3 * c * xi * xj * xj;
          if (!fits)
            continue;
          d1[I] += 3 * c * xj * xj;
          d1[J] += 6 * c * xi * xj;
          if (order >= 2) {
            *dv(I, J) += 6 * c * xj;
            *dv(J, J) += 6 * c * xi;
          }
          if (order >= 3)
            *dv(I, J, J) = 6 * c;
        } else {  // i > j > k
          const double D = 6 * c;
          value += D * xi * xj * xk;
          if (!fits)
            continue;
          d1[I] += D * xj * xk;
          d1[J] += D * xi * xk;
          d1[K] += D * xi * xj;
          if (order >= 2) {
            *dv(I, J) += D * xk;
            *dv(I, K) += D * xj;
            *dv(J, K) += D * xi;
          }
          if (order >= 3)
            *dv(I, J, K) = D;
        }
      }
    }
  }
  calculated = 1;
}

double LineaX3::formValue() const
{
  double sum = 0.0;
  for (int i = 0; i < L; ++i)
    for (int j = 0; j <= i; ++j)
      for (int k = 0; k <= j; ++k) {
        // The number of distinct orderings of the triple: 1 when all indices are equal, 3 when two
        // are, otherwise 6.
        const int multiplicity = i == j && j == k ? 1 : (i == j || j == k ? 3 : 6);
        sum += multiplicity * coefficients[idx(i, j, k)] * x[i] * x[j] * x[k];
      }
  return sum;
}

// Computes only the pure derivatives in t and leaves the mixed entries it clears at zero. The
// value comes from formValue and does not depend on t.
void LineaX3::calculate(int order, int t)
{
  if (calculated)
    return;
  if (isDependent(t) && order >= 1 && blockFits()) {
    clear(clampOrder(order));
    const int tau = t - first;
    double Ft = 0.0, Ftt = 0.0;
    // The loops run over all ordered pairs, so no multiplicity is needed inside. With C_000 = 1,
    // C_100 = 2, x = (1, 3) and tau = 0, Ft is 1 + 6 + 6 = 13 and the slope 39, while Ftt is 1 + 6
    // = 7 and the second derivative 42.
    for (int a = 0; a < L; ++a) {
      for (int b = 0; b < L; ++b)
        Ft += C(tau, a, b) * x[a] * x[b];
      Ftt += C(tau, tau, a) * x[a];
    }
    d1[t] = 3 * Ft;
    if (order >= 2)
      *dv(t, t) = 6 * Ftt;
    if (order >= 3)
      *dv(t, t, t) = 6 * C(tau, tau, tau);
  }
  value = formValue();
  calculated = 1;
}

void LineaX3::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  for (int i = 0; i < L; ++i)
    for (int j = 0; j <= i; ++j)
      for (int k = 0; k <= j; ++k) {
        const double c = coefficients[idx(i, j, k)];
        const int I = first + i, J = first + j, K = first + k;
        if (i == 0) {
          if (c == 1)
            std::fprintf(out, "var%d var%d var%d ", I, J, K);
          else if (c == -1)
            std::fprintf(out, "- var%d var%d var%d ", I, J, K);
          else
            std::fprintf(out, "%lg var%d var%d var%d ", printable(c), I, J, K);
          continue;
        }
        // Skips zero coefficients and also NaN, for which both comparisons are false.
        if (!(c > 0) && !(c < 0))
          continue;
        const bool equal = i == j && j == k;
        const char* multiplicity = i == j || j == k ? "3" : "6";
        const char* sign = c > 0 ? "+" : "-";
        const double magnitude = c > 0 ? c : -c;
        if (equal) {
          if (magnitude == 1)
            std::fprintf(out, "%s var%d var%d var%d ", sign, I, J, K);
          else
            std::fprintf(out, "%s %lg var%d var%d var%d ", sign, magnitude, I, J, K);
        } else {
          if (magnitude == 1)
            std::fprintf(out, "%s %s * var%d var%d var%d ", sign, multiplicity, I, J, K);
          else
            std::fprintf(out, "%s %s * %lg var%d var%d var%d ", sign, multiplicity, magnitude, I,
                         J, K);
        }
      }
  std::fprintf(out, "\n");
}

}  // namespace kaldux
