#include "EquilibriumRow.h"

#include <cmath>

namespace starttables {

namespace {

// The pressure (Pa) and the fugacities (Pa) of the phase of mole fractions c at T and V.
double stateOf(kaldux::Anderko& m, double T, double V, const std::vector<double>& c,
               std::vector<double>& f)
{
  std::vector<double> fractions = c;
  m.composition(fractions.data());
  m.temperature(T);
  m.volume(V);
  m.calculate_fugacities();
  f.resize(c.size());
  for (size_t i = 0; i < c.size(); ++i)
    f[i] = m.fugcoef[i] * c[i] * m.P;
  return m.P;
}

bool close(double a, double b, double tolerance)
{
  return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= tolerance * std::fabs(b);
}

}  // namespace

bool isEquilibrium(kaldux::Anderko& m, const RowPhases& r, const Tolerances& tolerance)
{
  // the liquid denser than the gas, both phases of every component
  if (!(r.Vl > 0 && r.Vl < r.Vv * (1 - 1e-4)))
    return false;
  for (size_t i = 0; i < r.x.size(); ++i)
    if (!(r.x[i] > 0 && r.y[i] > 0))
      return false;
  std::vector<double> fl, fv;
  const double P = r.P * 1e5;
  m.errorflag = 0;
  const double Pl = stateOf(m, r.T, r.Vl * 1e-6, r.x, fl);
  const double Pv = stateOf(m, r.T, r.Vv * 1e-6, r.y, fv);
  if (m.errorflag != 0 || !close(Pl, P, tolerance.pressure) || !close(Pv, P, tolerance.pressure))
    return false;
  for (size_t i = 0; i < fl.size(); ++i)
    if (!close(fl[i], fv[i], tolerance.fugacity))
      return false;
  return true;
}

}  // namespace starttables
