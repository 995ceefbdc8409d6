/*
 * Writes one expansion's results as formatted text to the results log, in four sections: initial
 * conditions, works, reversible end and irreversible end. Headers go through block as RTF, while
 * values go through reportLine, one number per line. Everything comes from the finished record and
 * the values passed in; only unit conversions and the remaining percentages are worked out here.
 * The sections are appended in reading order, and the log scrolls to its end on both ways out.
 */
#include "gui/app/ExpansionReport.h"

#include <cmath>

#include "gui/app/ReportValue.h"
#include "kaldux/magma/WaterSaturationResult.h"
#include "kaldux/platform/ResultsLog.h"

namespace tavol {

namespace {

// Each header gets its own begin/end editing pair, closed before the value lines that follow are
// appended.
void block(kaldux::ResultsLog& log, const char* rtf)
{
  log.beginEditingRTF();
  log.appendRTF(rtf);
  log.endEditingRTF();
}

}  // namespace

void writeExpansionReport(kaldux::ResultsLog* log, const kaldux::WaterMagmaCalculationResult& r,
                          const ExpansionReportValues& in, double M,
                          const std::string& irreversibleNote)
{
  if (!log || !log->isVisible())
    return;
  kaldux::ResultsLog& L = *log;
  constexpr double kCelsius = 273.15;
  // M is in kg/mol, so this is moles per gram: 0.018 kg/mol gives about 0.0556, turning 18 cm3/mol
  // into 1 cm3/g.
  const double perGram = 0.001 / M;
  auto line1 = [&L](const char* format, double v) { reportLine(L, format, v); };
  auto line2 = [&L](const char* format, double v) { reportLine(L, format, v, true); };
  // the four percentages of an end state from its steam mass percentage
  auto percentages = [&](double steamMass) {
    // Both ends use the same Vlex and Vvex, since both lie at the same external pressure.
    const double steamVolume = kaldux::steamVolumePercent(steamMass, r.Vlex, r.Vvex);
    line1("Steam mass %%      : %12.4f", steamMass);
    line1("Liquid mass %%     : %12.4f", 100 - steamMass);
    line1("Steam volume %%    : %12.4f", steamVolume);
    line1("Liquid volume %%   : %12.4f", 100 - steamVolume);
  };

  block(L, "\\ul\\b Expansion properties \\ulnone\\b0 \\par\\par\\b Initial conditions\\b0\\par");
  line1("T     (\u00b0C)      : %12.3f", in.T3);
  line1("T     (K)       : %12.3f", in.T3 + kCelsius);
  line1("P     (bar)     : %12.4f", in.P3);
  line1("V     (cm3/mol) : %12.4f", r.v3);
  line1("V     (cm3/g)   : %12.4f", r.v3 * perGram);
  line1("rho   (g/cm3)   : %12.4f", 1000 * M / r.v3);
  line1("U     (J/mol)   : %12.4f", r.u3);
  line1("U     (J/g)     : %12.4f", r.u3 * perGram);
  line1("H     (J/mol)   : %12.4f", r.h3);
  line1("H     (J/g)     : %12.4f", r.h3 * perGram);
  line1("S     (J/mol/K) : %12.4f", r.s3);
  line2("S     (J/g/K)   : %12.4f", r.s3 * perGram);

  block(L, "\\b Expansion work \\b0\\par");
  // The record's works have the opposite sign to the printed ones: a w of -50 prints as 50.
  line1("Reversible expansion work   (J/g water) : %12.4f", -r.w);
  // an irreversible end without a state prints no number: the note says why
  const bool irreversible = std::isfinite(r.wirr) && std::isfinite(r.tirr);
  if (irreversible) {
    line1("Reversible flow work        (J/g water) : %12.4f", -r.wflow);
    line2("Irreversible expansion work (J/g water) : %12.4f", -r.wirr);
  } else {
    // Flow work is now the last line of its section, so it takes the closing form that the
    // irreversible work has above.
    line2("Reversible flow work        (J/g water) : %12.4f", -r.wflow);
  }

  block(L, "\\b Reversible expansion, final conditions \\b0\\par");
  line1("T             (\u00b0C): %12.4f", r.t5 - kCelsius);
  line1("T             (K) : %12.4f", r.t5);
  percentages(in.steamRev);
  // t4 and p4 are printed only when the isentrope passes a demixing point.
  if (r.biphasicDecompression) {
    line1("Demixing T          (\u00b0C) : %12.4f", r.t4 - kCelsius);
    line1("Demixing T          (K)  : %12.4f", r.t4);
    line1("Demixing P          (bar): %12.4f", r.p4);
  }

  block(L, "\\par\\b Irreversible expansion, final conditions \\b0\\par");
  if (!irreversible) {
    // The steam percentages of this end are left out as well, and the early return needs its own
    // scroll.
    L.appendString1(irreversibleNote);
    L.scrollToEnd();
    return;
  }
  line1("T           (\u00b0C)  : %12.4f ", r.tirr - kCelsius);
  line1("T           (K)   : %12.4f ", r.tirr);
  percentages(in.steamIrr);
  line1("Entropy (J/mol/K) : %12.4f ", r.sirr);
  line2("Entropy (J/g/K)   : %12.4f ", r.sirr * perGram);
  L.scrollToEnd();
}

}  // namespace tavol
