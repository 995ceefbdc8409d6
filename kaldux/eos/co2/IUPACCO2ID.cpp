#include "kaldux/eos/co2/IUPACCO2ID.h"


namespace kaldux {

IUPACCO2ID::IUPACCO2ID() : c_(IUPAC::zeroDensityCoefficients())
{
  A = new Sum;
  A->number_of_terms(6);
  for (int j = 1; j <= 6; ++j) {
    A->tiei(j - 1, Y.power(j));
    A->set_scalar(j - 1, 0.0);
  }
  A->set_scalar(6, 0.0);
  A->setName("A");
  root = A;
  setModelName("IUPAC CO2 zero-density offset");
}

IUPACCO2ID::~IUPACCO2ID()
{
  delete A;
  A = nullptr;
  root = nullptr;
}

void IUPACCO2ID::number_of_components(int count)
{
  if (!takesComponentCount(count, 1))
    return;
  sizeTemperatureVolumeGraph(1, {&Y.leaf()}, {});
}

// -(c0 + c1 Y + ... + c6 Y^6) in fugacity mode, else 0; every weight set at every call
void IUPACCO2ID::calculate_fixed_parameters()
{
  const double sign = fugacity_mode ? -1.0 : 0.0;
  for (int j = 1; j <= 6; ++j)
    A->set_scalar(j - 1, sign * c_[static_cast<size_t>(j)]);
  A->set_scalar(6, sign * c_[0]);
  Y.write(T);
}

}  // namespace kaldux
