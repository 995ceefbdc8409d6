/*
 * Solves for implicitly defined quantities and differentiates the solution. calculate evaluates
 * the v nodes, lets the concrete class solve for u, finds the derivatives of u in v from linear
 * systems that share one Jacobian, and carries them to the outer variables by the chain rule. The
 * work vector w_ links these steps: its first nu places hold the unknowns, the rest the v. Lower
 * orders must be stored before higher ones, because the right sides are built from them. When the
 * v are the outer variables, u nodes and output nodes coincide and the chain rule is left out.
 */
#include "kaldux/expression/VectFunc.h"

#include <algorithm>
#include <cstring>

#include "kaldux/expression/DerivativeRules.h"
#include "kaldux/expression/Expression.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/XFunc.h"
#include "kaldux/expression/XFunc1.h"
#include "kaldux/numeric/LinearSystem.h"

namespace kaldux {

namespace {

// One number per thread stands in for every refused entry. It is set back to zero at each refusal,
// so a value written through such an address does not last.
thread_local double tScratch = 0.0;

// The address of e's entry in the indices t (any order), or of a scratch number after a
// message when e is missing or an index lies outside its variables.
double* entryAddress(Expression* e, const int* t, int length, const char* what, int which)
{
  bool inside = e != nullptr;
  // The test of inside comes first in the condition, so a null e is never dereferenced. With
  // length 0 the loop does not run and the address is that of the value itself.
  for (int q = 0; inside && q < length; ++q)
    inside = t[q] >= 0 && t[q] < e->getNumberOfVariables();
  if (!inside) {
    std::fprintf(stderr, "Error : no entry of %s %d at these indices.\n", what, which);
    tScratch = 0.0;
    return &tScratch;
  }
  return e->dvTuple(t, length);
}

// Turns an index outside the table into a null node, so that entryAddress reports it the same way
// as a node that was never tied.
template <class Node>
Node* nodeAt(const std::vector<Node*>& nodes, int r)
{
  return r >= 0 && r < static_cast<int>(nodes.size()) ? nodes[static_cast<size_t>(r)] : nullptr;
}

}  // namespace

VectFunc::VectFunc(int nu_, int nv_, int nx_) : nu(std::max(0, nu_)), nv(std::max(0, nv_))
{
  if (nx_ == -1) {
    // Only -1 selects this mode; other negative counts become 0. v_nodes then stays empty, which
    // turns the loops over it elsewhere into no-ops.
    v_is_x = 1;
    nx = nv;
  } else {
    nx = std::max(0, nx_);
  }
  const size_t u = static_cast<size_t>(nu), v = static_cast<size_t>(nv);
  u_nodes.assign(u, nullptr);
  ux_nodes.assign(u, nullptr);
  f_nodes.assign(u, nullptr);
  if (!v_is_x)
    v_nodes.assign(v, nullptr);
  rhs.assign(u, 0.0);
  solution.assign(u, 0.0);
  jacobian.assign(u, std::vector<double>(u, 0.0));
  // The solver takes row pointers, gathered once here. They stay valid only while no row of
  // jacobian is resized or replaced.
  for (auto& row : jacobian)
    rows_.push_back(row.data());
  newton = std::make_unique<Newton>();
  outer_.assign(static_cast<size_t>(nx), 0.0);
  uNodes_.assign(u, nullptr);
  // One slot for each variable of an equation graph: nu = 2 and nv = 3 give length 5, with the v
  // at places 2 to 4.
  w_.assign(u + v, 0.0);
}

VectFunc::~VectFunc() = default;

bool VectFunc::indexOk(int r, int size, const char* what) const
{
  if (r >= 0 && r < size)
    return true;
  std::fprintf(stderr, "Error : %s %d is outside 0 .. %d of the equation system.\n", what, r,
               size - 1);
  return false;
}

// --- Set-up -----------------------------------------------------------------------------------

void VectFunc::tie_u_node(int r, XFunc& node)
{
  if (!indexOk(r, nu, "unknown"))
    return;
  ux_nodes[static_cast<size_t>(r)] = &node;
  node.owner = this;
  node.index = r;
  // Sharing the node lets the derivatives in v, written through u_nodes, serve directly as the
  // derivatives in x.
  if (v_is_x)
    u_nodes[static_cast<size_t>(r)] = &node;
  // A new tie may have completed the system or left another gap, so the next failed check may
  // print its message again.
  complained_ = false;
}

void VectFunc::tieUNodes(XFunc* const* nodes, int count)
{
  if (count != nu)
    std::fprintf(stderr, "Error : %d output nodes given for %d unknowns.\n", count, nu);
  for (int r = 0; r < std::min(count, nu); ++r)
    if (nodes[r])
      tie_u_node(r, *nodes[r]);
}

void VectFunc::tie_u_nodes(std::initializer_list<XFunc*> nodes)
{
  tieUNodes(nodes.begin(), static_cast<int>(nodes.size()));
}

void VectFunc::tie_v_node(int k, Expression& node)
{
  if (v_is_x) {
    std::fprintf(stderr, "Error : the v of this equation system are its outer variables.\n");
    return;
  }
  if (!indexOk(k, nv, "v"))
    return;
  v_nodes[static_cast<size_t>(k)] = &node;
  complained_ = false;
}

void VectFunc::tieVNodes(Expression* const* nodes, int count)
{
  if (count != nv)
    std::fprintf(stderr, "Error : %d v nodes given for %d v.\n", count, nv);
  for (int k = 0; k < std::min(count, nv); ++k)
    if (nodes[k])
      tie_v_node(k, *nodes[k]);
}

void VectFunc::tie_v_nodes(std::initializer_list<Expression*> nodes)
{
  tieVNodes(nodes.begin(), static_cast<int>(nodes.size()));
}

// Besides checking, this refreshes uNodes_, so solveDerivativeSystem depends on an earlier
// successful call. The copy converts each XFunc pointer to an Expression pointer, since an array
// of one cannot be passed as an array of the other.
bool VectFunc::nodesReady()
{
  bool ready = true;
  for (Expression* f : f_nodes)
    ready = ready && f && f->getNumberOfVariables() == nu + nv;
  for (XFunc* u : u_nodes)
    ready = ready && u && u->getNumberOfVariables() == nv;
  for (XFunc* u : ux_nodes)
    ready = ready && u && u->getNumberOfVariables() == nx;
  for (Expression* v : v_nodes)
    ready = ready && v && v->getNumberOfVariables() == nx;
  if (ready)
    std::copy(u_nodes.begin(), u_nodes.end(), uNodes_.begin());
  if (!ready && !complained_)
    std::fprintf(stderr,
                 "Error : the equation system needs %d equation graphs over %d variables, %d "
                 "output nodes over %d and %d u nodes and %d v nodes over %d and %d.\n",
                 nu, nu + nv, nu, nx, nu, static_cast<int>(v_nodes.size()), nv, nx);
  complained_ = !ready;
  return ready;
}

// --- Evaluation -------------------------------------------------------------------------------

void VectFunc::set_variable_values(double* x)
{
  std::copy(x, x + nx, outer_.begin());
  for (Expression* v : v_nodes)
    if (v)
      v->set_variable_values(x);
}

void VectFunc::set_v_values(double* p)
{
  for (int k = 0; k < static_cast<int>(v_nodes.size()); ++k)
    if (Expression* v = v_nodes[static_cast<size_t>(k)]) {
      *v->dv() = p[k];
      v->setCalculated();
    }
}

void VectFunc::assign_v_values() {}

void VectFunc::calculate_the_leaves() {}

double* VectFunc::workVector(const double* U)
{
  // A null U keeps the unknowns already in w_. Either way the v part is untouched, so it must have
  // been filled before, as calculate_u does.
  if (U)
    std::copy(U, U + nu, w_.begin());
  return w_.data();
}

void VectFunc::calculateJacobian(double* U, double* G, double** J)
{
  double* w = workVector(U);
  for (Expression* f : f_nodes)
    if (f)
      f->set_variable_values(w);
  // All graphs have received their values and lost their marks before the first one is evaluated,
  // so a node shared by two equations is not cleared between their evaluations.
  for (Expression* f : f_nodes)
    if (f)
      f->initialize_the_graph();
  for (int r = 0; r < nu; ++r) {
    Expression* f = f_nodes[static_cast<size_t>(r)];
    if (!f || f->getNumberOfVariables() != nu + nv) {
      // Called for its message only; the result is not needed because this graph is skipped with a
      // zero residual.
      nodesReady();
      G[r] = 0.0;
      continue;
    }
    f->calculate(1);
    G[r] = *f->dv();
    // A null J asks for the residuals alone.
    if (J)
      for (int c = 0; c < nu; ++c)
        J[r][c] = *f->dv(c);
  }
}

void VectFunc::calculate_u(int order)
{
  if (!v_is_x) {
    // The v nodes go to the full order although the solve needs only their values, because
    // composeToOuter reads their derivatives later.
    for (Expression* v : v_nodes)
      v->calculate(order);
    assign_v_values();
    for (int k = 0; k < nv; ++k)
      w_[static_cast<size_t>(nu + k)] = *v_nodes[static_cast<size_t>(k)]->dv();
  } else {
    // The v must be in w_ before solve_for_u runs, since calculateJacobian replaces only the first
    // nu places.
    std::copy(outer_.begin(), outer_.end(), w_.begin() + nu);
  }
  solve_for_u();
  for (int r = 0; r < nu; ++r)
    *ux_nodes[static_cast<size_t>(r)]->dv() = *u_nodes[static_cast<size_t>(r)]->dv();
}

// A separate virtual step after calculate_u, which has already copied the same values; an override
// can replace them before the derivatives are computed.
void VectFunc::calculate_ux_values()
{
  for (int r = 0; r < nu; ++r)
    *ux_nodes[static_cast<size_t>(r)]->dv() = *u_nodes[static_cast<size_t>(r)]->dv();
}

void VectFunc::calculate_f_derivatives(int order)
{
  // the graphs at the solution: [u, v]
  for (int r = 0; r < nu; ++r)
    w_[static_cast<size_t>(r)] = *u_nodes[static_cast<size_t>(r)]->dv();
  for (Expression* f : f_nodes)
    f->set_variable_values(w_.data());
  for (Expression* f : f_nodes)
    f->initialize_the_graph();
  // This hook runs after the marks are cleared and before any graph is evaluated, so the
  // evaluation below sees the leaves as it leaves them.
  calculate_the_leaves();
  for (Expression* f : f_nodes)
    f->calculate(order);
}

// Differentiating F(u(v), v) = 0 leaves the highest derivative of u multiplied by the Jacobian,
// with all the rest in the remainder. For F = u^2 - v at v = 4, u = 2, the Jacobian is 4. First
// order has remainder -1, so u_v = 1/4. Second order has remainder 2 (1/4)^2 = 1/8, so u_vv =
// -1/32. The second step reads u_v from the u node, so it must be stored already.
void VectFunc::solveDerivativeSystem(const int* S, int k)
{
  Expression* const* u = uNodes_.data();
  for (int r = 0; r < nu; ++r) {
    Expression& f = *f_nodes[static_cast<size_t>(r)];
    rhs[static_cast<size_t>(r)] = -implicitRemainder(f, nu, u, S, k);
    // The matrix is the same for every tuple at one solution, but it is refilled each time, so
    // nothing here relies on the solver leaving it intact.
    for (int c = 0; c < nu; ++c)
      jacobian[static_cast<size_t>(r)][static_cast<size_t>(c)] = *f.dv(c);
  }
  int status = 0;
  solve_the_linear_system(rows_.data(), rhs.data(), solution.data(), nu, status);
  if (status != 0)
    std::fill(solution.begin(), solution.end(), 0.0);  // never another tuple's numbers
  for (int c = 0; c < nu; ++c)
    *entryAddress(u_nodes[static_cast<size_t>(c)], S, k, "u node", c) =
        solution[static_cast<size_t>(c)];
}

void VectFunc::calculate_uv_derivatives(int a)
{
  const int S[1] = {a};
  solveDerivativeSystem(S, 1);
}

void VectFunc::calculate_uv_derivatives(int a, int b)
{
  const int S[2] = {a, b};
  solveDerivativeSystem(S, 2);
}

void VectFunc::calculate_uv_derivatives(int a, int b, int c)
{
  const int S[3] = {a, b, c};
  solveDerivativeSystem(S, 3);
}

void VectFunc::calculate_uv_derivatives(int a, int b, int c, int d)
{
  const int S[4] = {a, b, c, d};
  solveDerivativeSystem(S, 4);
}

// Needs the derivatives of the u nodes in v and of the v nodes in x up to order k. With u_v = 1/4,
// u_vv = -1/32 and v = x^2 at x = 2, the first derivative is 1/4 * 4 = 1 and the second is -1/32 *
// 16 + 1/4 * 2 = 0, as expected for u = x.
void VectFunc::composeToOuter(const int* S, int k)
{
  Expression* const* v = v_nodes.data();
  for (int r = 0; r < nu; ++r)
    *entryAddress(ux_nodes[static_cast<size_t>(r)], S, k, "output node", r) =
        composedDerivative(*u_nodes[static_cast<size_t>(r)], nv, v, S, k);
}

void VectFunc::calculate_ux_derivatives1()
{
  for (int j = 0; j < nx; ++j) {
    const int S[1] = {j};
    composeToOuter(S, 1);
  }
}

void VectFunc::calculate_ux_derivatives2()
{
  // Only descending tuples are visited, since mixed derivatives do not depend on the order of
  // their indices: nx = 2 gives (0,0), (1,0) and (1,1).
  for (int j = 0; j < nx; ++j)
    for (int k = 0; k <= j; ++k) {
      const int S[2] = {j, k};
      composeToOuter(S, 2);
    }
}

void VectFunc::calculate_ux_derivatives3()
{
  for (int j = 0; j < nx; ++j)
    for (int k = 0; k <= j; ++k)
      for (int l = 0; l <= k; ++l) {
        const int S[3] = {j, k, l};
        composeToOuter(S, 3);
      }
}

void VectFunc::calculate_ux_derivatives4()
{
  for (int j = 0; j < nx; ++j)
    for (int k = 0; k <= j; ++k)
      for (int l = 0; l <= k; ++l)
        for (int m = 0; m <= l; ++m) {
          const int S[4] = {j, k, l, m};
          composeToOuter(S, 4);
        }
}

void VectFunc::calculate_ux_derivatives1(int j)
{
  const int S[1] = {j};
  composeToOuter(S, 1);
}

void VectFunc::calculate_ux_derivatives2(int j)
{
  const int S[2] = {j, j};
  composeToOuter(S, 2);
}

void VectFunc::calculate_ux_derivatives3(int j)
{
  const int S[3] = {j, j, j};
  composeToOuter(S, 3);
}

void VectFunc::calculate_ux_derivatives4(int j)
{
  const int S[4] = {j, j, j, j};
  composeToOuter(S, 4);
}

void VectFunc::calculate(int order)
{
  calculate(order, -1);
}

void VectFunc::calculate(int order, int index)
{
  // Set before the node check, so a run that stops there also counts as a calculation, and
  // initialize_the_graph will clear the marks after it.
  calculated = 1;
  if (!nodesReady())
    return;
  const int k = std::min(order, 4);
  calculate_u(k);
  calculate_ux_values();
  // At order 1 the graphs are not evaluated again: the linear system reads the first derivatives
  // that solve_for_u left in them, so the solve has to end with the graphs evaluated at its
  // solution.
  if (k > 1)
    calculate_f_derivatives(k);
  // This nesting stores every sub-tuple before a tuple that needs it. For nv = 2 and order 2 the
  // sequence is (0), (0,0), (1), (1,0), (1,1), so (1,0) finds both first derivatives ready.
  for (int a = 0; k >= 1 && a < nv; ++a) {
    calculate_uv_derivatives(a);
    for (int b = 0; k >= 2 && b <= a; ++b) {
      calculate_uv_derivatives(a, b);
      for (int c = 0; k >= 3 && c <= b; ++c) {
        calculate_uv_derivatives(a, b, c);
        for (int d = 0; k >= 4 && d <= c; ++d)
          calculate_uv_derivatives(a, b, c, d);
      }
    }
  }
  // A negative index composes all tuples. Index 1 at order 2 writes only the entries (1) and
  // (1,1), leaving (1,0) as it was. An index of nx or more composes nothing, though the values are
  // still set.
  if (!v_is_x && k >= 1) {
    if (index < 0) {
      calculate_ux_derivatives1();
      if (k >= 2)
        calculate_ux_derivatives2();
      if (k >= 3)
        calculate_ux_derivatives3();
      if (k >= 4)
        calculate_ux_derivatives4();
    } else if (index < nx) {
      calculate_ux_derivatives1(index);
      if (k >= 2)
        calculate_ux_derivatives2(index);
      if (k >= 3)
        calculate_ux_derivatives3(index);
      if (k >= 4)
        calculate_ux_derivatives4(index);
    }
  }
  // One run fills all output nodes, so all are marked together, once their values and derivatives
  // are in place.
  for (XFunc* u : ux_nodes)
    u->setCalculated();
}

void VectFunc::initialize_the_graph()
{
  if (!calculated)
    return;
  // Cleared before descending, so a call that comes back here through one of the nodes returns at
  // once instead of recursing.
  calculated = 0;
  for (Expression* v : v_nodes)
    if (v)
      v->initialize_the_graph();
  for (Expression* f : f_nodes)
    if (f)
      f->initialize_the_graph();
}

// --- Accessors --------------------------------------------------------------------------------

double* VectFunc::_u(int r)
{
  return entryAddress(nodeAt(u_nodes, r), nullptr, 0, "u node", r);
}
double* VectFunc::_u(int r, int a)
{
  int t[1] = {a};
  return entryAddress(nodeAt(u_nodes, r), t, 1, "u node", r);
}
double* VectFunc::_u(int r, int a, int b)
{
  int t[2] = {a, b};
  return entryAddress(nodeAt(u_nodes, r), t, 2, "u node", r);
}
double* VectFunc::_u(int r, int a, int b, int c)
{
  int t[3] = {a, b, c};
  return entryAddress(nodeAt(u_nodes, r), t, 3, "u node", r);
}
double* VectFunc::_u(int r, int a, int b, int c, int d)
{
  int t[4] = {a, b, c, d};
  return entryAddress(nodeAt(u_nodes, r), t, 4, "u node", r);
}

double* VectFunc::_ux(int r)
{
  return entryAddress(nodeAt(ux_nodes, r), nullptr, 0, "output node", r);
}
double* VectFunc::_ux(int r, int j)
{
  int t[1] = {j};
  return entryAddress(nodeAt(ux_nodes, r), t, 1, "output node", r);
}
double* VectFunc::_ux(int r, int j, int k)
{
  int t[2] = {j, k};
  return entryAddress(nodeAt(ux_nodes, r), t, 2, "output node", r);
}
double* VectFunc::_ux(int r, int j, int k, int l)
{
  int t[3] = {j, k, l};
  return entryAddress(nodeAt(ux_nodes, r), t, 3, "output node", r);
}
double* VectFunc::_ux(int r, int j, int k, int l, int m)
{
  int t[4] = {j, k, l, m};
  return entryAddress(nodeAt(ux_nodes, r), t, 4, "output node", r);
}

// When the v are the outer variables there are no v nodes, so each of these overloads then gives a
// message and the scratch address.
double* VectFunc::_v(int k, int j)
{
  int t[1] = {j};
  return entryAddress(nodeAt(v_nodes, k), t, 1, "v node", k);
}
double* VectFunc::_v(int k, int j, int l)
{
  int t[2] = {j, l};
  return entryAddress(nodeAt(v_nodes, k), t, 2, "v node", k);
}
double* VectFunc::_v(int k, int j, int l, int m)
{
  int t[3] = {j, l, m};
  return entryAddress(nodeAt(v_nodes, k), t, 3, "v node", k);
}
double* VectFunc::_v(int k, int j, int l, int m, int n)
{
  int t[4] = {j, l, m, n};
  return entryAddress(nodeAt(v_nodes, k), t, 4, "v node", k);
}

// Index a counts through [u, v]: with nu = 2, df(0, 1) is the derivative in u_1 and df(0, 3) the
// one in v_1. The number is read as stored; nothing is evaluated here.
double VectFunc::df(int r, int a)
{
  int t[1] = {a};
  return *entryAddress(nodeAt(f_nodes, r), t, 1, "equation", r);
}
double VectFunc::d2f(int r, int a, int b)
{
  int t[2] = {a, b};
  return *entryAddress(nodeAt(f_nodes, r), t, 2, "equation", r);
}
double VectFunc::d3f(int r, int a, int b, int c)
{
  int t[3] = {a, b, c};
  return *entryAddress(nodeAt(f_nodes, r), t, 3, "equation", r);
}
double VectFunc::d4f(int r, int a, int b, int c, int d)
{
  int t[4] = {a, b, c, d};
  return *entryAddress(nodeAt(f_nodes, r), t, 4, "equation", r);
}

// --- Checks -----------------------------------------------------------------------------------

void VectFunc::createMissingVNodes()
{
  for (Expression*& v : v_nodes)
    if (!v) {
      auto leaf = std::make_unique<Leaf>();
      leaf->number_of_variables(nx);
      v = leaf.get();
      // v_nodes holds a plain pointer, so ownership goes to created_, which keeps the leaf alive
      // as long as this object. Moving the unique_ptr does not change the leaf's address.
      created_.push_back(std::move(leaf));
    }
}

void VectFunc::check_x_derivatives(FILE* file, double* x, double* h)
{
  for (int r = 0; r < nu; ++r)
    if (!ux_nodes[static_cast<size_t>(r)]) {
      auto node = std::make_unique<XFunc>();
      node->number_of_variables(nx);
      // Tying goes through tie_u_node so that the new node gets its owner and index, and also
      // becomes the u node when the v are the outer variables.
      tie_u_node(r, *node);
      created_.push_back(std::move(node));
    }
  if (!v_is_x)
    createMissingVNodes();
  for (int r = 0; r < nu; ++r) {
    XFunc* u = ux_nodes[static_cast<size_t>(r)];
    std::printf("Variable (%d) %s\n------------------------------------\n\n", r, u->getName());
    u->check1(file, x, h);
    u->check2(file, x, h);
    u->check3(file, x, h);
    u->check4(file, x, h);
  }
}

void VectFunc::check_u_derivatives(FILE* file, double* v, double* h)
{
  if (v_is_x)
    check_x_derivatives(file, v, h);
  for (int r = 0; r < nu; ++r) {
    XFunc*& u = u_nodes[static_cast<size_t>(r)];
    if (!u) {
      auto node = std::make_unique<XFunc1>();
      node->number_of_variables(nv);
      node->index = r;
      u = node.get();
      created_.push_back(std::move(node));
    }
    // Set for nodes that were already in the table as well as for those created above.
    u->owner = this;
  }
  if (!v_is_x)
    createMissingVNodes();
  for (int r = 0; r < nu; ++r) {
    XFunc* u = u_nodes[static_cast<size_t>(r)];
    const char* name = std::strcmp(u->getName(), "noname") == 0 ? "no name" : u->getName();
    std::fprintf(file, "----------------------------------\n");
    std::fprintf(file, "Check u(%d) node (%s)\n", r, name);
    std::fprintf(file, "----------------------------------\n\n");
    u->check1(file, v, h);
    u->check2(file, v, h);
    u->check3(file, v, h);
    u->check4(file, v, h);
  }
}

void VectFunc::check_f_derivatives(FILE* file, double* w, double* h)
{
  // The pointer checks of all graphs come first, so untied entries are listed before the second
  // loop evaluates anything.
  for (Expression* f : f_nodes)
    if (f) {
      f->check_pointers(file);
      f->checkDebugLink();
    }
  for (Expression* f : f_nodes) {
    if (!f)
      continue;
    f->printValuesAndFormulasAt(file, w);
    std::fprintf(file, "\n");
    f->checkall(file, w, h);
  }
}

}  // namespace kaldux
