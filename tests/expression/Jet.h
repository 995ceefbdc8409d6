#pragma once
// Test support: truncated Taylor polynomials in two variables to total degree four, the
// reference derivatives of closed forms. A jet holds c[a][b], the coefficient of
// dx0^a dx1^b; the derivative d^(a+b) / dx0^a dx1^b is a! b! c[a][b].

#include <array>
#include <cmath>
#include <vector>

namespace jet {

constexpr int kDegree = 4;

struct Jet {
  std::array<std::array<double, kDegree + 1>, kDegree + 1> c{};

  static Jet constant(double v)
  {
    Jet j;
    j.c[0][0] = v;
    return j;
  }
  // Variable i (0 or 1) at the value v.
  static Jet variable(int i, double v)
  {
    Jet j = constant(v);
    (i == 0 ? j.c[1][0] : j.c[0][1]) = 1;
    return j;
  }
  double value() const { return c[0][0]; }
  // The derivative in the variables listed (each 0 or 1, any order).
  double derivative(const std::vector<int>& variables) const
  {
    int a = 0, b = 0;
    for (int v : variables)
      (v == 0 ? a : b)++;
    return std::tgamma(a + 1) * std::tgamma(b + 1) *
           c[static_cast<size_t>(a)][static_cast<size_t>(b)];
  }
};

inline Jet operator+(const Jet& x, const Jet& y)
{
  Jet r;
  for (int a = 0; a <= kDegree; ++a)
    for (int b = 0; a + b <= kDegree; ++b)
      r.c[a][b] = x.c[a][b] + y.c[a][b];
  return r;
}

inline Jet operator*(double s, const Jet& x)
{
  Jet r;
  for (int a = 0; a <= kDegree; ++a)
    for (int b = 0; a + b <= kDegree; ++b)
      r.c[a][b] = s * x.c[a][b];
  return r;
}

inline Jet operator-(const Jet& x, const Jet& y) { return x + (-1.0) * y; }

inline Jet operator*(const Jet& x, const Jet& y)
{
  Jet r;
  for (int a = 0; a <= kDegree; ++a)
    for (int b = 0; a + b <= kDegree; ++b)
      for (int p = 0; p <= a; ++p)
        for (int q = 0; q <= b; ++q)
          r.c[a][b] += x.c[p][q] * y.c[a - p][b - q];
  return r;
}

// sqrt(f0 + g) = sqrt(f0) sum_k binom(1/2, k) (g / f0)^k, g without constant term.
inline Jet sqrt(const Jet& x)
{
  const double f0 = x.value();
  Jet g = x;
  g.c[0][0] = 0;
  g = (1 / f0) * g;
  Jet sum = Jet::constant(1), power = Jet::constant(1);
  double binomial = 1;
  for (int k = 1; k <= kDegree; ++k) {
    binomial *= (0.5 - (k - 1)) / k;
    power = power * g;
    sum = sum + binomial * power;
  }
  return std::sqrt(f0) * sum;
}

}  // namespace jet
