#pragma once
// Polynomial forms over a contiguous block of L variables of the variable vector, in
// practice the mole fractions x_0 .. x_(L-1) of a term (block starting at index 2 of
// [T, V, x1 ... xn]):
//   LineaX   sum_i c_i x_i
//   LineaX2  sum over all ordered pairs C_ij x_i x_j   (C stored once per pair i >= j)
//   LineaX3  sum over all ordered triples C_ijk x_i x_j x_k   (stored once per i >= j >= k)
// with their exact derivatives (none above the degree of the form). They are leaves of the
// graph that depend on the variables of their block only.

#include <memory>

#include "kaldux/expression/Function.h"

namespace kaldux {

class Linear : public PolyVar {
public:
  Linear() = default;
  // A form that is still retained gives up one reference; its storage goes with it.
  ~Linear() override;

  const char* getType() override;
  // 1 for first <= i < first + L.
  int isDependent(int i) override;
  // Block values from the variable vector.
  void set_variable_values(double* values) override;
  // The block: its first variable and its length; each form allocates its coefficients,
  // all 0. Before or after number_of_variables.
  virtual void defineXVariables(int first, int length);
  // Copies the L block values from x and clears the calculated mark.
  void set_xvariables(double* x);

protected:
  // True when the block lies inside the variable vector of a sized node.
  bool blockFits() const { return first >= 0 && first + L <= n && x; }
  double coefficient(int position) const { return coefficients[position]; }

  int L = 0;
  int numberOfCoefficients = 0;
  std::unique_ptr<double[]> x;
  std::unique_ptr<double[]> coefficients;
  int first = -1;
};

class LineaX : public Linear {
public:
  LineaX() = default;
  ~LineaX() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void printFormula(FILE* out) override;
  void defineXVariables(int first, int length) override;
  // c_i = c.
  void set_scalar(int i, double c);

protected:
  // set_scalars_: c_0 .. c_(L-1), then the calculated mark is cleared.
  void setScalarList(const double* values, int count) override;

private:
  double formValue() const;
};

class LineaX2 : public Linear {
public:
  LineaX2() = default;
  ~LineaX2() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void printFormula(FILE* out) override;
  void defineXVariables(int first, int length) override;
  // C_ij = c, indices in either order.
  void set_scalar(int i, int j, double c);
  // Position of the pair i >= j.
  static int idx(int i, int j) { return triangular2(i) + j; }

private:
  double C(int i, int j) const { return i >= j ? coefficient(idx(i, j)) : coefficient(idx(j, i)); }
  double formValue() const;
  void clear(int order);
};

class LineaX3 : public Linear {
public:
  LineaX3() = default;
  ~LineaX3() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void printFormula(FILE* out) override;
  void defineXVariables(int first, int length) override;
  // C_ijk = c, indices in any order.
  void set_scalar(int i, int j, int k, double c);
  // Position of the triple i >= j >= k.
  static int idx(int i, int j, int k) { return triangular3(i) + triangular2(j) + k; }

private:
  double C(int i, int j, int k) const;
  double formValue() const;
  void clear(int order);
};

}  // namespace kaldux
