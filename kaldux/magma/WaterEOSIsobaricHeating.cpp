// Water heated at constant pressure: the printed work P (V1 - V0) of heating between two
// temperatures, and the heat balance between a kilogram of magma and the water (with its
// sediment) that it heats at the pressure of a cycle's state 2.
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "kaldux/magma/StateJudge.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/IceStability.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Isobaric outcomes of a cycle's heating (the record's isobaricType).
constexpr char kMetastableLiquid = 1;
constexpr char kVapourOutcome = 3;
constexpr char kOnePhaseAtP2 = 4;

struct HeatedState {
  double H, U, S, V;  // J/mol, J/(mol K), m3/mol
};

}  // namespace

// ---- Printed isobaric heating work -------------------------------------------------------------

void WaterEOS::isobaricHeatingPhaseKinds(double Pbar, double T0, double T1, int& kind0,
                                         int& kind1)
{
  // at and above the critical pressure water does not boil: one fluid, solved as liquid kind
  kind0 = kind1 = kLiquid;
  if (!(Pbar < 1e-5 * criticalPressure))
    return;
  calculateTheSaturationTemperature(Pbar, 0);
  if (!errorflag) {
    const double Ts = T;
    kind0 = T0 < Ts ? kLiquid : kVapour;
    kind1 = T1 < Ts ? kLiquid : kVapour;
    // an end below the model's lowest saturated state lies on no side of its boiling point
    // (water below 233.5929 K, vapour below its vapour spinodal): its stable state there
    for (auto [t, kind] : {std::pair{T0, &kind0}, std::pair{T1, &kind1}})
      if (t < lowestSaturationTemperature)
        if (const int stable = stableKindAtTP(t, Pbar); stable != kPhaseUnset)
          *kind = stable;
    return;
  }
  // no boiling point at P (below the lowest pressure of a model's saturation, 2.05 bar in
  // Anderko's): each end is the model's stable state there, the liquid where it has none
  for (auto [t, kind] : {std::pair{T0, &kind0}, std::pair{T1, &kind1}})
    if (const int stable = stableKindAtTP(t, Pbar); stable != kPhaseUnset)
      *kind = stable;
}

void WaterEOS::calculateIsobaricHeatingState(double Pbar, double t, int kind, bool retry)
{
  pressure(Pbar);
  temperature(t);
  set_the_phase_as(kind);
  calculate_molar_volume();
  if (errorflag && retry) {
    Vl0 = 1.6e-5;
    calculate_molar_volume();
  }
  calculate_state_functions();
}

void WaterEOS::calculateIsobaricHeatingWork(double Pbar, double T0, double T1)
{
  CNumericLocale c;
  int kind0, kind1;
  isobaricHeatingPhaseKinds(Pbar, T0, T1, kind0, kind1);
  // the initial state gets a second try from a dense liquid; a state that is not found ends
  // the calculation before anything is reported
  auto solveState = [&](double t, int kind, bool retry) {
    calculateIsobaricHeatingState(Pbar, t, kind, retry);
    if (!errorflag && !(std::isfinite(H) && std::isfinite(U) && std::isfinite(S) && V > 0))
      errorflag = 1;
    if (errorflag) {
      // why, as TP says it: the stable-state search names what the model refuses there
      std::string why;
      if (stableKindAtTP(t, Pbar) == kPhaseUnset)
        why = refusal;
      errorflag = 1;
      std::fprintf(stderr, "Isobaric heating: no state of water at %g deg. C and %g bar%s%s; "
                           "nothing is calculated.\n",
                   printable(t - 273.15), printable(Pbar), why.empty() ? "" : ": ", why.c_str());
      return HeatedState{};
    }
    const HeatedState state{H, U, S, V};
    // the state judged as TV and TP judge it: none the model takes for a phase, one it
    // refuses (outside the temperatures it gives water), or a phase water has not there
    if (const std::string why = refusalOfStateAtTP(*this, t, Pbar, state.V); !why.empty()) {
      errorflag = 1;
      std::fprintf(stderr, "Isobaric heating: the state at %g deg. C and %g bar (%.10g cm3/mol) "
                           "%s; nothing is calculated.\n",
                   printable(t - 273.15), printable(Pbar), printable(1e6 * state.V), why.c_str());
    }
    return state;
  };
  const HeatedState s0 = solveState(T0, kind0, true);
  if (errorflag)
    return;
  const HeatedState s1 = solveState(T1, kind1, false);
  if (errorflag)
    return;

  const double perGram = 0.001 / M;
  const double V0 = 1e6 * s0.V, V1 = 1e6 * s1.V;  // cm3/mol
  auto line = [](const char* format, double a, double b) {
    std::printf(format, printable(a), printable(b));
  };
  // below 1 bar in significant digits ("0.00 bar" for 1 mbar)
  std::printf("\nIsobaric heating at a the pressure : %s bar\n", reportNumber(8, 2, Pbar).c_str());
  std::printf("-------------------------------------------------------\n\n");
  line("Initial temperature T0  : %8.2f deg.C  , %8.2f K\n", T0 - 273.15, T0);
  line("Final temperature   T1  : %8.2f deg.C  , %8.2f K\n\n", T1 - 273.15, T1);
  line("                    S0  : %8.2f J/mol/K, %8.2f J/g/K\n", s0.S, s0.S * perGram);
  line("                    S1  : %8.2f J/mol/K, %8.2f J/g/K\n\n", s1.S, s1.S * perGram);
  line("                    H0  : %8.2f J/mol  , %8.2f J/g \n", s0.H, s0.H * perGram);
  line("                    H1  : %8.2f J/mol  , %8.2f J/g \n\n", s1.H, s1.H * perGram);
  line("                    U0  : %8.2f J/mol  , %8.2f J/g \n", s0.U, s0.U * perGram);
  line("                    U1  : %8.2f J/mol  , %8.2f J/g \n\n", s1.U, s1.U * perGram);
  line("                    V0  : %8.2f cm3/mol, %8.2f cm3/g \n", V0, V0 * perGram);
  line("                    V1  : %8.2f cm3/mol, %8.2f cm3/g \n\n", V1, V1 * perGram);
  std::printf("                  rho0  : %8.2f kg/m3\n", printable(1e6 * M / V0));
  std::printf("                  rho1  : %8.2f kg/m3\n\n", printable(1e6 * M / V1));
  std::printf("Isobaric heating work   : %8.2f J/g H2O\n\n",
              printable(((s1.H - s0.H) - (s1.U - s0.U)) * perGram));
  // water below its melting temperature is supercooled: ice is the stable phase there
  for (const auto& [which, t, state] : {std::tuple{"Initial", T0, s0}, std::tuple{"Final", T1, s1}})
    if (const std::string ice = iceNote(*this, t, Pbar, state.V); !ice.empty())
      std::printf("%s state (%.2f C, %.10g bar): %s\n\n", which, printable(t - 273.15),
                  printable(Pbar), ice.c_str());
}

// ---- Heat balance of isobaric heating by magma -------------------------------------------------

double WaterEOS::equationForIsobaricHeating(double t, void* record)
{
  if (!record) {
    evaluationError = 1;
    return 0;
  }
  const WaterMagmaCalculationResult& r = *static_cast<const WaterMagmaCalculationResult*>(record);
  const double m = magmaMassRatio, cm = magmaHeatCapacity, Tm = magmaTemperature;
  auto reject = [this] {
    evaluationError = 1;
    return 0.0;
  };
  // heat given up by the magma less the heat taken up by the sediment
  auto magmaAndSediment = [&] {
    return cm * (Tm - t) - calculateLatentHeatTerm(Tm, t) - (t - r.Ts) * m * r.sediTerm;
  };

  if (r.isobaricType == kOnePhaseAtP2) {
    // steam at state 2 stays steam; at and above the model's critical pressure the fluid is
    // taken as vapour from its critical temperature on; just below that pressure, where the
    // water boils within a kelvin of that temperature, the stable water at (t, p2)
    const double Tc = criticalTemperature;
    bool steam = r.s2 > Sc || !(t < Tc);
    if (!(r.s2 > Sc) && r.p2 < 1e-5 * criticalPressure && t > Tc - 1) {
      steam = stableKindAtTP(t, r.p2) == kVapour;
      errorflag = 0;
    }
    temperature(t);
    pressure(r.p2);
    set_the_phase_as(steam ? kVapour : kLiquid);
    calculate_molar_volume();
    if (errorflag)
      return reject();
    calculate_state_functions();
    return magmaAndSediment() - m * (H - r.h2) / M;
  }

  if (t > r.tspi1) {
    // beyond the flash point: the water has taken dqspi and is vapour at pspi
    if (r.isobaricType == kMetastableLiquid)
      return reject();
    temperature(t);
    pressure(r.pspi);
    set_the_phase_as(kVapour);
    calculate_molar_volume();
    calculate_state_functions();
    return magmaAndSediment() - m * r.dqspi / M - m * (H - r.hvspi) / M;
  }

  if (t <= r.t2 || r.isobaricType == kVapourOutcome ||
      (r.isobaricType == kMetastableLiquid && t > r.tspi))
    return reject();

  // liquid between state 2 and its limit; a volume past the liquid spinodal is no liquid
  initializeSaturationVolumesFromT("H2O", t);
  set_the_phase_as(kLiquid);
  Vl0 -= 1e-8;
  auto solveLiquid = [&] {
    temperature(t);
    pressure(r.p2);
    calculate_molar_volume();
    if (!errorflag && V > r.vspi)
      errorflag = 1;
    return !errorflag;
  };
  if (!solveLiquid()) {
    errorflag = 0;
    Vl0 = 1.8e-5;
    if (!solveLiquid())
      return reject();
  }
  calculate_state_functions();
  return magmaAndSediment() - m * (H - r.h2) / M;
}

}  // namespace kaldux
