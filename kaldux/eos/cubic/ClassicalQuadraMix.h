#pragma once
// ClassicalQuadraMix: the quadratic (one-fluid) mixing rule of the closed-form cubics,
//   a = sum_ij x_i x_j a_ij,  b = sum_ij x_i x_j b_ij,  c = sum_i x_i c_i,
// with every T and x derivative the cubic's operations read (mole fractions independent, no
// normalisation), the symmetric binary-parameter matrices kaij and kbij that the component
// models turn into a_ij and b_ij, and a small built-in table of kaij by component names.
#include <cstdio>

#include "kaldux/eos/cubic/ClassicalCubic.h"

namespace kaldux {

class ClassicalQuadraMix : public ClassicalCubic {
public:
  ClassicalQuadraMix() = default;

  // Sizes the phase once and kaij, kbij (n x n, all 0).
  void number_of_components(int n) override;
  void calculate_mixing_parameters() override;

  // kaij(i, j) = kaij(j, i) = k; indices out of range are refused
  // (checkComponentIndex: a message, errorflag 1, nothing stored).
  void set_binary_interaction_kaij(int i, int j, double k);
  void set_binary_interaction_kbij(int i, int j, double k);
  // Built-in kaij of three pairs, recognised by name in either order: methane ("CH4" or
  // "C1") with "CO2" 0.1 and with "N2" 0.03, "CO2" with "N2" -0.035. Other pairs keep their
  // values. Runs once the last component has been read.
  virtual void read_BIP();
  // Pure, pair and mixture a (Pa m6/mol2) and b (m3/mol) with kaij ("bpa") and kbij ("bpb")
  // at the current state, after running both hooks.
  void print_parameters(std::FILE* file);

  std::vector<double> kaij, kbij;  // n x n, element (i, j) at i n + j
};

}  // namespace kaldux
