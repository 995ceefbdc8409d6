#pragma once
// Selector: the conditional node ( x < 0 ) ? u : v. It takes the value and every derivative
// of u when the condition x is negative and those of v otherwise (also for a NaN x); it is a
// step function of x, whose derivatives never enter. Only the branch taken is evaluated.
// The node neither retains nor releases its children: their owner keeps them alive.

#include "kaldux/expression/Operator.h"

namespace kaldux {

class Selector : public Operator {
public:
  Selector() = default;
  ~Selector() override;

  // Links the condition, then the two branches; nothing is retained.
  virtual void tie3(Expression& x, Expression& u, Expression& v);
  void tiep3(Expression* x, Expression* u, Expression* v);

  void number_of_variables(int n) override;
  const char* getType() override;
  void initialize_the_graph() override;
  // The union of the branches' dependencies; the condition adds none.
  void analyze_dependencies() override;
  void check_pointers(FILE* out) override;
  void reset() override;
  void set_variable_values(double* values) override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void printFormula(FILE* out) override;
  void printFormulas(FILE* out) override;
  void printValues(FILE* out) override;
  // This node, then the search in u, then in v; the condition is not searched.
  Expression* findByName(const char* s) override;

private:
  Expression* u = nullptr;
  Expression* v = nullptr;
  Expression* x = nullptr;
};

}  // namespace kaldux
