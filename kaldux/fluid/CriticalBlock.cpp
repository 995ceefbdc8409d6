/*
 * Computes the critical and stability functions of a binary phase from derivatives kept in its
 * A_... members. Those members are the shared state: clearCriticalBlock zeroes them,
 * addCriticalCells and addIdealMixing add to them, and the functions further down only read them,
 * so the fill comes first and must reach the order a function needs. F1 and F2 are written out by
 * hand, while the G functions share templates that run on doubles for a value and on jets for
 * derivatives along a path in T, V and x.
 */
#include "kaldux/fluid/CriticalBlock.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)
constexpr double R2 = 16.62868;  // 2R

// A_... entries with one variable q added to each subscript, for the derivatives of F2.
struct AlongQ {
  double xxxq, VVq, xxVq, xVq, xVVq, VVVq;
};

// Product rule on F2, term by term. The callers fill AlongQ by position, so its field order must
// match their lists: with q = V, VVq is A_VVV and xVq is A_xVV.
double dF2(const FluidPhase& p, const AlongQ& q)
{
  const double VV = p.A_VV, xV = p.A_xV;
  return q.xxxq * VV * VV * VV + 3 * p.A_xxx * VV * VV * q.VVq -
         3 * (q.xxVq * VV * VV * xV + 2 * p.A_xxV * VV * q.VVq * xV + p.A_xxV * VV * VV * q.xVq) +
         3 * (q.xVVq * VV * xV * xV + p.A_xVV * q.VVq * xV * xV + 2 * p.A_xVV * VV * xV * q.xVq) -
         (q.VVVq * xV * xV * xV + 3 * p.A_VVV * xV * xV * q.xVq);
}

}  // namespace

bool isBinary(const FluidPhase& p, const char* what)
{
  if (p.n == 2)
    return true;
  std::fprintf(stderr, "%s: not a binary mixture (N = %d)\n", what, p.n);
  return false;
}

void setBinaryComposition(FluidPhase& p, double x1)
{
  p.composition_of_component(0, 1 - x1);
  p.composition_of_component(1, x1);
}

// ---- Fills ---------------------------------------------------------------------------------------

void clearCriticalBlock(FluidPhase& p, int order, bool secondT)
{
  p.A = p.A_T = p.A_V = p.A_x = p.A_VT = p.A_xT = p.A_VV = p.A_xV = p.A_xx = 0;
  if (order >= 3)
    p.A_VVT = p.A_xVT = p.A_xxT = p.A_VVV = p.A_xVV = p.A_xxV = p.A_xxx = 0;
  if (order >= 4)
    p.A_VVVT = p.A_xVVT = p.A_xxVT = p.A_xxxT = p.A_VVVV = p.A_xVVV = p.A_xxVV = p.A_xxxV =
        p.A_xxxx = 0;
  if (secondT)
    p.A_VTT = p.A_xVTT = p.A_VVTT = p.A_xxTT = 0;
}

void addCriticalCells(FluidPhase& p, const double* c, int order, bool composition, bool secondT)
{
  const double RT = R * p.T;
  p.A += RT * c[kA];
  p.A_V += RT * c[kA_V];
  p.A_VV += RT * c[kA_VV];
  // Product rule on A = R T a: a term with a = 2 and a_T = 0 gives A = 2 R T and A_T = 2 R.
  p.A_T += R * c[kA] + RT * c[kA_T];
  p.A_VT += R * c[kA_V] + RT * c[kA_VT];
  if (composition) {
    p.A_x += RT * c[kA_x];
    p.A_xx += RT * c[kA_xx];
    p.A_xV += RT * c[kA_xV];
    p.A_xT += R * c[kA_x] + RT * c[kA_xT];
  }
  if (order >= 3) {
    p.A_VVV += RT * c[kA_VVV];
    p.A_VVT += R * c[kA_VV] + RT * c[kA_VVT];
    if (composition) {
      p.A_xxx += RT * c[kA_xxx];
      p.A_xxV += RT * c[kA_xxV];
      p.A_xVV += RT * c[kA_xVV];
      p.A_xVT += R * c[kA_xV] + RT * c[kA_xVT];
      p.A_xxT += R * c[kA_xx] + RT * c[kA_xxT];
    }
  }
  if (order >= 4) {
    p.A_VVVV += RT * c[kA_VVVV];
    p.A_VVVT += R * c[kA_VVV] + RT * c[kA_VVVT];
    if (composition) {
      p.A_xxxx += RT * c[kA_xxxx];
      p.A_xxxV += RT * c[kA_xxxV];
      p.A_xxVV += RT * c[kA_xxVV];
      p.A_xVVV += RT * c[kA_xVVV];
      p.A_xVVT += R * c[kA_xVV] + RT * c[kA_xVVT];
      p.A_xxVT += R * c[kA_xxV] + RT * c[kA_xxVT];
      p.A_xxxT += R * c[kA_xxx] + RT * c[kA_xxxT];
    }
  }
  // The order does not limit the cells read here: kA_VVT, and with composition kA_xVT and kA_xxT,
  // must hold values even at order 2.
  if (secondT) {
    p.A_VTT += R2 * c[kA_VT] + RT * c[kA_VTT];
    p.A_VVTT += R2 * c[kA_VVT] + RT * c[kA_VVTT];
    if (composition) {
      p.A_xVTT += R2 * c[kA_xVT] + RT * c[kA_xVTT];
      p.A_xxTT += R2 * c[kA_xxT] + RT * c[kA_xxTT];
    }
  }
}

// Both mole fractions must be above 0: at x1 = 0 the product 0 ln 0 is NaN and 1/(x0 x1) is
// infinite. The term does not depend on V and is linear in T, so V entries and second temperature
// derivatives get nothing.
void addIdealMixing(FluidPhase& p, int order)
{
  const double RT = R * p.T;
  const double x0 = p.x[0], x1 = p.x[1];
  const double mix = x0 * std::log(x0) + x1 * std::log(x1);
  const double lnRatio = std::log(x1 / x0);
  // 1/x0 + 1/x1 equals 1/(x0 x1) because the fractions sum to 1. At x0 = x1 = 0.5 this is 4, inv3
  // is 0 and the factor of R T in A_xxxx is 32.
  const double inv2 = 1 / (x0 * x1);
  p.A += RT * mix;
  p.A_T += R * mix;
  p.A_x += RT * lnRatio;
  p.A_xT += R * lnRatio;
  p.A_xx += RT * inv2;
  if (order >= 3) {
    const double inv3 = (x1 - x0) / (x0 * x0 * x1 * x1);
    p.A_xxx += RT * inv3;
    p.A_xxT += R * inv2;
    if (order >= 4) {
      p.A_xxxT += R * inv3;
      p.A_xxxx += 2 * RT * (x0 * x0 - x0 * x1 + x1 * x1) / (x0 * x0 * x0 * x1 * x1 * x1);
    }
  }
}

// ---- Critical conditions ---------------------------------------------------------------------------

double criticalF1(const FluidPhase& p)
{
  // There is no division here, so with finite entries F1 stays finite where A_VV is 0, while G2x
  // does not.
  return p.A_VV * p.A_xx - p.A_xV * p.A_xV;
}

double criticalF2(const FluidPhase& p)
{
  const double VV = p.A_VV, xV = p.A_xV;
  return p.A_xxx * VV * VV * VV - 3 * p.A_xxV * VV * VV * xV + 3 * p.A_xVV * VV * xV * xV -
         p.A_VVV * xV * xV * xV;
}

double dF1dT(const FluidPhase& p)
{
  return p.A_xxT * p.A_VV + p.A_VVT * p.A_xx - 2 * p.A_xV * p.A_xVT;
}
double dF1dV(const FluidPhase& p)
{
  return p.A_xxV * p.A_VV + p.A_VVV * p.A_xx - 2 * p.A_xV * p.A_xVV;
}
double dF1dx(const FluidPhase& p)
{
  return p.A_xxx * p.A_VV + p.A_xVV * p.A_xx - 2 * p.A_xV * p.A_xxV;
}
double dF2dT(const FluidPhase& p)
{
  return dF2(p, {p.A_xxxT, p.A_VVT, p.A_xxVT, p.A_xVT, p.A_xVVT, p.A_VVVT});
}
double dF2dV(const FluidPhase& p)
{
  return dF2(p, {p.A_xxxV, p.A_VVV, p.A_xxVV, p.A_xVV, p.A_xVVV, p.A_VVVV});
}
double dF2dx(const FluidPhase& p)
{
  return dF2(p, {p.A_xxxx, p.A_xVV, p.A_xxxV, p.A_xxV, p.A_xxVV, p.A_xVVV});
}

// ---- Composition functions -------------------------------------------------------------------------

namespace {

// A value with its first and second derivative along a path through (T, V, x).
struct Jet {
  // In the operators below v depends on v alone and d on v and d alone, so a NaN in dd does not
  // reach a value or a first derivative.
  double v = 0, d = 0, dd = 0;
};
Jet operator+(const Jet& a, const Jet& b)
{
  return {a.v + b.v, a.d + b.d, a.dd + b.dd};
}
Jet operator-(const Jet& a, const Jet& b)
{
  return {a.v - b.v, a.d - b.d, a.dd - b.dd};
}
Jet operator*(double k, const Jet& a)
{
  return {k * a.v, k * a.d, k * a.dd};
}
Jet operator*(const Jet& a, const Jet& b)
{
  return {a.v * b.v, a.d * b.v + a.v * b.d, a.dd * b.v + 2 * a.d * b.d + a.v * b.dd};
}
// Follows from differentiating a = q b once and twice. For 1/s at s = 2, a = {1, 0, 0} and b = {2,
// 1, 0} give 0.5, -0.25 and 0.25.
Jet operator/(const Jet& a, const Jet& b)
{
  const double q = a.v / b.v;
  const double dq = (a.d - q * b.d) / b.v;
  return {q, dq, (a.dd - 2 * dq * b.d - q * b.dd) / b.v};
}

// The closed forms over the entries e(i, j) = A_{V^i x^j}, as doubles or as jets.
template <class Number, class Entry>
Number g2(Entry e)
{
  const Number b = e(1, 1) / e(2, 0);
  return e(0, 2) - e(1, 1) * b;
}

template <class Number, class Entry>
Number g3(Entry e)
{
  const Number b = e(1, 1) / e(2, 0);
  const Number b2 = b * b;
  return e(0, 3) - 3 * (e(1, 2) * b) + 3 * (e(2, 1) * b2) - e(3, 0) * (b2 * b);
}

template <class Number, class Entry>
Number g4(Entry e)
{
  const Number b = e(1, 1) / e(2, 0);
  const Number b2 = b * b, b3 = b2 * b;
  // At constant T and P, b changes with x by d/A_VV, and the derivative of G3x in b is -3 d, which
  // together give the last term -3 d^2/A_VV.
  const Number d = e(3, 0) * b2 + e(1, 2) - 2 * (e(2, 1) * b);
  return e(0, 4) - 4 * (e(1, 3) * b) + 6 * (e(2, 2) * b2) - 4 * (e(3, 1) * b3) +
         e(4, 0) * (b2 * b2) - 3 * (d * d / e(2, 0));
}

// The entry A_{V^i x^j T^t} of the block, and of fifth and sixth order in V and x from h; NaN
// where neither holds it.
double entry(const FluidPhase& p, const HigherBlockEntries* h, int i, int j, int t)
{
  using M = double FluidPhase::*;
  // Rows count the V derivatives and columns the x derivatives; a null marks a combination without
  // a member, which ends as NaN.
  static constexpr M kT0[5][5] = {
      {&FluidPhase::A, &FluidPhase::A_x, &FluidPhase::A_xx, &FluidPhase::A_xxx,
       &FluidPhase::A_xxxx},
      {&FluidPhase::A_V, &FluidPhase::A_xV, &FluidPhase::A_xxV, &FluidPhase::A_xxxV, nullptr},
      {&FluidPhase::A_VV, &FluidPhase::A_xVV, &FluidPhase::A_xxVV, nullptr, nullptr},
      {&FluidPhase::A_VVV, &FluidPhase::A_xVVV, nullptr, nullptr, nullptr},
      {&FluidPhase::A_VVVV, nullptr, nullptr, nullptr, nullptr}};
  static constexpr M kT1[4][4] = {
      {&FluidPhase::A_T, &FluidPhase::A_xT, &FluidPhase::A_xxT, &FluidPhase::A_xxxT},
      {&FluidPhase::A_VT, &FluidPhase::A_xVT, &FluidPhase::A_xxVT, nullptr},
      {&FluidPhase::A_VVT, &FluidPhase::A_xVVT, nullptr, nullptr},
      {&FluidPhase::A_VVVT, nullptr, nullptr, nullptr}};
  static constexpr M kT2[3][3] = {{&FluidPhase::A_TT, nullptr, &FluidPhase::A_xxTT},
                                  {&FluidPhase::A_VTT, &FluidPhase::A_xVTT, nullptr},
                                  {&FluidPhase::A_VVTT, nullptr, nullptr}};
  M m = nullptr;
  if (i >= 0 && j >= 0) {
    // The tests on the order also keep the table indices in range, since i and j are not negative.
    // For i = 2, j = 3, t = 0 the order is 5 and order5[2] is read.
    const int order = i + j;
    if (t == 0 && order <= 4)
      m = kT0[i][j];
    else if (t == 1 && order <= 3)
      m = kT1[i][j];
    else if (t == 2 && order <= 2)
      m = kT2[i][j];
    else if (t == 0 && h && order == 5)
      return h->order5[i];
    else if (t == 0 && h && order == 6)
      return h->order6[i];
  }
  return m ? p.*m : std::numeric_limits<double>::quiet_NaN();
}

// A path through the block's variables: the variable a moves, V moves by c per unit of a, and c
// changes by dc per unit of a along the path (c = 0: the partial derivative in a).
struct Path {
  BlockVariable a;
  double c = 0, dc = 0;
};

// The entry A_{V^i x^j} as a jet along the path: D e = e_a + c e_V,
// D^2 e = e_aa + 2 c e_aV + c^2 e_VV + dc e_V.
Jet along(const FluidPhase& p, const HigherBlockEntries* h, const Path& path, int i, int j)
{
  auto e = [&](int di, int dj, int dt) { return entry(p, h, i + di, j + dj, dt); };
  const int ai = path.a == kBlockV, aj = path.a == kBlockX, at = path.a == kBlockT;
  Jet r;
  r.v = e(0, 0, 0);
  r.d = e(ai, aj, at);
  r.dd = e(2 * ai, 2 * aj, 2 * at);
  // A partial derivative skips the V terms, since 0 times a NaN entry would still be NaN.
  if (path.c != 0 || path.dc != 0) {
    r.d += path.c * e(1, 0, 0);
    r.dd += 2 * path.c * e(ai + 1, aj, at) + path.c * path.c * e(2, 0, 0) + path.dc * e(1, 0, 0);
  }
  return r;
}

auto plain(const FluidPhase& p)
{
  return [&p](int i, int j) { return entry(p, nullptr, i, j, 0); };
}

auto jets(const FluidPhase& p, const HigherBlockEntries* h, const Path& path)
{
  return [&p, h, path](int i, int j) { return along(p, h, path, i, j); };
}

// The path at constant P and x in T: c = (dV/dT)_P = -A_VT/A_VV and its change along the path.
Path isobaricT(const FluidPhase& p)
{
  const double c = -p.A_VT / p.A_VV;
  // These are the changes of A_VT and A_VV along the path, from which the quotient rule gives dc.
  // For A = -R T ln V, c is V/T and the bracket is R/(V T) - R/(V T) = 0, as V/T is constant on an
  // isobar.
  const double dVT = p.A_VTT + c * p.A_VVT, dVV = p.A_VVT + c * p.A_VVV;
  return {kBlockT, c, -(dVT - p.A_VT * dVV / p.A_VV) / p.A_VV};
}

}  // namespace

double G2x(const FluidPhase& p)
{
  return g2<double>(plain(p));
}

double dG2xdT(const FluidPhase& p)
{
  return dG2x(p, kBlockT);
}

double G3x(const FluidPhase& p)
{
  return g3<double>(plain(p));
}

double G4x(const FluidPhase& p)
{
  return g4<double>(plain(p));
}

double dG2x(const FluidPhase& p, BlockVariable q)
{
  // The path {q} leaves c and dc at 0. The block is needed to third order only, as higher entries
  // touch just dd, which is dropped.
  return g2<Jet>(jets(p, nullptr, {q})).d;
}

double dG3x(const FluidPhase& p, BlockVariable q)
{
  return g3<Jet>(jets(p, nullptr, {q})).d;
}

double dG2xdT_P(const FluidPhase& p)
{
  // Third order is enough here: A_VTT enters through dc, which acts on dd alone.
  return g2<Jet>(jets(p, nullptr, isobaricT(p))).d;
}

double d2G2xdT2_P(const FluidPhase& p)
{
  // Here dd is the result, so the block must be filled to fourth order together with the second
  // temperature derivatives.
  return g2<Jet>(jets(p, nullptr, isobaricT(p))).dd;
}

double dG3xdT_P(const FluidPhase& p)
{
  return g3<Jet>(jets(p, nullptr, isobaricT(p))).d;
}

void G4xG5xG6x(const FluidPhase& p, const HigherBlockEntries& h, double& g4x, double& g5x,
               double& g6x)
{
  // along the isotherm and isobar: c = dV/dx = -N
  const double c = -p.A_xV / p.A_VV;
  const double dxV = p.A_xxV + c * p.A_xVV, dVV = p.A_xVV + c * p.A_VVV;
  const Path path{kBlockX, c, -(dxV - p.A_xV * dVV / p.A_VV) / p.A_VV};
  // Entries left at 0 in h count as true zeros, not as absent ones, so g5x and g6x then lack those
  // terms without turning into NaN.
  const Jet g = g4<Jet>(jets(p, &h, path));
  g4x = g.v;
  g5x = g.d;
  g6x = g.dd;
}

}  // namespace kaldux
