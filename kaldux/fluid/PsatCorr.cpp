/*
 * Computes vapour pressure from temperature and the reverse by two correlations, each a closed
 * formula with its inverse, in K and Pa. The constants come from set_constants or, through
 * set_component, from the component's data file, and must be in place before Psat or Tsat is
 * called. The base class answers 0 to both. A file that cannot be opened leaves the constants as
 * they were.
 */
#include "kaldux/fluid/PsatCorr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "kaldux/fluid/ComponentData.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr double kAtm = 101325;       // Pa
constexpr double kMmHgPerAtm = 760;   // mmHg
constexpr double kCelsiusZero = 273.15;

// Opens the component's data file; says so when it is missing.
bool openComponentFile(ComponentDataFile& file, const char* name)
{
  if (file.open(name))
    return true;
  if (!file.refused())
    std::fprintf(stderr, "File %s not found\n", file.path().c_str());
  return false;
}

}  // namespace

// --- PsatCorr ----------------------------------------------------------------------------------

PsatCorr::PsatCorr() : name("PsatCorr") {}

PsatCorr::~PsatCorr() = default;

void PsatCorr::set_component(const char* s)
{
  if (!s || component == s)
    return;
  component = s;
}

double PsatCorr::Tsat(double)
{
  return 0.0;
}

double PsatCorr::Psat(double)
{
  return 0.0;
}

// --- Clapeyron ---------------------------------------------------------------------------------

Clapeyron::Clapeyron()
{
  name = "Clapeyron";
}

Clapeyron::~Clapeyron() = default;

void Clapeyron::set_constants(double tc, double pc, double tb, double pb)
{
  Tc = tc;
  Pc = pc;
  Tb = tb;
  Pb = pb;
}

double Clapeyron::Psat(double t)
{
  // ln P is linear in 1/T through (Tb, Pb) and (Tc, Pc), so the two points must differ and the
  // pressures be positive. With Tb 300, Tc 600 and Pc = 16 Pb, t = 400 lies halfway in 1/T and
  // gives 4 Pb.
  const double L = std::log(Pc / Pb);
  return Pb * std::exp(L * (1 / t - 1 / Tb) / (1 / Tc - 1 / Tb));
}

double Clapeyron::Tsat(double p)
{
  const double L = std::log(Pc / Pb);
  return 1 / (1 / Tb + (1 / Tc - 1 / Tb) * std::log(p / Pb) / L);
}

void Clapeyron::set_component(const char* s)
{
  PsatCorr::set_component(s);
  ComponentDataFile file;
  if (!openComponentFile(file, s))
    return;
  // The entries point at the members, so the keywords may come in any order and each number is
  // stored as it is read.
  struct Key {
    const char* keyword;
    double* value;
    bool found;
  } keys[] = {{"Tc", &Tc, false}, {"Pc", &Pc, false}, {"Tb", &Tb, false}, {"Pb", &Pb, false}};
  std::string token;
  while (file.next(token))
    for (Key& k : keys)
      if (token == k.keyword && file.nextNumber(*k.value))
        k.found = true;
  CNumericLocale c;
  // a constant the file does not give keeps its value: say so, since 0 makes no curve
  for (const Key& k : keys)
    if (!k.found)
      std::fprintf(stderr, "No value of %s in the file %s: %s stays %lg\n", k.keyword,
                   file.path().c_str(), k.keyword, printable(*k.value));
  std::printf("Parameters (Tc,Pc,Tb,Pb) : %lg %lg %lg %lg\n", printable(Tc), printable(Pc * 1e-5),
              printable(Tb), printable(Pb * 1e-5));
}

// --- Antoine -----------------------------------------------------------------------------------

Antoine::Antoine()
{
  name = "Antoine";
}

Antoine::~Antoine() = default;

void Antoine::set_constants(double a, double b, double c)
{
  A = a;
  B = b;
  C = c;
  name = "Antoine";
}

double Antoine::Psat(double t)
{
  const double s = C + t - kCelsiusZero;
  // Below the pole at s = 0 a positive B would make -B / s positive and the pressure huge, so a
  // tiny one is returned.
  if (s < 0)
    return 1e-20;
  // ln10 turns the decimal exponent into a natural one; the cap of 500 keeps exp finite, as a
  // double overflows near 709.
  const double e = std::clamp((A - B / s) * std::numbers::ln10, -100.0, 500.0);
  return std::exp(e) * kAtm / kMmHgPerAtm;
}

double Antoine::Tsat(double p)
{
  // Inverts Psat: with A 8, B 1500 and C 200, 1000 mmHg has the logarithm 3, and 1500 / 5 - 200 is
  // 100 Celsius, or 373.15 K.
  return B / (A - std::log10(p * kMmHgPerAtm / kAtm)) - C + kCelsiusZero;
}

void Antoine::set_component(const char* s)
{
  PsatCorr::set_component(s);
  ComponentDataFile file;
  if (!openComponentFile(file, s))
    return;
  std::string token;
  while (file.next(token)) {
    if (token != "Antoine")
      continue;
    // Read into locals, so a record with fewer than three numbers leaves the old coefficients
    // whole. The first Antoine keyword decides; later ones are not looked at.
    double a = A, b = B, c = C;
    if (file.nextNumber(a) && file.nextNumber(b) && file.nextNumber(c)) {
      A = a;
      B = b;
      C = c;
      CNumericLocale locale;
      std::printf("Antoine coefficients : %lg %lg %lg\n", printable(A), printable(B),
                  printable(C));
      return;
    }
    std::fprintf(stderr, "%s: the keyword Antoine needs three numbers\n", file.path().c_str());
    return;
  }
  std::fprintf(stderr, "No Antoine coefficients has\tbeen found.\n");
}

}  // namespace kaldux
