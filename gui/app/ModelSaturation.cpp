#include "gui/app/ModelSaturation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "gui/app/DocumentCore.h"
#include "gui/app/PanelFields.h"
#include "gui/app/SharedTables.h"
#include "gui/app/WaterModels.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

namespace {

const WaterModelInfo& infoOf(int modelNumber)
{
  return waterModels()[static_cast<std::size_t>(normalizedWaterModelNumber(modelNumber))];
}

// The relative miss of the asked pressure that still counts as met.
constexpr double kPressureTolerance = 1e-7;

bool isTwoPhase(const kaldux::WaterEOS& m)
{
  // below the model's lowest saturated state a pair of volumes is a loop of its equation
  const bool belowLowest =
      m.lowestSaturationTemperature > 0 && !(m.T >= m.lowestSaturationTemperature);
  // the liquid and the steam on either side of the critical volume, as the library counts two
  // phases: a pair of nearly equal volumes on one side is no coexistence
  return m.errorflag == 0 && std::isfinite(m.P) && m.P > 0 && m.holdsTwoPhases() &&
         m.Vv > m.Vl * (1 + kDistinctSaturatedVolumes) && !belowLowest;
}

}  // namespace

bool isSaturationAtT(const kaldux::WaterEOS& m, double T)
{
  return isTwoPhase(m) && m.T == T;
}

bool isSaturationAtP(const kaldux::WaterEOS& m, double P)
{
  return isTwoPhase(m) && std::isfinite(m.T) &&
         std::fabs(1e-5 * m.P - P) <= kPressureTolerance * std::fabs(P);
}

namespace {

// Whether T (K) or P (bar) lies just below the model's critical point, where the library's
// saturation solve may not tell the two phases apart and says so.
bool nextToTheCriticalPoint(const kaldux::WaterEOS& m, bool byT, double value)
{
  const double critical = byT ? m.criticalTemperature : 1e-5 * m.criticalPressure;
  const double band = byT ? kaldux::WaterEOS::kUnresolvedBelowTc : 1e-3 * critical;
  return value < critical && critical - value < band;
}

// Saturation at T (K) or P (bar): from the fits, then from the table's start states.
bool solveModelSaturation(kaldux::WaterEOS& m, const SharedTables& tables,
                          kaldux::SaturationInput given, double value)
{
  const bool byT = given == kaldux::SaturationInput::Temperature;
  if (!(value > 0) || !std::isfinite(value)) {
    m.errorflag = 1;
    return false;
  }
  // one solve, from the fits without a start state
  const auto solve = [&m, byT, value](const TableSaturation* start) {
    if (byT) {
      if (start) {
        m.Vl0 = 1e-6 * start->Vl;
        m.Vv0 = 1e-6 * start->Vv;
        m.temperature(value);
        m.calculate_saturation_pressure();
      } else {
        // as the consoles' psat: a failure says why where the library knows
        m.calculateTheSaturationPressure(value);
      }
      return isSaturationAtT(m, value);
    }
    if (start)
      m.solveSaturationFromPAt(value, {start->T, 1e-6 * start->Vl, 1e-6 * start->Vv});
    else
      m.solveSaturationFromP(value);
    return isSaturationAtP(m, value);
  };
  m.refusal.clear();
  m.pairRefusal.clear();
  if (solve(nullptr))
    return true;
  // a pair the model gives but refuses, none of water's: said with where its pairs are served
  // (a pair refused on the way at another pressure is no reason)
  if (!m.pairRefusal.empty() &&
      (byT || std::fabs(1e-5 * m.pairRefusedP - value) <= 1e-6 * value)) {
    m.refusal = m.saturatedPairRefusalAt(m.pairRefusedT);
    m.errorflag = 1;
    return false;
  }
  // next to the critical point the library says why it has none (its liquid and steam too
  // close together for the solve), as the consoles refuse it: no other start
  if (!m.refusal.empty() && nextToTheCriticalPoint(m, byT, value)) {
    m.errorflag = 1;
    return false;
  }
  // above the table's hottest pair the library's reason is kept where no start state does
  // better (Anderko H2O at 222.7445 bar boils above water's critical temperature: its table
  // starts fail without a word); below it the callers name the model's range
  const std::optional<TableSaturationRange> range = tableSaturationRange(tables);
  const std::string firstWhy =
      range && value > (byT ? range->TtwoPhase : range->PtwoPhase) ? m.refusal : std::string();
  m.refusal.clear();
  for (const TableSaturation& s : byT ? tableSaturationStartsAtT(tables, value)
                                      : tableSaturationStartsAtP(tables, value))
    if (solve(&s))
      return true;
  if (m.refusal.empty())
    m.refusal = firstWhy;
  m.errorflag = 1;
  return false;
}

}  // namespace

bool solveModelSaturationAtT(kaldux::WaterEOS& m, const SharedTables& tables, double T)
{
  return solveModelSaturation(m, tables, kaldux::SaturationInput::Temperature, T);
}

bool solveModelSaturationAtP(kaldux::WaterEOS& m, const SharedTables& tables, double P)
{
  return solveModelSaturation(m, tables, kaldux::SaturationInput::Pressure, P);
}

ModelCriticalPoint tableCriticalPoint(const SharedTables& tables)
{
  if (const std::optional<TableSaturationRange> range = tableSaturationRange(tables))
    return {range->Tc, range->Pc};
  return {kaldux::WaterEOS::kTc, 1e-5 * kaldux::WaterEOS::kPc};
}

namespace {

// Whether a temperature or pressure given is the model's critical one: the critical value as a
// field shows it, ten significant digits rounded up or down (373.9170001 C for Saul and
// Wagner's 373.9170000896), or as the consoles take it (within the critical point's rounding,
// WaterEOS::kCriticalPointAccuracy). A value further off (1e-7 K or bar below) is not: its
// saturation is the model's, or refused.
bool isTheCriticalValue(double given, double critical, double asShown)
{
  const double shownUnit = std::pow(10.0, std::floor(std::log10(std::fabs(asShown))) - 9);
  return std::fabs(given - critical) <=
         std::max(0.5 * shownUnit,
                  kaldux::WaterEOS::kCriticalPointAccuracy * std::fabs(critical));
}

}  // namespace

std::string criticalBoundText(double bound, double refused, int decimals)
{
  for (int d = decimals; d <= 17; ++d) {
    const std::string text = kaldux::formatC("%.*f", d, bound);
    const double shown = kaldux::atofC(text);
    if ((!std::isfinite(refused) || shown < refused) &&
        (shown <= bound || isTheCriticalValue(shown, bound, bound)))
      return text;
  }
  return kaldux::formatC("%.17g", bound);
}

namespace {

// The pressure (bar) of the coolest saturated state of a model's table: where it is the low end
// of the model's external-pressure range (Anderko H2O, Duan), in the digits that range is named
// with; else in four significant digits.
std::string lowestTablePressureText(int number, double Pmin)
{
  // the low end of each model's range, from a model object built once per thread
  thread_local std::array<std::optional<double>, kWaterModelCount> lowestOf;
  std::optional<double>& known = lowestOf[static_cast<std::size_t>(number)];
  if (!known)
    if (const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(number))
      known = kaldux::externalPressureRange(*model).lowest;
  if (known) {
    const double lowest = *known;
    // the range's end is that state's pressure, solved again and rounded up to six digits
    if (std::fabs(lowest - Pmin) <= 1e-5 * Pmin)
      return kaldux::numberAsGiven(lowest);
  }
  return kaldux::formatC("%.4g", Pmin);
}

// Whether the model serves a saturated pair at t (K) and at p (bar).
bool servesPairAtT(kaldux::WaterEOS& w, double t)
{
  w.errorflag = 0;
  w.pairRefusal.clear();
  w.solveSaturationAtT(t);
  const bool served = w.errorflag == 0 && w.P > 0 && w.Vv > w.Vl && w.Vl > 0;
  w.errorflag = 0;
  return served;
}
bool servesPairAtP(kaldux::WaterEOS& w, double p)
{
  w.errorflag = 0;
  w.pairRefusal.clear();
  w.solveSaturationFromP(p);
  const bool served = w.errorflag == 0 && w.Vv > w.Vl && w.Vl > 0;
  w.errorflag = 0;
  return served;
}

// The hottest pair a model serves at or below t (K), as the range names it: degrees C to two
// decimals and bar to four digits, both rounded down and served when typed back (Haar-
// Gallagher-Kell's table ends at 646.0986 K, named 372.95 C and 217.9 bar above it). Where
// the model refuses the pair at t, from the edge of the refused band below it (Saul and
// Wagner's vapour past water's spinodal from 646.6357 K). As "X °C (Y bar)"; empty where no
// such pair is found, or where t is served and `criticalIfServed` (the range names the critical
// point).
std::string servedTopBelow(kaldux::WaterEOS& w, double t, bool criticalIfServed)
{
  constexpr double C = 273.15;
  const bool servedAtT = servesPairAtT(w, t);
  if ((servedAtT && criticalIfServed) || (!servedAtT && w.pairRefusal.empty()))
    return "";
  const double edge = servedAtT ? t : w.refusedSaturationBandAround(t).below;
  if (!(edge > 0) || !(edge <= t))
    return "";
  // a hundredth of a degree down at a time, at most a kelvin below the edge
  double celsius = std::floor((edge - C) * 100) / 100;
  for (int k = 0; k < 100; ++k, celsius -= 0.01) {
    const std::string typedT = kaldux::formatC("%.2f", celsius);
    const double T = kaldux::atofC(typedT) + C;
    if (!(T <= edge) || !servesPairAtT(w, T))
      continue;
    const double Pbar = 1e-5 * w.P;
    const double unit = std::pow(10.0, std::floor(std::log10(Pbar)) - 3);
    for (int j = 0; j < 10; ++j) {
      const std::string typedP =
          kaldux::formatC("%.4g", (std::floor(Pbar / unit) - j) * unit);
      if (kaldux::atofC(typedP) <= Pbar && servesPairAtP(w, kaldux::atofC(typedP)))
        return typedT + " \u00b0C (" + typedP + " bar)";
    }
  }
  return "";
}

}  // namespace

std::string waterModelRange(int modelNumber, const SharedTables& tables)
{
  const int number = normalizedWaterModelNumber(modelNumber);
  const std::optional<TableSaturationRange> range = tableSaturationRange(tables);
  if (number == kReferenceWaterModel || !range)
    return "";
  constexpr double C = 273.15;
  const char* label = waterModelLabel(number);
  std::string text =
      kaldux::formatC("%s gives saturated water and steam from %.2f \u00b0C (%s bar)", label,
                      range->Tmin - C, lowestTablePressureText(number, range->Pmin).c_str());
  // the critical point as the panel takes it, in digits that typed back are that point (Keenan's
  // 374.0949889 C and 220.787 bar, not 374.095 and 220.79 above them)
  const std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(number);
  // the critical point of the model's own equation where it lies above water's
  const ModelCriticalPoint critical =
      model && model->highestSaturationTemperature() > 0
          ? ModelCriticalPoint{model->criticalTemperature, 1e-5 * model->criticalPressure}
          : modelCriticalPoint(model.get(), tables);
  const std::string Tc = criticalBoundText(critical.T - C, std::nan(""), 3);
  const std::string Pc = criticalBoundText(critical.P, std::nan(""), 2);
  // up to the critical point where the table's distinct phases reach within a kelvin of it and
  // the model serves them; else the hottest pair it serves, in digits served typed back
  // (a table that starts below the model's critical point, whose pair there the model refuses,
  // as Saul and Wagner's at 646.6358 K, ends at its hottest pair served)
  bool uptoCritical = range->Tc - range->TtwoPhase < 1 &&
                      !(critical.T - range->Tc > kaldux::WaterEOS::kUnresolvedBelowTc);
  // a model whose own critical point lies above water's serves no pair above water's
  const double waterTop = model ? model->highestSaturationTemperature() : 0;
  double searchedFrom = uptoCritical ? range->Tc - 0.01 : range->TtwoPhase;
  // its pairs end at the hottest it serves below water's critical temperature
  const bool atWaterTop = waterTop > 0;
  if (atWaterTop) {
    searchedFrom = waterTop;
    uptoCritical = false;
  }
  std::string top;  // "X °C (Y bar)", or empty for the critical point
  if (model) {
    const double t0 = model->T, v0 = model->V;
    top = servedTopBelow(*model, searchedFrom, uptoCritical);
    model->temperature(t0);
    model->volume(v0);
  }
  if (!top.empty() && atWaterTop)
    text += kaldux::formatC(" to %s, none above water's critical temperature (%.3f \u00b0C); "
                            "the critical point of its own equation lies at %s \u00b0C and %s "
                            "bar.",
                            top.c_str(), waterTop - C, Tc.c_str(), Pc.c_str());
  else if (!top.empty())
    text += kaldux::formatC(" to %s; its critical point lies at %s \u00b0C and %s bar.",
                            top.c_str(), Tc.c_str(), Pc.c_str());
  // the hottest distinct phases within a kelvin of the critical point are as good as it
  else if (uptoCritical)
    text += kaldux::formatC(" up to its critical point (%s \u00b0C, %s bar).", Tc.c_str(),
                            Pc.c_str());
  else {
    // the table's hottest pair rounded down, served when typed back (Hill's 44.4385 bar is
    // named 44.43, not 44.44 above its top)
    const double Pbar = range->PtwoPhase;
    const double unit = Pbar > 0 ? std::pow(10.0, std::floor(std::log10(Pbar)) - 3) : 1;
    text += kaldux::formatC(" to %.2f \u00b0C (%.4g bar); its critical point lies at %s "
                            "\u00b0C and %s bar.",
                            std::floor((range->TtwoPhase - C) * 100) / 100,
                            std::floor(Pbar / unit) * unit, Tc.c_str(), Pc.c_str());
  }
  const double below = infoOf(number).notWaterFrom;
  if (below > 0)
    text += kaldux::formatC(" Its saturation is that of water only below about %.0f K (%.2f "
                            "\u00b0C).",
                            below, below - C);
  return text;
}

std::string withWaterModelRange(std::string message, int modelNumber,
                                const SharedTables& tables)
{
  const std::string range = waterModelRange(modelNumber, tables);
  return range.empty() ? message : message + " " + range;
}

std::string saturationBeyondTheModel(int modelNumber, double T)
{
  // the model's own critical point lies inside its band: no saturation above the band
  const WaterModelInfo& m = infoOf(modelNumber);
  if (!(m.notWaterFrom > 0) || !(T > m.notWaterFrom))
    return "";
  return kaldux::formatC("%s gives the saturation of water only below about %.0f K (%.2f "
                         "\u00b0C): none at %.2f \u00b0C.",
                         m.label, m.notWaterFrom, m.notWaterFrom - 273.15, T - 273.15);
}

std::string saturationPressureBeyondTheModel(int modelNumber, double P, double Ptop)
{
  const WaterModelInfo& m = infoOf(modelNumber);
  if (!(m.notWaterFrom > 0) || !(P > Ptop))
    return "";
  // the top in digits that typed back are served (Hill's 44.438 bar, not 44.44 above it)
  return kaldux::formatC("%s gives the saturation of water only below about %.0f K (%.2f "
                         "\u00b0C), up to %s bar: none at %s bar.",
                         m.label, m.notWaterFrom, m.notWaterFrom - 273.15,
                         criticalBoundText(Ptop, P, 2).c_str(), messagePressure(P).c_str());
}

std::string acceptedStatesText()
{
  return kaldux::formatC("up to %.0f K (%.2f \u00b0C) and %.0f GPa (%.0f bar)",
                         kHighestAcceptedTemperature, kHighestAcceptedTemperature - 273.15,
                         1e-4 * kHighestAcceptedPressure, kHighestAcceptedPressure);
}

namespace {

// A refused temperature (K) in degrees Celsius, with the digits that tell it from the bound it
// lies beyond.
std::string temperatureBeyond(double T, double bound)
{
  // far beyond (1e300 K), six significant digits rather than 300 of them
  return (std::fabs(T) < 1e9 ? kaldux::numberBeyondBound("%.*f", 2, T - 273.15, bound - 273.15)
                             : kaldux::numberBeyondBound("%.*g", 6, T - 273.15, bound - 273.15)) +
         " \u00b0C";
}

// A pressure (bar) refused beyond `bound`, often one a solve found: in six significant digits
// (four read a state at 1000.53 bar as "1001 bar"), whole bar from 1e4 up to 1e15, with more
// where it would print as the bound.
std::string pressureBeyond(double Pbar, double bound)
{
  return std::fabs(Pbar) >= 1e4 && std::fabs(Pbar) < 1e15
             ? kaldux::numberBeyondBound("%.*f", 0, Pbar, bound)
             : kaldux::numberBeyondBound("%.*g", 6, Pbar, bound);
}

}  // namespace

std::string stateBeyondTheModel(int modelNumber, const kaldux::WaterEOS* model, double T,
                                double Pbar)
{
  const bool hot = T > kHighestAcceptedTemperature;
  const bool compressed = Pbar > kHighestAcceptedPressure;
  if (hot || compressed) {
    std::string at = hot ? temperatureBeyond(T, kHighestAcceptedTemperature) : "";
    if (std::isfinite(Pbar))
      at += (hot ? " and " : "") + pressureBeyond(Pbar, kHighestAcceptedPressure) + " bar";
    return "A state at " + at + " lies beyond the states Tavol accepts, " + acceptedStatesText() +
           ", as far as IAPWS-95 extrapolates reasonably.";
  }
  const WaterModelInfo& m = infoOf(modelNumber);
  // the range the model serves, as the library refuses it
  if (model && model->outsidePublishedRangeAt(T, 1e5 * Pbar)) {
    const double Tbound = T < model->rangeTmin ? model->rangeTmin : model->rangeTmax;
    std::string at = std::isfinite(T) ? temperatureBeyond(T, Tbound) : "";
    if (std::isfinite(Pbar))
      at += (at.empty() ? "" : " and ") +
            pressureBeyond(Pbar, 1e-5 * model->publishedPmaxAt(std::isfinite(T) ? T : 0)) +
            " bar";
    const double Tr = std::isfinite(T) ? T : 0;
    return std::string(m.label) + " has no state at " + at + ", outside its " +
           model->rangeKind() + " (" + model->publishedRangeBounds(Tr) + ")" +
           model->rangeNoteAt(Tr) + ".";
  }
  if (!(m.notWaterFrom > 0) || !(T > m.notWaterFrom && T < m.notWaterTo))
    return "";
  return kaldux::formatC("%s gives the states of water only below about %.0f K (%.2f \u00b0C) "
                         "and above about %.0f K (%.2f \u00b0C): none at %.2f \u00b0C.",
                         m.label, m.notWaterFrom, m.notWaterFrom - 273.15, m.notWaterTo,
                         m.notWaterTo - 273.15, T - 273.15);
}

std::string givenStateBeyondThePressureBound(int modelNumber, const kaldux::WaterEOS* model,
                                             double T, const std::string& given)
{
  const double pmax = model ? model->publishedPmaxAt(T) : 0;
  if (!(pmax > 0) || !std::isfinite(T))
    return "";
  return std::string(infoOf(modelNumber).label) + " has no state at " +
         kaldux::formatC("%.2f \u00b0C and ", T - 273.15) + given +
         kaldux::formatC(" (a pressure above %g bar)", 1e-5 * pmax) +
         ", outside its " + model->rangeKind() + " (" + model->publishedRangeBounds(T) + ")" +
         model->rangeNoteAt(T) + ".";
}

ModelCriticalPoint modelCriticalPoint(kaldux::WaterEOS* model, const SharedTables& tables)
{
  if (!model || (model->notWaterFrom > 0 && tableSaturationRange(tables)))
    return tableCriticalPoint(tables);
  // a model whose own critical point lies above water's serves no pair above water's critical
  // temperature: its saturation ends at the hottest pair it serves
  if (model->highestSaturationTemperature() > 0) {
    const double t0 = model->T, v0 = model->V, p0 = model->P;
    const int flag = model->errorflag;
    const std::string why = model->refusal;
    const double T = model->hottestServedSaturationOfWater();
    const double P = model->highestResolvedSaturationPressure();
    model->temperature(t0);
    model->volume(v0);
    model->P = p0;
    model->errorflag = flag;
    model->refusal = why;
    if (std::isfinite(T) && std::isfinite(P))
      return {T, P, true};
  }
  return {model->criticalTemperature, 1e-5 * model->criticalPressure};
}

namespace {

// Water's triple point (K): a model whose saturated water begins above it has no saturation
// pressure there.
constexpr double kTripleTemperature = 273.16;
// How far below the coolest saturated state of the table a saturation may lie (K): a solve that
// ends further below has found a root the model's curve does not hold.
constexpr double kBelowTheTable = 1;

}  // namespace

std::string pressureText(double P)
{
  if (!(P > 0) || !std::isfinite(P))
    return kaldux::numberAsGiven(P);
  const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(P))));
  return kaldux::formatC("%.*f", decimals, P);
}

std::string messagePressure(double P)
{
  return std::fabs(P) >= 1e4 && std::fabs(P) < 1e15 ? kaldux::formatC("%.0f", P)
                                                     : kaldux::formatC("%.4g", P);
}

std::string messagePressureBeside(double P, double other)
{
  return std::fabs(P) >= 1e4 && std::fabs(P) < 1e15 ? messagePressure(P)
                                                     : kaldux::formatBoundBeside(P, other);
}

namespace {

// The coolest saturated state of the document's model (K, bar): its table's, else the model's
// own lowest saturated state where it states one; none where neither is known.
struct LowestSaturation {
  double T, P;
};
std::optional<LowestSaturation> lowestSaturation(DocumentCore& document)
{
  if (const std::optional<TableSaturationRange> range = tableSaturationRange(document.tables()))
    return LowestSaturation{range->Tmin, range->Pmin};
  kaldux::WaterEOS* m = document.panelFluid();
  if (!m || !(m->lowestSaturationTemperature > 0))
    return std::nullopt;
  const double T = m->lowestSaturationTemperature;
  m->errorflag = 0;
  m->solveSaturationAtT(T);
  const std::optional<LowestSaturation> lowest =
      isSaturationAtT(*m, T) ? std::optional<LowestSaturation>({T, 1e-5 * m->P}) : std::nullopt;
  document.panelFluid();
  return lowest;
}

}  // namespace

kaldux::ExternalPressureRange externalPressureRangeOf(DocumentCore& document)
{
  kaldux::WaterEOS* m = document.panelFluid();
  if (!m)
    return kaldux::referenceExternalPressureRange();
  return kaldux::externalPressureRange(*m);
}

double raisedExternalPressureFloor(const kaldux::ExternalPressureRange& ends)
{
  return ends.lowestT > kTripleTemperature ? 0 : ends.lowest;
}

bool takesExternalPressure(DocumentCore& document, double Pex)
{
  if (!(Pex > 0) || !std::isfinite(Pex) || !externalPressureRangeOf(document).holds(Pex))
    return false;
  const std::optional<LowestSaturation> lowest = lowestSaturation(document);
  kaldux::WaterEOS* m = document.panelFluid();
  if (!m)
    return false;
  m->errorflag = 0;
  const kaldux::SaturatedPair s = m->calculateSaturatedPairAtP(Pex);
  const bool taken = m->errorflag == 0 && std::isfinite(s.T) && s.Vl > 0 && s.Vv > s.Vl &&
                     std::isfinite(s.Ul) && std::isfinite(s.Uv) &&
                     (!lowest || s.T >= lowest->T - kBelowTheTable);
  document.panelFluid();
  return taken;
}

std::optional<double> lowestExternalPressure(DocumentCore& document)
{
  if (!document.panelFluid())
    return std::nullopt;
  // the range's end is rounded inward: typing it gives what the refusal promised
  const double lowest = externalPressureRangeOf(document).lowest;
  if (!takesExternalPressure(document, lowest))
    return std::nullopt;
  return lowest;
}

namespace {

// Why the document's model refuses its saturated pair at P (bar) as none of water's, with where
// it serves pairs, as the consoles' tsat says it; empty where no pair at P was refused. The
// model is left as built.
std::string refusedSaturatedPairAtP(DocumentCore& document, double P)
{
  kaldux::WaterEOS* m = document.panelFluid();
  if (!m || !(P > 0) || !std::isfinite(P))
    return "";
  m->errorflag = 0;
  m->refusal.clear();
  m->solveSaturationFromP(P);
  const std::string why =
      m->errorflag != 0 && !m->pairRefusal.empty() &&
              std::fabs(1e-5 * m->pairRefusedP - P) <= 1e-6 * P
          ? m->refusal
          : std::string();
  document.panelFluid();
  return why;
}

}  // namespace

std::string externalPressureRefusal(const std::string& field, double Pex,
                                    const kaldux::ExternalPressureRange& ends, bool lowestTaken,
                                    DocumentCore& document)
{
  // below the range's low end, which the model takes: the one refusal of the range
  std::string message;
  if (lowestTaken && Pex < ends.lowest) {
    message = ends.refusal(fieldTitle(field), Pex) + " The expansion works are not computed.";
  } else {
    // a pair the model gives there but refuses as none of water's: its reason
    const std::string pair = refusedSaturatedPairAtP(document, Pex);
    message = kaldux::formatC("No saturated water and steam at the external pressure (%s bar) "
                              "on this water model, where the expansion ends%s: the expansion "
                              "works are not computed.",
                              kaldux::numberAsGiven(Pex).c_str(),
                              pair.empty() ? "" : (" (" + pair + ")").c_str());
  }
  return withWaterModelRange(std::move(message), document.modelNumber(), document.tables());
}

std::string noExpansionNote(double Pex, double P)
{
  return kaldux::noExpansionNote(Pex, P);
}

}  // namespace tavol
