#include "kaldux/eos/cubicterms/VdWr2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kaldux/expression/Expr.h"
#include "kaldux/platform/Fatal.h"

namespace kaldux {

VdWr2::VdWr2()
{
  kb = nodes_.make<Sum1>(nullptr);
  step = nodes_.make<Division>(nullptr);
  expX = nodes_.make<Exponential>(nullptr);
  expX_minus_1 = nodes_.make<Sum1>(nullptr);
  expX_plus_1 = nodes_.make<Sum1>(nullptr);
  X = nodes_.make<Leaf>(nullptr);
  covolumeSum_ = nodes_.make<SumX2>("b");
  b = covolumeSum_;
  build_parse_graph();
}

VdWr2::~VdWr2() = default;

void VdWr2::number_of_components(int count)
{
  if (count != 2) {
    fatal(stdout, "Can handle only two-component systems\n");
  }
  if (b00)
    return;  // sized once
  // coefficient nodes of b, held by the sum: (0,0) b0, (1,0) b01(T), (1,1) b1
  Expression*** coefficients = nullptr;
  expression_sym2alloc(&coefficients, 2);
  b00 = new Leaf;
  b10 = new Sum1;
  b11 = new Leaf;
  coefficients[0][0] = b00->retain();
  coefficients[1][0] = b10->retain();
  coefficients[1][1] = b11->retain();
  covolumeSum_->number_of_terms(2);
  covolumeSum_->starting_index(2);

  // kbij(T) = 0.5 (l2 - l1) tanh(X/2) + 0.5 (l2 + l1), tanh(X/2) = (e^X - 1)/(e^X + 1)
  b10->tie1(*kb);
  kb->tie1(*step);
  step->tie2(*expX_minus_1, *expX_plus_1);
  expX_minus_1->tie1(*expX);
  expX_plus_1->tie1(*expX);
  expX_minus_1->set_scalars2(1.0, -1.0);
  expX_plus_1->set_scalars2(1.0, 1.0);
  expX->tie1(*X);
  expX->set_scalars3(0.0, 1.0, 1.0);

  covolumeSum_->tiex(coefficients);
  VdWr::number_of_components(count);
}

void VdWr2::specify_dependencies()
{
  for (int k = 0; k < n + 2; ++k) {
    if (k != 0)
      X->specify_variable_dependency(k, 0);
    b00->specify_variable_dependency(k, 0);
    b11->specify_variable_dependency(k, 0);
  }
}

void VdWr2::calculate_fixed_parameters()
{
  if (!b00 || X->getNumberOfVariables() < 1)
    return;
  // beyond |X| = 40 the step is +-1 to double precision (and e^X would overflow past 709)
  *X->dv() = std::clamp((T - Tb) / dTb, -40.0, 40.0);
  *X->dv(0) = 1 / dTb;
  *b00->dv() = covolume[0];
  *b11->dv() = covolume[1];
  const double mean = 0.5 * (covolume[0] + covolume[1]);
  b10->set_scalars2(-mean, mean);
  kb->set_scalars2(0.5 * (l2 - l1), 0.5 * (l2 + l1));
}

void VdWr2::set_binary_interaction_kbij(int, int, double low, double high, double centre,
                                        double width)
{
  if (!std::isfinite(width) || width == 0) {
    std::fprintf(stderr, "%s::set_binary_interaction_kbij: the width %g K of the kbij step is "
                 "refused (0 or not finite); nothing stored\n", getModelName(), width);
    return;
  }
  l1 = low;
  l2 = high;
  Tb = centre;
  dTb = width;
}

}  // namespace kaldux
