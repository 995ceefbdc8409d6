#pragma once
// The one place that builds the seven water models: in the order of the program's water-model
// numbers (0 IAPWS-95 = Wagner & Pruss, 1 Anderko H2O, 2 Hill, 3 Saul and Wagner, 4
// Haar-Gallagher-Kell, 5 Keenan, 6 Duan with its 1992 constants), each a new object built as a
// liquid, with nothing solved on it.
#include <array>
#include <memory>

namespace kaldux {

class WaterEOS;

struct WaterModelMaker {
  std::unique_ptr<WaterEOS> (*make)();
  // whether an object is of this model
  bool (*is)(const WaterEOS& w);
};

constexpr int kWaterModelMakerCount = 7;
const std::array<WaterModelMaker, kWaterModelMakerCount>& waterModelMakers();

// A new object of the model `like` is, with nothing solved on it; null for an object of none of
// the seven.
std::unique_ptr<WaterEOS> newWaterModelLike(const WaterEOS& like);

}  // namespace kaldux
