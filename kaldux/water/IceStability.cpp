#include "kaldux/water/IceStability.h"

#include <cmath>
#include <cstring>

#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

constexpr double kTriplePoint = 273.16;         // K
constexpr double kIceIhIII = 251.165;           // K: ice Ih, ice III and liquid
constexpr double kLowestSublimation = 190;      // K: the sublimation curve's range
constexpr double kHighestMelting = 715;         // K: the high-pressure melting curves' range
// Below the Ih-III-liquid point ice Ih is the stable ice up to its borders with ices II and III
// (2099 bar at 251.165 K, 2129 bar at the Ih-II-III point, 238.45 K) and down to its ordering
// into ice XI at 72 K: Ih where the pressure lies well clear of those borders
constexpr double kIceIhBelow = 1000;            // bar
constexpr double kIceXI = 72;                   // K

// Water alone: H2O, or a mixture built on the water model whose other components are absent.
bool isWater(const WaterEOS& w)
{
  if (w.isPureWater())
    return true;
  if (w.n < 1 || !w.componentName || !w.x)
    return false;
  bool water = false;
  for (int i = 0; i < w.n; ++i) {
    const bool h2o = w.componentName[i] && std::strcmp(w.componentName[i], "H2O") == 0;
    if (h2o && w.x[i] == 1)
      water = true;
    else if (w.x[i] != 0)
      return false;
  }
  return water;
}

}  // namespace

std::string stableIceAt(WaterEOS& w, double T, double Pbar)
{
  if (!(T > 0) || !(Pbar > 0) || !(T <= kHighestMelting))
    return "";
  const auto saved = w.errorflag;
  std::string ice;
  if (T < kTriplePoint) {
    // below the sublimation pressure the vapour is stable; below the lowest temperature of
    // the curve its pressure is negligible beside any pressure asked
    const double psub = T >= kLowestSublimation ? w.calculateSublimationP(T) : 0;
    if (Pbar > psub) {
      if (T < kIceIhIII)
        ice = Pbar < kIceIhBelow && T > kIceXI ? "ice Ih" : "ice";
      else if (Pbar < w.calculateMeltingP(T))
        ice = "ice Ih";
    }
  }
  if (ice.empty() && T >= kIceIhIII && Pbar > w.calculateMeltingP1(T))
    ice = "a high-pressure ice";
  w.errorflag = saved;
  return ice;
}

std::string iceNote(WaterEOS& w, double T, double Pbar, double V)
{
  // the ice curves are pure water's: a salt, or a brine whose freezing they do not give, has none
  if (!isWater(w))
    return "";
  const std::string ice = stableIceAt(w, T, Pbar);
  if (ice.empty())
    return "";
  const char* water = V > w.Vc ? "vapour" : T < kTriplePoint ? "liquid (supercooled)" : "liquid";
  return "This " + std::string(water) + " is metastable: " + ice +
         " is the stable phase at this temperature and pressure.";
}

}  // namespace kaldux
