#pragma once
// Hillid: the temperature-only ideal-gas part of the Hill water model, the separate ideal-gas
// term of the fluid (the volume dependence ln(Vc/V) belongs to HillRes). With tau = Tc/T and
// theta = T/Tc = 1/tau, Tc = 647.067 K:
//
//   A0(T) = C1 tau + C2 + C3 theta + C4 theta^2 + C5 theta^3 + C6 theta^4 + (C8 - C7 tau) ln tau
//
// In fugacity mode (Interaction::fugacity_mode) the leaf holds the constant -ln Vc, with which
// the phase's fugacity coefficient becomes ln phi = A_res + Z - 1 - ln Z (A_res the residual
// part of HillRes). The graph is one leaf (the root, on the heap), a function of T alone for
// any number of components.
#include "kaldux/fluid/IdealLeaf.h"

namespace kaldux {

class Hillid : public IdealLeaf {
public:
  // C1 .. C8
  static constexpr double kC[8] = {7.07501275112, -8.34240569963, -0.36460138, -0.036897043,
                                   0.003033815,   0.000390109,    0.11359287,  2.4131785};

  Hillid();
  ~Hillid() override;

  // The ordinary form with its T derivatives to fourth order, or in fugacity mode -ln Vc with
  // derivatives 0.
  void calculate_fixed_parameters() override;
};

}  // namespace kaldux
