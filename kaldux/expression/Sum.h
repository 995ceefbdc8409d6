#pragma once
// Linear combinations of nodes with constant coefficients:
//   Sum1  a u + b
//   Sum2  a u + b v + c
//   Sum   c0 u0 + c1 u1 + ... + c(m-1) u(m-1) + cm
// Their derivatives are the same combinations of the operands' derivatives. All three retain
// the nodes they link and release them when destroyed.

#include <vector>

#include "kaldux/expression/Operator.h"

namespace kaldux {

class Sum1 : public UnOp {
public:
  Sum1() = default;
  ~Sum1() override;

  void calculate(int order) override;
  void calculate(int order, int index) override;
  // Factor of u, constant.
  void set_scalars2(double a, double b) override;
  void printFormula(FILE* out) override;

private:
  double a = 1.0;
  double b = 0.0;
};

class Sum2 : public BinOp {
public:
  Sum2() = default;
  ~Sum2() override;

  void calculate(int order) override;
  void calculate(int order, int index) override;
  // Factors of u and v, constant.
  void set_scalars3(double a, double b, double c) override;
  void printFormula(FILE* out) override;

private:
  double a = 1.0;
  double b = 1.0;
  double c = 0.0;
};

class Sum : public MultOp {
public:
  Sum() = default;
  ~Sum() override;

  // m empty term slots and m + 1 coefficients (all 0), the constant last.
  void number_of_terms(int count) override;
  // Slot i = e, retained; the node that was there is not released.
  void tiei(int i, Expression& e);
  void tieip(int i, Expression* e);
  // c[0..m] from values[0..m].
  void set_scalarsx(double* values);
  // c[i] = value; i = m sets the constant.
  void set_scalar(int i, double value);

  void number_of_variables(int n) override;
  void initialize_the_graph() override;
  void analyze_dependencies() override;
  int hasLeaves() override;
  void check_pointers(FILE* out) override;
  void reset() override;
  void set_variable_values(double* x) override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void printFormula(FILE* out) override;
  void printFormulas(FILE* out) override;
  void printValues(FILE* out) override;
  Expression* findByName(const char* s) override;

protected:
  // tie_: exactly m terms, in slot order, each retained.
  void tieList(Expression* const* nodes, int count) override;
  // set_scalars_: exactly m + 1 coefficients, the constant last.
  void setScalarList(const double* values, int count) override;

private:
  // Reports every empty slot; true when there is one.
  bool reportEmptySlots();

  std::vector<Expression*> terms;
  std::vector<double> c = {0.0};
};

}  // namespace kaldux
