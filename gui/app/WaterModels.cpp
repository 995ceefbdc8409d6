#include "gui/app/WaterModels.h"

#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/duan/DuanH2O.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/Hill.h"
#include "kaldux/water/Keenan.h"
#include "kaldux/water/Saul.h"
#include "kaldux/water/WagnerPruss.h"

namespace tavol {

const std::array<WaterModelInfo, kWaterModelCount>& waterModels()
{
  static const std::array<WaterModelInfo, kWaterModelCount> models = {{
      {0, "WagnerPruss", "Wagner & Pruss"},
      // the two models of the salt-water-gas family take the ideal gas of IAPWS-95
      {1, "AnderkoPitzer", "Anderko H2O (IAPWS-95 ideal gas)"},
      // against IAPWS-95, densities within 0.25 % and Cv within 2 % below 530 K and above
      // 740 K; between them its near-critical part is not water's
      {2, "Hill", "Hill (below 530 K)", kaldux::Hill::kNotWaterFrom, kaldux::Hill::kNotWaterTo},
      {3, "SaulWagner", "Saul and Wagner"},
      {4, "HaarGallagherKell", "Haar-Gallagher-Kell"},
      {5, "Keenan", "Keenan"},
      {6, "Duan", "Duan (IAPWS-95 ideal gas)"},
  }};
  return models;
}

int normalizedWaterModelNumber(int number)
{
  return number >= 0 && number < kWaterModelCount ? number : kReferenceWaterModel;
}

int waterModelNumberOfName(std::string_view storedName)
{
  for (const WaterModelInfo& m : waterModels())
    if (storedName == m.storedName)
      return m.number;
  return kReferenceWaterModel;
}

const char* waterModelStoredName(int number)
{
  return waterModels()[static_cast<std::size_t>(normalizedWaterModelNumber(number))].storedName;
}

const char* waterModelLabel(int number)
{
  return waterModels()[static_cast<std::size_t>(normalizedWaterModelNumber(number))].label;
}

namespace {

using WaterModelFactory = std::unique_ptr<kaldux::WaterEOS> (*)();

template <class Model>
std::unique_ptr<kaldux::WaterEOS> makeLiquidModel()
{
  return std::make_unique<Model>(kaldux::kLiquid);
}

// The one switch of the water models: a model is available when it has a factory here.
WaterModelFactory waterModelFactory(int number)
{
  switch (normalizedWaterModelNumber(number)) {
    case kReferenceWaterModel:
      return &makeLiquidModel<kaldux::WagnerPruss>;
    case 1:
      return &makeLiquidModel<kaldux::AnderkoH2O>;
    case 2:
      return &makeLiquidModel<kaldux::Hill>;
    case 3:
      return &makeLiquidModel<kaldux::Saul>;
    case 4:
      return &makeLiquidModel<kaldux::HGK>;
    case 5:
      return &makeLiquidModel<kaldux::Keenan>;
    case 6:
      // the 1992 water constants
      return [] {
        return std::unique_ptr<kaldux::WaterEOS>(
            std::make_unique<kaldux::DuanH2O>(kaldux::kLiquid, 0));
      };
    default:
      // every number of the preferences has its case above
      return nullptr;
  }
}

}  // namespace

bool isWaterModelAvailable(int number)
{
  return waterModelFactory(number) != nullptr;
}

std::unique_ptr<kaldux::WaterEOS> createWaterModel(int number)
{
  const WaterModelFactory factory = waterModelFactory(number);
  return factory ? factory() : nullptr;
}

}  // namespace tavol
