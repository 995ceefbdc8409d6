// FluidPhase::getEOS: the models that a short name stands for.
#include <cstring>
#include <memory>

#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

enum class Model { WagnerPruss, AnderkoH2O, Anderko };

struct Entry {
  const char* name;
  Model model;
  // Read for Model::Anderko entries only; the others carry 0.
  int systemCode;  // of the salt-water-gas model
};

constexpr Entry kEntries[] = {
    {"wagner", Model::WagnerPruss, 0},  {"hnc", Model::Anderko, 21},
    {"hn", Model::Anderko, 10},         {"hk", Model::Anderko, 13},
    {"hnk", Model::Anderko, 31},        {"NaCl", Model::Anderko, 4},
    {"KCl", Model::Anderko, 5},         {"AnderkoH2O", Model::AnderkoH2O, 0},
};

}  // namespace

// Returns a new liquid-phase model that the caller owns, or null for a null or unknown name. Names
// must match exactly, case included.
FluidPhase* FluidPhase::getEOS(const char* name)
{
  if (!name)
    return nullptr;
  for (const Entry& e : kEntries) {
    if (std::strcmp(e.name, name) != 0)
      continue;
    switch (e.model) {
    case Model::WagnerPruss: return new WagnerPruss(kLiquid);
    case Model::AnderkoH2O: return new AnderkoH2O(kLiquid);
    case Model::Anderko: {
      auto model = std::make_unique<Anderko>(kLiquid);
      model->setSystemCode(static_cast<char>(e.systemCode));
      // setSystemCode reports a refusal only through the configured system, so it is compared
      // here. Code 31 of "hnk" is not among those Anderko implements: the comparison fails, the
      // unique_ptr deletes the model and the caller gets null.
      return model->configuredSystem() == e.systemCode ? model.release() : nullptr;
    }
    }
  }
  return nullptr;
}

}  // namespace kaldux
