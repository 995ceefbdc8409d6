#pragma once
// Dispersion0: the dispersion (perturbation) term of the Anderko-Pitzer equation of state for
// a mixture of n components (Anderko and Pitzer 1993),
//
//   A/(RT) = K (a d + acb d2 + adb2 d3 + aeb3 d4)
//          = -(1/(RT)) (a/V + acb/(4V^2) + adb2/(16V^3) + aeb3/(64V^4)),  R = 8.31434 J/(mol K)
//
// with four mixing sums over sorted index tuples (first index largest), each tuple weighted by
// its multiplicity:
//
//   a    = sum x_i x_j alpha_ij,             alpha_ii = a_i,   alpha_ij = bpa_ij (a_i a_j)^(1/2)
//   acb  = sum x_i x_j x_k gamma_ijk,        gamma_iii = b_iii ac_i,
//                                            gamma_ijk = b_ijk (ac_i ac_j ac_k)^(1/3) bpc_ijk
//   adb2 = sum x_i..x_l delta_ijkl,          delta = b_ijkl^2 (ad_i ad_j ad_k ad_l)^(1/4) bpd
//   aeb3 = sum x_i..x_m epsilon_ijklm,       epsilon = b_ijklm^3 (ae_i .. ae_m)^(1/5) bpe
//   b_i1..ik = ((b_i1^(1/3) + .. + b_ik^(1/3)) / k)^3,
//
// ac_i = a_i c_i, ad_i = a_i d_i, ae_i = a_i e_i. The cube and fifth roots keep the sign of a
// negative product; the square and fourth roots have no real value there. a_i in J m3/mol2,
// b_i in m3/mol, the rest pure numbers; T in K, V in m3/mol.
//
// Set-up: preAllocateComponentsNumber(n) makes the arrays and the per-tuple nodes; a subclass
// then supplies, as nodes of T, every a_i, c_i, d_i, e_i (or the products ac_i, ad_i, ae_i),
// the covolumes b_i and the factors of the unlike tuples (bpa, bpc, bpd, bpe); then
// number_of_components(n) computes the covolume combinations and links the coefficients of
// the sums. A function or factor missing at that point is named on the standard error stream
// ("<model>: no factor for tuple (2,1,0)"), nothing is linked to it, the term stays unbuilt
// and every evaluation fails (the term's flag). The subclass sizes the root once the term is
// built.
//
// The temperature hook fails the evaluation where a coefficient has no real value at T (a
// negative base of a fractional power in a function or factor, a negative product under the
// square or fourth root): the check evaluates the functions and factors once per temperature.
//
// Ownership: the member nodes are named and held once; every per-tuple node and every node of
// the subclass (made through makeNode) live in one owning list, in the order they were made.
// The destructor deletes the root (made on the heap), then the members go (the sums, still
// held, only free their arrays), then the list.
#include <vector>

#include "kaldux/expression/Expr.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/expression/SumX2.h"
#include "kaldux/expression/SumX3.h"
#include "kaldux/expression/SumX4.h"
#include "kaldux/expression/SumX5.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class Dispersion0 : public Attraction {
public:
  Dispersion0();
  ~Dispersion0() override;

  // Makes the arrays for n >= 1 components and every per-tuple node, and sizes the four sums
  // (block n from variable 2). A term prepares once: a second call prints a message and
  // changes nothing.
  void preAllocateComponentsNumber(int n);
  // Sizes the Interaction part for n components, then, on a term prepared for n, the covolume
  // combinations and the graph of the coefficients. Another n, or an unprepared term, gets a
  // message and stays unbuilt.
  void number_of_components(int n) override;
  // b3, b4 and b5 from b.
  void calculate_covolumes();
  // Links the per-tuple nodes into the coefficients of the four sums and hands the arrays to
  // the sums; reports every missing function or factor instead of linking it.
  void build_parse_graph();
  // K depends on T only, the volume leaves on V only (call after sizing the root, before the
  // analysis).
  void specify_dependencies();

  // K with its T derivatives to second order and the mole fractions of the sums; fails a term
  // that is not built or whose coefficients have no real value at T.
  void calculate_fixed_parameters() override;
  // d, d2, d3, d4 with their V derivatives to second order.
  void calculate_volume_dependent_parameters() override;
  // Third and fourth derivatives of K and of the volume leaves.
  void calculate_high_order_parameters() override;

  int preparedComponents() const { return prepared_; }
  bool isBuilt() const { return built_; }

protected:
  // A new node of the kind for the owning list, named.
  template <class Node>
  Node* makeNode(const char* name)
  {
    return nodes_.make<Node>(name);
  }

  // --- Filled by the subclass between preparation and number_of_components ----------------
  double* b = nullptr;           // covolumes b_i, m3/mol
  Expr1 ai, ci, di, ei;          // a_i, c_i, d_i, e_i
  Expr1 aci, adi, aei;           // ac_i, ad_i, ae_i (made here when left empty)
  Expr2 bpa;                     // pairs i > j
  Expr3 bpc;                     // unequal triples
  Expr4 bpd;                     // unequal quadruples
  Expr5 bpe;                     // unequal quintuples

private:
  // The covolume combinations of the tuples.
  double*** b3 = nullptr;
  double**** b4 = nullptr;
  double***** b5 = nullptr;
  // Coefficients of the sums, handed to them by build_parse_graph.
  Expression*** aij = nullptr;
  Expression**** acq = nullptr;
  Expression***** adq = nullptr;
  Expression****** aeq = nullptr;
  bool handed_ = false;  // the sums own the four arrays above
  // Per-tuple nodes.
  Expr2 aijp, aijr;
  Expr2 ac2, ad2, ae2;
  Expr3 ac3, acr, acp, ad3, ae3;
  Expr4 ad4, adr, adp, ae4;
  Expr5 ae5, aer, aep;

  void makeTupleNodes();
  // Links the nodes of component i; false when one of its functions is missing.
  bool linkComponent(int i);
  // The factor of a tuple, or a message naming the tuple and null.
  Expression* factor(Expression* f, std::initializer_list<int> tuple);
  void disposeArrays();
  // Whether every coefficient of the sums has a real value at the current T.
  bool coefficientsDefined();

  int prepared_ = 0;   // n of the preparation
  bool built_ = false;
  bool complete_ = true;  // no function or factor was missing
  std::vector<Expression*> domainNodes_;  // the functions and factors, each once
  std::vector<double> aValues_, adValues_;  // a_i and ad_i at the last domain check
  double checkedT_ = 0;   // temperature of the last domain check
  bool checked_ = false;
  bool defined_ = false;  // its outcome

  // --- Member nodes, operands before the nodes that link them -------------------------------
  OwnedNodes nodes_;
  Leaf K;       // -1/(RT)
  Leaf d;       // 1/V
  Leaf d2;      // 1/(4V^2)
  Leaf d3;      // 1/(16V^3)
  Leaf d4;      // 1/(64V^4)
  SumX2 a;
  SumX3 acb;
  SumX4 adb2;
  SumX5 aeb3;
  Product A1;   // a d
  Product A2;   // acb d2
  Product A3;   // adb2 d3
  Product A4;   // aeb3 d4
  Sum A0;       // A1 + A2 + A3 + A4
  Product* A = nullptr;  // the root: K A0
};

}  // namespace kaldux
