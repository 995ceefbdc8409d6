#pragma once
// Expression: a node of an expression graph over a vector of n variables. It carries one
// value and all its partial derivatives up to fourth order. Each unordered index tuple is
// stored once, with its indices in non-increasing order (i >= j >= k >= l); dvp serves the
// other orderings.
//
// Nodes are reference-counted by hand: a node starts with count 0, linking it as the operand
// or term of a unary, binary or sum node retains it, and that parent's destructor releases
// it (decrement, delete at zero). An owner that keeps a node as a data member, or needs it
// beyond the life of its parents, retains it once more for itself. Declare member nodes in
// the order they are built (operands before the nodes that link them), so that parents are
// destroyed before their operands.

#include <concepts>
#include <cstdio>
#include <memory>
#include <string>

namespace kaldux {

class Equation;

// Number of sorted index tuples whose first index is below i: the offset of the tuples
// starting with i in triangular storage of two, three and four indices.
constexpr int triangular2(int i) { return i * (i + 1) / 2; }
constexpr int triangular3(int i) { return triangular2(i) * (i + 2) / 3; }
constexpr int triangular4(int i) { return triangular3(i) * (i + 3) / 4; }

class Expression {
public:
  Expression() = default;
  virtual ~Expression();
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;

  // --- Sizing -----------------------------------------------------------------------
  // Sets the number of variables and allocates zero-filled storage for the derivatives of
  // order 1 to sDerivOrder; nothing happens when n is the current count. A different count
  // starts again from zero-filled storage.
  virtual void number_of_variables(int n);
  int getNumberOfVariables() const { return n; }

  // --- Accessors: addresses of the stored value and derivatives; indices in
  // non-increasing order, below n. Nothing is checked. -----------------------------------
  double* dv() { return &value; }
  double* dv(int i) { return d1 + i; }
  double* dv(int i, int j) { return d2 + triangular2(i) + j; }
  double* dv(int i, int j, int k) { return d3 + triangular3(i) + triangular2(j) + k; }
  double* dv(int i, int j, int k, int l)
  {
    return d4 + triangular4(i) + triangular3(j) + triangular2(k) + l;
  }
  double* operator()() { return dv(); }
  double* operator()(int i) { return dv(i); }
  double* operator()(int i, int j) { return dv(i, j); }
  double* operator()(int i, int j, int k) { return dv(i, j, k); }
  double* operator()(int i, int j, int k, int l) { return dv(i, j, k, l); }
  // The same entries for indices in any order.
  double* dvp(int i, int j);
  double* dvp(int i, int j, int k);
  double* dvp(int i, int j, int k, int l);
  // The entry of a list of 0 to 4 indices in any order (none: the value).
  double* dvTuple(const int* indices, int count);

  // --- Names ------------------------------------------------------------------------
  // Renaming a named node prints "Rename %s expression to %s ?" and still renames.
  void setName(const char* s);
  // The name, or "noname".
  const char* getName() const;

  // --- Reference counting -------------------------------------------------------------
  Expression* retain()
  {
    ++ref_count;
    return this;
  }
  int getRefCount() const { return ref_count; }
  // Gives up one reference of a node: decrement, delete at zero, clear the pointer. The release
  // step of a parent's destructor, and of an owner that retained a node it made on the heap.
  static void release(Expression*& node);

  // --- Support for node kinds ---------------------------------------------------------
  // Value to 0 and, for order 1 to 4, every stored entry of orders 1..order to 0.
  void clean(int order);
  // Value and, for order 1 to 4, the entries of orders 1..order from a node of the same count.
  void copy(Expression* source, int order);
  bool isCalculated() const { return calculated != 0; }
  // Marks the node computed for this pass: its owner wrote it (an implicit function's output
  // and v nodes); calculate then leaves it as it is.
  void setCalculated() { calculated = 1; }

  // --- Failure flag of evaluation (per thread) -----------------------------------------
  static void resetErrorFlag() { sError = 0; }
  static int hasFailed() { return sError != 0 ? 1 : 0; }

  // --- Debug link: the owner of the graph and its operation that recomputes the leaves at
  // a given variable vector (used by the derivative checker). Per thread; the last call
  // wins. An owner that registered itself calls clearDebugLink in its destructor. ---------
  static void setDebugLink(Equation* owner, void (Equation::*recompute)(double*));
  // Clears the link when it points to owner.
  static void clearDebugLink(const Equation* owner);
  static void set_variables_for_leaves(double* x);

  // --- Virtual operations -------------------------------------------------------------
  virtual const char* getType();
  virtual void initialize_the_graph();
  virtual void analyze_dependencies();
  virtual int isDependent(int i);
  virtual int hasLeaves();
  // Whether the subgraph may hold a node that reads the variable vector (a function of the
  // variables): set_variable_values need not descend where none does. 1 unless a kind knows
  // better.
  virtual int readsVariables();
  virtual void check_pointers(FILE* out);
  virtual void reset();
  virtual void set_variable_values(double* x);
  virtual void calculate(int order);
  virtual void calculate(int order, int index);

  virtual void tie1(Expression& u);
  virtual void tie2(Expression& u, Expression& v);
  // Links a list of terms (sum and power-mean nodes).
  template <class... Rest>
    requires(std::convertible_to<Rest, Expression*> && ...)
  void tie_(Expression* first, Rest... rest)
  {
    Expression* const nodes[] = {first, static_cast<Expression*>(rest)...};
    tieList(nodes, 1 + static_cast<int>(sizeof...(Rest)));
  }
  virtual void tie(int i, Expression& u);
  virtual void tiep1(Expression* u);
  virtual void tiep2(Expression* u, Expression* v);

  virtual void set_scalars1(double s);
  virtual void set_scalars2(double s1, double s2);
  virtual void set_scalars3(double s1, double s2, double s3);
  // Sets a list of scalars (sum coefficients, linear-form coefficients).
  template <class... Rest>
    requires(std::convertible_to<Rest, double> && ...)
  void set_scalars_(double first, Rest... rest)
  {
    const double values[] = {first, static_cast<double>(rest)...};
    setScalarList(values, 1 + static_cast<int>(sizeof...(Rest)));
  }

  // --- Printing and lookup -------------------------------------------------------------
  virtual void printFormula(FILE* out);
  virtual void printFormulas(FILE* out);
  virtual void printValue(FILE* out);
  virtual void printValues(FILE* out);
  virtual Expression* findByName(const char* s);

  static void indent() { sMargin += 4; }
  static void deindent() { sMargin -= 4; }
  // "Dependencies", the name, one line per variable with isDependent.
  void check_dependencies(FILE* out);
  // Warns on the standard error stream when the graph has leaves and no debug link.
  void checkDebugLink();

  // --- Finite-difference derivative checker: prints analytic and central-difference
  // derivatives side by side (ExpressionCheck.cpp). ---------------------------------------
  void check1(FILE* out, double* x, double* h);
  void check2(FILE* out, double* x, double* h);
  void check3(FILE* out, double* x, double* h);
  void check4(FILE* out, double* x, double* h);
  void checkall(FILE* out, double* x, double* h);
  // The graph evaluated at x (order 0, the leaves recomputed through the debug link), then
  // its values and its formulas.
  void printValuesAndFormulasAt(FILE* out, double* x);
  void check1(FILE* out, int index, double* x, double h);
  void check2(FILE* out, int index, double* x, double h);
  void check3(FILE* out, int index, double* x, double h);
  void check4(FILE* out, int index, double* x, double h);

  // --- Class-wide settings ----------------------------------------------------------------
  // Highest derivative order for which storage is allocated.
  static constexpr int sDerivOrder = 4;
  // Print margin in spaces.
  static thread_local int sMargin;
  // Nonzero once a node met a value outside its domain (only the logarithm sets it).
  static thread_local int sError;
  static thread_local Equation* sVarbox;
  static thread_local void (Equation::*sVarcalc)(double*);

protected:
  // Receivers of tie_ and set_scalars_; the base prints "not implemented".
  virtual void tieList(Expression* const* nodes, int count);
  virtual void setScalarList(const double* values, int count);

  // The step of initialize_the_graph into a child: a child that was not computed in the last
  // pass holds no mark below it (every kind stops there), so the call is left out.
  static void clearMarksOf(Expression* child)
  {
    if (child && child->calculated)
      child->initialize_the_graph();
  }
  // One reference less on e, which is not deleted here: true when that was its last one (the
  // count fell from 1 to 0), so that the caller deletes it once it no longer reads it.
  static bool dropReference(Expression* e) { return e->ref_count-- == 1; }
  // Name of a possibly missing operand.
  static const char* nameOf(const Expression* e) { return e ? e->getName() : "NULL"; }
  static void printMargin(FILE* out);
  // Order clamped to 0..4.
  static int clampOrder(int order) { return order < 0 ? 0 : (order > 4 ? 4 : order); }

  // Derivative entries as one block: d1 (n), d2, d3, d4 in this order.
  double* derivatives() { return d1; }
  const double* derivatives() const { return d1; }
  // The value and the derivative block of another node (an operand).
  static double valueOf(const Expression* e) { return e->value; }
  static const double* derivativesOf(const Expression* e) { return e->d1; }
  // True when e has the count of this node, so that its block has the same shape.
  bool sameShape(const Expression* e) const { return e->n == n; }
  // Number of stored entries of orders 1..order.
  int storedUpTo(int order) const { return entriesUpTo_[clampOrder(order)]; }
  // Offset in the derivative block of the pure entry of order 1..4 in variable t.
  int pureOffset(int order, int t) const
  {
    switch (order) {
    case 1:
      return t;
    case 2:
      return entriesUpTo_[1] + triangular2(t) + t;
    case 3:
      return entriesUpTo_[2] + triangular3(t) + triangular2(t) + t;
    default:
      return entriesUpTo_[3] + triangular4(t) + triangular3(t) + triangular2(t) + t;
    }
  }

  int n = 0;
  double value = 0.0;
  double* d1 = nullptr;
  double* d2 = nullptr;
  double* d3 = nullptr;
  double* d4 = nullptr;
  char calculated = 0;
  int ref_count = 0;

private:
  void checkWithDifferences(FILE* out, int order, double* x, double* h);
  void checkOneVariable(FILE* out, int order, int index, double* x, double h);

  std::unique_ptr<double[]> storage_;
  // Number of stored derivative entries of orders 1..k, k = 0..4.
  int entriesUpTo_[5] = {0, 0, 0, 0, 0};
  std::string name_;
  bool named_ = false;
};

}  // namespace kaldux
