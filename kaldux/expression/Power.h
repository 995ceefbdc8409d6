#pragma once
// Power-law functions of one operand u:
//   Square    k u^2
//   Cube      k u^3
//   Inverse   k / u
//   Inverse2  k / u^2
//   Power     c + a u^p
//   Powo      c + a powo(u, p), a power that keeps the sign of u
// None guards its domain: 1/0 gives infinities and a negative u with a non-integer p gives
// NaN (Power), which pass on to the parents.

#include "kaldux/expression/Operator.h"

namespace kaldux {

// |x|^p
double powe(double x, double p);
// Sign-keeping power: -((-x)^p) for x < 0, x^p otherwise.
double powo(double x, double p);

class Square : public UnOp {
public:
  Square() = default;
  ~Square() override;
  const char* getType() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void set_scalars1(double k) override;
  void printFormula(FILE* out) override;

private:
  void factors(double uv, int order, double f[4]);
  double k = 1.0;
};

class Cube : public UnOp {
public:
  Cube() = default;
  ~Cube() override;
  const char* getType() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void set_scalars1(double k) override;
  void printFormula(FILE* out) override;

private:
  void factors(double uv, int order, double f[4]);
  double k = 1.0;
};

class Inverse : public UnOp {
public:
  Inverse() = default;
  ~Inverse() override;
  const char* getType() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void set_scalars1(double k) override;
  void printFormula(FILE* out) override;

private:
  void factors(double uv, int order, double f[4]);
  double k = 1.0;
};

// k / u^2; k stays 1 (the kind has no setter).
class Inverse2 : public UnOp {
public:
  Inverse2() = default;
  ~Inverse2() override;
  const char* getType() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void printFormula(FILE* out) override;

private:
  void factors(double uv, int order, double f[4]);
  double k = 1.0;
};

class Power : public UnOp {
public:
  Power() = default;
  ~Power() override;
  const char* getType() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  // Multiplier, exponent, additive constant.
  void set_scalars3(double a, double p, double c) override;
  void printFormula(FILE* out) override;

private:
  void factors(double uv, int order, double f[4]);
  double a = 1.0;
  double p = 1.0;
  double c = 0.0;
};

class Powo : public UnOp {
public:
  Powo() = default;
  ~Powo() override;
  const char* getType() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  // Multiplier, exponent, additive constant.
  void set_scalars3(double a, double p, double c) override;
  void printFormula(FILE* out) override;

private:
  void factors(double uv, int order, double f[4]);
  double a = 1.0;
  double p = 1.0;
  double c = 0.0;
};

}  // namespace kaldux
