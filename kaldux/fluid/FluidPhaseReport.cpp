// FluidPhase: the state report, the printout of the terms' graphs, and two self-checks of
// the analytic derivatives against centred finite differences.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kaldux/fluid/CentredSteps.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/Ideal.h"
#include "kaldux/fluid/MolarMasses.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"

namespace kaldux {

namespace {

// "%lg " per value, then a newline.
void printList(std::FILE* out, const char* label, const double* values, int n)
{
  std::fprintf(out, "%s", label);
  for (int i = 0; i < n; ++i)
    std::fprintf(out, "%lg ", printable(values[i]));
  std::fprintf(out, "\n");
}

// The label, then one line of "%lg " values per row.
void printMatrix(std::FILE* out, const char* label, double* const* rows, int n)
{
  std::fprintf(out, "%s", label);
  for (int i = 0; i < n; ++i)
    printList(out, "", rows[i], n);
}

// The same for a matrix stored row by row.
void printMatrix(std::FILE* out, const char* label, const std::vector<double>& m, int n)
{
  std::fprintf(out, "%s", label);
  for (int i = 0; i < n; ++i)
    printList(out, "", m.data() + static_cast<size_t>(i) * static_cast<size_t>(n), n);
}

// (plus - minus) / step, element by element.
std::vector<double> difference(const std::vector<double>& plus, const std::vector<double>& minus,
                               double step)
{
  std::vector<double> d(plus.size());
  for (size_t i = 0; i < d.size(); ++i)
    d[i] = (plus[i] - minus[i]) / step;
  return d;
}

// One number of the state report (reportNumber) on the standard output.
void printReportNumber(int width, int decimals, double value, int digits = 17)
{
  std::fputs(reportNumber(width, decimals, value, digits).c_str(), stdout);
}

// "%12g" with at most `digits` significant digits.
std::string withinDigits(double value, int digits)
{
  return numberWithinDigits(formatC("%12g", printable(value)), value, 12, digits);
}

// A number with fixed decimals while those show no more than the 15 significant digits a double
// holds, else in %g with 15 (at 1e16 K the Celsius temperature printed ...726.00 for ...726.85).
std::string withinDoubleDigits(int width, int decimals, double value)
{
  if (!(std::fabs(value) < std::pow(10.0, 15 - decimals)))
    return formatC("%*.15g", width, printable(value));
  return formatC("%*.*f", width, decimals, printable(value, decimals));
}

// The molality of a fraction xi beside the water fraction x0 (mol per kg of water M0): a water
// fraction left by 1 minus the others is true to the rounding of 1, 2.2e-16, relative to x0
// (about five digits at 1e-10): no more are printed.
std::string molalityText(double xi, double x0, double M0)
{
  const double m = xi / (x0 * M0);
  const int kept = static_cast<int>(std::floor(-std::log10(2.2e-16 / x0)));
  const int integerDigits =
      std::fabs(m) >= 1 ? static_cast<int>(std::floor(std::log10(std::fabs(m)))) + 1 : 1;
  const int shown = integerDigits + 6;  // %f
  if (!std::isfinite(m) || shown <= kept)
    return formatC("%12f", printable(m));
  return formatC("%12.*g", std::clamp(kept, 1, 15), printable(m));
}

// The relative errors of the report's caloric and mechanical values: dP/dV's rounding
// (roundingOfdPdV) plus the error of a volume solved from P (volumeRounding) as dP/dV
// amplifies it (roundingOfCp); Cv's own and that volume's (roundingOfCvAtVolume); the speed of
// sound, whose adiabatic dP/dV stays finite, that volume's error alone. dP/dV's rounding,
// some fifty evaluations of the state, is measured once.
struct ReportRounding {
  double dPdV = 0, cv = 0, soundSpeed = 0;
};
ReportRounding reportRounding(FluidPhase& p, double volumeRounding)
{
  const double dPdV = roundingOfdPdV(p), withV = roundingOfCp(p, volumeRounding, dPdV);
  return {withV, roundingOfCvAtVolume(p, p.Cv, volumeRounding), withV - dPdV};
}

constexpr char kRule[] = "========================================================";  // 56

void banner(std::FILE* file, const Interaction* term)
{
  std::fprintf(file, "\n\n\n%s\n", kRule);
  if (term->model_name)
    std::fprintf(file, "\t\t%s\n%s\n\n", term->model_name, kRule);
}

}  // namespace

void FluidPhase::dump(double volumeRounding)
{
  CNumericLocale c;
  std::printf("** T %s K    ( %s\u00b0C )\n", withinDoubleDigits(9, 2, T).c_str(),
              withinDoubleDigits(9, 2, T - 273.15).c_str());
  // fixed decimals where they show at least 1.00 (a stretched liquid at -0.00077 bar printed
  // "-0.00")
  std::printf("** P ");
  printReportNumber(9, 2, P / 100000);
  std::printf(" bar    \n");
  std::printf("-> V   %12lg m3/mol   %12lg cm3/mol     \n", printable(V), printable(V * 1e6));
  // a volume solved from P is true to P's rounding over dP/dV
  const double rhoError = volumeRounding > 0 && !isTheCriticalState(*this) ? volumeRounding : 0;
  // no mass density without a molar mass (a 0 would read as a density)
  std::printf("-> rho ");
  if (M > 0)
    printReportNumber(12, 6, M / V, digitsHeld(M / V, rhoError, 17));
  else
    std::printf("%12s", kNoMassDensity);
  std::printf(" kg/m3    ");
  printReportNumber(12, 6, 0.001 / V, digitsHeld(0.001 / V, rhoError, 17));
  std::printf(" mol/dm3\n");
  // Z with the model's own gas constant (IAPWS-95's is k times the library's)
  const auto* ideal = dynamic_cast<const Ideal*>(idealInteraction);
  std::printf("-> Z   %12lg\n", printable(Z / (ideal ? ideal->gasConstantRatio() : 1.0)));
  if (n > 1) {
    if (componentName[0] && std::strcmp(componentName[0], "H2O") == 0) {
      std::printf("x(0) %12f\n", printable(x[0]));
      // no molality without water (mol per kg of water)
      for (int i = 1; i < n; ++i) {
        std::printf("x(%d) %12f  m(%d) ", i, printable(x[i]), i);
        if (x[0] > 0)
          std::printf("%s", molalityText(x[i], x[0], molarMass[0]).c_str());
        else
          std::printf("%12s", "undefined");
        std::printf("  wt(%d)  %12f\n", i, printable(100 * x[i] * molarMass[i] / M));
      }
    } else {
      for (int i = 0; i < n; ++i)
        std::printf("x(i) %12f\n", printable(x[i]));
    }
  }
  std::printf("->              h %s kJ/kg   %s kJ/mol   err %d \n",
              withinDoubleDigits(12, 2, H / M / 1000).c_str(),
              withinDoubleDigits(12, 2, H / 1000).c_str(), errorflag);
  std::printf("->              u %s kJ/kg   %s kJ/mol\n",
              withinDoubleDigits(12, 2, U / M / 1000).c_str(),
              withinDoubleDigits(12, 2, U / 1000).c_str());
  std::printf("->              s %s J/kg/K  %s J/mol/K\n", withinDoubleDigits(12, 2, S / M).c_str(),
              withinDoubleDigits(12, 2, S).c_str());
  // the caloric lines with the ideal-gas part the stability judge takes: none where the model
  // has no ideal-gas heat capacity, the substance's (said so) where its term carries none
  const double savedCv = Cv, savedCp = Cp, savedJT = JT, savedSoundSpeed = soundSpeed;
  const HeatCapacities h = heatCapacities();
  if (!h.failed && h.part == IdealGasPart::kSubstance) {
    Cv = h.Cv;
    Cp = h.Cp;
    JT = h.JT;
    soundSpeed = -h.dPdVS * V * V / M >= 0 ? std::sqrt(-h.dPdVS * V * V / M) : std::nan("");
  }
  // at the critical point dP/dV is 0 from below, whatever sign rounding leaves it
  const bool critical = isTheCriticalState(*this);
  const double infinite = std::numeric_limits<double>::infinity();
  bool cvInfinite = false;
  if (critical) {
    const CriticalCaloricLimits limits = caloricLimitsAtCriticalPoint(*this, Cv);
    cvInfinite = limits.cvInfinite;
    Cp = limits.Cp;
    JT = limits.JT;
    soundSpeed = limits.soundSpeed;
  }
  // next to the critical point dP/dV, and Cp, alpha and beta with it, hold fewer digits; a
  // volume solved from P carries P's rounding over dP/dV into rho and, amplified, into them
  const ReportRounding e = critical ? ReportRounding{} : reportRounding(*this, volumeRounding);
  const auto digitsOf = [critical](double value, double error) {
    return critical ? 6 : digitsHeld(value, error, 17);
  };
  const bool caloric = h.failed || h.part != IdealGasPart::kNone;
  constexpr char kNoIdealGas[] = "not computed: the model has no ideal-gas part";
  constexpr char kInfinite[] = "infinite at the critical point";
  // where dP/dV is within its rounding of 0, what it divides holds no digit
  constexpr char kNotHeld[] = "not held";
  bool notHeld = false;
  if (caloric) {
    const struct {
      const char* label;
      double c;
      bool infinite;
      double error;
    } lines[] = {{"cv", Cv, critical && cvInfinite, e.cv}, {"cp", Cp, critical, e.dPdV}};
    // a finite Cv at the critical point is its limit, to its digits
    const auto caloricDigits = [&](double c, double error) {
      return critical ? 17 : digitsOf(c, error);
    };
    for (const auto& [label, c, unbounded, error] : lines) {
      std::printf("->             %s ", label);
      if (unbounded) {
        std::printf("  %s\n", kInfinite);
        continue;
      }
      const std::pair<double, const char*> columns[] = {{c / M, " J/kg/K  "},
                                                        {c, " J/mol/K\n"}};
      for (const auto& [value, unit] : columns) {
        if (!critical && !holdsADigit(value, error)) {
          notHeld = true;
          std::printf("%12s", kNotHeld);
        } else {
          printReportNumber(12, 2, value, caloricDigits(value, error));
        }
        std::printf("%s", unit);
      }
    }
  } else {
    std::printf("->             cv   %s\n", kNoIdealGas);
    std::printf("->             cp   %s\n", kNoIdealGas);
  }
  const double alpha = critical ? infinite : dVdT / V, beta = critical ? infinite : -1 / (V * dPdV);
  const auto shown = [&](double value) {
    if (!critical && !holdsADigit(value, e.dPdV)) {
      notHeld = true;
      return formatC("%12s", kNotHeld);
    }
    return withinDigits(value, digitsOf(value, e.dPdV));
  };
  const std::string alphaText = shown(alpha), betaText = shown(beta);
  std::printf("->          alpha %s K-1,       beta %s Pa-1\n", alphaText.c_str(),
              betaText.c_str());
  if (notHeld)
    std::printf("   (dP/dV %s Pa mol/m3 is within its rounding of 0 next to the critical point)\n",
                withinDigits(dPdV, 1).c_str());
  for (int i = 0; i < n; ++i) {
    std::printf("->    fugacity[%d] ", i);
    printReportNumber(12, 2, fugacity[i] / 100000);
    std::printf(" bar, fugcoef[%d] ", i);
    // f/P has no meaning where the pressure is not positive (a stretched liquid)
    if (!(P > 0))
      std::printf("   undefined at P <= 0\n");
    else {
      printReportNumber(12, 6, fugcoef[i]);
      std::printf("\n");
    }
  }
  if (caloric) {
    std::printf("->  Joule-Thomson ");
    printReportNumber(12, 4, JT * 100000);
    std::printf(" K/bar\n      Sound speed ");
    printReportNumber(12, 2, soundSpeed, critical ? 17 : digitsOf(soundSpeed, e.soundSpeed));
    std::printf(" m/s\n");
  } else {
    std::printf("->  Joule-Thomson   %s\n", kNoIdealGas);
    std::printf("      Sound speed   %s\n", kNoIdealGas);
  }
  if (!h.failed && h.part == IdealGasPart::kSubstance)
    std::printf("   (cv, cp, Joule-Thomson and sound speed with the ideal-gas heat capacity of "
                "%s)\n",
                substanceIdealGasName());
  Cv = savedCv;
  Cp = savedCp;
  JT = savedJT;
  soundSpeed = savedSoundSpeed;
}

void FluidPhase::print_parse_tree(std::FILE* file)
{
  if (!file)
    return;
  CNumericLocale c;
  auto formulas = [file](Interaction* term) {
    if (!term || !term->root)
      return;
    banner(file, term);
    term->root->initialize_the_graph();
    term->root->check_pointers(file);
    term->root->printFormulas(file);
  };
  auto values = [file](Interaction* term) {
    if (!term || !term->root)
      return;
    banner(file, term);
    term->root->initialize_the_graph();
    term->root->printValues(file);
  };
  for (int k = 0; k < termCount(); ++k)
    formulas(interactions[k]);
  formulas(idealInteraction);
  for (int k = 0; k < termCount(); ++k)
    values(interactions[k]);
  values(idealInteraction);
}

void FluidPhase::check_fugacities()
{
  CNumericLocale c;
  std::FILE* out = stdout;
  const double T0 = T, P0 = P, V0 = V;
  const std::vector<double> x0(x, x + n);
  const size_t nn = static_cast<size_t>(n);
  auto current = [](const double* values, int count) {
    return std::vector<double>(values, values + count);
  };
  auto setPressure = [this](double p) {
    pressure(p / 100000);
    P = p;
  };

  std::fprintf(out, "T %lg\n", printable(T0));
  std::fprintf(out, "P %lg\n", printable(P0 / 100000));
  printList(out, "x ", x, n);
  std::fprintf(out, "\n");

  // at constant P
  calculate_molar_volume();
  calculate_fugacities();
  std::fprintf(out, "Fugacities \n");
  for (int i = 0; i < n; ++i)
    std::fprintf(out, "%lg  ", printable(fugacity[i] / 100000));
  std::fprintf(out, "\nFugacity coefficients\n");
  for (int i = 0; i < n; ++i)
    std::fprintf(out, "%lg  ", printable(fugcoef[i]));
  std::fprintf(out, "\n\n");
  std::fprintf(out, "Analytical derivatives as a function of T, P and x variables\n\n");
  printList(out, "dfugacitydT ", dfugacitydT, n);
  printList(out, "dfugacitydP ", dfugacitydP, n);
  printMatrix(out, "dfugacitydx ", dfugacitydx, n);
  std::fprintf(out, "\n");

  std::fprintf(out, "Numerical derivatives\n\n");
  auto solved = [&]() {
    calculate_molar_volume();
    calculate_fugacities();
    return current(fugacity, n);
  };
  temperature(T0 + 1e-5);
  std::vector<double> plus = solved();
  temperature(T0 - 1e-5);
  std::vector<double> minus = solved();
  temperature(T0);
  printList(out, "dfugacitydT ", difference(plus, minus, 2e-5).data(), n);

  setPressure(P0 + 1e-4);
  plus = solved();
  setPressure(P0 - 1e-4);
  minus = solved();
  setPressure(P0);
  printList(out, "dfugacitydP ", difference(plus, minus, 2e-4).data(), n);

  std::vector<double> matrix(nn * nn);
  for (int i = 0; i < n; ++i) {
    composition_of_component(i, x0[static_cast<size_t>(i)] + 1e-5);
    plus = solved();
    composition_of_component(i, x0[static_cast<size_t>(i)] - 1e-5);
    minus = solved();
    composition_of_component(i, x0[static_cast<size_t>(i)]);
    std::vector<double> d = difference(plus, minus, 2e-5);
    for (size_t r = 0; r < nn; ++r)
      matrix[r * nn + static_cast<size_t>(i)] = d[r];
  }
  printMatrix(out, "dfugacitydx ", matrix, n);
  std::fprintf(out, "\n");

  // at constant V
  volume(V0);
  calculate_pressure();
  calculate_fugacities();
  std::fprintf(out, "T %lg\n", printable(T));
  std::fprintf(out, "P %lg\n", printable(P / 100000));
  std::fprintf(out, "V %lg\n", printable(V * 1e6));
  printList(out, "x ", x, n);
  std::fprintf(out, "\n");
  std::fprintf(out, "Analytical derivatives as a function of T, V and x variables\n\n");
  for (int i = 0; i < n; ++i) {
    dfugacitydT[i] -= dVdT * dfugacitydV[i];
    for (int j = 0; j < n; ++j)
      dfugacitydx[i][j] -= dVdx[j] * dfugacitydV[i];
  }
  std::fprintf(out, "dZdT       %lg\n", printable(dZdT));
  std::fprintf(out, "dPdT       %lg\n", printable(dPdT));
  printList(out, "drcpdT      ", drcpdT, n);
  printList(out, "dfugcoefdT  ", dfugcoefdT, n);
  printList(out, "dfugacitydT ", dfugacitydT, n);
  std::fprintf(out, "dZdV       %lg\n", printable(dZdV));
  std::fprintf(out, "dPdV       %lg\n", printable(dPdV));
  printList(out, "dfugcoefdV ", dfugcoefdV, n);
  printList(out, "dfugacitydV ", dfugacitydV, n);
  std::fprintf(out, "dZdP       %lg\n", printable(dZdP));
  printList(out, "drcpdV      ", drcpdV, n);
  printList(out, "dZdx        ", dZdx, n);
  printList(out, "dPdx        ", dPdx, n);
  printMatrix(out, "drcpdx      ", drcpdx, n);
  printMatrix(out, "dfugcoefdx  ", dfugcoefdx, n);
  printList(out, "dfugcoefdP  ", dfugcoefdP, n);
  printMatrix(out, "dfugacitydx ", dfugacitydx, n);
  std::fprintf(out, "\n");

  std::fprintf(out, "Numerical derivatives\n\n");
  struct Snapshot {
    double Z, P;
    std::vector<double> rcp, fugcoef, fugacity;
  };
  auto evaluated = [&]() {
    calculate_pressure();
    calculate_fugacities();
    return Snapshot{Z, P, current(rcp, n), current(fugcoef, n), current(fugacity, n)};
  };
  temperature(T0 + 1e-5);
  Snapshot sp = evaluated();
  temperature(T0 - 1e-5);
  Snapshot sm = evaluated();
  temperature(T0);
  std::fprintf(out, "dZdT       %lg\n", printable((sp.Z - sm.Z) / 2e-5));
  std::fprintf(out, "dPdT       %lg\n", printable((sp.P - sm.P) / 2e-5));
  printList(out, "drcpdT     ", difference(sp.rcp, sm.rcp, 2e-5).data(), n);
  printList(out, "dfugcoefdT ", difference(sp.fugcoef, sm.fugcoef, 2e-5).data(), n);
  printList(out, "dfugacitydT ", difference(sp.fugacity, sm.fugacity, 2e-5).data(), n);

  volume(V0 + 1e-11);
  sp = evaluated();
  volume(V0 - 1e-11);
  sm = evaluated();
  volume(V0);
  std::fprintf(out, "dZdV       %lg\n", printable((sp.Z - sm.Z) / 2e-11));
  std::fprintf(out, "dPdV       %lg\n", printable((sp.P - sm.P) / 2e-11));
  printList(out, "dfugcoefdV ", difference(sp.fugcoef, sm.fugcoef, 2e-11).data(), n);
  printList(out, "dfugacitydV ", difference(sp.fugacity, sm.fugacity, 2e-11).data(), n);
  std::fprintf(out, "dZdP       %lg\n", printable((sp.Z - sm.Z) / (sp.P - sm.P)));
  printList(out, "drcpdV    ", difference(sp.rcp, sm.rcp, 2e-11).data(), n);

  std::vector<double> dZ(nn), dP(nn), mRcp(nn * nn), mFugcoef(nn * nn), mFugacity(nn * nn);
  for (int i = 0; i < n; ++i) {
    const size_t col = static_cast<size_t>(i);
    composition_of_component(i, x0[col] + 1e-5);
    sp = evaluated();
    composition_of_component(i, x0[col] - 1e-5);
    sm = evaluated();
    composition_of_component(i, x0[col]);
    dZ[col] = (sp.Z - sm.Z) / 2e-5;
    dP[col] = (sp.P - sm.P) / 2e-5;
    for (size_t r = 0; r < nn; ++r) {
      mRcp[r * nn + col] = (sp.rcp[r] - sm.rcp[r]) / 2e-5;
      mFugcoef[r * nn + col] = (sp.fugcoef[r] - sm.fugcoef[r]) / 2e-5;
      mFugacity[r * nn + col] = (sp.fugacity[r] - sm.fugacity[r]) / 2e-5;
    }
  }
  printList(out, "dZdx        ", dZ.data(), n);
  printList(out, "dPdx        ", dP.data(), n);
  printMatrix(out, "drcpdx      ", mRcp, n);
  printMatrix(out, "dfugcoefdx  ", mFugcoef, n);
  printMatrix(out, "dfugacitydx ", mFugacity, n);
  std::fflush(out);
}

void FluidPhase::check_expansivity_parameters()
{
  std::FILE* f = openWrittenFile("Check.report");
  if (!f)
    return;
  CNumericLocale c;
  const double T0 = T, P0 = P, V0 = V;
  std::fprintf(f, "T %lg\n", printable(T0));
  std::fprintf(f, "P %lg\n", printable(P0));

  calculate_pressure();
  calculate_expansivity_derivative();
  std::fprintf(f, "dZdT    %lg\n", printable(dZdT));
  std::fprintf(f, "dZdV    %lg\n", printable(dZdV));
  std::fprintf(f, "d2ZdT2  %lg\n", printable(d2ZdT2));
  std::fprintf(f, "d2ZdTdV %lg\n", printable(d2ZdTdV));
  std::fprintf(f, "d2ZdV2  %lg\n\n", printable(d2ZdV2));
  std::fprintf(f, "dPdT    %lg\n", printable(dPdT));
  std::fprintf(f, "dPdV    %lg\n", printable(dPdV));
  std::fprintf(f, "d2PdT2  %lg\n", printable(d2PdT2));
  std::fprintf(f, "d2PdTdV %lg\n", printable(d2PdTdV));
  std::fprintf(f, "d2PdV2  %lg\n\n", printable(d2PdV2));

  std::fprintf(f, "Numerical derivatives\n\n");
  struct Snapshot {
    double Z, dZdT, dZdV, P, dPdT, dPdV;
  };
  auto evaluated = [this]() {
    calculate_pressure();
    calculate_expansivity_derivative();
    return Snapshot{Z, dZdT, dZdV, P, dPdT, dPdV};
  };
  const double hT = 1e-5, hV = 1e-9;
  const auto [tp, tm, vp, vm] = stepsInTV(*this, T0, V0, hT, hV, evaluated);
  std::fprintf(f, "dZdT    %lg\n", printable((tp.Z - tm.Z) / (2 * hT)));
  std::fprintf(f, "dZdV    %lg\n", printable((vp.Z - vm.Z) / (2 * hV)));
  std::fprintf(f, "d2ZdT2  %lg\n", printable((tp.dZdT - tm.dZdT) / (2 * hT)));
  std::fprintf(f, "d2ZdTdV %lg\n", printable((tp.dZdV - tm.dZdV) / (2 * hT)));
  std::fprintf(f, "d2ZdV2  %lg\n", printable((vp.dZdV - vm.dZdV) / (2 * hV)));
  std::fprintf(f, "dPdT    %lg\n", printable((tp.P - tm.P) / (2 * hT)));
  std::fprintf(f, "dPdV    %lg\n", printable((vp.P - vm.P) / (2 * hV)));
  std::fprintf(f, "d2PdT2  %lg\n", printable((tp.dPdT - tm.dPdT) / (2 * hT)));
  std::fprintf(f, "d2PdTdV %lg\n", printable((tp.dPdV - tm.dPdV) / (2 * hT)));
  std::fprintf(f, "d2PdV2  %lg\n", printable((vp.dPdV - vm.dPdV) / (2 * hV)));

  // along the isobar
  pressure(P0 / 100000);
  calculate_molar_volume();
  calculate_expansivity_derivative();
  std::fprintf(f, "\nAnalytical derivatives\n");
  std::fprintf(f, "dVdT    %lg\n", printable(dVdT));
  std::fprintf(f, "d2VdT2  %lg\n", printable(d2VdT2));
  temperature(T0 + hT);
  calculate_molar_volume();
  calculate_expansivity_derivative();
  const double Vp_ = V, dVdTp = dVdT;
  temperature(T0 - hT);
  calculate_molar_volume();
  calculate_expansivity_derivative();
  const double Vm_ = V, dVdTm = dVdT;
  temperature(T0);
  std::fprintf(f, "\nNumerical derivatives\n");
  std::fprintf(f, "dVdT    %lg\n", printable((Vp_ - Vm_) / (2 * hT)));
  std::fprintf(f, "d2VdT2  %lg\n", printable((dVdTp - dVdTm) / (2 * hT)));
  closeWrittenFile(f, "Check.report");
}

}  // namespace kaldux
