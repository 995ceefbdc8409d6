#include "kaldux/eos/duan/DuanH2O.h"

#include <cstdio>

namespace kaldux {

namespace {

constexpr double R = 8.31434;  // J/(mol K)

}  // namespace

DuanH2O::DuanH2O(int kind, int variant) : WaterEOS(1, kind, 0)
{
  auto* term = new Duan1;
  set_interaction(0, term);
  setUpWater("DMW H2O", 1.7e-5, 2e-4);
  if (variant != 0 && variant != 1) {
    std::fprintf(stderr, "DMW H2O: no constant set %d (0 or 1); the 1992 set is used\n",
                 variant);
    variant = 0;
  }
  variant_ = variant;
  term->set_parameters(kTc, criticalPressure(variant), constantSet(variant));
}

DuanH2O::~DuanH2O() = default;

double DuanH2O::criticalPressure(int variant)
{
  return variant == 1 ? R * kTc / kVcVariant1 * 1e-5 : Duan1::kWater.Pc;
}

Duan1::Constants DuanH2O::constantSet(int variant)
{
  if (variant != 1)
    return Duan1::kWater.a;
  Duan1::Constants a = kSecondWaterSet;
  const double alpha = a[12], beta = a[13], gamma = a[14];
  a[12] = gamma * alpha * alpha / beta;
  a[13] = gamma * alpha / beta;
  return a;
}

void DuanH2O::test(char)
{
  checkInfiniteVolumes(1e6, 273.15, 1473.15, 1, "1");
}

}  // namespace kaldux
