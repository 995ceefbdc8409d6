/*
 * Supplies the temperature-dependent attraction of each component, using one of four alpha
 * functions fixed at construction. Sizing the term builds the nodes of all four for each component
 * but ties only the chosen one to the attraction node. The nodes get their numbers later, from
 * set_parameters, so the term must be sized before parameters are set, and parameters set before
 * it is evaluated.
 */
#include "kaldux/eos/cubicterms/Ruvek.h"

#include <cmath>
#include <cstdio>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Sum.h"

namespace kaldux {

Ruvek::Ruvek(int variant_) : QuadraticMixingAttraction(2.0, -1.0), variant(variant_)
{
  setModelName("Ruvek");
  if (!variantDefined())
    std::fprintf(stderr, "Ruvek: alpha variant %d refused (0 to 3); every evaluation of the "
                 "term fails\n", variant);
  struct Named {
    Expr1* container;
    const char* name;
  };
  // The containers are named before any node exists, because makeComponentNode names each node
  // after its container.
  for (Named e : {Named{&Ti, "Ti"}, {&Tsi, "Tsi"}, {&mTsi, "mTsi"}, {&mTi, "mTi"},
                  {&mTin, "mTin"}, {&mE0, "mE0"}, {&mE1, "mE1"}, {&mAi, "mAi"},
                  {&alpha1, "alpha1"}, {&alpha2, "alpha2"}, {&alpha3, "alpha3"},
                  {&alpha4, "alpha4"}})
    e.container->setName(e.name);
}

Ruvek::~Ruvek() = default;

Expression* Ruvek::makeComponentAttraction(int c)
{
  FVar* tr = makeComponentNode<FVar>(Ti, c);
  // Variable 0 is T; set_parameters later gives this node the factor 1/Tc, which turns it into Tr.
  tr->setVariableIndex(0);
  Power* root = makeComponentNode<Power>(Tsi, c);
  root->tie1(*tr);
  root->set_scalars3(1.0, 0.5, 0.0);
  Sum1* oneMinusRoot = makeComponentNode<Sum1>(mTsi, c);
  oneMinusRoot->tie1(*root);
  // Factor -1 and offset 1 give 1 - Tr^0.5. With Tr = 0.5766 the root is 0.7594 and this node
  // 0.2406; m = 0.8536 then makes alpha1 = 1.2054^2, about 1.453.
  oneMinusRoot->set_scalars2(-1.0, 1.0);
  Sum1* oneMinusTr = makeComponentNode<Sum1>(mTi, c);
  oneMinusTr->tie1(*tr);
  oneMinusTr->set_scalars2(-1.0, 1.0);
  Power* oneMinusPower = makeComponentNode<Power>(mTin, c);
  oneMinusPower->tie1(*tr);
  Exponential* e0 = makeComponentNode<Exponential>(mE0, c);
  e0->tie1(*oneMinusTr);
  Exponential* e1 = makeComponentNode<Exponential>(mE1, c);
  e1->tie1(*oneMinusTr);
  Sum1* soaveFactor = makeComponentNode<Sum1>(mAi, c);
  soaveFactor->tie1(*oneMinusRoot);
  Square* soave = makeComponentNode<Square>(alpha1, c);
  soave->tie1(*soaveFactor);
  Exponential* exponential = makeComponentNode<Exponential>(alpha2, c);
  exponential->tie1(*oneMinusTr);
  Sum2* twoExponentials = makeComponentNode<Sum2>(alpha3, c);
  twoExponentials->tie2(*e0, *e1);
  Exponential* powerExponential = makeComponentNode<Exponential>(alpha4, c);
  powerExponential->tie1(*oneMinusPower);

  // Made with new and not through nodes_, because the sum a releases it, whereas the nodes below
  // it are held by the term.
  Sum1* attraction = new Sum1;
  // The position in this array is the variant number, so its order must match the numbering of the
  // variants.
  Expression* alphas[] = {soave, exponential, twoExponentials, powerExponential};
  if (variantDefined()) {
    attraction->tie1(*alphas[variant]);
  } else {
    // an empty leaf: no alpha, and every evaluation fails (calculate_fixed_parameters)
    Leaf* undefined = nodes_.make<Leaf>(nullptr);
    attraction->tie1(*undefined);
  }
  return attraction;
}

void Ruvek::calculate_fixed_parameters()
{
  // The failure is raised after the base class has run, so that it stands when this method
  // returns.
  QuadraticMixingAttraction::calculate_fixed_parameters();
  if (!variantDefined()) {
    failed = 1;
    Expression::sError = 1;
  }
}

// Tc and Pc are divisors and must not be zero. The acentric factor enters only as the weight
// between the two exponentials of alpha3: 0.345 gives 0.655 and 0.345. The parameters of all four
// alphas are stored, whichever variant is tied.
void Ruvek::set_parameters(int i, double Tc, double Pc, double omega, double m, double L2,
                           double L30, double L31, double L4, double N4)
{
  if (!checkComponentIndex(i, "set_parameters"))
    return;
  (*Ti(i))->set_scalars2(1 / Tc, 0.0);
  (*mTin(i))->set_scalars3(-1.0, N4, 1.0);
  (*mE0(i))->set_scalars3(0.0, 1.0, L30);
  (*mE1(i))->set_scalars3(0.0, 1.0, L31);
  (*mAi(i))->set_scalars2(m, 1.0);
  (*alpha2(i))->set_scalars3(0.0, 1.0, L2);
  (*alpha3(i))->set_scalars3(1 - omega, omega, 0.0);
  (*alpha4(i))->set_scalars3(0.0, 1.0, L4);
  // ac = 0.45724 R^2 Tc^2/Pc, b = 0.6466893652 Tc/Pc
  (*ai(i))->set_scalars2(31.60820086338174 * Tc * Tc / Pc, 0.0);
  // For Tc = 647.13 K and Pc = 22055000 Pa this gives b of about 1.897e-5 m3/mol, and the factor
  // ac above is about 0.600 Pa m6/mol2.
  set_covolume(i, 0.6466893652 * Tc / Pc);
}

// The term is sized first, since set_parameters writes into existing nodes. The volume 2e-5 lies
// just above the covolume of about 1.897e-5.
void Ruvek::test()
{
  number_of_components(1);
  set_parameters(0, 647.13, 22055000, 0.345, 0.85360439, 0.892972678, 0.905476289, 0.869215621,
                 0.888479072, 1.007293331);
  temperature(373.15);
  volume(2e-05);
  checkInteraction();
}

}  // namespace kaldux
