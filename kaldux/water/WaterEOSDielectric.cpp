// WaterEOS: static dielectric constant of water from published correlations, with the Born
// functions of electrolyte models, evaluated at the density of the object's water model.
// rho = 0.001 M/V is in g/cm3, T* = T/298.15.
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// epsilon with its derivatives at constant temperature (d/drho) and at constant density
// (d/dT, d2/dT2, with respect to the correlation's temperature variable).
struct Epsilon {
  double eps, dRho, dT, dTT;
};

// Johnson and Norton (1991), Am. J. Sci. 291, 541:
// eps = 1 + a1 rho + a2 rho^2 + a3 rho^3 + a4 rho^4 with
// a1 = A1/T*, a2 = A2/T* + A3 + A4 T*, a3 = A5/T* + A6 T* + A7 T*^2, a4 = A8/T*^2 + A9/T* + A10.
constexpr double kJohnsonNorton[10] = {
    14.70333593,  212.8462733, -115.4445173, 19.55210915, -83.3034798,
    32.13240048,  -6.694098645, -37.86202045, 68.87359646, -27.29401652};

// Uematsu and Franck (1980), J. Phys. Chem. Ref. Data 9, 1291: the same form, A1 ... A10.
constexpr double kUematsuFranck[10] = {7.62571,  244.003, -140.569, 27.7841,  -96.2805,
                                       41.7909,  -10.2099, -45.2059, 84.6395, -35.8644};

Epsilon densityQuartic(const double (&A)[10], double t, double rho)
{
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  // a_k, da_k/dT*, d2a_k/dT*2 for k = 1 ... 4
  const double a[4] = {A[0] / t, A[1] / t + A[2] + A[3] * t, A[4] / t + A[5] * t + A[6] * t2,
                       A[7] / t2 + A[8] / t + A[9]};
  const double da[4] = {-A[0] / t2, -A[1] / t2 + A[3], -A[4] / t2 + A[5] + 2 * A[6] * t,
                        -2 * A[7] / t3 - A[8] / t2};
  const double d2a[4] = {2 * A[0] / t3, 2 * A[1] / t3, 2 * A[4] / t3 + 2 * A[6],
                         6 * A[7] / t4 + 2 * A[8] / t3};
  Epsilon e{1, 0, 0, 0};
  double rk = 1;  // rho^(k-1)
  for (int k = 0; k < 4; ++k) {
    e.dRho += (k + 1) * a[k] * rk;
    rk *= rho;
    e.eps += a[k] * rk;
    e.dT += da[k] * rk;
    e.dTT += d2a[k] * rk;
  }
  return e;
}

// Helgeson and Kirkham (1974), Am. J. Sci. 274, 1089: eps = sum c_ij T^i rho^j, T in K.
constexpr double kHelgesonKirkham[5][5] = {
    {439.109592, -218.995148, 18.2898246, 154.8868, -61.3542375},
    {-2.33277456, 1.00498361, -0.208896146, -0.0613941874, 0},
    {0.00461662109, -0.00135650709, 0.000160491325, 0, 0},
    {-4.03643333e-6, 5.94046919e-7, 0, 0, 0},
    {1.31604037e-9, 0, 0, 0, 0}};

Epsilon helgesonKirkham(double T, double rho)
{
  Epsilon e{0, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    // p = sum_j c_ij rho^j and dp/drho by Horner's scheme
    double p = 0, dp = 0;
    for (int j = 4; j >= 0; --j) {
      dp = dp * rho + p;
      p = p * rho + kHelgesonKirkham[i][j];
    }
    e.eps += std::pow(T, i) * p;
    e.dRho += std::pow(T, i) * dp;
    if (i >= 1)
      e.dT += i * std::pow(T, i - 1) * p;
    if (i >= 2)
      e.dTT += i * (i - 1) * std::pow(T, i - 2) * p;
  }
  return e;
}

// One dielectric row: T (K), P (bar), V (cm3/mol), rho (g/cm3), eps, Z, then Q, Y, X or "nan".
void writeRow(std::FILE* file, double T, double P, double V, double rho, double eps, double Z)
{
  CNumericLocale c;
  std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg %12lg %12s %12s %12s\n", printable(T),
               printable(1e-5 * P), printable(1e6 * V), printable(rho), printable(eps),
               printable(Z), "nan", "nan", "nan");
}

// The row of a correlation with Born functions; returns eps.
double writeBornRow(std::FILE* file, const WaterEOS& water, double T, double V, double rho,
                    const Epsilon& e)
{
  if (!file)
    return e.eps;
  const double eps2 = e.eps * e.eps;
  const double Z = -1 / e.eps;
  const double Q = -(water.M / (V * V)) * e.dRho / (water.dPdV * eps2);
  const double Y = e.dT / eps2;
  const double X = -2 * e.eps * Y * Y + e.dTT / eps2;
  CNumericLocale c;
  std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg\n", printable(T),
               printable(1e-5 * water.P), printable(1e6 * V), printable(rho), printable(e.eps),
               printable(Z), printable(Q), printable(Y), printable(X));
  return e.eps;
}

// The grid visits at most this many states.
constexpr double kMaximumGridNodes = 1e6;

// The range of a form: temperatures (K), the highest pressure (bar) and, for the forms of the
// liquid, the lowest density (g/cm3) or water's saturation pressure as the lowest pressure.
struct DielectricRange {
  const char* form;
  double Tmin, Tmax, Pmax;
  double rhoMin;  // g/cm3; 0: no bound
  bool liquid;    // none below the saturation pressure of water
};

// Johnson and Norton: 0 to 1000 C up to 5 kbar, the range SUPCRT92 gives it (water and steam:
// it reaches 1 at zero density).
constexpr DielectricRange kJohnsonNortonRange = {"Johnson-Norton", 273.15, 1273.15, 5000, 0,
                                                 false};
// Uematsu and Franck: 0 to 550 C up to 5 kbar, as published (water and steam).
constexpr DielectricRange kUematsuFranckRange = {"Uematsu-Franck", 273.15, 823.15, 5000, 0,
                                                 false};
// Helgeson and Kirkham: fitted to the liquid and the dense fluid from 0 to 600 C up to 5 kbar;
// their polynomial does not reach 1 at zero density (0.55 at 773 K and 100 bar, 7.3 in steam
// at 473 K and 1 bar): nothing below 0.35 g/cm3, about the density of the critical fluid.
constexpr DielectricRange kHelgesonKirkhamRange = {"Helgeson-Kirkham", 273.15, 873.15, 5000,
                                                   0.35, false};
// The Kirkwood form of Pitzer: its correlation factor is one of high temperatures; from 300 C
// (below, 13 % high at 25 C and 30 % at -20 C and 1 kbar) to 1000 C up to 5 kbar.
constexpr DielectricRange kKirkwoodPitzerRange = {"Kirkwood-Pitzer", 573.15, 1273.15, 5000, 0,
                                                  false};
// Bradley and Pitzer: published for the liquid from 0 to 350 C up to 1 kbar, taken down to
// -20 C for the supercooled water of brines (the ice-melting curve), where it stays within
// 0.6 % of the IAPWS 1997 release; in steam it gives the liquid's value (19.2 at 573 K and
// 1 bar, where water has 1.003).
constexpr DielectricRange kBradleyPitzerRange = {"Bradley-Pitzer", 253.15, 623.15, 1000, 0,
                                                 true};

// Whether (T, P bar, rho g/cm3) lies in the form's range (ends included, within the rounding
// of a conversion); outside it, once for the object, a line on the standard error stream.
bool insideRange(const DielectricRange& r, double T, double Pbar, double rho, bool& said)
{
  const double slack = 1e-12;
  // the saturation pressure of the auxiliary equation: a saturated liquid of IAPWS-95 lies
  // within 1e-4 of it
  const double Psat = r.liquid ? 1e-5 * WaterEOS::saturationPressureWagnerPruss(T) : 0;
  if (T >= r.Tmin * (1 - slack) && T <= r.Tmax * (1 + slack) && Pbar <= r.Pmax * (1 + slack) &&
      (!r.liquid || Pbar >= Psat * (1 - 1e-3)) && (r.rhoMin == 0 || rho >= r.rhoMin))
    return true;
  if (!said) {
    said = true;
    CNumericLocale c;
    std::string state = formatC("%g K and %g bar", printable(T), printable(Pbar));
    if (r.rhoMin > 0)
      state = formatC("%g K, %g bar and %g g/cm3", printable(T), printable(Pbar),
                      printable(rho));
    std::string range = formatC("%g to %g K, up to %g bar", r.Tmin, r.Tmax, r.Pmax);
    if (r.liquid)
      range += ", the liquid at or above the saturation pressure of water";
    if (r.rhoMin > 0)
      range += formatC(", %g g/cm3 or denser", r.rhoMin);
    std::fprintf(stderr, "%s dielectric constant: %s lie outside its range (%s); no value\n",
                 r.form, state.c_str(), range.c_str());
  }
  return false;
}

// The state (T, V) with its pressure and state functions, (dP/dV)_T among them.
void setState(WaterEOS& water, double T, double V)
{
  water.temperature(T);
  water.volume(V);
  water.calculate_state_functions();
}

// A form of (T, rho) at (T, V): with recompute the state (T, V) first. Inside the form's range
// its row and epsilon, errorflag 0; outside, the row with NaN and NaN, errorflag 1.
template <class Form>
double densityFormRow(WaterEOS& water, const DielectricRange& range, bool& said, double t,
                      double v, std::FILE* file, char recompute, Form form)
{
  if (recompute)
    setState(water, t, v);
  const double rho = 0.001 * water.M / v;
  if (!insideRange(range, t, 1e-5 * water.P, rho, said)) {
    water.errorflag = 1;
    const double nan = std::nan("");
    return writeBornRow(file, water, t, v, rho, {nan, nan, nan, nan});
  }
  water.errorflag = 0;
  return writeBornRow(file, water, t, v, rho, form(rho));
}

}  // namespace

double WaterEOS::calculateEpsilon_JohnsonNorton(double t, double v, std::FILE* file,
                                                char recompute)
{
  return densityFormRow(*this, kJohnsonNortonRange, johnsonNortonRangeSaid_, t, v, file,
                        recompute, [t](double rho) {
                          return densityQuartic(kJohnsonNorton, t / 298.15, rho);
                        });
}

double WaterEOS::calculateEpsilon_UematsuFranck(double t, double v, std::FILE* file,
                                                char recompute)
{
  return densityFormRow(*this, kUematsuFranckRange, uematsuFranckRangeSaid_, t, v, file,
                        recompute, [t](double rho) {
                          return densityQuartic(kUematsuFranck, t / 298.15, rho);
                        });
}

double WaterEOS::calculateEpsilon_HelgesonKirkam(double t, double v, std::FILE* file,
                                                 char recompute)
{
  return densityFormRow(*this, kHelgesonKirkhamRange, helgesonKirkhamRangeSaid_, t, v, file,
                        recompute, [t](double rho) { return helgesonKirkham(t, rho); });
}

// Kirkwood: (eps - 1)(2 eps + 1)/(9 eps) = (4 pi N_A rho / (3 M)) (alpha + g mu^2/(3 k T)), so
// eps = (h + sqrt(h^2 + 8))/4 with h = 1 + 3 K alpha n + K mu^2 n g/(k T), n = rho/M in
// mol/cm3, K = 4 pi N_A; cgs units. Correlation factor g = 1 + 2.68 rho + 6.69 rho^5
// ((565/T)^0.3 - 1).
double WaterEOS::calculateEpsilon_Pitzer(double t, double v, std::FILE* file, char recompute)
{
  constexpr double mu = 1.84e-18;            // dipole moment, esu cm
  constexpr double alpha = 1.444e-24;        // polarisability of the molecule, cm3
  constexpr double k = 1.38054e-16;          // Boltzmann constant, erg/K
  constexpr double K = 7.567640216518874e24;  // 4 pi N_A, 1/mol
  if (recompute)
    setState(*this, t, v);
  const double rho = 0.001 * M / v;
  double eps = std::nan("");
  if (insideRange(kKirkwoodPitzerRange, t, 1e-5 * P, rho, kirkwoodPitzerRangeSaid_)) {
    const double g = 1 + 2.68 * rho + 6.69 * std::pow(rho, 5) * (std::pow(565 / t, 0.3) - 1);
    const double n = rho / (1000 * M);
    const double h = 1 + 3 * K * alpha * n + K * mu * mu * n * g / (k * t);
    eps = (h + std::sqrt(h * h + 8)) / 4;
    errorflag = 0;
  } else {
    errorflag = 1;
  }
  if (file)
    writeRow(file, t, P, v, rho, eps, -1 / eps);
  return eps;
}

double WaterEOS::bradleyPitzerSolventEpsilon(double t, double p, double* dEpsdP)
{
  const DielectricRange& r = kBradleyPitzerRange;
  const double slack = 1e-12;
  double eps = std::nan(""), slope = std::nan("");
  if (t >= r.Tmin * (1 - slack) && t <= r.Tmax * (1 + slack) && p <= r.Pmax * (1 + slack)) {
    const double eps1000 = 342.79 * std::exp(-5.0866e-3 * t + 9.469e-7 * t * t);
    const double C = -2.0525 + 3115.9 / (t - 182.89);
    const double B = -8032.5 + 4.2142e6 / t + 2.1417 * t;
    eps = eps1000 + C * std::log((B + p) / (B + 1000));
    slope = C / (B + p);
    if (!(std::isfinite(eps) && eps > 0))
      eps = slope = std::nan("");
  }
  if (dEpsdP)
    *dEpsdP = slope;
  return eps;
}

// Bradley and Pitzer (1979), J. Phys. Chem. 83, 1599, P in bar:
// eps = eps1000 + C ln((B + P)/(B + 1000)), eps1000 = U1 exp(U2 T + U3 T^2),
// C = U4 + U5/(U6 + T), B = U7 + U8/T + U9 T.
double WaterEOS::calculateEpsilon_BradleyPitzer(double t, double p, std::FILE* file,
                                                char recompute, double* dEpsdP)
{
  if (recompute) {
    temperature(t);
    pressure(p);
    calculate_molar_volume();
  }
  double slope = 0;
  double eps = bradleyPitzerSolventEpsilon(t, p, &slope);
  // beyond its range the form strays from water (32 % high at 773 K and 1 kbar, the liquid's
  // 19.2 in steam at 573 K and 1 bar) and then has no value at all (B + P <= 0 above about
  // 700 K): a failure, whatever the volume solve gave
  if (!insideRange(kBradleyPitzerRange, t, p, 0, bradleyPitzerRangeSaid_) || std::isnan(eps)) {
    errorflag = 1;
    eps = slope = std::nan("");
  }
  if (dEpsdP)
    *dEpsdP = slope;
  if (file)
    writeRow(file, t, P, V, 0.001 * M / V, eps, -1 / eps);
  return eps;
}

void WaterEOS::calculateEpsilonGrid(double Tmin, double Tmax, double Pmin, double Pmax,
                                    const char* suffix)
{
  // T = Tmin + i, P = Pmin + j: refuse a grid too large to finish
  const double nodes = (std::floor(Tmax - Tmin) + 1) * (std::floor(Pmax - Pmin) + 1);
  if (Tmax >= Tmin && Pmax >= Pmin && !(nodes <= kMaximumGridNodes)) {
    std::fprintf(stderr, "Dielectric grid: more than %g states from (%g K, %g bar) to (%g K, "
                         "%g bar); nothing written\n",
                 kMaximumGridNodes, printable(Tmin), printable(Pmin), printable(Tmax),
                 printable(Pmax));
    return;
  }
  // the states of the grid lie in the range of Johnson and Norton: a grid that reaches beyond
  // it is refused before anything is written
  const double lastT = Tmin + std::floor(Tmax - Tmin), lastP = Pmin + std::floor(Pmax - Pmin);
  const DielectricRange& r = kJohnsonNortonRange;
  if (Tmax >= Tmin && Pmax >= Pmin && !(Tmin >= r.Tmin && lastT <= r.Tmax && lastP <= r.Pmax)) {
    CNumericLocale c;
    std::fprintf(stderr, "Dielectric grid: (%g K, %g bar) to (%g K, %g bar) reaches outside "
                         "the range of %s (%g to %g K, up to %g bar); nothing written\n",
                 printable(Tmin), printable(Pmin), printable(lastT), printable(lastP), r.form,
                 r.Tmin, r.Tmax, r.Pmax);
    errorflag = 1;
    return;
  }
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("eps", sfx, "wt", name);
  if (!file)
    return;
  std::fprintf(file,
               "IGOR\n\nWAVES %5s%s %11s%s %11s%s %11s%s %11s%s  %11s%s  %11s%s  %11s%s  %11s%s"
               "\nBEGIN\n",
               "T", sfx, "P", sfx, "V", sfx, "rho", sfx, "e", sfx, "Z", sfx, "Q", sfx, "Y", sfx,
               "X", sfx);
  for (long i = 0; Tmin + i <= Tmax; ++i) {
    for (long j = 0; Pmin + j <= Pmax; ++j) {
      temperature(Tmin + i);
      pressure(Pmin + j);
      calculate_molar_volume();
      if (errorflag) {
        // no volume: the state's row holds no number of another state's
        const double nan = std::nan("");
        writeBornRow(file, *this, T, nan, nan, {nan, nan, nan, nan});
        continue;
      }
      calculateEpsilon_JohnsonNorton(T, V, file, 0);
    }
  }
  std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

}  // namespace kaldux
