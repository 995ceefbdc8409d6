// FluidPhase: three studies of metastable liquid.
//
// Bubble nucleus: the vapour that can coexist with a superheated liquid of volume Vl at T has
// the liquid's molar Gibbs energy, G(T, Vv) = G(T, Vl); its pressure exceeds the liquid's by
// the Laplace pressure 2 sigma/r of the critical nucleus.
// Emulsion stability: saturation curves with the Laplace pressure 2 sigma/r of droplets or
// bubbles of radius r on one side of the pressure balance, sigma from the parachor.
// Salla spinodal: the temperature at which the saturated liquid's internal energy reaches
// (U1 + U2)/2, U1 and U2 those of the saturated liquid and vapour boiling under 1 bar.
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/PlotScript.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Internal energies (J/mol) of the saturated liquid and vapour at the 1-bar boiling point.
struct SallaRecord {
  double U1, U2;
};

const char* nameOfComponent(const FluidPhase& phase, int i)
{
  return phase.componentName && i < phase.n && phase.componentName[i] ? phase.componentName[i]
                                                                      : "";
}

// One clause of the "plot" command of the emulsion script: the liquid pressure (column 21)
// of droplets, the vapour pressure (22) of bubbles, the saturation pressure (1) without an
// emulsion, each against T (column 4).
std::string emulsionClause(int i, const std::string& data, double r)
{
  const char* lead = i == 0 ? "plot " : ",\\\n";
  if (r > 0)
    return formatC("%s\"%s\" using 4:21 w lines title '%.0lf' ", lead, data.c_str(),
                   printable(1e6 * r));
  if (r < 0)
    return formatC("%s\"%s\" using 4:22 w lines title '%.0lf' ", lead, data.c_str(),
                   printable(1e6 * r));
  return formatC("%s\"%s\" using 4:1 w lines title 'sat' ", lead, data.c_str());
}

}  // namespace

// ---- Bubble nucleus ----------------------------------------------------------------------------

double FluidPhase::equationForBubbleNucleus(double v, void*)
{
  // the vapour must differ from the liquid it is in equilibrium with
  if (v < 0 || std::fabs(v - Vl) < 1e-8) {
    evaluationError = 1;
    return 0;
  }
  set_the_phase_as(kVapour);
  volume(v);
  Vv = v;
  calculate_state_functions();
  if (!std::isfinite(G)) {
    evaluationError = 1;
    return 0;
  }
  return G - G0;
}

void FluidPhase::searchBubbleNucleusPressure(double t, double vl, double Vv0_)
{
  Secant solver;
  solver._setEquationToSolve(this, equationMember(&FluidPhase::equationForBubbleNucleus),
                             nullptr);
  errorflag = 0;
  temperature(t);
  set_the_phase_as(kLiquid);
  volume(vl);
  calculate_state_functions();
  G0 = G;
  Vl = vl;
  solver.set_initial_value(Vv0_);
  solver.solve();
  if (!solver.good())
    errorflag = 1;
}

// ---- Emulsion stability ------------------------------------------------------------------------

void FluidPhase::setEmulsion(EmulsionFlag kind, double r, double parachor_)
{
  emulsion = kind;
  radius = r;
  parachor = parachor_;
}

void FluidPhase::plot_emulsion_stability_curves(const double* radii, int count, double t,
                                                double dT, double v, double tMin,
                                                double parachor_)
{
  if (!radii)
    count = 0;
  std::string clauses;
  for (int i = 0; i < count; ++i) {
    const double r = radii[i];
    if (r > 0)
      setEmulsion(kLiquidDroplets, r, parachor_);
    else if (r < 0)
      setEmulsion(kVapourBubbles, -r, parachor_);
    else
      setEmulsion(kNoEmulsion, 0, 0);
    const auto data = fileNameWithSuffix("emuls", std::to_string(i));
    if (!data)
      continue;
    calculate_saturation_curve(data->c_str(), 2, t, dT, v, v, tMin, kTextTable, "", nullptr);
    if (isGnuplotQuotable(*data, "data file"))
      clauses += emulsionClause(static_cast<int>(clauses.empty() ? 0 : 1), *data, r);
  }

  std::FILE* g = openWrittenFile("g58.gp");
  if (!g)
    return;
  std::fputs("reset\nset timestamp\n", g);
  std::fprintf(g, "set title \"Emulsion stability - %s\"\n",
               gnuplotTitleText(getModelName()).c_str());
  std::fputs("set xlabel \"T (K)\"\nset ylabel \"P (bar)\"\nset yrange [*:*]\n", g);
  std::fputs(clauses.c_str(), g);
  if (closeWrittenFile(g, "g58.gp"))
    runGnuplot("g58.gp");
}

// ---- Salla spinodal ----------------------------------------------------------------------------

double FluidPhase::equationForSallaSpinodal(double t, void* record)
{
  if (!(t > 0) || !record) {
    evaluationError = 1;
    return 0;
  }
  const SallaRecord& r = *static_cast<const SallaRecord*>(record);
  temperature(t);
  initializeSaturationVolumesFromT(nameOfComponent(*this, 0), t);
  calculate_saturation_pressure();
  // without the saturated liquid there is nothing to compare
  if (errorflag != 0) {
    evaluationError = 1;
    return 0;
  }
  set_the_phase_as(kLiquid);
  volume(Vl);
  calculate_state_functions();
  return (U - r.U1) - (r.U2 - U);
}

void FluidPhase::calculateTheSallaSpinodalTemperature()
{
  // boiling point under 1 bar
  initializeSaturationVolumesFromP(nameOfComponent(*this, 0), 1.0);
  calculate_saturation_temperature(1e5, 373.15);
  const double Tb = T;
  SallaRecord record{0, 0};
  if (errorflag == 0) {
    temperature(Tb);
    pressure(1.0);
    calculate_saturation_pressure();
  }
  if (errorflag == 0) {
    set_the_phase_as(kLiquid);
    volume(Vl);
    calculate_state_functions();
    record.U1 = U;
    set_the_phase_as(kVapour);
    volume(Vv);
    calculate_state_functions();
    record.U2 = U;

    Secant solver;
    solver._setEquationToSolve(this, equationMember(&FluidPhase::equationForSallaSpinodal),
                               &record);
    errorflag = 0;
    solver.set_printing_flag(1);
    solver.set_initial_value(590);
    solver.solve();
    if (!solver.good())
      errorflag = 1;
  } else {
    std::fprintf(stderr, "Salla spinodal: no saturation under 1 bar\n");
  }
  CNumericLocale c;
  std::printf("Salla spinodal temperature : %lg err : %d\n", printable(T), errorflag);
  std::fflush(stdout);
}

}  // namespace kaldux
