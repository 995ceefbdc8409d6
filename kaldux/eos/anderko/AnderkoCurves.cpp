// Anderko: curves of salt-water-gas fluids (isotherms, brine isochors and spinodals, isopleths,
// critical curves) and the isobaric-isothermal ternary diagram, each from start values of
// AnderkoStartValues.cpp handed to a tracer of FluidPhase or of the equilibrium object.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/Console.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/TemporaryFile.h"
#include "kaldux/vle/IFP.h"

namespace kaldux {

namespace {

// Temperatures (K) where the H2O-CH4 factor bpa0 changes from one branch to the next.
constexpr double kH2OCH4Jumps[] = {623.15, 712.0};

// The temperatures (K) of the rows of an IGOR line, the first column between BEGIN and END.
std::vector<double> rowTemperatures(const std::string& text)
{
  std::vector<double> Ts;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line == "BEGIN" || line == "END") {
      inside = line == "BEGIN";
      continue;
    }
    std::istringstream words(line);
    std::string first;
    if (inside && words >> first)
      Ts.push_back(atofC(first));
  }
  return Ts;
}

constexpr char kIgor = 1;
constexpr double kHighestIsoplethT = 1300;  // K
constexpr size_t kMaxPoints = 200;

const char* orEmpty(const char* s)
{
  return s ? s : "";
}

// The name prefix + suffix, or nothing (the builder says why).
std::optional<std::string> curveFile(const char* prefix, const char* suffix)
{
  return fileNameWithSuffix(prefix, orEmpty(suffix));
}

// A tie line of the three-component table at T and P: the liquid and second-phase volumes
// (cm3/mol) and compositions.
struct TieLine {
  double Vl, Vv, x[3], y[3];
};

// The rows of the three-component table at T: where two consecutive rows hold one liquid NaCl
// and gas fraction and T lies between their temperatures, their mix at T (columns T to Vv); at
// most 200.
std::vector<std::vector<double>> pointsAt(const StartTableRows& rows, double T)
{
  std::vector<std::vector<double>> points;
  for (size_t i = 1; i < rows.size() && points.size() < kMaxPoints; ++i) {
    const std::vector<double>&a = rows[i - 1], &b = rows[i];
    if (a[3] != b[3] || a[4] != b[4])
      continue;
    if (!(std::fmin(a[0], b[0]) <= T && T <= std::fmax(a[0], b[0])))
      continue;
    const double w = a[0] == b[0] ? 0 : (T - a[0]) / (b[0] - a[0]);
    std::vector<double> p(10);
    for (size_t k = 0; k < p.size(); ++k)
      p[k] = (1 - w) * a[k] + w * b[k];
    p[0] = T;
    points.push_back(std::move(p));
  }
  return points;
}

// The tie lines where consecutive points run through P in rising pressure, in point order.
std::vector<TieLine> tieLinesAt(const std::vector<std::vector<double>>& points, double P)
{
  std::vector<TieLine> lines;
  for (size_t j = 0; j + 1 < points.size(); ++j) {
    const std::vector<double>&a = points[j], &b = points[j + 1];
    if (!(a[1] <= P && P <= b[1]))
      continue;
    const double w = a[1] == b[1] ? 0 : (P - a[1]) / (b[1] - a[1]);
    auto mix = [&](size_t k) { return (1 - w) * a[k] + w * b[k]; };
    lines.push_back({mix(8), mix(9), {mix(2), mix(3), mix(4)}, {mix(5), mix(6), mix(7)}});
  }
  return lines;
}

// An integer reply to the prompt from the console, or nothing (with a message) at the end of
// the input or for a word that is no whole integer.
std::optional<long> askInteger(const char* prompt)
{
  std::printf("%s", prompt);
  std::fflush(stdout);
  std::string word;
  if (!readConsoleToken(word)) {
    std::fprintf(stderr, "End of input: no ternary diagram\n");
    return std::nullopt;
  }
  long value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || stop != end) {
    std::fprintf(stderr, "\"%s\" is not an integer: no ternary diagram\n", word.c_str());
    return std::nullopt;
  }
  return value;
}

// A numeric row of a branch file with its point number (column 11).
struct BranchRow {
  double point;
  std::string text;
};

// The rows of a branch file that hold eleven numbers or more (the header lines hold words).
std::vector<BranchRow> branchRows(const std::string& path)
{
  std::vector<BranchRow> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<double> values;
    bool numbers = true;
    for (std::string word; numbers && words >> word;) {
      double v = 0;
      numbers = parseLeadingDouble(word, v) && std::isfinite(v);
      values.push_back(v);
    }
    if (numbers && values.size() >= 11)
      rows.push_back({values[10], line});
  }
  return rows;
}

// True for a phase of `count` components; else false after "Not a <kind> system: N = <n>",
// with errorflag 1.
bool hasComponentCount(FluidPhase& phase, int count, const char* kind)
{
  if (phase.n == count)
    return true;
  std::fprintf(stderr, "Not a %s system: N = %d\n", kind, phase.n);
  phase.errorflag = 1;
  return false;
}

}  // namespace

// --- Brines -----------------------------------------------------------------------------------

double Anderko::brineSaltFraction(double w)
{
  return w / ((100 - w) * 58.5 / 18 + w);
}

void Anderko::brineSpinodalStart(double x, double& T0, double& V0)
{
  T0 = 647.096 + 3262 * x;
  V0 = 3.6e-05 + 2.5e-05 * std::exp(-76 * x);
}

void Anderko::calculateTheIsotherm(double T, const char* suffix)
{
  const std::optional<std::string> name = curveFile("isot", suffix);
  if (!name)
    return;
  initializeBubblePoint2(T, 0.33);
  calculate_an_isotherm_of_the_binary_system(name->c_str(), 1, 0.005, 1, 10000, T, Vl0, Vv0,
                                             0.33, 1e-06, kIgor, orEmpty(suffix));
}

void Anderko::calculateTheIsochorFromTP(double T, double P, double w, const char* suffix)
{
  if (!curveFile("isoc", suffix))
    return;
  const double x = brineSaltFraction(w);
  composition({1 - x, x});
  pressure(P);
  temperature(T);
  calculate_molar_volume();
  if (errorflag != 0)
    return;
  calculateTheIsochor(V, 270, T, 0, kIgor, orEmpty(suffix), nullptr);
}

void Anderko::calculateSpinodalCurveX(double w, const char* suffix)
{
  if (!curveFile("spinot", suffix))
    return;
  const double x = brineSaltFraction(w);
  composition({1 - x, x});
  double T0 = 0, V0 = 0;
  brineSpinodalStart(x, T0, V0);
  calculateSpinodalCurveInMixture(T0, V0, 0, 200, -1, kIgor, orEmpty(suffix), 1);
}

// --- Binary isopleths and critical curves -------------------------------------------------------

void Anderko::calculateTheIsopleth4(const char* suffix, double T, double x, double, int kind,
                                    char format, int branch, CurveArray* array)
{
  if (kind != 1 && kind != 2)
    return;
  if ((format == 1 || format == 2) && !curveFile("isop", suffix))
    return;
  if (kind == 2) {
    initializeBubblePoint2(T, x);
    calculate_an_isopleth(T, Vl0, Vv0, x, xv[1], 3e8, 1, 1e5, 2, format, orEmpty(suffix), array);
  } else {
    initializeDewPoint2(T, x, branch);
    calculate_an_isopleth(T, Vl0, Vv0, xl[1], x, 3e8, branch != 0 ? -1 : 1, 1e5, 1, format,
                          orEmpty(suffix), array);
  }
}

void Anderko::calculateTheCriticalCurve(const char* suffix)
{
  if (!hasComponentCount(*this, 2, "binary"))
    return;
  const std::optional<std::string> name = curveFile("crit", suffix);
  if (!name)
    return;
  // from the system's guesses whatever the composition
  temperature(systemTcGuess_);
  volume(systemVcGuess_);
  double dT = 0;
  switch (configured_) {
  case 11:
  case 12: dT = -1; break;
  case 10: dT = 1; break;
  default: {
    // no curve traced is no success
    const ChemicalSystem* system = chemicalSystemOfCode(configured_);
    std::fprintf(stderr, "This model has no critical curve of %s: nothing is written\n",
                 system && system->name ? system->name : "this system");
    errorflag = 1;
    return;
  }
  }
  calculate_the_critical_curve(name->c_str(), 0, 1, dT, 0.005, 1e-06, -1, kIgor, orEmpty(suffix),
                               nullptr);
  // a brine's curve ends where the model's range does: its last steps failed beyond it
  if (errorflag && (rangeTmax > 0 || rangePmax > 0) && outsidePublishedRange()) {
    CNumericLocale c;
    std::fprintf(stderr, "Critical curve: ends at the edge of the model's range (%g to %g K, "
                         "up to %g bar)\n",
                 rangeTmin, rangeTmax, 1e-5 * rangePmax);
    errorflag = 0;
  }
}

// --- Three-component isopleths ------------------------------------------------------------------

void Anderko::finishIsopleth(bool written, const char* prefix, const char* suffix)
{
  errorflag = written ? 0 : 1;
  if (!written && vle_ && vle_->error_flag == kVLENoStartingPoint)
    std::fprintf(stderr, "No isopleth from this start: %s%s is not written\n", prefix,
                 orEmpty(suffix));
}

bool Anderko::traceIsopleth3(const char* prefix, const char* suffix, double T, double dT,
                             char liquidLiquid, short printing)
{
  vle_->set_initialization_flag(0);
  vle_->first_initialization = 0;  // from the start state just stored
  const std::optional<std::string> name = curveFile(prefix, suffix);
  if (!name)
    return false;
  // traced into a private file, named after the curve file it becomes only once the line has a
  // point
  TemporaryFile traced;
  std::FILE* file =
      traced.create(name->c_str()) ? std::fopen(traced.path().c_str(), "w") : nullptr;
  if (!file) {
    std::fprintf(stderr, "No file to trace the isopleth in: %s is not written\n", name->c_str());
    return false;
  }
  vle_->newton->set_printing_flag(printing);
  vle_->calculate_an_isopleth(T, 0, file, orEmpty(suffix), Tmin, kHighestIsoplethT, dT, 1e5,
                              liquidLiquid, kIgor, nullptr);
  const bool complete = closeWrittenFile(file, traced.path());
  if (vle_->error_flag == kVLENoStartingPoint)
    return false;  // said by the tracer
  const std::string text = traced.read();
  if (text.empty())
    return false;  // nothing traced, said by the tracer
  std::string why;
  if (!complete || !AtomicFile::writeWhole(*name, text.data(), text.size(), &why)) {
    std::fprintf(stderr, "The isopleth could not be written into %s%s%s\n", name->c_str(),
                 why.empty() ? "" : ": ", why.c_str());
    return false;
  }
  // the H2O-CH4 factor bpa0 is piecewise in T: a line stops at its jumps or leaps across
  if (componentIndex("H2O") >= 0 && componentIndex("CH4") >= 0) {
    CNumericLocale c;
    const std::vector<double> Ts = rowTemperatures(text);
    for (double jump : kH2OCH4Jumps) {
      if (vle_->error_flag != 0 && std::fabs(vle_->T_last - jump) < 0.01)
        std::fprintf(stderr, "The isopleth stops at T = %.9g K: the model's H2O-CH4 parameter "
                             "changes discontinuously at %g K\n",
                     vle_->T_last, jump);
      for (size_t k = 1; k < Ts.size(); ++k)
        if ((Ts[k - 1] - jump) * (Ts[k] - jump) < 0)
          std::fprintf(stderr, "The isopleth leaps from %.9g K to %.9g K: the model's H2O-CH4 "
                               "parameter changes discontinuously at %g K, and so does the "
                               "line\n",
                       Ts[k - 1], Ts[k], jump);
    }
  }
  return true;
}

void Anderko::calculateTheIsopleth3(const char* suffix, double T, double x1, double x2, double dT)
{
  bool written = false;
  if (curveFile("isop", suffix)) {
    useVLE();
    if (vle_) {
      // the start from the correlations is said once a line is traced from it; without a
      // starting point the table's nearest row is the start, and only a line that has none
      // either is said to have none
      const std::string start = startFromTx(T, x1, x2);
      vle_->saysNoStartingPoint = false;
      written = traceIsopleth3("isop", suffix, T, dT, 0, 1);
      vle_->saysNoStartingPoint = true;
      if (written) {
        std::fputs(start.c_str(), stdout);
      } else if (vle_->error_flag == kVLENoStartingPoint) {
        const std::string table = startTablePath(kStartTableLiquidGas);
        std::fprintf(stderr, "The isopleth starts once more from the nearest row of %s\n",
                     table.c_str());
        initializeFromFile(table.c_str(), T, x1, x2);
        written = traceIsopleth3("isop", suffix, T, 1, 0, 1);
      }
    }
  }
  finishIsopleth(written, "isop", suffix);
}

void Anderko::calculateTheLiquidLiquidIsopleth3(const char* suffix, double T, double x1,
                                                double x2, double dT)
{
  bool written = false;
  if (curveFile("isol", suffix)) {
    useVLE();
    if (vle_) {
      initializeFromFile(startTablePath(kStartTableLiquidLiquid).c_str(), T, x1, x2);
      written = traceIsopleth3("isol", suffix, T, dT, 1, 0);
    }
  }
  finishIsopleth(written, "isol", suffix);
}

// --- Ternary diagrams ---------------------------------------------------------------------------

void Anderko::calculateTheTernary(const char* suffix, double T, double P, double x1, double x2,
                                  double y1, double y2, double Vl, double Vv, double step,
                                  int liquidLiquid, int pole, std::FILE* file)
{
  if (!hasComponentCount(*this, 3, "three-component"))
    return;
  useVLE();
  if (!vle_)
    return;
  vle_->set_initialization_flag(0);
  vle_->first_initialization = 0;
  vle_->temperature(T);
  vle_->pressure(P);
  Vl0 = Vl;
  twin_->Vv0 = Vv;
  const double x[3] = {1 - x1 - x2, x1, x2}, y[3] = {1 - y1 - y2, y1, y2};
  vle_->bulk_composition({x[0], x[1], x[2]});
  for (int i = 0; i < 3; ++i) {
    vle_->xcomposition(i, x[i]);
    vle_->ycomposition(i, y[i]);
  }
  twin_->set_the_phase_as(liquidLiquid == 1 ? kVapourFromStart : kVapour);
  vle_->calculate_an_isobaric_isothermal_diagram(T, P, step, orEmpty(suffix), pole, file);
}

void Anderko::calculateTheTernaryDiagram(double T, double P, const char* suffix)
{
  if (!hasComponentCount(*this, 3, "three-component"))
    return;
  errorflag = drawTernaryDiagram(T, P, suffix) ? 0 : 1;
}

bool Anderko::drawTernaryDiagram(double T, double P, const char* suffix)
{
  const std::optional<std::string> name = curveFile("ter", suffix);
  if (!name)
    return false;
  const std::string table = startTablePath(kStartTableTernary);
  const std::optional<StartTableRows> rows = readStartTable(table, kTernaryIsoplethRecord);
  if (!rows)
    return false;
  const std::vector<std::vector<double>> points = pointsAt(*rows, T);
  CNumericLocale c;
  const std::vector<TieLine> lines =
      points.size() < 2 ? std::vector<TieLine>{} : tieLinesAt(points, P);
  if (lines.empty()) {
    std::fprintf(stderr, "Ternary diagram: no tie line of %s at %g K and %g bar; nothing "
                         "written\n",
                 table.c_str(), printable(T), printable(P));
    return false;
  }
  std::printf("\n");
  for (size_t k = 0; k < lines.size(); ++k) {
    const TieLine& t = lines[k];
    std::printf("%3d %12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg \n", static_cast<int>(k),
                printable(t.Vl), printable(t.Vv), printable(t.x[0]), printable(t.x[1]),
                printable(t.x[2]), printable(t.y[0]), printable(t.y[1]), printable(t.y[2]));
  }
  const std::optional<long> selected = askInteger("Select the number : ");
  if (!selected)
    return false;
  if (*selected < 0 || *selected >= static_cast<long>(lines.size())) {
    std::fprintf(stderr, "Ternary diagram: no tie line %ld (0 to %d); nothing written\n",
                 *selected, static_cast<int>(lines.size()) - 1);
    return false;
  }
  const std::optional<long> liquidLiquid = askInteger("Liquid-liquid ? (1/0) ");
  if (!liquidLiquid)
    return false;
  if (*liquidLiquid != 0 && *liquidLiquid != 1) {
    std::fprintf(stderr, "Ternary diagram: liquid-liquid is 1 or 0, not %ld; nothing written\n",
                 *liquidLiquid);
    return false;
  }
  const std::optional<long> pole = askInteger("Pole ? (0/1/2) ");
  if (!pole)
    return false;
  if (*pole < 0 || *pole > 2) {
    std::fprintf(stderr, "Ternary diagram: the pole is 0, 1 or 2, not %ld; nothing written\n",
                 *pole);
    return false;
  }

  // both branches from the chosen tie line, each traced into a private file: nothing of the
  // working folder is read or replaced until the two are joined
  const TieLine& t = lines[static_cast<size_t>(*selected)];
  const struct {
    const char* suffix;
    double step;
  } branches[] = {{"000", 0.001}, {"111", -0.001}};
  TemporaryFile traced[2];
  for (size_t k = 0; k < 2; ++k) {
    const auto& b = branches[k];
    std::FILE* file =
        traced[k].create(name->c_str()) ? std::fopen(traced[k].path().c_str(), "w") : nullptr;
    if (!file) {
      std::fprintf(stderr, "Ternary diagram: no file to trace a branch in; %s is not written\n",
                   name->c_str());
      return false;
    }
    calculateTheTernary(b.suffix, T, P, t.x[1], t.x[2], t.y[1], t.y[2], t.Vl * 1e-6, t.Vv * 1e-6,
                        b.step, static_cast<int>(*liquidLiquid), static_cast<int>(*pole), file);
    if (!closeWrittenFile(file, traced[k].path())) {
      std::fprintf(stderr, "Ternary diagram: a branch could not be traced into its file; %s is "
                           "not written\n",
                   name->c_str());
      return false;
    }
    if (!vle_ || vle_->error_flag == kVLENoStartingPoint) {
      std::fprintf(stderr, "Ternary diagram: the branch towards %s from tie line %ld has no "
                           "start; %s is not written\n",
                   b.step > 0 ? "the pole" : "the opposite side", *selected, name->c_str());
      return false;
    }
  }
  return joinTernaryBranches(traced[0].path(), traced[1].path(), *name, suffix);
}

bool Anderko::joinTernaryBranches(const std::string& first, const std::string& second,
                                  const std::string& name, const char* suffix)
{
  std::vector<BranchRow> joined = branchRows(first), rows = branchRows(second);
  std::stable_sort(joined.begin(), joined.end(),
                   [](const BranchRow& a, const BranchRow& b) { return a.point > b.point; });
  std::stable_sort(rows.begin(), rows.end(),
                   [](const BranchRow& a, const BranchRow& b) { return a.point < b.point; });
  joined.insert(joined.end(), rows.begin(), rows.end());

  const char* s = orEmpty(suffix);
  std::string text = "IGOR\n";
  text += formatC("WAVES %5s%s  %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s "
                  "%11s%s\n",
                  "T", s, "P", s, "x0", s, "x1", s, "x2", s, "y0", s, "y1", s, "y2", s, "Vl", s,
                  "Vv", s, "i", s);
  text += "BEGIN\n";
  for (const BranchRow& r : joined)
    text += r.text + "\n";
  text += "END\n";
  return AtomicFile::writeWhole(name, text.data(), text.size());
}

}  // namespace kaldux
