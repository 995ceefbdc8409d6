/*
 * Estimates the memory of the two terms' graphs and turns it into a refusal. The refusal and the
 * search for the largest count compare the same estimate with the same budget, so they agree.
 */
#include "kaldux/eos/cubicterms/TermGraphBudget.h"

#include <cstdio>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

double termGraphBytes(int n)
{
  if (n <= 0)
    return 0;
  // derivatives of orders 1 to 4 over m variables: C(m + 4, 4) - 1
  const double m = n + 2.0;
  const double entries = (m + 1) * (m + 2) * (m + 3) * (m + 4) / 24 - 1;
  const double nodes = 2.0 * n * n + 11.0 * n + 40;
  // For n = 1, m = 3 and entries = 4*5*6*7/24 - 1 = 34, so 53 nodes of 35 doubles take 14840
  // bytes.
  return nodes * (1 + entries) * sizeof(double);
}

int mostTermGraphComponents()
{
  int n = 1;
  while (termGraphBytes(n + 1) <= kTermGraphBudget)
    ++n;
  return n;
}

bool termGraphRefused(const char* model, int n)
{
  const double bytes = termGraphBytes(n);
  if (bytes <= kTermGraphBudget)
    return false;
  CNumericLocale c;
  std::fprintf(stderr, "%s: %d components need about %.2g GB for the derivatives of the terms, "
               "more than the budget of %.2g GB; at most %d components\n",
               model ? model : "phase", n, printable(1e-9 * bytes),
               printable(1e-9 * kTermGraphBudget), mostTermGraphComponents());
  return true;
}

}  // namespace kaldux
