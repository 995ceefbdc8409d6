/*
 * Turns states of extremely thin gases into refusal texts, an empty string meaning no objection.
 * The first function judges T and P by the size of the ideal gas's dP/dV. The second takes T and
 * V, puts R T/V to the first, and only then compares the model's own P and dP/dV with the ideal
 * values.
 */
#include "kaldux/fluid/DiluteGas.h"

#include <cmath>
#include <limits>

#include "kaldux/fluid/Interaction.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

std::string whyNoVapourThatDilute(double t, double pbar)
{
  const double p = 1e5 * pbar;
  // Written as negations so that a NaN gets the empty answer. At 300 K and 5e-158 bar, p is 5e-153
  // Pa and the product about 1e-308, so a reason is returned.
  if (!(p > 0) || !(t > 0) ||
      !(p * (p / (kGasConstant * t)) < std::numeric_limits<double>::min()))
    return "";
  CNumericLocale c;
  return formatC("at %g bar a vapour is too dilute for the computer's numbers: its dP/dV, about "
                 "-P^2/(R T), lies below the smallest of them (2.2e-308), where no state can be "
                 "told stable",
                 pbar);
}

std::string whyNoStateThatDilute(double t, double v, double p, double dPdV, const char* model)
{
  if (!(t > 0) || !std::isfinite(t) || !(v > 0))
    return "";
  const double ideal = kGasConstant * t / v, idealSlope = -(ideal / v);
  if (!(ideal < 1e-25))
    return "";
  if (std::string why = whyNoVapourThatDilute(t, 1e-5 * ideal); !why.empty())
    return why;
  // the models' gas constants differ from the library's by less than 1.5e-5
  const auto agrees = [](double a, double b) {
    // isnormal turns away zero, subnormal, infinite and NaN values before the ratio is taken.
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
