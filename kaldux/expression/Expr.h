#pragma once
// Families of node pointers under one to five indices (per component, per pair, per triple
// ... of components of a mixture term), and allocators of the same shapes.
//
// Expr1 .. Expr5 hold a slot for every non-increasing index tuple below their size
// (j <= i, k <= j, ...), all null at first, and name their elements after themselves
// ("a(12,10)"). They never own the nodes: the owner of the term creates, retains and deletes
// them. An index out of range (at or beyond the size, negative, or out of non-increasing
// order) is a programming error: the program ends with a diagnosis and exit status 1.

#include <string>
#include <vector>

namespace kaldux {

class Expression;

namespace detail {

// The storage and the checks shared by the containers of Rank indices.
template <int Rank>
class ExprFamily {
public:
  ExprFamily() = default;
  ExprFamily(const ExprFamily&) = delete;
  ExprFamily& operator=(const ExprFamily&) = delete;
  ~ExprFamily() = default;

  // Size of every index; allocates the slots, all null.
  void setSize(int n);
  int getSize() const { return size; }
  // Base name of the elements.
  void setName(const char* s);
  const char* getName() const;

protected:
  // Ends the program unless the tuple has a slot.
  void checkIndices(const int* index) const;
  // The slot of a tuple, after the check.
  Expression** slot(const int* index);
  // Names the node in the slot after the base name and the indices.
  void nameElement(const int* index);

private:
  std::vector<Expression*> elements;
  int size = 0;
  std::string name;
  bool named = false;
};

}  // namespace detail

class Expr1 : public detail::ExprFamily<1> {
public:
  Expression** operator()(int i);
  void check_index(int i) const;
  using ExprFamily::setName;
  void setName(int i);
};

class Expr2 : public detail::ExprFamily<2> {
public:
  Expression** operator()(int i, int j);
  void check_index(int i, int j) const;
  using ExprFamily::setName;
  void setName(int i, int j);
};

class Expr3 : public detail::ExprFamily<3> {
public:
  Expression** operator()(int i, int j, int k);
  void check_index(int i, int j, int k) const;
  using ExprFamily::setName;
  void setName(int i, int j, int k);
};

class Expr4 : public detail::ExprFamily<4> {
public:
  Expression** operator()(int i, int j, int k, int l);
  void check_index(int i, int j, int k, int l) const;
  using ExprFamily::setName;
  void setName(int i, int j, int k, int l);
};

class Expr5 : public detail::ExprFamily<5> {
public:
  Expression** operator()(int i, int j, int k, int l, int m);
  void check_index(int i, int j, int k, int l, int m) const;
  using ExprFamily::setName;
  void setName(int i, int j, int k, int l, int m);
};

// Zero-filled arrays of node pointers for owners that manage them themselves; each stores a
// new array of the shape into *array. Release them with the matching disposer.
void expression_allocate(Expression*** array, int n);
// One block of n(n+1)/2 pointers and n row pointers, row i at element i(i+1)/2.
void expression_sym2alloc(Expression**** array, int n);
// Three to five indices, separate arrays per row.
void expression_sym3alloc(Expression***** array, int n);
void expression_sym4alloc(Expression****** array, int n);
void expression_sym5alloc(Expression******* array, int n);

void expression_dispose(Expression** array);
void expression_dispose_sym2(Expression*** array, int n);
void expression_dispose_sym3(Expression**** array, int n);
void expression_dispose_sym4(Expression***** array, int n);
void expression_dispose_sym5(Expression****** array, int n);

}  // namespace kaldux
