#pragma once
// CubicAttraction: what the generic cubic attraction terms Schmidt and Schmidt0 share. For a
// cubic equation P = RT/(V - b) - a/(V^2 + u b V + w b^2), of which the repulsion is the
// covolume term (VdWr), the attraction contributes
//
//   a/(RT) term = (a/(b R T)) (1/s) ln((2V + (u - s) b)/(2V + (u + s) b)),  s = sqrt(u^2 - 4w),
//
// a the mixture attraction parameter (Pa m6/mol2), b the mixture covolume (m3/mol), R =
// 8.31434 J/(mol K). Its volume derivative is a/(RT (V^2 + u b V + w b^2)): the pressure
// contribution is -a/(V^2 + u b V + w b^2). u = 1, w = 0 is Soave-Redlich-Kwong, u = 2,
// w = -1 Peng-Robinson.
//
// The mixture nodes a and b are made by the subclasses; the phases read them here. Constants
// with u^2 - 4w <= 0 leave the function undefined: the constructor says so and every
// evaluation of the term fails.
//
// Nodes: every node lives on the heap, named and held once by the term (the coefficients of a
// mixing sum are held by that sum, which releases them). The destructor deletes the root
// first, then gives up the term's references.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class CubicAttraction : public Attraction {
public:
  CubicAttraction(double u, double w);
  ~CubicAttraction() override;

  // Nothing but the refusal of undefined constants: the evaluation then fails.
  void calculate_fixed_parameters() override;

  // False when u^2 - 4w <= 0 (or not a number).
  bool constantsDefined() const { return delta > 0; }

  // The mixture nodes a and b with their first derivatives at the term's T and mole fractions
  // (the temperature hook run, the rest of the graph not evaluated): then a() = *a->dv(),
  // da/dT = *a->dv(0), da/dx_i = *a->dv(2 + i), and the same of b. False, with `failed` set,
  // when the term cannot be evaluated there. The access of the phases that solve the cubic
  // themselves.
  bool evaluateMixtureParameters();

  double u = 0, w = 0;
  double delta = 0;          // u^2 - 4w
  Expression* a = nullptr;   // mixture attraction parameter, Pa m6/mol2
  Expression* b = nullptr;   // mixture covolume, m3/mol

  Product* A0 = nullptr;     // ab A1
  Division* ab = nullptr;    // a/b
  Logarithm* A1 = nullptr;   // (1/s) ln(A2)
  Division* A2 = nullptr;    // A3/A4
  Sum2* A3 = nullptr;        // c volume + (u - s) b
  Sum2* A4 = nullptr;        // c volume + (u + s) b

protected:
  // True when the term was sized already (for sizedFor > 0 components): another count is
  // refused with a message.
  bool sizedAlready(int count, int sizedFor) const;
  // The hooks, then the whole graph to first order at the term's state, for a printout; false
  // when the term cannot be evaluated.
  bool evaluateToFirstOrder();

  // The root "A" = mRT A0 and the graph above over a and b, with c times the volume node
  // (2 V for c = 2 with the volume itself, 2V with c = 1).
  void tieCubicGraph(Expression& mRT, Expression& volume, double c);

  OwnedNodes nodes_;
};

}  // namespace kaldux
