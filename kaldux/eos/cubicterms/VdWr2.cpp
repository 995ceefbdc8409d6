#include "kaldux/eos/cubicterms/VdWr2.h"

#include "kaldux/expression/Expr.h"
#include "kaldux/platform/Fatal.h"

namespace kaldux {

VdWr2::VdWr2()
{
  kb = nodes_.make<Sum1>(nullptr);
  kbStep.make(nodes_);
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
  kb->tie1(*kbStep.step);

  covolumeSum_->tiex(coefficients);
  VdWr::number_of_components(count);
}

void VdWr2::specify_dependencies()
{
  kbStep.specify_dependencies(n + 2);
  for (int k = 0; k < n + 2; ++k) {
    b00->specify_variable_dependency(k, 0);
    b11->specify_variable_dependency(k, 0);
  }
}

void VdWr2::calculate_fixed_parameters()
{
  if (!b00 || kbStep.X->getNumberOfVariables() < 1)
    return;
  kbStep.write(T, Tb, dTb);
  *b00->dv() = covolume[0];
  *b11->dv() = covolume[1];
  const double mean = 0.5 * (covolume[0] + covolume[1]);
  b10->set_scalars2(-mean, mean);
  kb->set_scalars2(0.5 * (l2 - l1), 0.5 * (l2 + l1));
}

void VdWr2::set_binary_interaction_kbij(int, int, double low, double high, double centre,
                                        double width)
{
  if (!acceptStepWidth(getModelName(), "set_binary_interaction_kbij", width))
    return;
  l1 = low;
  l2 = high;
  Tb = centre;
  dTb = width;
}

}  // namespace kaldux
