#pragma once
// Boublik: the hard-sphere repulsion of the Anderko-Pitzer models, the reduced Helmholtz
// energy of a mixture of hard spheres by the Boublik-Mansoori equation (Boublik 1970;
// Mansoori, Carnahan, Starling and Leland 1971), with -ln V added so that the term carries
// the ideal-gas part 1 of the compressibility factor:
//
//   a = -ln V + (3 D E eta / F - E^3/F^2) / (1 - eta) + (E^3/F^2) / (1 - eta)^2
//       + (E^3/F^2 - 1) ln(1 - eta)
//
// with the moments D = sum x_i d_i, E = sum x_i d_i^2, F = sum x_i d_i^3 of the hard-sphere
// diameters d_i (m) and the packing fraction eta = b / (4V), b = sum x_i b_i. Each component
// is given by its covolume b_i (m3/mol, four times the molar volume of its spheres) or by its
// diameter, d^3 = 3 b / (2 pi N_A). For one component the hard-sphere part is the
// Carnahan-Starling (4 eta - 3 eta^2) / (1 - eta)^2. V in m3/mol.
//
// The graph is built as the first line above reads (A0 + A1 + A2); the term writes the
// moments, eta and -ln V with their derivatives. An evaluation fails (the term's flag) at a
// packing fraction above 1 or a volume that is not positive, and before any diameter is set.
#include <initializer_list>
#include <span>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class Boublik : public Repulsion {
public:
  // d^3 = b times this (mol), 3 / (2 pi N_A) with N_A = 6.02213674e23.
  static constexpr double kCubedDiameterPerCovolume = 7.928495314699315e-25;
  // b = d^3 times this (1/mol), 2 pi N_A / 3.
  static constexpr double kCovolumePerCubedDiameter = 1.2612733694198122e24;
  // Packing fraction above which an evaluation fails.
  static constexpr double kPackingFractionLimit = 1.0;

  Boublik();
  ~Boublik() override;

  // Sizes the term for n >= 1 components: zeroed covolumes and diameters, the graph over
  // [T, V, x_0 .. x_(n-1)]; -ln V depends on V, eta on V and x, the moments on x.
  void number_of_components(int n) override;

  // The n covolumes b_i (m3/mol) in component order; each diameter follows from its covolume.
  // The variadic form takes exactly n values (the caller's duty); the list and span forms
  // print a message and store nothing when they hold another count.
  void set_parameters(double b0, ...);
  void set_parameters(std::initializer_list<double> covolumes);
  void set_parameters(std::span<const double> covolumes);
  // The n diameters d_i (m); each covolume follows from its diameter. Same two forms.
  void set_hard_sphere_diameters(double d0, ...);
  void set_hard_sphere_diameters(std::initializer_list<double> diameters);
  // The diameter of component i (0-based; an index out of range is refused, checkComponentIndex)
  // and its covolume.
  void set_hard_sphere_diameter(int i, double d);

  // Covolume (m3/mol) and diameter (m) of component i; the mixture covolume of the last
  // evaluation.
  double covolume(int i) const { return covolumes_[i]; }
  double diameter(int i) const { return diameters_[i]; }
  double mixtureCovolume() const { return b_; }

  // b and the moments D, E, F from the mole fractions (values).
  void calculate_fixed_parameters() override;
  // -ln V, eta and the composition derivatives of eta and the moments, to second order in V.
  void calculate_volume_dependent_parameters() override;
  // The third and fourth V derivatives of -ln V and eta.
  void calculate_high_order_parameters() override;

  // Self-check on a binary at 300 K and 2e-5 m3/mol, x = (0.8, 0.2), diameters 2.33e-10 and
  // 4.2e-10 m: formulas, values and derivatives beside differences on the standard output.
  // The term is left a binary at that state.
  void test();

private:
  void releaseParameters();
  // Stores covolumes (or diameters) and derives the other array.
  void storeCovolumes(const double* b);
  void storeDiameters(const double* d);
  // Whether a list holds the n values of the setter named.
  bool countFits(size_t count, const char* setter) const;

  // --- Leaves and nodes, operands before the nodes that link them -------------------------
  Leaf D;
  Leaf E;
  Leaf F;
  double b_ = 0;                    // mixture covolume, m3/mol
  double* covolumes_ = nullptr;     // b_i, m3/mol
  double* diameters_ = nullptr;     // d_i, m
  Leaf eta;
  Sum1 me;                          // 1 - eta
  Inverse ime;                      // 1 / (1 - eta)
  Square ime2;                      // 1 / (1 - eta)^2
  Logarithm lme;                    // ln(1 - eta)
  Product DE;                       // D E
  Inverse2 f2;                      // 1 / F^2
  Cube E3;                          // E^3
  Division DEF;                     // D E / F
  Product E3F2;                     // E^3 / F^2
  Product DEFe;                     // D E eta / F
  Sum2 a0;                          // 3 D E eta / F - E^3 / F^2
  Sum1 a2;                          // E^3 / F^2 - 1
  Leaf mlogV;                       // -ln V
  Product A0;                       // a0 / (1 - eta)
  Product A1;                       // E3F2 / (1 - eta)^2
  Product A2;                       // a2 ln(1 - eta)

  Sum* A = nullptr;                 // the root: mlogV + A0 + A1 + A2
};

}  // namespace kaldux
