/*
 * Accumulates, tuple by tuple, the weighted product of a coefficient expression and a monomial,
 * with its partial derivatives. For each tuple select captures both factors' values and storage
 * pointers, and a driver then runs the kernels over the chosen variables. Since select takes
 * copies of the values, it must run again after either factor changes and before the next driver.
 * The kernels only add, so the sum's storage has to be cleared before the first tuple.
 */
#include "kaldux/expression/SumF.h"

namespace kaldux {

SumF::SumF() = default;

SumF::~SumF()
{
  monomial.reset();
  current = nullptr;
}

const char* SumF::getType()
{
  return "SumF";
}

void SumF::number_of_terms(int count)
{
  number_of_xvariables(count);
}

void SumF::sizeWork()
{
  // Keeps one element even for n = 0, so the tables are never zero-length arrays.
  const size_t size = static_cast<size_t>(n > 0 ? n : 1);
  visited_.reset(new int[size]);
  visitedCount_ = 0;
  visitedList_ = visited_.get();
  // One allocation holds three tables of equal length, starting at 0, size and 2 * size.
  triangular_.reset(new int[3 * size]);
  int* t = triangular_.get();
  for (int i = 0; i < n; ++i) {
    t[i] = triangular2(i);
    t[static_cast<size_t>(i) + size] = triangular3(i);
    t[static_cast<size_t>(i) + 2 * size] = triangular4(i);
  }
  t2_ = t;
  t3_ = t + size;
  t4_ = t + 2 * size;
}

void SumF::select()
{
  coefficientValue = valueOf(current);
  monomialValue = valueOf(monomial.get());
  const double* e = derivativesOf(current);
  const double* mono = derivativesOf(monomial.get());
  // The orders lie one after another: for n = 3 there are 3 first, 6 second and 10 third
  // derivatives, so o2 = 3, o3 = 9 and o4 = 19.
  const int o2 = n, o3 = o2 + triangular2(n), o4 = o3 + triangular3(n);
  E1 = e;
  M1 = mono;
  E2 = e + o2;
  M2 = mono + o2;
  E3 = e + o3;
  M3 = mono + o3;
  E4 = e + o4;
  M4 = mono + o4;

  const VariableSet flagged = dependentVariables();
  if (!pruning_) {
    visitedList_ = flagged.index;
    visitedCount_ = flagged.count;
    return;
  }
  // Filtering keeps the order of the flagged list. The drivers need it ascending, because the
  // offset functions expect descending indices.
  int count = 0;
  for (int k = 0; k < flagged.count; ++k) {
    const int v = flagged.index[k];
    if (monomial->isDependent(v) || current->isDependent(v))
      visited_[count++] = v;
  }
  visitedList_ = visited_.get();
  visitedCount_ = count;
}

void SumF::calculate_value(double w)
{
  value += w * coefficientValue * monomialValue;
}

void SumF::calculate_d(double w, int a)
{
  d1[a] += w * (E1[a] * monomialValue + M1[a] * coefficientValue);
}

void SumF::calculate_d2(double w, int a, int b)
{
  const double E = coefficientValue, M = monomialValue;
  // For a = b the two cross products coincide and give 2 E_a M_a, so repeated indices need no
  // special case.
  d2[at2(a, b)] += w * (E2[at2(a, b)] * M + M2[at2(a, b)] * E + E1[b] * M1[a] + E1[a] * M1[b]);
}

void SumF::calculate_d3(double w, int a, int b, int c)
{
  const double E = coefficientValue, M = monomialValue;
  const int abc = at3(a, b, c);
  d3[abc] += w * (E3[abc] * M + M3[abc] * E + E1[c] * M2[at2(a, b)] + E1[b] * M2[at2(a, c)] +
                  E2[at2(b, c)] * M1[a] + E1[a] * M2[at2(b, c)] + E2[at2(a, c)] * M1[b] +
                  E2[at2(a, b)] * M1[c]);
}

void SumF::calculate_d4(double w, int a, int b, int c, int d)
{
  const double E = coefficientValue, M = monomialValue;
  const int abcd = at4(a, b, c, d);
  // With all four indices equal, the products group as 1, 4, 6, 4, 1, the binomial coefficients.
  d4[abcd] += w * (E4[abcd] * M + M4[abcd] * E + E1[d] * M3[at3(a, b, c)] +
                   E1[c] * M3[at3(a, b, d)] + E2[at2(c, d)] * M2[at2(a, b)] +
                   E1[b] * M3[at3(a, c, d)] + E2[at2(b, d)] * M2[at2(a, c)] +
                   E2[at2(b, c)] * M2[at2(a, d)] + E3[at3(b, c, d)] * M1[a] +
                   E1[a] * M3[at3(b, c, d)] + E2[at2(a, d)] * M2[at2(b, c)] +
                   E2[at2(a, c)] * M2[at2(b, d)] + E3[at3(a, c, d)] * M1[b] +
                   E2[at2(a, b)] * M2[at2(c, d)] + E3[at3(a, b, d)] * M1[c] +
                   E3[at3(a, b, c)] * M1[d]);
}

void SumF::drive(int order, double w)
{
  calculate_value(w);
  if (order < 1)
    return;
  const int* v = visitedList_;
  const int count = visitedCount_;
  for (int ia = 0; ia < count; ++ia) {
    const int a = v[ia];
    calculate_d(w, a);
    if (order < 2)
      continue;
    // The inclusive bound keeps b <= a and visits each stored entry once: variables 2 and 5 give
    // (2,2), (5,2) and (5,5).
    for (int ib = 0; ib <= ia; ++ib) {
      const int b = v[ib];
      calculate_d2(w, a, b);
      if (order < 3)
        continue;
      for (int ic = 0; ic <= ib; ++ic) {
        const int c = v[ic];
        calculate_d3(w, a, b, c);
        if (order < 4)
          continue;
        for (int id = 0; id <= ic; ++id)
          calculate_d4(w, a, b, c, v[id]);
      }
    }
  }
}

void SumF::driveAlong(int order, double w, int a)
{
  calculate_value(w);
  // An index outside the variables still gets the value, but no derivatives.
  if (a < 0 || a >= n)
    return;
  if (order >= 1)
    calculate_d(w, a);
  if (order >= 2)
    calculate_d2(w, a, a);
  if (order >= 3)
    calculate_d3(w, a, a, a);
  if (order >= 4)
    calculate_d4(w, a, a, a, a);
}

}  // namespace kaldux
