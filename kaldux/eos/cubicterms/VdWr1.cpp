/*
 * Keeps the pair constants in lower triangles and feeds the resulting pair covolumes to the
 * quadratic form that serves as b. The constants are the lasting input: the pair covolumes are
 * recomputed from them whenever the fixed parameters are calculated.
 */
#include "kaldux/eos/cubicterms/VdWr1.h"

#include <utility>

namespace kaldux {

VdWr1::VdWr1()
{
  covolumeForm_ = nodes_.make<LineaX2>("b");
  b = covolumeForm_;
  // b must be set first, because the graph is tied to it here.
  build_parse_graph();
}

VdWr1::~VdWr1() = default;

void VdWr1::number_of_components(int count)
{
  if (count <= 0)
    return;
  bij.assign(static_cast<size_t>(count), {});
  kbij.assign(static_cast<size_t>(count), {});
  for (int i = 0; i < count; ++i) {
    bij[static_cast<size_t>(i)].assign(static_cast<size_t>(i + 1), 0.0);
    kbij[static_cast<size_t>(i)].assign(static_cast<size_t>(i + 1), 0.0);
  }
  covolumeForm_->defineXVariables(2, count);
  VdWr::number_of_components(count);
}

void VdWr1::calculate_fixed_parameters()
{
  apply_mixing_rules();
}

// b_ij = (1 - kbij) (b_i + b_j)/2, the diagonal included
void VdWr1::apply_mixing_rules()
{
  for (int i = 0; i < static_cast<int>(bij.size()); ++i)
    for (int j = 0; j <= i; ++j) {
      // Covolumes 2e-5 and 4e-5 with kbij = 0.1 give 0.9 * 3e-5 = 2.7e-5.
      const double bb = (1 - kbij[static_cast<size_t>(i)][static_cast<size_t>(j)]) *
                        ((covolume[static_cast<size_t>(i)] + covolume[static_cast<size_t>(j)]) * 0.5);
      bij[static_cast<size_t>(i)][static_cast<size_t>(j)] = bb;
      covolumeForm_->set_scalar(i, j, bb);
    }
}

void VdWr1::set_binary_interaction_kbij(int i, int j, double k)
{
  if (!orderComponentPair(i, j, "set_binary_interaction_kbij"))
    return;
  const size_t r = static_cast<size_t>(i), c = static_cast<size_t>(j);
  kbij[r][c] = k;
  // The node b receives this value only at the next apply_mixing_rules.
  bij[r][c] = (1 - k) * (covolume[r] + covolume[c]) / 2;
}

}  // namespace kaldux
