/*
 * Copies a saturated pair into the cycle's record, then derives the flash's work and heat.
 */
#include "kaldux/magma/FlashPoint.h"

#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

// The record's usat, hsat, h2, u2 and hspi must already be set; wirr0 also needs w2 stored before
// it.
void storeFlashPoint(WaterMagmaCalculationResult& r, const SaturatedPair& b, double Ps)
{
  r.tspi1 = b.T;
  r.pspi = 1e-5 * Ps;
  r.vlspi = b.Vl;
  r.vvspi = b.Vv;
  r.ulspi = b.Ul;
  r.uvspi = b.Uv;
  r.hlspi = b.Hl;
  r.hvspi = b.Hv;
  r.slspi = b.Sl;
  r.svspi = b.Sv;
  r.alspi = b.Ul - b.T * b.Sl;
  r.avspi = b.Uv - b.T * b.Sv;
  r.w2 = -Ps * (b.Vv - b.Vl);
  r.wirr0 = r.usat - r.hsat + r.h2 - r.u2 + r.w2;
  r.dqspi = r.hspi - r.h2 + r.hvspi - r.hlspi;
}

}  // namespace kaldux
