#include "kaldux/water/Keenan.h"

#include "kaldux/water/KeenanId.h"
#include "kaldux/water/KeenanRes.h"
#include "kaldux/water/VapourOfWater.h"

namespace kaldux {

Keenan::Keenan(int kind) : WaterEOS(1, kind, 0)
{
  assembleWaterModel(new KeenanRes, new KeenanId, "Keenan");
  setCriticalPoint(647.24498886087417, 220.78706714585606, 5.6862616451038848e-5);
  setPublishedRange(0, kTmax, kPmax);
  // its own supercooled liquid reaches further down, water's does not: below, its saturated
  // liquid lies past IAPWS-95's liquid spinodal
  lowestSaturationTemperature = kWaterLowestSaturationT;
  lowestSaturationNote = kWaterSpinodalEndsTheLiquid;
  // its pair prints apart and alike by turns up from 1.6e-7 K below its Tc
  highestResolvedSaturationT = 647.2449886;
}

Keenan::~Keenan() = default;

}  // namespace kaldux
