// The pyroclast-heated expansion: water that stays in thermal contact with the hot magma
// fragments while it expands from state 3 to the external pressure Pex, so that the magma keeps
// heating it. Reversibly, along the heating-decompression path to the saturation crossing
// (state 41) and then to Pex (state 51) with the entropy the cooling magma gives: on the lever
// rule at Tex, or as vapour (no liquid left) or liquid (no steam formed) at the common
// temperature of water and magma; irreversibly, against Pex with the magma's heat in the energy
// balance.
//
// C = M cm / m is the heat capacity (J/(mol K)) of the magma that goes with one mole of water;
// the latent heat and its entropy are negative when the magma cools.
#include <algorithm>
#include <cmath>
#include <memory>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/magma/LowestTrialTemperature.h"
#include "kaldux/magma/MagmaMixture.h"
#include "kaldux/magma/PathFile.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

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

// The water's entropy at t (K) after the reversible expansion from the crossing (t41 K, s41
// J/(mol K)) with the magma at the water's temperature: the entropy that the magma gives up,
// sensible (C J/(mol K) per mole of water) and latent (negative on cooling), goes to the water.
double waterEntropyAfter(const WaterEOS& w, double t41, double t, double s41, double C)
{
  return s41 + C * std::log(t41 / t) -
         w.calculateLatentHeatEntropicTerm(t41, t) * w.M / w.magmaMassRatio;
}

}  // namespace

double WaterEOS::equationForPyroclastEndTemperature(double t, void* data)
{
  if (t < lowestTrialTemperature(*this) || !data) {
    evaluationError = 1;
    return 0;
  }
  const double* d = static_cast<const double*>(data);
  const double t41 = d[0], s41 = d[1], PexBar = d[2], C = d[3];
  set_the_phase_as(static_cast<int>(d[4]) == kLiquid ? kLiquid : kVapour);
  temperature(t);
  pressure(PexBar);
  errorflag = 0;
  calculate_molar_volume();
  if (!errorflag)
    calculate_state_functions();
  if (errorflag || !std::isfinite(S)) {
    errorflag = 0;
    evaluationError = 1;
    return 0;
  }
  return S - waterEntropyAfter(*this, t41, t, s41, C);
}

double WaterEOS::magmaHeatPerMoleOfWater(double from, double to) const
{
  const double C = M * magmaHeatCapacity / magmaMassRatio;
  return C * (from - to) - calculateLatentHeatTerm(from, to) * M / magmaMassRatio;
}

bool WaterEOS::calculateCommonEnd(int kind, double tMagma, double s, double PexBar, double Tlow,
                                  double Thigh)
{
  double data[5] = {tMagma, s, PexBar, M * magmaHeatCapacity / magmaMassRatio,
                    static_cast<double>(kind)};
  Secant solver;
  solver._setEquationToSolve(this,
                             equationMember(&WaterEOS::equationForPyroclastEndTemperature), data);
  solver.set_epsilon(1e-12);
  solver.set_maximum_number_of_iterations(60);
  const double low = std::max(Tlow, lowestTrialTemperature(*this));
  const double top = std::max(Thigh, low + 1);
  solver.set_bounds(low, top);
  solver.set_initial_values(low + 0.5 * (top - low), kind == kLiquid ? low + 0.75 * (top - low)
                                                                     : top);
  const double t = solver.solve();
  if (!solver.good() || !std::isfinite(t) || !(t >= low && t <= top)) {
    errorflag = 1;
    return false;
  }
  // the state of the root itself, solved at (t, PexBar), must close the entropy balance
  evaluationError = 0;
  const double residual = equationForPyroclastEndTemperature(t, data);
  if (evaluationError || !std::isfinite(U) || !(std::fabs(residual) <= 1e-8 * std::fabs(S))) {
    evaluationError = 0;
    errorflag = 1;
    return false;
  }
  errorflag = 0;
  return true;
}

bool WaterEOS::calculateCommonVapourEnd(double tMagma, double s, double PexBar, double Tlow)
{
  // between Tlow, where the water lacks entropy, and the magma's start, where it has more
  // than the balance leaves it: the magma ends no hotter than it started
  return calculateCommonEnd(kVapour, tMagma, s, PexBar, Tlow, tMagma);
}

bool WaterEOS::calculateCommonLiquidEnd(double tMagma, double s, double PexBar, double Thigh)
{
  // between the freezing water and Thigh, the boiling point at PexBar, where the water has
  // more entropy than the balance leaves it
  return calculateCommonEnd(kLiquid, tMagma, s, PexBar, lowestTrialTemperature(*this), Thigh);
}

void WaterEOS::calculateIsothermalExpansionWork(WaterMagmaCalculationResult& r)
{
  if (!r.hasIsothermal)
    return;
  const double m = magmaMassRatio;
  const double C = M * magmaHeatCapacity / m;
  const double Pex = r.Pex * 1e5;  // Pa
  const double v3 = r.v3 * 1e-6;   // m3/mol
  const double perGram = 0.001 / M;
  const double nan = std::nan("");
  r.pyroclastEndRefusal.clear();

  // the lever rule at Pex for s51
  auto lever = [&] {
    r.fl1 = (r.s51 - r.Svex) / (r.Slex - r.Svex);
    r.fvol1 = r.fl1 * r.Vlex / (r.Vvex * (1 - r.fl1) + r.fl1 * r.Vlex);
    r.u51 = r.fl1 * r.Ulex + (1 - r.fl1) * r.Uvex;
  };
  // one phase at Pex at the common end temperature of water and magma, where the water's
  // entropy is what the entropy balance from tMagma and the water's s leaves it: vapour where
  // the lever leaves no liquid, liquid where it leaves no steam; false when it is not found
  auto onePhaseEnd = [&](double tMagma, double s) {
    const bool vapour = r.fl1 < 0;
    if (!(vapour ? calculateCommonVapourEnd(tMagma, s, r.Pex, r.Tex)
                 : calculateCommonLiquidEnd(tMagma, s, r.Pex, r.Tex))) {
      const double low = vapour ? r.Tex : lowestTrialTemperature(*this);
      const double high = vapour ? tMagma : r.Tex;
      CNumericLocale c;
      r.pyroclastEndRefusal = formatC(
          "no %s at %.6g bar between %.6g and %.6g K has the entropy the balance with the magma "
          "leaves the water",
          vapour ? "vapour" : "liquid", printable(r.Pex), printable(std::min(low, high)),
          printable(std::max(low, high)));
      return false;
    }
    r.t51 = T;
    r.p51 = P * 1e-5;
    r.u51 = U;
    r.s51 = S;
    r.fl1 = r.fvol1 = vapour ? 0 : 1;
    return true;
  };

  // heat and work before state 2 reached state 3: isobaric heating counts its work
  const bool isobaric = r.heating == kIsobaricHeating;
  const double heatTo3 = isobaric ? r.q * 1000 * M : r.u3 - r.u2;
  const double workTo3 = isobaric ? r.w2 : 0;
  // to state 51 at Pex, two-phase on the lever rule at Tex or one phase at the common
  // temperature of water and magma, from the water of entropy s when the magma is at tMagma:
  // the magma gives its sensible and latent heat and their entropy between tMagma and t51, and
  // the work is what the water's energy change from state 3 leaves of the heat. The reversible
  // path from state 3 starts with the magma at t3 and the water of entropy s3 (the limit of
  // small steps, whatever state it crosses the saturation curve at)
  auto toTheEnd = [&](double tMagma, double s) {
    r.t51 = r.Tex;
    r.p51 = r.Pex;
    r.s51 = waterEntropyAfter(*this, tMagma, r.t51, s, C);
    lever();
    if (!(r.fl1 >= 0 && r.fl1 <= 1) && !onePhaseEnd(tMagma, s)) {
      r.t51 = r.p51 = r.u51 = r.s51 = r.fl1 = r.fvol1 = nan;
      r.wisot = r.qisot = r.fgrock1 = r.fvogrock1 = nan;
      errorflag = 1;
      return;
    }
    const double magmaHeat = magmaHeatPerMoleOfWater(tMagma, r.t51);
    r.wisot = (workTo3 + (r.u51 - r.u3) - magmaHeat) * perGram;
    r.qisot = (heatTo3 + magmaHeat) * perGram;
    mixtureFractions(r, r.fl1, r.fgrock1, r.fvogrock1);
  };
  // irreversible expansion of state 3 against Pex with the heat of the magma, which starts at
  // t3 with the water: U_end - u3 = -Pex (V_end - v3) + the magma's heat from t3 to the end
  // (two-phase at Tex, else single phase at the common temperature). u3 is the state's own
  // energy, also for a two-phase mixture at the flash point
  auto irreversibleWithMagmaHeat = [&] {
    const double magmaHeat = magmaHeatPerMoleOfWater(r.t3, r.Tex);
    r.fir1 = (Pex * (v3 - r.Vvex) - r.Uvex + magmaHeat + r.u3) /
             ((r.Vlex - r.Vvex) * Pex + (r.Ulex - r.Uvex));
    if (r.fir1 >= 0 && r.fir1 <= 1) {
      const double Vm = r.fir1 * r.Vlex + (1 - r.fir1) * r.Vvex;
      r.firv1 = r.fir1 * r.Vlex / Vm;
      r.tir1 = r.Tex;
      r.wir1 = (r.w2 - Pex * (Vm - v3)) * perGram;
      mixtureFractions(r, r.fir1, r.firgrock1, r.firgvrock1);
      return;
    }
    refusal.clear();
    calculateIrreversibleDecompressionFromEnergy(r.t3, v3, r.u3, Pex, C, r.t3);
    r.tir1 = T;
    r.pyroclastIrreversibleRefusal = errorflag ? refusal : std::string();
    if (errorflag) {
      r.wir1 = r.tir1 = nan;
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
  };

  // a cycle without the heating-decompression path still gives its script a file "isoh3"
  auto noPath = [&] {
    if (r.calculatePathsFlag && r.graphic == kScriptIgor)
      writePathFile("isoh", "3", kNoPyroclastHeatedExpansion);
  };

  if (isobaric && (r.isobaricType == kMetastableLiquid || r.isobaricType == kTwoPhaseAtFlash)) {
    // state 4 of the isobaric heating is the crossing, reached on the isentrope of state 3 with
    // no heat: a liquid superheated at p3 is inside the saturation curve and boils from state 3
    // itself, a subcooled one decompressed to it cools. The magma stays at t3 either way and
    // gives its heat and entropy from t3
    r.biphasicDecompression1 = 1;
    r.t41 = r.t4;
    r.p41 = r.p4;
    r.v41 = r.v4;
    r.s41 = r.s4;
    r.u41 = r.u4;
    toTheEnd(r.t3, r.s41);
    if (!(r.t4 > r.Tex)) {
      // a liquid that reaches Pex before it boils passes no state 4: it takes the magma's heat
      // at Pex, as a liquid to the common temperature, or to its boiling point there (state 41,
      // the saturated liquid at Pex) and on to state 51
      const bool boils = r.fl1 < 1;
      r.biphasicDecompression1 = boils ? 1 : 0;
      r.t41 = boils ? r.Tex : 0;
      r.p41 = boils ? r.Pex : 0;
      r.v41 = boils ? 1e6 * r.Vlex : 0;
      r.s41 = boils ? r.Slex : 0;
      r.u41 = boils ? r.Ulex : 0;
      r.h41 = boils ? r.Hlex : 0;
    }
    irreversibleWithMagmaHeat();
    noPath();
    return;
  }

  // state 3 at the external pressure already (water heated at the surface): no decompression,
  // and the magma, at the water's temperature, gives nothing more; state 51 is state 3
  temperature(r.t3);
  volume(v3);
  calculate_pressure();
  calculate_state_functions();
  if (!(P > Pex * (1 + 1e-9))) {
    r.biphasicDecompression1 = 0;
    r.t41 = 0;
    r.t51 = r.t3;
    r.p51 = P * 1e-5;
    r.s51 = S;
    r.u51 = U;
    r.wisot = workTo3 * perGram;
    r.qisot = heatTo3 * perGram;
    const bool liquid = S < Sc;
    r.fl1 = r.fvol1 = liquid ? 1 : 0;
    r.fgrock1 = steamMassWithMagma(r.waterMass, liquid ? 1 : 0);
    r.fvogrock1 = liquid ? 0 : vapourVolumeWithMagma(r.waterMass, V);
    irreversibleWithMagmaHeat();
    noPath();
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
  const double lowest = lowestTrialTemperature(*this);
  calculateHeatingDecompression(v3, r.t3, lowest, magmaTemperature, Pex, format, suffix, array);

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
    toTheEnd(r.t3, r.s3);
  } else if (endFlag != 1) {
    // the path stopped above Pex without meeting the saturation curve: no end state
    CNumericLocale c;
    const std::string where =
        !(T > lowest) ? formatC("at the lowest temperature served, %.6g K", printable(lowest))
                      : std::string("without a state of the path beyond");
    r.pyroclastEndRefusal =
        formatC("the heating-decompression path from state 3 (%.6g K, %.6g bar) stopped at "
                "%.6g K and %.6g bar, above the surface pressure, %s",
                printable(r.t3), printable(r.p3), printable(T), printable(P * 1e-5),
                where.c_str());
    r.biphasicDecompression1 = 0;
    r.t41 = 0;
    r.t51 = r.p51 = r.u51 = r.s51 = r.fl1 = r.fvol1 = nan;
    r.wisot = r.qisot = r.fgrock1 = r.fvogrock1 = nan;
    errorflag = 1;
  } else {
    // single phase down to Pex: the end state of the path in the limit of small steps
    r.biphasicDecompression1 = 0;
    r.t41 = 0;
    toTheEnd(r.t3, r.s3);
    if (!errorflag && (r.fl1 == 0 || r.fl1 == 1)) {
      const bool liquid = r.fl1 == 1;
      r.fgrock1 = steamMassWithMagma(r.waterMass, liquid ? 1 : 0);
      r.fvogrock1 = liquid ? 0 : vapourVolumeWithMagma(r.waterMass, V);
    }
  }

  irreversibleWithMagmaHeat();
}

}  // namespace kaldux
