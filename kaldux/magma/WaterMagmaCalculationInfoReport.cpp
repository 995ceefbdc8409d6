// The inputs of a water-magma cycle in their typed units (degrees Celsius, degrees Celsius per
// km, J/g): on the standard output when the console reads them, in the results log before a
// cycle's report.
#include <cstdio>

#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/platform/ResultsLog.h"

namespace kaldux {

namespace {

// Only 1 and 0 are tested by value: a mode of 0 falls through both tests to "isochoric", and each
// value other than 0 and 1 reads as "Wohletz".
const char* heatingName(char mode)
{
  return mode == 1 ? "isobaric" : mode != 0 ? "Wohletz" : "isochoric";
}

// A nonzero flag reads as yes. A typed 'n' is itself nonzero, so askToUser has to turn the answers
// into 0 or 1 before a summary is printed.
const char* yesNo(char flag)
{
  return flag ? "yes" : "no";
}

}  // namespace

// Expects the fields in stored units: readArguments calls it last, after setValuesToDefault,
// convertToStoredUnits and the refusal checks. The factors below undo that storage for display and
// leave the fields unchanged.
void WaterMagmaCalculationInfo::printSummary() const
{
  CNumericLocale c;
  // Two numbers are handed to printf for each format. Where a format has one conversion, the
  // second (0 by default) is surplus, which printf evaluates and ignores.
  auto out = [](const char* format, double a, double b = 0) {
    std::printf(format, printable(a), printable(b));
  };
  std::puts("\nSummary:\n---------");
  // Temperatures are held in K, so a T1 of 298.15 prints as 25.00 °C and 298.15 K.
  out("Initial water temperature   : %8.2f °C, %8.2f K\n", T1 - 273.15, T1);
  // pressures below 1 bar in significant digits (0.00612 bar printed "0.01")
  std::printf("Surface pressure            : %s bar\n", reportNumber(8, 2, Psurf).c_str());
  // The gradient is held per metre, as depth * geo in readArguments needs it: 0.03 prints as 30.00
  // °C/km.
  out("Geothermal gradient         : %8.2f °C/km\n", 1000 * geo);
  out("Depth                       : %8.2f m\n", depth);
  out("Gravity                     : %8.2f m/s2\n", g);
  std::printf("Overpressure                : %s bar\n", reportNumber(8, 2, over).c_str());
  out("Magma temperature           : %8.2f °C, %8.2f K\n", Tm - 273.15, Tm);
  // Heat capacity and latent heat are held per kilogram, so 0.001 brings them to grams: a cp of
  // 1200 prints as 1.20.
  out("Magma heat capacity         : %8.2f J/g/°C\n", 0.001 * cp);
  out("Solidification latent heat  : %8.2f J/g \n", 0.001 * L);
  out("Solidus temperature         : %8.2f°C, %8.2f K \n", Tsol - 273.15, Tsol);
  out("Liquidus temperature        : %8.2f°C, %8.2f K \n", Tliq - 273.15, Tliq);
  std::printf("Heating                     : %s\n", heatingName(heatingMode));
  std::printf("Pyroclast heated            : %s\n", yesNo(pyroclast));
  std::printf("Recharge                    : %s\n", yesNo(recharge));
  // The limit has a meaning only with recharge, so its line is left out otherwise; frac is treated
  // the same way under fractionation.
  if (recharge)
    std::printf("Maximum number of recharges : %d\n", max);
  std::printf("Fractionation               : %s\n", yesNo(fractionation));
  if (fractionation)
    std::printf("Fractionation number        : %d\n", frac);
  // This is m as entered, also with fractionation. The log multiplies it by frac, so the two
  // outputs can show different ratios for the same input.
  out("Water-magma mass ratio      : %8.3f kg of water / kg of magma \n\n", m);
  // Porosity, saturation and coupling are held as fractions: 0.35 prints as 35.00 %.
  out("Sediment porosity           : %8.2f %%\n", 100 * porosity);
  out("Water saturation            : %8.2f %%\n", 100 * satu);
  out("Sediment density            : %8.2f g/cm3\n", 0.001 * sediRho);
  out("Sediment heat capacity      : %8.2f J/g/K\n", 0.001 * sediCp);
  out("Fluid / sediment coupling   : %8.2f %%\n", 100 * coupling);
}

// Follows the order and conversions of printSummary, so a new input needs a line in both. The
// fields must be in stored units here too.
void WaterMagmaCalculationInfo::writeToLog() const
{
  // With no log, or a hidden one, nothing is written and nothing is kept for later.
  ResultsLog* log = resultsLog();
  if (!log || !log->isVisible())
    return;
  ResultsLog& Log = *log;
  auto line = [&Log](const char* format, double a, double b = 0) {
    Log.appendFormat1(format, printable(a), printable(b));
  };
  // The heading is the one piece of rich text; its editing block is closed before the plain lines
  // are appended.
  Log.beginEditingRTF();
  Log.appendRTF(R"(\ul \b Input Summary: \b0 \ulnone\par\par)");
  Log.endEditingRTF();
  line("Initial water temperature       : %8.2f °C, %8.2f K", T1 - 273.15, T1);
  Log.appendFormat1("Surface pressure                : %s bar",
                    reportNumber(8, 2, Psurf).c_str());
  line("Geothermal gradient             : %8.2f °C/km", 1000 * geo);
  line("Depth                           : %8.2f m", depth);
  line("Gravity                         : %8.2f m/s2", g);
  Log.appendFormat1("Overpressure                    : %s bar",
                    reportNumber(8, 2, over).c_str());
  line("Magma temperature               : %8.2f °C, %8.2f K", Tm - 273.15, Tm);
  line("Magma heat capacity             : %8.2f J/g/°C", 0.001 * cp);
  line("Solidification latent heat      : %8.2f J/g ", 0.001 * L);
  line("Solidus temperature             : %8.2f°C, %8.2f K ", Tsol - 273.15, Tsol);
  line("Liquidus temperature            : %8.2f°C, %8.2f K ", Tliq - 273.15, Tliq);
  Log.appendFormat1("Heating                         : %s", heatingName(heatingMode));
  Log.appendFormat1("Pyroclast heated                : %s", yesNo(pyroclast));
  Log.appendFormat1("Recharge                        : %s", yesNo(recharge));
  if (recharge)
    Log.appendFormat1("Maximum number of recharges     : %d", max);
  Log.appendFormat1("Fractionation                   : %s", yesNo(fractionation));
  if (fractionation)
    Log.appendFormat1("Maximum count of fractionations : %d", frac);
  // With fractionation m is the ratio of one batch, so the total over the batches is shown: an m
  // of 0.02 with a frac of 10 gives 0.200.
  Log.appendFormat2("Water-magma mass ratio          : %8.3f kg of water / kg of magma ",
                    printable(fractionation ? m * frac : m));
  line("Sediment porosity               : %8.2f %%", 100 * porosity);
  line("Water saturation                : %8.2f %%", 100 * satu);
  line("Sediment density                : %8.2f g/cm3", 0.001 * sediRho);
  line("Sediment heat capacity          : %8.2f J/g/K", 0.001 * sediCp);
  line("Fluid / sediment coupling       : %8.2f %%", 100 * coupling);
}

}  // namespace kaldux
