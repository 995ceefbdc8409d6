/*
 * Computes brine density from a fitted density at 70 MPa, carried to the wanted pressure by an
 * integrated compressibility, and tabulates its deviation from other models. The comparison
 * methods step both models through the same grid of states and write one row per state to a text
 * file. They set this object's own temperature, pressure and molality as they go, so it is left at
 * the last grid point instead of the caller's state.
 */
#include "kaldux/water/SpiveyDensityModel.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/MaoDuanSalinityModel.h"
#include "kaldux/water/PotterBrown.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

// (a t^2 + b t + c) / (d t^2 + e t + 1)
double rational(const double (&k)[5], double t)
{
  // At t = 0 this reduces to k[2], so that entry is the value at 0 degrees C.
  return (k[0] * t * t + k[1] * t + k[2]) / (k[3] * t * t + k[4] * t + 1);
}

std::FILE* openComparisonFile(const std::string& name)
{
  std::FILE* file = openWrittenFile(name);
  if (!file)
    std::fprintf(stderr, "Nothing compared\n");
  return file;
}

}  // namespace

SpiveyDensityModel::SpiveyDensityModel()
{
  DensityModel::setSystemType(DM_NaClSpivey);
  // the range of the correlation's fit: 0 to 275 degrees C, 0.1 to 200 MPa, 0 to 6 mol/kg
  Tmin = 273.15;
  Tmax = 548.15;
  Pmin = 1e5;
  Pmax = 2e8;
  maximumMolality = 6;
}

SpiveyDensityModel::~SpiveyDensityModel() = default;

double SpiveyDensityModel::calculate_density()
{
  // beyond its range the fit gives liquid-like densities (616 kg/m3 at 800 K and 100 bar)
  if (!insideValidityRange())
    return storeDensity(std::nan(""));
  // pure water at 70 MPa (g/cm3) and its compressibility functions
  constexpr double Dw[5] = {-1.27213e-05, 0.00645486, 1.03265, -7.0291e-06, 0.00639589};
  // Ew and Fw are the two coefficients of pure water's compressibility; the salt terms below turn
  // them into Eb and Fb.
  constexpr double Ew[5] = {0.0004221, -0.03478, 6.221, 5.182e-05, -0.004405};
  constexpr double Fw[5] = {-0.0011403, 0.29932, 27.952, 2.0684e-05, 0.003768};
  // molality terms of the density at 70 MPa
  constexpr double a1 = -7.925e-09, a2 = -1.93e-08, a3 = -0.00034254;
  constexpr double b[5] = {1.0998e-07, -2.8755e-05, -0.0035819, -7.2877e-05, 0.0192016};
  constexpr double c[5] = {-7.6402e-07, 0.00036963, 0.0436083, -3.33661e-05, 0.01185685};
  constexpr double d1 = 3.746e-08, d2 = -3.328e-06, d3 = -0.0003346;

  const double t = T - 273.15;
  const double m = molal;
  // The salt terms run in powers 0.5, 1, 1.5 and 2 of the molality. For m = 4, sm is 2 and m15 is
  // 8; for m = 0 they all vanish and pure water remains.
  const double sm = std::sqrt(m), m15 = m * sm;
  const double rhow0 = rational(Dw, t);
  const double Ew_ = rational(Ew, t);
  const double Fw_ = rational(Fw, t);

  const double Dm2 = a1 * t * t + a2 * t + a3;
  const double Dm15 = rational(b, t);
  const double Dm1 = rational(c, t);
  const double Dm05 = d1 * t * t + d2 * t + d3;
  const double rhob0 = rhow0 + Dm2 * m * m + Dm15 * m15 + Dm1 * m + Dm05 * sm;

  const double Eb = Ew_ + 0.1353 * m;
  const double Fm15 = (-0.0001409 * t * t - 0.00361 * t - 0.2532) / (0.09216 * t + 1);
  const double Fm1 = (0.05614 * t + 4.6782) / (-3.07e-05 * t * t + 0.026069 * t + 1);
  const double Fm05 = -1.127e-05 * t * t + 0.002047 * t - 0.0452;
  const double Fb = Fw_ + Fm15 * m15 + Fm1 * m + Fm05 * sm;

  // the compressibility integral from 70 MPa to P
  const double I = std::log(std::fabs(Eb * P / 7e7 + Fb)) / Eb;
  const double I0 = std::log(std::fabs(Eb + Fb)) / Eb;
  return storeDensity(1000 * rhob0 * std::exp(I - I0));
}

void SpiveyDensityModel::compare_with_model(int which)
{
  std::unique_ptr<DensityModel> other;
  if (which == 0)
    other = std::make_unique<PotterBrown>();
  else if (which == 1)
    other = std::make_unique<MaoDuanSalinityModel>(0);
  else
    return;
  // Tested before the file is opened, so a missing table leaves no empty result file behind. The
  // cast holds because which == 0 created a PotterBrown.
  if (which == 0 && !static_cast<PotterBrown&>(*other).hasTable()) {
    std::fprintf(stderr, "%s", PotterBrown::kNoTableMessage);
    return;
  }
  const std::string name = "res" + std::to_string(which) + ".txt";
  std::FILE* file = openComparisonFile(name);
  if (!file)
    return;
  CNumericLocale cl;
  // The loop limits lie just above the last grid value so that it is included: 13 molalities up to
  // 6, 56 temperatures up to 275 degrees C and 201 pressures up to 2000 bar, 146328 rows in all.
  for (int i = 0; 0.5 * i < 6.01; ++i) {
    const double m = 0.5 * i;
    std::fputs("\n", file);
    other->molality(m);
    molality(m);
    for (int j = 0; 5 * j < 276; ++j) {
      const double t = 5 * j;
      other->temperature(273.15 + t);
      temperature(273.15 + t);
      for (int k = 0; 10 * k < 2001; ++k) {
        const double p = 10 * k;
        other->pressure(p);
        pressure(p);
        // a table without a value there: no density
        double rhoOther = other->calculate_density();
        if (other->errorflag)
          rhoOther = std::nan("");
        const double rho = calculate_density();
        // Percent relative to the other model: 1010 against 1000 gives 1. A NaN on either side
        // carries through to the deviation.
        const double dev = (rho - rhoOther) / rhoOther * 100;
        std::fprintf(file, "%12f %12f %12f %12f %12f %12f \n", t, p, m, printable(rho),
                     printable(rhoOther), printable(dev));
      }
    }
  }
  closeWrittenFile(file, name);
}

void SpiveyDensityModel::compare_with_Wagner_Pruss()
{
  const std::string name = "res.text";
  std::FILE* file = openComparisonFile(name);
  if (!file)
    return;
  WagnerPruss water(kLiquid);
  // Zero molality removes every salt term, so the correlation is compared as pure water.
  molality(0);
  CNumericLocale cl;
  for (int j = 0; 5 * j < 276; ++j) {
    const double t = 5 * j;
    water.FluidPhase::temperature(273.15 + t);
    temperature(273.15 + t);
    for (int k = 0; 10 * k < 2001; ++k) {
      const double p = 10 * k;
      water.Phase::pressure(p);
      pressure(p);
      water.FluidPhase::calculate_molar_volume();
      const double rho = calculate_density();
      // Molar mass (kg/mol) over molar volume (m3/mol) gives kg/m3, the unit of rho: a volume of
      // 1.8015268e-5 gives 1000.
      const double rhoWP = 0.018015268 / water.V;
      const double dev = (rho - rhoWP) / rhoWP * 100;
      std::fprintf(file, "%12f %12f %12f %12f %12f \n", t, p, printable(rho), printable(rhoWP),
                   printable(dev));
    }
  }
  closeWrittenFile(file, name);
}

}  // namespace kaldux
