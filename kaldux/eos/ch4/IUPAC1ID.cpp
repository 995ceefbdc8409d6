/*
 * Sets up a weighted sum of the six D functions that offsets the zero-density value of IUPAC1 in
 * fugacity mode. The root starts with zero weights, and calculate_fixed_parameters fills them
 * according to the mode.
 */
#include "kaldux/eos/ch4/IUPAC1ID.h"


namespace kaldux {

IUPAC1ID::IUPAC1ID()
{
  constexpr double gamma = IUPAC1::kGamma;
  y_[0] = 1.0 / (gamma + gamma);
  // With gamma = -0.98113911, y_0 is about -0.50961 and y_1 = y_0 (-1/gamma) about -0.51941.
  for (int k = 1; k < 6; ++k)
    y_[static_cast<size_t>(k)] = y_[static_cast<size_t>(k - 1)] * (-k / gamma);
  A = new Sum;
  A->number_of_terms(6);
  for (int k = 0; k < 6; ++k) {
    A->tiei(k, t.D(k));
    A->set_scalar(k, 0.0);
  }
  A->set_scalar(6, 0.0);
  A->setName("A");
  root = A;
  setModelName("IUPAC1 zero-density offset");
}

IUPAC1ID::~IUPAC1ID()
{
  delete A;
  A = nullptr;
  root = nullptr;
}

void IUPAC1ID::number_of_components(int count)
{
  if (!takesComponentCount(count, 1))
    return;
  sizeTemperatureVolumeGraph(1, {&t.t1()}, {});
}

// 5.92995 - sum y_k D_2k in fugacity mode, else 0; every weight set at every call
void IUPAC1ID::calculate_fixed_parameters()
{
  const bool on = fugacity_mode != 0;
  for (int k = 0; k < 6; ++k)
    A->set_scalar(k, on ? -y_[static_cast<size_t>(k)] : 0.0);
  A->set_scalar(6, on ? kFugacityConstant : 0.0);
  t.write(T);
}

}  // namespace kaldux
