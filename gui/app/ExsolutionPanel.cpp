#include "gui/app/ExsolutionPanel.h"

#include <cmath>
#include <limits>

#include "gui/app/DocumentCore.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/ExsolutionReport.h"
#include "gui/app/SolvedState.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

const std::vector<const char*>& exsolutionResultFields()
{
  return resultFieldsOf(Panel::Exsolution);
}

std::optional<double> exsolutionDissolvedVolume(const PanelFields& fields)
{
  const std::optional<double> v = fields.value("mExsolWaterMagmaV");
  if (!v)
    return std::nullopt;
  return 1e-6 * *v;
}

namespace {

constexpr double kCelsius = 273.15;

// The inputs as the fields show them.
struct ExsolutionInputs {
  double T;   // degrees Celsius
  double P;   // bar
  double Vm;  // partial molar volume of the dissolved water, cm3/mol
  double H;   // exsolution enthalpy, J/mol
  double cp;  // magma heat capacity, J/(g K)
  double x;   // exsolved water, wt %
};

// The free water at (T, P).
struct FreeWater {
  double V;  // m3/mol
  double M;  // kg/mol
};

double workPerGramOfMagma(double x, double W)
{
  return x * W / (100 - x);
}

ExsolutionOutcome refuse(PanelFields& f, ExsolutionOutcome outcome, std::string message)
{
  for (const char* field : exsolutionResultFields())
    f.clear(field);
  outcome.calculated = false;
  outcome.marker.reset();  // no state to mark
  outcome.message = std::move(message);
  return outcome;
}

std::optional<ExsolutionInputs> readInputs(PanelFields& f, ExsolutionSender sender,
                                           std::string& why)
{
  const std::optional<double> T = readLeadingTemperature(
      f, "mExsolT", "mExsolTK", sender == ExsolutionSender::KelvinField, why);
  if (!T)
    return std::nullopt;
  ExsolutionInputs in{*T, 0, 0, 0, 0, 0};
  const struct {
    const char* field;
    double ExsolutionInputs::*value;
  } numbers[] = {
      {"mExsolP", &ExsolutionInputs::P},
      {"mExsolWaterMagmaV", &ExsolutionInputs::Vm},
      {"mExsolEnthalpy", &ExsolutionInputs::H},
      {"mExsolMagmaCp", &ExsolutionInputs::cp},
      {"mExsolWaterWt", &ExsolutionInputs::x},
  };
  for (const auto& n : numbers) {
    const std::optional<double> v = f.readInput(n.field, why);
    if (!v)
      return std::nullopt;
    in.*n.value = *v;
  }
  if (!(in.P > 0)) {
    why = fieldTitle("mExsolP") + " must be above 0.";
    return std::nullopt;
  }
  if (!(in.x >= 0 && in.x <= 100)) {
    why = fieldTitle("mExsolWaterWt") + " must lie between 0 and 100.";
    return std::nullopt;
  }
  return in;
}

void setSteppers(PanelFields& f, const ExsolutionInputs& in)
{
  const std::pair<const char*, double> values[] = {
      {"mSpinExsolT", in.T},      {"mSpinExsolTK", in.T + kCelsius}, {"mSpinExsolP", in.P},
      {"mSpinExsolWater", in.Vm}, {"mSpinExsolEnthal", in.H},        {"mSpinExsolCp", in.cp},
      {"mSpinExsolWaterWt", in.x},
  };
  for (const auto& [name, value] : values)
    if (Stepper* s = f.stepper(name))
      s->value = value;
}

// The free water: the stable vapour at (T, P) below the critical temperature (never the liquid,
// nor a vapour where the water is liquid), the one fluid above it; or why there is none, naming
// the side that exists.
std::optional<FreeWater> solveFreeWater(kaldux::WaterEOS& model, const SharedTables& tables,
                                        const ExsolutionInputs& in, std::string& why)
{
  const double T = in.T + kCelsius;
  const SideSolve vapour = solveOnSide(model, tables, T, in.P, WaterSide::Vapour);
  if (!vapour.found) {
    why = noStateOnSideMessage(tables, model, T, in.P, WaterSide::Vapour, vapour,
                               {"liquid", "free vapour"});
    return std::nullopt;
  }
  // a vapour root where the model's stable water is liquid is metastable: no vapour exsolves
  const FreeWater water{model.V, model.M};
  double boiling = 0;
  if (model.exsolvedWaterIsLiquid(T, in.P, boiling)) {
    model.errorflag = 1;
    // the pressure as given, as every refusal of the panel names it
    const std::string boils =
        std::isfinite(boiling)
            ? " (it boils below " + messagePressureBeside(boiling, in.P) + " bar)"
            : "";
    why = kaldux::formatC("Water is liquid at %.2f \u00b0C and %s bar%s: no vapour exsolves "
                          "there.",
                          in.T, kaldux::numberAsGiven(in.P).c_str(), boils.c_str());
    return std::nullopt;
  }
  // the model is left at the free water, as the solve left it
  solveOnSide(model, tables, T, in.P, WaterSide::Vapour);
  return water;
}

// The results shown, and as computed for the report.
ExsolutionReportValues fillResults(PanelFields& f, const ExsolutionInputs& in, const FreeWater& w)
{
  f.setValue("mExsolWaterV", 1e6 * w.V);
  f.setValue("mExsolWaterRho", w.M / w.V);
  // E = -P (V - Vm), J/mol: negative when the free water takes more room than the dissolved
  const double E = -1e5 * in.P * (w.V - 1e-6 * in.Vm);
  const double W = -0.001 * E / w.M;
  // a heat capacity not above 0 gives no cooling (at 0 none is finite, below 0 a warming)
  const double k = in.cp > 0 ? -0.01 / (1000 * in.cp * w.M)
                             : std::numeric_limits<double>::quiet_NaN();
  const double workMagma = workPerGramOfMagma(in.x, W);
  f.setValue("mExsolWork", W);
  f.setValue("mExsolCooling0", k * E);
  f.setValue("mExsolCooling1", k * (E - in.H));
  f.setValue("mExsolWorkMagma", workMagma);
  // no magma left (100 wt %): no work per gram of it, as its field shows none
  return {in.T,  in.P, in.Vm, 1e6 * w.V, w.M / w.V, in.x, W,
          std::isfinite(workMagma) ? workMagma : std::numeric_limits<double>::quiet_NaN()};
}

}  // namespace

ExsolutionOutcome calculateExsolutionProperties(DocumentCore& document, ExsolutionSender sender)
{
  PanelFields& f = document.fields();
  ExsolutionOutcome outcome;
  std::string why;
  const std::optional<ExsolutionInputs> in = readInputs(f, sender, why);
  if (!in)
    return refuse(f, outcome, why);
  setSteppers(f, *in);
  outcome.marker = DiagramPoint{static_cast<float>(in->T), static_cast<float>(in->P)};
  kaldux::WaterEOS* model = document.panelFluid();
  if (!model)
    return refuse(f, outcome, "No water model object: the exsolution panel calculates nothing.");
  if (std::string beyond =
          stateBeyondTheModel(document.modelNumber(), model, in->T + kCelsius, in->P);
      !beyond.empty())
    return refuse(f, outcome, std::move(beyond));
  const std::optional<FreeWater> water = solveFreeWater(*model, document.tables(), *in, why);
  if (!water)
    return refuse(f, outcome,
                  withWaterModelRange(why, document.modelNumber(), document.tables()));
  const ExsolutionReportValues report = fillResults(f, *in, *water);
  outcome.calculated = true;
  if (!(in->cp > 0))
    outcome.message =
        fieldTitle("mExsolMagmaCp") + " must be above 0: the magma coolings are not computed.";
  outcome.fluid = fluidName(document.tables(), *model, in->T + kCelsius, water->V);
  writeExsolutionReport(kaldux::resultsLog(), report);
  return outcome;
}

ExsolutionStepAction applyExsolutionStepper(DocumentCore& document, const std::string& stepper)
{
  // each stepper with its field, the other temperature field it moves and what follows
  const struct {
    const char* stepper;
    const char* field;
    const char* twin;
    double twinOffset;
    ExsolutionStepAction action;
  } bindings[] = {
      {"mSpinExsolT", "mExsolT", "mExsolTK", kCelsius, ExsolutionStepAction::Calculate},
      {"mSpinExsolTK", "mExsolTK", "mExsolT", -kCelsius, ExsolutionStepAction::Calculate},
      {"mSpinExsolP", "mExsolP", "", 0, ExsolutionStepAction::Calculate},
      {"mSpinExsolEnthal", "mExsolEnthalpy", "", 0, ExsolutionStepAction::Calculate},
      {"mSpinExsolCp", "mExsolMagmaCp", "", 0, ExsolutionStepAction::Calculate},
      {"mSpinExsolWater", "mExsolWaterMagmaV", "", 0, ExsolutionStepAction::ChangeVolume},
      {"mSpinExsolWaterWt", "mExsolWaterWt", "", 0, ExsolutionStepAction::ShowFields},
  };
  PanelFields& f = document.fields();
  const Stepper* s = f.stepper(stepper);
  if (!s)
    return ExsolutionStepAction::None;
  for (const auto& b : bindings) {
    if (stepper != b.stepper)
      continue;
    f.setValue(b.field, s->value);
    if (*b.twin)
      f.setValue(b.twin, s->value + b.twinOffset);
    if (b.action == ExsolutionStepAction::ShowFields) {
      // the new water content with the work as computed, not its 3-decimal text (at 99 wt %
      // that rounding is multiplied by 99): no model, no report, no diagram
      const double W =
          f.exactValue("mExsolWork").value_or(std::numeric_limits<double>::quiet_NaN());
      f.setValue("mExsolWorkMagma", workPerGramOfMagma(s->value, W));
    }
    return b.action;
  }
  return ExsolutionStepAction::None;
}

}  // namespace tavol
