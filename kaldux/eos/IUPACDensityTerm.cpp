/*
 * Builds the powers of the reduced density as a chain of nodes over one leaf, W1. The volume hooks
 * write only W1 and mlogV; the second-order hook has to run for the values, as the high-order one
 * adds just the third and fourth derivatives.
 */
#include "kaldux/eos/IUPACDensityTerm.h"

#include <cstdio>

#include "kaldux/expression/OwnedNodes.h"

namespace kaldux {

IUPACDensityTerm::IUPACDensityTerm(double reducingVolume, double offset)
    : Vr_(reducingVolume), offset_(offset)
{
  W2.tie1(W1);
  W[1] = &W1;
  W[2] = &W2;
  for (int k = 3; k <= 10; ++k) {
    Wp[k - 3].tie2(*W[k - 1], W1);
    W[k] = &Wp[k - 3];
  }
  char name[24];
  for (int k = 1; k <= 10; ++k) {
    std::snprintf(name, sizeof name, "W%d", k);
    nameAndHold({{W[k], name}});
  }
  nameAndHold({{&mlogV, "mlogV"}});
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

IUPACDensityTerm::~IUPACDensityTerm()
{
  releaseRoot();
}

void IUPACDensityTerm::releaseRoot()
{
  // Clearing both pointers lets the base destructor call this again after a subclass has done so.
  delete A;
  A = nullptr;
  root = nullptr;
}

void IUPACDensityTerm::sizeForOneComponent(int count, Operator& temperatureLeaf)
{
  if (!takesComponentCount(count, 1))
    return;
  sizeTemperatureVolumeGraph(1, {&temperatureLeaf}, {&W1, &mlogV});
}

// W = V*/V - w0 and -ln V = ln(1/V), to second order here and to fourth in the high-order hook
void IUPACDensityTerm::calculate_volume_dependent_parameters()
{
  W1.writeInversePower(1, Vr_, V, 1, 0, 2);
  *W1.dv() -= offset_;
  mlogV.writeLogReciprocal(1, 1.0, V, 0, 2);
}

void IUPACDensityTerm::calculate_high_order_parameters()
{
  W1.writeInversePower(1, Vr_, V, 1, 3, 4);
  mlogV.writeLogReciprocal(1, 1.0, V, 3, 4);
}

}  // namespace kaldux
