#pragma once
// VenturiInteraction: the dynamic pressure of a fluid flowing with velocity v, as one more
// additive term of a = A/(RT):
//   a = (v^2 / (2 R T)) M ln V,   M = sum_i M_i x_i (kg/mol),
// so that Z = -v^2 M / (2 R T) and P = -rho v^2 / 2 with rho = M / V (kg/m3).
// A fluid phase built with its dynamic-pressure flag set holds one in the last slot of its
// term list; the model gives the component molar masses through setMolarWeights.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Linear.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class VenturiInteraction : public Interaction {
public:
  VenturiInteraction();
  ~VenturiInteraction() override;

  // The base sizing, the molar masses (all 0 until setMolarWeights) and the graph.
  void number_of_components(int n) override;
  // Copies n molar masses (kg/mol).
  void setMolarWeights(double* M);
  // Flow velocity in m/s; 0 until set, so that the term contributes nothing.
  void setVelocity(double v) { velocity = v; }
  // Molar-mass coefficients and v^2/2 from the current values.
  void calculate_fixed_parameters() override;

  double velocity = 0.0;  // m/s
  // Member nodes, operands declared before the nodes that link them.
  FVar RT;                // R T
  Inverse kineticEnergy;  // (v^2 / 2) / (R T)
  LineaX molarMass;       // sum_i M_i x_i
  FVar volumeNode;        // V (named apart from the volume setter of the term)
  Logarithm lnV;          // ln V
  Product massLnV;        // M ln V
  double* molarWeights = nullptr;
};

}  // namespace kaldux
