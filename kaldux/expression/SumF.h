#pragma once
// SumF: base of the mixing sums SumX2 .. SumX5, expression nodes whose value is
//     S = sum over the sorted index tuples t of the x block of w(t) E(t) M(t),
// E(t) the coefficient expression tied to the tuple (any node of the graph, usually a
// function of temperature), M(t) the monomial of the tuple and w(t) the number of orderings
// of its indices. The node carries S with every partial derivative up to fourth order.
//
// The degree classes walk the tuples; for each they point the monomial node at it, set the
// current coefficient, take both factors' storage (select) and call a driver, which adds
// w E M and its derivatives (the general Leibniz rule of a product, one stored entry per
// kernel call) to the sum's own storage. Entries with a variable on which neither the
// coefficient nor the tuple's monomial depends are zero; the drivers leave them out unless
// the pruning is switched off, which leaves only the sum's dependency flags.

#include <memory>

#include "kaldux/expression/Operator.h"
#include "kaldux/expression/VarF.h"

namespace kaldux {

class SumF : public MultOp {
public:
  SumF();
  ~SumF() override;

  const char* getType() override;
  // Sizes the block: number_of_xvariables(m).
  void number_of_terms(int m) override;

  // Kernels: add the current product's contribution, times w, to one stored entry; indices
  // in descending order.
  //   S      += w E M
  //   S_a    += w (E_a M + M_a E)
  //   S_ab   += w (E_ab M + M_ab E + E_b M_a + E_a M_b)
  //   S_abc  += w (E_abc M + M_abc E + E_c M_ab + E_b M_ac + E_bc M_a + E_a M_bc + E_ac M_b
  //                + E_ab M_c)
  //   S_abcd += w (the sixteen products E_P M_Q over the splits of {a, b, c, d} into P, Q)
  virtual void calculate_value(double w);
  virtual void calculate_d(double w, int a);
  virtual void calculate_d2(double w, int a, int b);
  virtual void calculate_d3(double w, int a, int b, int c);
  virtual void calculate_d4(double w, int a, int b, int c, int d);

  virtual void number_of_xvariables(int m) = 0;
  virtual void starting_index(int start) = 0;
  virtual void set_xvariables(double* x) = 0;

  // Takes the values and the derivative storage of the current coefficient and of the
  // monomial node, and the variables the drivers visit for this tuple.
  void select();
  // Drivers: the current product with every derivative up to order 0 .. 4 ...
  void calculate0(double w) { drive(0, w); }
  void calculate1(double w) { drive(1, w); }
  void calculate2(double w) { drive(2, w); }
  void calculate3(double w) { drive(3, w); }
  void calculate4(double w) { drive(4, w); }
  // ... or with the pure derivatives in variable a only (no flag is tested).
  void calculate0(double w, int a) { driveAlong(0, w, a); }
  void calculate1(double w, int a) { driveAlong(1, w, a); }
  void calculate2(double w, int a) { driveAlong(2, w, a); }
  void calculate3(double w, int a) { driveAlong(3, w, a); }
  void calculate4(double w, int a) { driveAlong(4, w, a); }

  // On (the default), a tuple's drivers visit only the flagged variables on which its
  // coefficient or its monomial depends; off, every flagged variable. The numbers are the same.
  void set_tuple_pruning(bool on) { pruning_ = on; }

protected:
  // The driver of an order (clamped to 0 .. 4).
  void drive(int order, double w);
  void driveAlong(int order, double w, int a);
  // The list of visited variables, sized with the node.
  void sizeWork();

  std::unique_ptr<VarF> monomial;
  Expression* current = nullptr;
  double coefficientValue = 0.0;
  double monomialValue = 0.0;
  // derivative storage of the current coefficient (E) and of the monomial (M), by order
  const double* E1 = nullptr;
  const double* M1 = nullptr;
  const double* E2 = nullptr;
  const double* M2 = nullptr;
  const double* E3 = nullptr;
  const double* M3 = nullptr;
  const double* E4 = nullptr;
  const double* M4 = nullptr;

  // Offsets of an entry in the storage of its order (indices in descending order), from
  // tables of the triangular numbers made with the node's storage.
  int at2(int a, int b) const { return t2_[a] + b; }
  int at3(int a, int b, int c) const { return t3_[a] + t2_[b] + c; }
  int at4(int a, int b, int c, int d) const { return t4_[a] + t3_[b] + t2_[c] + d; }

private:
  std::unique_ptr<int[]> triangular_;
  const int* t2_ = nullptr;
  const int* t3_ = nullptr;
  const int* t4_ = nullptr;
  bool pruning_ = true;
  std::unique_ptr<int[]> visited_;
  int visitedCount_ = 0;
  const int* visitedList_ = nullptr;
};

}  // namespace kaldux
