// WaterEOS: the solid phases of water. Pressures along the sublimation curve of ice Ih and the
// melting curves of ices Ih, III, V, VI and VII after the IAPWS release of 1993 (W. Wagner,
// A. Saul and A. Pruss, J. Phys. Chem. Ref. Data 23 (1994) 515), their curve files, and the
// activity of liquid water in equilibrium with ice Ih.
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Triple point of ice Ih, liquid and vapour.
constexpr double kTt = 273.16;       // K
constexpr double kPt = 0.00611657;   // bar (611.657 Pa)

// Melting curves of ices III, V and VI: p = pn (1 - c (1 - (T/Tn)^e)), each used from the
// lower bound of the next row's range down.
struct MeltingCurve {
  double Tupper;  // the curve holds below this temperature (K)
  double Tn;      // K, triple point with the liquid and the lower ice
  double pn;      // MPa
  double c;
  double e;
};
constexpr MeltingCurve kMeltingCurves[] = {
    {256.164, 251.165, 209.9, 0.295252, 60},  // ice III
    {273.31, 256.164, 350.1, 1.18721, 8},     // ice V
    {355.0, 273.31, 632.4, 1.07476, 4.6},     // ice VI
};

// Ice VII from its triple point with ice VI and the liquid.
constexpr double kTnVII = 355.0;    // K
constexpr double kPnVII = 22160.0;  // bar

// The ranges of the curves (K), as the release gives them: sublimation of ice Ih from 190 K to
// the triple point, melting of ice Ih down to its triple point with ice III and the liquid, the
// high-pressure ices from there to 715 K.
constexpr double kTSublimationLowest = 190.0;
constexpr double kTIhIII = 251.165;
constexpr double kTMeltingHighest = 715.0;

// Whether T lies in [Tmin, Tmax] (within rounding); outside, errorflag 1 and, once for the
// object and curve, a line on the standard error stream.
bool insideCurveRange(WaterEOS& water, const char* curve, double T, double Tmin, double Tmax,
                      bool& said)
{
  const double slack = 1e-12;
  if (T >= Tmin * (1 - slack) && T <= Tmax * (1 + slack)) {
    water.errorflag = 0;
    return true;
  }
  water.errorflag = 1;
  if (!said) {
    said = true;
    CNumericLocale c;
    std::fprintf(stderr, "%s: %g K lies outside its range (%g to %g K); no value\n", curve,
                 printable(T), Tmin, Tmax);
  }
  return false;
}

// Writes the curve file's header: "IGOR\nWAVES " or "# ", the column line, "BEGIN" for IGOR.
void writeCurveHeader(std::FILE* file, char format, const char* suffix)
{
  std::fputs(format == 1 ? "IGOR\nWAVES " : "# ", file);
  if (suffix)
    std::fprintf(file, "%5s%s\t%12s%s\n", "P", suffix, "T", suffix);
  else
    std::fprintf(file, "%9s\t%12s\n", "P(1)", "T(2)");
  if (format == 1)
    std::fputs("BEGIN\n", file);
}

void writeCurveRow(std::FILE* file, double P, double T)
{
  std::fprintf(file, "%12f\t%12f\n", printable(P), printable(T));
}

// The curve file prefix + suffix (the prefix alone for a null suffix), opened for text; null,
// with a message on stderr, when it cannot be.
std::FILE* openCurveFile(const char* prefix, const char* suffix, std::string& name)
{
  return openFileWithSuffix(prefix, suffix ? suffix : "", "wt", name);
}

void finishCurveFile(std::FILE* file, char format, const std::string& name)
{
  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

}  // namespace

// p/pt = exp(a1 (1 - th^-1.25) + a2 (1 - th^-1.5)), th = T/Tt
double WaterEOS::calculateSublimationP(double T)
{
  if (!insideCurveRange(*this, "Sublimation pressure of ice Ih", T, kTSublimationLowest, kTt,
                        sublimationRangeSaid_))
    return std::nan("");
  const double th = T / kTt;
  return kPt * std::exp(34.7078238 * (1 - std::pow(th, -1.25)) -
                        13.928169 * (1 - std::pow(th, -1.5)));
}

// p/pt = 1 - a1 (1 - th^-3) + a2 (1 - th^21.2), th = T/Tt
double WaterEOS::calculateMeltingP(double T)
{
  if (!insideCurveRange(*this, "Melting pressure of ice Ih", T, kTIhIII, kTt,
                        meltingRangeSaid_))
    return std::nan("");
  const double th = T / kTt;
  return kPt * (1 - 626000 * (1 - std::pow(th, -3)) + 197135 * (1 - std::pow(th, 21.2)));
}

double WaterEOS::calculateMeltingP1(double T)
{
  if (!insideCurveRange(*this, "Melting pressure of the high-pressure ices", T, kTIhIII,
                        kTMeltingHighest, highPressureMeltingRangeSaid_))
    return std::nan("");
  for (const MeltingCurve& ice : kMeltingCurves)
    if (T < ice.Tupper)
      return 10 * ice.pn * (1 - ice.c * (1 - std::pow(T / ice.Tn, ice.e)));
  // ice VII: ln(p/pn) = a1 (1 - 1/th) - a2 (1 - th^5) + a3 (1 - th^22), th = T/Tn
  const double th = T / kTnVII;
  return kPnVII * std::exp(1.73683 * (1 - 1 / th) - 0.0544606 * (1 - std::pow(th, 5)) +
                           8.06106e-8 * (1 - std::pow(th, 22)));
}

void WaterEOS::calculateSublimationCurve(char format, const char* suffix)
{
  std::string name;
  std::FILE* file = openCurveFile("sublim", suffix, name);
  if (!file)
    return;
  CNumericLocale c;
  writeCurveHeader(file, format, suffix);
  for (double t = kTt; t > kTSublimationLowest; t -= 1)
    writeCurveRow(file, calculateSublimationP(t), t);
  writeCurveRow(file, calculateSublimationP(kTSublimationLowest), kTSublimationLowest);
  finishCurveFile(file, format, name);
}

void WaterEOS::calculateMeltingCurve(char format, const char* suffix)
{
  std::string name;
  std::FILE* file = openCurveFile("melt", suffix, name);
  if (!file)
    return;
  CNumericLocale c;
  writeCurveHeader(file, format, suffix);
  for (double t = kTt; t > kTIhIII; t -= 1)
    writeCurveRow(file, calculateMeltingP(t), t);
  writeCurveRow(file, calculateMeltingP(kTIhIII), kTIhIII);
  for (double t = kTIhIII; t < kTMeltingHighest; t += 1)
    writeCurveRow(file, calculateMeltingP1(t), t);
  finishCurveFile(file, format, name);
}

// a = exp(-G/(RT)) with G the Gibbs energy of melting of ice Ih (J/mol) at T and P (Pa): the
// fit in calories of 4.1855 J, referred to the triple point where G vanishes, and the volume of
// melting. Its own constant put G at the triple point at -0.19 J/mol, a 1.00008 there and the
// melting point 8 mK low. The volume of melting is that of 273.15 K and 1 bar: against IAPWS-95
// liquid and IAPWS 2006 ice, a is within 6e-5 of theirs up to 50 bar (the fit's own miss at
// 1 bar reaches 3e-4 at 251 K), but up to 3e-4 off at 100 bar and 0.05 on the melting curve at
// 2 kbar, so higher pressures are refused.
void WaterEOS::calculateIceActivity(double& a)
{
  constexpr double kPmax = 50e5;  // Pa
  const double slack = 1e-12;
  const bool liquid = V > 0 && V < Vc;
  if (!liquid || !(T >= kTIhIII * (1 - slack) && T <= kTt * (1 + slack)) ||
      !(P > 0 && P <= kPmax * (1 + slack))) {
    a = std::nan("");
    errorflag = 1;
    if (!iceActivityRangeSaid_) {
      iceActivityRangeSaid_ = true;
      CNumericLocale c;
      std::fprintf(stderr,
                   "Ice activity: the water at %.15g K and %.15g bar is %s (liquid water from "
                   "%g to %g K, up to %g bar); no value\n",
                   printable(T), printable(P * 1e-5),
                   liquid ? "outside its range" : "no liquid", kTIhIII, kTt, kPmax * 1e-5);
    }
    return;
  }
  const auto fit = [](double t) {
    return 4.1855 * ((168.746 - 30.256 * std::log(t)) * t - 3497.82 + 0.05637 * t * t -
                     1.2876e-4 * t * t * t / 6);
  };
  // liquid minus ice at 273.15 K and 1 bar (IAPWS-95 and the IAPWS 2006 ice): -1.6337e-6;
  // with it ice melts at 273.1526 K under 1 atm
  constexpr double dVmelting = -1.6337e-6;  // m3/mol
  const double G = fit(T) - fit(kTt) + dVmelting * (P - 1e5 * kPt);
  a = std::exp(-G / (kGasConstant * T));
  errorflag = 0;
}

}  // namespace kaldux
