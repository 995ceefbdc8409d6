/*
 * Keeps one table that pairs a factory with a type test for each water model; newWaterModelLike
 * searches it to build a fresh object of the same model as a given one.
 */
#include "kaldux/water/WaterModelMakers.h"

#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/duan/DuanH2O.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

template <class Model>
std::unique_ptr<WaterEOS> makeLiquid()
{
  return std::make_unique<Model>(kLiquid);
}

template <class Model>
bool isOf(const WaterEOS& w)
{
  return dynamic_cast<const Model*>(&w) != nullptr;
}

// makeLiquid passes only the phase, so the model with a second constructor argument needs its own
// factory.
std::unique_ptr<WaterEOS> makeDuan1992()
{
  return std::make_unique<DuanH2O>(kLiquid, 0);
}

}  // namespace

const std::array<WaterModelMaker, kWaterModelMakerCount>& waterModelMakers()
{
  // A row's index is its model number (index 2 builds Hill), so new order means new numbering.
  static const std::array<WaterModelMaker, kWaterModelMakerCount> makers = {{
      {&makeLiquid<WagnerPruss>, &isOf<WagnerPruss>},
      {&makeLiquid<AnderkoH2O>, &isOf<AnderkoH2O>},
      {&makeLiquid<Hill>, &isOf<Hill>},
      {&makeLiquid<Saul>, &isOf<Saul>},
      {&makeLiquid<HGK>, &isOf<HGK>},
      {&makeLiquid<Keenan>, &isOf<Keenan>},
      {&makeDuan1992, &isOf<DuanH2O>},
  }};
  return makers;
}

std::unique_ptr<WaterEOS> newWaterModelLike(const WaterEOS& like)
{
  // The test also accepts classes derived from a model, so the first matching row decides.
  for (const WaterModelMaker& m : waterModelMakers())
    if (m.is(like))
      return m.make();
  return nullptr;
}

}  // namespace kaldux
