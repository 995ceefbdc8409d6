#pragma once
// The water models that the preferences offer, by water-model number: the name stored under
// the preference "eos", the label a document shows, and the one place that builds a model
// object of a number (always as a liquid phase).
#include <array>
#include <memory>
#include <string_view>

#include "kaldux/water/WaterEOS.h"

namespace tavol {

struct WaterModelInfo {
  int number;
  const char* storedName;  // under "eos"
  const char* label;       // shown by the document
  // K: between these two temperatures the model's states are not water's (Hill, about its own
  // critical point), so its saturation is water's only below the first; 0 and 0 where it has
  // no such band
  double notWaterFrom = 0;
  double notWaterTo = 0;
};

constexpr int kWaterModelCount = 7;
constexpr int kReferenceWaterModel = 0;  // Wagner & Pruss (IAPWS-95)

const std::array<WaterModelInfo, kWaterModelCount>& waterModels();

// Any number outside 0 to 6 means the reference model.
int normalizedWaterModelNumber(int number);
// The number of a stored name (compared case-sensitively); any other text gives 0.
int waterModelNumberOfName(std::string_view storedName);
const char* waterModelStoredName(int number);
const char* waterModelLabel(int number);

// Whether this version of the program can build the model: the preferences list the others
// disabled.
bool isWaterModelAvailable(int number);

// A new model object of the number, built as a liquid phase, or null when this version cannot
// build that model yet.
std::unique_ptr<kaldux::WaterEOS> createWaterModel(int number);

}  // namespace tavol
