#include <cmath>
#include <string>

#include "kaldux/magma/ExternalPressureRange.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"

// The range's text and the reference water's range, which need no water model (the consoles'
// argument readers use them alone).
namespace kaldux {

namespace {

// The rule, its bounds as taken or, beside a value refused (not NaN), in the digits that keep
// them apart from it.
std::string ruleText(const ExternalPressureRange& r, double beside)
{
  CNumericLocale c;
  auto bound = [beside](double b) {
    return std::isnan(beside) ? numberAsGiven(b) : formatBoundBeside(b, beside, 6);
  };
  const std::string top = r.belowT > 0
                              ? formatC("its saturation pressure at %.10g K", r.belowT)
                              : "the critical pressure";
  return formatC("lie at or above %s bar, the saturation pressure of the water model at %.10g "
                 "K, and below %s, %s bar",
                 bound(r.lowest).c_str(), printable(r.lowestT), top.c_str(),
                 bound(r.below).c_str());
}

}  // namespace

std::string ExternalPressureRange::rule() const
{
  return ruleText(*this, std::nan(""));
}

std::string ExternalPressureRange::refusal(const std::string& field, double typed) const
{
  return field + " must " + ruleText(*this, typed) + " (" + numberAsGiven(typed) + " given).";
}

const ExternalPressureRange& referenceExternalPressureRange()
{
  // IAPWS-95: 611.654771 Pa at 273.16 K rounded up to six digits, its critical pressure
  static const ExternalPressureRange range{0.00611655, 220.64, 273.16, 0};
  return range;
}

}  // namespace kaldux
