// FluidPhase: construction, sizing, the term list, the state setters and ownership.
#include "kaldux/fluid/FluidPhase.h"

#include <cstdio>

#include "kaldux/fluid/VenturiInteraction.h"
#include "kaldux/numeric/Allocate.h"

namespace kaldux {

FluidPhase::FluidPhase(int numberOfTerms, int kind, char venturi)
{
  set_the_phase_as(kind);
  cpspMode = 1;

  volumeSolver = new NewtonRaphson;
  volumeSolver->_setEquationToSolve(this,
                                    equationMember(&FluidPhase::equationForCalculating_V_FromTP));
  volumeSolver->set_maximum_number_of_iterations(100);
  volumeSolver->set_bounds(1e-7, 1e6);
  volumeSolver->set_oscillationflag(0);
  volumeSolver->set_epsilon(1e-15);

  systemSolver = new Newton;
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForCalculatingCriticalPoint1), 2);

  // Must be stored before createInteractions runs, which reads it to decide on the extra slot.
  withVenturi = venturi;
  if (numberOfTerms != 0)
    createInteractions(numberOfTerms);

  emulsion = 0;
  radius = sigma = pressureOffset = temperatureOffset = 0;
  Tmin = 80;
  Vc = -1;
  systemCode = 0;
}

FluidPhase::~FluidPhase()
{
  purge();
}

void FluidPhase::createInteractions(int numberOfTerms)
{
  // A negative count is taken as 0, which still leaves one slot when the dynamic-pressure term is
  // wanted.
  if (numberOfTerms < 0)
    numberOfTerms = 0;
  if (interactions) {
    // a second list replaces the first, which the phase owned
    for (int k = 0; k < nInteractions; ++k)
      delete interactions[k];
    delete[] interactions;
  }
  // With 3 terms and the flag set there are 4 slots: 0 to 2 for the model to fill, 3 for the
  // VenturiInteraction.
  nInteractions = withVenturi ? numberOfTerms + 1 : numberOfTerms;
  // The trailing () zeroes the slots; the loops over the terms and the deletes rely on an unfilled
  // slot being null.
  interactions = new Interaction*[static_cast<size_t>(nInteractions)]();
  if (withVenturi)
    interactions[nInteractions - 1] = new VenturiInteraction;
}

void FluidPhase::set_interaction(int index, Interaction* term)
{
  if (index < 0 || index >= nInteractions || !interactions) {
    std::fprintf(stderr, "You have specified a false interaction index (%d)...\n", index);
    return;
  }
  // Storing the pointer a slot already holds must not delete it. Any other value, null included,
  // frees the old term first. A term may sit in one slot only, since each slot is deleted
  // separately.
  if (interactions[index] != term)
    delete interactions[index];
  interactions[index] = term;
  // a term placed in a sized phase is sized with it
  if (term && n > 0)
    term->number_of_components(n);
}

void FluidPhase::allocateFluidArrays()
{
  dZdx = allocate(n);
  dPdx = allocate(n);
  dVdx = allocate(n);
  dHdx = allocate(n);
  dfugcoefdP = allocate(n);
  dfugcoefdT = allocate(n);
  dfugcoefdV = allocate(n);
  rcp = allocate(n);
  drcpdT = allocate(n);
  drcpdV = allocate(n);
  drcpdP = allocate(n);
  xl = allocate(n);
  xv = allocate(n);
  xp = allocate(n);
  xf = allocate(n);
  cubicWork = allocate(n);
  dfugcoefdx = allocate2(n, n);
  drcpdx = allocate2(n, n);
}

void FluidPhase::releaseFluidArrays()
{
  // rcp stands for the whole set: the arrays are allocated together, so a null rcp means there is
  // nothing to free. It is null again after a release, which makes a second call do nothing.
  if (!rcp)
    return;
  // Has to name every vector that allocateFluidArrays creates; one added there and not here would
  // leak.
  double** vectors[] = {&dZdx,   &dPdx,   &dVdx,   &dHdx, &dfugcoefdP, &dfugcoefdT,
                        &dfugcoefdV, &rcp, &drcpdT, &drcpdV, &drcpdP,    &xl,
                        &xv,     &xp,     &xf,     &cubicWork};
  for (double** v : vectors) {
    delete[] *v;
    *v = nullptr;
  }
  // n must still be the count the matrices were allocated with.
  dispose(dfugcoefdx, n);
  dispose(drcpdx, n);
  dfugcoefdx = drcpdx = nullptr;
}

// Sizing is done once. A later call with another count keeps the count and the arrays (they
// already fit it) and tells the terms that count again, which changes nothing for them.
void FluidPhase::number_of_components(int count)
{
  if (count == n)
    return;
  Phase::number_of_components(count);
  // From here on n, the count the base class holds, is used and not the argument.
  if (n <= 0)
    return;
  if (!rcp)
    allocateFluidArrays();
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      interactions[k]->number_of_components(n);
  if (idealInteraction)
    idealInteraction->number_of_components(n);
  // Asked only after the list and the ideal-gas term have been told the count, because a term
  // refuses by keeping another n.
  if (!termsSized()) {
    std::fprintf(stderr, "%s: a term cannot take %d components; no calculation\n",
                 getModelName(), n);
    errorflag = 1;
  }
  // A pure phase gets its mole fraction of 1 here. It comes after the sizing because
  // composition_of_component passes over terms whose n differs from the phase's.
  if (n == 1)
    composition_of_component(0, 1.0);
}

// Hands T to the terms without evaluating anything: results such as Z and P stay those of the
// earlier state until a calculation runs. Clearing calculated marks them as outdated for the
// models that test it.
void FluidPhase::temperature(double t)
{
  T = t;
  calculated = 0;
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      interactions[k]->temperature(t);
  if (idealInteraction)
    idealInteraction->temperature(t);
}

void FluidPhase::volume(double v)
{
  V = v;
  calculated = 0;
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      interactions[k]->volume(v);
  if (idealInteraction)
    idealInteraction->volume(v);
}

void FluidPhase::composition_of_component(int i, double xi)
{
  if (!checkComponentIndex(i, "composition_of_component"))
    return;
  Phase::composition_of_component(i, xi);
  // a term that refused the phase's count holds no components
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k] && interactions[k]->n == n)
      interactions[k]->composition_of_component(i, xi);
  if (idealInteraction && idealInteraction->n == n)
    idealInteraction->composition_of_component(i, xi);
}

// Empty slots and a missing ideal-gas term do not count against the phase, so a closed-form model
// without a list passes as soon as n is positive.
bool FluidPhase::termsSized() const
{
  if (n <= 0)
    return false;  // no components: nothing to calculate
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k] && interactions[k]->n != n)
      return false;
  return !idealInteraction || idealInteraction->n == n;
}

void FluidPhase::set_initial_volume(double v)
{
  // Any kind other than liquid, an unset one included, goes to the vapour start volume.
  if (phaseKind == kLiquid)
    Vl0 = v;
  else
    Vv0 = v;
}

void FluidPhase::print_parameters(std::FILE* file)
{
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      interactions[k]->print_parameters(file);
  if (idealInteraction)
    idealInteraction->print_parameters(file);
}

// Each pointer is nulled once freed, so the destructor can run this again after an explicit call.
// The ideal-gas term is deleted apart from the list and must therefore not also be placed in a
// slot.
void FluidPhase::purge()
{
  delete volumeSolver;
  volumeSolver = nullptr;
  delete systemSolver;
  systemSolver = nullptr;
  if (interactions) {
    for (int k = 0; k < nInteractions; ++k) {
      delete interactions[k];
      interactions[k] = nullptr;
    }
    delete[] interactions;
    interactions = nullptr;
  }
  delete idealInteraction;
  idealInteraction = nullptr;
  releaseFluidArrays();
}

}  // namespace kaldux
