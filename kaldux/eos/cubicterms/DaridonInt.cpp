/*
 * Builds the graph of a water mixing rule out of small nodes and later fills in its scalars.
 * number_of_components creates and ties the nodes once; the two setters then change only
 * coefficients in that fixed graph, so sizing has to come first. Temperature enters through Tri
 * and the mole fractions through xi and xw. These feed the pure-component and pair coefficients,
 * which aSum combines into the mixture a, while bForm receives the covolumes.
 */
#include "kaldux/eos/cubicterms/DaridonInt.h"

#include <cmath>
#include <cstdio>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"

namespace kaldux {

DaridonInt::DaridonInt(bool dependencyAnalysis)
    : Schmidt(2.0, -1.0), dependencyAnalysis_(dependencyAnalysis)
{
  setModelName("daridon");
  struct Named1 {
    Expr1* container;
    const char* name;
  };
  // The containers are named before sizing because place and place2 name each node through its
  // container.
  for (Named1 e : {Named1{&ai, "ai"}, {&aie, "aie"}, {&aim, "aim"}, {&Tri, "Tri"}, {&kiw, "kiw"},
                   {&betai, "betai"}, {&xi, "xi"}, {&xiw, "xiw"}, {&xpi, "xpi"}, {&mxw, "mxw"},
                   {&mxw4, "mxw4"}, {&kw, "kw"}})
    e.container->setName(e.name);
  aijp.setName("aijp");
  aijr0.setName("aijr0");
  aijr.setName("aijr");
  mkij.setName("mkij");
  xw = nodes_.make<FVar>("xw");
  Trw2 = nodes_.make<Square>("Trw2");
}

DaridonInt::~DaridonInt() = default;

void DaridonInt::number_of_components(int count)
{
  // The size of ai doubles as the mark that the graph exists, so a repeated call leaves before any
  // node is created a second time.
  if (count <= 0 || sizedAlready(count, ai.getSize()))
    return;
  // Variable order for derivatives: T is 0, V is 1 and x_i is 2 + i. Water is component 0, so xw
  // shares index 2 with xi(0), and both stand for the same variable.
  T_->setVariableIndex(0);
  V_->setVariableIndex(1);
  aSum->defineXVariables(2, count);
  bForm->defineXVariables(2, count);
  xw->setVariableIndex(2);
  for (Expr1* e : {&ai, &aie, &aim, &Tri, &kiw, &betai, &xi, &xiw, &xpi, &mxw, &mxw4, &kw})
    e->setSize(count);
  for (Expr2* e : {&aijp, &aijr0, &aijr, &mkij})
    e->setSize(count);

  // a node of the term (held by it) into a container under the container's name
  auto place = [](Expr1& container, int i, auto* node) {
    *container(i) = node;
    container.setName(i);
    return node;
  };
  auto place2 = [](Expr2& container, int i, int j, auto* node) {
    *container(i, j) = node;
    container.setName(i, j);
    return node;
  };
  for (int i = 0; i < count; ++i) {
    // the coefficients of a (ai, aijr) are held for the sum, which releases them
    Sum1* a_i = place(ai, i, new Sum1);
    a_i->retain();
    Sum1* tr = place(Tri, i, nodes_.make<Sum1>(nullptr));
    Exponential* e = place(aie, i, nodes_.make<Exponential>(nullptr));
    Sum1* exponent = place(aim, i, nodes_.make<Sum1>(nullptr));
    FVar* x = place(xi, i, nodes_.make<FVar>(nullptr));
    x->setVariableIndex(i + 2);
    Sum2* pairFraction = place(xiw, i, nodes_.make<Sum2>(nullptr));
    Division* waterShare = place(xpi, i, nodes_.make<Division>(nullptr));
    Power* share4 = place(mxw4, i, nodes_.make<Power>(nullptr));
    Sum1* share = place(mxw, i, nodes_.make<Sum1>(nullptr));
    Exponential* dilution = place(kw, i, nodes_.make<Exponential>(nullptr));
    Sum2* beta = place(betai, i, nodes_.make<Sum2>(nullptr));

    // kw = exp(-10^lambda (x_i/(x_i + x_w))^4)
    pairFraction->tie2(*x, *xw);
    pairFraction->set_scalars3(1, 1, 0);
    // The component's share is formed as 1 - x_w/(x_i + x_w). With x_i = 0.2 and x_w = 0.6 the
    // division gives 0.75, the sum 0.25 and the fourth power 0.0039.
    waterShare->tie2(*xw, *pairFraction);
    share->tie1(*waterShare);
    share->set_scalars2(-1, 1);
    share4->tie1(*share);
    share4->set_scalars3(1, 4, 0);
    dilution->tie1(*share4);

    if (i > 0) {
      Product* k = place(kiw, i, nodes_.make<Product>(nullptr));
      k->tie2(*beta, *dilution);
    } else {
      // water has no pair with itself: a leaf holding 0 that enters no formula
      Leaf* none = place(kiw, 0, nodes_.make<Leaf>(nullptr));
      *none->dv() = 0;
      // Water's reduced temperature is tied in the pass i = 0. The later passes use Tri(0) as
      // well, so the loop must start with water.
      Trw2->tie1(*tr);
    }
    // beta = beta0 + beta1 Tr_w + beta2 Tr_w^2, a_i = ac exp(m (1 - T/Tc))
    beta->tie2(**Tri(0), *Trw2);
    // With m = 0.5, Tc = 600 and T = 300, tr is 0.5, exponent is -0.5 * 0.5 + 0.5 = 0.25, e is
    // 1.284 and a_i is 1.284 ac.
    a_i->tie1(*e);
    exponent->tie1(*tr);
    e->tie1(*exponent);
    e->set_scalars3(0, 1, 1);
    tr->tie1(*T_);
    aSum->tie_ij(i, i, a_i);

    // Only pairs with j < i get nodes, so ai(j) is already placed when it is used, and a water
    // pair is found at (i, 0), not (0, i).
    for (int j = 0; j < i; ++j) {
      Product* product = place2(aijp, i, j, nodes_.make<Product>(nullptr));
      Power* root2 = place2(aijr0, i, j, nodes_.make<Power>(nullptr));
      Product* pair = place2(aijr, i, j, new Product);
      pair->retain();
      Sum1* factor = place2(mkij, i, j, nodes_.make<Sum1>(nullptr));
      factor->tie1(**kiw(i));
      // two components other than water: no k_ij (factor 0, constant 1)
      if (j >= 1)
        factor->set_scalars2(0, 1);
      product->tie2(*a_i, **ai(j));
      root2->tie1(*product);
      root2->set_scalars3(1, 0.5, 0);
      pair->tie2(*root2, *factor);
      aSum->tie_ij(i, j, pair);
    }
  }
  Interaction::number_of_components(count);
  root->number_of_variables(count + 2);
  // The analysis follows all ties and variable indices, since it works on the dependencies they
  // define.
  if (dependencyAnalysis_)
    root->analyze_dependencies();
}

// The scalars -m and m make the exponent m (1 - T/Tc), which is 0 at T = Tc, where a_i equals ac.
// Tc is a divisor and must not be zero.
void DaridonInt::set_parametersx(int i, double ac, double m, double Tc, double b)
{
  if (!checkComponentIndex(i, "set_parametersx"))
    return;
  (*Tri(i))->set_scalars2(1 / Tc, 0);
  (*aim(i))->set_scalars2(-m, m);
  (*ai(i))->set_scalars2(ac, 0);
  bForm->set_scalar(i, b);
}

// Sum2 takes its constant last, hence the order beta1, beta2, beta0. k0 is folded into the
// constant of mkij, so kiw holds only beta times the exponential. For methane's k0 = 0.5, -1.7885,
// 2.616, -1.0792 at Tr_w = 0.5, beta is -0.7503; at vanishing x_i the exponential is 1 and mkij
// becomes 0.7503 + 0.5 = 1.2503.
void DaridonInt::set_binary_parameters(int i, double k0, double beta0, double beta1,
                                       double beta2, double lambda)
{
  if (!checkComponentIndex(i, "set_binary_parameters"))
    return;
  if (i == 0) {
    std::fprintf(stderr, "%s::set_binary_parameters: component 0 is water, whose pairs are "
                 "set from the other side; nothing stored\n", getModelName());
    return;
  }
  (*betai(i))->set_scalars3(beta1, beta2, beta0);
  (*mkij(i, 0))->set_scalars2(-1, 1 - k0);
  (*kw(i))->set_scalars3(0, 1, -std::pow(10.0, lambda));
}

}  // namespace kaldux
