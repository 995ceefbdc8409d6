#pragma once
// Ideal: base of the ideal-gas terms a fluid keeps apart from its list of terms. It contributes
// the temperature-dependent ideal-gas part of a = A/(RT); in fugacity mode (Interaction's
// fugacity_mode) the water and gas kinds write only the volume dependence of their leaves.
// The energies below are the term's own ideal-gas properties (J/mol, J/(mol K)), written by
// the kinds that compute them (Standard) and shown by the two heat-capacity plots.
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class Ideal : public Interaction {
public:
  Ideal() = default;
  ~Ideal() override;

  // Data of the named component, passed in component order by a model that reads its data.
  virtual void read_component_data(const char* name);
  const Ideal* asIdeal() const override { return this; }
  // The gas constant of the term's ideal gas over the library's: the factor of -ln V in its
  // fugacity form, so its Z at any volume. 1 but for a published equation that has its own.
  double gasConstantRatio() const { return gasConstantRatio_; }
  // Its logarithm, kept with it for the fugacities.
  double logGasConstantRatio() const { return logGasConstantRatio_; }

  // Diagnostic plots through gnuplot (run only in an interactive session).
  // A, S, H and Cp of this term at n temperatures from Tmin (K) by (Tmax - Tmin)/n (50 when
  // n < 1): data "standard.note", script "g10.gp".
  void plot_cp_data(double Tmin, double Tmax, int n);
  // The same for each of `count` species on a one-component term, each read in turn with
  // read_component_data: data "standard.note" (species c in columns 4c + 2 to 4c + 5), script
  // "g11.gp".
  void plot_cp_data(const char* const* names, int count, double Tmin, double Tmax, int n);

  double A = 0;   // R T a
  double G = 0;   // equal to A for this term
  double H = 0;   // -R T^2 a_T
  double U = 0;   // equal to H
  double S = 0;   // -R a - R T a_T
  double Cp = 0;  // -2 R T a_T - R T^2 a_TT
  double Cv = 0;  // equal to Cp
  int components_read = 0;

protected:
  // Sets the ratio (and its logarithm) of a term whose ideal gas has its own gas constant.
  void setGasConstantRatio(double k);

private:
  double gasConstantRatio_ = 1.0;
  double logGasConstantRatio_ = 0.0;
};

}  // namespace kaldux
