#include "kaldux/water/Hill.h"

#include "kaldux/water/HillRes.h"
#include "kaldux/water/Hillid.h"
#include "kaldux/water/VapourOfWater.h"

namespace kaldux {

Hill::Hill(int kind) : WaterEOS(1, kind, 0)
{
  assembleWaterModel(new HillRes, new Hillid, "Hill");
  setCriticalPoint(690.04009987579877, 361.09655984574854, 4.7407250945780725e-5);
  TcEstimate = 690.0;
  VcEstimate = 4.74e-5;
  notWaterFrom = kNotWaterFrom;
  notWaterTo = kNotWaterTo;
  setPublishedRange(0, kTmax, kPmax);
  // its own supercooled liquid reaches further down, water's does not: below, its saturated
  // liquid lies past IAPWS-95's liquid spinodal
  lowestSaturationTemperature = kWaterLowestSaturationT;
  lowestSaturationNote = kWaterSpinodalEndsTheLiquid;
}

Hill::~Hill() = default;

}  // namespace kaldux
