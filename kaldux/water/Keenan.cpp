#include "kaldux/water/Keenan.h"

#include "kaldux/water/KeenanId.h"
#include "kaldux/water/KeenanRes.h"

namespace kaldux {

Keenan::Keenan(int kind) : WaterEOS(1, kind, 0)
{
  assembleWaterModel(new KeenanRes, new KeenanId, "Keenan");
  setCriticalPoint(647.24498886087417, 220.78706714585606, 5.6862616451038848e-5);
  setPublishedRange(0, kTmax, kPmax);
}

Keenan::~Keenan() = default;

}  // namespace kaldux
