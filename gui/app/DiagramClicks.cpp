#include "gui/app/DiagramClicks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "gui/app/DocumentCore.h"
#include "gui/app/ExpansionPanel.h"
#include "gui/app/ExsolutionPanel.h"
#include "gui/app/MetastabilityPanel.h"
#include "gui/app/MetastableCurveList.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/SaturationPanel.h"
#include "gui/app/RockColumn.h"
#include "gui/app/SaturationDiagrams.h"
#include "gui/app/SolvedState.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

namespace {

constexpr float kCelsius = 273.15f;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The leading input of the saturation panel (the tag of mFixTsat).
enum SaturationLead { kLeadPressure = 0, kLeadTemperature = 1, kLeadDepth = 2 };

void writeTemperature(PanelFields& f, const char* celsius, const char* kelvin, float T)
{
  f.setValue(celsius, T);
  f.setValue(kelvin, static_cast<float>(T + kCelsius));
}

// The model's critical temperature in degrees Celsius, in double precision so that it is
// written as the panel's own limit and not a float just above it.
double criticalCelsius(const DocumentCore& document)
{
  return modelCriticalPoint(document.fluid(), document.tables()).T - 273.15;
}

// The depth (m) of a rock column whose pressure is P (bar), with the panel's density and g,
// standing on the surface at the external pressure (raised as the panel raises it).
void writeDepthOf(DocumentCore& document, float P)
{
  PanelFields& f = document.fields();
  const std::optional<double> rho = f.value("mRho");
  const std::optional<double> g = f.value("mGravity");
  const std::optional<double> Pex = f.value("mPex");
  if (rho && g && Pex) {
    const double floor = raisedExternalPressureFloor(externalPressureRangeOf(document));
    f.setValue("mDepth", depthOfPressure(std::max(*Pex, floor), *rho, *g, P));
  }
}

ClickFollowUp clickSaturationPT(DocumentCore& document, float x, float y)
{
  PanelFields& f = document.fields();
  // beyond the critical region the click falls back to the model's critical temperature and
  // 220 bar
  const ModelCriticalPoint critical =
      modelCriticalPoint(document.fluid(), document.tables());
  const bool beyond = x > critical.T - 273.15 || y > critical.P;
  if (beyond)
    y = static_cast<float>(std::min(220.0, critical.P));
  switch (f.choice("mFixTsat")) {
    case kLeadTemperature:
      if (beyond) {
        f.setValue("mTsat", criticalCelsius(document));
        f.setValue("mTsatK", critical.T);
      } else {
        writeTemperature(f, "mTsat", "mTsatK", x);
      }
      break;
    case kLeadPressure:
      f.setValue("mPsat", y);
      break;
    case kLeadDepth:
      writeDepthOf(document, y);
      break;
    default:
      break;
  }
  return ClickFollowUp::Saturation;
}

// The click's panel calculated on the inputs written, without a report; (calculated, why not).
std::pair<bool, std::string> calculateQuietly(DocumentCore& document, ClickFollowUp followUp)
{
  switch (followUp) {
    case ClickFollowUp::Saturation: {
      const SaturationOutcome o = calculateSaturationProperties(document, SaturationSender::None);
      return {o.calculated, o.message};
    }
    case ClickFollowUp::Exsolution: {
      const ExsolutionOutcome o =
          calculateExsolutionProperties(document, ExsolutionSender::None);
      return {o.calculated, o.message};
    }
    case ClickFollowUp::Expansion: {
      const ExpansionOutcome o = calculateExpansionWork(document, ExpansionSender::None);
      return {o.calculated, o.message};
    }
    case ClickFollowUp::Metastability: {
      const MetaOutcome o = calculateMetaProperties(document, MetaSender::None);
      return {o.calculated, o.message};
    }
    default:
      return {true, std::string()};
  }
}

// calculateQuietly keeping the document's last results; the fields are left as calculated.
std::pair<bool, std::string> trialCalculation(DocumentCore& document, ClickFollowUp followUp)
{
  const kaldux::WaterMagmaCalculationResult info = document.info();
  const MetastabilityData meta = document.metastability();
  kaldux::ResultsLog* log = kaldux::setResultsLog(nullptr);
  const std::pair<bool, std::string> outcome = calculateQuietly(document, followUp);
  kaldux::setResultsLog(log);
  document.info() = info;
  document.metastability() = meta;
  return outcome;
}

// The steam mass percentage whose mixture releases the work W (J/g) between the reversible
// works of the saturated liquid and steam as computed, limited to 0 to 100; none when those
// works are not shown or equal (an external pressure above the saturation pressure).
std::optional<double> steamPercentOfWork(const PanelFields& f, double W)
{
  const std::optional<double> Wl = f.exactValue("mWrevliq");
  const std::optional<double> Wg = f.exactValue("mWrevgas");
  if (!Wl || !Wg || !(*Wg != *Wl))
    return std::nullopt;
  return 100 * std::clamp((W - *Wl) / (*Wg - *Wl), 0.0, 1.0);
}

DiagramClick clickSaturationWork(DocumentCore& document, float x, float y)
{
  PanelFields& f = document.fields();
  DiagramClick click;
  const double Tc = criticalCelsius(document);
  const int lead = f.choice("mFixTsat");
  if (lead == kLeadTemperature && x > Tc) {
    f.setValue("mTsat", Tc);
    f.setValue("mTsatK", Tc + 273.15);
  } else if (lead == kLeadTemperature) {
    writeTemperature(f, "mTsat", "mTsatK", x);
  } else if (lead == kLeadPressure || lead == kLeadDepth) {
    // the pressure of the clicked temperature leads; without one nothing changes
    const double T = std::min<double>(x, Tc) + 273.15;
    kaldux::WaterEOS* model = document.panelFluid();
    if (!model || !solveModelSaturationAtT(*model, document.tables(), T)) {
      click.message = withWaterModelRange(
          kaldux::formatC("The water model finds no saturation at %.2f \u00b0C: the click "
                          "changes nothing.",
                          T - 273.15),
          document.modelNumber(), document.tables());
      return click;
    }
    const float Psat = static_cast<float>(1e-5 * model->P);
    f.setValue("mPsat", Psat);
    if (lead == kLeadDepth)
      writeDepthOf(document, Psat);
  }
  click.followUp = ClickFollowUp::Saturation;
  // the works are those of the clicked state, not of the state before the click; where the
  // panel finds no state the trial in keepOrRefuse says why
  const PanelFields written = f;
  const bool calculated = trialCalculation(document, click.followUp).first;
  const std::optional<double> percent = calculated ? steamPercentOfWork(f, y) : std::nullopt;
  f = written;
  if (percent) {
    f.setValue("mFv0", *percent);
    f.setValue("mGasWt", *percent);
  }
  return click;
}

ClickFollowUp clickExsolution(PanelFields& f, float x, float y)
{
  f.setValue("mExsolP", y);
  writeTemperature(f, "mExsolT", "mExsolTK", x);
  return ClickFollowUp::Exsolution;
}

ClickFollowUp clickExpansionPT(PanelFields& f, float x, float y)
{
  f.setValue("mExpaT3", x);
  f.setValue("mExpaP3", y);
  return ClickFollowUp::Expansion;
}

// The state of entropy x (J/(mol K)) at the pressure y (bar) on the side the phase choice asks
// for (tag 1 liquid, else gas), found from the click alone; without one the panel is left as it
// is and the click says why.
DiagramClick clickExpansionPS(DocumentCore& document, float x, float y)
{
  PanelFields& f = document.fields();
  DiagramClick click;
  const double S = x, P = y;
  kaldux::WaterEOS* model = document.panelFluid();
  if (!model) {
    click.message = "No water model object: the expansion panel calculates nothing.";
    return click;
  }
  if (!(P > 0)) {
    click.message = kaldux::formatC("State 3 needs a pressure above 0 bar, not %.4g bar: the "
                                    "click changes nothing.",
                                    P);
    return click;
  }
  if (std::string beyond = stateBeyondTheModel(document.modelNumber(), model, kNaN, P);
      !beyond.empty()) {
    click.message = std::move(beyond);
    return click;
  }
  const WaterSide side = f.choice("mExpaPhase3") == 1 ? WaterSide::Liquid : WaterSide::Vapour;
  const SideSolve solve = solveAtPSOnSide(*model, document.tables(), P, S, side);
  if (!solve.found) {
    click.message = withWaterModelRange(
        noPairStateOnSideMessage(document.tables(), *model, GivenPair::PressureEntropy, P, S,
                                 side, solve, {"liquid", "gas"}),
        document.modelNumber(), document.tables());
    return click;
  }
  if (std::string beyond = stateBeyondTheModel(document.modelNumber(), model, model->T, P);
      !beyond.empty()) {
    click.message = std::move(beyond);
    return click;
  }
  f.setValue("mExpaP3", y);
  f.setValue("mExpaT3", model->T - 273.15);
  click.followUp = ClickFollowUp::Expansion;
  return click;
}

// The inputs of the selected state pair from the axes of diagram 1.
ClickFollowUp clickMetastability(PanelFields& f, float x, float y)
{
  const auto temperatureFrom = [&f](float T) {
    f.setValue("mMetaT", T - 273.15);
    f.setValue("mMetaTk", T);
  };
  switch (f.selectedRow("mChoiceView")) {
    case 0:
      temperatureFrom(x);
      f.setValue("mMetaP", y);
      break;
    case 1:
      f.setValue("mMetaV", x);
      f.setValue("mMetaP", y);
      break;
    case 2:
      f.setValue("mMetaRho", 0.001 * x);
      f.setValue("mMetaP", y);
      break;
    case 3:
      temperatureFrom(y);
      f.setValue("mMetaS", x);
      break;
    case 4:
      temperatureFrom(y);
      f.setValue("mMetaV", x);
      break;
    case 5:
      temperatureFrom(y);
      f.setValue("mMetaRho", 0.001 * x);
      break;
    default:
      return ClickFollowUp::None;  // no state pair selected
  }
  return ClickFollowUp::Metastability;
}

DiagramClick clickCurve(DocumentCore& document, std::optional<int> curveId)
{
  DiagramClick click;
  if (!curveId)
    return click;
  click.curveRow = metaCurveRowOfId(document.metastability(), *curveId);
  if (click.curveRow < 0)
    return click;
  document.fields().setSelectedRow("mMetaCurvesView", click.curveRow);
  click.followUp = ClickFollowUp::SelectCurve;
  return click;
}

// Keeps a click whose inputs the panel calculates; any other leaves the fields and the panel's
// last results as they were before the click and says why.
DiagramClick keepOrRefuse(DocumentCore& document, const PanelFields& before, DiagramClick click)
{
  if (click.followUp == ClickFollowUp::None || click.followUp == ClickFollowUp::SelectCurve) {
    if (click.followUp == ClickFollowUp::None)
      document.fields() = before;
    return click;
  }
  const PanelFields written = document.fields();
  const auto [calculated, message] = trialCalculation(document, click.followUp);
  if (calculated) {
    document.fields() = written;  // the window's calculation follows
    return click;
  }
  document.fields() = before;
  DiagramClick refused;
  refused.message = message.empty() ? "The click gives no state: it changes nothing." : message;
  return refused;
}

}  // namespace

DiagramClick applyDiagramClick(DocumentCore& document, const std::string& container, float x,
                               float y, std::optional<int> curveId)
{
  PanelFields& f = document.fields();
  const PanelFields before = f;
  DiagramClick click;
  if (container == "mPTView")
    click.followUp = clickSaturationPT(document, x, y);
  else if (container == "mSatWorkView")
    click = clickSaturationWork(document, x, y);
  else if (container == "mExsolView")
    click.followUp = clickExsolution(f, x, y);
  else if (container == "mExpaPTView")
    click.followUp = clickExpansionPT(f, x, y);
  else if (container == "mExpaPSView")
    click = clickExpansionPS(document, x, y);
  else if (container == "mGraphView1")
    click.followUp = clickMetastability(f, x, y);
  else if (container == "mGraphView2")
    click = clickCurve(document, curveId);
  return keepOrRefuse(document, before, std::move(click));
}

}  // namespace tavol
