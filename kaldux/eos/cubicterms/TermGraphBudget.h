#pragma once
// The memory of the expression graphs of a cubic phase assembled from terms. Every node of a
// term's graph stores its value and all derivatives to fourth order over the n + 2 variables
// [T, V, x1..xn], C(n + 6, 4) - 1 doubles, and the attraction's mixing rule holds four nodes
// a pair (a_ij, 1 - kaij, a_i a_j and its root): at most 2 n^2 + 11 n + 40 nodes in the two
// terms of PRSV, PRRuvek, SRK1 and DaridonEOS, so that the memory grows as n^6 (1 GB for 30
// components, 2.3 GB for 35). A phase refuses a count whose graphs would take more than the
// budget.

namespace kaldux {

// Bytes the two terms' graphs may take, 2 GiB.
inline constexpr double kTermGraphBudget = 2147483648.0;

// Bytes the graphs of the two terms take for n components (an estimate from above).
double termGraphBytes(int n);
// True, with "<model>: <n> components need about <GB> GB for the derivatives of the terms,
// more than the budget of 2.1 GB; at most 34 components" on the standard error stream, when n
// components exceed the budget.
bool termGraphRefused(const char* model, int n);
// The most components within the budget.
int mostTermGraphComponents();

}  // namespace kaldux
