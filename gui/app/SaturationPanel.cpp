#include "gui/app/SaturationPanel.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <limits>

#include "gui/app/DocumentCore.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/RockColumn.h"
#include "gui/app/SaturationDiagrams.h"
#include "gui/app/SaturationReport.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/SaturatedDigits.h"
#include "kaldux/magma/WaterSaturationResult.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

const std::vector<const char*>& saturationResultFields()
{
  return resultFieldsOf(Panel::Saturation);
}

namespace {

constexpr double kCelsius = 273.15;
// Where the start-value fits of the reference water end: from there on the library's saturation
// solve by temperature takes the critical state unless it is given start values.
constexpr double kFitsHighestT = kaldux::WaterEOS::kTc;  // K
// Whether a temperature (K) or pressure (bar) given is the model's critical one as its field
// shows it: the critical value `critical`, shown as critical - offset (degrees C for a
// temperature, 0 for a pressure) to ten significant digits, typed back, or within the critical
// point's rounding (WaterEOS::kCriticalPointAccuracy). A value between the two is not: 4e-8 K
// below IAPWS-95's Tc, where its field shows 373.946, lies beyond the highest temperature the
// model resolves, and is refused as the consoles refuse it.
bool isTheCriticalValueAsShown(double given, double critical, double offset)
{
  const double shown = kaldux::atofC(kaldux::formatC("%.10g", critical - offset)) + offset;
  return std::fabs(given - critical) <=
         std::max(std::fabs(shown - critical) * (1 + 1e-9),
                  kaldux::WaterEOS::kCriticalPointAccuracy * std::fabs(critical));
}

// How far below a model's own critical temperature the top of its table may lie and still be
// its critical point (K).
constexpr double kTableBelowCritical = 1e-3;

// Water's triple point: no liquid below it. Its pressure is the model's saturation pressure at
// 273.16 K, the low end of its external-pressure range (rounded up to six digits); a
// temperature typed as 0.01 C is that temperature, as one typed as the model's first saturated
// temperature in degrees C is that one.
constexpr double kTripleTemperature = 273.16;         // K
constexpr double kTripleTolerance = 1e-12;            // relative

// A temperature (K) or a pressure (bar; the other NaN) above the model's critical point: one
// refusal for either lead (a depth says the pressure it stands for first).
std::string aboveTheCriticalPoint(const ModelCriticalPoint& c, double TK, double Pbar,
                                  const std::string& depth)
{
  return (depth.empty() ? std::string() : depth + " ") + "Above the critical point of the " +
         "water model (" + criticalBoundText(c.T - kCelsius, TK - kCelsius, 3) + " \u00b0C, " +
         criticalBoundText(c.P, Pbar, 2) +
         " bar) water is one supercritical fluid: it has no saturation.";
}

// A state below water's triple point (0.01 degrees C and the model's saturation pressure there,
// in the digits of its external-pressure range; none for a model whose saturated water begins
// above it), where ice and vapour meet.
std::string belowTheTriplePoint(const std::string& state,
                                const kaldux::ExternalPressureRange& ends,
                                const std::string& cure)
{
  const std::string pressure = ends.lowestT > kTripleTemperature
                                   ? std::string()
                                   : ", " + kaldux::numberAsGiven(ends.lowest) + " bar";
  return "No saturation at " + state + ": below the triple point of water (0.01 \u00b0C" +
         pressure + ") there is no liquid, only ice and vapour. Give " + cure + ".";
}

// The saturated states at T (K) or P (bar) and their decompression to Pex (bar) into the
// record: by P, and by T from the fits of the reference water where they hold (and at the
// model's critical point, which the library then searches), as the consoles solve them; by T
// beyond the fits from the document's table of the model (up to the model's own critical
// point), and from that table where the library's solve fails. A saturation the library
// refuses with a reason, as the consoles do (its liquid and steam too close together next to
// the critical point), is refused with it, in `why`. False when no solve gives two distinct
// saturated phases (the model's status flag set). `consoles` takes the errors of the
// saturation the consoles find (kaldux::saturatedErrors), zero where there is none.
bool solveSaturatedExpansion(kaldux::WaterEOS& m, const SharedTables& tables,
                             kaldux::SaturationInput given, double T, double P,
                             kaldux::WaterSaturationResult& record, double Pex, bool atCritical,
                             std::string& why, kaldux::SaturatedErrors& consoles)
{
  consoles = {};
  const bool byT = given == kaldux::SaturationInput::Temperature;
  // the critical temperature of the table may lie a few microkelvin below the model's own,
  // where two distinct phases are no longer found: the critical state is the model's. A table
  // that ends before the critical point (Hill's at 530 K, its critical point at 690 K lying in
  // the band it refuses) ends at an ordinary saturated state.
  if (atCritical && byT && m.criticalTemperature - T < kTableBelowCritical)
    T = std::max(T, m.criticalTemperature);
  // the saturation as the consoles find it, or their reason for none
  if (!atCritical) {
    if (byT ? solveModelSaturationAtT(m, tables, T) : solveModelSaturationAtP(m, tables, P)) {
      consoles = kaldux::saturatedErrors(m);
    } else if (!m.refusal.empty()) {
      why = m.refusal;
      m.errorflag = 1;
      return false;
    }
  }
  const kaldux::WaterSaturationResult asked = record;
  // two phases distinct beyond the solve's tolerance; the one state at the critical point only
  const auto solved = [&m, &record, atCritical] {
    const kaldux::WaterSaturationResult& r = record;
    return m.errorflag == 0 && std::isfinite(r.tsat) && std::isfinite(r.psat) && r.psat > 0 &&
           std::isfinite(r.vl) && std::isfinite(r.vv) && r.vl > 0 &&
           (atCritical ? r.vl <= r.vv : r.vv > r.vl * (1 + kDistinctSaturatedVolumes));
  };
  const std::vector<TableSaturation> starts =
      byT ? tableSaturationStartsAtT(tables, T) : tableSaturationStartsAtP(tables, P);
  // beyond the fits the library's own solve by T may take the critical state, which only the
  // model's own critical point is. By P it is water-magma tsat's solve up to the critical
  // pressure, which takes the critical state only there: the table's start volumes end
  // elsewhere within the solve's pressure tolerance (IAPWS-95 at 220.639 bar: Vl 55.3935556
  // where the console's is 55.3935570 cm3/mol)
  const bool beyondTheFits = byT && T >= kFitsHighestT;
  if (!beyondTheFits || atCritical || starts.empty()) {
    m.errorflag = 0;
    m.calculateSaturatedExpansionWork(given, T, P, &record, Pex);
    if (solved())
      return true;
  }
  for (const TableSaturation& s : starts) {
    record = asked;
    m.errorflag = 0;
    const kaldux::SaturationStart start{s.T, 1e-6 * s.Vl, 1e-6 * s.Vv};
    m.calculateSaturatedExpansionWork(given, T, P, &record, Pex, &start);
    if (solved())
      return true;
  }
  // within the last table step below the critical point the rows' volumes lie too far apart
  // to start from: the library's own solve, where it gives two distinct phases
  if (beyondTheFits && !atCritical && !starts.empty()) {
    record = asked;
    m.errorflag = 0;
    m.calculateSaturatedExpansionWork(given, T, P, &record, Pex);
    if (solved())
      return true;
  }
  m.errorflag = 1;
  return false;
}

// Which inputs can be edited for a leading input (a stepper is live exactly while its field
// can be typed into), and where the focus goes first.
struct LeadSetup {
  int tag;
  bool tsat, psat, depth, gravityRho;  // editable fields
  const char* firstResponder;
};
constexpr LeadSetup kLeadSetups[] = {
    {1, true, false, false, false, "mTsat"},
    {0, false, true, false, false, "mPsat"},
    {2, false, false, true, true, "mDepth"},
};

void applyLeadSetup(PanelFields& f, const LeadSetup& s)
{
  f.setEditable("mTsat", s.tsat);
  f.setEditable("mTsatK", s.tsat);
  f.setEditable("mPsat", s.psat);
  f.setEditable("mDepth", s.depth);
  f.setEditable("mGravity", s.gravityRho);
  f.setEditable("mRho", s.gravityRho);
}

void setStepper(PanelFields& f, const char* stepper, const char* fromField)
{
  Stepper* s = f.stepper(stepper);
  const std::optional<double> v = f.value(fromField);
  if (s && v)
    s->value = *v;
}

// Why no saturation was found for the state described (its temperature or pressure): the
// external pressure when the model has no saturation there, else the state; with what the
// model gives.
std::string whyNoSaturation(DocumentCore& document, kaldux::WaterEOS& model,
                            const std::string& state, double Pex)
{
  const std::string at =
      !solveModelSaturationAtP(model, document.tables(), Pex)
          ? kaldux::formatC("the external pressure (%.4g bar)", Pex)
          : state;
  return withWaterModelRange("No saturation state at " + at + " on this water model.",
                             document.modelNumber(), document.tables());
}

// The saturation state's inputs that the leading one rewrites.
std::vector<const char*> rewrittenBy(int tag)
{
  return tag == 1   ? std::vector<const char*>{"mPsat", "mDepth"}
         : tag == 0 ? std::vector<const char*>{"mTsat", "mTsatK", "mDepth"}
         : tag == 2 ? std::vector<const char*>{"mTsat", "mTsatK", "mPsat"}
                    : std::vector<const char*>{};
}

// The four fields of the saturation state shown as applying (or greyed), by the leading input.
void showStateApplies(PanelFields& f, int tag, bool calculated)
{
  const std::vector<const char*> rewritten = rewrittenBy(tag);
  for (const char* field : {"mTsat", "mTsatK", "mPsat", "mDepth"})
    f.setEnabled(field, calculated || std::find(rewritten.begin(), rewritten.end(),
                                                std::string_view(field)) == rewritten.end());
}

// Nothing computed: the result fields are emptied, and the inputs that the leading one
// rewrites (greyed): a value left there by an earlier state would read as the refused one's.
SaturationOutcome refuse(PanelFields& f, int tag, std::string message)
{
  for (const char* field : saturationResultFields())
    f.clear(field);
  for (const char* field : rewrittenBy(tag))
    f.clear(field);
  showStateApplies(f, tag, false);
  SaturationOutcome outcome;
  outcome.message = std::move(message);
  return outcome;
}

}  // namespace

namespace {

// The external pressure as the panel takes it (raised to the model's saturation pressure at the
// triple point, written back and said in `raisedNote`), and the increment of its stepper.
std::optional<double> readExternalPressure(PanelFields& f,
                                           const kaldux::ExternalPressureRange& ends,
                                           std::string& why, std::string& raisedNote)
{
  const std::optional<double> shown = f.readInput("mPex", why);
  if (!shown)
    return std::nullopt;
  double Pex = *shown;
  const double floor = raisedExternalPressureFloor(ends);
  const bool raised = Pex < floor;
  if (raised) {
    Pex = floor;
    f.setValue("mPex", Pex);
    raisedNote = fieldTitle("mPex") + " must be at least " + f.text("mPex") + ": " +
                 f.text("mPex") + " is used.";
  }
  if (Stepper* s = f.stepper("mSpinPex"))
    s->increment = raised ? 0.01 : Pex >= 2 ? 1.0 : Pex >= 0.2 ? 0.1 : 0.01;
  return Pex;
}

// The saturation state asked for: a temperature (K) or a pressure (bar), with what the
// refusals say of it.
struct AskedState {
  kaldux::SaturationInput given;
  double T = 0, P = 0;
  bool atCritical = false;
  std::string said;  // "25.00 °C", "3.5 bar", "2000 m (511.1 bar)"
  std::string depthStandsFor;  // the pressure a depth stands for, and its parts
};

// The leading input read and checked against the range of water's saturation (triple point, or
// where the model's saturated water begins, to the model's critical point); empty `why` when it
// is inside.
std::optional<AskedState> readAskedState(DocumentCore& document, int tag, SaturationSender sender,
                                         double Pex, const kaldux::ExternalPressureRange& ends,
                                         std::string& why)
{
  PanelFields& f = document.fields();
  const ModelCriticalPoint critical =
      modelCriticalPoint(document.fluid(), document.tables());
  AskedState a;
  if (tag == 1) {
    const std::optional<double> T = readLeadingTemperature(
        f, "mTsat", "mTsatK", sender == SaturationSender::KelvinField, why);
    if (!T)
      return std::nullopt;
    double TK = *T + kCelsius;
    // the critical temperature as a field shows it (rounded to its digits, up or down) is that
    // temperature
    if (isTheCriticalValueAsShown(TK, critical.T, kCelsius))
      TK = critical.T;
    // the lowest saturated temperature, the triple point or where the model's saturated
    // water begins above it (Anderko H2O's 394.81 K), typed in degrees C: 121.66 + 273.15 is
    // 394.80999999999995 in doubles
    const double lowest = std::fmax(kTripleTemperature, ends.lowestT);
    if (TK < lowest && TK >= lowest * (1 - kTripleTolerance))
      TK = lowest;
    if (TK < kTripleTemperature * (1 - kTripleTolerance)) {
      // digits enough to show the temperature below 0.01 degrees C (0.0099, not 0.01); a
      // model whose saturated water begins above the triple point names where it does
      const std::string state = kaldux::formatC("%.4g \u00b0C", TK - kCelsius);
      why = ends.lowestT > kTripleTemperature
                ? withWaterModelRange("No saturation state at " + state + " on this water model.",
                                      document.modelNumber(), document.tables())
                : belowTheTriplePoint(state, ends, "a temperature of at least 0.01 \u00b0C");
      return std::nullopt;
    }
    // a model whose saturation ends short of its critical point says where first
    if (std::string beyond = saturationBeyondTheModel(document.modelNumber(), TK);
        !beyond.empty()) {
      why = std::move(beyond);
      return std::nullopt;
    }
    // a model whose own critical point lies above water's: none above water's critical
    // temperature; below it, up to the model's own, its solve says why it refuses a pair
    if (critical.hottestPair && document.fluid()) {
      if (TK > kaldux::WaterEOS::kTc) {
        why = "No saturation at " +
              kaldux::formatC("%.2f °C: ", TK - kCelsius) +
              document.fluid()->outsideSaturationRange(TK) + ".";
        return std::nullopt;
      }
    } else if (!(TK <= critical.T)) {
      why = aboveTheCriticalPoint(critical, TK, std::nan(""), "");
      return std::nullopt;
    }
    a.given = kaldux::SaturationInput::Temperature;
    a.T = TK;
    a.atCritical = !critical.hottestPair && TK == critical.T;
    // apart from the critical temperature a refusal names beside it
    a.said = kaldux::numberBeyondBound("%.*f", 2, TK - kCelsius, critical.T - kCelsius) +
             " \u00b0C";
    return a;
  }
  double P;
  if (tag == 0) {
    const std::optional<double> shown = f.readPositiveInput("mPsat", why);
    if (!shown)
      return std::nullopt;
    P = *shown;
    a.said = messagePressure(P) + " bar";
  } else {
    // the rock column stands on the surface, at the external pressure
    std::optional<double> h, rhoShown, gShown;
    if (!(h = f.readInput("mDepth", why)) || !(rhoShown = f.readPositiveInput("mRho", why)) ||
        !(gShown = f.readPositiveInput("mGravity", why)))
      return std::nullopt;
    if (!(*h >= 0)) {
      why = fieldTitle("mDepth") + " must not be below 0 (0 m is the surface).";
      return std::nullopt;
    }
    P = pressureAtDepth(Pex, *rhoShown, *gShown, *h);
    a.said = kaldux::formatC("%.10g m (%s bar)", *h, messagePressure(P).c_str());
    a.depthStandsFor = kaldux::formatC("The depth of %.10g m stands for %s bar (%.4g bar at "
                                       "the surface and %s bar of rock).",
                                       *h, messagePressure(P).c_str(), Pex,
                                       messagePressure(P - Pex).c_str());
  }
  if (!(P > 0)) {
    why = "The pressure must be above 0 bar.";
    return std::nullopt;
  }
  if (isTheCriticalValueAsShown(P, critical.P, 0))
    P = critical.P;
  // below it the saturation lies below 273.16 K (IAPWS-95: 611.654771 Pa; the refusal names
  // 0.00611655 bar)
  if (P < ends.lowestSaturation()) {
    // a typed pressure with digits enough to show it below the lowest
    const std::string state = tag == 0 ? kaldux::formatBoundBeside(P, ends.lowest, 8) + " bar"
                                       : a.said;
    // a model whose saturated water begins above the triple point names where it does
    why = ends.lowestT > kTripleTemperature
              ? withWaterModelRange("No saturation state at " + state + " on this water model.",
                                    document.modelNumber(), document.tables())
              : belowTheTriplePoint(state, ends,
                                    "a pressure of at least " + kaldux::numberAsGiven(ends.lowest) +
                                        " bar");
    return std::nullopt;
  }
  if (std::string beyond =
          saturationPressureBeyondTheModel(document.modelNumber(), P, critical.P);
      !beyond.empty()) {
    why = (a.depthStandsFor.empty() ? std::string() : a.depthStandsFor + " ") + beyond;
    return std::nullopt;
  }
  if (!(P <= critical.P)) {
    // above the hottest pair of a model whose own critical point lies above water's
    const std::string noPair =
        critical.hottestPair && document.fluid() ? document.fluid()->waterHasNoSaturationAtP(P)
                                                 : std::string();
    why = noPair.empty() ? aboveTheCriticalPoint(critical, std::nan(""), P, a.depthStandsFor)
                         : (a.depthStandsFor.empty() ? std::string() : a.depthStandsFor + " ") +
                               "No saturation at " + a.said + ": " + noPair + ".";
    return std::nullopt;
  }
  a.given = kaldux::SaturationInput::Pressure;
  a.P = P;
  a.atCritical = !critical.hottestPair && P == critical.P;
  return a;
}

// Where the decompression ends: the external pressure when the model has saturated water and
// steam there; otherwise the works are refused, and the saturated states are solved with the
// lowest external pressure the model takes in its place (they do not depend on it).
struct ExternalPressure {
  double forStates;    // bar
  std::string refusal;  // why no works, or empty
};
std::optional<ExternalPressure> externalPressureFor(DocumentCore& document, double Pex,
                                                    const kaldux::ExternalPressureRange& ends)
{
  if (takesExternalPressure(document, Pex))
    return ExternalPressure{Pex, ""};
  const std::optional<double> lowest = lowestExternalPressure(document);
  if (!lowest)
    return std::nullopt;
  return ExternalPressure{*lowest, externalPressureRefusal("mPex", Pex, ends, true, document)};
}

// The relative errors of what the panel shows of the saturation, as the consoles' psat measures
// them: the pressure, the volumes and the heat of vaporization (kaldux::saturatedErrors: the
// pressure's rounding over dP/dV and the pair's residuals); U, H, A, G and S moved by the
// volume's error, (dU/dV)_T = T (dP/dT)_V - P, (dH/dV)_T = T (dP/dT)_V + V (dP/dV)_T,
// (dA/dV)_T = -P, (dG/dV)_T = V (dP/dV)_T, (dS/dV)_T = (dP/dT)_V; Cp with dP/dV's rounding and
// that volume's amplified (kaldux::roundingOfCp); Cv with its own and that volume's
// (kaldux::roundingOfCvAtVolume); the speed of sound with the volume's, amplified, and half Cv's.
// The critical state's finite Cv is its limit. No digit is shown that the consoles' own solve
// of the saturation does not hold (`consoles`, its errors): the panel's pair, solved from the
// table beyond the fits, may be closer (Anderko H2O at 648.6193 K: Vl true to 1.5e-8 of it,
// the consoles' to 8.4e-7). A temperature solved from the pressure (`byP`) is true to the
// pressure's error over the saturation curve's slope, dP/dT = (Sv - Sl) / (Vv - Vl): the
// consoles' psat at that temperature gives the pressure asked within that error. The model is
// left at its state.
SaturationErrors saturationErrors(kaldux::WaterEOS& w, const kaldux::WaterSaturationResult& r,
                                  const kaldux::SaturatedErrors& consoles, bool byP)
{
  const double T = w.T, V = w.V, P = w.P, Vl = w.Vl, Vv = w.Vv, dH = w.deltaHvap;
  const int flag = w.errorflag;
  w.temperature(r.tsat);
  w.Vl = 1e-6 * r.vl;
  w.Vv = 1e-6 * r.vv;
  w.P = 1e5 * r.psat;
  w.deltaHvap = r.hv - r.hl;
  kaldux::SaturatedErrors saturated = kaldux::saturatedErrors(w);
  saturated = kaldux::SaturatedErrors{
      std::fmax(saturated.Vl, consoles.Vl), std::fmax(saturated.Vv, consoles.Vv),
      std::fmax(saturated.dHvap, consoles.dHvap), std::fmax(saturated.P, consoles.P)};
  double liquidGibbsMoved = 0;  // J/mol
  const auto at = [&](double vcm3, double volumeError, bool liquid) {
    w.temperature(r.tsat);
    w.volume(1e-6 * vcm3);
    w.calculate_state_functions();
    const double dV = volumeError * w.V;
    const auto relative = [](double moved, double value) {
      return value != 0 ? std::fabs(moved / value) : 0.0;
    };
    SaturatedPhaseErrors e;
    e.v = volumeError;
    e.u = relative((w.T * w.dPdT - w.P) * dV, w.U);
    e.h = relative((w.T * w.dPdT + w.V * w.dPdV) * dV, w.H);
    e.a = relative(w.P * dV, w.A);
    e.g = relative(w.V * w.dPdV * dV, w.G);
    e.s = relative(w.dPdT * dV, w.S);
    if (liquid)
      liquidGibbsMoved = std::fabs(w.V * w.dPdV * dV);
    const double cv = w.Cv;
    e.cp = kaldux::roundingOfCp(w, volumeError);
    e.cv = kaldux::isTheCriticalState(w) ? 0 : kaldux::roundingOfCvAtVolume(w, cv, volumeError);
    e.sound = std::fmax(e.cp - kaldux::roundingOfdPdV(w), 0.0) + 0.5 * e.cv;
    return e;
  };
  SaturationErrors e;
  e.P = saturated.P;
  e.dHvap = saturated.dHvap;
  e.liquid = at(r.vl, saturated.Vl, true);
  e.steam = at(r.vv, saturated.Vv, false);
  // ln f moves by dG / RT
  e.fugacity = saturated.P + liquidGibbsMoved / (kaldux::kGasConstant * r.tsat);
  if (byP && r.vv > r.vl && r.sv > r.sl) {
    const double slope = (r.sv - r.sl) / (1e-6 * (r.vv - r.vl));  // Pa/K
    e.T = saturated.P * 1e5 * r.psat / slope / r.tsat;
  }
  w.temperature(T);
  w.volume(V);
  w.calculate_state_functions();
  w.P = P;
  w.Vl = Vl;
  w.Vv = Vv;
  w.deltaHvap = dH;
  w.errorflag = flag;
  return e;
}

// A field's value with the digits its relative error leaves it, at most `wanted`.
void setHeld(PanelFields& f, const char* field, double value, double error, int wanted = 17)
{
  f.setValue(field, value, kaldux::digitsHeld(value, error, wanted));
}

// One saturated phase's fields, by mole and by gram, each with the digits its error leaves.
struct PhaseFieldNames {
  const char *v, *vs, *rho, *sound, *u, *h, *a, *g, *s, *cv, *cp;
  const char *us, *hs, *as, *gs, *ss, *cvs, *cps;
};
struct PhaseValues {
  double v, vs, rho, sound, u, h, a, g, s, cv, cp;
};
void fillOnePhase(PanelFields& f, const PhaseFieldNames& n, const PhaseValues& p, double M,
                  const SaturatedPhaseErrors& e)
{
  const double perGram = 0.001 / M;
  setHeld(f, n.v, p.v, e.v, kSaturationDigits);
  setHeld(f, n.vs, p.vs, e.v, kSaturationDigits);
  setHeld(f, n.rho, 1000 * p.rho, e.v, kSaturationDigits);
  setHeld(f, n.sound, p.sound, e.sound);
  setHeld(f, n.u, p.u, e.u);
  setHeld(f, n.h, p.h, e.h);
  setHeld(f, n.a, p.a, e.a);
  setHeld(f, n.g, p.g, e.g);
  setHeld(f, n.s, p.s, e.s);
  setHeld(f, n.cv, p.cv, e.cv);
  setHeld(f, n.cp, p.cp, e.cp);
  setHeld(f, n.us, p.u * perGram, e.u);
  setHeld(f, n.hs, p.h * perGram, e.h);
  setHeld(f, n.as, p.a * perGram, e.a);
  setHeld(f, n.gs, p.g * perGram, e.g);
  setHeld(f, n.ss, p.s * perGram, e.s);
  setHeld(f, n.cvs, p.cv * perGram, e.cv);
  setHeld(f, n.cps, p.cp * perGram, e.cp);
}

void fillPhaseFields(PanelFields& f, const kaldux::WaterSaturationResult& r, double M,
                     const SaturationErrors& e)
{
  fillOnePhase(f,
               {"mLiqVsat", "mLiqVsats", "mLiqRhosat", "mLiqSound", "mUliq", "mHliq", "mAliq",
                "mGliq", "mSliq", "mCvliq", "mCpliq", "mUliqs", "mHliqs", "mAliqs", "mGliqs",
                "mSliqs", "mCvliqs", "mCpliqs"},
               {r.vl, r.vls, r.rhol, r.soundl, r.ul, r.hl, r.al, r.gl, r.sl, r.cvl, r.cpl}, M,
               e.liquid);
}

// The liquid-steam mixture of x steam by mass (its two percentage fields and their steppers)
// and the saturated steam's fields.
void fillMixtureAndSteamFields(PanelFields& f, const kaldux::WaterSaturationResult& r,
                               double gasWt, double M, const SaturationErrors& e)
{
  const double perGram = 0.001 / M;
  const double x = gasWt / 100;
  if (Stepper* s = f.stepper("mGasWtSpin"))
    s->value = 100 * x;
  f.setInputValue("mFv0", 100 * x);
  if (Stepper* s = f.stepper("mSpinFv0"))
    s->value = 100 * x;
  // the mixture's value and its relative error, each phase's weighed in by its share
  auto mix = [x, perGram](const char* field, PanelFields& fields, double steam, double liquid,
                          double steamError, double liquidError) {
    const double value = (x * steam + (1 - x) * liquid) * perGram;
    const double moved =
        (x * std::fabs(steam) * steamError + (1 - x) * std::fabs(liquid) * liquidError) * perGram;
    setHeld(fields, field, value, value != 0 ? std::fabs(moved / value) : 0.0);
  };
  mix("mUss", f, r.uv, r.ul, e.steam.u, e.liquid.u);
  mix("mHss", f, r.hv, r.hl, e.steam.h, e.liquid.h);
  mix("mAss", f, r.av, r.al, e.steam.a, e.liquid.a);
  mix("mGss", f, r.gv, r.gl, e.steam.g, e.liquid.g);
  mix("mSss", f, r.sv, r.sl, e.steam.s, e.liquid.s);
  mix("mCvs", f, r.cvv, r.cvl, e.steam.cv, e.liquid.cv);
  mix("mCps", f, r.cpv, r.cpl, e.steam.cp, e.liquid.cp);

  fillOnePhase(f,
               {"mGasVsat", "mGasVsats", "mGasRhosat", "mGasSound", "mUgas", "mHgas", "mAgas",
                "mGgas", "mSgas", "mCvgas", "mCpgas", "mUgass", "mHgass", "mAgass", "mGgass",
                "mSgass", "mCvgass", "mCpgass"},
               {r.vv, r.vvs, r.rhov, r.soundv, r.uv, r.hv, r.av, r.gv, r.sv, r.cvv, r.cpv}, M,
               e.steam);

  setStepper(f, "mSpinPex", "mPex");
  setStepper(f, "mSpinFv0", "mFv0");
  f.setText("mGasWt", f.text("mFv0"));
  setStepper(f, "mGasWtSpin", "mFv0");
}

// The fields of the decompression to the external pressure.
constexpr const char* kDecompressionFields[] = {
    "mFrevliq", "mFirrliq", "mWrevliq", "mWirrliq", "mVrevliq", "mVirrliq",
    "mFrevgas", "mFirrgas", "mWrevgas", "mWirrgas", "mVrevgas", "mVirrgas",
    "mFrev0",   "mFirr0",   "mWrev0",   "mWirr0",   "mVrev0",   "mVirr0"};

// The decompression of the liquid, the steam and the mixture that starts with the steam mass
// percentage shown in mFv0; in the flow-work mode the flow works and no irreversible fields.
void fillDecompressionFields(PanelFields& f, const kaldux::WaterSaturationResult& r,
                             double gasWt, bool flowMode)
{
  const double x0 = f.value("mFv0").value_or(gasWt) / 100;
  auto volumePercent = [&r](double F) { return kaldux::steamVolumePercent(F, r.vlex, r.vvex); };
  f.setValue("mFrevliq", r.frevliq);
  f.setValue("mVrevliq", r.vrevliq);
  f.setValue("mFrevgas", r.frevgas);
  f.setValue("mVrevgas", r.vrevgas);
  // the volume percentages from the mass percentages as computed, not as rounded
  const double Frev0 = x0 * r.frevgas + (1 - x0) * r.frevliq;
  f.setValue("mFrev0", Frev0);
  f.setValue("mVrev0", volumePercent(Frev0));
  const char* const irreversible[] = {"mFirrliq", "mWirrliq", "mVirrliq", "mFirrgas",
                                      "mWirrgas", "mVirrgas", "mFirr0",   "mWirr0",
                                      "mVirr0"};
  if (flowMode) {
    f.setValue("mWrevliq", r.flowliq);
    f.setValue("mWrevgas", r.flowgas);
    f.setValue("mWrev0", x0 * r.flowgas + (1 - x0) * r.flowliq);
    for (const char* field : irreversible)
      f.clear(field);
    return;
  }
  f.setValue("mWrevliq", r.wrevliq);
  f.setValue("mWrevgas", r.wrevgas);
  f.setValue("mFirrliq", r.firrliq);
  f.setValue("mWirrliq", r.wirrliq);
  f.setValue("mVirrliq", r.virrliq);
  f.setValue("mFirrgas", r.firrgas);
  f.setValue("mWirrgas", r.wirrgas);
  f.setValue("mVirrgas", r.virrgas);
  f.setValue("mWrev0", x0 * r.wrevgas + (1 - x0) * r.wrevliq);
  const double Firr0 = x0 * r.firrgas + (1 - x0) * r.firrliq;
  f.setValue("mFirr0", Firr0);
  f.setValue("mWirr0", x0 * r.wirrgas + (1 - x0) * r.wirrliq);
  f.setValue("mVirr0", volumePercent(Firr0));
}

}  // namespace

void setSaturationStepperTops(DocumentCore& document)
{
  const ModelCriticalPoint critical =
      modelCriticalPoint(document.fluid(), document.tables());
  for (const auto& [stepper, top] : {std::pair{"mSpinTsat", critical.T - kCelsius},
                                     std::pair{"mSpinTsatK", critical.T},
                                     std::pair{"mSpinPsat", critical.P}})
    if (Stepper* s = document.fields().stepper(stepper))
      s->maximum = top;
}

SaturationOutcome calculateSaturationProperties(DocumentCore& document, SaturationSender sender)
{
  PanelFields& f = document.fields();
  kaldux::WaterEOS* model = document.panelFluid();
  const bool flowMode = f.choice("mUseEnthalpy") == 1;
  const int tag = f.choice("mFixTsat");

  std::string why, raisedNote;
  // the external pressures the model takes, as the library and the console take them
  const kaldux::ExternalPressureRange ends = externalPressureRangeOf(document);
  const std::optional<double> pexRead = readExternalPressure(f, ends, why, raisedNote);
  if (!pexRead)
    return refuse(f, tag, why);
  const double Pex = *pexRead;

  const LeadSetup* lead = nullptr;
  for (const LeadSetup& s : kLeadSetups)
    if (s.tag == tag)
      lead = &s;
  if (!lead)
    return refuse(f, tag, "Choose the temperature, the pressure or the depth.");
  applyLeadSetup(f, *lead);

  if (!model)
    return refuse(f, tag, "No water model object: the saturation panel calculates nothing.");
  setSaturationStepperTops(document);
  // the pressure steppers start where the model's saturated water does
  for (const char* stepper : {"mSpinPsat", "mSpinPex"})
    if (Stepper* s = f.stepper(stepper))
      s->minimum = ends.lowest;
  // the decompression ends on the model's saturation curve at the external pressure
  if (!(Pex > 0) || !(Pex < ends.below))
    return refuse(f, tag, ends.refusal(fieldTitle("mPex"), Pex));
  const std::optional<double> gasWt = f.readInput("mGasWt", why);
  if (!gasWt)
    return refuse(f, tag, why);
  if (*gasWt < 0 || *gasWt > 100)
    return refuse(f, tag, fieldTitle("mGasWt") + " must lie between 0 and 100.");
  const std::optional<double> rho = f.value("mRho");
  const std::optional<double> g = f.value("mGravity");

  const std::optional<AskedState> asked = readAskedState(document, tag, sender, Pex, ends, why);
  if (!asked)
    return refuse(f, tag, why);
  const std::optional<ExternalPressure> ex = externalPressureFor(document, Pex, ends);
  if (!ex)
    return refuse(f, tag, whyNoSaturation(document, *model, asked->said, Pex));

  // the saturation state of the leading input
  kaldux::WaterSaturationResult record{};
  const bool byT = asked->given == kaldux::SaturationInput::Temperature;
  if (byT)
    record.tsat = asked->T;
  else
    record.psat = asked->P;
  std::string unresolved;
  kaldux::SaturatedErrors consoles;
  if (!solveSaturatedExpansion(*model, document.tables(), asked->given, asked->T, asked->P,
                               record, ex->forStates, asked->atCritical, unresolved, consoles))
    return refuse(f, tag,
                  unresolved.empty()
                      ? whyNoSaturation(document, *model, asked->said, ex->forStates)
                      : "No saturation state at " + asked->said + " on this water model (" +
                            unresolved + ").");
  if (!byT)
    if (std::string beyond = saturationBeyondTheModel(document.modelNumber(), record.tsat);
        !beyond.empty())
      return refuse(f, tag, std::move(beyond));
  const SaturationErrors errors = saturationErrors(*model, record, consoles, !byT);
  // the temperature solved from P with the digits the pressure's error leaves it
  if (tag != 1) {
    const double error = errors.T * record.tsat;  // K
    setHeld(f, "mTsat", record.tsat - kCelsius,
            error / std::fabs(record.tsat - kCelsius), kSaturationDigits);
    setHeld(f, "mTsatK", record.tsat, errors.T, kSaturationDigits);
  }
  // the pressure solved from T with the digits the console's psat shows
  if (tag != 0)
    setHeld(f, "mPsat", record.psat, errors.P, kSaturationDigits);
  if (tag != 2)
    f.setValue("mDepth", rho && g ? depthOfPressure(Pex, *rho, *g, record.psat)
                                  : std::numeric_limits<double>::quiet_NaN());

  showStateApplies(f, tag, true);
  // steppers take the values shown
  setStepper(f, "mSpinTsat", "mTsat");
  setStepper(f, "mSpinTsatK", "mTsatK");
  setStepper(f, "mSpinPsat", "mPsat");
  setStepper(f, "mSpinRho", "mRho");
  setStepper(f, "mSpinGravity", "mGravity");
  setStepper(f, "mSpinDepth", "mDepth");

  fillPhaseFields(f, record, model->M, errors);
  fillMixtureAndSteamFields(f, record, *gasWt, model->M, errors);
  SaturationOutcome outcome;
  SaturationWorksShown works;
  if (!ex->refusal.empty()) {
    for (const char* field : kDecompressionFields)
      f.clear(field);
    outcome.message = ex->refusal;
    works.shown = false;
  } else {
    fillDecompressionFields(f, record, *gasWt, flowMode);
    if (Pex >= record.psat)
      outcome.message = noExpansionNote(Pex, record.psat);
  }
  if (!raisedNote.empty())
    outcome.message = raisedNote + (outcome.message.empty() ? "" : " " + outcome.message);
  works.note = outcome.message;

  outcome.calculated = true;
  outcome.firstResponder = lead->firstResponder;
  outcome.ptSelection = DiagramPoint{static_cast<float>(record.tsat - kCelsius),
                                     static_cast<float>(record.psat)};
  outcome.workMarkers = workDiagramMarkerMoves(flowMode, f);
  outcome.workSelectionX = static_cast<float>(record.tsat - kCelsius);
  outcome.record = record;
  writeSaturationReport(kaldux::resultsLog(), record, f, model->M, works, errors);
  return outcome;
}

}  // namespace tavol

namespace tavol {

SaturationStepAction applySaturationStepper(DocumentCore& document, const std::string& stepper)
{
  PanelFields& f = document.fields();
  const Stepper* s = f.stepper(stepper);
  if (!s)
    return SaturationStepAction::None;
  const double v = s->value;
  auto setStepper = [&f](const char* name, double value) {
    if (Stepper* other = f.stepper(name))
      other->value = value;
  };
  if (stepper == "mSpinPex") {
    f.setValue("mPex", v);
    return SaturationStepAction::ChangePex;
  }
  if (stepper == "mSpinTsat") {
    f.setValue("mTsat", v);
    f.setValue("mTsatK", v + 273.15);
    setStepper("mSpinTsatK", v + 273.15);
  } else if (stepper == "mSpinTsatK") {
    f.setValue("mTsatK", v);
    f.setValue("mTsat", v - 273.15);
    setStepper("mSpinTsat", v - 273.15);
  } else if (stepper == "mGasWtSpin") {
    f.setValue("mGasWt", v);
    f.setValue("mFv0", v);
    setStepper("mSpinFv0", v);
  } else if (stepper == "mSpinFv0") {
    f.setValue("mFv0", v);
    f.setValue("mGasWt", v);
    setStepper("mGasWtSpin", v);
  } else if (stepper == "mSpinRho") {
    f.setValue("mRho", v);
  } else if (stepper == "mSpinGravity") {
    f.setValue("mGravity", v);
  } else if (stepper == "mSpinDepth") {
    f.setValue("mDepth", v);
  } else if (stepper == "mSpinPsat") {
    f.setValue("mPsat", v);
  } else {
    return SaturationStepAction::None;
  }
  return SaturationStepAction::Calculate;
}

}  // namespace tavol
