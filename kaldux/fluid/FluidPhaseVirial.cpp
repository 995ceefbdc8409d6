// FluidPhase: checks of a model's physical soundness.
//
// Virial coefficients of Z = 1 + B/V + C/V^2 + ...: B from the slope of (Z - 1) V^2 against V
// between V1 = 100 and V2 = 100.1 m3/mol, and B0 = (Z - 1) V at V1. C from the same two volumes
// would be the difference of two numbers of order B V2 that agree to within C, i.e. rounding
// noise; it is taken instead from w = (Z - 1) V = B + C rho + D rho^2 + E rho^3 (rho = 1/V) at the
// densities rho, 2 rho and 4 rho, extrapolated to rho = 0 so that D cancels:
//   C = (-2 w(rho) + 5/2 w(2 rho) - 1/2 w(4 rho)) / rho,   error -14 E rho^2.
// With Z rounded to about 2e-16 the rounding error of C is about 7e-16 V^2 (m6/mol2, V = 1/rho),
// the truncation error 14 E/V^2 ~ 14 v0^4/V^2 for a molecular volume v0; the two balance at
// V ~ 1e4 v0, so V = 0.5 m3/mol suits v0 of 2e-5 to 1e-4 m3/mol (C to about 1e-7).
//
// Ideal-gas limit: at a large volume Z must be 1 and da = sum a + ln V + Z - 1 must vanish,
// the terms evaluated in their fugacity form (the ideal-gas term without its temperature part).
//
// Properties grid: alpha = (dV/dT)_P / V, beta = -1/(V (dP/dV)_T) and (d alpha/dT)_P over
// temperature and volume, with "nan" rows where the model is unstable.
//
// Disequilibrated liquid: the liquid at the vapour's pressure whose Gibbs energy exceeds the
// vapour's by 17000 J/mol, solved in (T, V).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/Newton.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

// The two volumes of the second virial coefficient, m3/mol.
constexpr double kVirialV1 = 100;
constexpr double kVirialV2 = 1.001 * kVirialV1;
// The largest volume of the third virial coefficient, m3/mol (densities 1, 2 and 4 times 1/V).
constexpr double kThirdVirialVolume = 0.5;
// Temperature rows of a table at most (one a kelvin).
constexpr double kMaximumTemperatureSpan = 1e6;
// Nodes of one temperature row of the properties grid at most, and of the whole grid.
constexpr long kMaximumGridNodes = 1000000;
constexpr long kMaximumGridTotal = 10 * kMaximumGridNodes;
// Gibbs-energy offset of the disequilibrated liquid, J/mol.
constexpr double kDisequilibrium = 17000;

struct VirialEstimate {
  double B0 = 0, B1 = 0, C = 0;  // m3/mol, m3/mol, m6/mol2
  double P1 = 0;                 // Pa at V1
};

double compressibilityAt(FluidPhase& phase, double v)
{
  phase.volume(v);
  phase.calculate_pressure();
  return phase.Z;
}

// The estimates at the current temperature; the phase ends at V1.
VirialEstimate virialAt(FluidPhase& phase)
{
  VirialEstimate e;
  const double rho = 1 / kThirdVirialVolume;
  const double w1 = (compressibilityAt(phase, 1 / rho) - 1) / rho;
  const double w2 = (compressibilityAt(phase, 1 / (2 * rho)) - 1) / (2 * rho);
  const double w4 = (compressibilityAt(phase, 1 / (4 * rho)) - 1) / (4 * rho);
  e.C = (-2 * w1 + 2.5 * w2 - 0.5 * w4) / rho;

  const double Z2 = compressibilityAt(phase, kVirialV2);
  const double Z1 = compressibilityAt(phase, kVirialV1);
  e.P1 = phase.P;
  const double y1 = (Z1 - 1) * kVirialV1 * kVirialV1;
  const double y2 = (Z2 - 1) * kVirialV2 * kVirialV2;
  e.B1 = (y2 - y1) / (kVirialV2 - kVirialV1);
  e.B0 = (Z1 - 1) * kVirialV1;
  return e;
}

// T1, T1 + 1, ... up to T2: false, with a message, when the span is not a number of at most
// a million kelvin.
bool temperatureSpanOk(double T1, double T2, const char* what)
{
  const double span = T2 - T1;
  if (std::isnan(span) || span > kMaximumTemperatureSpan || !std::isfinite(T1)) {
    std::fprintf(stderr, "%s: no temperature range of at most 1e6 K from T1 to T2\n", what);
    return false;
  }
  return true;
}

// The record handed to the residual of the disequilibrated liquid.
struct DisequilibriumRecord {
  double Gt;  // target Gibbs energy, J/mol
  double Pv;  // vapour pressure, bar
};

}  // namespace

// ---- Virial coefficients -----------------------------------------------------------------------

void FluidPhase::calculateVirialCoefficients(double t)
{
  temperature(t);
  const VirialEstimate e = virialAt(*this);
  CNumericLocale c;
  std::printf("B0 : %12lg cm3/mol\n", printable(1e6 * e.B0));
  std::printf("B1 : %12lg cm3/mol\n", printable(1e6 * e.B1));
  std::printf("C  : %12lg cm6/mol2\n", printable(1e12 * e.C));
}

void FluidPhase::plotVirialCoefficients(double T1, double T2, char format, const char* suffix)
{
  if (!temperatureSpanOk(T1, T2, "Virial coefficients"))
    return;
  const char* sfx = suffix ? suffix : "";
  T = T1;
  volume(kVirialV1);
  temperature(T1);
  std::string name;
  std::FILE* file = openFileWithSuffix("virial", sfx, "wt", name);
  if (!file)
    return;
  CNumericLocale c;
  if (format == 1)
    std::fprintf(file,
                 "IGOR\nWAVES %5s%s %11s%s %11s%s %11s%s %11s%s %10s%s\nBEGIN\n", "T", sfx, "P",
                 sfx, "B0", sfx, "B1", sfx, "C", sfx, "Cr", sfx);
  for (long i = 0; T1 + i <= T2; ++i) {
    const double t = T1 + i;
    temperature(t);
    const VirialEstimate e = virialAt(*this);
    const double Cr = e.C < 0 ? -std::sqrt(-e.C) : std::sqrt(e.C);
    std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg %12lg\n", printable(t),
                 printable(1e-5 * e.P1), printable(1e6 * e.B0), printable(1e6 * e.B1),
                 printable(1e12 * e.C), printable(1e6 * Cr));
  }
  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

// ---- Ideal-gas limit ---------------------------------------------------------------------------

void FluidPhase::checkInfiniteVolumes(double v, double T1, double T2, char format,
                                      const char* suffix)
{
  if (!temperatureSpanOk(T1, T2, "Ideal-gas limit"))
    return;
  if (n < 1) {
    std::fprintf(stderr, "Ideal-gas limit: the phase has no component\n");
    return;
  }
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("inf", sfx, "wt", name);
  if (!file)
    return;
  CNumericLocale c;
  if (format == 1) {
    std::fputs("IGOR\n", file);
    std::fputs("X // This file is to check that the Helmholz energy of the EOS follows the law of "
               "ideal gas at infinite expansion.\n",
               file);
    std::fputs("X // \t We must verify that : \n", file);
    std::fputs("X //\t\t * Z = 1\n", file);
    std::fputs("X //\t\t * da = A/RT + ln(V) = 0\n\n", file);
    std::fprintf(file, "WAVES %5s%s %11s%s %11s%s %11s%s %11s%s\t%25s%s\t%15s%s %9s%s\nBEGIN\n",
                 "T", sfx, "V", sfx, "P", sfx, "Z", sfx, "Am", sfx, "da", sfx, "phi", sfx, "rcp",
                 sfx);
  }
  volume(v);
  for (long i = 0; T1 + i <= T2; ++i) {
    const double t = T1 + i;
    temperature(t);
    calculate_state_functions();
    calculate_fugacities();
    // the terms hold their fugacity form now
    double sum = 0;
    for (int k = 0; k < termCount(); ++k)
      if (interactions[k] && interactions[k]->root)
        sum += *interactions[k]->root->dv();
    if (idealInteraction && idealInteraction->root)
      sum += *idealInteraction->root->dv();
    const double da = sum + std::log(V) + Z - 1;
    std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg\t%.25lg\t%12lg %12lg\n", printable(t),
                 printable(V), printable(P), printable(Z), printable(A), printable(da),
                 printable(std::exp(da)), printable(rcp[0]));
  }
  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

// ---- Properties grid ---------------------------------------------------------------------------

void FluidPhase::calculatePropertiesGrid(double T1, double T2, double V1, double V2,
                                         const char* suffix)
{
  if (!temperatureSpanOk(T1, T2, "Properties grid"))
    return;
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("prop", sfx, "wt", name);
  if (!file)
    return;
  CNumericLocale c;
  std::fprintf(file,
               "IGOR\n\nWAVES %5s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s "
               "\nBEGIN\n",
               "T", sfx, "P", sfx, "V", sfx, "rho", sfx, "Cv", sfx, "Cp", sfx, "alpha", sfx,
               "beta", sfx, "dalpha", sfx);
  const std::string breakRow =
      formatC("%12s %12s %12s %12s %12s %12s %12s %12s %12s\n", "nan", "nan", "nan", "nan", "nan",
              "nan", "nan", "nan", "nan");

  double dV = 1e-8;  // m3/mol, carried from one temperature to the next
  long total = 0;
  for (long i = 0; T1 + 5 * i <= T2 && total <= kMaximumGridTotal; ++i) {
    const double t = T1 + 5 * i;
    bool broken = false;
    long nodes = 0;
    for (double v = V1; v <= V2; v += dV) {
      if (++nodes > kMaximumGridNodes) {
        std::fprintf(stderr, "Properties grid: row at %g K cut after %ld nodes\n", printable(t),
                     kMaximumGridNodes);
        break;
      }
      if (++total > kMaximumGridTotal) {
        std::fprintf(stderr, "Properties grid: stopped at %g K after %ld nodes\n", printable(t),
                     kMaximumGridTotal);
        break;
      }
      // a step too small to move the volume would repeat this node for ever
      if (v + dV == v) {
        std::fprintf(stderr, "Properties grid: the step no longer moves V = %g m3/mol at %g K\n",
                     printable(v), printable(t));
        break;
      }
      if (isInstable(t, v)) {
        if (!broken)
          std::fputs(breakRow.c_str(), file);
        broken = true;
        continue;
      }
      temperature(t);
      volume(v);
      calculate_state_functions();
      if (dPdV <= 0) {
        broken = false;
        // (d alpha/dT)_P from the Helmholtz derivatives
        const double dalpha =
            dVdT * (A_VVV * A_VT / (V * A_VV * A_VV) + A_VT / (V * V * A_VV) -
                    A_VVT / (V * A_VV)) -
            (A_VTT / A_VV - A_VT * A_VVT / (A_VV * A_VV)) / V;
        std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg\n",
                     printable(T), printable(1e-5 * P), printable(1e6 * V), printable(M / V),
                     printable(caloricValues(*this).Cv / M),
                     printable(caloricValues(*this).Cp / M), printable(dVdT / V),
                     printable(-1e5 / (V * dPdV)), printable(dalpha));
        // about 1e7 Pa a step, within [1e-8, 1e-6] m3/mol
        const double step = -1e7 / dPdV;
        dV = std::isnan(step) ? 1e-8 : std::clamp(step, 1e-8, 1e-6);
      } else {
        if (!broken)
          std::fputs(breakRow.c_str(), file);
        broken = true;
      }
    }
    std::fputs(breakRow.c_str(), file);
  }
  std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

// ---- Disequilibrated liquid --------------------------------------------------------------------

void FluidPhase::equationForDisequilibratedLiquid(double* U, double* G_, double** J, int& err,
                                                  int jacobian, void* info)
{
  const double t = U[0], v = U[1];
  if (t < 270 || v < 1.7e-5) {
    err = 1;
    return;
  }
  const DisequilibriumRecord& r = *static_cast<const DisequilibriumRecord*>(info);
  phaseKind = kLiquid;
  volume(v);
  temperature(t);
  calculate_pressure();
  calculate_state_functions();
  G_[0] = G - r.Gt;
  G_[1] = P - 1e5 * r.Pv;
  if (!std::isfinite(G_[0]) || !std::isfinite(G_[1])) {
    err = 1;
    return;
  }
  if (jacobian && J) {
    // dG/dT = A_T - V A_VT, dG/dV = -V A_VV; dP/dT = -A_VT, dP/dV = -A_VV
    J[0][0] = A_T - V * A_VT;
    J[0][1] = -V * A_VV;
    J[1][0] = -A_VT;
    J[1][1] = -A_VV;
  }
}

void FluidPhase::calculateDisequilibratedLiquid(double t, double p)
{
  CNumericLocale c;
  const double Pv = p + 1;  // bar
  phaseKind = kVapour;
  temperature(t);
  pressure(Pv);
  calculate_molar_volume();
  if (errorflag) {
    std::printf("No vapour at T %.2f P %.2f\n", printable(t), printable(Pv));
    return;
  }
  calculate_state_functions();
  DisequilibriumRecord record{G + kDisequilibrium, Pv};

  Newton solver;
  solver._setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForDisequilibratedLiquid), 2);
  solver.setAdditionalInfo(&record);
  solver.set_epsilon(1e-12);
  solver.set_maximum_residue(5e-7);
  solver.set_maximum_iteration(50);
  solver.set_relaxation_limit(1e-8);

  std::printf("Vapour mu : %12f P : %lf\n", printable(record.Gt), printable(record.Pv));
  double start[2] = {373.15, 1.8e-5};
  solver.set_initial_values(start);
  solver.set_printing_flag(1);
  solver.solve();
  if (solver.good()) {
    // the state of the solution, whatever trial the solver evaluated last
    phaseKind = kLiquid;
    temperature(solver.U[0]);
    volume(solver.U[1]);
    calculate_pressure();
    calculate_state_functions();
  } else {
    std::printf("No convergence\n");
  }
  std::printf("T %.2f P %.2f\n", printable(T), printable(1e-5 * P));
  std::printf("Liquid mu %12f P : %f\n", printable(G), printable(1e-5 * P));
}

}  // namespace kaldux
