#include "kaldux/fluid/VenturiInteraction.h"

#include "kaldux/numeric/Allocate.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

}  // namespace

// a = kineticEnergy * massLnV = (v^2 / (2 R T)) * (M ln V)
VenturiInteraction::VenturiInteraction()
{
  // the term keeps its member nodes: no release by a parent may delete them
  RT.retain();
  kineticEnergy.retain();
  molarMass.retain();
  volumeNode.retain();
  lnV.retain();
  massLnV.retain();
  RT.setName("RT");
  kineticEnergy.setName("kineticEnergy");
  molarMass.setName("molarMass");
  volumeNode.setName("volume");
  lnV.setName("lnV");
  massLnV.setName("massLnV");

  Product* product = new Product;
  product->setName("venturi");
  root = product;
  product->tie2(kineticEnergy, massLnV);
  kineticEnergy.tie1(RT);
  massLnV.tie2(molarMass, lnV);
  lnV.tie1(volumeNode);
}

VenturiInteraction::~VenturiInteraction()
{
  // the heap root goes first; it gives back its references to the member nodes
  delete root;
  root = nullptr;
  delete[] molarWeights;
}

void VenturiInteraction::number_of_components(int count)
{
  const int before = n;
  Interaction::number_of_components(count);
  if (n == before && molarWeights)
    return;
  delete[] molarWeights;
  molarWeights = allocate(n);
  RT.setVariableIndex(0);
  RT.set_scalars2(R, 0);
  volumeNode.setVariableIndex(1);
  molarMass.defineXVariables(2, n);
  root->number_of_variables(n + 2);
}

void VenturiInteraction::setMolarWeights(double* M)
{
  if (!M || !molarWeights)
    return;
  for (int i = 0; i < n; ++i)
    molarWeights[i] = M[i];
}

void VenturiInteraction::calculate_fixed_parameters()
{
  for (int i = 0; i < n; ++i)
    molarMass.set_scalar(i, molarWeights[i]);
  kineticEnergy.set_scalars1(0.5 * velocity * velocity);
}

}  // namespace kaldux
