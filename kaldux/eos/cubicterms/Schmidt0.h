#pragma once
// Schmidt0: the generic cubic attraction (CubicAttraction) over a and b nodes that the
// subclass makes before it calls build_parse_graph; temperature and volume enter through the
// leaves mRT = 1/(RT) (T derivatives in closed form) and twoV = 2V, written by the term. The
// leaves are marked as functions of T alone and V alone and the graph's dependencies are
// analysed once, so that an evaluation skips the derivatives a node does not have.
// Base of Soave1.
#include "kaldux/eos/cubicterms/CubicAttraction.h"
#include "kaldux/expression/Operator.h"

namespace kaldux {

class Schmidt0 : public CubicAttraction {
public:
  Schmidt0(double u, double w);
  ~Schmidt0() override;

  // The Interaction arrays, the root for n + 2 variables, the dependencies of mRT and twoV,
  // those of the subclass (specify_dependencies), then the analysis. The subclass calls it
  // last, once its own nodes are tied.
  void number_of_components(int n) override;
  // mRT = 1/(RT) with its T derivatives -1/(R T^2), 2/(R T^3), -6/(R T^4), 24/(R T^5).
  void calculate_fixed_parameters() override;
  // twoV = 2V, d(twoV)/dV = 2.
  void calculate_volume_dependent_parameters() override;
  // Marks the dependencies of the subclass's leaves; nothing here.
  virtual void specify_dependencies() {}

  Leaf* mRT = nullptr;
  Leaf* twoV = nullptr;

protected:
  // The graph over a and b (CubicAttraction) and the derivative checker's link.
  void build_parse_graph();
};

}  // namespace kaldux
