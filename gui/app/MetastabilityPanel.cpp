#include "gui/app/MetastabilityPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "gui/app/DocumentCore.h"
#include "gui/app/MetastabilityDiagrams.h"
#include "gui/app/MetastabilityReport.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/SolvedState.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/IceStability.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

namespace {

constexpr double kCelsius = 273.15;

// ---- the state pairs' inputs --------------------------------------------------------------------

enum Input { kT, kP, kV, kRho, kS, kInputCount };

// The fields and the stepper of an input; the first field is the one the pair switches.
struct InputControls {
  std::array<const char*, 2> fields;  // "" for none
  const char* stepper;
};
constexpr InputControls kControls[kInputCount] = {
    {{"mMetaT", "mMetaTk"}, "mMetaSpinT"},
    {{"mMetaP", ""}, "mMetaSpinP"},
    {{"mMetaV", ""}, "mMetaSpinV"},
    {{"mMetaRho", ""}, "mMetaSpinRho"},
    {{"mMetaS", "mMetaSs"}, "mMetaSpinS"},
};

// The inputs of each state pair, in the order (x, y) of diagram 1's marker.
struct PairInputs {
  Input x, y;
};
constexpr PairInputs kPairs[] = {
    {kT, kP}, {kV, kP}, {kRho, kP}, {kS, kT}, {kV, kT}, {kRho, kT},
};
constexpr int kPairCount = static_cast<int>(std::size(kPairs));

bool reads(int pair, Input input)
{
  return kPairs[pair].x == input || kPairs[pair].y == input;
}

// The inputs as read: T in degrees Celsius, P bar, v cm3/mol, r kg/m3, s J/(mol K); those the
// pair does not read are NaN.
struct MetaInputs {
  int pair = 0;
  std::array<double, kInputCount> value;
  double T() const { return value[kT]; }
  double kelvin() const { return value[kT] + kCelsius; }
};

// The entropy of pair 3 (J/(mol K)) from the sender; M in kg/mol.
std::optional<double> readEntropy(PanelFields& f, MetaSender sender, double M, std::string& why)
{
  if (sender == MetaSender::EntropyStepper) {
    const Stepper* s = f.stepper("mMetaSpinS");
    return s ? std::optional<double>(s->value) : std::nullopt;
  }
  if (sender == MetaSender::SpecificEntropyField) {
    const std::optional<double> ss = f.readInput("mMetaSs", why);
    return ss ? std::optional<double>(1000 * M * *ss) : std::nullopt;
  }
  return f.readInput("mMetaS", why);
}

// The pair's inputs, or nothing with why (naming the field): a temperature not above 0 K, a
// volume or a density not above 0 give no state.
std::optional<MetaInputs> readInputs(PanelFields& f, int pair, MetaSender sender, double M,
                                     std::string& why)
{
  MetaInputs in;
  in.pair = pair;
  in.value.fill(std::numeric_limits<double>::quiet_NaN());
  for (int i = 0; i < kInputCount; ++i) {
    const Input input = static_cast<Input>(i);
    if (!reads(pair, input))
      continue;
    std::optional<double> v;
    switch (input) {
      case kT:
        v = readLeadingTemperature(f, "mMetaT", "mMetaTk", sender == MetaSender::KelvinField,
                                   why);
        break;
      case kRho:
        v = f.readPositiveInput("mMetaRho", why);
        if (v)
          *v *= 1000;
        break;
      case kS:
        v = readEntropy(f, sender, M, why);
        break;
      case kV:
        v = f.readPositiveInput("mMetaV", why);
        break;
      default:
        v = f.readInput(kControls[input].fields[0], why);
        break;
    }
    if (!v)
      return std::nullopt;
    in.value[input] = *v;
  }
  return in;
}

// ---- the model ----------------------------------------------------------------------------------

// What a failed solve gives back to the model: the temperature (pairs 1, 2) or molar volume
// (pair 3) it had before the calculation.
struct SavedModelState {
  double T, V;
};

void restore(kaldux::WaterEOS& model, int pair, const SavedModelState& saved)
{
  if (pair == 1 || pair == 2)
    model.temperature(saved.T);
  else if (pair == 3)
    model.volume(saved.V);
}

// The side the phase cell asks for: tag 1 liquid, else vapour.
WaterSide askedSide(int phaseTag)
{
  return phaseTag == 1 ? WaterSide::Liquid : WaterSide::Vapour;
}

// The pair's state on the side asked for, found from the inputs alone.
SideSolve solveState(kaldux::WaterEOS& m, const SharedTables& tables, const MetaInputs& in,
                     WaterSide side)
{
  const double v = 1e-6 * in.value[kV];  // m3/mol
  const double r = in.value[kRho];       // kg/m3
  switch (in.pair) {
    case 0:
      return solveOnSide(m, tables, in.kelvin(), in.value[kP], side);
    case 1:
      return solveAtPVOnSide(m, tables, in.value[kP], v, side);
    case 2:
      return solveAtPVOnSide(m, tables, in.value[kP], m.M / r, side);
    case 3:
      return solveAtTSOnSide(m, tables, in.kelvin(), in.value[kS], side);
    case 4:
      return solveAtTVOnSide(m, tables, in.kelvin(), v, side);
    default:
      return solveAtTVOnSide(m, tables, in.kelvin(), m.M / r, side);
  }
}

// Whether the pair gives the temperature (T-S, T-V, T-rho).
bool givesTemperature(int pair)
{
  return pair >= 3;
}

// The second value of a pair that gives the temperature, with its unit.
std::string givenSecondValue(const MetaInputs& in)
{
  switch (in.pair) {
    case 3:
      return kaldux::formatC("%.10g J/(mol K)", in.value[kS]);
    case 4:
      return kaldux::formatC("%.10g cm3/mol", in.value[kV]);
    default:
      return kaldux::formatC("%.10g g/cm3", in.value[kRho] / 1000);
  }
}

std::string whyNotSolved(const SharedTables& tables, kaldux::WaterEOS& m, const MetaInputs& in,
                         WaterSide side, const SideSolve& solve)
{
  const SideNames names{"liquid", "vapour"};
  switch (in.pair) {
    case 0:
      return noStateOnSideMessage(tables, m, in.kelvin(), in.value[kP], side, solve, names);
    case 1:
      return noPairStateOnSideMessage(tables, m, GivenPair::PressureVolume, in.value[kP],
                                      1e-6 * in.value[kV], side, solve, names);
    case 2:
      return noPairStateOnSideMessage(tables, m, GivenPair::PressureDensity, in.value[kP],
                                      in.value[kRho], side, solve, names);
    case 3:
      return noPairStateOnSideMessage(tables, m, GivenPair::TemperatureEntropy, in.kelvin(),
                                      in.value[kS], side, solve, names);
    case 4:
      return noPairStateOnSideMessage(tables, m, GivenPair::TemperatureVolume, in.kelvin(),
                                      1e-6 * in.value[kV], side, solve, names);
    default:
      return noPairStateOnSideMessage(tables, m, GivenPair::TemperatureDensity, in.kelvin(),
                                      in.value[kRho], side, solve, names);
  }
}

// ---- the fields ---------------------------------------------------------------------------------

// Empties the state's results.
void emptyStateFields(PanelFields& f)
{
  for (const char* field : resultFieldsOf(Panel::Metastability))
    f.clear(field);
}

// After a refusal: the state's results and the inputs of the other pairs are emptied (a value
// left there by an earlier state or pair would read as the refused pair's); the pair's own
// inputs keep what was typed.
void emptyAllButInputs(PanelFields& f, int pair)
{
  emptyStateFields(f);
  for (int i = 0; i < kInputCount; ++i)
    if (!reads(pair, static_cast<Input>(i)))
      for (const char* field : kControls[i].fields)
        if (*field)
          f.clear(field);
}

// The inputs written back as they were read, to every digit read (the next calculation reads
// them again; the temperature in both units, the entropy in both of its units).
void rewriteInputs(PanelFields& f, const MetaInputs& in, double M)
{
  if (reads(in.pair, kT)) {
    f.setInputValue("mMetaT", in.T(), in.kelvin());
    f.setInputValue("mMetaTk", in.kelvin());
  }
  if (reads(in.pair, kP))
    f.setInputValue("mMetaP", in.value[kP]);
  if (reads(in.pair, kV))
    f.setInputValue("mMetaV", in.value[kV]);
  if (reads(in.pair, kRho))
    f.setInputValue("mMetaRho", in.value[kRho] / 1000);
  if (reads(in.pair, kS)) {
    f.setInputValue("mMetaS", in.value[kS]);
    f.setInputValue("mMetaSs", in.value[kS] / M * 0.001);
  }
}

void fillStateFields(PanelFields& f, kaldux::WaterEOS& m, const MetaRounding& e)
{
  const double perGram = 0.001 / m.M;
  const double cpError = e.cp, cvError = e.cv;
  const std::pair<const char*, double> values[] = {
      {"mMetaT", m.T - kCelsius}, {"mMetaTk", m.T},          {"mMetaP", 1e-5 * m.P},
      {"mMetaV", 1e6 * m.V},      {"mMetaRho", 0.001 * m.M / m.V},
      {"mMetaS", m.S},            {"mMetaU", m.U},           {"mMetaH", m.H},
      {"mMetaA", m.A},            {"mMetaG", m.G},           {"mMetaCv", m.Cv},
      {"mMetaCp", m.Cp},          {"mMetaSs", m.S * perGram}, {"mMetaUs", m.U * perGram},
      {"mMetaHs", m.H * perGram}, {"mMetaAs", m.A * perGram}, {"mMetaGs", m.G * perGram},
      {"mMetaCvs", m.Cv * perGram}, {"mMetaCps", m.Cp * perGram},
      {"mMetaSound", m.soundSpeed},
  };
  for (const auto& [field, value] : values) {
    if (std::string(field).starts_with("mMetaCp"))
      f.setHeldValue(field, value, cpError);
    else if (std::string(field).starts_with("mMetaCv"))
      f.setHeldValue(field, value, cvError);
    else
      f.setValue(field, value);
  }
}

// The steppers take the values the fields now show.
void setSteppers(PanelFields& f)
{
  for (const InputControls& c : kControls)
    if (Stepper* s = f.stepper(c.stepper))
      if (const std::optional<double> v = f.value(c.fields[0]))
        s->value = *v;
}

DiagramPoint diagram1Marker(const MetaInputs& in)
{
  const auto at = [&in](Input input) {
    return static_cast<float>(input == kT ? in.kelvin() : in.value[input]);
  };
  return {at(kPairs[in.pair].x), at(kPairs[in.pair].y)};
}

MetaOutcome refuse(MetaOutcome outcome, std::string message)
{
  outcome.calculated = false;
  outcome.message = std::move(message);
  return outcome;
}

}  // namespace

const std::vector<const char*>& metaStateFields()
{
  static const std::vector<const char*> fields = {
      "mMetaT",  "mMetaTk",  "mMetaP",   "mMetaV",   "mMetaRho", "mMetaS",  "mMetaU",
      "mMetaH",  "mMetaA",   "mMetaG",   "mMetaCv",  "mMetaCp",  "mMetaSs", "mMetaUs",
      "mMetaHs", "mMetaAs",  "mMetaGs",  "mMetaCvs", "mMetaCps", "mMetaSound",
  };
  return fields;
}

void setStatePairInputs(PanelFields& f, int row)
{
  const int pair = row >= 0 && row < kPairCount ? row : 0;
  for (int i = 0; i < kInputCount; ++i) {
    const bool on = reads(pair, static_cast<Input>(i));
    const InputControls& c = kControls[i];
    // both entropy fields; the kelvin field is never switched
    for (const char* field : {c.fields[0], i == kS ? c.fields[1] : ""}) {
      f.setEditable(field, on);
      f.setEnabled(field, on);
    }
    if (Stepper* s = f.stepper(c.stepper))
      s->enabled = on;
  }
}

MetaOutcome calculateMetaProperties(DocumentCore& document, MetaSender sender)
{
  PanelFields& f = document.fields();
  MetaOutcome outcome;
  const int pair = f.selectedRow("mChoiceView");
  if (pair < 0 || pair >= kPairCount)
    return outcome;
  // what a failed solve gives back: the model's temperature and volume before the calculation
  const kaldux::WaterEOS* before = document.fluid();
  const SavedModelState saved{before ? before->T : 0, before ? before->V : 0};
  kaldux::WaterEOS* model = document.panelFluid();
  if (!model) {
    emptyAllButInputs(f, pair);
    return refuse(outcome, "No water model object: the metastability panel calculates nothing.");
  }

  std::string why;
  const std::optional<MetaInputs> in = readInputs(f, pair, sender, model->M, why);
  if (!in) {
    emptyAllButInputs(f, pair);  // what was typed stays
    restore(*model, pair, saved);
    return refuse(outcome, why);
  }

  const WaterSide side = askedSide(f.choice("mMetaPhase"));
  // given values beyond the accepted states are not solved at all, nor is a state found beyond
  std::string beyond =
      stateBeyondTheModel(document.modelNumber(), model, in->kelvin(), in->value[kP]);
  SideSolve solve;
  bool solved = false;
  if (beyond.empty()) {
    solve = solveState(*model, document.tables(), *in, side);
    solved = solve.found && isSoundState(*model);
    // a state of that side that cannot exist: why not, from the stability judge
    if (solve.found && !solved)
      beyond = noPhaseRefusal(document.modelNumber(), model->T, 1e-5 * model->P,
                              whyNotSound(*model));
    // the only state of the given values lies outside the model's range
    if (!solve.found && !solve.otherSide && std::isfinite(solve.rangeT))
      beyond = stateBeyondTheModel(document.modelNumber(), model, solve.rangeT, solve.rangeP);
    // with the temperature given, the pressure found lies past the range's bound: the state is
    // named by the values given
    if (!beyond.empty() && givesTemperature(in->pair))
      if (std::string given = givenStateBeyondThePressureBound(
              document.modelNumber(), model, in->kelvin(), givenSecondValue(*in));
          !given.empty())
        beyond = std::move(given);
    if (solved)
      beyond = stateBeyondTheModel(document.modelNumber(), model, model->T, 1e-5 * model->P);
    // nor is a state no phase has (a stretch of the isotherm between the spinodals that
    // rises again on both sides)
    if (solved && beyond.empty())
      if (const std::string why = model->whyNoPhase(); !why.empty())
        beyond = noPhaseRefusal(document.modelNumber(), model->T, 1e-5 * model->P, why);
  }
  if (!solved || !beyond.empty()) {
    std::string message =
        beyond.empty()
            ? withWaterModelRange(whyNotSolved(document.tables(), *model, *in, side, solve),
                                  document.modelNumber(), document.tables())
            : std::move(beyond);
    model->errorflag = 1;
    emptyAllButInputs(f, pair);
    restore(*model, pair, saved);
    rewriteInputs(f, *in, model->M);
    return refuse(outcome, std::move(message));
  }

  kaldux::settleAtTheCriticalState(*model);
  // a volume solved from the pressure given (T and P) is true to P's rounding over dP/dV
  const double volumeRounding = in->pair == 0 ? kaldux::roundingOfVolumeSolvedAtP(*model) : 0;
  const MetaRounding held = metaRounding(*model, volumeRounding);
  fillStateFields(f, *model, held);
  // water where ice is stable is metastable: said as the consoles say it
  outcome.message = kaldux::iceNote(*model, model->T, 1e-5 * model->P, model->V);
  // the inputs show what was typed, not the solved state's value within the solve's tolerance
  // (a pressure typed as 1 showed 1.000000003 on HGK)
  rewriteInputs(f, *in, model->M);
  setSteppers(f);
  writeMetastabilityReport(kaldux::resultsLog(), f, *model, held);
  const MetaState state = MetaState::of(*model);
  document.metastability().state = state;
  outcome.calculated = true;
  outcome.fluid = fluidName(document.tables(), *model, model->T, model->V);
  outcome.marker1 = diagram1Marker(*in);
  outcome.marker2 = metaDiagram2Marker(state, f.selectedRow("mMetaVarXView"),
                                       f.selectedRow("mMetaVarYView"),
                                       f.choice("mMetaUseMolar") != 0);
  return outcome;
}

MetaStepAction applyMetaStepper(DocumentCore& document, const std::string& stepper)
{
  PanelFields& f = document.fields();
  const Stepper* s = f.stepper(stepper);
  if (!s)
    return MetaStepAction::None;
  for (const InputControls& c : kControls) {
    if (stepper == c.stepper) {
      f.setValue(c.fields[0], s->value);
      return MetaStepAction::Calculate;
    }
  }
  return MetaStepAction::None;
}

}  // namespace tavol
