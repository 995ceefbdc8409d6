#include "gui/app/WaterModels.h"

#include "kaldux/water/Hill.h"
#include "kaldux/water/WaterModelMakers.h"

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
static_assert(kWaterModelCount == kaldux::kWaterModelMakerCount);

// A model is available when the library builds it (kaldux::waterModelMakers, in the order of
// the numbers).
WaterModelFactory waterModelFactory(int number)
{
  return kaldux::waterModelMakers()[static_cast<std::size_t>(normalizedWaterModelNumber(number))]
      .make;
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
