#include "kaldux/fluid/CriticalBlock.h"

#include <cmath>

namespace kaldux {

namespace {

constexpr double R = 8.31434;    // J/(mol K)
constexpr double R2 = 16.62868;  // 2R

// A_... entries with one variable q added to each subscript, for the derivatives of F2.
struct AlongQ {
  double xxxq, VVq, xxVq, xVq, xVVq, VVVq;
};

double dF2(const FluidPhase& p, const AlongQ& q)
{
  const double VV = p.A_VV, xV = p.A_xV;
  return q.xxxq * VV * VV * VV + 3 * p.A_xxx * VV * VV * q.VVq -
         3 * (q.xxVq * VV * VV * xV + 2 * p.A_xxV * VV * q.VVq * xV + p.A_xxV * VV * VV * q.xVq) +
         3 * (q.xVVq * VV * xV * xV + p.A_xVV * q.VVq * xV * xV + 2 * p.A_xVV * VV * xV * q.xVq) -
         (q.VVVq * xV * xV * xV + 3 * p.A_VVV * xV * xV * q.xVq);
}

}  // namespace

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
  if (secondT) {
    p.A_VTT += R2 * c[kA_VT] + RT * c[kA_VTT];
    p.A_VVTT += R2 * c[kA_VVT] + RT * c[kA_VVTT];
    if (composition) {
      p.A_xVTT += R2 * c[kA_xVT] + RT * c[kA_xVTT];
      p.A_xxTT += R2 * c[kA_xxT] + RT * c[kA_xxTT];
    }
  }
}

void addIdealMixing(FluidPhase& p, int order)
{
  const double RT = R * p.T;
  const double x0 = p.x[0], x1 = p.x[1];
  const double mix = x0 * std::log(x0) + x1 * std::log(x1);
  const double lnRatio = std::log(x1 / x0);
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

double G2x(const FluidPhase& p)
{
  return p.A_xx - p.A_xV * p.A_xV / p.A_VV;
}

double dG2xdT(const FluidPhase& p)
{
  const double r = p.A_xV / p.A_VV;
  return p.A_xxT - 2 * r * p.A_xVT + r * r * p.A_VVT;
}

double G3x(const FluidPhase& p)
{
  const double b = p.A_xV / p.A_VV;
  return p.A_xxx - 3 * p.A_xxV * b + 3 * p.A_xVV * b * b - p.A_VVV * b * b * b;
}

double G4x(const FluidPhase& p)
{
  const double b = p.A_xV / p.A_VV;
  const double d = p.A_VVV * b * b + p.A_xxV - 2 * p.A_xVV * b;
  return p.A_xxxx - 4 * p.A_xxxV * b + 6 * p.A_xxVV * b * b - 4 * p.A_xVVV * b * b * b +
         p.A_VVVV * b * b * b * b - 3 * d * d / p.A_VV;
}

}  // namespace kaldux
