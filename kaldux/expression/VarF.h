#pragma once
// VarF: base of the monomial nodes of the mixing sums. It holds the block of m mole
// fractions x[0] .. x[m-1], which sit at variables start .. start + m - 1 of the variable
// vector ([T, V, x1 ... xm]: start 2). Its kinds (VarX2 .. VarX5) compute one monomial of
// the block at a time, x_i x_j ... for the index tuple their sum points them at.

#include <memory>

#include "kaldux/expression/Function.h"

namespace kaldux {

class VarF : public PolyVar {
public:
  VarF() = default;
  ~VarF() override;

  const char* getType() override;
  // 1 for the variables of the block.
  int isDependent(int v) override;
  // x[i] = v[start + i]; nothing unless the block lies inside the node's variables.
  void set_variable_values(double* v) override;

  // Number of x variables; allocates their values, zero-filled (again on a second call).
  void number_of_terms(int m);
  // Index of x[0] in the variable vector; after number_of_terms.
  void starting_index(int start);
  // Copies x[0] .. x[m-1] and clears the calculated mark.
  void set_xvariables(double* x);

  // The block test of isDependent, without the call.
  bool inBlock(int v) const { return start >= 0 && v >= start && v < end; }
  // True when the block is set and lies inside the node's n variables.
  bool blockFits() const { return xv && start >= 0 && end <= n; }
  int getNumberOfXVariables() const { return m; }
  int getStartingIndex() const { return start; }
  double xvalue(int i) const { return xv[i]; }

protected:
  int m = 0;
  std::unique_ptr<double[]> xv;
  int start = -1;
  int end = -1;
};

}  // namespace kaldux
