#include "kaldux/water/Keenan.h"

#include "kaldux/water/KeenanId.h"
#include "kaldux/water/KeenanRes.h"

namespace kaldux {

Keenan::Keenan(int kind) : WaterEOS(1, kind, 0)
{
  assembleWaterModel(new KeenanRes, new KeenanId, "Keenan");
  setCriticalPoint(647.2449889, 220.7870671, 5.686261645e-5);
  setPublishedRange(0, kTmax, kPmax);
}

Keenan::~Keenan() = default;

}  // namespace kaldux
