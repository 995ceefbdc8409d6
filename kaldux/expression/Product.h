#pragma once
// Multiplicative nodes over two operands u and v:
//   Product   k u v
//   Division  k u / v; an undefined value (0/0) becomes 0 with every derivative 0.
// Derivatives by the Leibniz rule; those of the division are those of k u w, w = 1/v. When
// the two operands depend on disjoint sets of variables (a factor of delta times a factor of
// tau), each entry is a single product of the operands' entries (DisjointLeibniz).

#include <memory>

#include "kaldux/expression/Operator.h"

namespace kaldux {

class Product : public BinOp {
public:
  Product() = default;
  ~Product() override;
  const char* getType() override;
  // The analysis of BinOp; then the table of a product of disjoint operands.
  void analyze_dependencies() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void set_scalars1(double k) override;
  void printFormula(FILE* out) override;

private:
  double k = 1.0;
  DisjointLeibniz disjoint_;
};

class Division : public BinOp {
public:
  Division() = default;
  ~Division() override;
  const char* getType() override;
  // Sizes the node and its work block for the derivatives of 1/v.
  void number_of_variables(int n) override;
  // The analysis of BinOp; then the table of a quotient of disjoint operands.
  void analyze_dependencies() override;
  void calculate(int order) override;
  void calculate(int order, int index) override;
  void set_scalars1(double k) override;
  void printFormula(FILE* out) override;

private:
  // The derivatives of 1/v into the work block.
  void reciprocal(double w, int order, int index);
  double k = 1.0;
  std::unique_ptr<double[]> inverse_;
  int inverseSize_ = 0;
  DisjointLeibniz disjoint_;
};

}  // namespace kaldux
