#include "gui/app/MetastabilityPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "gui/app/DocumentCore.h"
#include "gui/app/MetastabilityDiagrams.h"
#include "gui/app/MetastabilityReport.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/SolvedState.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

namespace {

constexpr double kCelsius = 273.15;
// The critical molar volume of every water model (m3/mol).
constexpr double kCriticalVolume = kaldux::WaterEOS::kMolarMass / kaldux::WaterEOS::kRhoc;
// The relative miss of the asked entropy that still counts as met.
constexpr double kEntropyTolerance = 1e-8;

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
// (pair 3) it started from.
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

bool solvedSoundly(const kaldux::WaterEOS& m)
{
  if (m.errorflag != 0 || !(m.V > 0))
    return false;
  for (double x : {m.T, m.P, m.V, m.S, m.U, m.H, m.A, m.G, m.Cv, m.Cp})
    if (!std::isfinite(x))
      return false;
  // a state of no positive heat capacities or no real speed of sound (between the spinodals,
  // or thermally unstable) exists nowhere
  return m.Cv > 0 && m.Cp > 0 && m.soundSpeed > 0 && std::isfinite(m.soundSpeed);
}

// The volumes (m3/mol) to start the entropy solve from again at T (K): the saturated liquid's
// and vapour's of the document's table (of the model's own saturation solve without one), the
// side of the entropy first; above the critical temperature the critical volume.
std::vector<double> entropyRetryVolumes(kaldux::WaterEOS& m, const SharedTables& tables,
                                        double T, double s)
{
  double Vl, Vv, Sl, Sv;
  if (const std::optional<TableSaturation> t = tableSaturationAtT(tables, T)) {
    Vl = 1e-6 * t->Vl;
    Vv = 1e-6 * t->Vv;
    Sl = t->Sl;
    Sv = t->Sv;
  } else if (solveModelSaturationAtT(m, tables, T)) {
    Vl = m.Vl;
    Vv = m.Vv;
    m.volume(Vl);
    m.calculate_state_functions();
    Sl = m.S;
    m.volume(Vv);
    m.calculate_state_functions();
    Sv = m.S;
  } else {
    return {kCriticalVolume};
  }
  // the liquid side first when s lies nearer to the liquid's entropy
  if (s - Sl < Sv - s)
    return {Vl, Vv};
  return {Vv, Vl};
}

// The state of entropy s (J/(mol K)) at T (K): from the current volume, then from the
// saturated volumes at T.
void solveFromEntropy(kaldux::WaterEOS& m, const SharedTables& tables, double T, double s)
{
  const auto found = [&m, s] {
    return solvedSoundly(m) &&
           std::fabs(m.S - s) <= kEntropyTolerance * std::max(1.0, std::fabs(s));
  };
  m.calculateFromTS(T, s, 0);
  if (found())
    return;
  for (const double V : entropyRetryVolumes(m, tables, T, s)) {
    m.volume(V);
    m.calculateFromTS(T, s, 0);
    if (found())
      return;
  }
  m.errorflag = 1;
}

// The model is found at the start of each panel calculation as it was built: the temperature
// solve of pairs 1 and 2 and the entropy solve of pair 3 start from the panel's last state.
void startFromLastState(kaldux::WaterEOS& m, int pair, const std::optional<MetaState>& last)
{
  if (last && (pair == 1 || pair == 2))
    m.temperature(last->T);
  if (last && pair == 3)
    m.volume(last->V);
}

// The pair's state on the model; the side solve of pair 0 is returned for its message.
SideSolve solveState(kaldux::WaterEOS& m, const SharedTables& tables, const MetaInputs& in,
                     int phaseTag)
{
  const double v = 1e-6 * in.value[kV];  // m3/mol
  const double r = in.value[kRho];       // kg/m3
  SideSolve side;
  switch (in.pair) {
    case 0:
      side = solveOnSide(m, tables, in.kelvin(), in.value[kP],
                         phaseTag == 1 ? WaterSide::Liquid : WaterSide::Vapour);
      break;
    case 1:
      m.calculateFromVP(v, in.value[kP], 0);
      break;
    case 2:
      m.calculateFromVP(m.M / r, in.value[kP], 0);
      break;
    case 3:
      solveFromEntropy(m, tables, in.kelvin(), in.value[kS]);
      break;
    case 4:
      // the evaluation at (T, V) solves nothing: the flag an earlier solve left goes first
      m.errorflag = 0;
      m.calculateFromTV(in.kelvin(), v, 0);
      break;
    default:
      m.errorflag = 0;
      m.calculateFromTV(in.kelvin(), m.M / r, 0);
      break;
  }
  return side;
}

std::string whyNotSolved(const SharedTables& tables, const MetaInputs& in, int phaseTag,
                         const SideSolve& side)
{
  switch (in.pair) {
    case 0:
      return noStateOnSideMessage(tables, in.kelvin(), in.value[kP],
                                  phaseTag == 1 ? WaterSide::Liquid : WaterSide::Vapour, side,
                                  {"liquid", "vapour"});
    case 1:
    case 2:
      return "The water model finds no temperature for this pressure and volume.";
    case 3:
      return "The water model finds no state of this entropy at this temperature.";
    default:
      return "The water model gives no state at this temperature and volume.";
  }
}

// ---- the fields ---------------------------------------------------------------------------------

// Empties the state's results; the inputs of every pair keep what they show (a value typed
// for another pair is not lost).
void emptyStateFields(PanelFields& f)
{
  for (const char* field : resultFieldsOf(Panel::Metastability))
    f.clear(field);
}

// After a state that was not found: the last state's results still shown in the inputs of
// other pairs are emptied too (no volume of the other side is left beside the refusal); what
// the user typed there keeps its text.
void emptyLastResults(PanelFields& f, const MetastabilityData& data)
{
  for (const auto& [field, text] : data.resultsInInputs)
    if (f.text(field) == text)
      f.clear(field);
}

// The inputs of the other pairs as the calculation of `pair` filled them.
std::vector<std::pair<std::string, std::string>> resultsInInputs(const PanelFields& f, int pair)
{
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; i < kInputCount; ++i)
    if (!reads(pair, static_cast<Input>(i)))
      for (const char* field : kControls[i].fields)
        if (*field)
          out.emplace_back(field, f.text(field));
  return out;
}

// The inputs written back as they were read (the entropy in both of its units).
void rewriteInputs(PanelFields& f, const MetaInputs& in, double M)
{
  if (reads(in.pair, kT)) {
    f.setValue("mMetaT", in.T());
    f.setValue("mMetaTk", in.kelvin());
  }
  if (reads(in.pair, kP))
    f.setValue("mMetaP", in.value[kP]);
  if (reads(in.pair, kV))
    f.setValue("mMetaV", in.value[kV]);
  if (reads(in.pair, kRho))
    f.setValue("mMetaRho", in.value[kRho] / 1000);
  if (reads(in.pair, kS)) {
    f.setValue("mMetaS", in.value[kS]);
    f.setValue("mMetaSs", in.value[kS] / M * 0.001);
  }
}

void fillStateFields(PanelFields& f, const kaldux::WaterEOS& m, const SharedTables& tables)
{
  const double perGram = 0.001 / m.M;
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
  for (const auto& [field, value] : values)
    f.setValue(field, value);
  // the side the state lies on (the side asked for, for the pressure-temperature pair)
  f.setChoice("mMetaPhase", sideOfState(tables, m.T, m.V) == WaterSide::Vapour ? 0 : 1);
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
  kaldux::WaterEOS* model = document.panelFluid();
  if (!model)
    return refuse(outcome, "No water model object: the metastability panel calculates nothing.");
  // the panel's own last state, which the model holds whether the inputs are taken or not
  startFromLastState(*model, pair, document.metastability().state);

  std::string why;
  const std::optional<MetaInputs> in = readInputs(f, pair, sender, model->M, why);
  if (!in) {
    emptyStateFields(f);  // what was typed stays
    return refuse(outcome, why);
  }

  const int phaseTag = f.choice("mMetaPhase");
  const SavedModelState saved{model->T, model->V};
  const SideSolve side = solveState(*model, document.tables(), *in, phaseTag);
  const bool solved = solvedSoundly(*model);
  // a state beyond the model's range is none, nor is one no phase has (a stretch of the
  // isotherm between the spinodals that rises again on both sides)
  std::string beyond = solved ? stateBeyondTheModel(document.modelNumber(), model->T) : "";
  if (const std::string why = solved && beyond.empty() ? model->whyNoPhase() : "";
      !why.empty())
    beyond = "The water model gives no phase at this state: " + why + ".";
  if (!solved || !beyond.empty()) {
    model->errorflag = 1;
    emptyStateFields(f);
    emptyLastResults(f, document.metastability());
    restore(*model, pair, saved);
    rewriteInputs(f, *in, model->M);
    if (!beyond.empty())
      return refuse(outcome, std::move(beyond));
    return refuse(outcome, withWaterModelRange(whyNotSolved(document.tables(), *in, phaseTag, side),
                                               document.modelNumber(), document.tables()));
  }

  fillStateFields(f, *model, document.tables());
  setSteppers(f);
  writeMetastabilityReport(kaldux::resultsLog(), f, *model);
  const MetaState state = MetaState::of(*model);
  document.metastability().state = state;
  document.metastability().resultsInInputs = resultsInInputs(f, pair);
  outcome.calculated = true;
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
