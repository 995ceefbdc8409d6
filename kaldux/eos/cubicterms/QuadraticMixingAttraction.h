#pragma once
// QuadraticMixingAttraction: a Schmidt0 cubic attraction whose mixture parameters follow the
// one-parameter quadratic rules,
//
//   a = sum_ij x_i x_j a_ij,  a_ii = a_i(T),  a_ij = (1 - kaij)(a_i a_j)^(1/2),
//   b = sum_ij x_i x_j b_ij,  b_ii = b_i,     b_ij = (1 - kbij)(b_i + b_j)/2,
//
// a a SumX2 whose coefficients are the nodes "aij" (the diagonal the component node "ai"
// itself, off the diagonal bpa(i,j) aijr(i,j), aijr = aijp^0.5, aijp = ai(i) ai(j), bpa the
// leaf 1 - kaij), b a LineaX2 with the coefficients b_ij. kaij acts at once through its leaf;
// kbij through the mixing rules, which every evaluation applies.
//
// The pair layout of Soave1, StryjekVera and Ruvek, which differ in the node a_i(T) of each
// component only: the subclass makes it in makeComponentAttraction.
#include <cstdio>
#include <vector>

#include "kaldux/eos/cubicterms/CovolumeTerm.h"
#include "kaldux/eos/cubicterms/Schmidt0.h"
#include "kaldux/expression/Expr.h"
#include "kaldux/expression/Linear.h"
#include "kaldux/expression/SumX2.h"

namespace kaldux {

class QuadraticMixingAttraction : public CovolumeTerm<Schmidt0> {
public:
  // The nodes a and b, the containers "ai", "aij", "bpa", "aijp", "aijr" and the graph.
  QuadraticMixingAttraction(double u, double w);
  ~QuadraticMixingAttraction() override;

  // Builds the per-component and pair nodes once for n components, then sizes the term
  // (Schmidt0). A later call with another count changes nothing and says so.
  void number_of_components(int n) override;
  // The mole fractions into a and b, the mixing rules, 1/(RT).
  void calculate_fixed_parameters() override;
  // Per component "bi %lg ai %lg", then per pair j <= i "aij %lg  bpa %lg  bij %lg ", then
  // "a %lg  b %lg", at the term's state.
  void print_parameters(std::FILE* file) override;
  // The pair leaves bpa(i, j), j < i, depend on no variable.
  void specify_dependencies() override;
  // b_ii = b_i and b_ij = (1 - kbij)(b_i + b_j)/2 into the coefficients of b.
  void apply_mixing_rules() override;

  // kaij of the pair in either order: the leaf bpa holds 1 - kaij. An index outside the term
  // is refused (checkComponentIndex: a message, the failure flag).
  void set_binary_interaction_kaij(int i, int j, double k);
  // kbij of the pair in either order, and b_ij = (1 - k)(b_i + b_j)/2.
  void set_binary_interaction_kbij(int i, int j, double k);

  SumX2* aSum = nullptr;     // the node a
  LineaX2* bForm = nullptr;  // the node b
  Expr1 ai;
  Expr2 aij;
  Expr2 bpa;
  Expr2 aijp;
  Expr2 aijr;
  std::vector<std::vector<double>> kaij, kbij;  // n by n, symmetric
  std::vector<std::vector<double>> bij;         // lower triangle, row i holding j <= i

protected:
  // The node a_i(T) of component c, made with new (the sum a holds it) after the nodes of
  // components 0 .. c - 1; nodes below it are the subclass's to hold.
  virtual Expression* makeComponentAttraction(int c) = 0;

  // A new node of the term for component c, held by the term, in the container (sized to the
  // term's n on first use) under the container's name.
  template <class Node>
  Node* makeComponentNode(Expr1& container, int c)
  {
    if (container.getSize() != n)
      container.setSize(n);
    Node* node = nodes_.make<Node>(nullptr);
    *container(c) = node;
    container.setName(c);
    return node;
  }
};

}  // namespace kaldux
