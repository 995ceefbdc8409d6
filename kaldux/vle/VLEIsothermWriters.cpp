// VLE: the isotherm writers that sweep the bulk composition (bubble points) or the pressure
// (flashes) at fixed temperature. Pressures in the files in bar, volumes in cm3/mol; the "ic"
// column holds the initialization mode of the row.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/VLE.h"

namespace kaldux {

namespace {

// Rows of a sweep before it is ended whatever its steps: a guard against steps that never end.
constexpr int kMaxRows = 100000;

}  // namespace

// The writers call this before they open their file, so a refused step leaves a file already at
// that path untouched. The first step refused by stepMoves ends the check.
bool VLE::acceptSteps(const char* what, std::initializer_list<double> steps)
{
  for (double step : steps)
    if (!stepMoves(step, 1)) {
      std::fprintf(stderr, "%s: the steps must be numbers that move the point, nothing traced\n",
                   what);
      error_flag = kVLENoConvergence;
      return false;
    }
  return true;
}

// Solves the first point of a bubble sweep, which sweepBubblePoints then continues from. At a
// vaporization ratio of 0 the liquid is the whole bulk, so start serves as z and as the liquid's
// first guess. y_start is not set here: initialize() copies whatever it holds into y.
bool VLE::startBubbleSweep(double t, const std::vector<double>& start, bool raoult)
{
  z = x_last = y_last = x_start = start;
  // The amounts have to follow z, since the two are separate fields and both describe the bulk.
  for (size_t i = 0; i < start.size(); ++i)
    bulk_moles[i] = z[i] * n_total;
  set_type_of_problem(13);
  set_the_temperature(t);
  set_the_vaporization_ratio(0);
  if (raoult)
    set_initialization_flag(2);
  calculateVLE();
  if (error_flag == 0)
    return true;
  msgerror(kVLEDriverNoConvergence, "No convergence\n");
  return false;
}

// Bubble points along the bulk compositions base + step_factor d, the step factor halved after
// each failed point (error 1 once below 1e-6) and never raised; ends before a fraction passes
// 1.001 or -0.001. writeRow writes an accepted point.
void VLE::sweepBubblePoints(const std::vector<double>& start, const std::vector<double>& d,
                            const std::function<void()>& writeRow)
{
  // z is overwritten by each try, so the last accepted composition is kept apart in base, and a
  // retry with a halved step starts from there again.
  std::vector<double> base = start;
  set_initialization_flag(0);
  step_factor = 1;
  for (int rows = 0; error_flag == 0; ) {
    // Only accepted points count here; failed tries are bounded by the halving of step_factor
    // instead.
    if (rows >= kMaxRows) {
      std::fprintf(stderr, "The sweep ends after %d points\n", kMaxRows);
      break;
    }
    bool inside = true;
    for (size_t i = 0; i < base.size(); ++i) {
      z[i] = base[i] + step_factor * d[i];
      bulk_moles[i] = z[i] * n_total;
      // In mode 0 initialize() copies x_start into x, so the liquid guess has to move along with
      // the bulk.
      x_start[i] = x_last[i] + step_factor * d[i];
      // The margin of 0.001 lets a pure end through despite rounding: from 0.9 in steps of 0.05
      // the points 0.95 and 1.00 are solved, and 1.05 ends the sweep.
      if (z[i] > 1.001 || z[i] < -0.001)
        inside = false;
    }
    if (!inside)
      break;
    calculateVLE();
    if (error_flag != 0) {
      // The halvings add up over the whole sweep: after 19 failures the factor is 1.9e-6 and the
      // sweep goes on, the 20th gives 9.5e-7 and ends it. Until then the flag has to be reset, as
      // the loop runs only while it is 0.
      step_factor /= 2;
      error_flag = step_factor < 1e-6 ? kVLENoConvergence : kVLEOk;
      continue;
    }
    // Taken over only after a success, so that the next step is measured from a solved point.
    base = z;
    writeRow();
    ++rows;
  }
}

// Leaves the line open in the file and on the console, so that each caller can add its own columns
// and line end. P is held in Pa: 2.5e6 is written as 25 bar.
void VLE::writeBinaryRow(std::FILE* out) const
{
  std::fprintf(out, "%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg",
               printable(T), printable(P * 1e-5), printable(x[0]), printable(x[1]),
               printable(y[0]), printable(y[1]), printable(liquidVolumeCm3()),
               printable(vapourVolumeCm3()));
  std::printf("%lg %lg %lg %lg %lg %lg", printable(T), printable(P * 1e-5), printable(x[0]),
              printable(x[1]), printable(y[0]), printable(y[1]));
}

void VLE::calculate_an_isotherm_of_the_binary_system(const char* path, double t, double x0,
                                                     double dx, double, double,
                                                     const char* suffix)
{
  // The component count is tested first because the rows read x[1] and y[1].
  if (n_components != 2 || !acceptSteps("calculate_an_isotherm_of_the_binary_system", {dx}))
    return;
  step_factor = 1;
  std::FILE* out = openForWriting(path, "traced");
  if (!out)
    return;
  CNumericLocale c;
  const IgorNames igor = igorNames(suffix);
  std::fprintf(out, "IGOR\n\nWAVES ");
  std::fprintf(out, "T     Pr  %s %s Vl Vv ic\nBEGIN\n", igor.x.c_str(), igor.y.c_str());
  std::printf("T     Pr %s %s \n", igor.x.c_str(), igor.y.c_str());

  // The two entries of d cancel, so the fractions keep their sum of 1 at whatever step factor.
  const std::vector<double> start = {x0, 1 - x0}, d = {dx, -dx};
  // The vapour guess begins equal to the bulk; startBubbleSweep leaves this field to its caller.
  y_start = start;
  if (!startBubbleSweep(t, start, first_initialization == 2)) {
    closeWrittenFile(out, path);
    return;
  }
  auto writeRow = [&] {
    writeBinaryRow(out);
    // The mode is read when the row is written: the first row shows that of the start, the later
    // ones the 0 set by sweepBubblePoints.
    std::fprintf(out, " %d\n", initialization_flag);
    std::printf("\n");
  };
  // The start point is written here because the sweep begins one step beyond it.
  writeRow();
  sweepBubblePoints(start, d, writeRow);

  std::fprintf(out, "END\n");
  writeRenameLines(out, {{"T", "T"}, {"Pr", "Pr"}, {"Vl", "Vl"}, {"Vv", "Vv"}, {"ic", "ic"}}, igor,
                   true);
  closeWrittenFile(out, path);
}

void VLE::calculate_an_isotherm_of_the_pseudo_binary_system(const char* path, double t, double X,
                                                            double r, double dX, double, double,
                                                            const char* suffix)
{
  if (n_components != 3 ||
      !acceptSteps("calculate_an_isotherm_of_the_pseudo_binary_system", {dX}))
    return;
  pseudo_ratio = r;
  std::FILE* out = openForWriting(path, "traced");
  if (!out)
    return;
  CNumericLocale c;
  const IgorNames igor = igorNames(suffix);
  std::fprintf(out, "IGOR\nWAVES  ");
  std::fprintf(out, "T   Pr %s %s Vl Vv ic\nBEGIN\n", igor.x.c_str(), igor.y.c_str());
  std::printf("T Pr %s %s\n", igor.x.c_str(), igor.y.c_str());

  // r divides X between the first two components: X = 0.4 and r = 0.25 give 0.3, 0.1 and 0.6. The
  // step is divided alike, so their ratio of 3 to 1 holds along the sweep and the sum stays 1.
  const std::vector<double> start = {(1 - r) * X, r * X, 1 - X};
  const std::vector<double> d = {(1 - r) * dX, r * dX, -dX};
  if (!startBubbleSweep(t, start, true)) {
    closeWrittenFile(out, path);
    return;
  }
  // T, P (bar), x, y, Vl, Vv (cm3/mol) with the format of the row, into the file with the
  // initialization mode and the line end, and on the standard output
  auto writeRow = [this, out](const char* format, const char* end, const char* echo) {
    // Both row formats must hold exactly ten conversions in this order, and the end format one
    // integer.
    const double v[10] = {T,    P * 1e-5, x[0], x[1], x[2], y[0], y[1], y[2], liquidVolumeCm3(),
                          vapourVolumeCm3()};
    for (std::FILE* f : {out, stdout}) {
      std::fprintf(f, f == out ? format : echo, printable(v[0]), printable(v[1]),
                   printable(v[2]), printable(v[3]), printable(v[4]), printable(v[5]),
                   printable(v[6]), printable(v[7]), printable(v[8]), printable(v[9]));
    }
    std::fprintf(out, end, initialization_flag);
  };
  writeRow(
      "%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg \t%#.10lg %#.10lg %#.10lg ", "%d\n",
      "%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg \t\t%#.10lg %#.10lg %#.10lg %#.10lg \n");
  sweepBubblePoints(start, d, [&] {
    // a blank follows the line end of these rows
    writeRow(
        "%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg \t\t%#.10lg %#.10lg %#.10lg %#.10lg ",
        "%d\n ",
        "%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg \t\t\t%#.10lg %#.10lg %#.10lg %#.10lg \n");
  });

  std::fprintf(out, "END\n");
  writeRenameLines(out, {{"T", "T"}, {"Pr", "Pr"}, {"Vl", "Vl"}, {"Vv", "Vv"}, {"ic", "ic"}}, igor,
                   false);
  closeWrittenFile(out, path);
}

// Flashes at pressures rising by step from the last accepted point; a point takes up to
// `attempts` tries at steps 1, 1/2, 1/4 ...; the line goes on while each point succeeds before
// its last try, a success at the last try ends it after its row.
void VLE::sweepFlashes(double step, int attempts, const std::function<void()>& writeRow)
{
  // initialize() takes T from T_spec for this problem too, so the temperature set by the caller
  // holds for the whole sweep.
  set_type_of_problem(12);
  for (int rows = 0; rows < kMaxRows; ++rows) {
    step_factor = 1;
    int attempt = 0;
    for (; attempt < attempts; ++attempt) {
      error_flag = 0;
      // P_last is in Pa and the setter takes bar: 5e6 Pa and a step of 2 give 52 bar at the first
      // try.
      set_the_pressure(P_last * 1e-5 + step_factor * step);
      calculateVLE();
      // Halved even after a success, which has no effect on the next point, as that begins again
      // at 1.
      step_factor /= 2;
      if (error_flag == 0)
        break;
    }
    if (attempt == attempts)
      return;
    writeRow();
    // With two attempts a success at half the step is the last row; with four, a success at an
    // eighth.
    if (attempt == attempts - 1)
      return;
  }
  std::fprintf(stderr, "The pressure sweep ends after %d points\n", kMaxRows);
}

// The first point is solved at fixed temperature and vapour fraction, which yields the pressure
// that the flashes then rise from. The file holds bare rows, without header or END.
void VLE::flash_isotherm(const char* path, double t, double dP, double z0, double fv)
{
  if (n_components != 2 || !acceptSteps("flash_isotherm", {dP}))
    return;
  step_factor = 1;
  std::FILE* out = openForWriting(path, "traced");
  if (!out)
    return;
  CNumericLocale c;
  z = {z0, 1 - z0};
  for (size_t i = 0; i < 2; ++i)
    bulk_moles[i] = z[i] * n_total;
  set_type_of_problem(13);
  set_the_temperature(t);
  set_the_vaporization_ratio(fv);
  // Mode 0 starts from the x_start, y_start and P_start the object already holds.
  set_initialization_flag(0);
  calculateVLE();
  if (error_flag != 0) {
    msgerror(kVLEDriverNoConvergence, "No convergence\n");
    closeWrittenFile(out, path);
    return;
  }
  auto writeRow = [&](const char* end) {
    writeBinaryRow(out);
    std::fprintf(out, "%s", end);
  };
  writeRow(" \n");
  sweepFlashes(dP, 2, [&] { writeRow("\n"); });
  std::printf("\n");
  closeWrittenFile(out, path);
}

// The bulk composition is the z the object holds; no argument sets it.
void VLE::flash1_isotherm(const char* path, double t, double p, double dP, double*)
{
  if (n_components <= 0 || !acceptSteps("flash1_isotherm", {dP}))
    return;
  step_factor = 1;
  std::FILE* out = openForWriting(path, "traced");
  if (!out)
    return;
  CNumericLocale c;
  const std::vector<std::string> names = igorComponentNames();
  // the file name without directory and extension names the waves
  const std::string tag =
      igorSafeName(std::filesystem::path(path).stem().string(), "the file name");
  // The column order has to match writeRow below: T, P, nV, then z, x and y for all components,
  // then the volumes.
  std::fprintf(out, "IGOR\nWAVES Tr Pr Fv %s %s %s Vl Vv\nBEGIN\n",
               joinNames(names, "z", "     ").c_str(), joinNames(names, "x", "     ").c_str(),
               joinNames(names, "y", "     ").c_str());
  // initialize() leaves the phase amounts alone when P and T are fixed, so this equal split is
  // what the first flash is handed.
  nV = nL = 0.5;
  set_type_of_problem(12);
  set_the_temperature(t);
  set_the_pressure(p);
  set_initialization_flag(2);
  calculateVLE();
  if (error_flag != 0) {
    msgerror(kVLEDriverNoConvergence, "No convergence\n");
    closeWrittenFile(out, path);
    return;
  }
  const auto n = static_cast<size_t>(n_components);
  auto writeRow = [&] {
    std::fprintf(out, "%#.10lg %#.10lg %#.10lg ", printable(T), printable(P * 1e-5),
                 printable(nV));
    for (const std::vector<double>* v : {&z, &x, &y})
      for (double e : *v)
        std::fprintf(out, "%#.10lg  ", printable(e));
    std::fprintf(out, "%lg\t%lg\n", printable(liquidVolumeCm3()), printable(vapourVolumeCm3()));
    // The console shows only the first and last component, which for a binary is both.
    std::printf("%lg %lg %lg %lg %lg %lg %lg \n", printable(T), printable(P * 1e-5),
                printable(x[0]), printable(x[n - 1]), printable(y[0]), printable(y[n - 1]),
                printable(nV));
  };
  writeRow();
  // From here each flash starts from the compositions estimate_next_state() stored.
  set_initialization_flag(0);
  sweepFlashes(dP, 4, writeRow);

  std::fprintf(out, "END\n");
  // Igor runs lines that open with "x " as commands. For a file iso.txt the tag is iso and Tr
  // becomes Tiso, which keeps the waves of several files apart.
  std::fprintf(out, "x rename Tr, T%s\nx rename Pr, Pr%s\nx rename Vl, Vl%s\n", tag.c_str(),
               tag.c_str(), tag.c_str());
  std::fprintf(out, "x rename Vv, Vv%s\nx rename Fv, Fv%s\n", tag.c_str(), tag.c_str());
  for (const std::string& name : names)
    for (const char* prefix : {"z", "x", "y"})
      std::fprintf(out, "x rename %s%s, %s%s%s\n", prefix, name.c_str(), prefix, name.c_str(),
                   tag.c_str());
  closeWrittenFile(out, path);
}

}  // namespace kaldux
