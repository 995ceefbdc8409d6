/*
 * Builds and feeds the expression graph behind the mixture parameters a and b of a cubic
 * attraction. The constructor makes the two top nodes, and number_of_components hangs the
 * component and pair nodes below a, once, asking the subclass for each component's own node.
 * Before an evaluation calculate_fixed_parameters clears the graph, passes on the mole fractions
 * and rewrites the coefficients of b. The two interaction parameters travel differently: kaij sits
 * in a leaf of the graph, while kbij is a plain number that reaches b through the mixing rules.
 */
#include "kaldux/eos/cubicterms/QuadraticMixingAttraction.h"

#include <utility>

#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

QuadraticMixingAttraction::QuadraticMixingAttraction(double u_, double w_)
    : CovolumeTerm<Schmidt0>(u_, w_)
{
  // aSum and bForm are typed handles to the same nodes that a and b point to, kept for the calls
  // that only SumX2 and LineaX2 offer.
  aSum = nodes_.make<SumX2>("a");
  bForm = nodes_.make<LineaX2>("b");
  a = aSum;
  b = bForm;
  ai.setName("ai");
  aij.setName("aij");
  bpa.setName("bpa");
  aijp.setName("aijp");
  aijr.setName("aijr");
  build_parse_graph();
}

QuadraticMixingAttraction::~QuadraticMixingAttraction() = default;

void QuadraticMixingAttraction::number_of_components(int count)
{
  // The size of ai marks whether the graph has been built, here and in print_parameters.
  if (count <= 0 || sizedAlready(count, ai.getSize()))
    return;
  // Must precede makeComponentAttraction, because makeComponentNode sizes the subclass's
  // containers from n.
  n = count;
  sizeCovolumes();
  bij.assign(static_cast<size_t>(count), {});
  for (int i = 0; i < count; ++i)
    bij[static_cast<size_t>(i)].assign(static_cast<size_t>(i + 1), 0.0);
  // The mole fraction of component i is variable 2 + i; T is variable 0.
  bForm->defineXVariables(2, count);
  aSum->number_of_terms(count);
  aSum->starting_index(2);
  for (Expr2* e : {&aij, &bpa, &aijp, &aijr})
    e->setSize(count);
  ai.setSize(count);
  kaij.assign(static_cast<size_t>(count), std::vector<double>(static_cast<size_t>(count), 0.0));
  kbij = kaij;

  // The component nodes and the pair products (1 - kaij) (a_c a_i)^0.5. The nodes tied into
  // the sum a (ai, and aij off the diagonal) hold one reference for the sum, which releases
  // them; the others are the term's.
  Expression*** coefficients = nullptr;
  expression_sym2alloc(&coefficients, count);
  for (int c = 0; c < count; ++c) {
    Expression* component = makeComponentAttraction(c);
    *ai(c) = component->retain();
    ai.setName(c);
    *aij(c, c) = component;
    coefficients[c][c] = component;
    // The diagonal leaf is tied to nothing in the graph. It holds 1 so that print_parameters can
    // read bpa for every j <= i.
    Leaf* diagonal = nodes_.make<Leaf>(nullptr);
    *bpa(c, c) = diagonal;
    bpa.setName(c, c);
    // Only components below c are paired, so ai(i) already exists. Each pair is stored once, in
    // row c of the lower triangle.
    for (int i = 0; i < c; ++i) {
      Product* pair = new Product;
      *aij(c, i) = pair->retain();
      aij.setName(c, i);
      Power* root2 = nodes_.make<Power>(nullptr);
      *aijr(c, i) = root2;
      aijr.setName(c, i);
      Product* product = nodes_.make<Product>(nullptr);
      *aijp(c, i) = product;
      aijp.setName(c, i);
      Leaf* factor = nodes_.make<Leaf>(nullptr);
      *bpa(c, i) = factor;
      bpa.setName(c, i);
      // With a_c = 0.4, a_i = 0.1 and kaij = 0.1, the product is 0.04, its root 0.2 and the
      // coefficient 0.9 * 0.2 = 0.18.
      pair->tie2(*factor, *root2);
      root2->set_scalars3(1.0, 0.5, 0.0);
      root2->tie1(*product);
      product->tie2(*component, **ai(i));
      coefficients[c][i] = pair;
    }
  }
  aSum->tiex(coefficients);
  Schmidt0::number_of_components(count);
  // leaves hold 1 - kaij = 1 once they are sized
  for (int c = 0; c < count; ++c)
    for (int i = 0; i <= c; ++i)
      *(*bpa(c, i))->dv() = 1.0;
}

// Covers T, V and the n mole fractions, thus four variables for a binary. The diagonal leaves are
// left out, as they are not part of the sum.
void QuadraticMixingAttraction::specify_dependencies()
{
  for (int c = 0; c < n; ++c)
    for (int i = 0; i < c; ++i)
      for (int k = 0; k < n + 2; ++k)
        static_cast<Leaf*>(*bpa(c, i))->specify_variable_dependency(k, 0);
}

void QuadraticMixingAttraction::calculate_fixed_parameters()
{
  // the marks below the sum first: once the sum is unmarked, clearing the graph stops at it,
  // and the component nodes would keep their values of another temperature
  aSum->initialize_the_graph();
  aSum->set_xvariables(x);
  bForm->set_xvariables(x);
  apply_mixing_rules();
  Schmidt0::calculate_fixed_parameters();
}

// Runs over the rows of bij, so it does nothing before the term is sized. With b_i = 2e-5, b_j =
// 4e-5 and kbij = 0.1, b_ij = 0.9 * 3e-5 = 2.7e-5.
void QuadraticMixingAttraction::apply_mixing_rules()
{
  for (int i = 0; i < static_cast<int>(bij.size()); ++i) {
    const size_t r = static_cast<size_t>(i);
    bij[r][r] = covolume[r];
    bForm->set_scalar(i, i, covolume[r]);
    for (int j = 0; j < i; ++j) {
      const size_t c = static_cast<size_t>(j);
      bij[r][c] = (1 - kbij[r][c]) * (covolume[r] + covolume[c]) / 2;
      bForm->set_scalar(i, j, bij[r][c]);
    }
  }
}

// Both halves of kaij are written to keep it symmetric, but a pair has a single leaf, at row i >
// j, which is why the indices are ordered first.
void QuadraticMixingAttraction::set_binary_interaction_kaij(int i, int j, double k)
{
  if (!orderComponentPair(i, j, "set_binary_interaction_kaij"))
    return;
  kaij[static_cast<size_t>(i)][static_cast<size_t>(j)] = k;
  kaij[static_cast<size_t>(j)][static_cast<size_t>(i)] = k;
  *(*bpa(i, j))->dv() = 1 - k;
}

// Updates bij but not the coefficient inside b; the next apply_mixing_rules recomputes b_ij from
// kbij and carries it there. Covolumes set after this call are therefore still taken into account.
void QuadraticMixingAttraction::set_binary_interaction_kbij(int i, int j, double k)
{
  if (!orderComponentPair(i, j, "set_binary_interaction_kbij"))
    return;
  const size_t r = static_cast<size_t>(i), c = static_cast<size_t>(j);
  kbij[r][c] = kbij[c][r] = k;
  bij[r][c] = (1 - k) * (covolume[r] + covolume[c]) / 2;
}

void QuadraticMixingAttraction::print_parameters(std::FILE* file)
{
  // Evaluates first, since the a_i and a_ij printed are node values; nothing is written if that
  // fails.
  if (!file || ai.getSize() == 0 || !evaluateToFirstOrder())
    return;
  CNumericLocale c;
  for (int i = 0; i < n; ++i) {
    const size_t r = static_cast<size_t>(i);
    std::fprintf(file, "bi %lg ai %lg\n", printable(covolume[r]), printable(*(*ai(i))->dv()));
    for (int j = 0; j <= i; ++j)
      std::fprintf(file, "aij %lg  bpa %lg  bij %lg \n", printable(*(*aij(i, j))->dv()),
                   printable(*(*bpa(i, j))->dv()), printable(bij[r][static_cast<size_t>(j)]));
  }
  std::fprintf(file, "a %lg  b %lg\n", printable(*a->dv()), printable(*b->dv()));
}

}  // namespace kaldux
