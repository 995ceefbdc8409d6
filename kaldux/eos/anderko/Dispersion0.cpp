/*
 * Evaluates a perturbation series in 1/V whose four coefficients are mixing sums over the
 * composition, held as a graph of expression nodes. Preparation makes the arrays and unlinked
 * nodes for a fixed component count, the subclass then fills in its functions, and the build step
 * scales and links the nodes and hands the coefficient arrays to the sums. During evaluation the
 * hooks write the temperature and volume leaves and pass on the mole fractions, after a check,
 * once per temperature, that the coefficients are real. The flags prepared_, handed_ and built_
 * guard this order, and the temperature and volume hooks fail a term that is not built.
 */
#include "kaldux/eos/anderko/Dispersion0.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kaldux/expression/Power.h"
#include "kaldux/numeric/Allocate.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

// Names a per-tuple node by its format and indices.
template <class Node, class... Index>
Node* makeNamed(OwnedNodes& nodes, const char* format, Index... index)
{
  // The formats used here fit without truncation: the longest, with five indices of ten digits
  // each, takes 60 characters.
  char name[96];
  std::snprintf(name, sizeof name, format, index...);
  return nodes.make<Node>(name);
}

// Links a node to its operands when both are there.
void link(Expression* node, Expression* u, Expression* v)
{
  // A null operand skips the link instead of being dereferenced, so a build with gaps runs on and
  // can report further ones; complete_ then keeps the partly linked term from counting as built.
  if (node && u && v)
    node->tie2(*u, *v);
}

void link(Expression* node, Expression* u)
{
  if (node && u)
    node->tie1(*u);
}

}  // namespace

// A = K A0,  A0 = A1 + A2 + A3 + A4,  A1 = a d,  A2 = acb d2,  A3 = adb2 d3,  A4 = aeb3 d4
Dispersion0::Dispersion0()
{
  A0.number_of_terms(4);
  A0.tie_(&A1, &A2, &A3, &A4);
  A0.set_scalars_(1.0, 1.0, 1.0, 1.0, 0.0);
  A1.tie2(a, d);
  A2.tie2(acb, d2);
  A3.tie2(adb2, d3);
  A4.tie2(aeb3, d4);
  A = new Product;
  A->tie2(K, A0);
  root = A;

  // the root gets its name only; every member its name and the term's own reference
  A->setName("A");
  nameAndHold({{&A0, "A0"},
               {&A1, "A1"},
               {&A2, "A2"},
               {&A3, "A3"},
               {&A4, "A4"},
               {&d, "d"},
               {&d2, "d2"},
               {&d3, "d3"},
               {&d4, "d4"},
               {&a, "a"},
               {&acb, "acb"},
               {&adb2, "adb2"},
               {&aeb3, "aeb3"},
               {&K, "K"}});
}

Dispersion0::~Dispersion0()
{
  // the root first: it lets go of the members it links; the sums then free the arrays they
  // were handed, the owning list the per-tuple and subclass nodes
  delete A;
  A = nullptr;
  root = nullptr;
  disposeArrays();
}

// handed_ decides who frees the four coefficient arrays: after tiex the sums do, and freeing them
// here as well would be a double free. The dispose calls take their size from prepared_, which
// must therefore still hold the count used for the allocation.
void Dispersion0::disposeArrays()
{
  delete[] b;
  b = nullptr;
  dispose_sym3(b3, prepared_);
  dispose_sym4(b4, prepared_);
  dispose_sym5(b5, prepared_);
  b3 = nullptr;
  b4 = nullptr;
  b5 = nullptr;
  if (!handed_) {
    expression_dispose_sym2(aij, prepared_);
    expression_dispose_sym3(acq, prepared_);
    expression_dispose_sym4(adq, prepared_);
    expression_dispose_sym5(aeq, prepared_);
  }
  aij = nullptr;
  acq = nullptr;
  adq = nullptr;
  aeq = nullptr;
}

// --- Preparation -------------------------------------------------------------------------------

void Dispersion0::preAllocateComponentsNumber(int count)
{
  if (prepared_) {
    std::fprintf(stderr, "%s: already prepared for %d components; not prepared again\n",
                 getModelName(), prepared_);
    return;
  }
  if (count < 1) {
    std::fprintf(stderr, "%s: cannot be prepared for %d components\n", getModelName(), count);
    return;
  }
  prepared_ = count;
  b = allocate(count);
  b3 = sym3alloc(count);
  b4 = sym4alloc(count);
  b5 = sym5alloc(count);
  for (SumF* sum : {static_cast<SumF*>(&a), static_cast<SumF*>(&acb),
                    static_cast<SumF*>(&adb2), static_cast<SumF*>(&aeb3)}) {
    // Variables 0 and 1 are T and V, so x_i is variable i + 2: with three components the sums read
    // variables 2, 3 and 4.
    sum->number_of_terms(count);
    sum->starting_index(2);
  }
  for (Expr1* e : {&ai, &ci, &di, &ei, &aci, &adi, &aei})
    e->setSize(count);
  for (Expr2* e : {&bpa, &aijp, &aijr, &ac2, &ad2, &ae2})
    e->setSize(count);
  for (Expr3* e : {&bpc, &ac3, &acr, &acp, &ad3, &ae3})
    e->setSize(count);
  for (Expr4* e : {&bpd, &ad4, &adr, &adp, &ae4})
    e->setSize(count);
  for (Expr5* e : {&bpe, &ae5, &aer, &aep})
    e->setSize(count);
  expression_sym2alloc(&aij, count);
  expression_sym3alloc(&acq, count);
  expression_sym4alloc(&adq, count);
  expression_sym5alloc(&aeq, count);
  makeTupleNodes();
}

// Indices run sorted, i >= j >= k >= l >= m, so comparing the first with the last is enough to
// recognise a tuple of equal indices: (2,1,1) has i != k, (1,1,1) has not. Two components give the
// triples (0,0,0), (1,0,0), (1,1,0) and (1,1,1), and only the middle two get root and factor
// nodes. The nodes stay without operands here, since the subclass supplies its functions later.
void Dispersion0::makeTupleNodes()
{
  const int count = prepared_;
  for (int i = 0; i < count; ++i)
    for (int j = 0; j <= i; ++j) {
      if (i != j) {
        // No node is made for aij[i][i]: linkComponent puts the function a_i itself there, because
        // this sum carries no covolume.
        aij[i][j] = makeNamed<Product>(nodes_, "aij  (%1d,%1d)", i, j);
        *aijr(i, j) = makeNamed<Power>(nodes_, "aijr (%1d,%1d)", i, j);
        *aijp(i, j) = makeNamed<Product>(nodes_, "aijp (%1d,%1d)", i, j);
      }
      *ac2(i, j) = makeNamed<Product>(nodes_, "ac2 (%1d,%1d)", i, j);
      *ad2(i, j) = makeNamed<Product>(nodes_, "ad2 (%1d,%1d)", i, j);
      *ae2(i, j) = makeNamed<Product>(nodes_, "ae2 (%1d,%1d)", i, j);
      for (int k = 0; k <= j; ++k) {
        if (i != k) {
          *ac3(i, j, k) = makeNamed<Product>(nodes_, "ac3 (%1d,%1d,%1d)", i, j, k);
          *acr(i, j, k) = makeNamed<Powo>(nodes_, "acr (%1d,%1d,%1d)", i, j, k);
          *acp(i, j, k) = makeNamed<Product>(nodes_, "acp (%1d,%1d,%1d)", i, j, k);
        }
        *ad3(i, j, k) = makeNamed<Product>(nodes_, "ad3 (%1d,%1d,%1d)", i, j, k);
        *ae3(i, j, k) = makeNamed<Product>(nodes_, "ae3 (%1d,%1d,%1d)", i, j, k);
        // Equal tuples need this node too, since it carries the covolume scale even where no root
        // is taken.
        acq[i][j][k] = makeNamed<Sum1>(nodes_, "acq (%1d,%1d,%1d)", i, j, k);
        for (int l = 0; l <= k; ++l) {
          if (i != l) {
            *ad4(i, j, k, l) = makeNamed<Product>(nodes_, "ad4 (%1d,%1d,%1d,%1d)", i, j, k, l);
            *adr(i, j, k, l) = makeNamed<Power>(nodes_, "adr (%1d,%1d,%1d,%1d)", i, j, k, l);
            *adp(i, j, k, l) = makeNamed<Product>(nodes_, "adp (%1d,%1d,%1d,%1d)", i, j, k, l);
          }
          *ae4(i, j, k, l) = makeNamed<Product>(nodes_, "ae4 (%1d,%1d,%1d,%1d)", i, j, k, l);
          adq[i][j][k][l] = makeNamed<Sum1>(nodes_, "adq (%1d,%1d,%1d,%1d)", i, j, k, l);
          for (int m = 0; m <= l; ++m) {
            if (i != m) {
              *ae5(i, j, k, l, m) =
                  makeNamed<Product>(nodes_, "ae5 (%1d,%1d,%1d,%1d,%1d)", i, j, k, l, m);
              *aer(i, j, k, l, m) =
                  makeNamed<Powo>(nodes_, "aer (%1d,%1d,%1d,%1d,%1d)", i, j, k, l, m);
              *aep(i, j, k, l, m) =
                  makeNamed<Product>(nodes_, "aep (%1d,%1d,%1d,%1d,%1d)", i, j, k, l, m);
            }
            aeq[i][j][k][l][m] =
                makeNamed<Sum1>(nodes_, "aeq (%1d,%1d,%1d,%1d,%1d)", i, j, k, l, m);
          }
        }
      }
    }
}

// --- Building ----------------------------------------------------------------------------------

void Dispersion0::number_of_components(int count)
{
  Interaction::number_of_components(count);
  if (handed_)
    return;  // built (or refused) once
  if (!prepared_) {
    std::fprintf(stderr, "%s: no system prepared; the term cannot be built for %d components\n",
                 getModelName(), count);
    return;
  }
  if (count != prepared_) {
    std::fprintf(stderr, "%s: prepared for %d components, not %d; the term cannot be built\n",
                 getModelName(), prepared_, count);
    return;
  }
  // The covolumes must come first, because build_parse_graph reads b3, b4 and b5 as the scales of
  // the coefficient nodes.
  calculate_covolumes();
  build_parse_graph();
}

// Averages the cube roots of the covolumes over the tuple and cubes the mean. With b_0 = 1 and b_1
// = 8 the roots are 1 and 2, so (1,0,0) gives (4/3)^3 = 2.37, while (1,1,1) gives back 8 up to
// rounding. Only sorted cells are filled, so callers must index with the largest first.
void Dispersion0::calculate_covolumes()
{
  const int count = prepared_;
  std::vector<double> c(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    c[i] = std::pow(b[i], 0.3333333333333333);
  auto cube = [](double s) { return s * s * s; };
  for (int i = 0; i < count; ++i)
    for (int j = 0; j <= i; ++j)
      for (int k = 0; k <= j; ++k) {
        b3[i][j][k] = cube((c[i] + c[j] + c[k]) / 3);
        for (int l = 0; l <= k; ++l) {
          b4[i][j][k][l] = cube((c[i] + c[j] + c[k] + c[l]) / 4);
          for (int m = 0; m <= l; ++m)
            b5[i][j][k][l][m] = cube((c[i] + c[j] + c[k] + c[l] + c[m]) / 5);
        }
      }
}

// Passes an existing factor through unchanged. A missing one clears complete_ and yields null,
// which link skips, so the build continues and names each further missing factor as well.
Expression* Dispersion0::factor(Expression* f, std::initializer_list<int> tuple)
{
  if (f)
    return f;
  std::fprintf(stderr, "%s: no factor for tuple (", getModelName());
  const char* separator = "";
  for (int i : tuple) {
    std::fprintf(stderr, "%s%d", separator, i);
    separator = ",";
  }
  std::fprintf(stderr, ")\n");
  complete_ = false;
  return nullptr;
}

bool Dispersion0::linkComponent(int i)
{
  bool ok = true;
  auto missing = [&](const char* what) {
    std::fprintf(stderr, "%s: no %s for component %d\n", getModelName(), what, i);
    ok = false;
  };
  // The negated comparison also rejects NaN, which b[i] <= 0 would let through.
  if (!(b[i] > 0))
    missing("covolume");
  Expression* a_i = *ai(i);
  if (!a_i)
    missing("function a");
  aij[i][i] = a_i;
  // ac_i = a_i c_i, ad_i = a_i d_i, ae_i = a_i e_i, unless the subclass gave the product
  struct Product3 {
    Expr1& product;
    Expr1& factor;
    const char* format;
    const char* what;
  };
  for (const Product3& p : {Product3{aci, ci, "aci%1d", "function c (or ac)"},
                            Product3{adi, di, "adi%1d", "function d (or ad)"},
                            Product3{aei, ei, "aei%1d", "function e (or ae)"}}) {
    // A product given by the subclass takes precedence; the separate function c, d or e is then
    // not looked at.
    if (*p.product(i))
      continue;
    if (a_i && *p.factor(i)) {
      Product* made = makeNamed<Product>(nodes_, p.format, i);
      made->tie2(*a_i, **p.factor(i));
      *p.product(i) = made;
    } else if (a_i) {
      // Reported only when a_i exists: without it ok is already false, and the product could not
      // be formed anyway.
      missing(p.what);
    }
  }
  return ok;
}

// Diagonal: gamma_iii = b_iii ac_i, delta_iiii = b_iiii^2 ad_i, epsilon_iiiii = b_iiiii^3 ae_i.
// Unlike tuples: the root of the product of the tuple's factors times the tuple's factor and
// its covolume combination.
void Dispersion0::build_parse_graph()
{
  if (!prepared_ || handed_)
    return;
  const int count = prepared_;
  // Reset before the loops, since linkComponent's result and factor can only turn it to false.
  complete_ = true;
  for (int i = 0; i < count; ++i) {
    // Component i gets its products before the tuples led by i are linked. As the other indices
    // never exceed i, their products were made in earlier passes.
    if (!linkComponent(i))
      complete_ = false;
    link(acq[i][i][i], *aci(i));
    // The equal triple gets its scale here because the inner loop sets the acq scales for unequal
    // triples only. The scales of adq and aeq are set in the loops below for equal tuples as well.
    acq[i][i][i]->set_scalars2(b3[i][i][i], 0.0);
    link(adq[i][i][i][i], *adi(i));
    link(aeq[i][i][i][i][i], *aei(i));
    for (int j = 0; j <= i; ++j) {
      if (i != j) {
        // The coefficient is the factor times the root of the product: a_i = 4, a_j = 9 and a
        // factor of 0.9 give 0.9 * 6 = 5.4.
        link(aij[i][j], factor(*bpa(i, j), {i, j}), *aijr(i, j));
        (*aijr(i, j))->set_scalars3(1.0, 0.5, 0.0);
        link(*aijr(i, j), *aijp(i, j));
        link(*aijp(i, j), *ai(i), *ai(j));
      }
      // The products grow by one operand per level and are shared by the tuples with the same
      // leading indices: ac3(2,2,1) is ac2(2,2) times ac_1. That is why ac2, ad2 and ae2 are
      // linked for i == j too.
      link(*ac2(i, j), *aci(i), *aci(j));
      link(*ad2(i, j), *adi(i), *adi(j));
      link(*ae2(i, j), *aei(i), *aei(j));
      for (int k = 0; k <= j; ++k) {
        if (i != k) {
          link(*ac3(i, j, k), *ac2(i, j), *aci(k));
          (*acr(i, j, k))->set_scalars3(1.0, 0.3333333333333333, 0.0);
          link(*acr(i, j, k), *ac3(i, j, k));
          link(*acp(i, j, k), *acr(i, j, k), factor(*bpc(i, j, k), {i, j, k}));
          link(acq[i][j][k], *acp(i, j, k));
          acq[i][j][k]->set_scalars2(b3[i][j][k], 0.0);
        }
        link(*ad3(i, j, k), *ad2(i, j), *adi(k));
        link(*ae3(i, j, k), *ae2(i, j), *aei(k));
        for (int l = 0; l <= k; ++l) {
          if (i != l) {
            link(*ad4(i, j, k, l), *ad3(i, j, k), *adi(l));
            (*adr(i, j, k, l))->set_scalars3(1.0, 0.25, 0.0);
            link(*adr(i, j, k, l), *ad4(i, j, k, l));
            link(*adp(i, j, k, l), *adr(i, j, k, l), factor(*bpd(i, j, k, l), {i, j, k, l}));
            link(adq[i][j][k][l], *adp(i, j, k, l));
          }
          const double b4ijkl = b4[i][j][k][l];
          // Set outside the i != l branch so that the equal quadruple, whose operand was linked
          // above, gets its squared covolume as well.
          adq[i][j][k][l]->set_scalars2(b4ijkl * b4ijkl, 0.0);
          link(*ae4(i, j, k, l), *ae3(i, j, k), *aei(l));
          for (int m = 0; m <= l; ++m) {
            if (i != m) {
              link(*ae5(i, j, k, l, m), *ae4(i, j, k, l), *aei(m));
              (*aer(i, j, k, l, m))->set_scalars3(1.0, 0.2, 0.0);
              link(*aer(i, j, k, l, m), *ae5(i, j, k, l, m));
              link(*aep(i, j, k, l, m), *aer(i, j, k, l, m),
                   factor(*bpe(i, j, k, l, m), {i, j, k, l, m}));
              link(aeq[i][j][k][l][m], *aep(i, j, k, l, m));
            }
            const double b5ijklm = b5[i][j][k][l][m];
            aeq[i][j][k][l][m]->set_scalars2(b5ijklm * b5ijklm * b5ijklm, 0.0);
          }
        }
      }
    }
  }
  // From here the sums own the arrays, even when the build was incomplete. Setting handed_ records
  // that for disposeArrays and blocks a second build; built_ alone tells whether the term may be
  // evaluated.
  a.tiex(aij);
  acb.tiex(acq);
  adb2.tiex(adq);
  aeb3.tiex(aeq);
  handed_ = true;
  built_ = complete_;

  // the distinct functions and factors, for the domain check
  domainNodes_.clear();
  auto collect = [&](Expression* e) {
    // One node may serve several tuples or components; keeping it once avoids repeated evaluation
    // in the domain check.
    if (e && std::find(domainNodes_.begin(), domainNodes_.end(), e) == domainNodes_.end())
      domainNodes_.push_back(e);
  };
  for (int i = 0; i < count; ++i)
    for (Expr1* e : {&ai, &aci, &adi, &aei})
      collect(*(*e)(i));
  for (int i = 0; i < count; ++i)
    for (int j = 0; j <= i; ++j) {
      if (i != j)
        collect(*bpa(i, j));
      for (int k = 0; k <= j; ++k) {
        if (i != k)
          collect(*bpc(i, j, k));
        for (int l = 0; l <= k; ++l) {
          if (i != l)
            collect(*bpd(i, j, k, l));
          for (int m = 0; m <= l; ++m)
            if (i != m)
              collect(*bpe(i, j, k, l, m));
        }
      }
    }
  // Sized at build time so that the domain check can write by index.
  aValues_.assign(static_cast<size_t>(count), 0.0);
  adValues_.assign(static_cast<size_t>(count), 0.0);
}

// Declares a zero dependency for each variable a leaf does not use. With two components there are
// four variables: K is marked independent of 1, 2 and 3, the volume leaves of 0, 2 and 3. The
// count comes from the root, so the root must be sized first.
void Dispersion0::specify_dependencies()
{
  const int count = root->getNumberOfVariables();
  for (int i = 0; i < count; ++i) {
    if (i != 0)
      K.specify_variable_dependency(i, 0);
    if (i != 1)
      for (Leaf* leaf : {&d, &d2, &d3, &d4})
        leaf->specify_variable_dependency(i, 0);
  }
}

// --- Evaluation --------------------------------------------------------------------------------

// The cube and fifth roots are real for any product; the square roots need a_i a_j >= 0 and
// the fourth roots ad_i ad_j ad_k ad_l >= 0.
bool Dispersion0::coefficientsDefined()
{
  // at the term's temperature, also when the phase runs the hook before any evaluation has
  // handed the graph its variables
  variables[0] = T;
  for (Expression* e : domainNodes_)
    e->set_variable_values(variables);
  bool defined = true;
  for (Expression* e : domainNodes_) {
    // Order 0 asks for values only, which is enough to find NaN or infinity.
    e->calculate(0);
    if (!std::isfinite(*e->dv()))
      defined = false;
  }
  const int count = prepared_;
  for (int i = 0; i < count; ++i) {
    // Dereferences the function nodes without a null check, so this method relies on the caller
    // having tested built_.
    aValues_[i] = *(*ai(i))->dv();
    adValues_[i] = *(*adi(i))->dv();
  }
  // the evaluation that follows computes them again to its order
  for (Expression* e : domainNodes_)
    e->initialize_the_graph();
  const double* av = aValues_.data();
  const double* ad = adValues_.data();
  for (int i = 0; i < count; ++i)
    for (int j = 0; j <= i; ++j) {
      // Two negative values pass, since their product is positive, and so does zero. A positive
      // and a negative one fail: 2 and -1 give -2. For the quadruples one component of each sign
      // is enough as well, because (1,0,0,0) holds one value once and the other three times.
      if (av[i] * av[j] < 0)
        defined = false;
      for (int k = 0; k <= j; ++k)
        for (int l = 0; l <= k; ++l)
          if (ad[i] * ad[j] * ad[k] * ad[l] < 0)
            defined = false;
    }
  return defined;
}

void Dispersion0::calculate_fixed_parameters()
{
  // The negated test also catches a NaN temperature, before K divides by it.
  if (!built_ || !(T > 0)) {
    failed = 1;
    return;
  }
  K.writeInversePower(0, -1.0 / R, T, 1, 0, 2);
  a.set_xvariables(x);
  acb.set_xvariables(x);
  adb2.set_xvariables(x);
  aeb3.set_xvariables(x);
  // The outcome depends on T but not on V or the mole fractions, so it is kept while T stays
  // exactly the same. A kept negative outcome still sets the flag on each evaluation below.
  if (!checked_ || checkedT_ != T) {
    defined_ = coefficientsDefined();
    checkedT_ = T;
    checked_ = true;
  }
  if (!defined_)
    failed = 1;
}

void Dispersion0::calculate_volume_dependent_parameters()
{
  if (!built_ || !(V > 0)) {
    failed = 1;
    return;
  }
  // Each higher leaf takes a further factor 1/4 along with its power of 1/V: V = 0.5 gives d = 2,
  // d2 = 1, d3 = 0.5 and d4 = 0.25.
  d.writeInversePower(1, 1.0, V, 1, 0, 2);
  d2.writeInversePower(1, 0.25, V, 2, 0, 2);
  d3.writeInversePower(1, 0.0625, V, 3, 0, 2);
  d4.writeInversePower(1, 0.015625, V, 4, 0, 2);
}

// Adds orders 3 and 4 to the leaves whose orders 0 to 2 the other two hooks write. The
// coefficients and powers must match those hooks, or the derivatives would belong to different
// functions.
void Dispersion0::calculate_high_order_parameters()
{
  if (!built_)
    return;
  K.writeInversePower(0, -1.0 / R, T, 1, 3, 4);
  d.writeInversePower(1, 1.0, V, 1, 3, 4);
  d2.writeInversePower(1, 0.25, V, 2, 3, 4);
  d3.writeInversePower(1, 0.0625, V, 3, 3, 4);
  d4.writeInversePower(1, 0.015625, V, 4, 3, 4);
}

}  // namespace kaldux
