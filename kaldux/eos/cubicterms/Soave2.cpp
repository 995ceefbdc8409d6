/*
 * Expresses a and b of a binary mixture as quadratic sums whose coefficients are graph nodes, so
 * the stepped pair parameters are differentiated along with everything else. The constructor ties
 * the two empty sums into the cubic graph; setting the component count fills in their
 * coefficients. Parameter setters only store numbers, which the next calculation of the fixed
 * parameters writes into the leaves and scalars.
 */
#include "kaldux/eos/cubicterms/Soave2.h"

#include "kaldux/expression/Expr.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

Soave2::Soave2() : CovolumeTerm<Schmidt0>(1.0, 0.0)
{
  setModelName("Soave2");
  aSum = nodes_.make<SumX2>(nullptr);
  bSum = nodes_.make<SumX2>(nullptr);
  a = aSum;
  b = bSum;
  aStep.make(nodes_);
  build_parse_graph();
}

Soave2::~Soave2() = default;

void Soave2::number_of_components(int count)
{
  if (!takesComponentCount(count, 2, "Can't handle only two-component systems\n"))
    return;
  // A repeated call keeps the existing nodes, and with them the alpha parameters already set.
  if (covolumes.made())
    return;  // sized once
  n = count;
  sizeCovolumes();
  covolumes.make(nodes_, *bSum);
  aSum->number_of_terms(2);
  // Mole fractions start at variable 2, after T and V.
  aSum->starting_index(2);

  // a: alpha(0), (1 - kaij(T)) (a1 a0)^0.5, alpha(1); the coefficients held by the sum
  Expression*** aCoefficients = nullptr;
  expression_sym2alloc(&aCoefficients, 2);
  for (int i = 0; i < 2; ++i) {
    alphas[i] = new Soave72;
    // Retained because the coefficient array shares the node with alphas[i].
    aCoefficients[i][i] = alphas[i]->retain();
    bpaDiagonal[i] = nodes_.make<Leaf>(nullptr);
    bpbDiagonal[i] = nodes_.make<Leaf>(nullptr);
  }
  aij10 = new Product;
  aCoefficients[1][0] = aij10->retain();
  aijr10 = nodes_.make<Power>(nullptr);
  aijp10 = nodes_.make<Product>(nullptr);
  bpa10 = nodes_.make<Sum1>(nullptr);
  aij10->tie2(*bpa10, *aijr10);
  aijr10->set_scalars3(1.0, 0.5, 0.0);
  aijr10->tie1(*aijp10);
  aijp10->tie2(*alphas[1], *alphas[0]);

  bpa10->tie1(*aStep.step);
  aSum->tiex(aCoefficients);
  // Comes last because it calls specify_dependencies, which marks the nodes made above, and then
  // analyses the finished graph.
  Schmidt0::number_of_components(count);
}

void Soave2::specify_dependencies()
{
  aStep.specify_dependencies(n + 2);
  covolumes.specify_dependencies(n + 2);
  // Starting at 1 leaves T as the one variable these nodes depend on.
  for (int k = 1; k < n + 2; ++k) {
    bpa10->specify_variable_dependency(k, 0);
    covolumes.kb->specify_variable_dependency(k, 0);
  }
}

void Soave2::calculate_fixed_parameters()
{
  // Without sized nodes there is nothing to write into.
  if (!covolumes.made() || aStep.X->getNumberOfVariables() < 1)
    return;
  aStep.write(T, Ta, dTa);
  covolumes.write(T, covolume[0], covolume[1], l1, l2, Tb, dTb);
  for (Soave72* alpha : alphas)
    alpha->temperature(T);
  // Gives 1 - kaij as slope times step plus offset. With k1 = 0.1 and k2 = 0.2 the scalars are
  // -0.05 and 0.85, so the node runs from 0.9 at step -1 to 0.8 at step +1.
  bpa10->set_scalars2(-0.5 * (k2 - k1), 1 - 0.5 * (k2 + k1));
  // the marks below the sums first: once a sum is unmarked, clearing the graph stops at it
  aSum->initialize_the_graph();
  bSum->initialize_the_graph();
  aSum->set_xvariables(x);
  bSum->set_xvariables(x);
  apply_mixing_rules();
  Schmidt0::calculate_fixed_parameters();
}

void Soave2::set_ai_parameters(int i, double ac, double m, double Tc)
{
  if (!checkComponentIndex(i, "set_ai_parameters"))
    return;
  alphas[i]->set_scalarsx(ac, Tc, m);
}

void Soave2::set_binary_interaction_kaij(int, int, double low, double high, double centre,
                                         double width)
{
  if (!acceptStepWidth(getModelName(), "set_binary_interaction_kaij", width))
    return;
  k1 = low;
  k2 = high;
  Ta = centre;
  dTa = width;
}

void Soave2::set_binary_interaction_kbij(int, int, double low, double high, double centre,
                                         double width)
{
  if (!acceptStepWidth(getModelName(), "set_binary_interaction_kbij", width))
    return;
  l1 = low;
  l2 = high;
  Tb = centre;
  dTb = width;
}

void Soave2::print_parameters(std::FILE* file)
{
  // The node values printed below must belong to the current state, hence the evaluation first.
  if (!file || !covolumes.made() || !evaluateToFirstOrder())
    return;
  // Only the lower triangle is filled, as the loop keeps j <= i.
  Expression* aij[2][2] = {{alphas[0], nullptr}, {aij10, alphas[1]}};
  Expression* bpa[2][2] = {{bpaDiagonal[0], nullptr}, {bpa10, bpaDiagonal[1]}};
  Expression* bpb[2][2] = {{bpbDiagonal[0], nullptr}, {covolumes.kb, bpbDiagonal[1]}};
  CNumericLocale c;
  for (int i = 0; i < 2; ++i) {
    std::fprintf(file, "bi %lg ai %lg\n", printable(covolume[static_cast<size_t>(i)]),
                 printable(*alphas[i]->dv()));
    for (int j = 0; j <= i; ++j)
      std::fprintf(file, "aij %lg  bpa %lg  bpb %lg \n", printable(*aij[i][j]->dv()),
                   printable(*bpa[i][j]->dv()), printable(*bpb[i][j]->dv()));
  }
  std::fprintf(file, "a %lg  b %lg\n", printable(*a->dv()), printable(*b->dv()));
}

}  // namespace kaldux
