#pragma once
// The flash point of isobaric heating in the cycle's record: where the liquid heated at p2 ends
// (its spinodal, or the boiling point at p2 that stands for it next to the critical pressure)
// and flashes to the saturated states of its entropy.
namespace kaldux {

struct SaturatedPair;
struct WaterMagmaCalculationResult;

// Stores the saturated liquid and vapour b at the pressure Ps (Pa) as the flash point (tspi1,
// pspi, the volumes, U, H, S and A = U - T S of each side), with the work of the flash w2, its
// irreversible part wirr0 (from the record's usat, hsat, h2 and u2) and the heat dqspi from
// state 2 (from the record's hspi and h2).
void storeFlashPoint(WaterMagmaCalculationResult& r, const SaturatedPair& b, double Ps);

}  // namespace kaldux
