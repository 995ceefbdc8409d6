#include "gui/app/ExpansionPanel.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "gui/app/DocumentCore.h"
#include "gui/app/ExpansionReport.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/RockColumn.h"
#include "gui/app/SaturationLookup.h"
#include "gui/app/SolvedState.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/magma/ExternalPressureRange.h"
#include "kaldux/magma/LowestTrialTemperature.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/magma/WaterSaturationResult.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/IceStability.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

const std::vector<const char*>& expansionResultFields()
{
  return resultFieldsOf(Panel::Expansion);
}

namespace {

constexpr double kCelsius = 273.15;
constexpr double kTriplePointTemperature = 273.16;  // K
// Below this temperature (K) a vapour spinodal point is shown as none.
constexpr double kLowestVapourSpinodal = 298.15;

// The demixing point and the works on either side of it.
constexpr const char* kDemixingFields[] = {"mExpaT4", "mExpaP4", "mExpaW4", "mExpaW5"};

// The 17 fields of state 3 (the rest of the panel's results are the expansion's).
constexpr const char* kState3Fields[] = {
    "mExpaV3",  "mExpaVs3",  "mExpaRho3", "mExpaU3",  "mExpaH3",  "mExpaA3",
    "mExpaG3",  "mExpaS3",   "mExpaCv3",  "mExpaCp3", "mExpaUs3", "mExpaHs3",
    "mExpaAs3", "mExpaGs3",  "mExpaSs3",  "mExpaCvs3", "mExpaCps3"};

bool isState3Field(std::string_view field)
{
  for (const char* f : kState3Fields)
    if (field == f)
      return true;
  return false;
}

struct ExpansionInputs {
  double T3;   // degrees Celsius
  double P3;   // bar
  double rho;  // g/cm3
  double g;    // m/s2
  double P5;   // bar
};

// ---- steps ----------------------------------------------------------------------------------

// Why an external pressure is refused: the model has saturated water and steam to end in from
// where its saturated water begins up to below its critical pressure; below where a model's
// saturated water begins above water's triple point (but above 0), state 3 is still shown
// (expand says what the model lacks).
std::string refusedExternalPressure(double P5, const kaldux::ExternalPressureRange& ends)
{
  if (!(P5 > 0) || !(P5 < ends.below) ||
      (!(P5 >= ends.lowest) && !(ends.lowestT > kTriplePointTemperature)))
    return ends.refusal(fieldTitle("mExpaP5"), P5);
  return {};
}

// A column beyond the numbers gives no pressure (it would be said empty).
std::string columnBeyondTheNumbers()
{
  return fieldTitle("mExpaDepth") + ", " + fieldTitle("mExpaRho") + " and " +
         fieldTitle("mExpaGravity") +
         " give a pressure too large to compute: write smaller values.";
}

// After a refused density, g or external pressure: the depth goes where it shows the one the
// last accepted column (the steppers' density, g and external pressure) gives for the pressure
// of state 3, computed rather than typed; a depth the user typed stays.
void emptyDerivedDepth(PanelFields& f)
{
  const Stepper* rho = f.stepper("mSpinExpaRho");
  const Stepper* g = f.stepper("mSpinExpaGravity");
  const Stepper* P5 = f.stepper("mSpinExpaP5");
  const std::optional<double> P3 = f.value("mExpaP3");
  const PanelField* depth = findPanelField("mExpaDepth");
  if (!rho || !g || !P5 || !depth)
    return;
  if (P3 && f.text("mExpaDepth") == PanelFields::format(depth->format,
                                                        depthOfPressure(P5->value, rho->value,
                                                                        g->value, *P3)))
    f.clear("mExpaDepth");
}

// The inputs, or why there are none (naming the field); a refused temperature's other field
// is emptied.
std::string readInputs(PanelFields& f, ExpansionSender sender,
                       const kaldux::ExternalPressureRange& ends, ExpansionInputs& in)
{
  std::string why;
  const std::optional<double> P3 = f.readPositiveInput("mExpaP3", why);
  if (!P3) {
    f.clear("mExpaDepth");  // the depth of a refused pressure
    return why;
  }
  const std::optional<double> T3 = readLeadingTemperature(
      f, "mExpaT3", "mExpaTK3", sender == ExpansionSender::KelvinField, why);
  if (!T3)
    return why;
  // the depth shown stands for the pressure with the column's density, g and the external
  // pressure: none of them refused leaves it shown (nor the pressure, above)
  const std::optional<double> rho = f.readPositiveInput("mExpaRho", why);
  const std::optional<double> g = rho ? f.readPositiveInput("mExpaGravity", why) : std::nullopt;
  const std::optional<double> P5 = g ? f.readInput("mExpaP5", why) : std::nullopt;
  if (P5)
    why = refusedExternalPressure(*P5, ends);
  if (!P5 || !why.empty()) {
    emptyDerivedDepth(f);
    return why;
  }
  // a pressure the typed depth gives stands on the column as it is now (a new external
  // pressure moves it): the depth stays as typed
  double pressure = *P3;
  if (f.drivenBy("mExpaP3") == "mExpaDepth")
    if (const std::optional<double> h = f.value("mExpaDepth"); h && *h >= 0) {
      const double P = pressureAtDepth(*P5, *rho, *g, *h);
      if (!std::isfinite(P))
        return columnBeyondTheNumbers();
      if (P != pressure) {
        pressure = P;
        f.setValue("mExpaP3", P);
        f.setDrivenBy("mExpaP3", "mExpaDepth");
      }
    }
  in = {*T3, pressure, *rho, *g, *P5};
  return {};
}

// Nothing calculated: every result of the case before goes, with the demixing and spinodal
// cells (no cell selected).
ExpansionOutcome refuse(PanelFields& f, std::string message)
{
  for (const char* field : expansionResultFields())
    f.clear(field);
  f.setChoice("mExpaFluidDemixing", -1);
  f.setChoice("mExpaSpi", -1);
  ExpansionOutcome outcome;
  outcome.message = std::move(message);
  return outcome;
}

void setStepper(PanelFields& f, const char* name, double value)
{
  if (Stepper* s = f.stepper(name))
    s->value = value;
}

// The inputs as read (the temperature's other unit written by readLeadingTemperature, to
// every digit): the depth of the pressure, unless the typed depth the pressure was solved from
// still gives the pressure shown; the steppers of the temperature and the pressures.
void showInputs(PanelFields& f, const ExpansionInputs& in)
{
  // the rock column stands on the surface, at the external pressure
  const std::optional<double> typed = f.value("mExpaDepth");
  const bool depthLeads =
      typed && f.drivenBy("mExpaP3") == "mExpaDepth" &&
      f.text("mExpaP3") == PanelFields::format(findPanelField("mExpaP3")->format,
                                               pressureAtDepth(in.P5, in.rho, in.g, *typed));
  if (!depthLeads)
    f.setValue("mExpaDepth", depthOfPressure(in.P5, in.rho, in.g, in.P3));
  setStepper(f, "mSpinExpaT3", f.value("mExpaT3").value_or(in.T3));
  setStepper(f, "mSpinExpaP3", in.P3);
  setStepper(f, "mSpinExpaP5", in.P5);
}

// The side of state 3 that the phase choice asks for (tag 1 liquid, else gas).
WaterSide askedSide(const PanelFields& f)
{
  return f.choice("mExpaPhase3") == 1 ? WaterSide::Liquid : WaterSide::Vapour;
}

// The 17 fields of state 3 and the markers; the phase choice stays the side asked for.
void showState3(PanelFields& f, kaldux::WaterEOS& w, ExpansionOutcome& outcome)
{
  const double M = w.M, perGram = 0.001 / M;
  // Cp and Cv with the digits their rounding and the volume solved from P leave them; the
  // critical state's finite Cv is its limit
  const double volumeError = kaldux::roundingOfVolumeSolvedAtP(w);
  const double cpError = kaldux::roundingOfCp(w, volumeError);
  const double cvError = kaldux::isTheCriticalState(w)
                             ? 0
                             : kaldux::roundingOfCvAtVolume(w, w.Cv, volumeError);
  const std::pair<const char*, double> values[] = {
      {"mExpaV3", 1e6 * w.V},        {"mExpaVs3", 1000 * w.V / M},  {"mExpaRho3", M / w.V},
      {"mExpaU3", w.U},              {"mExpaH3", w.H},              {"mExpaA3", w.A},
      {"mExpaG3", w.G},              {"mExpaS3", w.S},              {"mExpaCv3", w.Cv},
      {"mExpaCp3", w.Cp},            {"mExpaUs3", w.U * perGram},   {"mExpaHs3", w.H * perGram},
      {"mExpaAs3", w.A * perGram},   {"mExpaGs3", w.G * perGram},   {"mExpaSs3", w.S * perGram},
      {"mExpaCvs3", w.Cv * perGram}, {"mExpaCps3", w.Cp * perGram},
  };
  for (const auto& [field, value] : values) {
    if (std::string(field).starts_with("mExpaCp"))
      f.setHeldValue(field, value, cpError);
    else if (std::string(field).starts_with("mExpaCv"))
      f.setHeldValue(field, value, cvError);
    else
      f.setValue(field, value);
  }
  // the markers at the state as computed, not at its rounded text
  auto at = [&f](const char* name) {
    return static_cast<float>(
        f.exactValue(name).value_or(std::numeric_limits<double>::quiet_NaN()));
  };
  outcome.psSelection = DiagramPoint{at("mExpaS3"), at("mExpaP3")};
  outcome.ptSelection = DiagramPoint{at("mExpaT3"), at("mExpaP3")};
}

// The record of state 3, the state the model holds at T3 (degrees Celsius); no path curves, no
// cycle.
void recordState3(kaldux::WaterMagmaCalculationResult& r, const kaldux::WaterEOS& w, double T3)
{
  r.s3 = w.S;
  r.u3 = w.U;
  r.h3 = w.H;
  r.v3 = 1e6 * w.V;
  r.calculatePathsFlag = 0;
  r.t2 = 0;
  r.u2 = 0;
  r.t3 = T3 + kCelsius;
}

// The expansion of the recorded state 3 to P5 by the library. Empty when the expansion has its
// end states, else why it has none.
std::string expand(DocumentCore& document, kaldux::WaterEOS& w,
                   kaldux::WaterMagmaCalculationResult& r, double P5,
                   const kaldux::ExternalPressureRange& ends)
{
  // below where the model's saturated water begins it has none to end in
  if (!ends.holds(P5))
    return externalPressureRefusal("mExpaP5", P5, ends, true, document);
  w.prepareExpansionWorkCalculation(P5, r);
  if (w.errorflag)
    return externalPressureRefusal("mExpaP5", P5, ends,
                                   lowestExternalPressure(document).has_value(), document);
  w.pairRefusal.clear();
  w.calculateExpansionWork(r);
  // an end state without a temperature or a work is none; one whose path meets a saturated
  // pair the model refuses as none of water's says why, as the cycle does
  for (double x : {r.t5, r.w, r.wflow})
    if (!std::isfinite(x) || !(r.t5 > 0))
      return withWaterModelRange(
          "The expansion of state 3 to the external pressure could not be computed on this "
          "water model" +
              (!w.pairRefusal.empty()
                   ? " (" + w.saturatedPairRefusalAt(w.pairRefusedT) + ")."
               : !r.endRefusal.empty() ? ": " + r.endRefusal + "."
                                       : std::string(".")),
          document.modelNumber(), document.tables());
  return "";
}

// State 3 shown, no expansion: the expansion's fields emptied, no demixing or spinodal cell,
// no isentrope; the message says why.
ExpansionOutcome refuseExpansion(PanelFields& f, ExpansionOutcome outcome, std::string message)
{
  for (const char* field : expansionResultFields())
    if (!isState3Field(field))
      f.clear(field);
  f.setChoice("mExpaFluidDemixing", -1);
  f.setChoice("mExpaSpi", -1);
  outcome.isentrope.reset();
  outcome.message = std::move(message);
  return outcome;
}

// Steam mass and volume percentages of an end state with the liquid mass fraction x; returns
// the steam mass percentage.
double showSteam(PanelFields& f, const kaldux::WaterMagmaCalculationResult& r, double x,
                 const char* mass, const char* volume)
{
  const double steam = 100 * (1 - x);
  f.setValue(mass, steam);
  f.setValue(volume, kaldux::steamVolumePercent(steam, r.Vlex, r.Vvex));
  return steam;
}

// The demixing point on the isentrope, or none; the reversible steam percentages, the mass one
// returned. Sc is the model's own critical entropy (J/(mol K)), which parts its liquid side
// from its vapour side.
double showDemixing(PanelFields& f, const kaldux::WaterMagmaCalculationResult& r, double Sc)
{
  const bool demixing = r.biphasicDecompression != 0;
  for (const char* field : kDemixingFields)
    f.setEnabled(field, demixing);
  if (demixing) {
    f.setChoice("mExpaFluidDemixing", r.s3 < Sc ? 1 : 2);
    f.setValue("mExpaT4", r.t4 - kCelsius);
    f.setValue("mExpaP4", r.p4);
    f.setValue("mExpaW4", -r.w4);
    f.setValue("mExpaW5", -r.w5);
    return showSteam(f, r, r.fl, "mExpafmassrev5", "mExpafvolrev5");
  }
  f.setChoice("mExpaFluidDemixing", 0);
  for (const char* field : kDemixingFields)
    f.clear(field);
  const double steam = r.s5 < Sc ? 0 : 100;
  f.setValue("mExpafmassrev5", steam);
  f.setValue("mExpafvolrev5", steam);
  return steam;
}

// The works and end temperatures of both expansions, the irreversible steam percentages; returns
// the steam mass percentage.
double showWorks(PanelFields& f, const kaldux::WaterMagmaCalculationResult& r)
{
  f.setValue("mExpaT5rev", r.t5 - kCelsius);
  f.setValue("mExpaWrev", -r.w);
  f.setValue("mExpaExergy", -r.wflow);
  f.setValue("mExpaWirr", -r.wirr);
  f.setValue("mExpaT5irr", r.tirr - kCelsius);
  return showSteam(f, r, r.firr, "mExpafmassirr5", "mExpafvolirr5");
}

// The spinodal point of the entropy of state 3 (T degrees Celsius, P bar), or none: on the
// liquid branch below the model's own critical entropy, as the spinodal solve takes it.
std::optional<DiagramPoint> showSpinodal(PanelFields& f, kaldux::WaterEOS& w, double s3)
{
  w.calculateTheSpinodalPointFromS(s3);
  const bool found = !w.errorflag && std::isfinite(w.T) && std::isfinite(w.P);
  for (const char* field : {"mExpaPspi", "mExpaTspi"})
    f.setEnabled(field, found);
  if (!found) {
    f.clear("mExpaPspi");
    f.clear("mExpaTspi");
    f.setChoice("mExpaSpi", 4);
    return std::nullopt;
  }
  const double P = 1e-5 * w.P, T = w.T - kCelsius;
  f.setValue("mExpaPspi", P);
  f.setValue("mExpaTspi", T);
  f.setChoice("mExpaSpi", s3 < w.Sc ? (P < 0 ? 1 : 2) : (w.T < kLowestVapourSpinodal ? 4 : 3));
  return DiagramPoint{static_cast<float>(T), static_cast<float>(P)};
}

// The isentrope of state 3: down in steps of 10 K below 1e9 Pa, or, when the demixing point lies
// above the start temperature, up in steps of 0.1 K to its pressure.
std::optional<IsentropeCurves> isentrope(kaldux::WaterEOS& w,
                                         const kaldux::WaterMagmaCalculationResult& r,
                                         const std::optional<DiagramPoint>& spinodal)
{
  kaldux::CurveArray rows;
  rows.reserve(1000);
  const bool upwards = r.t4 > r.t3;
  // the diagram's isentrope ends where the model's states do: its shape says it, no note
  const kaldux::SolveInProgress tracing;
  w.calculateTheIsentropicCurve(r.t3, 0, 1e-6 * r.v3, upwards ? 0.1 : -10,
                                kaldux::lowestTrialTemperature(w), 2000, -1e8,
                                upwards ? 1e5 * r.p4 : 1e9, kaldux::kArrayOutput, "", &rows);
  return isentropeCurves(rows, spinodal);
}

}  // namespace

ExpansionOutcome calculateExpansionWork(DocumentCore& document, ExpansionSender sender)
{
  PanelFields& f = document.fields();
  kaldux::WaterEOS* model = document.panelFluid();
  if (!model)
    return refuse(f, "No water model object: the expansion panel calculates nothing.");
  const kaldux::ExternalPressureRange ends = kaldux::externalPressureRange(*model);
  // the external pressure's stepper starts where the model's saturated water does
  if (Stepper* s = f.stepper("mSpinExpaP5"))
    s->minimum = ends.lowest;
  ExpansionInputs in{};
  if (std::string why = readInputs(f, sender, ends, in); !why.empty())
    return refuse(f, std::move(why));
  showInputs(f, in);
  const double T3 = in.T3 + kCelsius;
  if (std::string beyond = stateBeyondTheModel(document.modelNumber(), model, T3, in.P3);
      !beyond.empty())
    return refuse(f, std::move(beyond));
  const WaterSide side = askedSide(f);
  const SideSolve state3 = solveOnSide(*model, document.tables(), T3, in.P3, side);
  if (!state3.found)
    return refuse(f, noStateOnSideMessage(document.tables(), *model, T3, in.P3, side, state3,
                                          {"liquid", "gas"}));
  if (const std::string why = whyNotSound(*model); !why.empty())
    return refuse(f, noPhaseRefusal(document.modelNumber(), T3, in.P3, why));

  ExpansionOutcome outcome;
  outcome.calculated = true;
  outcome.fluid = fluidName(document.tables(), *model, T3, model->V);
  kaldux::settleAtTheCriticalState(*model);
  showState3(f, *model, outcome);
  kaldux::WaterMagmaCalculationResult& r = document.info();
  recordState3(r, *model, in.T3);
  // to an external pressure not below its own the water expands only when it boils there (a
  // liquid superheated at that pressure); otherwise it would be compressed
  if (!kaldux::expandsAgainst(*model, T3, 1e-6 * r.v3, in.P3, in.P5))
    return refuseExpansion(f, std::move(outcome),
                           noExpansionNote(in.P5, in.P3) +
                               " Give an external pressure below " +
                               kaldux::formatBoundBeside(in.P3, in.P5) + " bar.");
  if (std::string why = expand(document, *model, r, in.P5, ends); !why.empty())
    return refuseExpansion(f, std::move(outcome), std::move(why));
  // the end states, and the demixing point the isentrope passes
  for (double T : {r.biphasicDecompression ? r.t4 : r.t5, r.t5, r.tirr})
    if (std::string beyond = stateBeyondTheModel(document.modelNumber(), model, T); !beyond.empty())
      return refuseExpansion(f, std::move(outcome), std::move(beyond));
  const double steamRev = showDemixing(f, r, model->Sc);
  const double steamIrr = showWorks(f, r);
  // the irreversible end is solved apart from the reversible one: when it has none, its fields
  // stay empty and the reason is said
  if (!std::isfinite(r.wirr) || !std::isfinite(r.tirr))
    outcome.message = kaldux::formatC(
        "The irreversible expansion to %s bar finds no end state of the water model%s: its work "
        "and end temperature are not computed.",
        messagePressure(in.P5).c_str(),
        r.t5 < 273.16  // water's triple point (K)
            ? kaldux::formatC(" (the reversible one ends at %.2f \u00b0C, below the triple "
                              "point, in liquid water that would freeze)",
                              r.t5 - kCelsius)
                  .c_str()
            : "");
  // water of state 3 where ice is stable is metastable: said as the consoles say it
  if (const std::string ice = kaldux::iceNote(*model, r.t3, in.P3, 1e-6 * r.v3); !ice.empty())
    outcome.message = outcome.message.empty() ? ice : outcome.message + " " + ice;
  const std::optional<DiagramPoint> spinodal = showSpinodal(f, *model, r.s3);
  outcome.isentrope = isentrope(*model, r, spinodal);
  writeExpansionReport(kaldux::resultsLog(), r, {in.T3, in.P3, steamRev, steamIrr}, model->M,
                       outcome.message);
  return outcome;
}

ExpansionOutcome changePressureParameters(DocumentCore& document)
{
  PanelFields& f = document.fields();
  std::string why;
  std::optional<double> h, g, rho, P5;
  // a depth emptied by a refusal comes back from the pressure of state 3
  if (f.text("mExpaDepth").find_first_not_of(" \t") == std::string::npos)
    return calculateExpansionWork(document, ExpansionSender::Document);
  if (!(h = f.readInput("mExpaDepth", why)))
    return refuse(f, why);
  // a depth shown beside a refused density, g or external pressure no longer stands for the
  // pressure of state 3, which keeps its value
  const auto refuseColumn = [&f](std::string message) {
    emptyDerivedDepth(f);
    return refuse(f, std::move(message));
  };
  if (!(g = f.readPositiveInput("mExpaGravity", why)) ||
      !(rho = f.readPositiveInput("mExpaRho", why)) || !(P5 = f.readInput("mExpaP5", why)))
    return refuseColumn(why);
  if (!(*h >= 0))
    return refuse(f, fieldTitle("mExpaDepth") + " must not be below 0 (0 m is the surface).");
  // no pressure of state 3 from a refused external pressure
  kaldux::WaterEOS* model = document.panelFluid();
  if (!model)
    return refuse(f, "No water model object: the expansion panel calculates nothing.");
  if (std::string refused = refusedExternalPressure(*P5, kaldux::externalPressureRange(*model));
      !refused.empty())
    return refuseColumn(std::move(refused));
  setStepper(f, "mSpinExpaDepth", *h);
  setStepper(f, "mSpinExpaGravity", *g);
  setStepper(f, "mSpinExpaRho", *rho);
  // the rock column stands on the surface, at the external pressure
  const double P3 = pressureAtDepth(*P5, *rho, *g, *h);
  // a column beyond the numbers gives no pressure (it would be said empty)
  if (!std::isfinite(P3))
    return refuse(f, columnBeyondTheNumbers());
  f.setValue("mExpaP3", P3);
  f.setDrivenBy("mExpaP3", "mExpaDepth");
  setStepper(f, "mSpinExpaP3", P3);
  return calculateExpansionWork(document, ExpansionSender::Document);
}

ExpansionStepAction applyExpansionStepper(DocumentCore& document, const std::string& stepper)
{
  static const struct {
    const char* stepper;
    const char* field;
    ExpansionStepAction action;
  } steppers[] = {
      {"mSpinExpaT3", "mExpaT3", ExpansionStepAction::Calculate},
      {"mSpinExpaP3", "mExpaP3", ExpansionStepAction::Calculate},
      {"mSpinExpaP5", "mExpaP5", ExpansionStepAction::Calculate},
      {"mSpinExpaDepth", "mExpaDepth", ExpansionStepAction::ChangePressure},
      {"mSpinExpaGravity", "mExpaGravity", ExpansionStepAction::ChangePressure},
      {"mSpinExpaRho", "mExpaRho", ExpansionStepAction::ChangePressure},
  };
  PanelFields& f = document.fields();
  for (const auto& s : steppers) {
    if (stepper == s.stepper) {
      if (const Stepper* st = f.stepper(s.stepper))
        f.setValue(s.field, st->value);
      return s.action;
    }
  }
  return ExpansionStepAction::None;
}

ExpansionFieldAction expansionFieldAction(const std::string& field)
{
  if (field == "mExpaTK3")
    return ExpansionFieldAction::CalculateFromKelvin;
  if (field == "mExpaDepth" || field == "mExpaGravity" || field == "mExpaRho")
    return ExpansionFieldAction::ChangePressure;
  if (field == "mExpaT3" || field == "mExpaP3" || field == "mExpaP5")
    return ExpansionFieldAction::Calculate;
  return ExpansionFieldAction::None;
}

}  // namespace tavol
