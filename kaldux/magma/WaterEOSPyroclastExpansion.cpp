// The pyroclast-heated expansion: water that stays in thermal contact with the hot magma
// fragments while it expands from state 3 to the external pressure Pex, so that the magma keeps
// heating it. Reversibly, along the heating-decompression path to the saturation crossing
// (state 41) and then on the lever rule at Pex (state 51) with the entropy the cooling magma
// gives; irreversibly, against Pex with the magma's heat in the energy balance.
//
// C = M cm / m is the heat capacity (J/(mol K)) of the magma that goes with one mole of water;
// the latent heat and its entropy are negative when the magma cools.
#include <cmath>
#include <memory>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/magma/MagmaMixture.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

constexpr double kCriticalPressureBar = 221;

// Isobaric outcomes whose state 4 comes from the isobaric heating itself.
constexpr char kIsobaricHeating = 1;
constexpr char kMetastableLiquid = 1;
constexpr char kTwoPhaseAtFlash = 2;

// Steam mass and volume fractions of water plus magma for the record's liquid fraction x.
void mixtureFractions(const WaterMagmaCalculationResult& r, double x, double& mass, double& volume)
{
  mass = steamMassWithMagma(r.waterMass, x);
  volume = steamVolumeWithMagma(r.waterMass, x, r.Vlex, r.Vvex);
}

}  // namespace

void WaterEOS::calculateIsothermalExpansionWork(WaterMagmaCalculationResult& r)
{
  if (!r.hasIsothermal)
    return;
  const double m = magmaMassRatio;
  const double C = M * magmaHeatCapacity / m;
  const double Pex = r.Pex * 1e5;  // Pa
  const double v3 = r.v3 * 1e-6;   // m3/mol
  const double perGram = 0.001 / M;

  // s51 from the entropy at the crossing: the water's share of the magma's sensible and latent
  // entropy between t41 and t51 (the latent entropy is negative on cooling, and the water
  // receives it)
  auto endEntropy = [&] {
    return r.s41 + C * std::log(r.t41 / r.t51) -
           calculateLatentHeatEntropicTerm(r.t41, r.t51) * M / m;
  };
  // the lever rule at Pex for s51
  auto lever = [&] {
    r.fl1 = (r.s51 - r.Svex) / (r.Slex - r.Svex);
    r.fvol1 = r.fl1 * r.Vlex / (r.Vvex * (1 - r.fl1) + r.fl1 * r.Vlex);
    r.u51 = r.fl1 * r.Ulex + (1 - r.fl1) * r.Uvex;
  };
  // superheated vapour of entropy s51 at Pex
  auto superheated = [&] {
    double V0;
    if (r.Pex < kCriticalPressureBar) {
      initializeSaturationVolumesFromP("H2O", r.Pex);
      V0 = Vv0;
    } else {
      V0 = 8.31434 * r.t51 / r.Pex * 1e-5;
    }
    calculate_isentropic_point_at_fixed_P(r.Pex, r.s51, r.t51, V0);
    r.p51 = P * 1e-5;
    r.u51 = U;
    r.s51 = S;
    r.fl1 = r.fvol1 = 0;
  };

  // heat and work before state 2 reached state 3: isobaric heating counts its work
  const bool isobaric = r.heating == kIsobaricHeating;
  const double heatTo3 = isobaric ? r.q * 1000 * M : r.u3 - r.u2;
  const double workTo3 = isobaric ? r.w2 : 0;
  // from the crossing (state 41) to the lever rule at Pex (state 51), with the work and heat of
  // the path to the crossing
  auto fromTheCrossing = [&](bool limitAtOne, double pathWork, double pathHeat) {
    r.t51 = r.Tex;
    r.p51 = r.Pex;
    r.s51 = endEntropy();
    lever();
    if (r.fl1 < 0)
      superheated();
    else if (limitAtOne && r.fl1 > 1)
      r.fl1 = r.fvol1 = 1;
    r.wisot = (workTo3 + (r.u51 - r.u41) + C * (r.t51 - r.t41) + pathWork) * perGram;
    r.qisot = (heatTo3 + pathHeat + C * (r.t41 - r.t51)) * perGram;
    mixtureFractions(r, r.fl1, r.fgrock1, r.fvogrock1);
  };

  if (isobaric && (r.isobaricType == kMetastableLiquid || r.isobaricType == kTwoPhaseAtFlash)) {
    // state 4 of the isobaric heating is the crossing
    r.t41 = r.t4;
    r.s41 = r.s4;
    r.u41 = r.u4;
    fromTheCrossing(true, 0, 0);
    // the irreversible expansion is the adiabatic one
    r.wir1 = r.wirr;
    r.fir1 = r.firr;
    r.firv1 = r.firv;
    r.firgrock1 = r.firgrock;
    r.firgvrock1 = r.firgvrock;
    r.tir1 = r.tirr;
    return;
  }

  // the heating-decompression path from state 3; without output unless the record asks for
  // the IGOR file or the array
  char format = kNoOutput;
  const char* suffix = "";
  CurveArray* array = nullptr;
  if (r.calculatePathsFlag && r.graphic == kScriptIgor) {
    format = kIgorText;
    suffix = "3";
  } else if (r.calculatePathsFlag && r.graphic == kScriptResultsLog) {
    r.isentropicCurve1 = std::make_shared<CurveArray>();
    r.isentropicCurve1->reserve(100);
    format = kArrayOutput;
    array = r.isentropicCurve1.get();
  }
  calculateHeatingDecompression(v3, r.t3, 273.15, magmaTemperature, Pex, format, suffix, array);

  if (crossingFlag == 1 && crossingPressure > Pex) {
    // the path meets the saturation curve above Pex: state 41, then the lever rule at Pex
    r.biphasicDecompression1 = 1;
    r.t41 = crossingTemperature;
    r.p41 = crossingPressure * 1e-5;
    r.v41 = crossingVolume * 1e6;
    volume(crossingVolume);
    temperature(r.t41);
    calculate_state_functions();
    r.u41 = U;
    r.h41 = H;
    r.s41 = S;
    fromTheCrossing(false, crossingWork, crossingHeat);
  } else {
    // single phase down to Pex: the end state of the path
    r.biphasicDecompression1 = 0;
    r.t41 = 0;
    r.t51 = endTemperature;
    r.p51 = endPressure * 1e-5;
    temperature(r.t51);
    volume(endVolume);
    calculate_state_functions();
    r.s51 = S;
    r.wisot = (workTo3 + endWork) * perGram;
    r.qisot = (heatTo3 + endHeat) * perGram;
    const double w = r.waterMass;
    const bool liquid = S < kCriticalEntropy;
    r.fl1 = r.fvol1 = liquid ? 1 : 0;
    r.fgrock1 = steamMassWithMagma(w, liquid ? 1 : 0);
    r.fvogrock1 = liquid ? 0 : vapourVolumeWithMagma(w, V);
  }

  // irreversible expansion against Pex with the magma's heat
  const double latent = calculateLatentHeatTerm(r.t3, r.Tex);
  r.fir1 = (Pex * (v3 - r.Vvex) - r.Uvex - C * (r.Tex - r.t3) - latent * M / m + r.u3) /
           ((r.Vlex - r.Vvex) * Pex + (r.Ulex - r.Uvex));
  if (r.fir1 >= 0 && r.fir1 <= 1) {
    const double Vm = r.fir1 * r.Vlex + (1 - r.fir1) * r.Vvex;
    r.firv1 = r.fir1 * r.Vlex / Vm;
    r.tir1 = r.Tex;
    r.wir1 = (r.w2 - Pex * (Vm - v3)) * perGram;
    mixtureFractions(r, r.fir1, r.firgrock1, r.firgvrock1);
    return;
  }
  calculate_irreversible_decompression_point_at_fixed_p(r.t3, v3, Pex, C, r.t3);
  r.tir1 = T;
  if (errorflag) {
    r.wir1 = r.tir1 = std::nan("");
    return;
  }
  r.wir1 = (r.w2 - Pex * (V - v3)) * perGram;
  const double w = r.waterMass;
  if (r.fir1 < 0) {
    r.fir1 = r.firv1 = 0;
    r.firgrock1 = steamMassWithMagma(w, 0);
    r.firgvrock1 = vapourVolumeWithMagma(w, V);
  } else if (r.fir1 > 1) {
    r.fir1 = r.firv1 = 1;
    r.firgrock1 = r.firgvrock1 = 0;
  }
}

}  // namespace kaldux
