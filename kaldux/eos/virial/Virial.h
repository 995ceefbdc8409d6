#pragma once
// Virial: the gas truncated after the second virial coefficient as an expression-graph term,
//
//   a = A/(RT) = -ln V + B/V,   Z = 1 + B/V (the ideal gas included),
//
// over [T, V, x] (K, m3/mol). B (m3/mol) is, in the binary variant (0), the quadratic mixing
// rule x1^2 B11 + 2 x1 x2 B12 + x2^2 B22 with constant pair coefficients, and in the pure-gas
// variant (1) the quadratic B(T) = c1 T + c2 T^2 + c3.
//
// Member nodes are named and retained, declared operands first so that parents are destroyed
// before their operands. The root "A" and the node "B" live on the free store: the root is
// deleted first, and "B", whose only parent is "Bv", goes with "Bv", before the nodes it reads.
#include <initializer_list>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class Virial : public Interaction {
public:
  enum Variant { kBinary = 0, kPureGas = 1 };

  // A variant other than 0 or 1 is refused with a message and the failure flag: the term then
  // takes no component count, and every evaluation of it fails.
  explicit Virial(int variant);
  ~Virial() override;

  // n must be 2 in the binary variant and 1 in the pure-gas variant: any other count is refused
  // (takesComponentCount: a message, the failure flag, the term unsized). Sizes the graph for n + 2 variables, sets the default coefficients
  // (binary: B11 1.0, B12 1.4, B22 2.0; pure gas: those of nitrogen, 1.48e-7, 0, -4.8526e-5)
  // and analyses the graph.
  void number_of_components(int n) override;
  // Three doubles u1, u2, u3: B11, B12, B22 (binary) or c1, c2, c3 of B(T) (pure gas).
  void set_virial_parameters(double u1, ...);
  // The same with a checked count: other than three values, a message and nothing stored.
  void set_virial_parameters(std::initializer_list<double> values);
  // Self-check at 300 K and 1.8e-5 m3/mol (binary: x = (0.9, 0.1)): links, values and the
  // derivatives against differences, on the standard output.
  void test();

  // The node "B" (m3/mol), for reports.
  Expression* virialCoefficient() { return B; }

  int variant = kBinary;
  double Bij[3] = {};  // B11, B12, B22 of the binary variant, m3/mol

private:
  void setCoefficients(double u1, double u2, double u3);

  FVar _V;
  FVar _T;
  Square _T2;
  Logarithm mLogV;
  Division Bv;
  Expression* B = nullptr;  // LineaX2 (binary) or Sum2 (pure gas), owned through Bv
};

}  // namespace kaldux
