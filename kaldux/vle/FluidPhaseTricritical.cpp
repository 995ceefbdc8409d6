// FluidPhase: tricritical points of binary mixtures, where three phases become one: the
// derivatives of the molar Gibbs energy in x1 at constant T and P vanish from the second to the
// fifth, G2x = G3x = G4x = G5x = 0, and the point is stable where G6x > 0. A binary has such
// points only for special values of its parameters: on the critical curve (G2x = G3x = 0) a G4
// search (FluidPhaseSpecialPoints.cpp) moves one parameter so that G4x = 0, and an outer secant
// moves x1 (or a second parameter) until G5x = 0.
//
// The derivatives are those of the term list (calculate_residual_critical_parameters), with the
// ideal mixing R T (x0 ln x0 + x1 ln x1) added through its own derivatives
//   I2 = RT/(x0 x1), I3 = RT (1/x0^2 - 1/x1^2), I4 = 2RT (1/x0^3 + 1/x1^3),
//   I5 = 6RT (1/x0^4 - 1/x1^4), I6 = 24RT (1/x0^5 + 1/x1^5).
// G5x and G6x need entries of the block of fifth and sixth order in V and x, here central first
// and second differences of the fourth-order entries over x1 +- h_x (h_x = 1e-4, at most half of
// x0 and of x1) and V +- 1e-4 V: there the rounding (eps |f|/h^2) and the truncation (h^2 f'''')
// of the second differences both stay near 1e-8 of the entry.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/TemporaryFile.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

// Steps of the differences of the fourth-order entries.
constexpr double kStepX = 1e-4;
constexpr double kRelativeStepV = 1e-4;

// The largest temperature jump of an accepted point from the last one: over x1, over a second
// parameter (K).
constexpr double kLargestJumpInX = 500;
constexpr double kLargestJumpInParameter = 100;

// The fourth-order entries of the block, [i] with i derivatives in V (A_xxxx ... A_VVVV).
struct FourthOrder {
  double e[5];
};

FourthOrder fourthOrder(const FluidPhase& p)
{
  return {{p.A_xxxx, p.A_xxxV, p.A_xxVV, p.A_xVVV, p.A_VVVV}};
}

// The residual block at the state of the phase and the fifth- and sixth-order entries from fills
// at shifted states; the phase is left at its state with the residual block filled there.
HigherBlockEntries residualBlockWithHigherEntries(FluidPhase& p)
{
  const double V = p.V, x0 = p.x[0], x1 = p.x[1];
  const double hV = kRelativeStepV * V;
  const double hx = std::min({kStepX, x0 / 2, x1 / 2});
  auto fillAt = [&p](double v, double a, double b) {
    p.volume(v);
    p.composition_of_component(0, a);
    p.composition_of_component(1, b);
    p.calculate_residual_critical_parameters();
    return fourthOrder(p);
  };
  const FourthOrder vp = fillAt(V + hV, x0, x1), vm = fillAt(V - hV, x0, x1);
  const FourthOrder xp = fillAt(V, x0 - hx, x1 + hx), xm = fillAt(V, x0 + hx, x1 - hx);
  const FourthOrder c = fillAt(V, x0, x1);

  HigherBlockEntries h;
  for (int i = 0; i < 5; ++i) {
    h.order5[i] = (xp.e[i] - xm.e[i]) / (2 * hx);
    h.order6[i + 2] = (vp.e[i] + vm.e[i] - 2 * c.e[i]) / (hV * hV);
  }
  h.order5[5] = (vp.e[4] - vm.e[4]) / (2 * hV);
  for (int i = 0; i < 2; ++i)
    h.order6[i] = (xp.e[i] + xm.e[i] - 2 * c.e[i]) / (hx * hx);
  return h;
}

// The ideal-mixing parts I2 .. I6 at the phase's T and composition.
void idealMixingParts(const FluidPhase& p, double I[5])
{
  const double RT = R * p.T, x0 = p.x[0], x1 = p.x[1];
  I[0] = RT / (x0 * x1);
  I[1] = RT * (1 / (x0 * x0) - 1 / (x1 * x1));
  I[2] = 2 * RT * (1 / std::pow(x0, 3) + 1 / std::pow(x1, 3));
  I[3] = 6 * RT * (1 / std::pow(x0, 4) - 1 / std::pow(x1, 4));
  I[4] = 24 * RT * (1 / std::pow(x0, 5) + 1 / std::pow(x1, 5));
}

// The residual parts G2x .. G6x, with the ideal parts, at the phase's state.
struct Tricritical {
  double G[5];  // residual G2x .. G6x
  double I[5];  // I2 .. I6
  double total(int n) const { return G[n - 2] + I[n - 2]; }
};

Tricritical tricriticalAt(FluidPhase& p)
{
  Tricritical t{};
  const HigherBlockEntries h = residualBlockWithHigherEntries(p);
  t.G[0] = G2x(p);
  t.G[1] = G3x(p);
  G4xG5xG6x(p, h, t.G[2], t.G[3], t.G[4]);
  idealMixingParts(p, t.I);
  return t;
}

void setWorkPoint(FluidPhase& p)
{
  p.refT = p.T;
  p.refV = p.V;
  p.refX = p.x[1];
}

}  // namespace

// ---- Composition derivatives --------------------------------------------------------------------

void FluidPhase::calculate_tricritical_parameters(double& g2, double& g3, double& g4, double& g5,
                                                  double& i2, double& i3, double& i4, double& i5)
{
  double g6 = 0, i6 = 0, Pres = 0, AVV = 0;
  calculate_tricritical_parameters(g2, g3, g4, g5, g6, i2, i3, i4, i5, i6, Pres, AVV);
}

void FluidPhase::calculate_tricritical_parameters(double& g2, double& g3, double& g4, double& g5,
                                                  double& g6, double& i2, double& i3, double& i4,
                                                  double& i5, double& i6, double& Pres,
                                                  double& AVV)
{
  const Tricritical t = tricriticalAt(*this);
  g2 = t.G[0];
  g3 = t.G[1];
  g4 = t.G[2];
  g5 = t.G[3];
  g6 = t.G[4];
  i2 = t.I[0];
  i3 = t.I[1];
  i4 = t.I[2];
  i5 = t.I[3];
  i6 = t.I[4];
  Pres = -A_V;
  AVV = A_VV;
}

void FluidPhase::check_tricritical_parameters()
{
  if (!isBinary(*this, "check_tricritical_parameters"))
    return;
  const double x0 = x[0], x1 = x[1], V0 = V;
  const Tricritical a = tricriticalAt(*this);
  const double P0 = -A_V;
  constexpr double h = 1e-9;
  // the residual parts at x1 + h and x1 - h on the isobar of the term list's pressure
  Tricritical shifted[2];
  for (int k = 0; k < 2; ++k) {
    const double s = k == 0 ? h : -h;
    pressure(P0 * 1e-5);
    composition_of_component(0, x0 - s);
    composition_of_component(1, x1 + s);
    set_initial_volume(V0);
    calculate_molar_volume();
    if (errorflag) {
      std::fprintf(stderr, "check_tricritical_parameters: no volume of %g Pa at x1 = %.12g\n",
                   printable(P0), printable(x1 + s));
      composition_of_component(0, x0);
      composition_of_component(1, x1);
      volume(V0);
      return;
    }
    shifted[k] = tricriticalAt(*this);
  }
  composition_of_component(0, x0);
  composition_of_component(1, x1);

  CNumericLocale c;
  for (int n = 3; n <= 6; ++n) {
    const double numeric = (shifted[0].G[n - 3] - shifted[1].G[n - 3]) / (2 * h) + a.I[n - 2];
    std::printf("g%dx ana. %lg\n", n, printable(a.total(n)));
    std::printf("g%dx num. %lg\n", n, printable(numeric));
  }
  std::fflush(stdout);
}

// ---- Residuals of the tricritical searches ------------------------------------------------------

namespace {

// The G4 point at the current composition from the work point, with the parameter from its last
// solved value; the work point of the G5 residual (the G4 search takes it over) is kept. A point
// found more than `jump` K from the last one is another branch. The printed line and G5x of an
// accepted point, which becomes the work point; 0 with both flags otherwise.
double g5AtTheG4Point(FluidPhase& p, double jump)
{
  const double T0 = p.refT, V0 = p.refV, X0 = p.refX;
  auto back = [&] {
    p.refT = T0;
    p.refV = V0;
    p.refX = X0;
    p.temperature(T0);
    p.volume(V0);
    p.errorflag = 1;
    p.evaluationError = 1;
    return 0.0;
  };
  p.search_G4_point(T0, V0, p.x[1], p.par1Previous, p.parIndex1);
  if (p.errorflag || std::fabs(p.T - T0) > jump)
    return back();
  CNumericLocale c;
  std::printf("T %lg  x %lg  V %lg \n", printable(p.T), printable(p.x[1]), printable(p.V * 1e6));
  const Tricritical t = tricriticalAt(p);
  const double g5 = t.total(5);
  if (!std::isfinite(g5))
    return back();
  std::printf("G2x %lg G3x %lg G4x %lg G5x %lg  error %d \n", printable(t.total(2)),
              printable(t.total(3)), printable(t.total(4)), printable(g5), p.errorflag);
  std::fflush(stdout);
  setWorkPoint(p);
  p.par1Previous = p.par1;
  return g5;
}

}  // namespace

double FluidPhase::equationForG5xFromX(double x1, void*)
{
  evaluationError = 0;
  errorflag = 0;
  if (!(x1 >= 0 && x1 <= 1)) {
    evaluationError = 1;
    errorflag = 1;
    return 0;
  }
  setBinaryComposition(*this, x1);
  return g5AtTheG4Point(*this, kLargestJumpInX);
}

double FluidPhase::equationForG5xFromPar(double p, void*)
{
  evaluationError = 0;
  errorflag = 0;
  par2 = p;
  set_model_parameter(parIndex2, p);
  if (errorflag) {
    evaluationError = 1;
    return 0;
  }
  return g5AtTheG4Point(*this, kLargestJumpInParameter);
}

// ---- Tricritical point --------------------------------------------------------------------------

void FluidPhase::search_the_tricritical_point(int index, double p0, CriticalCurveFlag flag)
{
  if (!isBinary(*this, "search_the_tricritical_point")) {
    errorflag = 1;
    return;
  }
  parIndex1 = index;
  par1 = par1Previous = p0;
  set_model_parameter(index, p0);
  if (errorflag) {
    std::fprintf(stderr, "search_the_tricritical_point: the model refuses %g for parameter %d\n",
                 printable(p0), index);
    return;
  }
  // to the first critical point that is not stable, traced into a private file (a file of that
  // name in the working folder is someone's)
  {
    TemporaryFile trace;
    if (!trace.create("tata.res")) {
      errorflag = 1;
      return;
    }
    calculate_the_critical_curve(trace.path().c_str(), flag, 1, 10, 0.01, 1e-8, -1, 0, "0",
                                 nullptr);
  }
  const Tricritical t = tricriticalAt(*this);
  {
    CNumericLocale c;
    std::printf("%lg %lg %lg %lg\n", printable(t.total(2)), printable(t.total(3)),
                printable(t.total(4)), printable(t.total(5)));
  }
  setWorkPoint(*this);
  parIndex1 = index;

  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForG5xFromX), nullptr);
  secant.set_maximum_number_of_iterations(50);
  secant.set_relaxation_limit(1e-4);
  secant.set_initial_values(x[1], 1.00001 * x[1]);
  secant.solve();
  // the last evaluation flags a failed trial, and its G4 point must be one
  if (secant.good() && errorflag == 0) {
    CNumericLocale c;
    std::printf("T %lg  x %lg  V %lg \n", printable(T), printable(x[1]), printable(V * 1e6));
    std::fflush(stdout);
  } else {
    errorflag = 1;
  }
}

}  // namespace kaldux
