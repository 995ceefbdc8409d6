#pragma once
// The temperatures a water model serves as its critical point.

namespace kaldux {

class WaterEOS;

// The highest temperature (K) taken as the model's critical point (isAtTheCriticalPoint): its
// equation's own critical temperature and its rounding, kCriticalPointAccuracy of it above
// (IAPWS-95: 647.0960000002318 K, its equation's, above the published 647.096 K, so
// 647.09600000029647 K). A refusal above the critical temperature names this bound.
double highestCriticalTemperature(const WaterEOS& w);

}  // namespace kaldux
