#include "gui/app/HeatingPanel.h"

#include <cmath>
#include <optional>

#include "gui/app/DocumentCore.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/ReportValue.h"
#include "gui/app/SolvedState.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

const std::vector<const char*>& heatingResultFields()
{
  return resultFieldsOf(Panel::Heating);
}

namespace {

constexpr double kCelsius = 273.15;

// One of the two temperatures: its fields, its stepper and the sender that makes kelvin lead.
struct TemperatureInput {
  const char* celsius;
  const char* kelvin;
  const char* stepper;
  HeatingSender kelvinSender;
};
constexpr TemperatureInput kInitial{"mHeatingT0", "mHeatingTK0", "mSpinHeatingT0",
                                    HeatingSender::InitialKelvinField};
constexpr TemperatureInput kFinal{"mHeatingT1", "mHeatingTK1", "mSpinHeatingT1",
                                  HeatingSender::FinalKelvinField};

struct HeatingInputs {
  double P;       // bar
  double T0, T1;  // degrees Celsius
};

// A solved state, SI units per mole.
struct HeatedState {
  double V, S, U, A, H, G, Cv, Cp;
  double CpError;  // relative: dP/dV's rounding and the volume's, solved from P
  double CvError;  // relative: Cv's rounding and the volume's
};

// ---- steps ----------------------------------------------------------------------------------

// The inputs, or why there are none (naming the field); a refused temperature's other field
// is emptied.
std::string readInputs(PanelFields& f, HeatingSender sender, HeatingInputs& in)
{
  std::string why;
  const std::optional<double> P = f.readPositiveInput("mHeatingP", why);
  if (!P)
    return why;
  std::optional<double> T[2];
  const TemperatureInput* inputs[2] = {&kInitial, &kFinal};
  for (int k = 0; k < 2; ++k) {
    const TemperatureInput& t = *inputs[k];
    T[k] = readLeadingTemperature(f, t.celsius, t.kelvin, sender == t.kelvinSender, why);
    if (!T[k])
      return why;
  }
  in = {*P, *T[0], *T[1]};
  return {};
}

HeatingOutcome refuse(PanelFields& f, std::string message)
{
  for (const char* field : heatingResultFields())
    f.clear(field);
  HeatingOutcome outcome;
  outcome.message = std::move(message);
  return outcome;
}

// The inputs as read: the Celsius field of a kelvin-led temperature, both kelvin fields, the
// steppers.
void showInputs(PanelFields& f, const HeatingInputs& in, HeatingSender sender)
{
  for (const auto& [t, T] : {std::pair{kInitial, in.T0}, std::pair{kFinal, in.T1}}) {
    if (sender == t.kelvinSender)
      f.setInputValue(t.celsius, T, T + kCelsius);
    f.setInputValue(t.kelvin, T + kCelsius);
    if (Stepper* s = f.stepper(t.stepper))
      s->value = T;
  }
  if (Stepper* s = f.stepper("mSpinHeatingP"))
    s->value = in.P;
}

// One state at P (bar) and T (degrees Celsius), or nothing when it cannot be solved.
// Without a sound state from the heating solve, the side of the kind is solved from its own
// starts (the compressed liquid at high pressures), counted only when a sound state that the
// stability judge accepts; `why` then says why not: no state of that side, or the state found
// there is no phase.
std::optional<HeatedState> solveState(kaldux::WaterEOS& w, int modelNumber,
                                      const SharedTables& tables, double P, double T, int kind,
                                      bool retry, std::string& why)
{
  w.calculateIsobaricHeatingState(P, T + kCelsius, kind, retry);
  // a sound root where water has no phase at all is none: the side solve says why
  const bool noPhaseOfWater = !kaldux::whyWaterHasNoPhase(T + kCelsius, P).empty();
  if (noPhaseOfWater || !ensureSoundState(w, P)) {
    const WaterSide side = kind == kaldux::kLiquid ? WaterSide::Liquid : WaterSide::Vapour;
    const SideSolve solve = solveOnSide(w, tables, T + kCelsius, P, side);
    if (!solve.found) {
      why = noStateOnSideMessage(tables, w, T + kCelsius, P, side, solve, {"liquid", "vapour"});
      return std::nullopt;
    }
    std::string notSound = whyNotSound(w);
    if (notSound.empty())
      notSound = w.whyNoPhase();
    if (!notSound.empty()) {
      why = noPhaseRefusal(modelNumber, T + kCelsius, P, notSound);
      return std::nullopt;
    }
  }
  kaldux::settleAtTheCriticalState(w);
  // Cp and Cv with the digits their rounding and the volume solved from P leave them; the
  // critical state's finite Cv is its limit
  const double volumeError = kaldux::roundingOfVolumeSolvedAtP(w);
  const double cpError = kaldux::roundingOfCp(w, volumeError);
  const double cvError = kaldux::isTheCriticalState(w)
                             ? 0
                             : kaldux::roundingOfCvAtVolume(w, w.Cv, volumeError);
  return HeatedState{w.V, w.S, w.U, w.A, w.H, w.G, w.Cv, w.Cp, cpError, cvError};
}

// The 17 fields of the state with the suffix "0" or "1".
void showState(PanelFields& f, const char* suffix, const HeatedState& v, double M)
{
  const double perGram = 0.001 / M;
  const std::pair<const char*, double> values[] = {
      {"mHeatingV", 1e6 * v.V},         {"mHeatingVs", 1000 * v.V / M},
      {"mHeatingRho", M / v.V},         {"mHeatingS", v.S},
      {"mHeatingU", v.U},               {"mHeatingA", v.A},
      {"mHeatingH", v.H},               {"mHeatingG", v.G},
      {"mHeatingCv", v.Cv},             {"mHeatingCp", v.Cp},
      {"mHeatingSs", v.S * perGram},    {"mHeatingUs", v.U * perGram},
      {"mHeatingAs", v.A * perGram},    {"mHeatingHs", v.H * perGram},
      {"mHeatingGs", v.G * perGram},    {"mHeatingCvs", v.Cv * perGram},
      {"mHeatingCps", v.Cp * perGram},
  };
  for (const auto& [field, value] : values) {
    const std::string name = std::string(field) + suffix;
    if (name.starts_with("mHeatingCp"))
      f.setHeldValue(name, value, v.CpError);
    else if (name.starts_with("mHeatingCv"))
      f.setHeldValue(name, value, v.CvError);
    else
      f.setValue(name, value);
  }
}

// The work P (V1 - V0) = (H1 - H0) - (U1 - U0) per gram of water, shown.
double showWork(PanelFields& f, const HeatedState& s0, const HeatedState& s1, double M)
{
  const double work = ((s1.H - s0.H) - (s1.U - s0.U)) * 0.001 / M;
  f.setValue("mHeatingWork", work);
  return work;
}

// The report: the inputs as the fields show them (typed, to ten digits), the work as
// computed.
void writeHeatingReport(kaldux::ResultsLog* log, const PanelFields& f, double work)
{
  if (!log || !log->isVisible())
    return;
  log->beginEditingRTF();
  log->appendRTF("\\ul\\b Heating properties \\ulnone\\b0 \\par\\par");
  log->endEditingRTF();
  reportLine(*log, "P            (bar) : %12.4f", f.valueOrNaN("mHeatingP"));
  reportLine(*log, "Initial T    (\u00b0C)  : %12.3f", f.valueOrNaN("mHeatingT0"));
  reportLine(*log, "Initial T    (K)   : %12.3f", f.valueOrNaN("mHeatingTK0"));
  reportLine(*log, "Final T      (\u00b0C)  : %12.3f", f.valueOrNaN("mHeatingT1"));
  reportLine(*log, "Final T      (K)   : %12.3f", f.valueOrNaN("mHeatingTK1"));
  reportLine(*log, "Heating work (J/g) : %12.3f", work, true);
  log->scrollToEnd();
}

}  // namespace

HeatingOutcome calculateHeatingWork(DocumentCore& document, HeatingSender sender)
{
  PanelFields& f = document.fields();
  HeatingInputs in{};
  if (std::string why = readInputs(f, sender, in); !why.empty())
    return refuse(f, std::move(why));
  kaldux::WaterEOS* model = document.panelFluid();
  if (!model)
    return refuse(f, "No water model object: the heating panel calculates nothing.");
  showInputs(f, in, sender);
  for (double T : {in.T0, in.T1})
    if (std::string beyond =
            stateBeyondTheModel(document.modelNumber(), model, T + kCelsius, in.P);
        !beyond.empty())
      return refuse(f, std::move(beyond));

  int kind0, kind1;
  model->isobaricHeatingPhaseKinds(in.P, in.T0 + kCelsius, in.T1 + kCelsius, kind0, kind1);
  std::string why0, why1;
  const std::optional<HeatedState> s0 =
      solveState(*model, document.modelNumber(), document.tables(), in.P, in.T0, kind0, true,
                 why0);
  const std::optional<HeatedState> s1 =
      solveState(*model, document.modelNumber(), document.tables(), in.P, in.T1, kind1, false,
                 why1);
  // a failed state fails the calculation: no state, work or report beside the reason
  if (!s0 || !s1) {
    const std::string& why = !s0 ? why0 : why1;
    std::string message = !s0 && !s1 ? "Neither state could be solved at this pressure."
                          : !s0      ? "The initial state could not be solved at this pressure."
                                     : "The final state could not be solved at this pressure.";
    if (!why.empty()) {
      message += ' ';
      message += why;
    }
    return refuse(f, withWaterModelRange(std::move(message), document.modelNumber(),
                                         document.tables()));
  }
  showState(f, "0", *s0, model->M);
  showState(f, "1", *s1, model->M);
  const double work = showWork(f, *s0, *s1, model->M);
  writeHeatingReport(kaldux::resultsLog(), f, work);

  HeatingOutcome outcome;
  outcome.calculated = true;
  return outcome;
}

bool applyHeatingStepper(DocumentCore& document, const std::string& stepper)
{
  static const std::pair<const char*, const char*> steppers[] = {
      {"mSpinHeatingP", "mHeatingP"},
      {kInitial.stepper, kInitial.celsius},
      {kFinal.stepper, kFinal.celsius},
  };
  PanelFields& f = document.fields();
  for (const auto& [name, field] : steppers) {
    if (stepper == name) {
      if (const Stepper* s = f.stepper(name))
        f.setValue(field, s->value);
      return true;
    }
  }
  return false;
}

}  // namespace tavol
