#pragma once
// Operator bases of the expression graph: nodes with per-variable dependency flags
// (Operator), one operand (UnOp), two operands (BinOp), a counted list of terms (MultOp),
// and the node whose value and derivatives its owner writes (Leaf).
//
// Evaluation of a graph, once built, sized (number_of_variables on the root) and analysed
// (analyze_dependencies on the root, after the leaves' specify_variable_dependency):
//   root.initialize_the_graph(); root.set_variable_values(x); Expression::resetErrorFlag();
//   write the leaves through dv(); root.calculate(order);  read root.dv(...); hasFailed().
// Every node is computed once per pass; derivatives involving a variable on which a node
// does not depend are never written and keep their zero.

#include <initializer_list>
#include <memory>

#include "kaldux/expression/DerivativeRules.h"
#include "kaldux/expression/Expression.h"

namespace kaldux {

class Operator : public Expression {
public:
  Operator() = default;
  ~Operator() override;

  // Sizes the node; allocates the dependency flags, all 1, the first time.
  void number_of_variables(int n) override;
  const char* getType() override;
  int isDependent(int i) override;
  // isDependent for the kinds of this family, without the call.
  bool dependsOn(int i) const { return i >= 0 && i < flagCount_ && dependency[i] != 0; }
  // 1 until the analysis has found no function of the variables in the subgraph.
  int readsVariables() override;
  // Sets the flag of variable i (0: the node does not depend on it). Owners call it on their
  // leaves after sizing and before the analysis; ignored before sizing.
  void specify_variable_dependency(int i, char flag);

protected:
  // Rebuilds the list of dependent variables from the flags.
  void dependenciesChanged();
  // Part of the analysis: the subgraph reads the variables when one of the children does; a
  // missing child counts as one that does, so that handing down the variables reports it.
  template <class Children>
  void noteVariableReaders(const Children& children)
  {
    int reads = 0;
    for (Expression* child : children)
      reads |= child ? child->readsVariables() : 1;
    readsVariables_ = reads ? 1 : 0;
  }
  VariableSet dependentVariables() const { return {dependent_.get(), dependentCount_}; }

  // Calls f(e) with the offset e in the derivative block of every stored entry of orders
  // 1..order whose indices all lie among the node's dependent variables.
  template <class F>
  void forEachDependentEntry(int order, F&& f) const;

  std::unique_ptr<int[]> dependency;
  // Indices of the variables with a nonzero flag, increasing.
  std::unique_ptr<int[]> dependent_;
  int dependentCount_ = 0;
  // Offsets of the entries whose indices all lie among the dependent variables, those of
  // order 1 first, then 2, 3 and 4; dependentUpTo_[k] of them have an order up to k. Null
  // when the node depends on every variable (every stored entry is one of them).
  std::unique_ptr<int[]> dependentEntries_;
  int dependentUpTo_[5] = {0, 0, 0, 0, 0};
  char analyzed = 0;
  // 0 once the analysis found that no node below reads the variable vector.
  char readsVariables_ = 1;

private:
  int flagCount_ = 0;
};

class UnOp : public Operator {
public:
  UnOp() = default;
  ~UnOp() override;

  void number_of_variables(int n) override;
  const char* getType() override;
  void initialize_the_graph() override;
  void analyze_dependencies() override;
  int hasLeaves() override;
  void check_pointers(FILE* out) override;
  void reset() override;
  void set_variable_values(double* x) override;
  // Link check only: reports a missing operand.
  void calculate(int order) override;
  void calculate(int order, int index) override;
  // Links the operand and retains it.
  void tie1(Expression& e) override;
  void tiep1(Expression* e) override;
  void printFormula(FILE* out) override;
  void printFormulas(FILE* out) override;
  void printValues(FILE* out) override;
  Expression* findByName(const char* s) override;

protected:
  // The link check: reports a missing operand; true when it is missing.
  bool unlinked() { return !u && reportUnlinked(); }
  // Prints the link-check message; true.
  bool reportUnlinked();
  // The node's derivatives of orders 1..order from those of u by the chain rule, with the
  // derivatives f1..f4 of the node's function at the value of u.
  void applyChainRule(int order, const double f[4])
  {
    if (sameShape(u))
      chainRule(derivatives(), derivativesOf(u), f, order, n, dependentVariables());
  }
  // The same along variable t only.
  void applyChainRuleAlong(int order, int t, const double f[4])
  {
    if (sameShape(u))
      chainRuleAlong(derivatives(), derivativesOf(u), f, order, n, t);
  }
  // Evaluation of a function of the operand: the link check (reported when checkLink, else
  // silent), the mark, the operand, then value = fn(u, order, f) with the derivatives
  // f1..f(order) of the function, and the chain rule.
  template <class Fn>
  void evaluateFunction(int order, bool checkLink, Fn&& fn)
  {
    if ((checkLink ? unlinked() : !u) || calculated)
      return;
    order = clampOrder(order);
    u->calculate(order);
    double f[4] = {0, 0, 0, 0};
    value = fn(valueOf(u), order, f);
    if (order >= 1)
      applyChainRule(order, f);
    calculated = 1;
  }
  template <class Fn>
  void evaluateFunctionAlong(int order, int index, bool checkLink, Fn&& fn)
  {
    if ((checkLink ? unlinked() : !u) || calculated)
      return;
    u->calculate(order, index);
    const int along = order >= 1 && dependsOn(index) ? clampOrder(order) : 0;
    double f[4] = {0, 0, 0, 0};
    value = fn(valueOf(u), along, f);
    if (along >= 1)
      applyChainRuleAlong(along, index, f);
    calculated = 1;
  }

  Expression* u = nullptr;
};

class BinOp : public Operator {
public:
  BinOp() = default;
  ~BinOp() override;

  void number_of_variables(int n) override;
  const char* getType() override;
  void initialize_the_graph() override;
  void analyze_dependencies() override;
  int hasLeaves() override;
  void check_pointers(FILE* out) override;
  void reset() override;
  void set_variable_values(double* x) override;
  // Link check only: reports a missing operand.
  void calculate(int order) override;
  void calculate(int order, int index) override;
  // Links both operands and retains them.
  void tie2(Expression& a, Expression& b) override;
  void tiep2(Expression* a, Expression* b) override;
  // Releases both operands (deleting one whose count falls to 0) and leaves the node unlinked:
  // an owner that must free the operands before the node itself goes.
  void untie();
  void printFormula(FILE* out) override;
  void printFormulas(FILE* out) override;
  void printValues(FILE* out) override;
  Expression* findByName(const char* s) override;

protected:
  // The link check: reports a missing operand once; true when one is missing.
  bool unlinked() { return (!u || !v) && reportUnlinked(); }
  // Prints the link-check message; true.
  bool reportUnlinked();

  Expression* u = nullptr;
  Expression* v = nullptr;
};

class MultOp : public Operator {
public:
  MultOp() = default;
  ~MultOp() override;

  // Stores the number of terms; kinds allocate their term storage.
  virtual void number_of_terms(int count);
  int getNumberOfTerms() const { return m; }

protected:
  int m = 0;
};

// A node whose value and derivatives its owner writes through dv(); it computes nothing.
class Leaf : public Operator {
public:
  Leaf() = default;
  ~Leaf() override;

  const char* getType() override;
  int hasLeaves() override;
  // 0: the owner writes a leaf; it never reads the variable vector.
  int readsVariables() override;
  void set_variable_values(double* x) override;
  void printFormula(FILE* out) override;

  // Closed forms of one variable x = variable `index` of the vector, written as the value and
  // the pure derivatives along that variable to fourth order (other entries untouched; the
  // leaf must be sized):
  //   c / x         derivatives -c/x^2, 2c/x^3, -6c/x^4, 24c/x^5
  //   ln(c / x)     derivatives -1/x, 1/x^2, -2/x^3, 6/x^4
  //   c / x^p       (p >= 1) the k-th derivative c (-1)^k p (p + 1) ... (p + k - 1) / x^(p + k)
  // The last two write only the orders `from` to `to` (0 is the value), for owners that write
  // the third and fourth derivatives in their high-order hook.
  void writeReciprocal(int index, double c, double x);
  void writeLogReciprocal(int index, double c, double x, int from = 0, int to = 4);
  void writeInversePower(int index, double c, double x, int p, int from = 0, int to = 4);

private:
  // The pure entry of order 0 to 4 along variable `index`.
  double* pureEntry(int index, int order);
  // Entries d[from] .. d[to] of the five along variable `index`.
  void writePure(int index, const double d[5], int from, int to);
};

// --- Implementation of the template -------------------------------------------------------

template <class F>
void Operator::forEachDependentEntry(int order, F&& f) const
{
  order = clampOrder(order);
  if (!dependentEntries_) {
    // the node depends on every variable: every stored entry
    const int end = storedUpTo(order);
    for (int e = 0; e < end; ++e)
      f(e);
    return;
  }
  const int* entries = dependentEntries_.get();
  const int end = dependentUpTo_[order];
  for (int k = 0; k < end; ++k)
    f(entries[k]);
}

}  // namespace kaldux
