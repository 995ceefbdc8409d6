#include "kaldux/fluid/DiluteGas.h"

#include <cmath>
#include <limits>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

std::string whyNoVapourThatDilute(double t, double pbar)
{
  const double p = 1e5 * pbar;
  if (!(p > 0) || !(t > 0) || !(p * (p / (8.31446 * t)) < std::numeric_limits<double>::min()))
    return "";
  CNumericLocale c;
  return formatC("at %g bar a vapour is too dilute for the computer's numbers: its dP/dV, about "
                 "-P^2/(R T), lies below the smallest of them (2.2e-308), where no state can be "
                 "told stable",
                 pbar);
}

std::string whyNoStateThatDilute(double t, double v, double p, double dPdV, const char* model)
{
  constexpr double R = 8.314462618;  // J/(mol K)
  if (!(t > 0) || !std::isfinite(t) || !(v > 0))
    return "";
  const double ideal = R * t / v, idealSlope = -(ideal / v);
  if (!(ideal < 1e-25))
    return "";
  if (std::string why = whyNoVapourThatDilute(t, 1e-5 * ideal); !why.empty())
    return why;
  // the models' gas constants differ by 1.5e-5 at most
  const auto agrees = [](double a, double b) {
    return std::isnormal(a) && std::fabs(a / b - 1) < 3e-5;
  };
  if (agrees(p, ideal) && agrees(dPdV, idealSlope))
    return "";
  CNumericLocale c;
  return formatC("at %g bar a vapour is too dilute for the computer's numbers: at its volume, "
                 "%.3g m3/mol, %s gives P = %.3g Pa and dP/dV = %.3g Pa mol/m3 where the ideal "
                 "gas has %.3g and %.3g, so that no state can be told stable",
                 1e-5 * ideal, v, model && model[0] ? model : "the model", printable(p),
                 printable(dPdV), ideal, idealSlope);
}

}  // namespace kaldux
