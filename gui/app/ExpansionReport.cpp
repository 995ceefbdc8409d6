#include "gui/app/ExpansionReport.h"

#include <cmath>

#include "gui/app/PanelFields.h"
#include "kaldux/platform/ResultsLog.h"

namespace tavol {

namespace {

void block(kaldux::ResultsLog& log, const char* rtf)
{
  log.beginEditingRTF();
  log.appendRTF(rtf);
  log.endEditingRTF();
}

}  // namespace

void writeExpansionReport(kaldux::ResultsLog* log, const kaldux::WaterMagmaCalculationResult& r,
                          const PanelFields& fields, double M,
                          const std::string& irreversibleNote)
{
  if (!log || !log->isVisible())
    return;
  kaldux::ResultsLog& L = *log;
  auto shown = [&fields](const char* name) { return fields.valueOrNaN(name); };
  auto line1 = [&L](const char* format, double v) {
    L.appendFormat1(format, kaldux::printable(v));
  };
  auto line2 = [&L](const char* format, double v) {
    L.appendFormat2(format, kaldux::printable(v));
  };
  // the four percentages of an end state from its steam mass percentage
  auto percentages = [&](double steamMass) {
    const double steamVolume =
        100 * steamMass * r.Vvex / (steamMass * r.Vvex + (100 - steamMass) * r.Vlex);
    line1("Steam mass %%      : %12.4f", steamMass);
    line1("Liquid mass %%     : %12.4f", 100 - steamMass);
    line1("Steam volume %%    : %12.4f", steamVolume);
    line1("Liquid volume %%   : %12.4f", 100 - steamVolume);
  };

  block(L, "\\ul\\b Expansion properties \\ulnone\\b0 \\par\\par\\b Initial conditions\\b0\\par");
  line1("T     (\u00b0C)      : %12.3f", shown("mExpaT3"));
  line1("T     (K)       : %12.3f", shown("mExpaTK3"));
  line1("P     (bar)     : %12.4f", shown("mExpaP3"));
  line1("V     (cm3/mol) : %12.4f", shown("mExpaV3"));
  line1("V     (cm3/g)   : %12.4f", shown("mExpaVs3"));
  line1("rho   (g/cm3)   : %12.4f", shown("mExpaRho3") / 1000);
  line1("U     (J/mol)   : %12.4f", shown("mExpaU3"));
  line1("U     (J/g)     : %12.4f", shown("mExpaUs3"));
  line1("H     (J/mol)   : %12.4f", shown("mExpaH3"));
  line1("H     (J/g)     : %12.4f", shown("mExpaHs3"));
  line1("S     (J/mol/K) : %12.4f", shown("mExpaS3"));
  line2("S     (J/g/K)   : %12.4f", shown("mExpaSs3"));

  block(L, "\\b Expansion work \\b0\\par");
  line1("Reversible expansion work   (J/g water) : %12.4f", shown("mExpaWrev"));
  // an irreversible end without a state prints no number: the note says why
  const bool irreversible = std::isfinite(shown("mExpaWirr"));
  if (irreversible) {
    line1("Reversible flow work        (J/g water) : %12.4f", shown("mExpaExergy"));
    line2("Irreversible expansion work (J/g water) : %12.4f", shown("mExpaWirr"));
  } else {
    line2("Reversible flow work        (J/g water) : %12.4f", shown("mExpaExergy"));
  }

  block(L, "\\b Reversible expansion, final conditions \\b0\\par");
  line1("T             (\u00b0C): %12.4f", shown("mExpaT5rev"));
  line1("T             (K) : %12.4f", shown("mExpaT5rev") + 273.15);
  percentages(shown("mExpafmassrev5"));
  if (r.biphasicDecompression) {
    line1("Demixing T          (\u00b0C) : %12.4f", shown("mExpaT4"));
    line1("Demixing T          (K)  : %12.4f", shown("mExpaT4") + 273.15);
    line1("Demixing P          (bar): %12.4f", shown("mExpaP4"));
  }

  block(L, "\\par\\b Irreversible expansion, final conditions \\b0\\par");
  if (!irreversible) {
    L.appendString1(irreversibleNote);
    L.scrollToEnd();
    return;
  }
  line1("T           (\u00b0C)  : %12.4f ", shown("mExpaT5irr"));
  line1("T           (K)   : %12.4f ", shown("mExpaT5irr") + 273.15);
  percentages(shown("mExpafmassirr5"));
  line1("Entropy (J/mol/K) : %12.4f ", r.sirr);
  line2("Entropy (J/g/K)   : %12.4f ", r.sirr / M * 0.001);
  L.scrollToEnd();
}

}  // namespace tavol
