#pragma once
// Nodes computed directly from the variable vector of the graph (for a fluid term
// [T, V, x1 ... xn]), without operands and without dependency flags:
//   Function  the common base
//   MonoVar   a function of one variable of the vector
//   FVar      a x + b of one variable
//   KVar      the constant K
//   PolyVar   a function of the whole vector (base of the forms over a block of variables)

#include <memory>

#include "kaldux/expression/Expression.h"

namespace kaldux {

class Function : public Expression {
public:
  Function() = default;
  ~Function() override;
  const char* getType() override;
};

class MonoVar : public Function {
public:
  MonoVar() = default;
  ~MonoVar() override;

  // Links the node to variable k of the vector.
  void setVariableIndex(int k) { index = k; }
  int getVariableIndex() const { return index; }
  // Reports a node not linked to a variable.
  void check_pointers(FILE* out) override;
  // x = values[index]; nothing while unlinked.
  void set_variable_values(double* values) override;

protected:
  double x = 0.0;
  int index = -1;
};

class FVar : public MonoVar {
public:
  FVar() = default;
  ~FVar() override;

  const char* getType() override;
  int isDependent(int i) override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  // Slope and offset.
  void set_scalars2(double a, double b) override;
  void printFormula(FILE* out) override;

private:
  double a = 1.0;
  double b = 0.0;
};

class KVar : public MonoVar {
public:
  KVar() = default;
  ~KVar() override;

  const char* getType() override;
  int isDependent(int i) override;
  void check_pointers(FILE* out) override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void set_scalars1(double K) override;
  void printFormula(FILE* out) override;

private:
  double K = 0.0;
};

class PolyVar : public Function {
public:
  PolyVar() = default;
  ~PolyVar() override;

  // Sizes the node and its copy of the variable vector.
  void number_of_variables(int n) override;
  // Copies the n values of the vector.
  void set_variable_values(double* values) override;

protected:
  std::unique_ptr<double[]> variables;
};

}  // namespace kaldux
