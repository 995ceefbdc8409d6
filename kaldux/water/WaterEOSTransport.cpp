// WaterEOS: dynamic viscosity and thermal conductivity of water after the IAPS Formulations
// 1985 for the viscosity and the thermal conductivity of ordinary water substance (Sengers and
// Kamgar-Parsi, J. Phys. Chem. Ref. Data 13 (1984) 185; Sengers and Watson, ibid. 15 (1986)
// 1291), with density, compressibility and expansion from the object's water model; the 1975
// IAPS viscosity inside the critical enhancement of the conductivity.
//
// Reduced variables: Tb = T/647.27, rb = rho/317.763 (kg/m3), pressures over 22.115 MPa.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

constexpr double kTstar = 647.27;     // K
constexpr double kRhoStar = 317.763;  // kg/m3
constexpr double kPstar = 2.2115e7;   // Pa
// Tstar/Pstar, turning (dP/dT)_V into the reduced slope
constexpr double kSlopeFactor = kTstar / kPstar;
// Pstar/rhoStar^2, turning kappaT rho^2 into the reduced compressibility
constexpr double kChiFactor = 219.01824251112023;

// Viscosity 1985, b_ij of (1/Tb - 1)^i (rb - 1)^j, i = 0 ... 5, j = 0 ... 6.
constexpr double kViscosityB[6][7] = {
    {0.5132047, 0.2151778, -0.2818107, 0.1778064, -0.0417661, 0, 0},
    {0.3205656, 0.7317883, -1.070786, 0.4605040, 0, -0.01578386, 0},
    {0, 1.241044, -1.263184, 0.2340379, 0, 0, 0},
    {0, 1.476783, 0, -0.4924179, 0.1600435, 0, -0.003629481},
    {-0.7782567, 0, 0, 0, 0, 0, 0},
    {0.1885447, 0, 0, 0, 0, 0, 0}};

// Thermal conductivity 1985, a_ij, i = 0 ... 4, j = 0 ... 5.
constexpr double kConductivityA[5][6] = {
    {1.3293046, -0.40452437, 0.24409490, 0.018660751, -0.12961068, 0.044809953},
    {1.7018363, -2.2156845, 1.6511057, -0.76736002, 0.37283344, -0.11203160},
    {5.2246158, -10.124111, 4.9874687, -0.27297694, -0.43083393, 0.13333849},
    {8.7127675, -9.5000611, 4.3786606, -0.91783782, 0, 0},
    {-1.8525999, 0.9340469, 0, 0, 0, 0}};

// Viscosity 1975, c_ij, i = 0 ... 5, j = 0 ... 4.
constexpr double kViscosity1975C[6][5] = {{0.501938, 0.235622, -0.274637, 0.145831, -0.0270448},
                             {0.162888, 0.789393, -0.743539, 0.263129, -0.0253093},
                             {-0.130356, 0.673665, -0.959456, 0.347247, -0.0267758},
                             {0.907919, 1.207552, -0.687343, 0.213486, -0.0822904},
                             {-0.551119, 0.0670665, -0.497089, 0.100754, 0.0602253},
                             {0.146543, -0.0843370, 0.195286, -0.0329320, -0.0202595}};

// exp(rb sum_ij c_ij (1/Tb - 1)^i (rb - 1)^j)
template <int I, int J>
double densityFactor(const double (&c)[I][J], double Tb, double rb)
{
  const double x = 1 / Tb - 1, y = rb - 1;
  double sum = 0, xi = 1;
  for (int i = 0; i < I; ++i) {
    double yj = 1;
    for (int j = 0; j < J; ++j) {
      sum += c[i][j] * xi * yj;
      yj *= y;
    }
    xi *= x;
  }
  return std::exp(rb * sum);
}

// Dilute-gas viscosity, in units of 1e-6 Pa s: sqrt(Tb) / sum_k H_k / Tb^k.
double diluteViscosity(double Tb)
{
  return std::sqrt(Tb) /
         (0.0181583 + 0.0177624 / Tb + 0.0105287 / (Tb * Tb) - 0.0036744 / (Tb * Tb * Tb));
}

// Dilute-gas thermal conductivity, W/(m K): sqrt(Tb) / sum_k L_k / Tb^k.
double diluteConductivity(double Tb)
{
  return std::sqrt(Tb) /
         (2.02223 + 14.11166 / Tb + 5.25597 / (Tb * Tb) - 2.0187 / (Tb * Tb * Tb));
}

// exp(-18.66 (Tb - 1)^2 - (rb - 1)^4), the damping of the critical enhancement
double criticalDamping(double Tb, double rb)
{
  const double y = rb - 1;
  return std::exp(-18.66 * (Tb - 1) * (Tb - 1) - y * y * y * y);
}

// An isotherm of the grid visits at most this many volumes, the grid at most this many
// isotherms.
constexpr long kMaximumIsothermNodes = 1000000;
constexpr double kMaximumIsotherms = 1e5;

}  // namespace

// mu = mu0 mu1 mu2 with the dilute term mu0, the density factor mu1 and the critical
// enhancement mu2 = 0.922 chi^0.0263 where the reduced compressibility chi reaches 22.
double WaterEOS::calculateViscosity(double t, double p, double rho, double kappaT)
{
  const double bar = 1e-5 * p, celsius = t - 273.15;
  // the correlation starts at 0 Pa: no value for a stretched liquid
  if (celsius < 0 || !(bar >= 0) || bar > 5000.01 || (bar > 3500.01 && celsius > 150.01) ||
      (bar > 3000.01 && celsius > 600.01) || celsius > 900.01)
    return std::numeric_limits<double>::quiet_NaN();
  const double Tb = t / kTstar, rb = rho / kRhoStar;
  const double mu0 = 1e-6 * diluteViscosity(Tb);
  const double mu1 = densityFactor(kViscosityB, Tb, rb);
  double mu2 = 1;
  if (Tb >= 0.997 && Tb <= 1.0082 && rb >= 0.755 && rb <= 1.29) {
    const double chi = kChiFactor * kappaT * rho * rho;
    if (chi >= 22)
      mu2 = 0.922 * std::pow(chi, 0.0263);
  }
  return mu0 * mu1 * mu2;
}

// lambda = lambda0 lambda1 + lambda2 with the critical enhancement
// lambda2 = 3.7711e-8 / mu (Tb/rb)^2 (dpb/dTb)^2 chi^0.4678 sqrt(rb) exp(...), mu the 1975
// viscosity without enhancement.
double WaterEOS::calculateConductivity(double t, double p, double rho, double alpha,
                                       double kappaT)
{
  const double bar = 1e-5 * p, celsius = t - 273.15;
  if (celsius < 0 || !(bar >= 0) || bar > 4000.01 || (bar > 2000.01 && celsius > 125.01) ||
      (bar > 1500.01 && celsius > 400.01) || celsius > 800.01)
    return std::numeric_limits<double>::quiet_NaN();
  const double Tb = t / kTstar, rb = rho / kRhoStar;
  const double lambda0 = diluteConductivity(Tb);
  const double lambda1 = densityFactor(kConductivityA, Tb, rb);
  const double mu = 1e-6 * diluteViscosity(Tb) * densityFactor(kViscosity1975C, Tb, rb);
  const double slope = kSlopeFactor * alpha / kappaT;
  const double chi = kChiFactor * kappaT * rho * rho;
  const double lambda2 = 3.7711e-8 / mu * (Tb / rb) * (Tb / rb) * slope * slope *
                         std::pow(chi, 0.4678) * std::sqrt(rb) * criticalDamping(Tb, rb);
  return lambda0 * lambda1 + lambda2;
}

void WaterEOS::calculateTransportProperties(double t, double v, std::FILE* file, char recompute)
{
  if (recompute) {
    temperature(t);
    volume(v);
    calculate_state_functions();
  }
  if (dPdV >= 0 || !file)
    return;
  const double rho = M / v;
  const double kappaT = -1 / (v * dPdV);
  const double Tb = t / kTstar, rb = rho / kRhoStar;

  // A second evaluation of both properties, with the older enhancements.
  const double D = 1e-5 * diluteViscosity(Tb);
  const double B = densityFactor(kViscosityB, Tb, rb);
  const double celsius = t - 273.15;
  // the critical factor 0.922 chi^0.0263 with rho in g/cm3 and kappaT in 1/bar: chi =
  // rhog^2 kappaT(1/bar) Pstar(bar)/rhoStar(g/cm3)^2, and 0.922 * 2190.18^0.0263 = 1.13; it
  // reaches 1 near chi = 22, below which there is no enhancement
  double E = 1;
  if (celsius >= 372.15 && celsius <= 379.4 && rho >= 240 && rho <= 410) {
    const double rhog = 0.001 * rho, kappaTbar = 1e5 * kappaT;
    E = std::fmax(1, 1.13 * std::pow(rhog * rhog * kappaTbar, 0.0263));
  }
  const double eta0Older = 0.1 * D * B * E;
  const double F = densityFactor(kConductivityA, Tb, rb);
  const double slope = dPdT * kSlopeFactor;
  // the reduced compressibility chi = rb^2 Pstar kappaT to the power 0.4678
  const double I = std::pow(kChiFactor * kappaT * rho * rho, 0.4678);
  const double lambda0Older =
      418.55 * (0.00239 * diluteConductivity(Tb) * F +
                9.013e-10 * (Tb / rb) * (Tb / rb) * std::sqrt(rb) * criticalDamping(Tb, rb) *
                    slope * slope * I / (D * B));

  const double eta = calculateViscosity(t, P, rho, kappaT);
  const double lambda = calculateConductivity(t, P, rho, dVdT / v, kappaT);
  // both evaluations are the 1985 correlations: outside their range neither is a value, nor
  // what is derived from it (nu, kappa, Pr)
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double eta0 = std::isnan(eta) ? nan : eta0Older;
  const double lambda0 = std::isnan(lambda) ? nan : lambda0Older;
  const double nu = eta0 * v / M;     // m2/s
  const double a = lambda0 * v / Cp;  // m2/s: lambda / (rho cp) with rho cp = Cp/V
  CNumericLocale c;
  std::fprintf(file,
               "%12f %12f %12f %12f %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg\n",
               printable(t), printable(1e-5 * P), printable(1e6 * v), printable(rho),
               printable(eta0), printable(eta), printable(lambda0), printable(lambda),
               printable(nu), printable(a), printable(nu / a),
               printable(dVdT / v / kappaT * 1e-5), printable(soundSpeed));
}

void WaterEOS::calculateTransportGrid(double Tmin, double Tmax, double Vmin, double Vmax,
                                      const char* suffix)
{
  if (Tmax >= Tmin && !((Tmax - Tmin) / 5 < kMaximumIsotherms)) {
    std::fprintf(stderr, "Transport grid: more than %g isotherms from %g K to %g K; nothing "
                         "written\n",
                 kMaximumIsotherms, printable(Tmin), printable(Tmax));
    return;
  }
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("transport", sfx, "wt", name);
  if (!file)
    return;
  std::fprintf(file,
               "IGOR\n\nWAVES %5s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s "
               "%11s%s %11s%s %11s%s %11s%s\nBEGIN\n",
               "T", sfx, "P", sfx, "V", sfx, "rho", sfx, "eta0", sfx, "eta1", sfx, "lambda0", sfx,
               "lambda1", sfx, "nu", sfx, "kappa", sfx, "pr", sfx, "ab", sfx, "sound", sfx);
  const std::string breakRow =
      formatC("%12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s\n", "nan", "nan",
              "nan", "nan", "nan", "nan", "nan", "nan", "nan", "nan", "nan", "nan", "nan");

  double dV = 1e-8;  // m3/mol, carried from one isotherm to the next
  for (long i = 0; Tmin + 5 * i <= Tmax; ++i) {
    const double t = Tmin + 5 * i;
    bool unstable = false;
    long nodes = 0;
    for (double v = Vmin; v <= Vmax; v += dV) {
      if (++nodes > kMaximumIsothermNodes) {
        std::fprintf(stderr, "Transport grid: isotherm %g K cut after %ld volumes\n",
                     printable(t), kMaximumIsothermNodes);
        break;
      }
      temperature(t);
      volume(v);
      calculateTransportProperties(t, v, file, 1);
      if (dPdV <= 0) {
        // about 1e7 Pa a step
        dV = std::clamp(-1e7 / dPdV, 1e-8, 1e-6);
      } else if (!unstable) {
        std::fputs(breakRow.c_str(), file);
        unstable = true;
      }
    }
    std::fputs(breakRow.c_str(), file);
  }
  std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

}  // namespace kaldux
