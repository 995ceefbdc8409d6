#include "gui/app/MetastabilityReport.h"

#include <limits>

#include "gui/app/PanelFields.h"
#include "gui/app/ReportValue.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

namespace {

// One line of the report: its format (one double), its value and whether an empty line
// follows it.
struct ReportLine {
  const char* format;
  double value;
  bool blankAfter = false;
  int digits = 17;  // those the value holds
};

void writeLines(kaldux::ResultsLog& log, std::initializer_list<ReportLine> lines)
{
  for (const ReportLine& line : lines)
    reportLine(log, line.format, line.value, line.blankAfter, line.digits);
}

}  // namespace

MetaRounding metaRounding(kaldux::WaterEOS& m, double volumeRounding)
{
  if (kaldux::isTheCriticalState(m))
    return {kaldux::roundingOfdPdV(m), 0};
  return {kaldux::roundingOfCp(m, volumeRounding),
          kaldux::roundingOfCvAtVolume(m, m.Cv, volumeRounding)};
}

void writeMetastabilityReport(kaldux::ResultsLog* log, const PanelFields& fields,
                              kaldux::WaterEOS& m, double volumeRounding)
{
  if (!log || !log->isVisible())
    return;
  writeMetastabilityReport(log, fields, m, metaRounding(m, volumeRounding));
}

void writeMetastabilityReport(kaldux::ResultsLog* log, const PanelFields& fields,
                              kaldux::WaterEOS& m, const MetaRounding& e)
{
  if (!log || !log->isVisible())
    return;
  log->beginEditingRTF();
  log->appendRTF("\\ul\\b Metastability properties \\ulnone\\b0 \\par\\par");
  log->endEditingRTF();

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double perGram = 0.001 / m.M;
  // next to the critical point or a spinodal dP/dV, and what divides by it, holds fewer digits,
  // the more so where the volume was solved from P (its error amplified), and Cv those its own
  // rounding and that volume's leave: each value those at which it prints correctly rounded
  // across that error, none where not even the first is sure, as the fields show Cv and Cp
  const double dPdVError = e.cp;
  const double cvError = e.cv;
  const auto heldAcross = [](double value, double error) {
    return kaldux::holdsADigit(value, error) ? kaldux::digitsHeld(value, error, 17) : 0;
  };
  const auto held = [&](double value) { return heldAcross(value, dPdVError); };
  writeLines(*log, {
      {"T        (\u00b0C)      : %12.4f ", fields.valueOrNaN("mMetaT")},
      {"T        (K)       : %12.4f ", fields.valueOrNaN("mMetaTk")},
      {"P        (bar)     : %12.4f ", 1e-5 * m.P},
      {"V        (cm3/mol) : %12.4f ", 1e6 * m.V},
      {"V        (cm3/g)   : %12.4f ", 1e6 * m.V * perGram},
      {"rho      (g/cm3)   : %12.4f ", 0.001 * m.M / m.V, true},
      {"U        (J/mol)   : %12.4f ", m.U},
      {"H        (J/mol)   : %12.4f ", m.H},
      {"A        (J/mol)   : %12.4f ", m.A},
      {"G        (J/mol)   : %12.4f ", m.G},
      {"U        (J/g)     : %12.4f ", m.U * perGram},
      {"H        (J/g)     : %12.4f ", m.H * perGram},
      {"A        (J/g)     : %12.4f ", m.A * perGram},
      {"G        (J/g)     : %12.4f ", m.G * perGram, true},
      {"S        (J/mol/K) : %12.4f ", m.S},
      {"Cv       (J/mol/K) : %12.4f ", m.Cv, false, heldAcross(m.Cv, cvError)},
      {"Cp       (J/mol/K) : %12.4f ", m.Cp, false, held(m.Cp)},
      {"S        (J/g/K)   : %12.4f ", m.S * perGram},
      {"Cv       (J/g/K)   : %12.4f ", m.Cv * perGram, false,
       heldAcross(m.Cv * perGram, cvError)},
      {"Cp       (J/g/K)   : %12.4f ", m.Cp * perGram, true, held(m.Cp * perGram)},
      {"c        (m/s)     : %12.3f (sound velocity)", m.soundSpeed},
      {"J-T      (K/bar)   : %12.3g (Joule-Thomson coefficient)", 1e5 * m.JT},
      {"alpha    (K-1)     : %12.3g (isobaric expansitivity)", m.dVdT / m.V, false,
       held(m.dVdT / m.V)},
      // -(1/V) dV/dP: positive in every mechanically stable state
      {"beta     (bar-1)   : %12.3g (isothermal compressibility)", -1e5 / (m.V * m.dPdV),
       false, held(-1e5 / (m.V * m.dPdV))},
      {"delta    (m3/mol)  : %12.3g (isothermal throttling coefficient)", -m.Cp * m.JT,
       false, held(-m.Cp * m.JT)},
      {"Z                  : %12.3g (compressibility factor)", m.Z},
  });
  m.calculate_fugacities();
  const double f = m.fugacity ? m.fugacity[0] : nan;
  writeLines(*log, {
      {"fugacity (bar)     : %12.3g ", 1e-5 * f},
      {"fugacity coeff.    : %12.3g ", f / m.P, true},
  });
  log->scrollToEnd();
}

}  // namespace tavol
