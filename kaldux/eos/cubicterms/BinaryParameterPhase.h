#pragma once
// BinaryParameterPhase<Base>: the binary parameters of a cubic phase made of the covolume
// repulsion VdWr1 (term 0) and an attraction with the quadratic mixing rules (term 1,
// QuadraticMixingAttraction): kaij acts on the attraction, kbij on both terms, so that the two
// use one mixture covolume rule; each setter takes the pair in either order. tune(p) sets
// kaij(1, 0) = p[0] and kbij(1, 0) = p[1], the parameters a fit to a critical curve varies.
// SRK1, PRSV and PRRuvek.
#include <cstdio>
#include <utility>

#include "kaldux/eos/cubic/CubicComponents.h"
#include "kaldux/eos/cubicterms/QuadraticMixingAttraction.h"
#include "kaldux/eos/cubicterms/VdWr1.h"

namespace kaldux {

template <class Base>
class BinaryParameterPhase : public Base {
public:
  using Base::Base;

  // kaij of the pair on the attraction term. An index outside the phase is refused
  // (checkComponentIndex: a message, errorflag 1, nothing stored), as in kbij.
  void set_binary_interaction_kaij(int i, int j, double k)
  {
    if (!takesPair(i, j, "set_binary_interaction_kaij"))
      return;
    if (i < j)
      std::swap(i, j);
    pairAttraction().set_binary_interaction_kaij(i, j, k);
  }
  // kbij of the pair on the attraction, then on the repulsion.
  void set_binary_interaction_kbij(int i, int j, double k)
  {
    if (!takesPair(i, j, "set_binary_interaction_kbij"))
      return;
    if (i < j)
      std::swap(i, j);
    pairAttraction().set_binary_interaction_kbij(i, j, k);
    repulsion().set_binary_interaction_kbij(i, j, k);
  }
  // A phase of fewer than two components (or no array) says so and changes nothing.
  void tune(double* p) override
  {
    if (this->n < 2 || !p) {
      std::fprintf(stderr, "%s::tune: the binary parameters of a phase of %d component%s "
                   "cannot be tuned\n", this->getModelName(), this->n, this->n == 1 ? "" : "s");
      return;
    }
    set_binary_interaction_kaij(1, 0, p[0]);
    set_binary_interaction_kbij(1, 0, p[1]);
  }

  // The pairs whose kaij the cubic models know by name (CO2-CH4, N2-CH4, N2-CO2, methane also
  // as "C1"), in either order, with kbij 0.
  void setBuiltInPairs()
  {
    forEachBuiltInPair(this->componentName, this->n, [this](int i, int j, BuiltInPair pair) {
      set_binary_interaction_kaij(i, j, kBuiltInPairKaij[pair]);
      set_binary_interaction_kbij(i, j, 0);
    });
  }

  VdWr1& repulsion() { return *static_cast<VdWr1*>(this->interactions[0]); }
  QuadraticMixingAttraction& pairAttraction()
  {
    return *static_cast<QuadraticMixingAttraction*>(this->interactions[1]);
  }

protected:
  // Both indices components of the phase (checkComponentIndex).
  bool takesPair(int i, int j, const char* operation)
  {
    return this->checkComponentIndex(i, operation) && this->checkComponentIndex(j, operation);
  }
  // Term 0 a new VdWr1, term 1 the attraction (the phase owns both), the start volumes 2e-5
  // (liquid) and 0.002 (vapour) m3/mol and the model name: the constructors of the three.
  void assembleTerms(QuadraticMixingAttraction* attraction, const char* model)
  {
    this->set_interaction(0, new VdWr1);
    this->set_interaction(1, attraction);
    this->Vl0 = 2e-5;
    this->Vv0 = 0.002;
    this->setModelName(model);
  }
};

}  // namespace kaldux
