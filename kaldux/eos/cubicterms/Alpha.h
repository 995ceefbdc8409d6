#pragma once
// Alpha: base of the alpha-function nodes of the cubic attraction terms, a node of the
// temperature alone (variable 0 of [T, V, x]) with the scalars of one component: its critical
// temperature Tc (K), the value ac at Tc (units of the attraction parameter) and a slope m.
// The subclass evaluates the function.
#include "kaldux/expression/Function.h"

namespace kaldux {

class Alpha : public PolyVar {
public:
  Alpha() = default;
  ~Alpha() override;

  const char* getType() override;
  // 1 for variable 0 only.
  int isDependent(int k) override;
  // The variable values, then the temperature x[0].
  void set_variable_values(double* x) override;

  // T (K); clears the calculated mark.
  void temperature(double T);
  // ac, Tc (K) and m, in this order; clears the calculated mark.
  void set_scalarsx(double ac, double Tc, double m);

  double T = 0;
  double Tc = 0;
  double ac = 0;
  double m = 0;
};

}  // namespace kaldux
