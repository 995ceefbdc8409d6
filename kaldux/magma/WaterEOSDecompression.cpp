// Decompression end states of water: the end of an irreversible adiabatic expansion against a
// constant pressure (optionally with the heat of magma fragments that stay in contact with the
// water), the single-phase end of an isentropic decompression to the external pressure, and the
// two-phase state that water reaches when cooling magma gives it entropy. Each operation leaves
// its result as the state of the model.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "kaldux/fluid/KeptState.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/numeric/SideBracket.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Data of the irreversible residual, the five doubles of the plain fluid's balance in its order.
struct IrreversibleData {
  double P;   // external pressure, Pa
  double V0;  // initial molar volume, m3/mol
  double U0;  // initial internal energy, J/mol
  double C;   // heat capacity of the magma fragments per mole of water, J/(mol K)
  double T0;  // initial temperature, K
};

// The irreversible end is searched between these temperatures (K); a cold liquid ends below
// the lower one, supercooled, down to the model's lowest temperature.
constexpr double kIrreversibleLowest = 270;
constexpr double kIrreversibleHighest = 5000;
// Above this part of the model's critical pressure the second search starts on the dense side
// of the critical region, this far (K) below its critical temperature (water: 220 bar, 640 K).
constexpr double kRetryPressureRatio = 2.2e7 / WaterEOS::kPc;
constexpr double kRetryBelowTc = WaterEOS::kTc - 640;
// Below this temperature (K) a state of the reference water beyond its fitted spinodals is
// rejected.
constexpr double kSpinodalTestTemperature = 647.1;

// Whether the state of w at t is beyond a spinodal of the model, no phase: the reference water
// (IAPWS-95, which keeps water's critical point; its isotherms loop inside the spinodals) by
// its fitted spinodal volumes on the side of its critical volume; another model, below its own
// critical temperature, where its own isotherm turns back there (dP/dV not below 0).
bool beyondASpinodal(const WaterEOS& w, double t)
{
  const bool reference =
      w.criticalTemperature == WaterEOS::kTc && w.Vc == WaterEOS::kCriticalVolume;
  if (reference)
    return t < kSpinodalTestTemperature &&
           (w.V < WaterEOS::kCriticalVolume ? w.V > getLiquidSpinodalVolume(t)
                                            : w.V < getVapourSpinodalVolume(t));
  return t < w.criticalTemperature && !(w.dPdV < 0);
}

// Start of the isentropic search at 1 bar from the entropy s (J/(mol K)): T (K), V (cm3/mol).
void decompressionStartFromS(double s, double& T0, double& V0)
{
  const double s2 = s * s, s3 = s2 * s, s4 = s3 * s;
  if (s < 80) {
    T0 = 273.659806462177 + 3.67342651147889 * s + 0.00874583949770701 * s2 +
         0.000819847818261005 * s3 - 9.83392297672252e-06 * s4;
    V0 = 17.9544407528188 - 0.0200811804440964 * s + 0.00475808652754809 * s2 -
         0.000134674798574998 * s3 + 1.68220654519188e-06 * s4;
  } else if (s < 120) {
    T0 = 5452.38245114357 - 233.76137800964 * s + 4.13209783808221 * s2 -
         0.0313405540910668 * s3 + 8.53479043859908e-05 * s4;
    V0 = 1.5 * std::exp(-4.34574556245161 - 0.0429686162063548 * s + 0.00233307262688447 * s2 -
                        1.14421092321056e-05 * s3 + 1.95004167959864e-08 * s4);
  } else {
    T0 = 373.15;
    V0 = 373.15 * kGasConstant * 10;  // the ideal gas at 1 bar
  }
}

// The lowest end temperature (K) of an irreversible expansion of w.
double irreversibleLowest(const WaterEOS& w)
{
  return w.Tmin > 0 ? std::fmin(kIrreversibleLowest, w.Tmin) : kIrreversibleLowest;
}

}  // namespace

// ---- Irreversible expansion against a constant pressure ----------------------------------------

double WaterEOS::equationForIrreversibleDecompression(double t, void* data)
{
  // the fluid's balance (U - U0) + C (T - T0) + Pex (V - V0) at the liquid-kind state
  // (T, Pex); its data block has the same five doubles
  const double startVolume = Vl0;
  const double balance = FluidPhase::equationForIrreversibleDecompression(t, data);
  if (evaluationError)
    return 0;
  if (U < 0 || beyondASpinodal(*this, t)) {
    Vl0 = startVolume;  // no start from a state that is no water
    errorflag = 1;
    evaluationError = 1;
    return 0;
  }
  // the latent heat of the magma fragments cooled from T0 to T, per mole of water
  const IrreversibleData& d = *static_cast<const IrreversibleData*>(data);
  const double latent = d.C != 0 ? calculateLatentHeatTerm(d.T0, t) : 0;  // J per kg of magma
  return latent != 0 ? balance + latent * M / magmaMassRatio : balance;
}

namespace {

// The boiling point (K) at PexPa of the saturated pair just found there, w left at its vapour
// (w.P the pair's pressure): next to the critical pressure the pair is accepted a little below
// Pex (by up to 1e-7 of it), and the isobar boils that pressure difference over the slope of
// the saturation curve (Clapeyron) higher.
double boilingPointAtPex(const WaterEOS& w, const SaturatedPair& sat, double PexPa)
{
  const double slope = (sat.Sv - sat.Sl) / (sat.Vv - sat.Vl);  // Pa/K
  const double below = PexPa - w.P;
  return below > 0 && slope > 0 && std::isfinite(below / slope) ? sat.T + below / slope : sat.T;
}

// Whether w's state at Pex lies on the liquid (or vapour) side of the saturated pair sat found
// there, boiling at tBoil: up to the saturated state, and beyond the pair (found below Pex) up
// to the boiling point at Pex on its side of the critical volume.
bool onItsSideOfTheSaturation(const WaterEOS& w, const SaturatedPair& sat, double tBoil,
                              bool liquid)
{
  const double t = 1e-9 * sat.T;
  if (liquid)
    return w.T <= tBoil + t &&
           w.V <= (w.T <= sat.T + t ? sat.Vl * (1 + 1e-9) : std::fmin(w.Vc, sat.Vv));
  return w.T >= sat.T - t &&
         w.V >= (w.T >= tBoil - t ? std::fmax(w.Vc, sat.Vl) : sat.Vv * (1 - 1e-9));
}

// The fragments' latent heat from T0 to t per mole of water (J/mol), 0 where they give none
// (no fragments, or no latent heat with no magma mass ratio set).
double magmaLatentPerMole(const WaterEOS& w, const IrreversibleData& d, double t)
{
  const double latent = d.C != 0 ? w.calculateLatentHeatTerm(d.T0, t) : 0;  // J/kg of magma
  return latent != 0 ? latent * w.M / w.magmaMassRatio : 0;
}

// (U - U0) + C (T - T0) + Pex (V - V0) and the fragments' latent heat at the state of t (K)
// and Pex on the liquid or the vapour side, w left there; NaN where the side has none.
double balanceOnSide(WaterEOS& w, const IrreversibleData& d, double t, bool liquid)
{
  w.set_the_phase_as(liquid ? kLiquid : kVapour);
  if (liquid)
    w.Vl0 = 1.8e-5;
  w.temperature(t);
  w.pressure(1e-5 * d.P);
  w.errorflag = 0;
  w.calculate_molar_volume();
  if (w.errorflag)
    return std::nan("");
  w.calculate_state_functions();
  return w.U - d.U0 + d.C * (t - d.T0) + d.P * (w.V - d.V0) + magmaLatentPerMole(w, d, t);
}

// Next to the critical point the balance of an irreversible expansion rises steeply with T
// (the heat capacity diverges) and its end may lie within a nanokelvin of the saturation, where
// the secant steps across it onto the other phase. The end is bracketed on its side of the
// saturated states at Pex, where the balance rises with T, and finished by Newton steps in T
// and V on P = Pex and a zero balance, whose derivatives stay finite there. errorflag clear
// when the model is left at that end, set otherwise.
void bracketIrreversibleEnd(WaterEOS& w, const IrreversibleData& d)
{
  const double PexBar = 1e-5 * d.P;
  w.errorflag = 0;
  const SaturatedPair sat = w.calculateSaturatedPairAtP(PexBar);
  if (w.errorflag || !std::isfinite(sat.T) || !(sat.Vl < sat.Vv)) {
    // the saturation's own reason, where it gives one (the model's pairs end below Pex)
    const std::string why = w.errorflag && !w.refusal.empty() ? ": " + w.refusal : "";
    w.refusal = formatC("no saturated states of water at %g bar", printable(PexBar)) + why;
    w.errorflag = 1;
    return;
  }
  const double tBoil = boilingPointAtPex(w, sat, d.P);
  auto balance = [&](double t, bool liquid) { return balanceOnSide(w, d, t, liquid); };
  // a liquid end lies at most at the boiling point at Pex, above the pair found below it
  double top = sat.T;
  bool liquid = balance(sat.T, true) >= 0;
  if (!liquid && tBoil > sat.T && balance(tBoil, true) >= 0) {
    liquid = true;
    top = tBoil;
  }
  if (!liquid && !(balance(sat.T, false) <= 0)) {
    w.refusal = formatC("the end at %g bar is a mixture of saturated liquid and vapour: the "
                        "liquid boiling there at %.6f K has less enthalpy and the vapour more "
                        "than the expansion leaves",
                        printable(PexBar), printable(tBoil));
    w.errorflag = 1;  // a two-phase end, or no state at the saturation
    return;
  }
  // from the top of the liquid down, or from the saturated vapour up; a step beyond the
  // states of the side (a cold liquid at Pex ends at its spinodal) closes the bracket between
  // it and the last state
  const SideBracket b = bracketRootOnSide([&](double t) { return balance(t, liquid); },
                                          liquid ? top : sat.T, liquid,
                                          liquid ? irreversibleLowest(w) : kIrreversibleHighest);
  if (std::isfinite(b.gap)) {
    w.refusal = formatC("no %s at %.9g K and %g bar inside the bracket of the end",
                        liquid ? "liquid" : "vapour", printable(b.gap), printable(PexBar));
    w.errorflag = 1;
    return;
  }
  if (!b.bracketed) {
    const double last = b.last;
    w.refusal = std::isfinite(b.none)
                    ? formatC("the %s at %g bar has %s enthalpy than the expansion leaves "
                              "up to its last state, at %.6g K",
                              liquid ? "liquid" : "vapour", printable(PexBar),
                              liquid ? "more" : "less", printable(last))
                    : formatC("no %s end at %g bar between %g K and %g K",
                              liquid ? "liquid" : "vapour", printable(PexBar),
                              printable(liquid ? last : top), printable(liquid ? top : last));
    w.errorflag = 1;
    return;
  }
  const double lo = b.lo, hi = b.hi;
  double g = balance(0.5 * (lo + hi), liquid);
  const double tolerance = irreversibleBalanceTolerance(
      d.U0, d.P * d.V0, d.C, std::fmax(d.T0, 0.5 * (lo + hi)));  // J/mol
  auto isTheEnd = [&] {
    return std::isfinite(g) && std::fabs(g) <= tolerance && w.dPdV < 0 &&
           std::fabs(w.P - d.P) <= 1e-7 * d.P + 1e-9 * w.V * -w.dPdV &&
           onItsSideOfTheSaturation(w, sat, tBoil, liquid);
  };
  for (int k = 0; k < 8 && !isTheEnd(); ++k) {
    const double fP = w.P - d.P;
    const double a = w.dPdT, b = w.dPdV;
    const double c = w.Cv + d.C, e = w.T * w.dPdT - w.P + d.P;
    const double det = a * e - b * c;
    if (!std::isfinite(det) || det == 0)
      break;
    w.temperature(w.T + (b * g - e * fP) / det);
    w.volume(w.V + (c * fP - a * g) / det);
    w.calculate_state_functions();
    g = w.U - d.U0 + d.C * (w.T - d.T0) + d.P * (w.V - d.V0) +
        magmaLatentPerMole(w, d, w.T);
  }
  w.errorflag = isTheEnd() ? 0 : 1;
  if (w.errorflag)
    w.refusal = formatC("the search ended off the isobar of %g bar, the energy balance or the "
                        "%s side",
                        printable(PexBar), liquid ? "liquid" : "vapour");
}

// Why the model refuses w's state as the stable water at PexBar (its judge of the stable state
// at T and P), empty where it does not; w's state, errorflag and refusal are kept.
std::string refusalAsWaterAtPex(WaterEOS& w, double PexBar)
{
  const double t = w.T, v = w.V;
  const KeptState kept(w, true);
  if (!w.refusesState(t, PexBar, v, true))
    return "";
  return formatC("the end at %.7g K and %g bar, %.5g kg/m3, is refused: ", printable(t),
                 printable(PexBar), printable(w.M / v)) +
         w.refusal;
}

// The judge of w's state, a root of the balance at PexPa, as the stable water there.
struct RootAtPex {
  // below the model's critical pressure, where it serves the saturated pair at Pex: a liquid
  // superheated past its boiling point there or a vapour supercooled below it
  bool unstable = false;
  // elsewhere (Pex at or above the model's critical pressure, or its pair at Pex not served):
  // why the model refuses the state as the stable water at (T, Pex); empty where it does not
  std::string refused;
};
RootAtPex judgeRootAtPex(WaterEOS& w, double PexPa)
{
  const double t = w.T, v = w.V, PexBar = 1e-5 * PexPa;
  RootAtPex r;
  const KeptState kept(w, true);
  if (PexPa < w.criticalPressure) {
    w.errorflag = 0;
    const SaturatedPair sat = w.calculateSaturatedPairAtP(PexBar);
    if (!w.errorflag && std::isfinite(sat.T) && sat.Vl < sat.Vv) {
      const double tBoil = boilingPointAtPex(w, sat, PexPa);
      w.temperature(t);
      w.volume(v);
      r.unstable = !onItsSideOfTheSaturation(w, sat, tBoil, true) &&
                   !onItsSideOfTheSaturation(w, sat, tBoil, false);
      return r;
    }
    w.temperature(t);
    w.volume(v);
  }
  r.refused = refusalAsWaterAtPex(w, PexBar);
  return r;
}

// The end on the other side of a root the judge refused at (tRefused K, vRefused m3/mol),
// where the model serves no saturated pair at Pex: below a liquid-like root (denser than
// water's critical density) the vapour, less dense, whose balance lies above the liquid's at
// one T; above a gas-like root the liquid, denser. errorflag clear where w is left at an end
// there that closes the balance on the isobar and that the judge lets through.
void endOnTheOtherSide(WaterEOS& w, const IrreversibleData& d, double tRefused, double vRefused)
{
  const bool liquid = !(vRefused < WaterEOS::kCriticalVolume);
  auto g = [&](double t) {
    const double b = balanceOnSide(w, d, t, liquid);
    return (liquid ? w.V < vRefused : w.V > vRefused) ? b : std::nan("");
  };
  // the other side at the refused root's T, on the far side of zero from the root's
  const double g0 = g(tRefused);
  const SideBracket b =
      (liquid ? g0 < 0 : g0 > 0)
          ? bracketRootOnSide(g, tRefused, !liquid,
                              liquid ? kIrreversibleHighest : irreversibleLowest(w))
          : SideBracket{};
  if (!b.bracketed) {
    w.errorflag = 1;
    return;
  }
  const double t = 0.5 * (b.lo + b.hi);
  const double end = g(t);
  const bool closes =
      std::fabs(end) <= irreversibleBalanceTolerance(d.U0, d.P * d.V0, d.C, std::fmax(d.T0, t)) &&
      w.dPdV < 0 && std::fabs(w.P - d.P) <= 1e-7 * d.P + 1e-9 * w.V * -w.dPdV;
  w.errorflag = closes && judgeRootAtPex(w, d.P).refused.empty() ? 0 : 1;
}

}  // namespace

void WaterEOS::calculate_irreversible_decompression_point_at_fixed_p(double T0, double V0,
                                                                     double Pex, double C,
                                                                     double Tstart)
{
  temperature(T0);
  volume(V0);
  calculate_state_functions();
  calculateIrreversibleDecompressionFromEnergy(T0, V0, U, Pex, C, Tstart);
}

void WaterEOS::calculateIrreversibleDecompressionFromEnergy(double T0, double V0, double U0,
                                                            double Pex, double C, double Tstart)
{
  Secant solver;
  IrreversibleData data{Pex, V0, U0, C, T0};
  solver._setEquationToSolve(
      this, equationMember(&WaterEOS::equationForIrreversibleDecompression), &data);
  solver.set_maximum_number_of_iterations(50);
  // the second trial below the start: a start at the top of the model's range (its state 3 at
  // the highest temperature it describes) has no state above it
  solver.set_initial_values(Tstart, Tstart - 1e-4);
  solver.set_epsilon(1e-13);
  solver.set_oscillationflag(1);
  // errorflag tells a failed solve, a last trial that was no water, or a root that is not
  // the stable water at Pex: a liquid superheated past its boiling point there, or, where the
  // model serves no saturated pair at Pex, a state the model's judge refuses as water's
  bool unstableRoot = false;
  std::string refusedRoot;  // the judge's reason for the first root it refused, at:
  double refusedT = 0, refusedV = 0;
  auto solve = [&] {
    solver.set_bounds(irreversibleLowest(*this), kIrreversibleHighest);
    errorflag = 0;
    solver.solve();
    if (!solver.good()) {
      errorflag = 1;
      return;
    }
    if (errorflag)
      return;
    const RootAtPex root = judgeRootAtPex(*this, Pex);
    if (root.unstable) {
      unstableRoot = true;
      errorflag = 1;
    } else if (!root.refused.empty()) {
      if (refusedRoot.empty()) {
        refusedRoot = root.refused;
        refusedT = T;
        refusedV = V;
      }
      errorflag = 1;
    }
  };
  solve();
  if (!errorflag)
    return;
  // the stable end is bracketed on its side of the saturation at once
  if (unstableRoot) {
    bracketIrreversibleEnd(*this, data);
    return;
  }

  // once more, from the dense side just below the critical pressure, else from a vapour-like
  // liquid start volume: a root on the other side of a refused one is taken where the judge
  // lets it through
  if (Pex > kRetryPressureRatio * criticalPressure) {
    solver.set_initial_value(criticalTemperature - kRetryBelowTc);
  } else {
    solver.set_initial_value(590);
    Vl0 = 0.00026;
  }
  solver.set_variations_limit(10);
  solve();
  if (!errorflag)
    return;
  // the model's pair at Pex is not served: the other side of the refused root, where the
  // judge lets its end through, else the judge's reason
  if (!refusedRoot.empty()) {
    endOnTheOtherSide(*this, data, refusedT, refusedV);
    if (errorflag)
      refusal = refusedRoot;
    return;
  }
  if (Pex < criticalPressure)
    bracketIrreversibleEnd(*this, data);
  else
    refusal = formatC("the search found no state of water at %g bar that closes the energy "
                      "balance",
                      printable(1e-5 * Pex));
}

// ---- Isentropic end state at the external pressure ---------------------------------------------

namespace {

// The search for a vapour end goes no higher (K); a liquid end is searched from the melting
// point (K) on, and below it down to the lowest temperature of the model, supercooled as a fast
// expansion leaves it.
constexpr double kHighestEndTemperature = 6000;
constexpr double kMeltingTemperature = 273.15;
// An end state has the asked entropy within this much (J/(mol K)) and this part of it, and
// the asked pressure within this part of it or within the pressure change of this part of its
// volume (a liquid's pressure follows its volume some 1e4 times more steeply than a gas's).
constexpr double kEntropyTolerance = 1e-7;
constexpr double kRelativeEntropyTolerance = 1e-9;
constexpr double kRelativePressureTolerance = 1e-7;
constexpr double kRelativeVolumeTolerance = 1e-9;
// Gas constant (J/(mol K)) and the heat capacity at constant pressure of steam (J/(mol K)) of
// the ideal-gas starts.
constexpr double kR = kGasConstant;
constexpr double kSteamCp = 36;

// The side on which the one-phase end of an entropy lies at one external pressure.
struct EndSide {
  bool saturationKnown = false;  // Pex below the critical pressure and its saturation solved
  bool liquid = false;           // with saturationKnown: the end is liquid, else vapour
  SaturatedPair sat;             // with saturationKnown
  double tBoil = 0;              // with saturationKnown: the boiling point at Pex (K)
};

}  // namespace

void WaterEOS::calculateAtmosphericDecompressionPoint(double s, double PexBar)
{
  CNumericLocale c;
  // the first root of a start that the point solve refused, with its T and V: why the state
  // of entropy s that the starts reach is none
  std::string refusedRoot;
  const std::string before = refusal;  // kept where the end is found
  auto fail = [&](const char* why) {
    refusal = formatC("no single phase of water at %g bar has the entropy %.4f J/(mol K) (%s)",
                      printable(PexBar), printable(s), why);
    if (!refusedRoot.empty())
      refusal += "; " + refusedRoot;
    std::fprintf(stderr, "Failed to find decompression point %f: %s.\n",
                 printable(magmaMassRatio), refusal.c_str());
    errorflag = 1;
  };
  if (!std::isfinite(s) || !(PexBar > 0) || !std::isfinite(PexBar)) {
    fail("no such state asked for");
    return;
  }

  // the saturated states at Pex tell the side: liquid at or below their liquid's entropy,
  // vapour at or above their vapour's, none between them (false then)
  EndSide side;
  bool sideFound = false;
  const double sTolerance = kEntropyTolerance + kRelativeEntropyTolerance * std::fabs(s);
  auto findSide = [&] {
    if (!sideFound && PexBar < criticalPressure * 1e-5) {
      errorflag = 0;
      side.sat = calculateSaturatedPairAtP(PexBar);
      side.saturationKnown = !errorflag && std::isfinite(side.sat.T) &&
                             std::isfinite(side.sat.Sl) && std::isfinite(side.sat.Sv) &&
                             side.sat.Sl < side.sat.Sv;
      side.liquid = s < 0.5 * (side.sat.Sl + side.sat.Sv);
      side.tBoil = side.saturationKnown ? boilingPointAtPex(*this, side.sat, 1e5 * PexBar)
                                        : side.sat.T;
    }
    sideFound = true;
    if (side.saturationKnown && s > side.sat.Sl + sTolerance && s < side.sat.Sv - sTolerance) {
      fail("it lies between the saturated liquid and vapour, a two-phase mixture");
      return false;
    }
    return true;
  };

  // the model's state is the stable water of entropy s at Pex on its side
  auto isTheEnd = [&] {
    if (!std::isfinite(T) || !std::isfinite(V) || !std::isfinite(S) || !std::isfinite(U) ||
        !(std::fabs(S - s) <= sTolerance) ||
        !(std::fabs(P - 1e5 * PexBar) <=
          kRelativePressureTolerance * 1e5 * PexBar + kRelativeVolumeTolerance * V * -dPdV) ||
        !(dPdV < 0) || T < Tmin)
      return false;
    if (!side.saturationKnown) {
      // no pair served at Pex: the judge of the stable water there
      if (!(T >= criticalTemperature || V <= Vc))
        return false;
      const std::string judged = refusalAsWaterAtPex(*this, PexBar);
      if (judged.empty())
        return true;
      if (refusedRoot.empty())
        refusedRoot = judged;
      return false;
    }
    return onItsSideOfTheSaturation(*this, side.sat, side.tBoil, side.liquid);
  };

  // from the start values fitted in S at 1 bar, the volume of a vapour start taken at Pex;
  // once the side is known, from the ideal gas of entropy s above the saturated vapour at Pex
  double T0, V0;
  decompressionStartFromS(s, T0, V0);
  V0 *= 1e-6;
  if (s >= 120)
    V0 = kR * T0 / (1e5 * PexBar);
  const double starts[][2] = {
      {T0, V0},       {T0 + 50, V0},  {T0 + 100, V0},      {T0 + 150, V0}, {T0 + 200, V0},
      {T0 + 250, V0}, {T0 + 300, V0}, {T0 - 5, V0 + 1e-5}, {650, 5.6e-5},  {0, 0},
  };
  for (const auto& start : starts) {
    double t0 = start[0], v0 = start[1];
    if (t0 == 0) {
      if (!findSide())
        return;
      if (!side.saturationKnown || side.liquid)
        break;
      t0 = side.sat.T * std::exp((s - side.sat.Sv) / kSteamCp);
      v0 = kR * t0 / (1e5 * PexBar);
    }
    calculate_isentropic_point_at_fixed_P(PexBar, s, t0, v0);
    if (errorflag) {
      // a root the judge refused leaves the phase at it and says why in TV's words
      if (refusedRoot.empty() && refusal.rfind("is ", 0) == 0)
        refusedRoot = refusedStateAtTV(formatC("%.6g", printable(T)),
                                       formatC("%.6g", printable(1e6 * V)), refusal);
      continue;
    }
    // the side, then the state found once more
    const double t = T, v = V;
    if (!findSide())
      return;
    temperature(t);
    volume(v);
    calculate_state_functions();
    if (isTheEnd()) {
      errorflag = 0;
      refusal = before;
      return;
    }
  }
  if (!findSide())
    return;

  // where no start reaches it, the end is bracketed in T on its side of the isobar, where S
  // rises with T: S(T, Pex) - s, NaN where the side has no state
  auto excess = [&](double t) {
    const bool liquid = side.saturationKnown ? side.liquid : t < criticalTemperature;
    set_the_phase_as(liquid ? kLiquid : kVapour);
    if (liquid)
      Vl0 = 1.8e-5;
    temperature(t);
    pressure(PexBar);
    calculate_molar_volume();
    if (errorflag)
      return std::nan("");
    calculate_state_functions();
    return S - s;
  };
  double lo = kMeltingTemperature, hi = kHighestEndTemperature;
  if (side.saturationKnown) {
    if (side.liquid)
      hi = side.sat.T * (1 - 1e-12);
    else
      lo = side.sat.T * (1 + 1e-12);
  }
  double gLo = excess(lo);
  double gHi = excess(hi);
  // next to the critical point the end may lie closer to the saturation than that margin: the
  // saturated state itself closes the bracket, else the boiling point at Pex where the
  // saturation was found below it
  if (side.saturationKnown && side.liquid && gHi < -sTolerance) {
    hi = side.sat.T;
    gHi = excess(hi);
    if (gHi < -sTolerance && side.tBoil > hi) {
      hi = side.tBoil;
      gHi = excess(hi);
    }
  } else if (side.saturationKnown && !side.liquid && gLo > sTolerance) {
    lo = side.sat.T;
    gLo = excess(lo);
  }
  // a liquid end below the melting point: supercooled, down to the model's lowest temperature
  for (double t = kMeltingTemperature - 10; gLo > sTolerance && t > Tmin - 10; t -= 10) {
    lo = std::max(t, Tmin);
    gLo = excess(lo);
  }
  if (!(gLo <= sTolerance) && lo < kMeltingTemperature) {
    fail("the end would lie below the lowest temperature of the model's liquid");
    return;
  }
  if (std::isnan(gLo) || std::isnan(gHi)) {
    fail("the search found no state of water there");
    return;
  }
  if (gHi < -sTolerance) {
    if (side.saturationKnown && side.liquid)
      fail(formatC("the liquid at the boiling point, %.9g K, has less entropy: the end is a "
                   "two-phase mixture",
                   printable(side.tBoil))
               .c_str());
    else
      fail("the end would lie above 6000 K");
    return;
  }
  for (int k = 0; k < 200 && hi - lo > 1e-13 * hi; ++k) {
    const double t = 0.5 * (lo + hi);
    const double g = excess(t);
    if (std::isnan(g)) {
      fail("the search found no state of water there");
      return;
    }
    if (g < 0)
      lo = t;
    else
      hi = t;
  }
  excess(0.5 * (lo + hi));
  errorflag = 0;
  // Next to the critical point the isobar's entropy rises by more than the tolerance within
  // that width, and within one digit of T (its heat capacity diverges there, its isotherms
  // are flat): Newton steps in T and V on P = Pex and S = s from the bracketed state, where
  // (dS/dT)v = Cv/T and (dS/dV)t = (dP/dT)v stay finite.
  for (int k = 0; k < 8 && !isTheEnd(); ++k) {
    const double fP = P - 1e5 * PexBar, fS = S - s;
    const double a = dPdT, b = dPdV, c = Cv / T, d = dPdT;
    const double det = a * d - b * c;
    if (!std::isfinite(det) || !(det > 0))
      break;
    temperature(T + (b * fS - d * fP) / det);
    volume(V + (c * fP - a * fS) / det);
    calculate_state_functions();
  }
  errorflag = 0;
  if (!isTheEnd())
    fail("the search ended off the isobar, the entropy or the stable side");
  else
    refusal = before;
}

// ---- Two-phase state of an entropy raised by cooling magma -------------------------------------

double WaterEOS::calculateIsentropicMixtureState(double S0, double T0, double t)
{
  // the entropy that 1/m kg of magma gives up from T0 to T, per mole of water
  const double dS = M * magmaHeatCapacity / magmaMassRatio * std::log(T0 / t);
  calculateTheSaturationPressure(t);
  // no saturation at T: no fraction either (the reason stays in `refusal`)
  if (errorflag)
    return std::numeric_limits<double>::quiet_NaN();
  const double Vls = Vl, Vvs = Vv;
  volume(Vls);
  calculate_state_functions();
  const double Hl = H, Sl = S, Ul = U;
  volume(Vvs);
  calculate_state_functions();
  const double Hv = H, Sv = S, Uv = U;

  const double s = S0 + dS;
  if (s > Sv) {
    calculate_isentropic_point_at_fixed_T(t, s, Vvs);
    if (errorflag) {
      refusal = "no superheated vapour of that entropy was found";
      return std::numeric_limits<double>::quiet_NaN();
    }
    return 0;
  }
  const double x = (s - Sv) / (Sl - Sv);
  V = x * Vls + (1 - x) * Vvs;
  H = x * Hl + (1 - x) * Hv;
  U = x * Ul + (1 - x) * Uv;
  S = s;
  return x;
}

}  // namespace kaldux
