// FluidPhase: the fluid command interpreter. A list of command words, each followed by its
// values (numbers or file suffixes) in a fixed order; a value missing at the end of the list is
// asked for on the console. A model's own commands are offered to doCommandEx first.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/SaturatedDigits.h"
#include "kaldux/fluid/SaturationRefusal.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/fluid/SolvedPressure.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/Console.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"

namespace kaldux {

namespace {

// The values a number may take: any finite one, one above 0 (temperatures, volumes, pressures)
// or a mole fraction.
enum class Domain { kAny, kPositive, kFraction };

// A value a command takes: a number or a suffix, and the text that names it in prompts.
struct Value {
  bool number;
  std::string prompt;
  Domain domain = Domain::kAny;
};

Value number(const char* prompt)
{
  return {true, prompt};
}
Value positive(const char* prompt)
{
  return {true, prompt, Domain::kPositive};
}
Value fraction(const char* prompt)
{
  return {true, prompt, Domain::kFraction};
}
Value suffix(const char* prompt)
{
  return {false, prompt};
}

// The values of a command, in the order they are taken.
struct Values {
  std::vector<double> numbers;
  std::vector<std::string> suffixes;
  double operator[](size_t i) const { return numbers[i]; }
  const char* text(size_t i) const { return suffixes[i].c_str(); }
};

struct Command {
  const char* word;
  // the values it takes on the phase (x and isop depend on the number of components)
  std::vector<Value> (*values)(const FluidPhase& p);
  // carries the command out; the phase's errorflag, cleared before, tells whether it failed
  void (*action)(FluidPhase& p, const Values& v);
};

// The state report of a state just computed (T, V or P given), or none for a state the model
// could not compute: errorflag is set for it, and for one that misses the pressure asked.
void reportState(FluidPhase& p, double askedPressureBar = 0)
{
  const double asked = askedPressureBar * 1e5;
  if (askedPressureBar != 0 && p.errorflag == 0 && !meetsSolvedPressure(p, asked)) {
    p.errorflag = 1;
    CNumericLocale c;
    p.refusal = formatC("the volume found, %.10g cm3/mol, gives %.10g bar", printable(1e6 * p.V),
                        printable(1e-5 * p.P));
  }
  // a state solved at a pressure carries the pressure asked (calculateFromTP), its volume
  // that pressure's rounding
  if (p.errorflag == 0)
    p.dump(askedPressureBar != 0 ? roundingOfVolumeSolvedAtP(p) : 0);
}

// Where ice is the stable phase at the state of a water model just reported, the note that
// its water is metastable, as the water-magma console and the panels give it.
void printIceNote(FluidPhase& p)
{
  if (p.errorflag != 0)
    return;
  if (const std::string note = p.noteWhereASolidIsStable(p.T, 1e-5 * p.P, p.V); !note.empty())
    std::printf("\n%s\n", note.c_str());
}

// One suffix for the files of a command.
std::vector<Value> oneSuffix(const FluidPhase&)
{
  return {suffix("suffix")};
}

std::vector<Value> spinodalSuffixes(const FluidPhase&)
{
  return {suffix("suffix (liquid spinodal)"), suffix("suffix (vapour spinodal)")};
}

std::vector<Value> moleFractions(const FluidPhase& p)
{
  std::vector<Value> values;
  for (int i = 1; i < p.n; ++i) {
    const char* name = p.componentName && p.componentName[i] ? p.componentName[i] : "";
    values.push_back({true, "mole fraction (" + std::to_string(i) + "," + name + ")",
                      Domain::kFraction});
  }
  return values;
}

std::vector<Value> isoplethValues(const FluidPhase& p)
{
  if (p.n == 3)
    return {positive("T (K)  "), fraction("x1     "), fraction("x2     "), number("dT     "),
            suffix("suffix ")};
  if (p.n == 2)
    return {positive("T (K)  "), fraction("x1     "), number("dT     "), suffix("suffix ")};
  return {};
}

std::vector<Value> liquidLiquidIsoplethValues(const FluidPhase&)
{
  return {positive("T (K)  "), fraction("x1     "), fraction("x2     "), number("dT     "),
          suffix("suffix ")};
}

// The command table; V in cm3/mol, P in bar.
const std::vector<Command>& commands()
{
  static const std::vector<Command> table = {
      {"crit", oneSuffix,
       [](FluidPhase& p, const Values& v) { p.calculateTheCriticalPoint(1, v.text(0)); }},
      {"crit2", oneSuffix,
       [](FluidPhase& p, const Values& v) { p.calculateTheCriticalCurve(v.text(0)); }},
      {"sat", oneSuffix,
       [](FluidPhase& p, const Values& v) { p.calculateTheSaturationCurve(v.text(0), 1); }},
      {"psat", [](const FluidPhase&) { return std::vector<Value>{positive("T (K)  ")}; },
       [](FluidPhase& p, const Values& v) {
         // the model's own critical temperature: liquid and steam are the critical state it
         // holds, once checked on its equation, unless the model refuses that temperature
         // (Hill's 530-740 K), as it refuses the saturation there
         if (mixtureHasNoSaturation(p).empty() && !refusesSaturation(p, v[0]) &&
             p.isAtTheCriticalPoint(v[0], p.Vc)) {
           if (!takeTheCriticalStateAt(p, v[0]))
             return;
         } else {
           p.calculateTheSaturationPressure(v[0]);
         }
         if (p.errorflag == 0) {
           CNumericLocale c;
           const SaturatedDigits held = saturatedDigits(p, 10);
           const auto shown = [](double value, int digits) {
             return formatC("%.*g", digits, printable(value));
           };
           // the temperature as given: 647.1228 K, below Haar-Gallagher-Kell's critical
           // temperature, is not 647.123 K, above it
           std::printf("Psat(%s K) = %s bar  Vl %s cm3/mol  Vv %s cm3/mol  dHvap %s J/mol\n",
                       numberAsGiven(v[0]).c_str(), shown(p.P * 1e-5, held.P).c_str(),
                       shown(p.Vl * 1e6, held.Vl).c_str(), shown(p.Vv * 1e6, held.Vv).c_str(),
                       shown(p.deltaHvap, held.dHvap).c_str());
         }
       }},
      {"spino", spinodalSuffixes,
       [](FluidPhase& p, const Values& v) { p.calculateTheSpinodals(v.text(0), v.text(1)); }},
      {"spinox",
       [](const FluidPhase&) {
         return std::vector<Value>{positive("T (K)       "), positive("V (cm3/mol) "),
                                   fraction("x1          "), suffix("suffix (liquid spinodal)"),
                                   suffix("suffix (vapour spinodal)")};
       },
       [](FluidPhase& p, const Values& v) {
         p.calculateTheSpinodals2(v[0], v[1] * 1e-6, v[2], v.text(0), v.text(1));
       }},
      {"isoc",
       [](const FluidPhase&) {
         return std::vector<Value>{positive("V (cm3/mol) "), positive("Tmin (K)    "),
                                   positive("Tmax (K)    "), suffix("suffix      ")};
       },
       [](FluidPhase& p, const Values& v) {
         if (!(v[2] >= v[1])) {
           p.errorflag = 1;  // no temperature range: an earlier curve stays
           return;
         }
         p.calculateTheIsochor(v[0] * 1e-6, v[1], v[2], 0, 1, v.text(0), nullptr);
       }},
      {"x", moleFractions,
       [](FluidPhase& p, const Values& v) {
         double sum = 0;
         for (double x : v.numbers)
           sum += x;
         if (sum > 1) {
           // digits enough to show the sum above 1 (1.0000000001, not 1)
           std::fprintf(stderr, "The mole fractions add up to %s, above 1: the composition is "
                                "left as it was\n",
                        numberBeyondBound("%.*g", 6, sum, 1).c_str());
           p.errorflag = 1;
           return;
         }
         sum = 0;
         for (int i = 1; i < p.n; ++i) {
           p.composition_of_component(i, v[static_cast<size_t>(i - 1)]);
           sum += v[static_cast<size_t>(i - 1)];
         }
         if (p.n > 0)
           p.composition_of_component(0, 1 - sum);
       }},
      {"ter",
       [](const FluidPhase&) {
         return std::vector<Value>{positive("T (K)  "), positive("P (bar)"), suffix("suffix")};
       },
       [](FluidPhase& p, const Values& v) { p.calculateTheTernaryDiagram(v[0], v[1], v.text(0)); }},
      {"T", [](const FluidPhase&) { return std::vector<Value>{positive("T (K)      ")}; },
       [](FluidPhase& p, const Values& v) { p.temperature(v[0]); }},
      {"V", [](const FluidPhase&) { return std::vector<Value>{positive("V (cm3/mol)      ")}; },
       [](FluidPhase& p, const Values& v) { p.volume(v[0] * 1e-6); }},
      {"TV",
       [](const FluidPhase&) {
         return std::vector<Value>{positive("T (K)      "), positive("V (cm3/mol)")};
       },
       [](FluidPhase& p, const Values& v) {
         const InsideTheSaturationCurve inside = insideTheSaturationCurve(p, v[0], v[1] * 1e-6);
         p.refusal.clear();
         p.calculateFromTV(v[0], v[1] * 1e-6, 0);
         p.judgeStateAtTV(v[1] * 1e-6);
         reportState(p);
         if (p.errorflag == 0)
           if (const std::string note = metastabilityNoteAtTV(p, inside); !note.empty())
             std::printf("\n%s\n", note.c_str());
         printIceNote(p);
       }},
      {"TP",
       [](const FluidPhase&) {
         return std::vector<Value>{positive("T (K)  "), positive("P (bar)")};
       },
       [](FluidPhase& p, const Values& v) {
         p.calculateStableStateFromTP(v[0], v[1], 0);
         // a root found whose state the model could not evaluate says why
         if (p.errorflag != 0 && p.refusal.empty())
           p.refusal = whyNotEvaluated(p);
         reportState(p, v[1]);
         // the model's stable phase next to its substance's saturation pressure, on its other
         // side
         if (p.errorflag == 0)
           if (const std::string note = metastabilityNoteAtTV(p, {}); !note.empty())
             std::printf("\n%s\n", note.c_str());
         printIceNote(p);
       }},
      {"isotherm",
       [](const FluidPhase&) {
         return std::vector<Value>{positive("T (K)          "), positive("vmin (cm3/mol) "),
                                   positive("vmax (cm3/mol) "), suffix("suffix         ")};
       },
       [](FluidPhase& p, const Values& v) {
         if (!(v[2] > v[1])) {
           p.errorflag = 1;  // no volume range: an earlier curve stays
           return;
         }
         // the whole isotherm: both branches, the loop between them a gap
         p.calculateTheIsotherm(v[0], v[1] * 1e-6, v[2] * 1e-6, 0, 1, v.text(0), nullptr, true);
       }},
      {"tree", [](const FluidPhase&) { return std::vector<Value>{}; },
       [](FluidPhase& p, const Values&) { p.print_parse_tree(stdout); }},
      {"isop", isoplethValues,
       [](FluidPhase& p, const Values& v) {
         if (p.n == 3)
           p.calculateTheIsopleth3(v.text(0), v[0], v[1], v[2], v[3]);
         else if (p.n == 2)
           p.calculateTheIsopleth2(v.text(0), v[0], v[1], v[2]);
         else {
           std::fprintf(stderr, "An isopleth is one of a mixture of two or three components "
                                "(N = %d)\n",
                        p.n);
           p.errorflag = 1;
         }
       }},
      {"ll3", liquidLiquidIsoplethValues,
       [](FluidPhase& p, const Values& v) {
         p.calculateTheLiquidLiquidIsopleth3(v.text(0), v[0], v[1], v[2], v[3]);
       }},
      {"bino",
       [](const FluidPhase&) { return std::vector<Value>{positive("T (K)  "), suffix("suffix ")}; },
       [](FluidPhase& p, const Values& v) { p.calculateTheBinaryIsotherm(v[0], v.text(0)); }},
      {"binop",
       [](const FluidPhase&) {
         return std::vector<Value>{positive("T (K)   "), positive("P (bar) "), suffix("suffix ")};
       },
       [](FluidPhase& p, const Values& v) {
         p.calculateTheBinaryIsothermFromP(v[0], v[1], v.text(0));
       }},
  };
  return table;
}

const Command* findCommand(const char* word)
{
  for (const Command& c : commands())
    if (std::string(word) == c.word)
      return &c;
  return nullptr;
}

// Whether the word is one number in the "C" format too small in magnitude for a double
// (1e-400), which would be read as 0.
bool underflows(const std::string& word)
{
  const size_t first = word.find_first_not_of(" \t\n\r\f\v");
  const size_t last = word.find_last_not_of(" \t\n\r\f\v");
  if (first == std::string::npos)
    return false;
  const char* begin = word.data() + first + (word[first] == '+' ? 1 : 0);
  const char* end = word.data() + last + 1;
  double v = 0;
  const auto [stop, ec] = std::from_chars(begin, end, v);
  if (stop != end || ec != std::errc::result_out_of_range)
    return false;
  double leading = 0;
  return parseLeadingDouble(word, leading) && leading == 0;
}

// A number of the value's domain, one finite number in the "C" format to its last character
// ("1,5", "3OO", "0x10" and "+-5" are none, whatever the locale); false, with a message naming
// the word, the value and the command, for anything else.
bool toNumber(const std::string& word, const Value& value, const char* command, double& x)
{
  std::string what = value.prompt;
  what.erase(what.find_last_not_of(' ') + 1);
  const char* why = nullptr;
  double leading = 0;
  if (!parseNumber(word, x))
    why = parseLeadingDouble(word, leading) && !std::isfinite(leading)
              ? "is not a finite number"
          : underflows(word) ? "is out of range (too small: it underflows to 0)"
                             : "is not a number";
  else if (value.domain == Domain::kPositive && !(x > 0))
    why = "is not above 0";
  else if (value.domain == Domain::kFraction && !(x >= 0 && x <= 1))
    why = "is no mole fraction (0 to 1)";
  if (!why)
    return true;
  std::fprintf(stderr, "\"%s\" %s (%s): the %s command is not carried out\n", word.c_str(), why,
               what.c_str(), command);
  return false;
}

// What a command that failed could not do, with the values it was given and why, where the
// phase said (`reason`).
std::string failureText(const std::string& word, const Values& v, const std::string& reason)
{
  CNumericLocale c;
  const double n0 = v.numbers.empty() ? 0 : v[0], n1 = v.numbers.size() < 2 ? 0 : v[1];
  // a state is named with the digits given (1000.000002 bar is not 1000 bar)
  if (word == "TV")
    return refusedStateAtTV(numberAsGiven(n0), numberAsGiven(n1), reason);
  if (word == "TP")
    return "the state at T = " + numberAsGiven(n0) + " K and P = " + numberAsGiven(n1) +
           " bar could not be computed" +
           (reason.empty() ? std::string() : ": " + reason);
  if (word == "psat")
    return "no saturation pressure at T = " + numberAsGiven(n0) + " K" +
           (reason.empty() ? std::string() : " (" + reason + ")");
  const std::string n2 = numberAsGiven(v.numbers.size() < 3 ? 0 : v[2]);
  if (word == "isoc")
    return "no isochor at V = " + numberAsGiven(n0) + " cm3/mol from " + numberAsGiven(n1) +
           " to " + n2 + " K";
  if (word == "isotherm")
    return "no isotherm at T = " + numberAsGiven(n0) + " K from " + numberAsGiven(n1) + " to " +
           n2 + " cm3/mol";
  return "the command failed";
}

}  // namespace

void FluidPhase::doCommand(int argc, char* const* argv)
{
  const std::clock_t start = std::clock();
  if (argc <= 0 || !argv)
    return;
  bool failed = false;  // a command of the list failed, was refused or not recognised
  bool caloricColumnsSaid = false;
  int p = 0;
  while (p < argc) {
    errorflag = 0;
    // a file a command could not write (its reason said where it failed) fails the command
    unsigned long unwritten = AtomicFile::failures();
    const int consumed = doCommandEx(argc - p, argv + p);
    if (consumed > 0) {
      if (AtomicFile::failures() != unwritten)
        errorflag = 1;
      if (errorflag != 0) {
        std::fprintf(stderr, "%s: the command failed\n", argv[p] ? argv[p] : "");
        failed = true;
      }
      p += consumed;
      continue;
    }
    const char* word = argv[p] ? argv[p] : "";
    const Command* command = findCommand(word);
    if (!command) {
      std::fprintf(stderr, "Command %s not recognized\n", word);
      failed = true;
      ++p;
      continue;
    }

    // "spinox" on a phase that is not binary is refused: its words are skipped here
    const std::vector<Value> wanted = command->values(*this);
    if (std::string(word) == "spinox" && n != 2) {
      std::fprintf(stderr, "Not a binary mixture. N = %d\n", n);
      failed = true;
      p += static_cast<int>(std::min(wanted.size(), static_cast<size_t>(argc - p - 1))) + 1;
      continue;
    }

    Values values;
    bool complete = true;
    bool refused = false;  // a value that is none of the command's
    for (const Value& value : wanted) {
      ++p;
      std::string text;
      if (p < argc) {
        text = argv[p] ? argv[p] : "";
      } else if (refused) {
        break;  // nothing more to ask for a command refused
      } else {
        std::printf("Expected %s for %s command.\n", value.prompt.c_str(), word);
        std::fflush(stdout);
        if (!readConsoleToken(text)) {
          std::fprintf(stderr, "End of input: the %s command is not carried out\n", word);
          complete = false;
          break;
        }
      }
      double x = 0;
      if (!value.number)
        values.suffixes.push_back(text);
      else if (!refused && toNumber(text, value, word, x))
        values.numbers.push_back(x);
      else
        refused = true;  // the command's further words are its values still
    }
    if (!complete) {
      failed = true;
      break;
    }
    if (refused) {
      failed = true;
      ++p;
      continue;
    }
    // a refused suffix is said before the command runs: no results printed beside it
    bool suffixRefused = false;
    for (const std::string& s : values.suffixes)
      suffixRefused = suffixRefused || !acceptSuffix(s, word);
    if (suffixRefused) {
      failed = true;
      ++p;
      continue;
    }
    errorflag = 0;
    refusal.clear();
    unwritten = AtomicFile::failures();
    // the failure line of a state or a saturation pressure names the range a state lies
    // outside: the model does not say it on a line of its own before
    const std::string name = word;
    const bool lineNamesRange = name == "TP" || name == "TV" || name == "psat";
    const bool rangeSaid = rangeRefusalSaid;
    if (lineNamesRange)
      rangeRefusalSaid = true;
    command->action(*this, values);
    rangeRefusalSaid = rangeSaid;
    // the files with heat capacity or sound speed columns of a model that gives none
    const bool caloricColumns =
        name == "isotherm" || name == "isoc" || name == "sat" || name == "spino" ||
        name == "spinox";
    if (caloricColumns && errorflag == 0 && !caloricColumnsSaid && givesNoCaloricValues(*this)) {
      std::printf("%s\n", kNoCaloricColumns);
      caloricColumnsSaid = true;
    }
    if (lineNamesRange && errorflag != 0 && refusal.empty())
      refusal = publishedRangeRefusal();
    std::fflush(stdout);
    if (errorflag == 0 && AtomicFile::failures() != unwritten) {
      std::fprintf(stderr, "%s: a file of the command could not be written\n", word);
      failed = true;
    } else if (errorflag != 0) {
      std::fprintf(stderr, "%s: %s\n", word, failureText(word, values, refusal).c_str());
      failed = true;
    }
    ++p;
  }
  // the list's outcome: set when any of its commands failed
  errorflag = failed ? 1 : 0;
  // the processor time of the list, in seconds
  CNumericLocale c;
  std::printf("\nTime %.3f s \n",
              static_cast<double>(std::clock() - start) / static_cast<double>(CLOCKS_PER_SEC));
}

}  // namespace kaldux
