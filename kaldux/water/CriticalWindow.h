#pragma once
// The temperatures a water model serves as its critical point.

namespace kaldux {

class WaterEOS;

// The highest temperature (K) taken as the model's critical point (isAtTheCriticalPoint): its
// equation's own critical temperature and its rounding, kCriticalPointAccuracy of it above
// (IAPWS-95: 647.0960000002318 K, its equation's, above the published 647.096 K, so
// 647.09600000029647 K). A refusal above the critical temperature names this bound.
double highestCriticalTemperature(const WaterEOS& w);
// Its equation's own critical temperature (K) and pressure (bar), which crit prints: the
// value a message names the critical point by.
double ownCriticalTemperature(const WaterEOS& w);
double ownCriticalPressure(const WaterEOS& w);

// The highest pressure (bar) taken as the model's critical point: its equation's own critical
// pressure and its rounding, 1e-12 of it above, within which a solve at T and P takes the
// critical volume (IAPWS-95: 220.6400000005743 bar, above the published 220.64, so
// 220.64000000079 bar). A saturation by pressure is served up to it.
double highestCriticalPressure(const WaterEOS& w);

// Whether V (m3/mol) lies within kCriticalVolumeAccuracy of the critical volume, from the one
// the model holds (Vc) or its equation's own (ownVc; IAPWS-95's M/322 and 55.9480373696
// cm3/mol lie 1.8e-9 apart), give or take the rounding of a volume typed in cm3/mol: the same
// relative distance above and below either is treated alike.
bool liesInTheCriticalVolumeWindow(double V, double Vc, double ownVc);

}  // namespace kaldux
