#include <string>

#include "kaldux/magma/ExternalPressureRange.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"

// The range's text and the reference water's range, which need no water model (the consoles'
// argument readers use them alone).
namespace kaldux {

std::string ExternalPressureRange::rule() const
{
  CNumericLocale c;
  const std::string top =
      belowT > 0 ? formatC("its saturation pressure at %.10g K", belowT) : "the critical pressure";
  return formatC("lie at or above %s bar, the saturation pressure of the water model at %.10g "
                 "K, and below %s, %s bar",
                 numberAsGiven(lowest).c_str(), printable(lowestT), top.c_str(),
                 numberAsGiven(below).c_str());
}

const ExternalPressureRange& referenceExternalPressureRange()
{
  // IAPWS-95: 611.654771 Pa at 273.16 K rounded up to six digits, its critical pressure
  static const ExternalPressureRange range{0.00611655, 220.64, 273.16, 0};
  return range;
}

}  // namespace kaldux
