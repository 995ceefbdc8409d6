#pragma once
// The van der Waals covolume repulsion of the cubic equations of state assembled from terms,
//
//   a = A/(RT) = -ln(V - b),
//
// V the molar volume and b the mixture covolume (m3/mol), over [T, V, x]. As term 0 of its
// phase it gives the phase its minimum volume, the current b.
//
// VdWr is the base: the graph -ln(V - b) over a covolume node that a subclass makes (VdWr1
// with constant binary parameters, VdWr2 with a temperature step).
//
// Nodes: every node the term makes lives on the heap, named and held once by the term (the
// coefficient nodes of a SumX2 are held by that sum, which releases them). The destructor
// deletes the root first, then gives up its references, so that each node goes when the last
// of its holders lets it go.
#include "kaldux/eos/cubicterms/CovolumeTerm.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class VdWr : public CovolumeTerm<Repulsion> {
public:
  VdWr();
  ~VdWr() override;

  // The arrays for n components and the graph sized for n + 2 variables; the leaf V depends
  // on V alone.
  void number_of_components(int n) override;
  // The leaf V = V, dV/dV = 1. A volume at or below b fails through the logarithm.
  void calculate_volume_dependent_parameters() override;
  // The mixture covolume b as last evaluated (0 before the first evaluation), m3/mol.
  double getVolumeMinimum() override;
  // b and its first derivatives at the term's T and composition (the temperature hook run,
  // the rest of the graph not evaluated): then b = *b->dv(), db/dT = *b->dv(0) and
  // db/dx_i = *b->dv(2 + i). False, with `failed` set, when b cannot be evaluated there.
  bool evaluateCovolume();

  // A liquid start volume of the volume solve of a phase whose term 0 is this one: start where
  // it lies above the mixture covolume b at the term's T and composition, else 1.1 b (a
  // Newton solve from below b fails at its first step). start when b cannot be evaluated.
  double liquidStartAbove(double start);

  Sum2* free_volume = nullptr;  // "VdWr-A1": V - b
  Leaf* volumeLeaf = nullptr;   // "V"
  Expression* b = nullptr;      // "b", made by the subclass

protected:
  // The root "A" = -ln(free_volume), free_volume = V - b, over the b the subclass made.
  void build_parse_graph();
  // Marks the dependencies of the subclass's leaves; number_of_components calls it before it
  // analyses the graph. Nothing here.
  virtual void specify_dependencies() {}

  OwnedNodes nodes_;
};

}  // namespace kaldux
