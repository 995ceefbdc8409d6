#pragma once
// IUPACDensityTerm: what the IUPAC equations of carbon dioxide and methane share as terms: the
// leaf -ln V, which gives a phase of the term alone Z = 1 at infinite volume, and a reduced
// density leaf W = V*/V - w0 with its powers W^2 .. W^10 (carbon dioxide: W = V*/V - 1,
// methane: omega = V*/V), written with their V derivatives by the volume hooks. A subclass
// builds the root over these and its temperature nodes, and deletes the root first in its
// destructor (releaseRoot), before its members go. V in m3/mol. One component only.
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class IUPACDensityTerm : public MultiParInteraction {
public:
  ~IUPACDensityTerm() override;

  // W and -ln V with their first and second V derivatives.
  void calculate_volume_dependent_parameters() override;
  // Their third and fourth V derivatives.
  void calculate_high_order_parameters() override;

protected:
  // The reducing volume V* (m3/mol) and the offset w0 of W = V*/V - w0; registers the term's
  // calculate_the_leaves as the debug link of the derivative checker.
  IUPACDensityTerm(double reducingVolume, double offset);

  // One component only (another count is refused, takesComponentCount): the graph
  // over [T, V, x_0], with the temperature leaf a function of T alone and W and -ln V of V.
  void sizeForOneComponent(int n, Operator& temperatureLeaf);
  // Deletes the root, which lets go of the members it links; the subclass calls it first in
  // its destructor.
  void releaseRoot();

  // --- Leaves and nodes, operands before the nodes that link them -------------------------
  Leaf mlogV;                 // -ln V
  Leaf W1;                    // W
  Square W2;
  Product Wp[8];              // W^3 .. W^10
  Expression* W[11] = {};     // W^k, k = 1 .. 10
  Sum* A = nullptr;           // the root, made by the subclass

private:
  double Vr_;                 // m3/mol
  double offset_;
};

}  // namespace kaldux
