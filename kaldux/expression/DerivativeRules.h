#pragma once
// Derivatives up to fourth order of composed functions, on derivative blocks laid out as in
// Expression: d1 (n entries), then d2, d3, d4, each sorted tuple i >= j >= k >= l once.
//
// Chain rule of F = f(u), with f1..f4 the derivatives of f at u:
//   F_i    = f1 u_i
//   F_ij   = f1 u_ij + f2 u_i u_j
//   F_ijk  = f1 u_ijk + f2 (u_ij u_k + u_ik u_j + u_jk u_i) + f3 u_i u_j u_k
//   F_ijkl = f1 u_ijkl
//          + f2 (u_ijk u_l + u_ijl u_k + u_ikl u_j + u_jkl u_i + u_ij u_kl + u_ik u_jl + u_il u_jk)
//          + f3 (u_ij u_k u_l + u_ik u_j u_l + u_il u_j u_k + u_jk u_i u_l + u_jl u_i u_k
//                + u_kl u_i u_j)
//          + f4 u_i u_j u_k u_l
// Leibniz rule of F = k u v: the sum over every split of the tuple between u and v.

#include <memory>

namespace kaldux {

// The variables whose tuples are written: increasing indices below n.
struct VariableSet {
  const int* index;
  int count;
};

// Writes (Add: adds to) the entries of orders 1..order of F = f(u) over the tuples of vars.
void chainRule(double* F, const double* U, const double f[4], int order, int n,
               VariableSet vars);
void chainRuleAdd(double* F, const double* U, const double f[4], int order, int n,
                  VariableSet vars);
// The pure entries of orders 1..order in variable t only.
void chainRuleAlong(double* F, const double* U, const double f[4], int order, int n, int t);
void chainRuleAlongAdd(double* F, const double* U, const double f[4], int order, int n, int t);

// Writes the entries of orders 1..order of F = k u v over the tuples of vars; u and v are
// the operands' values, U and V their blocks.
void leibnizRule(double* F, double k, double u, const double* U, double v, const double* V,
                 int order, int n, VariableSet vars);
void leibnizRuleAlong(double* F, double k, double u, const double* U, double v,
                      const double* V, int order, int n, int t);

// The Leibniz rule of F = k u v when u and v depend on disjoint sets of variables (a factor
// of delta times a factor of tau): of the terms of an entry only one does not vanish, u's
// entry of the tuple's indices among u's variables times v's entry of the others (or an
// operand's value where the tuple has none of its indices). The table of those pairs is
// built once, after the dependency analysis; each entry then costs one product.
class DisjointLeibniz {
public:
  // Builds the table for a node of n variables that depends on vars, with ofU[i] nonzero for
  // the variables of u; the others are v's. No table unless each operand has a variable.
  void build(int n, VariableSet vars, const char* ofU);
  void clear();
  // True when a table for n variables is there.
  bool ready(int n) const { return table_ && n_ == n; }
  // Writes the entries of orders 1..order. False when one of them is not finite: then an
  // infinite or undefined number of an operand may meet one of the zeros the table leaves
  // out, and the general rule must write the entries.
  bool apply(double* F, double k, double u, const double* U, double v, const double* V,
             int order) const;

private:
  // Offsets of an entry of the node and of its two factors; -1 stands for a value.
  struct Split {
    int entry;
    int u;
    int v;
  };
  std::unique_ptr<Split[]> table_;
  // Number of entries of order up to k, k = 0..4 (the table runs order by order).
  int upTo_[5] = {0, 0, 0, 0, 0};
  int n_ = -1;
};

// --- Implicit functions ----------------------------------------------------------------------
// The terms below sum over the partitions P of an index tuple S (k = 1..4 indices, any order)
// into blocks; u_B is the derivative of u in the indices of block B.
class Expression;

// Implicit-function rule for F(u(w), w) = 0, F a graph over [u_0 .. u_(nu-1), w_0 ...]: the
// k-th total derivative of F in S vanishes, and it is
//     sum_c F_(u_c) u_(c,S) + R_S,
// R_S summing, over every partition P of S, every subset T of its one-index blocks and every
// choice of an unknown c_B for each block B not in T, the derivative of F once in u_(c_B) for
// each such block and once in w_i for each block {i} in T, times the product of u_(c_B,B)
// over the blocks not in T (the one-block partition with T empty excluded). Returns R_S; u[c]
// holds u_c with its derivatives in w, those of orders below k already written.
double implicitRemainder(Expression& F, int nu, Expression* const* u, const int* S, int k);

// Chain rule of any order for u(v_0(x), .., v_(nv-1)(x)): the derivative in S is the sum,
// over every partition P of S and every choice of a v index a_B for each block, of the
// derivative of u in v_(a_B) of all blocks times the product of v_(a_B) differentiated in B.
double composedDerivative(Expression& u, int nv, Expression* const* v, const int* S, int k);

// Derivatives f1..f(order) of a u^p, given up = u^p: each falling-factorial coefficient
// a p (p-1) ... is formed first and a zero coefficient gives exactly 0, also at u = 0 where
// u^(p-k) is infinite (integer p = 1, 2, 3). Entries above the order are set to 0.
void powerDerivatives(double a, double u, double p, double up, int order, double f[4]);
// The same for the sign-keeping power a powo(u, p) (Power.h): odd derivatives are
// a p ... powe(u, p-k), even ones a p ... powo(u, p-k).
void powoDerivatives(double a, double u, double p, int order, double f[4]);

}  // namespace kaldux
