#include "kaldux/water/Keenan.h"

#include "kaldux/water/KeenanId.h"
#include "kaldux/water/KeenanRes.h"

namespace kaldux {

Keenan::Keenan(int kind) : WaterEOS(1, kind, 0)
{
  assembleWaterModel(new KeenanRes, new KeenanId, "Keenan");
  setCriticalPoint(647.24498886087417, 220.78706714585606, 5.6862616451038848e-5);
  setPublishedRange(0, kTmax, kPmax);
  // below 231.4762 K (1.608e-4 bar) its supercooled saturated liquid has a heat capacity at
  // constant volume below 3R, which no water has (IAPWS-95, itself extrapolated, gives 74.8
  // J/(mol K) at 234 K)
  lowestSaturationTemperature = 231.48;
  lowestSaturationNote = heatCapacityEndsTheSaturation();
  // its pair prints apart and alike by turns up from 1.6e-7 K below its Tc
  highestResolvedSaturationT = 647.2449886;
}

Keenan::~Keenan() = default;

}  // namespace kaldux
