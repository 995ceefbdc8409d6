#include "kaldux/water/Hill.h"

#include "kaldux/water/HillRes.h"
#include "kaldux/water/Hillid.h"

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
}

Hill::~Hill() = default;

}  // namespace kaldux
