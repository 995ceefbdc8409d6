// Expansion work of saturated liquid water and saturated steam decompressed to an external
// pressure, reversibly (along the isentrope, ending as a lever-rule mixture at Pex) and
// irreversibly (adiabatic expansion against the constant pressure Pex), with the flow work
// (enthalpy drop). Runs on any water model through the FluidPhase operations.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/SaturatedDigits.h"
#include "kaldux/magma/ExternalPressureRange.h"
#include "kaldux/magma/WaterSaturationResult.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/CriticalWindow.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// A saturation temperature or pressure in the report's two decimals, with the digits that tell
// it from the critical one where those two would print it as that (373.9459 deg. C is no
// 373.95, the critical 373.946); the critical state itself in two.
std::string besideCritical(double value, double critical, bool atCriticalState)
{
  const std::string text = atCriticalState ? formatC("%.2f", printable(value))
                                           : numberBeyondBound("%.*f", 2, value, critical);
  return formatC("%6s", text.c_str());
}

// A temperature computed from the one given (its deg. C plus 273.15) as numberBeyondBound prints
// it beside the critical one, where that takes more digits than `precision` (or `always`) with
// as many more as it holds to its rounding: 373.94599993 deg. C is 647.09599993 K, where the
// digits that tell it from Tc alone, 647.0959999 K, name another temperature the console serves.
std::string givenTemperature(const char* format, int precision, double value, double bound,
                             bool always)
{
  std::string shown = numberBeyondBound(format, precision, value, bound);
  if (!always && shown == formatC(format, precision, printable(value)))
    return shown;
  const double rounding = 4 * (std::nextafter(std::fabs(value), INFINITY) - std::fabs(value));
  for (int digits = precision; digits <= 17 && std::isfinite(value); ++digits) {
    const std::string text = formatC(format, digits, printable(value));
    if (text != formatC(format, digits, printable(bound)) &&
        std::fabs(atofC(text) - value) <= rounding)
      return text;
  }
  return shown;
}

std::string givenTemperature(double value, double critical, bool atCriticalState)
{
  return formatC("%6s", atCriticalState ? formatC("%.2f", printable(value)).c_str()
                                        : givenTemperature("%.*f", 2, value, critical, false)
                                              .c_str());
}

// A saturation pressure (bar) as besideCritical prints it, below 1 bar in significant digits
// (the triple point's 0.0061165 bar printed 0.01).
std::string pressureBesideCritical(double Pbar, double critical, bool atCriticalState)
{
  return Pbar < 1 ? reportNumber(6, 2, Pbar) : besideCritical(Pbar, critical, atCriticalState);
}

// A saturated volume or density in the report's four decimals, fewer where it holds fewer
// significant digits (next to the critical point: 55.967 cm3/mol 4e-7 K below IAPWS-95's Tc).
std::string heldDecimals(double value, int digits)
{
  int decimals = 4;
  if (value > 0 && std::isfinite(value))
    decimals = std::clamp(digits - 1 - static_cast<int>(std::floor(std::log10(value))), 0, 4);
  return formatC("%12.*f", decimals, printable(value));
}

// Properties of the current state into the liquid or steam fields of the record; at the
// model's critical state their limits there.
struct PhaseFields {
  double *u, *h, *a, *g, *cv, *cp, *s, *sound, *alpha, *beta, *jt, *delta;
};

void storeState(WaterEOS& w, const PhaseFields& f)
{
  settleAtTheCriticalState(w);
  *f.u = w.U;
  *f.h = w.H;
  *f.a = w.A;
  *f.g = w.G;
  *f.cv = w.Cv;
  *f.cp = w.Cp;
  *f.s = w.S;
  *f.sound = w.soundSpeed;
  *f.alpha = w.dVdT / w.V;
  *f.beta = 1.0 / (w.V * w.dPdV);
  *f.jt = w.JT;
  *f.delta = -w.Cp * w.JT;
}

}  // namespace

double steamVolumePercent(double f, double Vlex, double Vvex)
{
  return 100.0 * f * Vvex / (Vlex * (100.0 - f) + f * Vvex);
}

SaturatedPair WaterEOS::calculateSaturatedPairAtP(double Pbar)
{
  solveSaturationFromP(Pbar);
  SaturatedPair s;
  if (errorflag) {
    // no pair: its sides are not evaluated at the failed solve's last trial state
    const double nan = std::nan("");
    s.T = s.Vl = s.Vv = s.Ul = s.Uv = s.Hl = s.Hv = s.Sl = s.Sv = nan;
    return s;
  }
  s.T = T;
  s.Vl = Vl;
  s.Vv = Vv;
  // the liquid, then the vapour, at the saturation temperature
  auto side = [&](int kind, double v, double& u, double& h, double& entropy) {
    set_the_phase_as(kind);
    volume(v);
    temperature(s.T);
    calculate_state_functions();
    u = U;
    h = H;
    entropy = S;
  };
  side(kLiquid, s.Vl, s.Ul, s.Hl, s.Sl);
  side(kVapour, s.Vv, s.Uv, s.Hv, s.Sv);
  return s;
}

void WaterEOS::calculateSaturatedExpansionWork(double T0, double P0,
                                               WaterSaturationResult* result, double PexBar)
{
  calculateSaturatedExpansionWork(P0 == 0.0 ? SaturationInput::Temperature
                                            : SaturationInput::Pressure,
                                  T0, P0, result, PexBar);
}

void WaterEOS::calculateSaturatedExpansionWork(SaturationInput given, double T0, double P0,
                                               WaterSaturationResult* result, double PexBar,
                                               const SaturationStart* start)
{
  CNumericLocale c;
  const bool report = result == nullptr;
  // a state without a positive temperature or pressure has no saturation: nothing to compute
  if (given == SaturationInput::Temperature ? !(T0 > 0.0) || !std::isfinite(T0)
                                            : !(P0 > 0.0) || !std::isfinite(P0)) {
    errorflag = 1;
    return;
  }
  // the decompression ends as saturated water and steam at the external pressure: on a model
  // whose saturation begins above it (Duan's and Anderko and Pitzer's water boil at 1 bar
  // below their first saturated state) no end state is found, from any start, its critical
  // point too. The report says so before anything; the record keeps the saturation state,
  // with the failure
  if (report)
    if (const ExternalPressureRange ends = externalPressureRange(*this); !ends.holds(PexBar)) {
      std::fprintf(stderr, "No decompression of saturated water to %s bar on this model: %s "
                           "Nothing is calculated.\n",
                   numberAsGiven(PexBar).c_str(),
                   ends.refusal("the external pressure", PexBar).c_str());
      errorflag = 1;
      return;
    }
  if (report)
    std::printf("\n");

  // saturated liquid and steam at the external pressure; a failure there is the call's failure,
  // whatever the solves that follow report
  const SaturatedPair ex = calculateSaturatedPairAtP(PexBar);
  const bool failedAtPex = errorflag != 0;
  const double Vlex = ex.Vl, Vvex = ex.Vv;
  const double Ulex = ex.Ul, Hlex = ex.Hl, Slex = ex.Sl;
  const double Uvex = ex.Uv, Hvex = ex.Hv, Svex = ex.Sv;
  const double Pex = PexBar * 1e5;  // Pa from here on

  // the saturation state
  double Ts;
  double Vls, Vvs;
  if (given == SaturationInput::Temperature) {
    // at the model's critical temperature itself, and within its rounding (crit's digits), the
    // saturation state is the critical point
    if ((T0 >= criticalTemperature || isAtTheCriticalPoint(T0, Vc)) && !start) {
      // the critical temperature named with digits within the model's window of it
      const double foot = criticalTemperature * (1 - kCriticalPointAccuracy);
      const double highest = highestCriticalTemperature(*this);
      if (report) {
        // the critical temperature itself (373.946 deg. C plus 273.15 may round above it) is no
        // temperature above it
        if (T0 > criticalTemperature * (1 + 1e-12))
          std::printf("The temperature (%6.2f deg. C, %6.2f K) is above the critical temperature "
                      "(%s deg. C, %s K).\n\n",
                      T0 - 273.15, T0,
                      formatHighestTaken("%.*f", 3, highest - 273.15, T0 - 273.15,
                                         foot - 273.15, ownCriticalTemperature(*this) - 273.15)
                          .c_str(),
                      formatHighestTaken("%.*f", 3, highest, T0, foot,
                                         ownCriticalTemperature(*this))
                          .c_str());
        std::printf("Saturation properties (critical state):\n");
        std::printf("---------------------------------------\n");
      }
      temperature(TcEstimate);
      volume(VcEstimate);
      search_the_critical_point_of_the_pure_component();
      Vls = Vvs = V;
    } else {
      if (start) {
        Vl0 = start->Vl;
        Vv0 = start->Vv;
        temperature(T0);
        calculate_saturation_pressure();
      } else {
        // the saturation, and the reason of a failed one, as the psat of the fluid commands
        calculateTheSaturationPressure(T0);
      }
      // no two phases at T0: nothing derived from them
      if (errorflag != 0 || !holdsSaturationAtT(T0)) {
        errorflag = 1;
        if (report)
          // T with the digits that tell it from Tc (647.09599999 K is not 647.096 K)
          std::fprintf(stderr, "psat: no saturation pressure at T = %s K%s\n",
                       givenTemperature("%.*g", 10, T0, criticalTemperature, true).c_str(),
                       refusal.empty() ? "" : (" (" + refusal + ")").c_str());
        return;
      }
      Vls = Vl;
      Vvs = Vv;
      // a saturation not found, or one whose liquid and steam are one volume (just below the
      // critical temperature), is no result: nothing is reported
      if (!start && (errorflag || !(Vvs > Vls))) {
        if (report)
          std::fprintf(stderr,
                        "No saturation of the water model was found at %s K, %.3g K below its "
                        "critical temperature (%s K): its liquid and steam were not told apart; "
                        "nothing is calculated.\n",
                        givenTemperature("%.*g", 10, T0, criticalTemperature, true).c_str(),
                        printable(criticalTemperature - T0),
                        formatHighestTaken("%.*f", 3, highestCriticalTemperature(*this), T0,
                                           criticalTemperature * (1 - kCriticalPointAccuracy),
                                           ownCriticalTemperature(*this))
                            .c_str());
        errorflag = 1;
        return;
      }
      if (report) {
        std::printf("Saturation properties:\n");
        std::printf("----------------------\n");
      }
    }
    if (result)
      result->psat = P * 1e-5;
    else {
      std::printf("Temperature %s deg. C, %s K\n",
                  givenTemperature(T0 - 273.15, criticalTemperature - 273.15, Vls == Vvs).c_str(),
                  givenTemperature(T0, criticalTemperature, Vls == Vvs).c_str());
      std::printf("Pressure    %s bar \n",
                  pressureBesideCritical(P * 1e-5, criticalPressure * 1e-5, Vls == Vvs).c_str());
    }
    Ts = T0;
  } else {
    const double criticalPressureBar = 1e-5 * criticalPressure;
    // up to the highest pressure served as the critical point (IAPWS-95's equation's, above
    // its published 220.64 bar)
    const double highest = highestCriticalPressure(*this);
    if (P0 > highest && !start) {
      if (report)
        std::printf("The pressure (%s bar) is above the critical pressure (%s bar).\n\n",
                    numberBeyondBound("%.*g", 6, P0, highest).c_str(),
                    formatHighestTaken("%.*g", 6, highest, P0,
                                       criticalPressureBar * (1 - kCriticalPointAccuracy),
                                       ownCriticalPressure(*this))
                        .c_str());
      errorflag = 1;
      return;
    }
    if (start) {
      // from the start, judged as the solve without one: two phases at P0, equal areas
      if (!solveSaturationFromPAt(P0, *start)) {
        if (report)
          std::printf("No saturation of the water model was found at %s bar from the start "
                      "at %s K.\n\n",
                      numberAsGiven(P0).c_str(), numberAsGiven(start->T).c_str());
        return;
      }
      Vls = Vl;
      Vvs = Vv;
      if (report) {
        std::printf("Saturation properties:\n");
        std::printf("----------------------\n");
      }
    } else {
      // the saturation at P0 below the critical pressure; the critical point stands for it only
      // at that pressure: below it, two phases the solve cannot tell apart are no critical state
      if (P0 < criticalPressureBar)
        solveSaturationFromP(P0);
      if (P0 < criticalPressureBar && holdsSaturationAtP(P0)) {
        Vls = Vl;
        Vvs = Vv;
        if (report) {
          std::printf("Saturation properties:\n");
          std::printf("----------------------\n");
        }
      } else if (!(P0 < criticalPressureBar * (1 - kCriticalPointAccuracy))) {
        temperature(TcEstimate);
        volume(VcEstimate);
        search_the_critical_point_of_the_pure_component();
        Vls = Vvs = V;
        if (report) {
          std::printf("Saturation properties (critical state):\n");
          std::printf("---------------------------------------\n");
        }
      } else {
        // a pair at P0 refused as none of water's says so, as tsat does
        const bool pairRefused = !pairRefusal.empty() && !refusal.empty() &&
                                 std::fabs(1e-5 * pairRefusedP - P0) <= 1e-6 * P0;
        if (report && pairRefused) {
          std::printf("No saturation of the water model was found at %s bar: %s.\n\n",
                      numberAsGiven(P0).c_str(), refusal.c_str());
        } else if (report) {
          // next to the critical pressure the two phases close in: say so, as psat does
          const double below = criticalPressureBar - P0;
          // the highest pressure served, which typed back is served
          const double top = below < 1e-3 * criticalPressureBar
                                 ? highestResolvedSaturationPressure()
                                 : std::nan("");
          const std::string served =
              top < P0 ? formatC(" It gives them up to %.10g bar.", top) : std::string();
          if (below < 1e-3 * criticalPressureBar)
            std::printf("No saturation of the water model was found at %.12g bar, %.2g bar below "
                        "its critical pressure (%.12g bar): its saturated water and steam lie too "
                        "close together for the saturation solve to tell them apart.%s\n\n",
                        printable(P0), below, criticalPressureBar, served.c_str());
          else
            std::printf("No saturation of the water model was found at %.7g bar.\n\n",
                        printable(P0));
        }
        errorflag = 1;
        return;
      }
    }
    if (report) {
      std::printf("Temperature %s deg.C, %s K \n",
                  besideCritical(T - 273.15, criticalTemperature - 273.15, Vls == Vvs).c_str(),
                  besideCritical(T, criticalTemperature, Vls == Vvs).c_str());
      std::printf("Pressure    %s bar \n",
                  pressureBesideCritical(P * 1e-5, criticalPressure * 1e-5, Vls == Vvs).c_str());
    }
    Ts = T;
  }
  const double Psat = P;  // Pa
  if (result)
    result->tsat = Ts;

  // volumes
  if (result) {
    result->vl = Vls * 1e6;
    result->vv = Vvs * 1e6;
    result->vls = Vls * 1000.0 / M;
    result->vvs = Vvs * 1000.0 / M;
    result->rhol = M * 0.001 / Vls;
    result->rhov = M * 0.001 / Vvs;
  } else {
    // with the digits the saturation holds, as the psat of the fluid commands prints them
    Vl = Vls;
    Vv = Vvs;
    temperature(Ts);
    const SaturatedDigits held = saturatedDigits(*this, 10);
    const auto line = [this](const char* name, double v, int digits) {
      std::printf("%s %s cm3/mol     %s cm3/g     %s g/cm3\n", name,
                  heldDecimals(v * 1e6, digits).c_str(),
                  heldDecimals(v * 1000.0 / M, digits).c_str(),
                  heldDecimals(M * 0.001 / v, digits).c_str());
    };
    line("Liquid", Vls, held.Vl);
    line("Steam ", Vvs, held.Vv);
  }
  const bool noWork = Pex > Psat;
  if (report && noWork)
    std::printf("The pressure is below the atmospheric pressure. No work is produced.\n");

  // saturated liquid
  set_the_phase_as(kLiquid);
  volume(Vls);
  temperature(Ts);
  calculate_state_functions();
  const double Ul = U, Sl = S, Hl = H;
  if (result) {
    WaterSaturationResult& r = *result;
    storeState(*this, {&r.ul, &r.hl, &r.al, &r.gl, &r.cvl, &r.cpl, &r.sl, &r.soundl, &r.alphal,
                       &r.betal, &r.jtl, &r.deltal});
    calculate_fugacities();
    r.fugacity = fugacity[0];
    r.fugacityCoefficient = fugacity[0] / P;
  }

  // saturated steam
  set_the_phase_as(kVapour);
  volume(Vvs);
  temperature(Ts);
  calculate_state_functions();
  const double Uv = U, Sv = S, Hv = H;
  if (result) {
    WaterSaturationResult& r = *result;
    storeState(*this, {&r.uv, &r.hv, &r.av, &r.gv, &r.cvv, &r.cpv, &r.sv, &r.soundv, &r.alphav,
                       &r.betav, &r.jtv, &r.deltav});
  }

  double xrl, xil, xrv, xiv, wrl, wil, wrv, wiv, hl, hv;
  calculateSaturationExpansionWorkForPex(Vls, Vvs, Ul, Uv, Sl, Sv, Hl, Hv, Pex, Vlex, Vvex, Ulex,
                                         Uvex, Hlex, Hvex, Slex, Svex, xrl, xil, xrv, xiv, wrl,
                                         wil, wrv, wiv, hl, hv);

  if (result) {
    WaterSaturationResult& r = *result;
    r.vlex = Vlex;
    r.vvex = Vvex;
    if (noWork) {
      r.frevliq = r.firrliq = r.vrevliq = r.virrliq = 0.0;
      r.frevgas = r.firrgas = r.vrevgas = r.virrgas = 100.0;
      r.wrevliq = r.wirrliq = r.wrevgas = r.wirrgas = r.flowliq = r.flowgas = 0.0;
    } else {
      r.frevliq = 100.0 * (1.0 - xrl);
      r.firrliq = 100.0 * (1.0 - xil);
      r.frevgas = 100.0 * (1.0 - xrv);
      r.firrgas = 100.0 * (1.0 - xiv);
      r.vrevliq = steamVolumePercent(r.frevliq, Vlex, Vvex);
      r.virrliq = steamVolumePercent(r.firrliq, Vlex, Vvex);
      r.vrevgas = steamVolumePercent(r.frevgas, Vlex, Vvex);
      r.virrgas = steamVolumePercent(r.firrgas, Vlex, Vvex);
      r.wrevliq = wrl;
      r.wirrliq = wil;
      r.wrevgas = wrv;
      r.wirrgas = wiv;
      r.flowliq = hl;
      r.flowgas = hv;
    }
    if (failedAtPex)
      errorflag = 1;
    return;
  }

  // the report: steam mass and volume percentages, works; water that is compressed to the
  // external pressure stays as it was (the lever of a compression is no fraction)
  if (noWork) {
    xrl = xil = 1.0;
    xrv = xiv = 0.0;
    wrl = wil = wrv = wiv = 0.0;
  }
  const double xs[4] = {xrl, xil, xrv, xiv};
  const char* const lines[4] = {
      "\t- for an initial saturated liquid (isentropic decompression)    : %8.2f %%\n",
      "\t- for an initial saturated liquid (irreversible decompression)  : %8.2f %%\n",
      "\t- for an initial saturated steam  (isentropic decompression)    : %8.2f %%\n",
      "\t- for an initial saturated steam  (irreversible decompression)  : %8.2f %%\n\n"};
  // the end state found: the model's saturated water at Pex, or the water as it was
  const double endT = noWork ? Ts : ex.T, endP = noWork ? 1e-5 * Psat : PexBar;
  std::printf("\nSteam mass %% of the final liquid-steam at %.2f\u00b0C and %.4g bar:\n",
              printable(endT - 273.15), printable(endP));
  for (int k = 0; k < 4; ++k)
    std::printf(lines[k], printable(100.0 * (1.0 - xs[k])));
  std::printf("Steam volume %% of the final liquid-steam at %.2f\u00b0C and %.4g bar:\n",
              printable(endT - 273.15), printable(endP));
  for (int k = 0; k < 4; ++k)
    std::printf(lines[k],
                printable(100.0 * (1.0 - xs[k] * Vlex / (xs[k] * Vlex + (1.0 - xs[k]) * Vvex))));
  std::printf("Liquid expansion work (reversible) : %8.2f  J/g      (irreversible) %8.2f  J/g \n",
              printable(wrl), printable(wil));
  std::printf("Steam  expansion work (reversible) : %8.2f  J/g      (irreversible) %8.2f  J/g \n",
              printable(wrv), printable(wiv));
  std::printf("\n");
  if (failedAtPex)
    errorflag = 1;
}

void WaterEOS::calculateSaturationExpansionWorkForPex(
    double Vli, double Vvi, double Uli, double Uvi, double Sli, double Svi, double Hli,
    double Hvi, double Pex, double Vlex, double Vvex, double Ulex, double Uvex, double Hlex,
    double Hvex, double Slex, double Svex, double& xRevLiquid, double& xIrrLiquid,
    double& xRevSteam, double& xIrrSteam, double& wRevLiquid, double& wIrrLiquid,
    double& wRevSteam, double& wIrrSteam, double& flowLiquid, double& flowSteam)
{
  // one initial state (Vi, Ui, Si, Hi) decompressed to Pex
  auto decompress = [&](double Vi, double Ui, double Si, double Hi, double& xRev, double& xIrr,
                        double& wRev, double& wIrr, double& flow) {
    xRev = calculateIsentropicVaporization(Si, Ulex, Uvex, Hlex, Hvex, Slex, Svex, Vlex, Vvex);
    // U_f + Pex V_f = U_i + Pex V_i with a two-phase end state at Pex
    xIrr = (Ui + Pex * Vi - Uvex - Pex * Vvex) / (Ulex + Pex * Vlex - Uvex - Pex * Vvex);
    wRev = (Ui - U) / M * 0.001;
    wIrr = Pex * ((xIrr * Vlex + (1.0 - xIrr) * Vvex) - Vi) / M * 0.001;
    flow = (Hi - H) / M * 0.001;
    if (xRev < 0.0) {
      xRev = 0.0;
      wRev = 0.0;
    } else if (xRev > 1.0) {
      xRev = 1.0;
      wRev = 0.0;
    }
  };
  decompress(Vli, Uli, Sli, Hli, xRevLiquid, xIrrLiquid, wRevLiquid, wIrrLiquid, flowLiquid);
  decompress(Vvi, Uvi, Svi, Hvi, xRevSteam, xIrrSteam, wRevSteam, wIrrSteam, flowSteam);
}

double WaterEOS::calculateIsentropicVaporization(double s, double Ulx, double Uvx, double Hlx,
                                                 double Hvx, double Slx, double Svx, double Vlx,
                                                 double Vvx)
{
  const double x = (s - Svx) / (Slx - Svx);
  U = x * Ulx + (1.0 - x) * Uvx;
  H = x * Hlx + (1.0 - x) * Hvx;
  S = s;
  V = x * Vlx + (1.0 - x) * Vvx;
  return x;
}

double WaterEOS::calculateIsentropicVaporization(double s)
{
  // saturated liquid and vapour of water at 1 bar, per kg times M
  const double Ulx = 417404.663 * M, Hlx = 417508.978 * M, Slx = 1302.774796 * M;
  const double Uvx = 2505596.729 * M, Hvx = 2674992.175 * M, Svx = 7358.979099 * M;
  const double x = (s - Svx) / (Slx - Svx);
  U = x * Ulx + (1.0 - x) * Uvx;
  H = x * Hlx + (1.0 - x) * Hvx;
  S = s;
  V = (x * 18.792687 + (1.0 - x) * 30517.043633) * 1e-6;
  // their boiling point (IAPWS-95), not 100 degrees C
  T = 372.756;
  P = 100000.0;
  return x;
}

void WaterEOS::calculateSaturationExpansionWork(double Vli, double Vvi, double Uli, double Uvi,
                                                double Sli, double Svi, double& xRevLiquid,
                                                double& xIrrLiquid, double& xRevSteam,
                                                double& xIrrSteam, double& wRevLiquid,
                                                double& wIrrLiquid, double& wRevSteam,
                                                double& wIrrSteam)
{
  // the model's own saturated water at 1 bar, both ends of the lever
  const double Pex = 1e5;  // Pa
  const SaturatedPair ex = calculateSaturatedPairAtP(Pex * 1e-5);
  const bool failed = errorflag != 0;
  auto decompress = [&](double Vi, double Ui, double Si, double& xRev, double& xIrr,
                        double& wRev, double& wIrr) {
    xRev = calculateIsentropicVaporization(Si, ex.Ul, ex.Uv, ex.Hl, ex.Hv, ex.Sl, ex.Sv, ex.Vl,
                                           ex.Vv);
    // U_f + Pex V_f = U_i + Pex V_i with a two-phase end state at Pex
    xIrr = (Ui + Pex * Vi - ex.Uv - Pex * ex.Vv) / (ex.Ul + Pex * ex.Vl - ex.Uv - Pex * ex.Vv);
    wRev = (Ui - U) / M * 0.001;
    wIrr = Pex * (ex.Vv * (1.0 - xIrr) + ex.Vl * xIrr - Vi) * 0.001 / M;
  };
  decompress(Vli, Uli, Sli, xRevLiquid, xIrrLiquid, wRevLiquid, wIrrLiquid);
  decompress(Vvi, Uvi, Svi, xRevSteam, xIrrSteam, wRevSteam, wIrrSteam);
  errorflag = failed ? 1 : 0;
}

}  // namespace kaldux
