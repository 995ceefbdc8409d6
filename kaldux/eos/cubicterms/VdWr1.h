#pragma once
// VdWr1: the covolume repulsion -ln(V - b) with the quadratic covolume rule
//   b = sum_ij x_i x_j b_ij,  b_ij = (1 - kbij)(b_i + b_j)/2
// (a LineaX2 over the mole fractions), one constant kbij per pair. Term 0 of SRK1.
#include <vector>

#include "kaldux/eos/cubicterms/VdWr.h"
#include "kaldux/expression/Linear.h"

namespace kaldux {

class VdWr1 : public VdWr {
public:
  VdWr1();
  ~VdWr1() override;

  // bij and kbij zero-filled, the block of b (n mole fractions from index 2), VdWr's sizing.
  void number_of_components(int n) override;
  // The pair covolumes into b, rebuilt at every evaluation.
  void calculate_fixed_parameters() override;
  // b_ij = (1 - kbij(i, j))(b_i + b_j)/2 for j <= i, written as the coefficients of b.
  void apply_mixing_rules() override;
  // kbij(i, j) = k and b_ij = (1 - k)(b_i + b_j)/2; the pair in either order. An index
  // outside the term is refused (checkComponentIndex: a message, the failure flag).
  void set_binary_interaction_kbij(int i, int j, double k);

  // Lower triangles, row i holding j = 0 .. i.
  std::vector<std::vector<double>> bij;
  std::vector<std::vector<double>> kbij;

private:
  LineaX2* covolumeForm_ = nullptr;
};

}  // namespace kaldux
