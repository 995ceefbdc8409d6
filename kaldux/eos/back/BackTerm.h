#pragma once
// BackTerm: what the four BACK terms share over their kind of term (Repulsion or Attraction).
// Their graphs read T, V and the mole fractions through FVar nodes and have no leaves; the hooks
// only refuse a state or a term the graph cannot describe:
//  - a term whose parameters have not reached its graph (set_parameters, or
//    finalize_parameters for two components) fails every evaluation;
//  - a temperature or a volume that is not positive fails the evaluation, and so does a volume
//    at or below the term's minimum volume (the close-packed core volume of the repulsion
//    terms; no real fluid is denser, and there the equation has spurious roots).
// The term then reports `failed`, which the volume solve of the phase takes as an invalid trial
// point. A kind makes its root Sum with makeRoot() and deletes it with releaseRoot() first in its
// destructor, while every node the root links is still alive.
#include "kaldux/eos/back/BackNodes.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

template <class Kind>
class BackTerm : public Kind {
public:
  // True once the parameters have reached the graph.
  bool hasParameters() const { return parametersSet_; }

  void calculate_fixed_parameters() override
  {
    if (!parametersSet_ || !(this->T > 0))
      this->failed = 1;
  }
  void calculate_volume_dependent_parameters() override
  {
    if (!(this->V > 0) || this->V <= this->getVolumeMinimum())
      this->failed = 1;
  }

protected:
  BackTerm() = default;
  ~BackTerm() override { Expression::clearDebugLink(this); }

  // Sizes the graph for n + 2 variables and analyses its dependencies once. A term made for
  // `required` components (0: any number) refuses another count with the message
  // (takesComponentCount): it stays unsized and failed.
  void sizeGraph(int count, int required = 0, const char* message = "")
  {
    if (required > 0 && !this->takesComponentCount(count, required, message))
      return;
    if (count <= 0)
      return;
    Interaction::number_of_components(count);
    this->root->number_of_variables(count + 2);
    this->root->analyze_dependencies();
  }
  // A new root Sum named "A", on the heap.
  Sum& makeRoot()
  {
    Sum* sum = new Sum;
    sum->setName("A");
    this->root = sum;
    return *sum;
  }
  // Points the derivative checker to this term; called once the graph is complete.
  void linkForDerivativeChecks()
  {
    Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
  }
  void releaseRoot()
  {
    Expression::clearDebugLink(this);
    delete this->root;
    this->root = nullptr;
  }

  bool parametersSet_ = false;
};

}  // namespace kaldux
