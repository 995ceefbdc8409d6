#pragma once
// The critical derivative block of a binary phase: derivatives of the molar Helmholtz energy
// A(T, V, x) in J/mol, x the mole fraction of component 1 (d/dx = d/dx1 - d/dx0), held in the
// A_... members of FluidPhase. Here: the sums that fill it from the terms' cells (a = A/(RT)
// and its derivatives) and the ideal mixing, and the functions of the critical and stability
// conditions read from it.
//
// Groups of the block by order: 2 A, A_T, A_V, A_x, A_VT, A_xT, A_VV, A_xV, A_xx;
// 3 adds A_VVT, A_xVT, A_xxT, A_VVV, A_xVV, A_xxV, A_xxx; 4 adds A_VVVT, A_xVVT, A_xxVT, A_xxxT,
// A_VVVV, A_xVVV, A_xxVV, A_xxxV, A_xxxx; the second temperature derivatives are A_VTT, A_xVTT,
// A_VVTT, A_xxTT (A_TT belongs to the state functions).
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// The binary operations read the mole fractions of components 0 and 1 only: true for a phase of
// two components, else a message "<what>: not a binary mixture (N = n)" on stderr and false.
bool isBinary(const FluidPhase& p, const char* what);
// Sets the composition (1 - x1, x1).
void setBinaryComposition(FluidPhase& p, double x1);

// Sets every entry of the groups up to order (and of the second temperature derivatives when
// secondT) to 0.
void clearCriticalBlock(FluidPhase& p, int order, bool secondT);
// Adds a term's cells up to order: R T c to an entry without T, R c + R T c_T to one with one T,
// 2 R c_T + R T c_TT to one with two; the composition entries only when composition is set.
void addCriticalCells(FluidPhase& p, const double* cells, int order, bool composition,
                      bool secondT);
// Adds R T (x0 ln x0 + x1 ln x1) with its derivatives up to order (A_xxx and A_xxT from 3,
// A_xxxx and A_xxxT from 4) at the phase's temperature and mole fractions.
void addIdealMixing(FluidPhase& p, int order);

// The critical conditions F1 = A_VV A_xx - A_xV^2 = A_VV G2x and
// F2 = A_xxx A_VV^3 - 3 A_xxV A_VV^2 A_xV + 3 A_xVV A_VV A_xV^2 - A_VVV A_xV^3 = A_VV^3 G3x,
// and their partial derivatives with respect to T, V and x.
double criticalF1(const FluidPhase& p);
double criticalF2(const FluidPhase& p);
double dF1dT(const FluidPhase& p);
double dF1dV(const FluidPhase& p);
double dF1dx(const FluidPhase& p);
double dF2dT(const FluidPhase& p);
double dF2dV(const FluidPhase& p);
double dF2dx(const FluidPhase& p);

// Derivatives of the molar Gibbs energy in x at constant T and P, with b = A_xV/A_VV:
// G2x = A_xx - A_xV^2/A_VV (and its T derivative at constant V and x);
// G3x = A_xxx - 3 A_xxV b + 3 A_xVV b^2 - A_VVV b^3;
// G4x = A_xxxx - 4 A_xxxV b + 6 A_xxVV b^2 - 4 A_xVVV b^3 + A_VVVV b^4 - 3 d^2/A_VV,
// d = A_VVV b^2 + A_xxV - 2 A_xVV b; a critical point with G4x < 0 is not stable.
double G2x(const FluidPhase& p);
double dG2xdT(const FluidPhase& p);
double G3x(const FluidPhase& p);
double G4x(const FluidPhase& p);

// The variables of the block.
enum BlockVariable { kBlockT = 0, kBlockV = 1, kBlockX = 2 };

// Partial derivatives of G2x and G3x, seen as functions of (T, V, x) with b varying too, with
// respect to one variable at constant other two; from the block to fourth order.
double dG2x(const FluidPhase& p, BlockVariable q);
double dG3x(const FluidPhase& p, BlockVariable q);
// Temperature derivatives at constant P and x, d/dT = d/dT|V + (dV/dT)_P d/dV with
// (dV/dT)_P = -A_VT/A_VV, itself differentiated in the second derivative (which needs the
// second temperature derivatives of the block).
double dG2xdT_P(const FluidPhase& p);
double d2G2xdT2_P(const FluidPhase& p);
double dG3xdT_P(const FluidPhase& p);

// Entries of fifth and sixth order in V and x (none in T), which the block does not hold:
// order5[i] = A_{V^i x^(5-i)}, order6[i] = A_{V^i x^(6-i)}, i the number of V derivatives.
struct HigherBlockEntries {
  double order5[6] = {};
  double order6[7] = {};
};
// G4x, G5x and G6x: G4x of the block and its first two derivatives along the isotherm and
// isobar, d/dx - N d/dV with N = A_xV/A_VV (the chain rule through N and d taken term by term),
// so that G(n+1) = dGn/dx - N dGn/dV. G5x needs the fifth-order entries, G6x the sixth.
void G4xG5xG6x(const FluidPhase& p, const HigherBlockEntries& h, double& g4, double& g5,
               double& g6);

}  // namespace kaldux
