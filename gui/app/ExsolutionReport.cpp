#include "gui/app/ExsolutionReport.h"

#include <limits>

#include "gui/app/PanelFields.h"
#include "kaldux/platform/ResultsLog.h"

namespace tavol {

namespace {

// The report's lines in order, each with the field whose value it shows.
struct ReportLine {
  const char* format;
  const char* field;
};
constexpr ReportLine kReportLines[] = {
    {"Exsolution T                         (\u00b0C)      : %12.3f", "mExsolT"},
    {"Exsolution T                         (K)       : %12.3f", "mExsolTK"},
    {"Exsolution P                         (bar)     : %12.4f", "mExsolP"},
    {"Water partial molar volume in magma  (cm3/mol) : %12.4f", "mExsolWaterMagmaV"},
    {"Exsolved water molar volume          (cm3/mol) : %12.4f", "mExsolWaterV"},
    {"Exsolved water density               (kg/m3)   : %12.4f", "mExsolWaterRho"},
    {"Exsolved water wt %%                            : %12.4f", "mExsolWaterWt"},
    {"Exsolution work                    (J/g water) : %12.4f", "mExsolWork"},
    {"Exsolution work                    (J/g magma) : %12.4f", "mExsolWorkMagma"},
};

}  // namespace

void writeExsolutionReport(kaldux::ResultsLog* log, const PanelFields& fields)
{
  if (!log || !log->isVisible())
    return;
  log->beginEditingRTF();
  log->appendRTF("\\ul\\b Exsolution properties \\ulnone\\b0 \\par\\par");
  log->endEditingRTF();
  const ReportLine& last = kReportLines[std::size(kReportLines) - 1];
  for (const ReportLine& line : kReportLines) {
    // a field that shows no number prints "nan"
    const double v = fields.value(line.field).value_or(std::numeric_limits<double>::quiet_NaN());
    if (&line == &last)
      log->appendFormat2(line.format, kaldux::printable(v));
    else
      log->appendFormat1(line.format, kaldux::printable(v));
  }
  log->scrollToEnd();
}

}  // namespace tavol
