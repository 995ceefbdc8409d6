#pragma once
// The external pressures (bar) a decompression of water ends at on a water model: where the
// model has saturated water and steam for the end state, from its saturation pressure at the
// triple point of water (273.16 K; where its saturated water begins, if higher) to below its
// own critical pressure (a model whose own critical point lies above water's, to below its
// saturation pressure at water's critical temperature; one whose states are water's only below
// a temperature, Hill's, or
// whose pairs up to its critical point are none of water's, to below its saturation pressure
// at that temperature or at the last pair it serves). The ends are rounded inward
// to six significant digits, so that the printed range is exactly the one taken (IAPWS-95:
// 611.654771 Pa is taken from 0.00611655 bar on, 220.64 bar is refused).
#include <string>

namespace kaldux {

class WaterEOS;

struct ExternalPressureRange {
  double lowest;   // bar, the lowest pressure taken
  double below;    // bar, the lowest pressure refused above it
  double lowestT;  // K, the temperature of the saturation `lowest` is rounded from
  double belowT;   // K, where a saturation that is water's only up to it ends it; 0: at Pc
  double own = 0;  // bar, the model's saturation pressure at lowestT as solved (0: not known)

  // The lowest pressure a saturation by pressure takes: the model's own at its first saturated
  // state, down by the 1e-9 its printed digits may round it (`lowest` is that rounded up).
  double lowestSaturation() const { return own > 0 ? own * (1 - 1e-9) : lowest; }

  bool holds(double Pbar) const { return Pbar >= lowest && Pbar < below; }
  // What a refusal asks: "lie at or above 0.00611655 bar, the saturation pressure of the water
  // model at 273.16 K, and below the critical pressure, 220.64 bar".
  std::string rule() const;
  // The one refusal of a pressure (bar) outside the range, naming the field as the sentence
  // starts ("External pressure (bar)", "The surface pressure"), the value as typed and the
  // bounds in the digits that keep them apart from it: "<field> must lie at or above ...,
  // 220.528 bar (220.5285 given)."
  std::string refusal(const std::string& field, double typed) const;
};

// The range of the model w. Its saturation is solved once per model and thread, on a new
// object of the model (w is left as it was, and the range does not depend on what it solved
// before); without one, the triple-point pressure of IAPWS-95 stands for it.
ExternalPressureRange externalPressureRange(WaterEOS& w);
// x > 0 rounded to `digits` significant digits, up or down, as the double its text reads back
// as (the range's ends, and the pressures named beside them).
double roundedToDigits(double x, int digits, bool up);
// The range of the reference water (IAPWS-95), that of the consoles.
const ExternalPressureRange& referenceExternalPressureRange();

}  // namespace kaldux
