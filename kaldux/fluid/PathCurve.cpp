#include "kaldux/fluid/PathCurve.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr int kPathColumns = 13;

const char* const kGapRow = "nan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\n";

}  // namespace

double pathResidualAtV(FluidPhase& phase, double v, const double FluidPhase::*quantity,
                       double target)
{
  if (v < 0) {
    phase.evaluationError = 1;
    return 0;
  }
  phase.volume(v);
  phase.calculate_state_functions();
  if (phase.dPdV > 0) {
    // mechanically unstable
    phase.evaluationError = 1;
    return 0;
  }
  return phase.*quantity - target;
}

void pathResidualsAtP(FluidPhase& phase, const double* U, double* G, double** J, int& err,
                      const double FluidPhase::*quantity, const double FluidPhase::*dQdT,
                      const double FluidPhase::*dQdV, double target)
{
  if (U[0] < 0 || U[1] < 0) {
    err = 1;
    return;
  }
  phase.temperature(U[0]);
  phase.volume(U[1]);
  phase.calculate_fugacities();
  phase.calculate_state_functions();
  G[0] = phase.*quantity - target;
  G[1] = phase.P - phase.Ptarget;
  if (J) {
    J[0][0] = phase.*dQdT;
    J[0][1] = phase.*dQdV;
    J[1][0] = phase.dPdT;
    J[1][1] = phase.dPdV;
  }
  if (phase.dPdV > 0)
    err = 1;
}

std::unique_ptr<CurveWriter> openPathCurve(const char* prefix, char format, const char* suffix,
                                           CurveArray* array, bool startsBelowRange)
{
  const char* sfx = suffix ? suffix : "";
  const bool text = format == kIgorText || format == kTextTable;
  std::string path;
  if (text) {
    const auto name = fileNameWithSuffix(prefix, sfx);
    if (!name)
      return nullptr;
    path = *name;
  }
  const char used = (text || format == kArrayOutput) ? format : static_cast<char>(kNoOutput);
  auto out = std::make_unique<CurveWriter>(used, path.c_str(), array, kPathColumns);
  if (!out->isOpen())
    return nullptr;

  static const std::vector<std::string> names = {"T", "V", "P",  "A",  "H",  "U",  "S",
                                                 "G", "Cv", "Cp", "Um", "Hm", "rho"};
  if (format == kIgorText) {
    out->header(names, sfx, "%5s%s", "\t%11s%s");
    if (startsBelowRange)
      out->text(kGapRow);
  } else if (format == kTextTable) {
    // the table header begins with "# " twice
    out->text("# ");
    out->header(names, sfx, "", "", "# %12s", "\t%12s");
  }
  return out;
}

void writePathRow(CurveWriter& out, const FluidPhase& p, const CaloricValues& caloric)
{
  const double row[kPathColumns] = {p.T,  1e6 * p.V, 1e-5 * p.P,
                                    p.A,  p.H,       p.U,
                                    p.S,  p.G,       caloric.Cv,
                                    caloric.Cp, 0.001 * p.U / p.M, 0.001 * p.H / p.M,
                                    p.M / p.V};
  // T, V and P as every curve file prints them (CurveWriter.h)
  static const char* const formats[kPathColumns] = {
      kStateColumnFirst, kStateColumnNext, kPressureColumnNext, "\t%12lg", "\t%12lg",
      "\t%12lg",        "\t%12lg",       "\t%12lg",          "\t%12lg", "\t%12lg",
      "\t%12lg",        "\t%12lg",       "\t%12lg"};
  out.rowEach(row, formats);
}

bool writeJudgedPathRow(CurveWriter& out, FluidPhase& phase, const std::string& curve, long& rows)
{
  const CurvePoint point = judgeCurvePoint(phase, curve, rows == 0);
  if (point == CurvePoint::kRefused)
    return false;
  if (point == CurvePoint::kSound) {
    writePathRow(out, phase, caloricValues(phase));
    ++rows;
  }
  return true;
}

void writePathGap(CurveWriter& out)
{
  out.text(kGapRow);
}

bool stepPath(FluidPhase& phase, const char* path, bool pressureSteps, double step, long rows,
              long most)
{
  if (rows >= most) {
    std::fprintf(stderr, "%s: stopped after the most points a curve has\n", path);
    return false;
  }
  const double from = pressureSteps ? 1e-5 * phase.P : phase.T;
  const double to = from + step;
  if (to == from || !std::isfinite(to)) {
    CNumericLocale c;
    std::fprintf(stderr, "%s: the step no longer moves it from %g; the path ends\n", path,
                 printable(from));
    return false;
  }
  if (pressureSteps)
    phase.pressure(to);
  else
    phase.temperature(to);
  return true;
}

short finishPath(CurveWriter& out, long rows, bool stopped)
{
  return out.finish() && rows > 0 && !stopped ? 0 : 1;
}

void setPathStart(FluidPhase& phase, double t, double p, double v)
{
  phase.temperature(t);
  if (!(v > 0)) {
    phase.pressure(p);
    phase.calculate_molar_volume();
  } else {
    phase.volume(v);
    phase.calculate_pressure();
  }
  phase.calculate_state_functions();
}

}  // namespace kaldux
