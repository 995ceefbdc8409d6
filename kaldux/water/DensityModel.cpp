#include "kaldux/water/DensityModel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr double kWaterMolarMass = 0.018015268;  // kg/mol

// Salt data of the known system types.
struct Salt {
  double molarMass;  // kg/mol
  double nu_M, nu_X, z_M, z_X;
};
constexpr Salt kSalts[] = {
    {0.058443, 1, 1, 1, -1},  // NaCl
    {0.042394, 1, 1, 1, -1},  // LiCl
    {0.110986, 1, 2, 2, -1},  // CaCl2
    {0.074551, 1, 1, 1, -1},  // KCl
    {0.095236, 1, 2, 2, -1},  // MgCl2
    {0.158536, 1, 2, 2, -1},  // SrCl2
    {0.206286, 1, 2, 2, -1},  // BaCl2
    {0.058443, 1, 1, 1, -1},  // NaCl of the Spivey correlation
};

// A curve holds at most this many points.
constexpr double kMaximumCurvePoints = 1e6;

// The curve start, start + step ... up to end, end included and last (the one point end when
// the start lies beyond it): false, with a message, when it is no range of numbers or too long
// to finish.
bool curveRangeOk(double start, double end, double step, const char* what)
{
  if (!std::isfinite(start) || !std::isfinite(end) || (end - start) / step > kMaximumCurvePoints) {
    std::fprintf(stderr, "%s: no curve of at most %g points from %g to %g; nothing computed\n",
                 what, kMaximumCurvePoints, printable(start), printable(end));
    return false;
  }
  return true;
}

template <class Point>
void forEachCurvePoint(double start, double end, double step, Point point)
{
  for (long i = 0;; ++i) {
    double v = start + static_cast<double>(i) * step;
    // at or beyond the end (within rounding of the step): the end is the last point
    const bool last = v >= end - 1e-9 * step;
    if (last)
      v = end;
    point(v);
    if (last)
      break;
  }
}

// "IGOR" header of five or six waves, each the column name followed by the suffix.
void writeHeader(std::FILE* file, const char* suffix, bool withVphi)
{
  if (withVphi)
    std::fprintf(file, "IGOR\nWAVES %5s%1s %11s%1s %11s%1s %11s%1s %11s%1s %11s%1s \nBEGIN\n", "T",
                 suffix, "P", suffix, "m", suffix, "rho", suffix, "V", suffix, "Vphi", suffix);
  else
    std::fprintf(file, "IGOR\nWAVES %5s%1s %11s%1s %11s%1s %11s%1s %11s%1s \nBEGIN\n", "T", suffix,
                 "P", suffix, "m", suffix, "rho", suffix, "V", suffix);
}

// A row T (K), P (bar), m, rho (kg/m3), V (cm3/mol) and, with withVphi, Vphi (cm3/mol).
void writeRow(std::FILE* file, bool withVphi, double T, double P, double m, double rho, double V,
              double Vphi)
{
  CNumericLocale c;
  if (withVphi)
    std::fprintf(file, "%12lf %12lf %12lf %12lf %12lf %12lf\n", printable(T), printable(P),
                 printable(m), printable(rho), printable(1e6 * V), printable(Vphi));
  else
    std::fprintf(file, "%12lf %12lf %12lf %12lf %12lf \n", printable(T), printable(P),
                 printable(m), printable(rho), printable(1e6 * V));
}

void finishFile(std::FILE* file, const std::string& name)
{
  std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

}  // namespace

DensityModel::DensityModel()
{
  setSystemType(DM_NaCl);
  errorflag = 0;
}

DensityModel::~DensityModel() = default;

void DensityModel::setSystemType(DM_SystemType type)
{
  systemType = type;
  if (type < DM_NaCl || type > DM_NaClSpivey)
    return;
  const Salt& salt = kSalts[type];
  saltMolarMass = salt.molarMass;
  nu_M = salt.nu_M;
  nu_X = salt.nu_X;
  nu = salt.nu_M + salt.nu_X;
  z_M = salt.z_M;
  z_X = salt.z_X;
}

void DensityModel::molality(double m)
{
  molal = m;
  const double x = kWaterMolarMass * m / (1 + kWaterMolarMass * m);
  meanMolarMass = x * saltMolarMass + (1 - x) * kWaterMolarMass;
}

double DensityModel::calculate_density()
{
  errorflag = 1;
  return 0;
}

double DensityModel::storeDensity(double rho)
{
  if (!(std::isfinite(rho) && rho > 0)) {
    errorflag = 1;
    density = V = specificVolume = std::nan("");
    return density;
  }
  errorflag = 0;
  molality(molal);
  density = rho;
  V = meanMolarMass / rho;
  specificVolume = 1 / rho;
  return density;
}

bool DensityModel::insideValidityRange() const
{
  // an end value given in other units (degrees C, bar, MPa) may miss it by a rounding
  const auto inside = [](double x, double lo, double hi) {
    const double slack = 1e-12 * std::fmax(std::fabs(lo), std::fabs(hi));
    return x >= lo - slack && x <= hi + slack;
  };
  return inside(T, Tmin, Tmax) && inside(P, Pmin, Pmax) && inside(molal, 0, maximumMolality);
}

// ---- Pressure of a given density ---------------------------------------------------------------

double DensityModel::equation_for_pressure(double p, void* target)
{
  pressure(p);
  const double rho = calculate_density();
  if (!std::isfinite(rho))
    evaluationError = 1;
  return rho - *static_cast<const double*>(target);
}

void DensityModel::calculate_pressure(double rho)
{
  Secant solver;
  solver._setEquationToSolve(this, equationMember(&DensityModel::equation_for_pressure), &rho);
  errorflag = 0;
  solver.set_initial_values(P * 1e-5, P * 1.0001e-5);
  solver.set_epsilon(1e-7);
  solver.solve();
  // a converged solve that misses the density (a model without one there) fails as well
  if (solver.good() && std::fabs(density - rho) <= 1e-6 * std::fabs(rho)) {
    errorflag = 0;
    return;
  }
  std::fprintf(stderr, "DensityModel: failed to calculate pressure for T=%lf K and V=%lf cm3/mol\n",
               printable(T), printable(V * 1e6));
  errorflag = 1;
  P = 1e7;
}

// ---- Curve writers -----------------------------------------------------------------------------

std::FILE* DensityModel::openCurveFile(const char* suffix, std::string& name) const
{
  const auto checked = fileNameWithSuffix("res", suffix ? suffix : "");
  if (!checked)
    return nullptr;
  name = *checked + ".txt";
  return openWrittenFile(name);
}

bool DensityModel::densityPoint(double m, CurveRow& row)
{
  errorflag = 0;
  calculate_density();
  row = {T, 1e-5 * P, m};
  return !errorflag;
}

template <class Point>
void DensityModel::writeCurve(const char* what, double start, double end, double step,
                              char format, const char* suffix, bool withVphi, Point point)
{
  if (!curveRangeOk(start, end, step, what))
    return;
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = nullptr;
  if (format == 1) {
    file = openCurveFile(sfx, name);
    if (!file)
      return;
    writeHeader(file, sfx, withVphi);
  }
  forEachCurvePoint(start, end, step, [&](double v) {
    CurveRow row;
    if (point(v, row) && file)
      writeRow(file, withVphi, row.T, row.P, row.m, density, V, Vphi);
  });
  if (file)
    finishFile(file, name);
}

void DensityModel::calculate_isotherm_isobar(double t, double p, double m0, double m1,
                                             char format, const char* suffix)
{
  temperature(t);
  pressure(p);
  molality(m0);
  writeCurve("Brine isotherm", m0, m1, 0.05, format, suffix, true, [&](double m, CurveRow& row) {
    molality(m);
    return densityPoint(m, row);
  });
}

void DensityModel::calculate_isobar(double m, double p, double T0, double T1, char format,
                                    const char* suffix)
{
  molality(m);
  pressure(p);
  writeCurve("Brine isobar", T0, T1, 1, format, suffix, true, [&](double t, CurveRow& row) {
    temperature(t);
    return densityPoint(m, row);
  });
}

void DensityModel::calculate_rho_P_curves(double t, double m, double P0, double P1, char format,
                                          const char* suffix)
{
  molality(m);
  temperature(t);
  writeCurve("Brine pressure curve", P0, P1, 1, format, suffix, false,
             [&](double p, CurveRow& row) {
               pressure(p);
               const bool ok = densityPoint(m, row);
               row.P = p;
               return ok;
             });
}

void DensityModel::calculate_isochor(double m, double d, int mode, double T0, double T1,
                                     char format, const char* suffix, CurveArray* array)
{
  if (mode != 0 && mode != 1) {
    std::fprintf(stderr, "Brine isochor: mode %d is neither 0 (density) nor 1 (molar volume); "
                         "nothing computed\n",
                 mode);
    errorflag = 1;
    return;
  }
  molality(m);
  pressure(100);
  // kg/m3: the density itself, or the mean molar mass over the molar volume d (cm3/mol)
  const double target = mode == 0 ? d : meanMolarMass / d * 1e6;
  writeCurve("Brine isochor", T0, T1, 1, format, suffix, false, [&](double t, CurveRow& row) {
    temperature(t);
    calculate_pressure(target);
    if (errorflag)
      return false;
    row = {T, 1e-5 * P, m};
    if (format == 6 && array) {
      array->push_back(T);
      array->push_back(1e-5 * P);
    }
    return true;
  });
}

// ---- Report and self-test ----------------------------------------------------------------------

void DensityModel::print()
{
  CNumericLocale c;
  std::printf("T %12lg (K)  P %12lg (bar)  m %12lg (molal)  d %12lg (kg/m3)  V %12lg (m3/mol)  Vs "
              "%12lg (dm3/kg) \n",
              printable(T), printable(1e-5 * P), printable(molal), printable(density),
              printable(V), printable(specificVolume * 1000));
}

void DensityModel::test(int type)
{
  switch (type) {
    case 1:
      temperature(550);
      pressure(800);
      molality(4);
      calculate_density();
      print();
      break;
    case 2:
      calculate_rho_P_curves(573.15, 4, -100, 1000, 1, "0");
      break;
    case 3:
      temperature(550.15);
      molality(4);
      pressure(100);
      calculate_pressure(992.946);
      print();
      break;
    default:
      break;
  }
}

}  // namespace kaldux
