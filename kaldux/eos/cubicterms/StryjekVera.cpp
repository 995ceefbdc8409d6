/*
 * Builds the PRSV alpha function for each component as a chain of small nodes starting from
 * reduced temperature. The chain's shape is fixed when it is made; the component's constants enter
 * later as scalars on three of its nodes, so changing them needs no rebuilding.
 */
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
  FVar* tr = makeComponentNode<FVar>(Ti, c);
  // Variable 0 is temperature; the scale 1/Tc set later turns it into Tr.
  tr->setVariableIndex(0);
  Power* root = makeComponentNode<Power>(Tri, c);
  root->tie1(*tr);
  root->set_scalars3(1.0, 0.5, 0.0);
  Sum1* onePlusRoot = makeComponentNode<Sum1>(Tri1, c);
  onePlusRoot->tie1(*root);
  onePlusRoot->set_scalars2(1.0, 1.0);
  Sum1* oneMinusRoot = makeComponentNode<Sum1>(Tri2, c);
  oneMinusRoot->tie1(*root);
  // Slope -1 and offset 1 give 1 - Tr^0.5.
  oneMinusRoot->set_scalars2(-1.0, 1.0);
  Sum1* sevenTenthsMinusTr = makeComponentNode<Sum1>(Ti2, c);
  sevenTenthsMinusTr->tie1(*tr);
  sevenTenthsMinusTr->set_scalars2(-1.0, 0.7);
  Product* product = makeComponentNode<Product>(Tip, c);
  product->tie2(*onePlusRoot, *sevenTenthsMinusTr);
  // Its slope kappa1 and offset kappa0 come from set_ai_parameters.
  Sum1* kappa = makeComponentNode<Sum1>(Ki, c);
  kappa->tie1(*product);
  Product* kappaTerm = makeComponentNode<Product>(KTi, c);
  kappaTerm->tie2(*kappa, *oneMinusRoot);
  Sum1* factor = makeComponentNode<Sum1>(ali, c);
  factor->tie1(*kappaTerm);
  factor->set_scalars2(1.0, 1.0);
  Square* alpha = makeComponentNode<Square>(alpi, c);
  alpha->tie1(*factor);
  // The outermost node is returned rather than stored here; it carries ac as its slope.
  Sum1* attraction = new Sum1;
  attraction->tie1(*alpha);
  return attraction;
}

void StryjekVera::set_ai_parameters(int i, double ac, double Tc, double kappa0, double kappa1)
{
  if (!checkComponentIndex(i, "set_ai_parameters"))
    return;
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
