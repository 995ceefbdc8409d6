/*
 * Supplies the start estimates and heat-capacity floor shared by carbon dioxide models, and
 * measures a given phase against a volume correlation. The comparison moves the phase through its
 * grid and leaves it at the last point, 610.2 degrees C and 8000 bar.
 */
#include "kaldux/eos/co2/CO2EOS.h"

#include <cmath>
#include <cstdio>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

CO2EOS::CO2EOS(short numberOfTerms, short phaseKind, char venturi)
    : FluidPhase(numberOfTerms, phaseKind, venturi)
{
  TcEstimate = 305.0;
  VcEstimate = 9.4e-5;
  Tmin = 80.0;
}

CO2EOS::~CO2EOS() = default;

FluidPhase::LeastHeatCapacity CO2EOS::leastHeatCapacityOfMolecules() const
{
  return n == 1 ? leastHeatCapacityOfLinearMolecules()
                : FluidPhase::leastHeatCapacityOfMolecules();
}

double CO2EOS::shmonovVolume(double P, double T)
{
  // At 2e8 Pa and 773.15 K both logarithms are ln 1 = 0 and the temperature factor vanishes, so V
  // = 5.912e-5 m3/mol.
  return 5.912e-5 * (1 - 0.18555 * std::log((P - 1.233e8) / 7.67e7)) +
         5.0718e-8 * (T - 773.15) * (1 - 0.3035 * std::log((P - 144700) / 1.998553e8));
}

void CO2EOS::compareShmonovData(FluidPhase* phase)
{
  if (!phase)
    return;
  CNumericLocale c;
  double sum = 0;
  int count = 0;
  for (double t : {408.2, 610.2}) {
    phase->temperature(t + 273.15);
    for (int bar = 1500; bar <= 8000; bar += 500) {
      // The setter takes bar, while the member P read back for the correlation is in Pa.
      phase->pressure(bar);
      const double Vexp = shmonovVolume(phase->P, phase->T);
      phase->calculate_molar_volume();
      const double V = phase->V;
      const double dev = 100 * (V - Vexp) / Vexp;
      // the degree sign is the single byte 0xA1
      std::printf("T(\xA1" "C) %12lg\tP %12lg\tVcalc %12lg\tVexp %12lg\tDev(%%) %12lg\n",
                  printable(phase->T - 273.15), printable(phase->P * 1e-5), printable(V * 1e6),
                  printable(Vexp * 1e6), printable(dev));
      sum += std::fabs(dev);
      ++count;
    }
  }
  std::printf("AADP %lg\n", printable(sum / count));
}

}  // namespace kaldux
