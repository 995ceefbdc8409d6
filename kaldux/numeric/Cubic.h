#pragma once
// Real roots of a cubic c[0] + c[1] x + c[2] x^2 + c[3] x^3 = 0, every difference of nearly
// equal terms guarded by a relative error bound of 1e-15.

namespace kaldux {

// n: 1 or 3 real roots; with three, roots[0] is the root farthest from -c[2]/(3 c[3]),
// repeated roots are listed repeatedly. c[3] must not be 0.
extern "C" void degree3(double* c, int* n, double* roots);

}  // namespace kaldux
