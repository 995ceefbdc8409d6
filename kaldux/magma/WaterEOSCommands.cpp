// The water-magma command interpreter: a menu, the cycle and diagram commands with key-value
// parameters, the expansion work of water from a given state, the decompression work of
// saturated water, the exsolution and isobaric heating works and the saturation and spinodal
// curves of water, all reported on the standard output.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/AcceptedStates.h"
#include "kaldux/water/CriticalWindow.h"
#include "kaldux/water/IceStability.h"
#include "kaldux/water/SpinodalNote.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// The molar volume of water dissolved in a magma (m3/mol) of the exsolution command.
constexpr double kDissolvedWaterVolume = 1.2e-5;
// The diagram's range of mass ratios.
constexpr double kDiagramLowest = 0.001;
constexpr double kDiagramHighest = 7.0;

// A temperature in K from one given in deg. C, in "%g" with the fewest digits from 6 up that
// give it back to the rounding of the sum (373.9460000002 deg. C is 647.0960000002 K, not
// 647.096 K; -50 deg. C 223.15 K, not 223.14999999999998 K).
std::string kelvinAsGiven(double t)
{
  const double rounding = 2 * (std::nextafter(std::fabs(t), HUGE_VAL) - std::fabs(t));
  for (int digits = 6; digits < 17; ++digits) {
    const std::string text = formatC("%.*g", digits, t);
    if (std::fabs(atofC(text) - t) <= rounding)
      return text;
  }
  return formatC("%.17g", t);
}

bool is(const char* word, const char* command)
{
  return std::strcmp(word, command) == 0;
}

// Exit statuses of a command.
constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kUnknownCommand = 2;

// Water boils between its triple point and its critical point, the saturation commands take
// the model's own: from its first saturation (273.16 K, 0.01 deg. C, for most; a temperature
// typed so counts, whatever 0.01 + 273.15 rounds to) and its pressure there (IAPWS-95:
// 611.654771 Pa, named rounded up to six digits, 0.00611655 bar; below it the saturation lies
// below the triple point), up to its critical point (water's, where the
// model's lies above it) or where its states stop being water's.
constexpr double kCelsiusTolerance = 1e-9;

void printMenu(std::FILE* out)
{
  static const char* const lines[] = {
      "",
      "=============================================",
      "                   Tavol ",
      "     Energetics of Magma-Water systems",
      "          (Version 1.0, 4/16/09) ",
      "=============================================\n",
      "To use this program, type one of these options :",
      "a     : About ... ",
      "pv    : Calculate the P-T diagram for an isochoric heating (constant volume).",
      "pp    : Calculate the P-T diagram for an isobaric heating (constant pressure).",
      "pw    : Calculate the P-T diagram by using the Wohletz artifice.",
      "ev    : Calculate the E (m) diagram for an isochoric heating (constant volume).",
      "ep    : Calculate the E (m) diagram for an isobaric heating (constant pressure).",
      "ew    : Calculate the E (m) diagram by using the Wohletz artifice..",
      "TP    : Calculate the expansion work for juvenile waters from given temperature and "
      "pressure.",
      "TV    : Calculate the expansion work for juvenile waters from given temperature and molar "
      "volume.",
      "psat  : Calculate the decompression work for saturated liquid or steam from a given "
      "temperature.",
      "tsat  : Calculate the decompression work for saturated liquid or steam from a given "
      "pressure.",
      "exsol : Calculate the exsolution work and temperature for given magma temperature and "
      "pressure.",
      "heat  : Calculate the expansion work by isobaric heating.",
      "satu  : Calculate the saturation curve of water.",
      "spino : Calculate the spinodal curves of water.",
      "",
  };
  for (const char* line : lines) {
    std::fputs(line, out);
    std::fputc('\n', out);
  }
}

// Numbers print as themselves (a NaN without its sign), texts as they are.
double shown(double x)
{
  return printable(x);
}
const char* shown(const char* text)
{
  return text;
}

// A refused input: its message on stderr, the failure status.
template <class... Args>
int refuse(const char* format, Args... args)
{
  CNumericLocale c;
  std::fprintf(stderr, format, shown(args)...);
  return kFailed;
}

// A syntax line of a command given the wrong number of values, on stderr.
int syntax(const char* line)
{
  std::fputs(line, stderr);
  std::fputc('\n', stderr);
  return kFailed;
}

// The value of a command: one number in the "C" format and nothing else; false, with a message
// naming the command, the quantity and the word, for anything else ("2O", "300x", "0,5").
bool readValue(const char* command, const char* what, const char* word, double& value)
{
  if (parseNumber(word, value))
    return true;
  std::fprintf(stderr, "%s: the %s must be a number, written with a decimal point (\"%s\" "
                       "given); nothing is calculated.\n",
               command, what, word);
  return false;
}

bool positive(double x)
{
  return x > 0 && std::isfinite(x);
}

void printAbout()
{
  std::puts("\n\n Tavol is a calculation program addressing the energetics of terrestrial "
            "magma-water systems\nand their explosivity conditions.\n");
  std::puts("It uses the reference equation of state of Wagner and Pruss (95) for water.\n"
            "Its thermodynamics is computed by the KALDUX calculation library.\n");
  std::puts("\tWritten by the Tavol project.");
  std::puts("\tContact: the Tavol project.");
  std::puts("\tKALDUX is the thermodynamic library of the Tavol project.\n");
  std::puts("\tVersion 1.0 - April 2009\n");
}

// The pressure (bar) the expansion from a given state ends at.
constexpr double kExpansionEndBar = 1.0;

// The model's saturation pressure at T (K), bar; NaN at and above the critical temperature or
// without a saturation of the model at T.
double saturationPressureBar(WaterEOS& w, double T)
{
  if (!(T < w.criticalTemperature))
    return std::nan("");
  w.errorflag = 0;
  w.calculateTheSaturationPressure(T);
  const bool found = !w.errorflag && std::isfinite(w.P) && w.P > 0;
  w.errorflag = 0;
  return found ? 1e-5 * w.P : std::nan("");
}

// Where the stable phase changes at the saturation pressure psat (bar): " (it boils below psat
// bar)" for a liquid, " (it condenses above psat bar)" for a vapour, psat with the digits that
// keep it on its side of the pressure asked and of the spinodal's named beside it (bar; NaN for
// none); empty for no psat.
std::string saturationNote(double psat, int stable, double asked, double spinodal)
{
  if (!std::isfinite(psat))
    return "";
  return formatC(" (it %s %s bar)", stable == kVapour ? "condenses above" : "boils below",
                 formatBoundBeside(psat, asked, spinodal, 4).c_str());
}

// Whether water at t (K) and p (bar) has a phase other than kind with the lower Gibbs energy: a
// state of its own, distinct from the root of kind and on its side of the critical volume.
// Above the critical temperature there is one phase; where both kinds solve to one state that
// state is no other phase. Leaves the model at the last root solved.
bool otherPhaseIsStable(WaterEOS& w, double t, double p, int kind)
{
  if (!(t < w.criticalTemperature))
    return false;
  const FluidPhase::KindRoots r = w.rootsOfBothKindsAtTP(t, p);
  if (!(r.vl > 0) || !(r.vv > 0) || !(r.vv > r.vl * (1 + 1e-6)))
    return false;
  if (!(r.vl < w.Vc) || !(r.vv > w.Vc))
    return false;
  return kind == kVapour ? r.gl < r.gv : r.gv < r.gl;
}

// The note of a phase (kind) named at the pressure asked (bar) that is metastable on a water
// model of saturation pressure psat (bar) there: the model's, said with water's (IAPWS-95's
// waterPsat, bar) where water's stable phase is the one named.
std::string metastableOnTheModel(int kind, double psat, double asked, double waterPsat)
{
  const bool vapour = kind == kVapour;
  std::string text = formatC("This %s is metastable on the water model: the model's %s has the "
                             "lower Gibbs energy at this temperature and pressure",
                             vapour ? "vapour" : "liquid", vapour ? "liquid" : "vapour");
  if (std::isfinite(psat))
    text += formatC(" (the model's %s %s bar)",
                    vapour ? "vapour condenses above" : "liquid boils below",
                    formatBoundBeside(psat, asked, 6).c_str());
  // water's own phase is the named one where water's saturation lies on the other side
  if (std::isfinite(waterPsat) && (vapour ? asked < waterPsat : asked > waterPsat))
    text += formatC("; water's %s is stable there (water %s %s bar on IAPWS-95)",
                    vapour ? "vapour" : "liquid", vapour ? "condenses above" : "boils below",
                    formatBoundBeside(waterPsat, asked, 6).c_str());
  return text + ".";
}

// The expansion work from a given state ("TP" with a pressure, "TV" with a molar volume): the
// stable state at (T, P) unless a phase is named, a named phase that is metastable said so; no
// state of water, or one that is mechanically unstable, is refused.
int expansionFromState(WaterEOS& w, bool givenP, int n, const char* const* words)
{
  const char* command = givenP ? "TP" : "TV";
  if (n <= 1 || n > 3)
    return syntax(givenP ? "Syntax: TP <temperature in deg. C>   <pressure in bar>  (<phase>)"
                         : "Syntax: TV <temperature in deg. C>   <volume in cm3/mol>  (<phase>)");
  double celsius = 0, second = 0;
  if (!readValue(command, "temperature", words[0], celsius) ||
      !readValue(command, givenP ? "pressure" : "molar volume", words[1], second))
    return kFailed;
  const double t = celsius + 273.15;
  const char* phase = n == 3 && words[2] ? words[2] : nullptr;
  const bool vapourNamed =
      phase && (is(phase, "gas") || is(phase, "steam") || is(phase, "vapour"));
  if (phase && !vapourNamed && !is(phase, "liquid"))
    return refuse("%s: \"%s\" is no phase: gas, steam or vapour name the vapour, liquid the "
                  "liquid; nothing is calculated.\n",
                  command, phase);
  if (!positive(t))
    return refuse("%s: the temperature must lie above -273.15 deg. C (%s given); nothing is "
                  "calculated.\n",
                  command, numberAsGiven(celsius).c_str());
  if (!positive(second))
    return refuse(givenP ? "%s: the pressure must be above 0 bar (%s given); nothing is "
                           "calculated.\n"
                         : "%s: the molar volume must be above 0 cm3/mol (%s given); nothing is "
                           "calculated.\n",
                  command, numberAsGiven(second).c_str());

  std::printf("\n");
  bool metastable = false;
  std::string metastableNote;  // a phase named that is metastable on a model not water's own
  std::string note;  // a single state given by T and V that is metastable says so
  int kind = phase ? (vapourNamed ? kVapour : kLiquid) : kLiquid;
  if (givenP) {
    // the stable root, and whether the phase named is another one
    w.set_the_phase_as(kind);
    const int stable = w.stableKindAtTP(t, second);
    if (stable == kPhaseUnset)
      return refuse("%s: no state of water at %s K and %s bar%s%s; nothing is calculated.\n",
                    command, kelvinAsGiven(t).c_str(), numberAsGiven(second).c_str(),
                    w.refusal.empty() ? "" : ": ", w.refusal.c_str());
    if (!phase)
      kind = stable;
    metastable = kind != stable && otherPhaseIsStable(w, t, second, kind);
    // the model's own saturation decides its metastability; water's may lie elsewhere
    if (metastable && !w.isIAPWS95)
      metastableNote = metastableOnTheModel(kind, saturationPressureBar(w, t), second,
                                            waterSaturationPressure(t));
    w.set_the_phase_as(kind);
    w.calculateFromTP(t, second, 0);
    // the phase named has no state there (past its spinodal; or its volume solve found the
    // other phase's, the only root): the water there is the other one
    const bool otherSide = phase && t < w.criticalTemperature && std::isfinite(w.V) &&
                           (kind == kLiquid ? w.V > w.Vc
                                            : w.V < w.Vc);
    const bool none =
        w.errorflag || !std::isfinite(w.P) || !std::isfinite(w.U) || !std::isfinite(w.S);
    if (phase && (otherSide || (metastable && none))) {
      const int there = kind == kLiquid ? kVapour : kLiquid;
      // the pressure asked and the saturation's, each on its side of the other
      const double psat = saturationPressureBar(w, t);
      // the spinodal decides where the phase named would still be metastable below (or above)
      // the saturation
      // the saturation's and the spinodal's pressures, each on its side of the other
      const double end = phaseEndPressureBar(w, t, kind);
      // the pressure asked on its side of both (0.36672616 bar is not the spinodal's 0.366726)
      const std::string asked = formatBoundBeside(second, psat, end, 6);
      const std::string spinodal = spinodalNoteAt(end, second, kind, psat);
      return refuse("%s: the water model has no %s at %s K and %s bar: water there is %s%s%s; "
                    "nothing is calculated.\n",
                    command, kind == kVapour ? "vapour" : "liquid", kelvinAsGiven(t).c_str(),
                    asked.c_str(),
                    there == kVapour ? "vapour" : "liquid",
                    saturationNote(psat, there, second, spinodal.empty() ? std::nan("") : end)
                        .c_str(),
                    spinodal.c_str());
    }
    // a vapour of the model's past water's vapour spinodal: water there is liquid; a liquid
    // past its liquid spinodal: water there is vapour
    if (!none)
      if (const std::string why = whyNoPhaseOfWater(w, t, second, w.V); !why.empty()) {
        const bool vapour = w.V > w.Vc;
        const double psat = saturationPressureBar(w, t);
        return refuse("%s: the water model has no %s at %s K and %s bar that water has (%s): "
                      "water there is %s%s; nothing is calculated.\n",
                      command, vapour ? "vapour" : "liquid", kelvinAsGiven(t).c_str(),
                      numberAsGiven(second).c_str(), why.c_str(),
                      vapour ? "liquid" : "vapour",
                      saturationNote(psat, vapour ? kLiquid : kVapour, second, std::nan(""))
                          .c_str());
      }
    // the model's stable phase next to water's saturation pressure, on its other side
    if (!none && !metastable)
      note = metastabilityNoteAtTV(w, {});
  } else {
    // the judge and the note of the fluid console's TV, in its words
    const double v = 1e-6 * second;
    w.set_the_phase_as(kind);
    const InsideTheSaturationCurve inside = insideTheSaturationCurve(w, t, v);
    w.refusal.clear();
    w.calculateFromTV(t, v, 0);
    if (const std::string why = w.judgeStateAtTV(v); !why.empty())
      return refuse("%s: %s; nothing is calculated.\n", command,
                    refusedStateAtTV(kelvinAsGiven(t), numberAsGiven(second), why).c_str());
    note = metastabilityNoteAtTV(w, inside);
  }
  if (w.errorflag || !std::isfinite(w.P) || !std::isfinite(w.U) || !std::isfinite(w.S))
    return refuse("%s: no state of water at %s K and %s %s; nothing is calculated.\n",
                  command, kelvinAsGiven(t).c_str(), numberAsGiven(second).c_str(),
                  givenP ? "bar" : "cm3/mol");
  // the critical point is the one state of dP/dV = 0 that is water
  if (!(w.dPdV < 0) && !(std::isfinite(w.dPdV) && w.isAtTheCriticalPoint(t, w.V)))
    return refuse("%s: the state at %s K and %.10g cm3/mol is mechanically unstable (dP/dV "
                  ">= 0, P = %g bar): no water exists there; nothing is calculated.\n",
                  command, kelvinAsGiven(t).c_str(), 1e6 * w.V, 1e-5 * w.P);
  // between the spinodals, or thermally unstable
  if (const std::string why = w.whyNoPhase(); !why.empty())
    return refuse("%s: the state at %.10g K and %.10g cm3/mol is no phase (%s, P = %g bar): no "
                  "water exists there; nothing is calculated.\n",
                  command, t, 1e6 * w.V, why.c_str(), 1e-5 * w.P);
  // a volume solved from the pressure given carries that pressure's rounding
  w.dump(givenP ? roundingOfVolumeSolvedAtP(w) : 0);
  if (metastable && !metastableNote.empty())
    std::printf("\n%s\n", metastableNote.c_str());
  else if (metastable)
    std::printf("\nThis %s is metastable: the %s has the lower Gibbs energy at this "
                "temperature and pressure.\n",
                kind == kVapour ? "vapour" : "liquid", kind == kVapour ? "liquid" : "vapour");
  if (!note.empty())
    std::printf("\n%s\n", note.c_str());
  // below its melting temperature (or above a high-pressure ice's melting pressure) ice is
  // the stable phase: water there is supercooled
  if (const std::string ice = iceNote(w, t, givenP ? second : 1e-5 * w.P, w.V); !ice.empty())
    std::printf("\n%s\n", ice.c_str());

  // its isentrope meets the saturation at the critical point itself
  const bool critical = isTheCriticalState(w);
  WaterMagmaCalculationResult r{};
  r.t3 = w.T;
  // a state asked at P is at that P (the solved one differs by its last digits, and so would
  // decide whether water at the end pressure expands)
  r.p3 = givenP ? second : w.P * 1e-5;
  r.v3 = w.V * 1e6;
  r.u3 = w.U;
  r.s3 = w.S;
  r.graphic = 0;
  r.Pex = kExpansionEndBar;
  // water not above the end pressure is compressed to it, not expanded, unless it is a liquid
  // that boils there (still superheated at that pressure); a pressure given is the state's own
  // (its volume solve gives it back only to rounding, 1 bar as 1.0000000001)
  const double p3 = givenP ? second : r.p3;
  if (!expandsAgainst(w, r.t3, 1e-6 * r.v3, p3, r.Pex)) {
    std::printf("\n%s\n\n", noExpansionNote(r.Pex, r.p3).c_str());
    return kSucceeded;
  }
  // the expansion ends as saturated water and steam at 1 bar: a model whose saturation begins
  // above it (Anderko and Pitzer's at 2.05 bar, Duan's at 14.5 bar) has no end state there
  w.prepareExpansionWorkCalculation(r.Pex, r);
  if (w.errorflag) {
    const ExternalPressureRange ends = externalPressureRange(w);
    const std::string why = ends.holds(r.Pex)
                                ? std::string("its saturated states there were not found.")
                                : ends.refusal("the external pressure", r.Pex);
    return refuse("%s: no expansion to %s bar on this water model: %s No work is reported.\n",
                  command, numberAsGiven(r.Pex).c_str(), why.c_str());
  }
  w.pairRefusal.clear();
  w.calculateExpansionWork(r);
  // a saturated pair refused on the way as none of water's says why, and so does a crossing
  // that lies where the model refuses its states; an end state without a temperature is none
  const std::string why = !w.pairRefusal.empty()
                              ? "; " + w.saturatedPairRefusalAt(w.pairRefusedT)
                          : r.errorec && !r.crossingRefusal.empty() ? "; " + r.crossingRefusal
                          : !(r.t5 > 0) && !r.endRefusal.empty()    ? "; " + r.endRefusal
                          : !std::isfinite(r.wirr) && !r.irreversibleRefusal.empty()
                              ? "; the irreversible end: " + r.irreversibleRefusal
                                                                     : std::string();
  if (!(r.t5 > 0) || !std::isfinite(r.w) || !std::isfinite(r.wirr) || r.errorec)
    return refuse("%s: the expansion to 1 bar was not found (state 3 at %g K and %g bar%s); no "
                  "work is reported.\n",
                  command, r.t3, r.p3, why.c_str());
  r.printExpansionWork(w.Sc, critical);
  std::printf("\n");
  return kSucceeded;
}

// The decompression of saturated water from its temperature ("psat", deg. C) or its pressure
// ("tsat", bar), to 1 bar.
int saturatedExpansion(WaterEOS& w, bool givenT, int n, const char* const* words)
{
  if (n != 1)
    return syntax(givenT ? "Syntax: psat <temperature in deg. C>" : "Syntax: tsat <pressure in bar>");
  double value = 0;
  if (!readValue(givenT ? "psat" : "tsat", givenT ? "temperature" : "pressure", words[0], value))
    return kFailed;
  const ExternalPressureRange range = externalPressureRange(w);
  if (givenT) {
    const double lowest = range.lowestT - 273.15;
    // the model's saturation ends at its own critical point, where tsat's pressures end too
    const double tc = (range.belowT > 0 ? range.belowT : w.criticalTemperature) - 273.15;
    // the critical temperature as the model's critical point holds it (as crit prints it,
    // 647.0960000002 K for IAPWS-95) gives the critical state, as fluid-commands' psat does;
    // a refusal names the highest temperature served so
    const bool atTc = range.belowT <= 0 && w.isAtTheCriticalPoint(value + 273.15, w.Vc);
    const double highest = range.belowT > 0 ? tc : highestCriticalTemperature(w) - 273.15;
    // named with digits that lie within the critical window, where a plain bound has none
    const double foot = range.belowT > 0 ? -HUGE_VAL
                                         : w.criticalTemperature *
                                                   (1 - WaterEOS::kCriticalPointAccuracy) -
                                               273.15;
    if (!(value >= lowest - kCelsiusTolerance && (value <= tc || atTc)))
      return refuse("psat: the temperature must lie between %s (%s) and %s deg. C, where "
                    "water boils (%s given); nothing is calculated.\n",
                    formatC("%.10g", lowest).c_str(),
                    range.lowestT == 273.16 ? "the triple point" : "the model's first saturation",
                    formatHighestTaken("%.*f", 3, highest, value, foot,
                                       range.belowT > 0 ? tc : ownCriticalTemperature(w) - 273.15)
                        .c_str(),
                    numberAsGiven(value).c_str());
    w.calculateSaturatedExpansionWork(SaturationInput::Temperature,
                                      std::max(value + 273.15, range.lowestT), 0, nullptr, 1.0);
  } else {
    // the bound a refusal names: the model's first saturation pressure, rounded up
    const double lowest = range.lowest;
    // up to the highest pressure served as the critical point, as psat's temperatures
    const double highest = range.belowT > 0 ? range.below : highestCriticalPressure(w);
    const double foot =
        range.belowT > 0 ? -HUGE_VAL
                         : 1e-5 * w.criticalPressure * (1 - WaterEOS::kCriticalPointAccuracy);
    if (!(value >= range.lowestSaturation() && value <= highest))
      return refuse("tsat: the pressure must lie between %s bar (the triple point) and %s bar, "
                    "where water boils (%s given); nothing is calculated.\n",
                    numberAsGiven(lowest).c_str(),
                    formatHighestTaken("%.*g", 6, highest, value, foot,
                                       range.belowT > 0 ? highest : ownCriticalPressure(w))
                        .c_str(),
                    numberAsGiven(value).c_str());
    w.calculateSaturatedExpansionWork(SaturationInput::Pressure, 0, value, nullptr, 1.0);
  }
  return w.errorflag ? kFailed : kSucceeded;
}

}  // namespace

int WaterEOS::doWaterMagmaCommand(int count, const char* const* words)
{
  if (count < 1 || !words)
    return kSucceeded;
  if (count == 1) {
    printMenu(stdout);
    return kSucceeded;
  }
  if (!words[1])
    return kSucceeded;
  // a file the command could not write (its reason said where it failed) fails the command
  const unsigned long unwritten = AtomicFile::failures();
  const int status = doMenuCommand(words[1], count - 2, words + 2);
  if (status == kSucceeded && AtomicFile::failures() != unwritten) {
    std::fprintf(stderr, "%s: a file of the command could not be written\n", words[1]);
    return kFailed;
  }
  return status;
}

int WaterEOS::doMenuCommand(const char* command, int n, const char* const* words)
{
  if (!command)
    return kUnknownCommand;
  if (n < 0 || !words)
    n = 0;
  // the words after the command, an empty text for a missing one
  std::vector<const char*> given(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    given[static_cast<std::size_t>(i)] = words[i] ? words[i] : "";
  const char* const* values = given.data();
  auto word = [&](int i) { return i < n ? values[i] : ""; };

  if (is(command, "--help") || is(command, "-h") || is(command, "help")) {
    printMenu(stdout);
    return kSucceeded;
  }

  // a cycle or an energy-versus-mass diagram in one of the three heating modes
  const char* const cycles[] = {"pv", "pp", "pw"};
  const char* const diagrams[] = {"ev", "ep", "ew"};
  for (char mode = 0; mode < 3; ++mode) {
    if (is(command, cycles[static_cast<int>(mode)])) {
      WaterMagmaCalculationInfo info;
      info.heatingMode = mode;
      info.suffix[0] = '0';
      info.suffix[1] = 0;
      if (!info.readArguments(n, values, externalPressureRange(*this)))
        return kFailed;
      return drawWaterMagmaCycle(info, kScriptIgor) ? kSucceeded : kFailed;
    }
    if (is(command, diagrams[static_cast<int>(mode)])) {
      WaterMagmaCalculationInfo info;
      info.heatingMode = mode;
      info.m = 1.0;
      if (!info.readArguments(n, values, externalPressureRange(*this)))
        return kFailed;
      return drawWaterMagmaDiagram(info, kScriptIgor, 1, nullptr, kDiagramLowest,
                                   kDiagramHighest)
                 ? kSucceeded
                 : kFailed;
    }
  }

  if (is(command, "TP") || is(command, "TV"))
    return expansionFromState(*this, is(command, "TP"), n, values);

  if (is(command, "psat") || is(command, "tsat"))
    return saturatedExpansion(*this, is(command, "psat"), n, values);

  if (is(command, "exsol")) {
    if (n != 2)
      return syntax("Syntax: exsol <temperature in deg. C> <pressure in bar>");
    double celsius = 0, p = 0;
    if (!readValue("exsol", "temperature", word(0), celsius) ||
        !readValue("exsol", "pressure", word(1), p))
      return kFailed;
    if (!positive(celsius + 273.15))
      return refuse("exsol: the temperature must lie above -273.15 deg. C (%s given); nothing "
                    "is calculated.\n",
                    numberAsGiven(celsius).c_str());
    if (!positive(p))
      return refuse("exsol: the pressure must be above 0 bar (%s given); nothing is "
                    "calculated.\n",
                    numberAsGiven(p).c_str());
    // the panels' limits: no water model serves states beyond them
    if (celsius + 273.15 > kHighestAcceptedTemperature || p > kHighestAcceptedPressure)
      return refuse("exsol: a state at %s deg. C and %s bar lies beyond the states Tavol "
                    "accepts, up to %.0f K (%.2f deg. C) and %.0f GPa (%.0f bar); nothing is "
                    "calculated.\n",
                    numberAsGiven(celsius).c_str(), numberAsGiven(p).c_str(),
                    kHighestAcceptedTemperature, kHighestAcceptedTemperature - 273.15,
                    1e-4 * kHighestAcceptedPressure, kHighestAcceptedPressure);
    set_the_phase_as(kVapour);
    calculateExsolutionWork(celsius + 273.15, p, kDissolvedWaterVolume);
    return errorflag ? kFailed : kSucceeded;
  }

  if (is(command, "heat")) {
    if (n != 3)
      return syntax("Syntax: heat  <pressure in bar> <temperature in deg. C> <temperature in "
                    "deg. C>");
    double p = 0, t0 = 0, t1 = 0;
    if (!readValue("heat", "pressure", word(0), p) ||
        !readValue("heat", "initial temperature", word(1), t0) ||
        !readValue("heat", "final temperature", word(2), t1))
      return kFailed;
    if (!positive(p))
      return refuse("heat: the pressure must be above 0 bar (%s given); nothing is "
                    "calculated.\n",
                    numberAsGiven(p).c_str());
    if (!positive(t0 + 273.15) || !positive(t1 + 273.15))
      return refuse("heat: the temperatures must lie above -273.15 deg. C (%s and %s given); "
                    "nothing is calculated.\n",
                    numberAsGiven(t0).c_str(), numberAsGiven(t1).c_str());
    calculateIsobaricHeatingWork(p, t0 + 273.15, t1 + 273.15);
    return errorflag ? kFailed : kSucceeded;
  }

  // a script opened is one this command wrote
  const unsigned long written = AtomicFile::placements();
  if (is(command, "satu")) {
    errorflag = 0;
    if (n == 0) {
      calculateTheSaturationCurve("0", kIgorText);
      if (errorflag)
        return kFailed;
      writeIgorScriptForPhaseDiagram(1, 1, 1, written);
      openWithDefaultApplication("igor2.itx", written);
    } else if (n == 1 && is(word(0), "cocoa")) {
      calculateTheSaturationCurve("0", kBinaryGathered);
    } else if (n == 1 && is(word(0), "gnuplot")) {
      calculateTheSaturationCurve("0", kTextTable);
    } else {
      return syntax("Syntax: satu  (cocoa | gnuplot)");
    }
    return errorflag ? kFailed : kSucceeded;
  }

  if (is(command, "spino")) {
    errorflag = 0;
    calculateTheSpinodals("1", "2");
    if (errorflag)
      return kFailed;
    writeIgorScriptForPhaseDiagram(2, 1, 0, written);
    openWithDefaultApplication("igor2.itx", written);
    return kSucceeded;
  }

  if (is(command, "a")) {
    printAbout();
    return kSucceeded;
  }

  {
    CNumericLocale c;
    std::fprintf(stderr, "Unknown command \"%s\".\n", command);
  }
  printMenu(stderr);
  return kUnknownCommand;
}

}  // namespace kaldux
