// FluidPhase: critical conditions of binary mixtures. The second- and third-order fills of the
// critical block from the term list (the fourth-order fill with the ideal-gas term is in
// kaldux/fluid/FluidPhaseCritical.cpp), the residuals of the composition spinodal and of the
// G-functions, the critical point at fixed composition along the spinodal, and the check of the
// analytic block against central differences.
#include <cmath>
#include <cstdio>

#include "kaldux/fluid/CentredSteps.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/NewtonRaphson.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The fill of one order from the term list and the ideal mixing.
void fillFromTerms(FluidPhase& p, int order, Interaction* const* terms, int count)
{
  p.errorflag = 0;
  // The cells of the terms are summed into the phase's block, so it has to be cleared first;
  // otherwise each call would add to the result of the one before.
  clearCriticalBlock(p, order, false);
  for (int k = 0; k < count; ++k) {
    Interaction* term = terms[k];
    // Empty slots in the term list are allowed and contribute nothing.
    if (!term)
      continue;
    if (order == 2)
      term->calculate_second_order_critical_parameters();
    else
      term->calculate_third_order_critical_parameters();
    // A failed term does not stop the loop: its cells are still added and the remaining terms
    // still run, so errorflag alone tells that the block is not usable.
    if (term->failed)
      p.errorflag = 1;
    addCriticalCells(p, term->derivatives, order, true, false);
  }
  addIdealMixing(p, order);
}

}  // namespace

// ---- Fills -----------------------------------------------------------------------------------------

void FluidPhase::calculate_second_order_critical_parameters()
{
  fillFromTerms(*this, 2, interactions, termCount());
}

void FluidPhase::calculate_third_order_critical_parameters()
{
  fillFromTerms(*this, 3, interactions, termCount());
}

// The fourth-order sum over the terms without ideal mixing. Unlike the second- and third-order
// fills, it neither resets errorflag nor reads the terms' failed flags.
void FluidPhase::calculate_residual_critical_parameters()
{
  clearCriticalBlock(*this, 4, false);
  for (int k = 0; k < termCount(); ++k) {
    Interaction* term = interactions[k];
    if (!term)
      continue;
    term->calculate_critical_parameters();
    addCriticalCells(*this, term->derivatives, 4, true, false);
  }
}

// ---- Residuals -------------------------------------------------------------------------------------

void FluidPhase::equationForCalculating_Spinodal(double t, double& f, double& dfdT)
{
  // Residual for a Newton solve in T at constant volume and composition. G2x alone needs just the
  // second-order fill, as in equationForG2x, but its temperature derivative takes cells of third
  // order.
  errorflag = 0;
  temperature(t);
  calculate_third_order_critical_parameters();
  f = G2x(*this);
  dfdT = dG2xdT(*this);
}

// G2x as a function of the model parameter parIndex1, at the temperature, volume and composition
// already set in the phase.
double FluidPhase::equationForG2x(double p, void*)
{
  errorflag = 0;
  evaluationError = 0;
  set_model_parameter(parIndex1, p);
  // The test has to stand before the fill, which resets errorflag and would hide a refused
  // parameter. The 0 returned here is no root; evaluationError marks it.
  if (errorflag) {
    evaluationError = 1;
    return 0;
  }
  calculate_second_order_critical_parameters();
  return G2x(*this);
}

// A nested solve: for the trial temperature the inner secant adjusts the model parameter until G2x
// vanishes, and G3x at that state is the residual returned. A root therefore meets both critical
// conditions.
double FluidPhase::equationForG3x(double t, void*)
{
  errorflag = 0;
  evaluationError = 0;
  if (t < 0) {
    errorflag = evaluationError = 1;
    return 0;
  }
  temperature(t);
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForG2x), nullptr);
  secant.set_maximum_number_of_iterations(30);
  // The two starts lie 1e-9 of par1Previous to either side of it, so it must not be zero, or they
  // would coincide and give the secant no slope. It is not updated here, so each trial temperature
  // starts from the same value.
  secant.set_initial_values(par1Previous * 1.000000001, par1Previous * 0.999999999);
  const double p = secant.solve();
  if (!secant.good()) {
    errorflag = evaluationError = 1;
    return 0;
  }
  // The inner solve fills only to second order, while G3x needs third-order cells. par1 is stored
  // only after a successful solve.
  calculate_third_order_critical_parameters();
  par1 = p;
  return G3x(*this);
}

// G3x along the spinodal as a function of volume: Newton finds the temperature where G2x = 0 at
// this volume, starting from refT each time. The phase keeps that temperature.
double FluidPhase::equationForG3xFromV(double v, void*)
{
  if (v < 1e-8) {
    errorflag = evaluationError = 1;
    return 0;
  }
  volume(v);
  NewtonRaphson newton;
  newton._setEquationToSolve(this, equationMember(&FluidPhase::equationForCalculating_Spinodal));
  newton.set_initial_value(refT);
  newton.set_oscillationflag(1);
  errorflag = 0;
  newton.solve();
  if (!newton.good()) {
    errorflag = evaluationError = 1;
    return 0;
  }
  // No fill is needed here, because each spinodal evaluation of the Newton solve already fills the
  // block to third order.
  return G3x(*this);
}

// ---- Critical point along the spinodal -------------------------------------------------------------

void FluidPhase::search_a_critical_point1()
{
  errorflag = 0;
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForG3xFromV), nullptr);
  // The starts differ by 1e-5 of refV: 1e-4 gives 1e-4 and 1.00001e-4.
  secant.set_initial_values(refV, 1.00001 * refV);
  secant.solve();
  // The outcome is kept in a local because the full fill below is followed by its own reading of
  // errorflag; the two are joined afterwards, so a failure of either is reported.
  short failed = secant.good() ? 0 : 1;
  P = -A_V;
  // the spinodal fills stop at third order: the stability value needs the whole block
  calculate_critical_parameters();
  if (errorflag)
    failed = 1;
  errorflag = failed;
  criticality4 = G4x(*this);
}

// ---- Check of the block ------------------------------------------------------------------------------

void FluidPhase::check_critical_parameters()
{
  if (n != 2) {
    std::printf("Works only for binary fluids\n");
    return;
  }
  const double T0 = T, V0 = V, x0 = x[0], x1 = x[1];
  constexpr double hT = 1e-5, hV = 1e-12, hx = 1e-9;

  // the block after the full fill at the current state
  struct Block {
    double A, A_T, A_V, A_x, A_VV, A_xV, A_VT, A_VVT, A_xx, A_xT, A_VVV, A_xVV, A_xxV, A_xxx,
        A_xxT, A_xVT, A_xVVT, A_xxVT, A_xxxT, A_VVVT, A_VVVV, A_xVVV, A_xxVV, A_xxxV, A_xxxx;
  };
  auto fill = [this] {
    calculate_critical_parameters();
    // The initialisers are matched to the fields of Block by position and all are doubles, so a
    // changed order would compile and silently compare the wrong cells.
    return Block{A,      A_T,    A_V,    A_x,    A_VV,   A_xV,   A_VT,   A_VVT,  A_xx,
                 A_xT,   A_VVV,  A_xVV,  A_xxV,  A_xxx,  A_xxT,  A_xVT,  A_xVVT, A_xxVT,
                 A_xxxT, A_VVVT, A_VVVV, A_xVVV, A_xxVV, A_xxxV, A_xxxx};
  };
  // Both fractions move by opposite amounts, which keeps their sum; the x differences are thus
  // derivatives along x1 with x0 = 1 - x1.
  auto setX = [this](double a, double b) {
    composition_of_component(0, a);
    composition_of_component(1, b);
  };
  const auto steps = stepsInTV(*this, T0, V0, hT, hV, fill);
  const Block &tp = steps.tPlus, &tm = steps.tMinus, &vp = steps.vPlus, &vm = steps.vMinus;
  setX(x0 - hx, x1 + hx);
  const Block xp = fill();
  setX(x0 + hx, x1 - hx);
  const Block xm = fill();
  setX(x0, x1);
  // This fill comes last, after the saved fractions are back, so that the phase is left with the
  // block of its own composition and not of a shifted one.
  const Block a = fill();

  struct Line {
    const char* label;
    double numeric;
    double analytic;
  };
  // The pointer to member picks the cell to difference. Values of 3.0002 and 3.0000 at T + 1e-5
  // and T - 1e-5 give 0.0002 / 2e-5 = 10.
  auto dT = [&](double Block::*e) { return (tp.*e - tm.*e) / (2 * hT); };
  auto dV = [&](double Block::*e) { return (vp.*e - vm.*e) / (2 * hV); };
  auto dx = [&](double Block::*e) { return (xp.*e - xm.*e) / (2 * hx); };
  // Each row differences an analytic cell one order lower, so a mismatch can come from either of
  // the two cells; checking the low orders first tells which.
  const Line lines[] = {
      {"AT    ", dT(&Block::A), a.A_T},          {"Av    ", dV(&Block::A), a.A_V},
      {"Ax    ", dx(&Block::A), a.A_x},          {"Avv   ", dV(&Block::A_V), a.A_VV},
      {"Avx   ", dx(&Block::A_V), a.A_xV},       {"ATv   ", dV(&Block::A_T), a.A_VT},
      {"ATvv  ", dV(&Block::A_VT), a.A_VVT},     {"ATvvv ", dV(&Block::A_VVT), a.A_VVVT},
      {"Axx   ", dx(&Block::A_x), a.A_xx},       {"ATx   ", dx(&Block::A_T), a.A_xT},
      {"Avvv  ", dV(&Block::A_VV), a.A_VVV},     {"Avvx  ", dx(&Block::A_VV), a.A_xVV},
      {"Avxx  ", dx(&Block::A_xV), a.A_xxV},     {"Axxx  ", dx(&Block::A_xx), a.A_xxx},
      {"ATxx  ", dx(&Block::A_xT), a.A_xxT},     {"ATvx  ", dx(&Block::A_VT), a.A_xVT},
      {"Avvvv ", dV(&Block::A_VVV), a.A_VVVV},   {"Avvvx ", dx(&Block::A_VVV), a.A_xVVV},
      {"Avvxx ", dx(&Block::A_xVV), a.A_xxVV},   {"Avxxx ", dx(&Block::A_xxV), a.A_xxxV},
      {"Axxxx ", dx(&Block::A_xxx), a.A_xxxx},   {"ATxxx ", dx(&Block::A_xxT), a.A_xxxT},
      {"ATvxx ", dx(&Block::A_xVT), a.A_xxVT},   {"ATvvx ", dx(&Block::A_VVT), a.A_xVVT},
      {"ATvvv ", dV(&Block::A_VVT), a.A_VVVT},
  };
  CNumericLocale c;
  std::printf("A          %lg\n", printable(a.A));
  for (const Line& l : lines) {
    std::printf("%snum. %lg\n", l.label, printable(l.numeric));
    // The six blanks match the width of the labels, which puts the analytic value right under the
    // numeric one.
    std::printf("      ana. %lg\n", printable(l.analytic));
  }
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace kaldux
