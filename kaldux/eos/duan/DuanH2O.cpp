#include "kaldux/eos/duan/DuanH2O.h"

#include <cstdio>

#include "kaldux/water/Wagnerid.h"

namespace kaldux {

DuanH2O::DuanH2O(int kind, int variant) : WaterEOS(1, kind, 0)
{
  auto* term = new Duan1;
  set_interaction(0, term);
  // the ideal gas of water as IAPWS-95 has it; the term carries its -ln V
  auto* ideal = new Wagnerid;
  ideal->useDensityPart(false);
  idealInteraction = ideal;
  setUpWater("Duan", 1.7e-5, 2e-4);
  if (variant != 0) {
    std::fprintf(stderr, "Duan: no constant set %d; the 1992 set (0) is used\n",
                 variant);
    variant = 0;
  }
  variant_ = variant;
  term->set_parameters(kTc, Duan1::kWater.Pc, Duan1::kWater.a);
  setCriticalPoint(653.75628790251744, 226.20370794519778, 6.6421746108306966e-5);
  setPublishedRange(0, kTmax, kPmax);
  // below 501.2037 K (27.476 bar) its saturated liquid has a heat capacity at constant volume
  // below 3R, which no water has (IAPWS-95: 58.0 J/(mol K) there; negative below 441.55 K): no
  // saturation there, though its equation has loops at 199-226 K whose "liquid" is of 300
  // kg/m3
  lowestSaturationTemperature = 501.21;
  lowestSaturationNote = heatCapacityEndsTheSaturation();
  // its pair prints apart and alike by turns up from 8.7e-8 K below its Tc
  highestResolvedSaturationT = 653.7562877;
}

DuanH2O::~DuanH2O() = default;

void DuanH2O::test(char)
{
  checkInfiniteVolumes(1e6, 273.15, 1473.15, 1, "1");
}

}  // namespace kaldux
