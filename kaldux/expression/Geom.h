#pragma once
// Geom: the power mean of m expressions,
//   c + a ((1/m) sum_i powo(u_i, p))^(1/p),
// with the sign-keeping power powo, also for the outer power, so that a negative inner sum
// gives the same value at every order. Needs p != 0. The node neither retains nor releases its
// children: their owner keeps them alive. number_of_terms comes first, then the children,
// then number_of_variables.

#include <memory>
#include <vector>

#include "kaldux/expression/Operator.h"

namespace kaldux {

class Geom : public MultOp {
public:
  Geom() = default;
  ~Geom() override;

  // m empty child slots.
  void number_of_terms(int count) override;
  // Child i = e; nothing is retained.
  void tiei(int i, Expression& e);
  void tieip(int i, Expression* e);
  // Multiplier, exponent, additive constant.
  void set_scalars3(double a, double p, double c) override;

  void number_of_variables(int n) override;
  const char* getType() override;
  void initialize_the_graph() override;
  void analyze_dependencies() override;
  void check_pointers(FILE* out) override;
  void set_variable_values(double* values) override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void printFormula(FILE* out) override;
  void printFormulas(FILE* out) override;
  Expression* findByName(const char* s) override;

protected:
  // tie_: children 0 .. m-1 in order; nothing is retained.
  void tieList(Expression* const* nodes, int count) override;

private:
  bool complete() const;
  // Adds powo(u_i, p) of every child to S and, when along is 1..4, its derivatives (all
  // dependent tuples when index < 0, else the pure ones in index).
  void accumulate(int along, int index);
  // Value and derivatives of the node from S.
  void finish(int along, int index);

  std::vector<Expression*> children;
  double a = 1.0;
  double p = 0.0;
  double c = 0.0;
  // The inner sum S = sum_i powo(u_i, p): its value and derivative block.
  double sum_ = 0.0;
  std::unique_ptr<double[]> sumDerivatives_;
  int sumSize_ = 0;
};

}  // namespace kaldux
