#include "kaldux/eos/cubicterms/StryjekVera.h"

#include "kaldux/expression/Function.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"

namespace kaldux {

StryjekVera::StryjekVera() : QuadraticMixingAttraction(2.0, -1.0)
{
  setModelName("StryjekVera");
  Ti.setName("Ti");
  Tri.setName("Tri");
  Tri1.setName("Tri1");
  Tri2.setName("Tri2");
  Ti2.setName("Ti2");
  Tip.setName("Tip");
  Ki.setName("Ki");
  KTi.setName("KTi");
  ali.setName("ali");
  alpi.setName("alpi");
}

StryjekVera::~StryjekVera() = default;

// a_i = ac [1 + kappa (1 - Tr^0.5)]^2, kappa = kappa0 + kappa1 (1 + Tr^0.5)(0.7 - Tr)
Expression* StryjekVera::makeComponentAttraction(int c)
{
  if (c == 0)
    for (Expr1* e : {&Ti, &Tri, &Tri1, &Tri2, &Ti2, &Tip, &Ki, &KTi, &ali, &alpi})
      e->setSize(n);
  // each node into its container under the container's name
  auto place = [c](Expr1& container, Expression* node) {
    *container(c) = node;
    container.setName(c);
  };
  FVar* tr = nodes_.make<FVar>(nullptr);
  tr->setVariableIndex(0);
  place(Ti, tr);
  Power* root = nodes_.make<Power>(nullptr);
  root->tie1(*tr);
  root->set_scalars3(1.0, 0.5, 0.0);
  place(Tri, root);
  Sum1* onePlusRoot = nodes_.make<Sum1>(nullptr);
  onePlusRoot->tie1(*root);
  onePlusRoot->set_scalars2(1.0, 1.0);
  place(Tri1, onePlusRoot);
  Sum1* oneMinusRoot = nodes_.make<Sum1>(nullptr);
  oneMinusRoot->tie1(*root);
  oneMinusRoot->set_scalars2(-1.0, 1.0);
  place(Tri2, oneMinusRoot);
  Sum1* sevenTenthsMinusTr = nodes_.make<Sum1>(nullptr);
  sevenTenthsMinusTr->tie1(*tr);
  sevenTenthsMinusTr->set_scalars2(-1.0, 0.7);
  place(Ti2, sevenTenthsMinusTr);
  Product* product = nodes_.make<Product>(nullptr);
  product->tie2(*onePlusRoot, *sevenTenthsMinusTr);
  place(Tip, product);
  Sum1* kappa = nodes_.make<Sum1>(nullptr);
  kappa->tie1(*product);
  place(Ki, kappa);
  Product* kappaTerm = nodes_.make<Product>(nullptr);
  kappaTerm->tie2(*kappa, *oneMinusRoot);
  place(KTi, kappaTerm);
  Sum1* factor = nodes_.make<Sum1>(nullptr);
  factor->tie1(*kappaTerm);
  factor->set_scalars2(1.0, 1.0);
  place(ali, factor);
  Square* alpha = nodes_.make<Square>(nullptr);
  alpha->tie1(*factor);
  place(alpi, alpha);
  Sum1* attraction = new Sum1;
  attraction->tie1(*alpha);
  return attraction;
}

void StryjekVera::set_ai_parameters(int i, double ac, double Tc, double kappa0, double kappa1)
{
  checkComponentIndex(i, "set_ai_parameters");
  (*ai(i))->set_scalars2(ac, 0.0);
  (*Ti(i))->set_scalars2(1 / Tc, 0.0);
  (*Ki(i))->set_scalars2(kappa1, kappa0);
}

void StryjekVera::test()
{
  number_of_components(2);
  set_ai_parameters(0, 0.5, 304.0, 1.2, 0.04);
  set_ai_parameters(1, 0.1, 190.0, 0.4, 0.001);
  set_covolume(0, 1.8e-05);
  set_covolume(1, 2.5e-05);
  composition({0.8, 0.2});
  temperature(373.15);
  volume(3e-05);
  checkInteraction();
}

}  // namespace kaldux
