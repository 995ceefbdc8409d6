/*
 * Prints one exsolution into a visible log as a heading and nine labelled values. The heading sits
 * inside a begin and end editing pair, the values follow through reportLine, and the log is
 * scrolled last. Only the kelvin temperature is derived here.
 */
#include "gui/app/ExsolutionReport.h"

#include <iterator>

#include "gui/app/ReportValue.h"
#include "kaldux/platform/ResultsLog.h"

namespace tavol {

namespace {

// Added to the Celsius input: 800 gives 1073.150 on the kelvin line.
constexpr double kCelsius = 273.15;

}  // namespace

void writeExsolutionReport(kaldux::ResultsLog* log, const ExsolutionReportValues& v)
{
  if (!log || !log->isVisible())
    return;
  log->beginEditingRTF();
  log->appendRTF("\\ul\\b Exsolution properties \\ulnone\\b0 \\par\\par");
  log->endEditingRTF();
  // the report's lines in order, each with its value
  const struct {
    const char* format;
    double value;
  } lines[] = {
      {"Exsolution T                         (\u00b0C)      : %12.3f", v.T},
      {"Exsolution T                         (K)       : %12.3f", v.T + kCelsius},
      {"Exsolution P                         (bar)     : %12.4f", v.P},
      {"Water partial molar volume in magma  (cm3/mol) : %12.4f", v.Vm},
      {"Exsolved water molar volume          (cm3/mol) : %12.4f", v.V},
      {"Exsolved water density               (kg/m3)   : %12.4f", v.rho},
      {"Exsolved water wt %%                            : %12.4f", v.x},
      {"Exsolution work                    (J/g water) : %12.4f", v.work},
      {"Exsolution work                    (J/g magma) : %12.4f", v.workMagma},
  };
  // The last argument is true for the ninth line alone, found by its address, so the loop variable
  // must stay a reference.
  for (const auto& line : lines)
    reportLine(*log, line.format, line.value, &line == &lines[std::size(lines) - 1]);
  log->scrollToEnd();
}

}  // namespace tavol
