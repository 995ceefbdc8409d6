#pragma once
// ComponentCheckedPhase: a phase made of terms whose components can lack their data (a name
// that no table knows, a missing data file, Tc or Pc missing). The model marks each component
// in componentData as it reads it (ComponentDataStatus); while one lacks its data or has not
// been added, or while a mole fraction is not a number, the volume, pressure, fugacity and
// state-function operations set errorflag and change no result, instead of computing with
// parameters that were never set.
#include "kaldux/eos/cubic/ComponentDataStatus.h"
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class ComponentCheckedPhase : public FluidPhase {
public:
  using FluidPhase::FluidPhase;
  ~ComponentCheckedPhase() override;

  // FluidPhase's sizing, and the status of the n components, none added yet. A count the
  // model refuses (refusesComponentCount) sizes nothing: errorflag 1, and every calculation
  // of the phase, which has no components, fails.
  void number_of_components(int n) override;
  // FluidPhase's operations once every component has its data and every mole fraction is a
  // number; else errorflag 1.
  void calculate_molar_volume() override;
  void calculate_pressure() override;
  void calculate_fugacities() override;
  void calculate_state_functions() override;

protected:
  // True (after a message) for a count of components the model cannot take; none here.
  virtual bool refusesComponentCount(int count);
  // True when every component has its data and every mole fraction is a finite number; else
  // errorflag 1 (and, once, a message).
  bool componentsReady();
  // Tc (K), Pc (Pa), omega and the molar mass (kg/mol) of component i from its component data
  // file folder/name (keywords Tc, Pc, omega, mw; a keyword the file lacks leaves its value),
  // the component marked as having its data when Tc and Pc are positive. False when the file
  // does not open: missingFormat on the standard error stream (with the path), the component
  // marked as lacking its data.
  bool readCriticalData(int i, const char* name, const char* folder, const char* missingFormat,
                        double& Tc, double& Pc, double& omega);

  ComponentDataStatus componentData;

private:
  int statusSize_ = 0;
  bool compositionRefusalSaid_ = false;
};

}  // namespace kaldux
