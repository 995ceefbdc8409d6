#pragma once
// VdWr2: the covolume repulsion -ln(V - b) of a binary whose pair covolume follows a step in
// temperature,
//   b = x0^2 b0 + 2 x0 x1 b01(T) + x1^2 b1 (a SumX2),  b01 = (1 - kbij(T))(b0 + b1)/2,
//   kbij(T) = (l1 + l2)/2 + (l2 - l1)/2 tanh(X/2),  X = (T - Tb)/dTb,
// with tanh(X/2) = (e^X - 1)/(e^X + 1) built into the graph, so that every temperature
// derivative of b is exact.
#include "kaldux/eos/cubicterms/TemperatureStep.h"
#include "kaldux/eos/cubicterms/VdWr.h"
#include "kaldux/expression/SumX2.h"

namespace kaldux {

class VdWr2 : public VdWr {
public:
  VdWr2();
  ~VdWr2() override;

  // Two components only: another count is refused (takesComponentCount: "Can handle only
  // two-component systems" on the standard error stream, the term unsized and failed). Makes
  // the coefficient nodes of b and sizes.
  void number_of_components(int n) override;
  // X (clamped to [-40, 40], its T derivative 1/dTb), the pure covolumes and the scalars of
  // b01 and kbij.
  void calculate_fixed_parameters() override;
  // l1 and l2, the low- and high-temperature limits of kbij, Tb its centre (K) and dTb its
  // width (K); i and j are not used (one pair). A width that is 0 or not finite is refused
  // with a message and nothing is stored.
  void set_binary_interaction_kbij(int i, int j, double l1, double l2, double Tb, double dTb);

protected:
  // X depends on T alone, the pure covolumes on no variable.
  void specify_dependencies() override;

public:
  // The step starts at kbij = 0 at every temperature.
  double l1 = 0, l2 = 0, Tb = 0, dTb = 1;

  // The coefficient nodes of b over the step of kbij(T).
  SteppedCovolumes covolumes;

private:
  SumX2* covolumeSum_ = nullptr;
};

}  // namespace kaldux
