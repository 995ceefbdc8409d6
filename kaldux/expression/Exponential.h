#pragma once
// Exponential and logarithm of one operand u:
//   Exponential  c0 + c1 exp(c2 u)
//   Logarithm    c + a ln(u + b)
// The logarithm is the one node that detects a domain error: for u <= -b it raises the
// failure flag of the evaluating thread (Expression::hasFailed), marks itself computed and
// keeps the value and derivatives of its previous evaluation.

#include "kaldux/expression/Operator.h"

namespace kaldux {

class Exponential : public UnOp {
public:
  Exponential() = default;
  ~Exponential() override;
  const char* getType() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  // Additive constant, multiplier, factor of u in the exponent.
  void set_scalars3(double c0, double c1, double c2) override;
  void printFormula(FILE* out) override;

private:
  double function(double uv, int order, double f[4]) const;
  double c0 = 0.0;
  double c1 = 0.0;
  double c2 = 1.0;
};

class Logarithm : public UnOp {
public:
  Logarithm() = default;
  ~Logarithm() override;
  const char* getType() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  // Multiplier, shift added to u, additive constant.
  void set_scalars3(double a, double b, double c) override;
  void printFormula(FILE* out) override;

private:
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
};

}  // namespace kaldux
